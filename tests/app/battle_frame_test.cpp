// The battle frame: what "Go" starts afresh, and how a sector whose enemies are all gone ends.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/flow.h"
#include "combat/enemies.h"
#include "combat/items.h"
#include "combat/missiles.h"
#include "gui/dialog.h"
#include "tests/app/game_fixture.h"
#include "world/game_state.h"
#include "world/ship_state.h"

namespace {

constexpr float UP = 4.712389f;

// Takes every enemy of the sector away at once, as if the last one had just been destroyed.
void RemoveAllEnemies() {
    QELT* scene = game->gameScene;
    while (game->enemy.live.Count() > 0) {
        LIVE_ENEMY* e = game->enemy.live.At(0);
        for (int i = scene->ObjectCount() - 1; i >= 0; --i)
            if (scene->ObjectAt(i)->record == e)
                scene->RemoveObject(scene->ObjectAt(i), false);
        RemoveEnemy(e);
    }
}

TEST_F(GameTest, GoCountsOnlyTheDamageFiredFromThenOn) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 2);
    // What the last sector fired must not lower this one's accuracy.
    game->ship.firedDamage = 1234;
    PressGo();
    EXPECT_FLOAT_EQ(game->ship.firedDamage, 0);
}

// A ship's mine stopped when the last enemy dies would otherwise wait for enemies for ever, and a
// missile in flight keeps the sector open.
TEST_F(GameTest, AStoppedMineGoesOffOnceNoEnemyIsLeftSoTheSectorCanEnd) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 1);
    PressGo();
    RemoveAllEnemies();
    LIVE_MISSILE* mine = LaunchMissile("missile mine", 300, 500, UP, false, true);
    ASSERT_NE(mine, nullptr);
    mine->speed = 0;
    Step();
    EXPECT_EQ(game->missiles.live.Count(), 0);
    Step(2);
    EXPECT_TRUE(game->dialogs[DIALOG_COMPLETE].visible);
}

// A pick-up in a sector already complete saves at once, so the item is not lost if the player
// quits before "Next sector"; the rules only ask, the frame function writes the save.
TEST_F(GameTest, APickUpInAClearedSectorSavesAtOnce) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 1);
    PressGo();
    RemoveAllEnemies();
    Step(2);
    ASSERT_TRUE(game->dialogs[DIALOG_COMPLETE].visible);
    const std::string save = SavePath(game->saveFileName);
    ASSERT_TRUE(std::filesystem::exists(save)) << "the complete sector saved";
    std::filesystem::remove(save);
    Step();
    EXPECT_FALSE(std::filesystem::exists(save)) << "no pick-up, no save";
    DropItemAt(game->playerShip->X(), game->playerShip->Y(), "item armor 01");
    Step();
    EXPECT_TRUE(std::filesystem::exists(save));
    EXPECT_FALSE(game->ship.saveRequested) << "the request was taken";
}

}  // namespace
