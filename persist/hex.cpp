// Hexadecimal text of bytes.
#include "persist/hex.h"

namespace {

int DigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return 0;
}

}  // namespace

std::string EncodeHex(std::span<const uint8_t> bytes) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // Both indexes stay within 0 to 15; byte 0x3A gives 3 and 10, so "3A".
        hex.push_back(DIGITS[b >> 4]);
        hex.push_back(DIGITS[b & 0x0F]);
    }
    return hex;
}

std::vector<uint8_t> DecodeHex(std::string_view hex) {
    // Rounding up gives a lone last digit its own byte, so three digits make two bytes; all start
    // at zero, which the OR below needs.
    std::vector<uint8_t> bytes((hex.size() + 1) / 2);
    for (std::size_t i = 0; i < hex.size(); ++i) {
        int digit = DigitValue(hex[i]);
        // Even positions fill the high half, odd ones the low: "3A" gives 0x30, then 0x3A.
        bytes[i / 2] = static_cast<uint8_t>(bytes[i / 2] | (i % 2 == 0 ? digit << 4 : digit));
    }
    return bytes;
}
