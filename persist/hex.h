// Hexadecimal text of bytes, as save lines are written.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Two upper-case digits per byte, high digit first, no separators.
std::string EncodeHex(std::span<const uint8_t> bytes);

// The bytes of a hex text: "0"-"9", "A"-"F" and "a"-"f" are digits, any other character counts
// as 0 (a damaged line still has the right byte count, and the tag check judges it). An odd
// length ends with a byte whose low digit is 0.
std::vector<uint8_t> DecodeHex(std::string_view hex);
