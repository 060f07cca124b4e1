// The adaptive Huffman tree and the bit streams of the LZHUF coder.
#include "persist/lzhuf_huffman.h"

#include <algorithm>

void LZHUF_BIT_WRITER::PutByte(uint8_t byte) {
    if (failed_ || out_.size() >= capacity_) {
        failed_ = true;
        return;
    }
    out_.push_back(byte);
}

void LZHUF_BIT_WRITER::PutBits(uint32_t bits, int count) {
    if (count <= 0) {
        return;
    }
    uint64_t mask = (uint64_t{1} << count) - 1;
    pending_ = (pending_ << count) | (bits & mask);
    pendingCount_ += count;
    while (pendingCount_ >= 8) {
        pendingCount_ -= 8;
        PutByte(static_cast<uint8_t>(pending_ >> pendingCount_));
    }
    pending_ &= (uint64_t{1} << pendingCount_) - 1;
}

void LZHUF_BIT_WRITER::Flush() {
    if (pendingCount_ > 0) {
        PutByte(static_cast<uint8_t>(pending_ << (8 - pendingCount_)));
        pending_ = 0;
        pendingCount_ = 0;
    }
}

int LZHUF_BIT_READER::GetBit() {
    if (byte_ >= in_.size()) {
        exhausted_ = true;
        return 0;
    }
    int bit = (in_[byte_] >> (7 - bit_)) & 1;
    if (++bit_ == 8) {
        bit_ = 0;
        ++byte_;
    }
    return bit;
}

uint32_t LZHUF_BIT_READER::GetBits(int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 1) | static_cast<uint32_t>(GetBit());
    }
    return value;
}

LZHUF_HUFFMAN::LZHUF_HUFFMAN() {
    for (int i = 0; i < LZHUF_SYMBOLS; ++i) {
        freq_[i] = 1;
        child_[i] = static_cast<uint16_t>(i + LZHUF_NODES);
        parent_[i + LZHUF_NODES] = static_cast<uint16_t>(i);
    }
    for (int first = 0, node = LZHUF_SYMBOLS; node <= LZHUF_ROOT; first += 2, ++node) {
        freq_[node] = static_cast<uint16_t>(freq_[first] + freq_[first + 1]);
        child_[node] = static_cast<uint16_t>(first);
        parent_[first] = parent_[first + 1] = static_cast<uint16_t>(node);
    }
    freq_[LZHUF_NODES] = 0xFFFF;
    parent_[LZHUF_ROOT] = 0;
}

int LZHUF_HUFFMAN::Depth(int symbol) const {
    int depth = 0;
    for (int node = parent_[symbol + LZHUF_NODES]; node != LZHUF_ROOT; node = parent_[node]) {
        ++depth;
    }
    return depth;
}

void LZHUF_HUFFMAN::Encode(int symbol, LZHUF_BIT_WRITER& out) {
    // The code is the path from the root; walking up from the leaf gives it backwards. A node at
    // an odd index is the second child of its parent and stands for a 1 bit. With counts below
    // 0x8000 a Huffman tree is at most about 22 levels deep (the counts along the deepest path
    // grow at least like Fibonacci numbers), so 64 bits hold any code.
    uint64_t code = 0;
    int length = 0;
    int node = parent_[symbol + LZHUF_NODES];
    do {
        code |= static_cast<uint64_t>(node & 1) << length;
        ++length;
        node = parent_[node];
    } while (node != LZHUF_ROOT && length < 64);
    if (length > 32) {
        out.PutBits(static_cast<uint32_t>(code >> 32), length - 32);
        out.PutBits(static_cast<uint32_t>(code), 32);
    } else {
        out.PutBits(static_cast<uint32_t>(code), length);
    }
    Count(symbol);
}

int LZHUF_HUFFMAN::Decode(LZHUF_BIT_READER& in) {
    int node = child_[LZHUF_ROOT];
    while (node < LZHUF_NODES) {
        node = child_[node + in.GetBit()];
    }
    int symbol = node - LZHUF_NODES;
    Count(symbol);
    return symbol;
}

void LZHUF_HUFFMAN::Count(int symbol) {
    if (freq_[LZHUF_ROOT] == LZHUF_MAX_FREQ) {
        Rebuild();
    }
    int node = parent_[symbol + LZHUF_NODES];
    do {
        int count = ++freq_[node];
        // Keep counts in increasing order: when this node now outweighs its right neighbour,
        // swap it with the last node of a smaller count, taking the subtrees along. Counts
        // never fall with the node index (the sentinel closes the run), so that node is found
        // by bisection; runs of equal counts are long, hundreds of nodes on a fresh tree.
        if (count > freq_[node + 1]) {
            auto firstNotBelow = std::lower_bound(freq_.begin() + node + 2, freq_.end(), count);
            int other = static_cast<int>(firstNotBelow - freq_.begin()) - 1;
            freq_[node] = freq_[other];
            freq_[other] = static_cast<uint16_t>(count);

            int mine = child_[node];
            parent_[mine] = static_cast<uint16_t>(other);
            if (mine < LZHUF_NODES) {
                parent_[mine + 1] = static_cast<uint16_t>(other);
            }
            int theirs = child_[other];
            child_[other] = static_cast<uint16_t>(mine);
            parent_[theirs] = static_cast<uint16_t>(node);
            if (theirs < LZHUF_NODES) {
                parent_[theirs + 1] = static_cast<uint16_t>(node);
            }
            child_[node] = static_cast<uint16_t>(theirs);
            node = other;
        }
        node = parent_[node];
    } while (node != 0);
}

void LZHUF_HUFFMAN::Rebuild() {
    ++rebuilds_;
    // Gather the leaves, in node order (which is count order), at the front with halved counts
    // rounded up, so no symbol drops to zero.
    int leaves = 0;
    for (int node = 0; node < LZHUF_NODES; ++node) {
        if (child_[node] >= LZHUF_NODES) {
            freq_[leaves] = static_cast<uint16_t>((freq_[node] + 1) / 2);
            child_[leaves] = child_[node];
            ++leaves;
        }
    }
    // Join pairs from the left; each sum goes in after the last node with a count not above it.
    for (int first = 0, node = LZHUF_SYMBOLS; node < LZHUF_NODES; first += 2, ++node) {
        uint16_t sum = static_cast<uint16_t>(freq_[first] + freq_[first + 1]);
        int at = node - 1;
        while (sum < freq_[at]) {
            --at;
        }
        ++at;
        std::copy_backward(freq_.begin() + at, freq_.begin() + node, freq_.begin() + node + 1);
        freq_[at] = sum;
        std::copy_backward(child_.begin() + at, child_.begin() + node, child_.begin() + node + 1);
        child_[at] = static_cast<uint16_t>(first);
    }
    for (int node = 0; node < LZHUF_NODES; ++node) {
        int c = child_[node];
        if (c >= LZHUF_NODES) {
            parent_[c] = static_cast<uint16_t>(node);
        } else {
            parent_[c] = parent_[c + 1] = static_cast<uint16_t>(node);
        }
    }
}
