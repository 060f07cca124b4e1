// The state beneath the rules: what a fresh state holds and the one door to the mixer.
#include <gtest/gtest.h>

#include "core/sequence.h"
#include "tests/support/rules_fixture.h"
#include "world/achi_state.h"
#include "world/ship_state.h"

TEST_F(RulesTest, AFreshStateForgetsTheBossBeatenMark) {
    game->bossBeatenMark = 42;
    NewGameState();
    EXPECT_EQ(game->bossBeatenMark, 0);
    // The fixture's engine belongs to the old state; the new one has none yet.
    EXPECT_EQ(game->hge, nullptr);
    PlaySound(SND_LASER, 35);  // no engine: nothing to play, nothing breaks
}

// The state owns its managers: a fresh state starts them anew, and the three sequences, held
// alike, are three of their own.
TEST_F(RulesTest, AFreshStateStartsItsManagersAnewAndKeepsTheSequencesApart) {
    game->ship.energy = 1;
    game->achi.enemyShots = 7;
    SequenceNext(game->scenery, -11);
    EXPECT_EQ(game->gameplay.state, 0);
    EXPECT_EQ(game->ambient.state, 0);
    NewGameState();
    EXPECT_EQ(game->ship.energy, SHIP_START_ENERGY);
    EXPECT_EQ(game->achi.enemyShots, 0);
    EXPECT_EQ(game->scenery.state, 0);
}

TEST_F(RulesTest, PlaySoundPassesVolumePanLoopAndPitchToTheEngine) {
    PlaySound(SND_LASER, 35, -47);
    PlaySound(SND_MUSIC_TITLE, 100, 0, true);
    PlaySound(SND_SHIELD_ATTACK, 40, 12, false, 1.2f);
    ASSERT_EQ(head->SoundLog().size(), 3u);
    EXPECT_FLOAT_EQ(head->SoundLog()[2].pitch, 1.2f);
    EXPECT_TRUE(Played(SND_LASER, 35, -47));
    EXPECT_EQ(head->SoundLog()[0].pitch, 1.0f);
    EXPECT_FALSE(head->SoundLog()[0].loop);
    EXPECT_TRUE(head->SoundLog()[1].loop);
    EXPECT_EQ(PlayCount(SND_LASER), 1);
    EXPECT_EQ(PlayCount(SND_BOMB), 0);
}

TEST_F(RulesTest, CatalogueGraphicsKeepTheirCirclesWithoutThePacks) {
    AddCatalogueGraphics();
    QELT_GRAPHICS* ship = game->gameScene->FindGraphics("ship");
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(ship->sprite, nullptr);
    EXPECT_GT(ship->circles.Count(), 0);
    ASSERT_NE(PlaceShip(), nullptr);
    EXPECT_TRUE(game->playerShip->visible);
    EXPECT_FALSE(game->shipField->active);
}
