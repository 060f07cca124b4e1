// The ambient track: composed from the sector's seed, played one step every 140 frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ambient.h"
#include "app/flow.h"
#include "core/sequence.h"
#include "tests/app/game_fixture.h"
#include "world/ambient_state.h"
#include "world/game_state.h"

namespace {

std::vector<HEFFECT> Compose(const std::string& seed) {
    SeedFromText(game->ambient, seed);
    ComposeAmbientTrack();
    return std::vector<HEFFECT>(std::begin(game->ambientTrack.steps),
                                std::end(game->ambientTrack.steps));
}

bool IsSample(HEFFECT h) {
    for (int k = 0; k < AMBIENT_SAMPLE_COUNT; ++k)
        if (AmbientSample(k) == h)
            return true;
    return false;
}

// The track worked out by hand from its rule, with an ambient sequence of its own seeded from the
// same text. Samples are numbered 0..16 and each is a draw of 0..16: a; b, drawn again while it
// equals a; c, drawn again while it equals a or b; then the period, a draw of 0..15 plus 1; then
// d, drawn again while it equals a or b. Each of the 16 bars then takes one draw of 0..4, and a 0
// puts d on its third step. -1 is a rest.
std::vector<int> ExpectedTrack(const std::string& seedText) {
    SEQUENCE s;
    SeedFromText(s, seedText);
    auto drawOtherThan = [&s](int not1, int not2) {
        int k = SequenceNext(s, 16);
        while (k == not1 || k == not2) k = SequenceNext(s, 16);
        return k;
    };
    int a = SequenceNext(s, 16);
    int b = drawOtherThan(a, a);
    int c = drawOtherThan(a, b);
    int period = SequenceNext(s, 15) + 1;
    int d = drawOtherThan(a, b);
    std::vector<int> steps(128, -1);
    for (int bar = 0; bar < 16; ++bar) {
        steps[8 * bar] = a;
        if (SequenceNext(s, 4) == 0)
            steps[8 * bar + 2] = d;
        steps[8 * bar + 4] = b;
        if (bar % period == 0)
            steps[8 * bar + 6] = c;
    }
    return steps;
}

TEST_F(GameTest, ASectorComposesTheTrackItsSeedGives) {
    ASSERT_TRUE(Start());
    for (int sector : {3, 4, 5, 6, 7, 8, 9, 3}) {
        std::string seed = SectorSeedText(sector, "ALPHA");
        std::vector<HEFFECT> expected;
        for (int k : ExpectedTrack(seed)) expected.push_back(k < 0 ? 0 : AmbientSample(k));
        EXPECT_EQ(Compose(seed), expected) << seed;
        EXPECT_EQ(game->ambientTrack.position, -7);
    }
}

TEST_F(GameTest, EveryBarHasSampleAFirstAndSampleBOnItsFifthStep) {
    ASSERT_TRUE(Start());
    for (const char* area : {"ALPHA", "Tarnwillow", "x", "ZZZZZZZZZZZZZZZZ"}) {
        std::vector<HEFFECT> t = Compose(SectorSeedText(7, area));
        HEFFECT a = t[0], b = t[4];
        ASSERT_TRUE(IsSample(a));
        ASSERT_TRUE(IsSample(b));
        EXPECT_NE(a, b);
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(t[8 * i], a) << area << " bar " << i;
            EXPECT_EQ(t[8 * i + 4], b) << area << " bar " << i;
            for (int odd = 1; odd < 8; odd += 2) EXPECT_EQ(t[8 * i + odd], 0u);
            // The third and seventh steps hold a sample or a rest, never a or b.
            EXPECT_NE(t[8 * i + 2], a);
            EXPECT_NE(t[8 * i + 2], b);
            EXPECT_NE(t[8 * i + 6], a);
            EXPECT_NE(t[8 * i + 6], b);
        }
        // Sample c comes on the first bar, since 0 is a multiple of every period.
        EXPECT_NE(t[6], 0u);
    }
}

TEST_F(GameTest, TheTrackStartsAfterSevenSilentStepsAndPlaysEvery140Frames) {
    ASSERT_TRUE(Start());
    Compose("1ABC1");
    // A track whose every step sounds, so each played step shows in the log.
    for (int i = 0; i < AMBIENT_STEP_COUNT; ++i)
        game->ambientTrack.steps[i] = AmbientSample(i % 17);
    head->ClearLogs();
    std::vector<int> playedAt;
    for (int frame = 0; frame <= 140 * 9; ++frame) {
        game->frameCounter = static_cast<float>(frame);
        size_t before = head->SoundLog().size();
        StepAmbientTrack();
        if (head->SoundLog().size() > before) {
            playedAt.push_back(frame);
            const hgeSoundLogEntry& e = head->SoundLog().back();
            EXPECT_EQ(e.volume, 50);
            EXPECT_EQ(e.pan, 0);
            EXPECT_FALSE(e.loop);
        }
    }
    EXPECT_EQ(playedAt, (std::vector<int>{140 * 7, 140 * 8, 140 * 9}));
    EXPECT_EQ(head->SoundLog().front().file, "sound\\effect1.wav");
}

TEST_F(GameTest, ThePositionWrapsAfterTheLastStep) {
    ASSERT_TRUE(Start());
    Compose("1ABC1");
    game->ambientTrack.position = AMBIENT_STEP_COUNT - 1;
    game->frameCounter = 280;
    StepAmbientTrack();
    EXPECT_EQ(game->ambientTrack.position, 0);
    game->frameCounter = 281;
    StepAmbientTrack();
    EXPECT_EQ(game->ambientTrack.position, 0);
}

}  // namespace
