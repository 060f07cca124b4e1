// The key and tag every save line is written with, built from the build's letter positions.
#pragma once

#include <array>
#include <string>

// Letters the key and tag are picked from, by position 0..35.
inline constexpr char SAVE_ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// The tag: the four picked letters with "#" between them, 7 characters ("A#B#C#D").
std::string MakeSaveTag(const std::array<int, 4>& positions);
// The key: "#", the four picked letters, "#", 6 characters ("#ABCD#").
std::string MakeSaveKey(const std::array<int, 4>& positions);

// Tag and key of this build (the letter positions are a build setting). Saves written by a
// build with other positions cannot be read.
const std::string& SaveTag();
const std::string& SaveKey();
