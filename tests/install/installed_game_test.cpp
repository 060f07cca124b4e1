// The installed game: started from its own folder under the prefix, it reads the installed packs
// and reaches a sector there.
#include <gtest/gtest.h>

#include <filesystem>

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
}
