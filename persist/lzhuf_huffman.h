// The adaptive Huffman tree, the bit streams and the fixed position code of the LZHUF coder.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// These numbers fix the stream format: changing any of them makes every existing save unreadable.
constexpr int LZHUF_RING_SIZE = 4096;  // dictionary (ring buffer) size
constexpr int LZHUF_LOOK_AHEAD = 60;   // longest match
constexpr int LZHUF_THRESHOLD = 2;     // matches this short or shorter go out as literals
// 256 literals followed by the match lengths THRESHOLD + 1 .. LOOK_AHEAD.
constexpr int LZHUF_SYMBOLS = 256 - LZHUF_THRESHOLD + LZHUF_LOOK_AHEAD;  // 314
constexpr int LZHUF_NODES = 2 * LZHUF_SYMBOLS - 1;                       // 627
constexpr int LZHUF_ROOT = LZHUF_NODES - 1;                              // 626
// When the root's count reaches this the counts are halved, so they fit in 16 bits and old
// statistics fade.
constexpr int LZHUF_MAX_FREQ = 0x8000;

// Writes bits most significant first into a byte vector that may not grow past a capacity.
// Once a write would pass the capacity the writer stays failed and writes nothing more.
class LZHUF_BIT_WRITER {
  public:
    LZHUF_BIT_WRITER(std::vector<uint8_t>& out, std::size_t capacity)
        : out_(out), capacity_(capacity) {}

    // Appends one byte outside the bit stream (the header); only before any bits are put.
    void PutByte(uint8_t byte);
    // Appends the low `count` bits of `bits` (count 0..32), highest first.
    void PutBits(uint32_t bits, int count);
    // Writes the last partial byte, padded with zero bits; nothing when no bits are pending.
    void Flush();
    bool Failed() const { return failed_; }

  private:
    std::vector<uint8_t>& out_;
    std::size_t capacity_;
    uint64_t pending_ = 0;  // the low pendingCount_ bits are not yet written
    int pendingCount_ = 0;
    bool failed_ = false;
};

// Reads bits most significant first. Reading past the end gives zero bits and marks the reader
// exhausted, so a cut stream is noticed without ever touching memory beyond the input.
class LZHUF_BIT_READER {
  public:
    explicit LZHUF_BIT_READER(std::span<const uint8_t> in) : in_(in) {}

    int GetBit();
    // `count` bits (0..24) as a number, first bit highest.
    uint32_t GetBits(int count);
    bool Exhausted() const { return exhausted_; }

  private:
    std::span<const uint8_t> in_;
    std::size_t byte_ = 0;
    int bit_ = 0;  // next bit within in_[byte_], 0 = most significant
    bool exhausted_ = false;
};

// The fixed code for the upper six bits of a match position: 64 groups of 64 positions, near
// groups (the common case) with short codes. Codes are canonical: assigned in increasing order,
// each left-aligned in a byte.
struct LZHUF_POSITION_CODE {
    std::array<uint8_t, 64> encodeLength;   // bits of each group's code, 3..8
    std::array<uint8_t, 64> encodeCode;     // each group's code, left-aligned
    std::array<uint8_t, 256> decodeGroup;   // group whose code begins the byte
    std::array<uint8_t, 256> decodeLength;  // length of that code
};

constexpr LZHUF_POSITION_CODE MakePositionCode() {
    // How many groups get a code of 3, 4, 5, 6, 7 and 8 bits.
    constexpr int groupsPerLength[6] = {1, 3, 8, 12, 24, 16};
    LZHUF_POSITION_CODE table{};
    int group = 0;
    int code = 0;  // next code at the current length
    for (int length = 3; length <= 8; ++length) {
        for (int n = 0; n < groupsPerLength[length - 3]; ++n, ++group, ++code) {
            table.encodeLength[group] = static_cast<uint8_t>(length);
            table.encodeCode[group] = static_cast<uint8_t>(code << (8 - length));
        }
        code <<= 1;
    }
    // Every byte starts with exactly one group's code, since the lengths fill the code space.
    for (int g = 0; g < 64; ++g) {
        int first = table.encodeCode[g];
        int span = 1 << (8 - table.encodeLength[g]);
        for (int b = first; b < first + span; ++b) {
            table.decodeGroup[b] = static_cast<uint8_t>(g);
            table.decodeLength[b] = table.encodeLength[g];
        }
    }
    return table;
}

inline constexpr LZHUF_POSITION_CODE LZHUF_POSITIONS = MakePositionCode();

// The adaptive Huffman tree over the 314 symbols. Nodes are kept in order of increasing count
// (the sibling property), so after each count the tree is a Huffman tree for the counts so far.
// Encoder and decoder make the same updates in the same order and stay in step.
class LZHUF_HUFFMAN {
  public:
    // Every symbol counted once, inner nodes built pairwise from the left.
    LZHUF_HUFFMAN();

    // Writes the symbol's current code, then counts it.
    void Encode(int symbol, LZHUF_BIT_WRITER& out);
    // Reads one code, counts the symbol and returns it (0..313).
    int Decode(LZHUF_BIT_READER& in);

    // How often the counts were halved so far.
    int Rebuilds() const { return rebuilds_; }
    // Length of the symbol's current code.
    int Depth(int symbol) const;

  private:
    void Count(int symbol);
    void Rebuild();

    // freq_[node]: count of the node; freq_[LZHUF_NODES] is a sentinel larger than any count,
    // which stops the search for a swap partner at the root.
    std::array<uint16_t, LZHUF_NODES + 1> freq_;
    // parent_[node]: parent of a node; parent_[LZHUF_NODES + symbol]: the node holding a leaf.
    std::array<uint16_t, LZHUF_NODES + LZHUF_SYMBOLS> parent_;
    // child_[node]: for an inner node its first child (the second is the next node); for a
    // leaf LZHUF_NODES + symbol.
    std::array<uint16_t, LZHUF_NODES> child_;
    int rebuilds_ = 0;
};
