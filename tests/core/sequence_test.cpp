// The seeded sequence, seeding from text, the clock-seeded choice and the stereo pan.
#include "core/sequence.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace {

// Pins down the seeded generator, whose results must repeat exactly, along with the helpers for
// random choice and stereo pan. The argument's sign selects what SequenceNext does: negative
// seeds, zero reads the state, positive draws from 0 to that number. The state lives in the
// caller's SEQUENCE, so each test seeds before it draws and the order of calls decides the values.
// RandomBelow instead uses the library's global generator, which its tests reseed before
// comparing.
std::vector<int32_t> Draws(SEQUENCE& s, int count, int32_t n) {
    std::vector<int32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(SequenceNext(s, n));
    return out;
}

TEST(Sequence, SeededWith12345SixDrawsOfNineRepeatTheKnownValues) {
    SEQUENCE s;
    EXPECT_EQ(SequenceNext(s, -12345), -12345);
    EXPECT_EQ(SequenceNext(s, 0), 12345);
    // A draw returns the state modulo n + 1 and then steps it: 12345 gives 5, the next state is
    // 12345 * 2879 mod 100019 = 34510, which gives 0, then 35423 gives 3.
    EXPECT_EQ(Draws(s, 6, 9), (std::vector<int32_t>{5, 0, 3, 6, 0, 6}));
    EXPECT_EQ(s.state, 73809);
}

TEST(Sequence, ReadingWithZeroNeverChangesTheStateSoZeroCannotBeSeeded) {
    SEQUENCE s;
    SequenceNext(s, -777);
    EXPECT_EQ(SequenceNext(s, 0), 777);
    EXPECT_EQ(SequenceNext(s, -0), 777);
    EXPECT_EQ(s.state, 777);
}

TEST(Sequence, DrawsStayWithinZeroToNBothEndsIncluded) {
    for (int32_t n : {1, 4, 16, 100}) {
        SEQUENCE s;
        SequenceNext(s, -4242);
        // One slot more than n, because n itself can be drawn.
        std::vector<int> seen(n + 1, 0);
        for (int i = 0; i < 4000; ++i) {
            int32_t r = SequenceNext(s, n);
            ASSERT_GE(r, 0);
            ASSERT_LE(r, n);
            ++seen[r];
            ASSERT_GE(s.state, 0);
            // This bound holds only after a draw; a seed is stored as given and may be larger.
            ASSERT_LT(s.state, 100019);
        }
        for (int v = 0; v <= n; ++v) EXPECT_GT(seen[v], 0) << "n " << n << " value " << v;
    }
}

TEST(Sequence, ALargeSeedWrapsTheProductIn32Bits) {
    // 2000000000 * 2879 overflows 32 bits; the wrapped product is -1551143936.
    SEQUENCE s;
    SequenceNext(s, -2000000000);
    // The draw comes from the seed itself; the wrapped product shows only in the state left
    // behind.
    EXPECT_EQ(SequenceNext(s, 9), 2000000000 % 10);
    EXPECT_EQ(s.state, 49284);  // 1551143936 mod 100019
    SequenceNext(s, INT_MIN);   // the most negative seed must not trap
}

struct TEXT_SEED {
    const char* text;
    int32_t state;
};

TEST(Sequence, SeedFromTextTakesCharactersAsSigned8BitValues) {
    const TEXT_SEED cases[] = {
        {"1ABC1", 7173},
        {"", 2},       // A = B = 1
        {"\xE9", 87},  // -23, not 233 (which would give 937)
        {"3ALPHA3", 30987},
        // Longer than 31 characters: the multiplier wraps in 32 bits.
        {"The quick brown fox jumps over the lazy dog 99", 173657852},
    };
    for (const TEXT_SEED& c : cases) {
        SEQUENCE s;
        SeedFromText(s, c.text);
        EXPECT_EQ(s.state, c.state) << c.text;
    }
    SEQUENCE s;
    SeedFromText(s, "1ABC1");
    // The first draw is 7173 mod 101 = 2.
    EXPECT_EQ(Draws(s, 5, 100), (std::vector<int32_t>{2, 87, 30, 31, 70}));
}

TEST(Sequence, TheSameSeedTextGivesTheSameDraws) {
    SEQUENCE a, b;
    // The two states differ beforehand, so equal draws prove that seeding from text leaves nothing
    // of the old state.
    SequenceNext(b, 5);
    SeedFromText(a, "12Nebula12");
    SeedFromText(b, "12Nebula12");
    EXPECT_EQ(Draws(a, 50, 1000), Draws(b, 50, 1000));
}

TEST(RandomBelow, ZeroGivesZeroWithoutDrawing) {
    std::srand(99);
    int expected = std::rand();
    std::srand(99);
    EXPECT_EQ(RandomBelow(0), 0);
    // Had RandomBelow(0) drawn a number, this would be the second value after the seed, not the
    // first.
    EXPECT_EQ(std::rand(), expected);
}

TEST(RandomBelow, IsTheLibraryGeneratorModuloN) {
    std::srand(1234);
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i) expected.push_back(std::rand() % 7);
    // Both loops share one global generator, so the expected values are taken first and the seed
    // is set again.
    std::srand(1234);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(RandomBelow(7), expected[i]);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(RandomBelow(1), 0);
}

TEST(PanFromX, IsMinus95AtTheLeftEdgeAndPlus95AtTheRight) {
    // The pan is linear, (x - 480) * 95 / 480, and is not clamped: 1200 lies beyond the right edge
    // and gives 142.5.
    const struct {
        float x, pan;
    } cases[] = {{480, 0}, {0, -95}, {960, 95}, {240, -47.5f}, {1200, 142.5f}, {-480, -190}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(PanFromX(c.x), c.pan) << c.x;
}

}  // namespace
