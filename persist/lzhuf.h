// LZHUF compression of one save line: a sliding dictionary whose literals and match lengths go
// through an adaptive Huffman tree, behind a small header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// What one Compress call did; tests and benchmarks look at it, the game does not.
struct LZHUF_STATS {
    std::size_t literals = 0;
    std::size_t matches = 0;
    int rebuilds = 0;  // how often the Huffman counts were halved
};

// Packs the input behind the header (the tag, or "HUF20" when the tag is empty or longer than
// 255 characters; the input length as 32 bits little-endian; four zero bytes). Returns false
// when the result would pass `capacity` bytes or the input is 4 GiB or more; `output` is then
// empty. Each call starts from fresh state, so calls do not affect each other.
bool Compress(std::span<const uint8_t> input, std::size_t capacity, std::string_view tag,
              std::vector<uint8_t>& output, LZHUF_STATS* stats = nullptr);

// Unpacks what Compress wrote with the same tag. Returns false (and empty output) when the
// header is short or carries another tag, when the stated length is more than `capacity`, or
// when the code bits run out before the stated length is reached. Bytes after the stated
// length's code are ignored. Never reads past the input nor writes past `capacity`.
bool Expand(std::span<const uint8_t> input, std::size_t capacity, std::string_view tag,
            std::vector<uint8_t>& output);
