// LZHUF: the exact code bits, round trips, the rebuild, capacity and header checks, damage.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "persist/hex.h"
#include "persist/lzhuf.h"
#include "persist/lzhuf_huffman.h"

namespace {

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

std::vector<uint8_t> RandomBytes(std::size_t n, uint32_t seed) {
    std::mt19937 gen(seed);
    std::vector<uint8_t> bytes(n);
    for (auto& b : bytes) {
        b = static_cast<uint8_t>(gen());
    }
    return bytes;
}

// Words, numbers, tabs and quotes in the mix a save holds, with plenty of repeats.
std::vector<uint8_t> SaveLikeText(std::size_t n, uint32_t seed) {
    static const char* const words[] = {"item",   "missile", "\"shield",  "armour\"", "\t",
                                        "energy", "sector",  "death ray", "II",       "01"};
    std::mt19937 gen(seed);
    std::string text;
    while (text.size() < n) {
        text += words[gen() % 10];
        text += (gen() % 3 == 0) ? std::to_string(gen() % 10000) : " ";
    }
    text.resize(n);
    return Bytes(text);
}

std::vector<uint8_t> Packed(const std::vector<uint8_t>& input, std::string_view tag = "T#0#L#E") {
    std::vector<uint8_t> out;
    EXPECT_TRUE(Compress(input, 20 * input.size() + 64, tag, out));
    return out;
}

// The code bits alone, without the 13-byte "HUF20" header.
std::string CodeBits(std::string_view text) {
    std::vector<uint8_t> out;
    EXPECT_TRUE(Compress(Bytes(text), 1000, "", out));
    EXPECT_GE(out.size(), 13u);
    return EncodeHex(std::span(out).subspan(13));
}

TEST(Lzhuf, CodesKnownInputsBitForBit) {
    struct CASE {
        std::string text;
        const char* bits;
    };
    const CASE cases[] = {
        {"A", "E680"},
        {"AB", "E6F380"},
        {std::string(60, ' '), "C51D80"},
        {std::string(61, ' '), "C51DEB00"},
        {std::string(5, ' '), "8E0000"},
        {std::string(59, ' '), "C41D80"},
        {"hello hello hello hello", "FA7C7F187FB9B028"},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(CodeBits(c.text), c.bits) << "input of " << c.text.size() << " bytes";
    }
}

uint64_t Digest(const std::vector<uint8_t>& bytes) {
    uint64_t h = 1469598103934665603u;  // FNV-1a
    for (uint8_t b : bytes) {
        h = (h ^ b) * 1099511628211u;
    }
    return h;
}

TEST(Lzhuf, LongInputsKeepTheirCodeBits) {
    // These inputs wrap the ring buffer many times and rebuild the tree; the digests were taken
    // from the plain byte-by-byte coder. A change here means new saves no longer match the
    // published algorithm.
    std::vector<uint8_t> out;
    ASSERT_TRUE(Compress(RandomBytes(40000, 3), 100000, "", out));
    EXPECT_EQ(out.size(), 40154u);
    EXPECT_EQ(Digest(out), 2262013806110399238u);
    ASSERT_TRUE(Compress(SaveLikeText(100000, 2), 100000, "", out));
    EXPECT_EQ(out.size(), 27663u);
    EXPECT_EQ(Digest(out), 8206646137243733867u);
}

TEST(Lzhuf, PositionDecodeTablesAgreeWithTheEncodeTables) {
    const auto& t = LZHUF_POSITIONS;
    // Canonical codes: shortest first, in increasing order, ending at the last 8-bit code.
    EXPECT_EQ(t.encodeCode[0], 0x00);
    EXPECT_EQ(t.encodeLength[0], 3);
    EXPECT_EQ(t.encodeCode[1], 0x20);
    EXPECT_EQ(t.encodeCode[4], 0x50);
    EXPECT_EQ(t.encodeCode[12], 0x90);
    EXPECT_EQ(t.encodeCode[63], 0xFF);
    EXPECT_EQ(t.encodeLength[63], 8);
    for (int g = 0; g < 64; ++g) {
        int length = t.encodeLength[g];
        int span = 1 << (8 - length);
        for (int low = 0; low < span; ++low) {
            int byte = t.encodeCode[g] | low;
            EXPECT_EQ(t.decodeGroup[byte], g) << "byte " << byte;
            EXPECT_EQ(t.decodeLength[byte], length) << "byte " << byte;
        }
    }
}

TEST(Lzhuf, LargeInputsRoundTrip) {
    struct CASE {
        const char* name;
        std::vector<uint8_t> input;
    };
    const CASE cases[] = {
        {"5,000 random bytes", RandomBytes(5000, 1)},
        {"100,000 characters of text", SaveLikeText(100000, 2)},
        {"all 256 byte values",
         [] {
             std::vector<uint8_t> v(256 * 4);
             for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<uint8_t>(i);
             return v;
         }()},
        {"20,000 equal bytes", std::vector<uint8_t>(20000, 'x')},
    };
    for (const CASE& c : cases) {
        std::vector<uint8_t> packed = Packed(c.input);
        std::vector<uint8_t> back;
        ASSERT_TRUE(Expand(packed, c.input.size(), "T#0#L#E", back)) << c.name;
        EXPECT_EQ(back, c.input) << c.name;
    }
}

TEST(Lzhuf, RebuildOfTheCountsKeepsBothSidesInStep) {
    // Pseudo-random bytes go out as literals, one symbol each: the root count passes 0x8000
    // once before the end.
    std::vector<uint8_t> input = RandomBytes(40000, 3);
    std::vector<uint8_t> packed;
    LZHUF_STATS stats;
    ASSERT_TRUE(Compress(input, 2 * input.size(), "T#0#L#E", packed, &stats));
    EXPECT_EQ(stats.rebuilds, 1);
    std::vector<uint8_t> back;
    ASSERT_TRUE(Expand(packed, input.size(), "T#0#L#E", back));
    EXPECT_EQ(back, input);
}

TEST(Lzhuf, CodesLongerThanSixteenBitsRoundTrip) {
    // Counts growing like Fibonacci numbers make a lopsided tree; the rare symbols then sit
    // deeper than 16 levels and their codes must still come out whole.
    LZHUF_HUFFMAN writerTree;
    std::vector<uint8_t> bits;
    LZHUF_BIT_WRITER out(bits, 1 << 20);
    std::vector<int> sent;
    long a = 400, b = 400;
    for (int symbol = 0; symbol < 10; ++symbol) {
        for (long i = 0; i < a; ++i) {
            sent.push_back(symbol);
        }
        long next = a + b;
        a = b;
        b = next;
    }
    sent.resize(32000);  // just before the counts would be halved
    for (int symbol : sent) {
        writerTree.Encode(symbol, out);
    }
    int deepest = 0;
    for (int symbol = 0; symbol < LZHUF_SYMBOLS; ++symbol) {
        deepest = std::max(deepest, writerTree.Depth(symbol));
    }
    ASSERT_GT(deepest, 16);
    for (int symbol = 0; symbol < LZHUF_SYMBOLS; ++symbol) {
        writerTree.Encode(symbol, out);
        sent.push_back(symbol);
    }
    out.Flush();
    ASSERT_FALSE(out.Failed());

    LZHUF_HUFFMAN readerTree;
    LZHUF_BIT_READER in(bits);
    for (std::size_t i = 0; i < sent.size(); ++i) {
        ASSERT_EQ(readerTree.Decode(in), sent[i]) << "symbol number " << i;
    }
    EXPECT_FALSE(in.Exhausted());
}

TEST(Lzhuf, HeaderHoldsTagLengthAndZeroStamp) {
    std::vector<uint8_t> packed = Packed(Bytes("abc"), "T#0#L#E");
    ASSERT_GT(packed.size(), 15u);
    EXPECT_EQ(std::string(packed.begin(), packed.begin() + 7), "T#0#L#E");
    EXPECT_EQ(std::vector<uint8_t>(packed.begin() + 7, packed.begin() + 15),
              (std::vector<uint8_t>{3, 0, 0, 0, 0, 0, 0, 0}));

    // No tag, or one too long for the format, gives the classic header.
    for (const std::string& tag : {std::string(), std::string(256, 'q')}) {
        std::vector<uint8_t> out = Packed(Bytes("abc"), tag);
        EXPECT_EQ(std::string(out.begin(), out.begin() + 5), "HUF20");
        std::vector<uint8_t> back;
        EXPECT_TRUE(Expand(out, 100, tag, back));
        EXPECT_EQ(back, Bytes("abc"));
    }
}

TEST(Lzhuf, EmptyInputIsJustTheHeader) {
    std::vector<uint8_t> out;
    ASSERT_TRUE(Compress({}, 100, "T#0#L#E", out));
    EXPECT_EQ(out.size(), 15u);
    std::vector<uint8_t> back{1, 2};
    EXPECT_TRUE(Expand(out, 0, "T#0#L#E", back));
    EXPECT_TRUE(back.empty());
}

TEST(Lzhuf, CompressFailsRatherThanPassTheCapacity) {
    std::vector<uint8_t> input = SaveLikeText(700, 4);
    std::vector<uint8_t> packed = Packed(input);
    for (std::size_t capacity = 0; capacity < packed.size(); ++capacity) {
        std::vector<uint8_t> out;
        EXPECT_FALSE(Compress(input, capacity, "T#0#L#E", out)) << "capacity " << capacity;
        EXPECT_TRUE(out.empty());
    }
    std::vector<uint8_t> out;
    EXPECT_TRUE(Compress(input, packed.size(), "T#0#L#E", out));
    EXPECT_EQ(out, packed);
}

TEST(Lzhuf, ExpandChecksHeaderAndCapacity) {
    std::vector<uint8_t> input = SaveLikeText(500, 5);
    std::vector<uint8_t> packed = Packed(input);
    std::vector<uint8_t> out;
    EXPECT_TRUE(Expand(packed, input.size(), "T#0#L#E", out));
    EXPECT_FALSE(Expand(packed, input.size() - 1, "T#0#L#E", out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(Expand(packed, 10000, "T#0#L#F", out));
    EXPECT_FALSE(Expand(packed, 10000, "T#0#L#", out));
    EXPECT_FALSE(Expand(packed, 10000, "", out));
    for (std::size_t cut = 0; cut < 15; ++cut) {
        EXPECT_FALSE(Expand(std::span(packed).first(cut), 10000, "T#0#L#E", out)) << cut;
    }
}

TEST(Lzhuf, ExpandStopsAtTheStatedLength) {
    std::vector<uint8_t> input = SaveLikeText(800, 6);
    std::vector<uint8_t> packed = Packed(input);
    // A shorter stated length cuts the output there, even in the middle of a match.
    for (uint8_t stated : {1, 77, 200, 255}) {
        std::vector<uint8_t> damaged = packed;
        damaged[7] = stated;
        damaged[8] = 0;
        std::vector<uint8_t> out;
        ASSERT_TRUE(Expand(damaged, 10000, "T#0#L#E", out));
        EXPECT_EQ(out, std::vector<uint8_t>(input.begin(), input.begin() + stated));
    }
    // Bytes after the code bits are not read.
    std::vector<uint8_t> longer = packed;
    longer.insert(longer.end(), {0xFF, 0x00, 0x5A});
    std::vector<uint8_t> out;
    ASSERT_TRUE(Expand(longer, 10000, "T#0#L#E", out));
    EXPECT_EQ(out, input);
}

TEST(Lzhuf, CutCodeBitsFail) {
    std::vector<uint8_t> input = SaveLikeText(400, 7);
    std::vector<uint8_t> packed = Packed(input);
    for (std::size_t cut = 15; cut < packed.size(); ++cut) {
        std::vector<uint8_t> out;
        EXPECT_FALSE(Expand(std::span(packed).first(cut), 10000, "T#0#L#E", out)) << cut;
        EXPECT_TRUE(out.empty());
    }
}

TEST(Lzhuf, DamagedCodeBitsStayWithinBounds) {
    // The decoder may or may not notice; it must never read or write out of bounds (the
    // sanitizers watch) nor give more than the stated length.
    std::vector<uint8_t> input = SaveLikeText(300, 8);
    std::vector<uint8_t> packed = Packed(input);
    for (std::size_t i = 15; i < packed.size(); ++i) {
        for (uint8_t flip : {0x01, 0x80, 0xFF}) {
            std::vector<uint8_t> damaged = packed;
            damaged[i] ^= flip;
            std::vector<uint8_t> out;
            if (Expand(damaged, input.size(), "T#0#L#E", out)) {
                EXPECT_EQ(out.size(), input.size());
            }
        }
    }
    // A huge stated length is refused by the capacity before anything is decoded.
    std::vector<uint8_t> huge = packed;
    huge[10] = 0xFF;
    std::vector<uint8_t> out;
    EXPECT_FALSE(Expand(huge, 10 * huge.size() + 10, "T#0#L#E", out));
}

TEST(Lzhuf, EachCallStartsFresh) {
    std::vector<uint8_t> first = Packed(Bytes("sector 12\t\"ship\" 120"));
    Packed(RandomBytes(40000, 9));
    EXPECT_EQ(Packed(Bytes("sector 12\t\"ship\" 120")), first);
}

}  // namespace
