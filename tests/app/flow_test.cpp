// The sector flow: the starting state of sector 1, the seeded backdrop and its scrolling.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "app/flow.h"
#include "tests/app/game_fixture.h"
#include "world/game_state.h"

namespace {

struct PLACED {
    std::string name;
    float x, y, rotation;
    bool operator==(const PLACED&) const = default;
};

std::vector<PLACED> Backdrop() {
    std::vector<PLACED> out;
    for (int i = 0; i < game->backgroundScene->ObjectCount(); ++i) {
        QELT_OBJECT* o = game->backgroundScene->ObjectAt(i);
        out.push_back({o->Name(), o->X(), o->Y(), o->rotation});
    }
    return out;
}

std::vector<uint32_t> NebulaTints() {
    std::vector<uint32_t> out;
    for (const std::string& name : game->nebulaNames)
        out.push_back(game->backgroundScene->FindGraphics(name)->sprite->GetColor(0));
    return out;
}

TEST(SectorSeed, IsTheNumberTheAreaAndTheNumberAgain) {
    EXPECT_EQ(SectorSeedText(3, "ALPHA"), "3ALPHA3");
    EXPECT_EQ(SectorSeedText(99, "a b"), "99a b99");
}

TEST(AreaName, KeepsOnlyAllowedCharactersAndSixteenAtMost) {
    EXPECT_EQ(CleanAreaName("ALPHA"), "ALPHA");
    EXPECT_EQ(CleanAreaName("../x\\y%s\"z"), "..xysz");
    EXPECT_EQ(CleanAreaName("ABCDEFGHIJKLMNOPQRST"), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(CleanAreaName("\t\n"), "");
}

TEST_F(GameTest, SavesLieInTheExecutableFolder) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(SavePath("Kosmar.sav"), game->executableFolder + "/Kosmar.sav");
}

TEST_F(GameTest, TheBackdropOfASectorIsTheSameEveryTime) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 3);
    std::vector<PLACED> first = Backdrop();
    std::vector<uint32_t> tints = NebulaTints();
    ASSERT_EQ(first.size(), 29u);  // 10 + 4 + 2 small stars, 2 stars, 2 + 4 + 5 nebulae
    EnterSector("BETA", 3);
    EXPECT_NE(Backdrop(), first);
    EnterSector("ALPHA", 3);
    EXPECT_EQ(Backdrop(), first);
    EXPECT_EQ(NebulaTints(), tints);
    // The nebulae keep their own transparency under the tint.
    EXPECT_EQ(tints[0] >> 24, 0x40u);
    EXPECT_EQ(tints[2] >> 24, 0x60u);
}

TEST_F(GameTest, AStarLeavingTheBottomComesBackAtTheTop) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 3);
    QELT_OBJECT* star = game->backgroundScene->FindObject("star small");
    QELT_OBJECT* nebula = game->backgroundScene->FindObject("star nebula 01");
    QELT_OBJECT* slow = game->backgroundScene->FindObject("star nebula 03");
    star->SetY(1058);
    nebula->SetY(1059);
    slow->SetY(500);
    ScrollBackdrop();
    EXPECT_FLOAT_EQ(star->Y(), -10);
    EXPECT_FLOAT_EQ(nebula->Y(), -100);
    EXPECT_FLOAT_EQ(slow->Y(), 500 + 3.0f * 0.36f);
    EXPECT_GE(star->X(), 0);
    EXPECT_LE(star->X(), 960);
}

TEST_F(GameTest, SectorOneStartsWithAFreshShipAndItsPanel) {
    ASSERT_TRUE(Start());
    game->ship.energy = 3;
    EnterSector("ALPHA", 1);
    EXPECT_FLOAT_EQ(game->ship.armor, 0);
    EXPECT_FLOAT_EQ(game->ship.construction, 100);
    EXPECT_FLOAT_EQ(game->ship.energy, 850);
    ASSERT_NE(game->playerShip, nullptr);
    EXPECT_FLOAT_EQ(game->playerShip->X(), 480);
    EXPECT_FLOAT_EQ(game->playerShip->Y(), 896);
    EXPECT_FLOAT_EQ(game->playerShip->Depth(), 5);
    ASSERT_NE(game->shipField, nullptr);
    EXPECT_FALSE(game->shipField->visible);
    EXPECT_FALSE(game->shipField->active);
    const char* icons[] = {"xitem shield", "xitem armor",  "xitem 1",
                           "xitem 2",      "xitem energy", "xitem special"};
    for (int k = 0; k < PANEL_COLUMN_COUNT; ++k) {
        QELT_OBJECT* icon = game->gameScene->FindObject(icons[k]);
        ASSERT_NE(icon, nullptr) << icons[k];
        EXPECT_EQ(icon, PanelIcon(k));
        EXPECT_FLOAT_EQ(icon->X(), 240 + 120 * k);
        EXPECT_FLOAT_EQ(icon->Y(), 960 - icon->Graphics()->sprite->GetHeight() * 0.5f - 5);
        EXPECT_FLOAT_EQ(icon->Depth(), 100);
    }
    EXPECT_EQ(PanelIcon(2)->record, nullptr);
    EXPECT_EQ(PanelIcon(3)->record, nullptr);
}

TEST_F(GameTest, ANewSectorSilencesTheTitleMusic) {
    ASSERT_TRUE(Start());
    int before = head->StopAllCount();
    EnterSector("ALPHA", 1);
    EXPECT_GT(head->StopAllCount(), before);
}

TEST_F(GameTest, TheReadyFanfareRepeatsEveryThousandFrames) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 2);
    head->SetMousePos(5, 5);
    head->ClearLogs();
    auto plays = [this] {
        int n = 0;
        for (const hgeSoundLogEntry& e : head->SoundLog())
            if (e.file == "sound\\musicgo.mp3" && e.volume == 80)
                ++n;
        return n;
    };
    Step(3);
    EXPECT_EQ(plays(), 1);  // frame 0
    game->frameCounter = 998;
    Step(2);  // frames 998 and 999
    EXPECT_EQ(plays(), 1);
    Step();  // frame 1000
    EXPECT_EQ(plays(), 2);
}

TEST_F(GameTest, ADestroyedShipFailsTheSector) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 1);
    head->SetMousePos(5, 5);
    game->dialogs[DIALOG_READY].visible = false;
    game->playerShip->visible = false;
    Step();
    EXPECT_TRUE(game->dialogs[DIALOG_FAILED].visible);
    EXPECT_FALSE(game->dialogs[DIALOG_COMPLETE].visible);
    for (int k = 0; k < PANEL_COLUMN_COUNT; ++k) EXPECT_FALSE(PanelIcon(k)->visible);
    // The credit links come back once the ship is gone.
    EXPECT_TRUE(TextShown("SDL2 libsdl.org"));
    Snapshot("11_sector_failed");
    // "Try again" in sector 1 starts it afresh.
    Step(20);
    ClickItem(DIALOG_FAILED, "Button1");
    EXPECT_TRUE(game->playerShip->visible);
    EXPECT_TRUE(game->dialogs[DIALOG_READY].visible);
    EXPECT_EQ(game->sectorNumber, 1);
}

TEST_F(GameTest, TryAgainWithoutASaveStaysOnTheFailedDialog) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 4);
    head->SetMousePos(5, 5);
    game->dialogs[DIALOG_READY].visible = false;
    game->playerShip->visible = false;
    Step(20);
    head->ClearLogs();
    ClickItem(DIALOG_FAILED, "Button1");
    EXPECT_TRUE(game->dialogs[DIALOG_FAILED].visible);
    EXPECT_TRUE(SoundPlayed("sound\\buttonnone.mp3", 35));
    // The message shows at once, though the panel is not drawn while the ship lies destroyed.
    EXPECT_EQ(game->messageLines[MESSAGE_FADING], "");
    EXPECT_TRUE(TextShown("Error in save"));
    EXPECT_EQ(game->sectorNumber, 4);
}

}  // namespace
