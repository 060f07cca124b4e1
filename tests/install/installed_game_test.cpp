// The installed game: started from its own folder under the prefix, it reads the installed packs,
// reaches a sector and keeps its save there.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/flow.h"
#include "persist/save_game.h"
#include "scene/scene.h"
#include "tests/app/game_fixture.h"

namespace {
const std::string kGameFolder = std::string(KOSMAR_INSTALL_PREFIX) + "/lib/kosmar";
}

TEST_F(GameTest, TheInstalledGameStartsFromItsFolderAndEntersASector) {
    ASSERT_TRUE(std::filesystem::exists(kGameFolder + "/Graphics.paq"));
    ASSERT_TRUE(Start(kGameFolder));
    EXPECT_TRUE(head->MessageBoxLog().empty());
    EXPECT_EQ(game->executableFolder, kGameFolder);
    ReachReadyDialog("Tarnwillow");
    PressGo();
    Step(50);
    EXPECT_TRUE(game->playerShip->visible);

    // The game keeps its save beside itself, in the installed folder, and reads it back.
    const std::string save = kGameFolder + "/Kosmar.sav";
    std::filesystem::remove(save);
    SaveGameAndReport();
    ASSERT_TRUE(std::filesystem::exists(save));
    std::string area;
    int32_t sector = 0;
    EXPECT_EQ(LoadGame(save, false, &area, &sector), 0);
    EXPECT_EQ(area, "Tarnwillow");
    EXPECT_EQ(sector, 1);
}
