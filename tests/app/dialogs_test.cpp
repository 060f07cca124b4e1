// The end-of-sector dialogs and the drop dialog, answered with the click rule.
#include <gtest/gtest.h>

#include "combat/items.h"
#include "gui/dialog.h"
#include "tests/app/game_fixture.h"
#include "world/game_state.h"
#include "world/panel_state.h"

namespace {

// A sector in battle with one of its end dialogs up, and the hold-off passed.
class EndDialogTest : public GameTest {
  protected:
    // Puts the game into the given sector with one end dialog already open, so a test can go
    // straight to its click. The logs are cleared last, so what a test then finds in them comes
    // from its own click and not from the frames run here.
    void Show(int slot, int sector) {
        // Show may run several times in one test, as in the exit test, but the game is started
        // only once. A failed ASSERT_TRUE leaves only Show, not the calling test, and started_
        // then stays false.
        if (!started_) {
            ASSERT_TRUE(Start());
        }
        started_ = true;
        EnterSector("ALPHA", sector);
        game->dialogs[DIALOG_READY].visible = false;
        game->dialogs[slot].visible = true;
        // The pointer waits in the corner, away from the dialog, while twenty frames let the
        // hold-off run out; a click made earlier would not count as an answer.
        head->SetMousePos(5, 5);
        Step(20);
        head->ClearLogs();
    }

  private:
    bool started_ = false;
};

TEST_F(EndDialogTest, NextSectorStartsTheFollowingSector) {
    Show(DIALOG_COMPLETE, 1);
    Snapshot("13_sector_complete");
    ClickItem(DIALOG_COMPLETE, "Button1");
    EXPECT_EQ(game->sectorNumber, 2);
    EXPECT_TRUE(game->dialogs[DIALOG_READY].visible);
    EXPECT_FALSE(game->dialogs[DIALOG_COMPLETE].visible);
    EXPECT_EQ(game->dialogs[DIALOG_READY].FindItem("Head")->parts.At(0)->text,
              "AREA #ALPHA\nSECTOR #2");
}

// Sector 1 has no sector before it, so its replay needs no save, unlike the later sector in the
// next test.
TEST_F(EndDialogTest, TryAgainAfterSectorOneReplaysItFromNothing) {
    Show(DIALOG_COMPLETE, 1);
    ClickItem(DIALOG_COMPLETE, "Button2");
    EXPECT_EQ(game->sectorNumber, 1);
    EXPECT_TRUE(game->dialogs[DIALOG_READY].visible);
}

// Sector 5 would roll back to a save of sector 4. Show jumps straight to sector 5, so there is
// none, and the click leaves dialog and sector as they were.
TEST_F(EndDialogTest, TryAgainLaterNeedsTheEarlierSave) {
    Show(DIALOG_COMPLETE, 5);
    ClickItem(DIALOG_COMPLETE, "Button2");
    EXPECT_TRUE(game->dialogs[DIALOG_COMPLETE].visible);
    EXPECT_EQ(game->messageLines[MESSAGE_FADING], "");  // drawn and taken by the panel
    EXPECT_TRUE(TextShown("Error in save"));
    EXPECT_TRUE(SoundPlayed("sound\\buttonnone.mp3", 35));
    EXPECT_EQ(game->sectorNumber, 5);
}

TEST_F(EndDialogTest, ExitLeavesForTheTitle) {
    struct CASE {
        int slot;
        const char* button;
    };
    // The exit sits on a different button in each of the three dialogs.
    for (CASE c : {CASE{DIALOG_COMPLETE, "Button3"}, CASE{DIALOG_FAILED, "Button2"},
                   CASE{DIALOG_CLEANED, "Button1"}}) {
        Show(c.slot, 3);
        ClickItem(c.slot, c.button);
        EXPECT_EQ(game->playerShip, nullptr) << c.slot;
        EXPECT_NE(game->titleObject, nullptr) << c.slot;
    }
}

TEST_F(EndDialogTest, DroppingAnItemRemovesItsObjectAndEndsTheFrame) {
    Show(DIALOG_DROP, 2);
    QELTGUI& drop = game->dialogs[DIALOG_DROP];
    drop.ResetDialog();
    drop.SetupButtonDialog(480, 320, "Really drop", "Yes", "No", "", game->font, 0x80FFFFFF,
                           0xFFFFFFFF);
    drop.visible = true;
    // Lives on the test's stack, while the scene object and the panel hold its address, so it has
    // to outlast the click below.
    LIVE_ITEM record(*FindItemKind("item shield 01"));
    QELT_OBJECT* carried = game->gameScene->AddObject(
        "mitem shield 01", game->gameScene->FindGraphics("item shield 01"), -100, -100, 0);
    carried->record = &record;
    game->panel.pendingDropObject = carried;
    game->panel.pendingDropRecord = &record;
    float x = 0, y = 0;
    ItemCentre(DIALOG_DROP, "Button1", &x, &y);
    head->SetMousePos(x, y);
    Step();
    // Read after the pointer has settled on the button, so that only the click's own frame could
    // move the counter. The new hold-off is counted from this same value: a counter at 40 would
    // give 57.5.
    float before = game->frameCounter;
    ClickAt(x, y);
    EXPECT_FALSE(drop.visible);
    EXPECT_EQ(game->gameScene->FindObject("mitem shield 01"), nullptr);
    EXPECT_TRUE(SoundPlayed("sound\\drop.wav", 100));
    EXPECT_FLOAT_EQ(game->frameCounter, before);  // the frame ended at the answer
    EXPECT_FLOAT_EQ(game->inputHoldOff, before + 17.5f);
}

}  // namespace
