// Hides the bytes of a save line under a key before they are packed.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// One byte derived from the whole key; it starts the scrambling stream.
uint8_t KeyDigest(std::string_view key);

// Each byte is mixed with the key, its position, the length and the scrambled byte before it,
// so one changed byte changes everything after it. An empty key leaves the bytes alone.
void Scramble(std::span<uint8_t> bytes, std::string_view key);
// Undoes Scramble with the same key.
void Unscramble(std::span<uint8_t> bytes, std::string_view key);
