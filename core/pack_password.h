// The resource-pack password: four letters of a fixed alphabet at the build's positions.
#pragma once

#include <array>
#include <string>

// The alphabet the pack password is cut from.
inline constexpr char PASSWORD_ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
inline constexpr int PASSWORD_ALPHABET_SIZE = sizeof(PASSWORD_ALPHABET) - 1;

// True when every position names a letter of the alphabet.
constexpr bool PasswordPositionsValid(const std::array<int, 4>& positions) {
    for (int p : positions)
        if (p < 0 || p >= PASSWORD_ALPHABET_SIZE)
            return false;
    return true;
}

// The password of the positions. The build positions are checked at compile time where they are
// used (BuildPackPassword), so a bad setting never reaches a player as an unreadable pack.
inline std::string PackPasswordOf(const std::array<int, 4>& positions) {
    std::string password;
    for (int p : positions)
        if (p >= 0 && p < PASSWORD_ALPHABET_SIZE)
            password += PASSWORD_ALPHABET[p];
    return password;
}
