// LZHUF compression: the match finder, the encoder and the decoder.
#include "persist/lzhuf.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>

#include "persist/lzhuf_huffman.h"

namespace {

constexpr int N = LZHUF_RING_SIZE;
constexpr int F = LZHUF_LOOK_AHEAD;
constexpr int NIL = N;  // "no node" in the match tree
// The dictionary starts as this many spaces, so text that opens with blanks already finds
// matches.
constexpr int START = N - F;

// The header tag: the caller's tag, or the classic "HUF20" when there is none or it is too long.
std::string_view HeaderTag(std::string_view tag) {
    if (tag.empty() || tag.size() > 255) {
        return "HUF20";
    }
    return tag;
}

// The dictionary and a binary search tree over the strings starting at each of its positions.
// Each string is the F bytes from its position; the first F - 1 bytes are mirrored past the end
// so a string that wraps can be compared without masking. The buffer starts as zero bytes and
// Compress lays down the spaces; the positions neither fills stay zero, and comparisons against
// them decide the tree's shape, and with it which of several equal matches is found.
struct MATCH_TREE {
    // 8 bytes of slack after the mirror let CommonLength read whole words; they stay zero and
    // never count, since no comparison goes past F bytes.
    std::array<uint8_t, N + F - 1 + 8> text{};
    std::array<uint16_t, N + 1> left{};
    std::array<uint16_t, N + 257> right{};  // right[N + 1 + c]: root of strings starting with c
    std::array<uint16_t, N + 1> parent{};
    int matchPosition = 0;  // distance - 1 of the best match the last Insert found
    int matchLength = 0;

    MATCH_TREE() {
        for (int i = N + 1; i <= N + 256; ++i) {
            right[i] = NIL;
        }
        for (int i = 0; i < N; ++i) {
            parent[i] = NIL;
        }
    }

    // How many of the first F bytes of two strings agree (the first byte is known to agree),
    // eight at a time: on a line's start the strings of spaces make this the inner loop.
    static int CommonLength(const uint8_t* a, const uint8_t* b) {
        for (int i = 1; i < F; i += 8) {
            uint64_t wa;
            uint64_t wb;
            std::memcpy(&wa, a + i, 8);
            std::memcpy(&wb, b + i, 8);
            if (uint64_t diff = wa ^ wb; diff != 0) {
                int first = std::endian::native == std::endian::little ? std::countr_zero(diff)
                                                                       : std::countl_zero(diff);
                return std::min(i + first / 8, F);
            }
        }
        return F;
    }

    // Puts the string at r into the tree and finds the longest match for it. Of equally long
    // matches met on the way the nearest wins; a full-length match takes the old node's place,
    // since the newer copy stays in the dictionary longer.
    void Insert(int r) {
        const uint8_t* key = &text[r];
        int p = N + 1 + key[0];
        int cmp = 1;
        right[r] = left[r] = NIL;
        matchLength = 0;
        for (;;) {
            if (cmp >= 0) {
                if (right[p] == NIL) {
                    right[p] = static_cast<uint16_t>(r);
                    parent[r] = static_cast<uint16_t>(p);
                    return;
                }
                p = right[p];
            } else {
                if (left[p] == NIL) {
                    left[p] = static_cast<uint16_t>(r);
                    parent[r] = static_cast<uint16_t>(p);
                    return;
                }
                p = left[p];
            }
            int i = CommonLength(key, &text[p]);
            if (i < F) {
                cmp = key[i] - text[p + i];
            }
            if (i > LZHUF_THRESHOLD) {
                int distance = ((r - p) & (N - 1)) - 1;
                if (i > matchLength) {
                    matchPosition = distance;
                    matchLength = i;
                    if (matchLength >= F) {
                        break;
                    }
                } else if (i == matchLength && distance < matchPosition) {
                    matchPosition = distance;
                }
            }
        }
        // Full match: r replaces p.
        parent[r] = parent[p];
        left[r] = left[p];
        right[r] = right[p];
        parent[left[p]] = static_cast<uint16_t>(r);
        parent[right[p]] = static_cast<uint16_t>(r);
        if (right[parent[p]] == p) {
            right[parent[p]] = static_cast<uint16_t>(r);
        } else {
            left[parent[p]] = static_cast<uint16_t>(r);
        }
        parent[p] = NIL;
    }

    // Takes the string at p out of the tree (nothing when it is not in it).
    void Delete(int p) {
        if (parent[p] == NIL) {
            return;
        }
        int q;
        if (right[p] == NIL) {
            q = left[p];
        } else if (left[p] == NIL) {
            q = right[p];
        } else {
            // Replace p by its predecessor: the rightmost node of its left subtree.
            q = left[p];
            if (right[q] != NIL) {
                do {
                    q = right[q];
                } while (right[q] != NIL);
                right[parent[q]] = left[q];
                parent[left[q]] = parent[q];
                left[q] = left[p];
                parent[left[p]] = static_cast<uint16_t>(q);
            }
            right[q] = right[p];
            parent[right[p]] = static_cast<uint16_t>(q);
        }
        parent[q] = parent[p];
        if (right[parent[p]] == p) {
            right[parent[p]] = static_cast<uint16_t>(q);
        } else {
            left[parent[p]] = static_cast<uint16_t>(q);
        }
        parent[p] = NIL;
    }
};

// Upper six bits through the fixed position code, lower six bits as they are.
void PutPosition(int position, LZHUF_BIT_WRITER& out) {
    int group = position >> 6;
    int length = LZHUF_POSITIONS.encodeLength[group];
    out.PutBits(static_cast<uint32_t>(LZHUF_POSITIONS.encodeCode[group] >> (8 - length)), length);
    out.PutBits(static_cast<uint32_t>(position & 0x3F), 6);
}

int GetPosition(LZHUF_BIT_READER& in) {
    // The first byte holds the group's code and the start of the low bits.
    uint32_t first = in.GetBits(8);
    int group = LZHUF_POSITIONS.decodeGroup[first];
    int length = LZHUF_POSITIONS.decodeLength[first];
    uint32_t low = (first << (length - 2)) | in.GetBits(length - 2);
    return (group << 6) | static_cast<int>(low & 0x3F);
}

void PutHeader(std::string_view tag, uint32_t length, LZHUF_BIT_WRITER& out) {
    for (char c : HeaderTag(tag)) {
        out.PutByte(static_cast<uint8_t>(c));
    }
    for (int shift = 0; shift < 32; shift += 8) {
        out.PutByte(static_cast<uint8_t>(length >> shift));
    }
    for (int i = 0; i < 4; ++i) {
        out.PutByte(0);  // time stamp, unused
    }
}

}  // namespace

bool Compress(std::span<const uint8_t> input, std::size_t capacity, std::string_view tag,
              std::vector<uint8_t>& output, LZHUF_STATS* stats) {
    output.clear();
    if (input.size() > 0xFFFFFFFFu) {
        return false;
    }
    LZHUF_BIT_WRITER out(output, capacity);
    PutHeader(tag, static_cast<uint32_t>(input.size()), out);
    if (out.Failed()) {
        output.clear();
        return false;
    }
    if (input.empty()) {
        return true;
    }

    // About 40 KB of state: on the heap, fresh for every call.
    auto tree = std::make_unique<MATCH_TREE>();
    auto huffman = std::make_unique<LZHUF_HUFFMAN>();
    auto& text = tree->text;
    for (int i = 0; i < START; ++i) {
        text[i] = ' ';
    }
    std::size_t next = 0;  // next input byte to read
    int s = 0;             // oldest dictionary position: the next byte read replaces it
    int r = START;         // current position: the look-ahead starts here
    int len = 0;           // bytes in the look-ahead
    while (len < F && next < input.size()) {
        text[r + len++] = input[next++];
    }
    // The strings just behind r (the spaces, nearest first), then the look-ahead itself.
    for (int i = 1; i <= F; ++i) {
        tree->Insert(r - i);
    }
    tree->Insert(r);

    LZHUF_STATS counted;
    do {
        // Near the end the look-ahead still holds older bytes past the input's end; a match
        // found against them is good only for the bytes really left.
        if (tree->matchLength > len) {
            tree->matchLength = len;
        }
        int used;
        if (tree->matchLength <= LZHUF_THRESHOLD) {
            used = 1;
            huffman->Encode(text[r], out);
            ++counted.literals;
        } else {
            used = tree->matchLength;
            huffman->Encode(255 - LZHUF_THRESHOLD + used, out);
            PutPosition(tree->matchPosition, out);
            ++counted.matches;
        }
        if (out.Failed()) {
            output.clear();
            return false;
        }
        int i = 0;
        for (; i < used && next < input.size(); ++i) {
            uint8_t c = input[next++];
            tree->Delete(s);
            text[s] = c;
            if (s < F - 1) {
                text[s + N] = c;
            }
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            tree->Insert(r);
        }
        for (; i < used; ++i) {
            tree->Delete(s);
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            if (--len > 0) {
                tree->Insert(r);
            }
        }
    } while (len > 0);

    out.Flush();
    if (out.Failed()) {
        output.clear();
        return false;
    }
    if (stats != nullptr) {
        counted.rebuilds = huffman->Rebuilds();
        *stats = counted;
    }
    return true;
}

bool Expand(std::span<const uint8_t> input, std::size_t capacity, std::string_view tag,
            std::vector<uint8_t>& output) {
    output.clear();
    std::string_view header = HeaderTag(tag);
    if (input.size() < header.size() + 8) {
        return false;
    }
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (input[i] != static_cast<uint8_t>(header[i])) {
            return false;
        }
    }
    std::size_t length = 0;
    for (int i = 3; i >= 0; --i) {
        length = (length << 8) | input[header.size() + i];
    }
    // The four bytes after the length are a time stamp nobody reads.
    if (length == 0) {
        return true;
    }
    if (length > capacity) {
        return false;
    }
    output.reserve(length);

    LZHUF_BIT_READER in(input.subspan(header.size() + 8));
    auto huffman = std::make_unique<LZHUF_HUFFMAN>();
    std::array<uint8_t, N> text{};
    for (int i = 0; i < START; ++i) {
        text[i] = ' ';
    }
    int r = START;
    while (output.size() < length) {
        int symbol = huffman->Decode(in);
        if (symbol < 256) {
            output.push_back(static_cast<uint8_t>(symbol));
            text[r] = static_cast<uint8_t>(symbol);
            r = (r + 1) & (N - 1);
        } else {
            int from = (r - GetPosition(in) - 1) & (N - 1);
            int count = symbol - 255 + LZHUF_THRESHOLD;
            for (int k = 0; k < count && output.size() < length; ++k) {
                uint8_t c = text[(from + k) & (N - 1)];
                output.push_back(c);
                text[r] = c;
                r = (r + 1) & (N - 1);
            }
        }
        if (in.Exhausted()) {
            output.clear();
            return false;
        }
    }
    return true;
}
