// The ambient track: composed from the sector's seed, played one step every 140 frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/ambient.h"
#include "app/flow.h"
#include "tests/app/game_fixture.h"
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

TEST_F(GameTest, ASectorComposesTheSameTrackEveryTime) {
    ASSERT_TRUE(Start());
    std::vector<HEFFECT> first = Compose(SectorSeedText(3, "ALPHA"));
    EXPECT_EQ(Compose(SectorSeedText(3, "ALPHA")), first);
    EXPECT_EQ(game->ambientTrack.position, -7);
    bool differs = false;
    for (int sector = 4; sector < 10; ++sector)
        differs = differs || Compose(SectorSeedText(sector, "ALPHA")) != first;
    EXPECT_TRUE(differs);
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
