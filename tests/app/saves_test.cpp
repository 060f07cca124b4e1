// The save files in the flow: "menu continue" with its hint, "Try again" from either save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "app/flow.h"
#include "app/replay_recorder.h"
#include "combat/missiles.h"
#include "combat/waves.h"
#include "files/file_calls.h"
#include "gui/dialog.h"
#include "persist/save_game.h"
#include "tests/app/game_fixture.h"
#include "tests/support/file_faults.h"
#include "tests/support/pipes.h"
#include "world/game_state.h"
#include "world/items_state.h"
#include "world/ship_state.h"

namespace {

// A full disk: every temporary file's creation fails, as its first write would.
class FAIL_TEMPORARY_FILES : public FILE_CALLS {
  public:
    int Open(const std::string& path, int flags, mode_t mode) override {
        if (path.ends_with(".tmp")) {
            errno = ENOSPC;
            return -1;
        }
        return FILE_CALLS::Open(path, flags, mode);
    }
};

class SaveFlowTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Start());
    }
    // Saves the game as if sector `sector` of the area had just been completed.
    void SaveCompleted(const std::string& area, int32_t sector, float armor = 0) {
        game->areaName = area;
        game->sectorNumber = sector;
        game->ship.armor = armor;
        ASSERT_EQ(SaveGame(SavePath("Kosmar.sav")), SAVE_WRITTEN);
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(SavePath(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(SavePath(name)); }
    std::string ReadyCaption() const {
        const QELTGUI_ITEM* caption = game->dialogs[DIALOG_READY].FindItem("Head");
        return caption != nullptr && caption->parts.At(0) != nullptr ? caption->parts.At(0)->text
                                                                     : "";
    }
    // The pointer onto "menu continue" (the hint is made then), and the frames to pass the
    // hold-off.
    void HoverContinue() {
        head->SetMousePos(5, 5);
        Step(20);
        head->SetMousePos(480, 480);
        Step();
    }
    // The carried items, each as its kind with its active and secondary flags, in list order.
    static std::vector<std::string> Carried() {
        std::vector<std::string> carried;
        const NAMELIST<LIVE_ITEM>& live = game->items.live;
        for (int i = 0; i < live.Count(); ++i)
            if (std::string_view(live.At(i)->name).starts_with("mitem"))
                carried.push_back(std::string(live.At(i)->row->name) + " " +
                                  std::to_string(live.At(i)->active) +
                                  std::to_string(live.At(i)->secondary));
        return carried;
    }
    // The sector's enemies all gone: the next frame completes it (and saves).
    void CompleteSector() {
        ResetEnemies(false);
        game->dialogs[DIALOG_READY].visible = false;
        Step();
        ASSERT_TRUE(game->dialogs[DIALOG_COMPLETE].visible);
        head->SetMousePos(5, 5);
        Step(20);
    }
    int32_t SavedSector(const std::string& name) {
        int32_t sector = 0;
        EXPECT_EQ(LoadGame(SavePath(name), false, nullptr, &sector), LOAD_OK) << name;
        return sector;
    }
    // A sector in battle with one of its end dialogs up and the hold-off passed.
    void ShowEndDialog(int slot) {
        game->dialogs[DIALOG_READY].visible = false;
        game->dialogs[slot].visible = true;
        head->SetMousePos(5, 5);
        Step(20);
        head->ClearLogs();
    }
};

TEST_F(SaveFlowTest, ContinuePlaysTheSectorAfterTheSave) {
    SaveCompleted("ALPHA", 5, 7.5f);
    game->areaName = "Tarnwillow";
    ReachTitle();
    HoverContinue();
    EXPECT_EQ(game->messageLines[MESSAGE_TITLE_HINT], "AREA #ALPHA\nSECTOR #6");
    ClickAt(480, 480);
    ASSERT_NE(game->playerShip, nullptr);
    EXPECT_EQ(game->areaName, "ALPHA");
    EXPECT_EQ(game->sectorNumber, 6);
    EXPECT_TRUE(game->dialogs[DIALOG_READY].visible);
    EXPECT_EQ(ReadyCaption(), "AREA #ALPHA\nSECTOR #6");
    EXPECT_FLOAT_EQ(game->ship.armor, 7.5f);
}

TEST_F(SaveFlowTest, ContinueOfTheLastSectorShowsTheAreaCleaned) {
    SaveCompleted("ALPHA", 99);
    ReachTitle();
    HoverContinue();
    EXPECT_EQ(game->messageLines[MESSAGE_TITLE_HINT], "AREA #ALPHA\nSECTOR #99");
    ClickAt(480, 480);
    ASSERT_NE(game->playerShip, nullptr);
    EXPECT_EQ(game->sectorNumber, 99);
    EXPECT_TRUE(game->dialogs[DIALOG_CLEANED].visible);
    EXPECT_FALSE(game->dialogs[DIALOG_READY].visible);
}

TEST_F(SaveFlowTest, ContinuingTheLastSectorStaysThereWithoutSavingAgain) {
    SaveCompleted("ALPHA", 99);
    const std::string saved = Read("Kosmar.sav");
    ReachTitle();
    HoverContinue();
    ClickAt(480, 480);
    ASSERT_NE(game->playerShip, nullptr);
    Step(30);
    EXPECT_EQ(game->sectorNumber, 99);
    EXPECT_TRUE(game->dialogs[DIALOG_CLEANED].visible);
    EXPECT_FALSE(game->dialogs[DIALOG_COMPLETE].visible);
    EXPECT_FALSE(TextShown("Sector complete!"));
    EXPECT_EQ(Read("Kosmar.sav"), saved);
}

TEST_F(SaveFlowTest, TheEndOfASectorSavesOnceNotEveryFrame) {
    struct CASE {
        int32_t sector;
        int shown;
    };
    for (CASE c : {CASE{98, DIALOG_COMPLETE}, CASE{99, DIALOG_CLEANED}}) {
        SCOPED_TRACE(c.sector);
        EnterSector("ALPHA", c.sector);
        game->dialogs[DIALOG_READY].visible = false;
        ResetEnemies(false);
        head->SetMousePos(5, 5);
        Step();
        ASSERT_TRUE(game->dialogs[c.shown].visible);
        int32_t sector = 0;
        EXPECT_EQ(LoadGame(SavePath("Kosmar.sav"), false, nullptr, &sector), LOAD_OK);
        EXPECT_EQ(sector, c.sector);
        // A save written again by a later frame would bring the file back.
        std::filesystem::remove(SavePath("Kosmar.sav"));
        Step(30);
        EXPECT_TRUE(game->dialogs[c.shown].visible);
        EXPECT_FALSE(Exists("Kosmar.sav"));
    }
}

TEST_F(SaveFlowTest, AMissingOrDamagedSaveKeepsTheTitleWithItsHint) {
    struct CASE {
        const char* bytes;  // null: no file
        const char* hint;
    };
    for (CASE c : {CASE{nullptr, "Save not found"}, CASE{"not a save\r\n", "Error in save"}}) {
        std::filesystem::remove(SavePath("Kosmar.sav"));
        if (c.bytes != nullptr)
            std::ofstream(SavePath("Kosmar.sav"), std::ios::binary) << c.bytes;
        ReachTitle();
        HoverContinue();
        EXPECT_EQ(game->messageLines[MESSAGE_TITLE_HINT], c.hint);
        ClickAt(480, 480);
        EXPECT_EQ(game->playerShip, nullptr) << c.hint;
        EXPECT_NE(game->titleObject, nullptr) << c.hint;
        GoToTitle();
    }
}

// A "Kosmar.sav" that is no regular file: a named pipe (here fed with the save of the sector
// before, as a pipe with a writer would give it), a link to /dev/null or to /dev/zero (NUL bytes
// without end). Opened as a file it waits for a writer for ever or never ends; the game takes it
// for no save at all: the title says "Save not found", and the save at the end of a sector goes
// on as when the old save does not load: the new save replaces it, and no previous save is made
// of it.
TEST_F(SaveFlowTest, ASaveThatIsNoRegularFileIsNoSave) {
    SaveCompleted("ALPHA", 4);
    const std::string fourth = Read("Kosmar.sav");
    const std::string pipe = SavePath("pipe");
    struct CASE {
        const char* what;
        const char* device;  // the link's target; null: the named pipe
    };
    for (CASE c : {CASE{"named pipe", nullptr}, CASE{"link to /dev/null", "/dev/null"},
                   CASE{"link to /dev/zero", "/dev/zero"}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(SavePath("Kosmar.sav"));
        std::filesystem::remove(SavePath("Kosmar.prv"));
        std::filesystem::remove(pipe);
        std::unique_ptr<PIPE_FEEDER> feeder;
        if (c.device == nullptr) {
            // The pipe keeps a second name, so the feeder can be released once the save has
            // replaced "Kosmar.sav".
            ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
            ASSERT_EQ(::link(pipe.c_str(), SavePath("Kosmar.sav").c_str()), 0);
            feeder = std::make_unique<PIPE_FEEDER>(pipe, fourth);
        } else {
            std::filesystem::create_symlink(c.device, SavePath("Kosmar.sav"));
        }

        ReachTitle();
        HoverContinue();
        EXPECT_EQ(game->messageLines[MESSAGE_TITLE_HINT], "Save not found");
        ClickAt(480, 480);
        EXPECT_EQ(game->playerShip, nullptr);

        EnterSector("ALPHA", 5);
        head->ClearLogs();
        CompleteSector();
        EXPECT_FALSE(TextShown("Error in save"));
        EXPECT_TRUE(std::filesystem::is_regular_file(
            std::filesystem::symlink_status(SavePath("Kosmar.sav"))));
        EXPECT_EQ(SavedSector("Kosmar.sav"), 5);
        EXPECT_FALSE(
            std::filesystem::exists(std::filesystem::symlink_status(SavePath("Kosmar.prv"))))
            << "the previous save is another name of the special file";
        feeder.reset();
        GoToTitle();
    }
}

TEST_F(SaveFlowTest, TryAgainAfterACompleteSectorReplaysItFromTheSaveBefore) {
    SaveCompleted("ALPHA", 6, 1);
    const std::string sixth = Read("Kosmar.sav");
    SaveCompleted("ALPHA", 7, 2);
    ASSERT_EQ(Read("Kosmar.prv"), sixth);
    EnterSector("ALPHA", 7);
    ShowEndDialog(DIALOG_COMPLETE);
    ClickItem(DIALOG_COMPLETE, "Button2");
    EXPECT_EQ(game->sectorNumber, 7);
    EXPECT_TRUE(game->dialogs[DIALOG_READY].visible);
    EXPECT_FLOAT_EQ(game->ship.armor, 1);
    // The save of sector 6 is the current one again.
    EXPECT_EQ(Read("Kosmar.sav"), sixth);
    EXPECT_FALSE(Exists("Kosmar.prv"));
}

TEST_F(SaveFlowTest, TryAgainAfterAFailedSectorReplaysItFromTheSave) {
    SaveCompleted("ALPHA", 4, 3);
    const std::string fourth = Read("Kosmar.sav");
    EnterSector("ALPHA", 5);
    game->ship.armor = 0;
    game->playerShip->visible = false;
    ShowEndDialog(DIALOG_FAILED);
    ASSERT_TRUE(game->dialogs[DIALOG_FAILED].visible);
    ClickItem(DIALOG_FAILED, "Button1");
    EXPECT_EQ(game->sectorNumber, 5);
    EXPECT_TRUE(game->playerShip->visible);
    EXPECT_TRUE(game->dialogs[DIALOG_READY].visible);
    EXPECT_FLOAT_EQ(game->ship.armor, 3);
    EXPECT_EQ(Read("Kosmar.sav"), fourth);
}

TEST_F(SaveFlowTest, ARollbackWithoutACurrentSaveStillMakesThePreviousOneCurrent) {
    SaveCompleted("ALPHA", 6);
    SaveCompleted("ALPHA", 7);
    const std::string sixth = Read("Kosmar.prv");
    std::filesystem::remove(SavePath("Kosmar.sav"));
    EnterSector("ALPHA", 7);
    ShowEndDialog(DIALOG_COMPLETE);
    ClickItem(DIALOG_COMPLETE, "Button2");
    EXPECT_EQ(game->sectorNumber, 7);
    EXPECT_EQ(Read("Kosmar.sav"), sixth);
}

TEST_F(SaveFlowTest, CompleteContinueFailAndTryAgainKeepTheItemsOfTheSave) {
    EnterSector("Kestrel-7", 1);
    CompleteSector();
    EXPECT_EQ(SavedSector("Kosmar.sav"), 1);
    const std::vector<std::string> kit = Carried();
    ASSERT_FALSE(kit.empty());
    ClickItem(DIALOG_COMPLETE, "Button3");  // "Exit"
    ASSERT_NE(game->titleObject, nullptr);

    HoverContinue();
    ClickAt(480, 480);
    ASSERT_NE(game->playerShip, nullptr);
    EXPECT_EQ(game->areaName, "Kestrel-7");
    EXPECT_EQ(game->sectorNumber, 2);
    EXPECT_EQ(Carried(), kit);
    ASSERT_NE(game->weapons.prime, nullptr);
    const WEAPON_DEF* prime = game->weapons.prime;

    // In the sector about to fail a second weapon goes into the secondary mount; the save knows
    // nothing of it, so "Try again" must not bring it back.
    MountWeapon("weapon laser", 2, true);
    game->dialogs[DIALOG_READY].visible = false;
    game->playerShip->visible = false;
    head->SetMousePos(5, 5);
    Step(20);
    ASSERT_TRUE(game->dialogs[DIALOG_FAILED].visible);
    ClickItem(DIALOG_FAILED, "Button1");
    EXPECT_EQ(game->sectorNumber, 2);
    EXPECT_TRUE(game->dialogs[DIALOG_READY].visible);
    EXPECT_EQ(Carried(), kit);
    EXPECT_EQ(game->weapons.prime, prime);
    EXPECT_EQ(game->weapons.secondary, nullptr);
}

TEST_F(SaveFlowTest, TryAgainAfterSectorSevenReplaysItFromTheSaveOfSix) {
    SaveCompleted("Kestrel-7", 5);
    StartSector(true, false);  // sector 6, continued from the save of 5
    ASSERT_EQ(game->sectorNumber, 6);
    CompleteSector();
    const std::string sixth = Read("Kosmar.sav");
    EXPECT_EQ(SavedSector("Kosmar.sav"), 6);
    ClickItem(DIALOG_COMPLETE, "Button1");  // "Next sector"
    ASSERT_EQ(game->sectorNumber, 7);
    CompleteSector();
    EXPECT_EQ(SavedSector("Kosmar.sav"), 7);
    EXPECT_EQ(Read("Kosmar.prv"), sixth);

    ClickItem(DIALOG_COMPLETE, "Button2");  // "Try again"
    EXPECT_EQ(game->sectorNumber, 7);
    EXPECT_TRUE(game->dialogs[DIALOG_READY].visible);
    EXPECT_EQ(Read("Kosmar.sav"), sixth);
}

// After a save that failed, "Kosmar.prv" is no longer the save before "Kosmar.sav". "Try again"
// replays the completed sector from this area's save of the sector before, or not at all: it
// never puts an older save over a newer one.
TEST_F(SaveFlowTest, TryAgainAfterAFailedSaveNeverGoesBackFurtherThanTheSectorBefore) {
    SaveCompleted("ALPHA", 2);
    const std::string second = Read("Kosmar.sav");
    SaveCompleted("ALPHA", 3);
    const std::string third = Read("Kosmar.sav");
    ASSERT_EQ(Read("Kosmar.prv"), second);
    StartSector(true, false);
    ASSERT_EQ(game->sectorNumber, 4);
    // The save after sector 4 fails: its temporary file cannot be made (a full disk).
    FAIL_TEMPORARY_FILES full;
    auto seam = std::make_unique<SCOPED_FILE_CALLS>(full);
    head->ClearLogs();
    CompleteSector();
    ASSERT_TRUE(TextShown("Error in save"));

    // "Kosmar.sav" still holds sector 3: sector 4 is replayed from it, and no file changes.
    ClickItem(DIALOG_COMPLETE, "Button2");
    EXPECT_EQ(game->sectorNumber, 4);
    EXPECT_TRUE(game->dialogs[DIALOG_READY].visible);
    EXPECT_EQ(Read("Kosmar.sav"), third);
    EXPECT_EQ(Read("Kosmar.prv"), second);

    // Sector 4 again, its save failing again; then sector 5, whose save is written. The old save
    // (sector 3) is not that of sector 4, so the previous save stays that of sector 2.
    CompleteSector();
    ClickItem(DIALOG_COMPLETE, "Button1");  // "Next sector"
    ASSERT_EQ(game->sectorNumber, 5);
    seam.reset();
    CompleteSector();
    const std::string fifth = Read("Kosmar.sav");
    ASSERT_EQ(SavedSector("Kosmar.sav"), 5);
    ASSERT_EQ(Read("Kosmar.prv"), second);

    // No save of sector 4 exists: "Try again" stays on the dialog and both files are kept.
    head->ClearLogs();
    ClickItem(DIALOG_COMPLETE, "Button2");
    EXPECT_TRUE(game->dialogs[DIALOG_COMPLETE].visible);
    EXPECT_TRUE(TextShown("Error in save"));
    EXPECT_EQ(game->sectorNumber, 5);
    EXPECT_EQ(Read("Kosmar.sav"), fifth);
    EXPECT_EQ(Read("Kosmar.prv"), second);
    // The game goes on from the save of sector 5.
    head->SetMousePos(5, 5);
    Step(20);
    ClickItem(DIALOG_COMPLETE, "Button1");
    EXPECT_EQ(game->sectorNumber, 6);
    EXPECT_TRUE(game->dialogs[DIALOG_READY].visible);
}

TEST_F(SaveFlowTest, ASaveThatCannotBeWrittenSaysSoAtTheSectorEnd) {
    // A full disk: no temporary file can be made.
    FAIL_TEMPORARY_FILES full;
    SCOPED_FILE_CALLS seam(full);
    EnterSector("Kestrel-7", 3);
    head->ClearLogs();
    ResetEnemies(false);
    game->dialogs[DIALOG_READY].visible = false;
    Step();
    EXPECT_TRUE(game->dialogs[DIALOG_COMPLETE].visible);
    EXPECT_FALSE(Exists("Kosmar.sav"));
    EXPECT_TRUE(SoundPlayed("sound\\buttonnone.mp3", 35));
    EXPECT_TRUE(TextShown("Error in save"));
}

}  // namespace

namespace {

// The save flow with the player's data folder given, so each sector is recorded as in play.
class SectorEndFaultTest : public SaveFlowTest {
  protected:
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        data = (std::filesystem::temp_directory_path() /
                ("kosmar-sector-end-" + std::to_string(::getpid()) + "-" + test))
                   .string();
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        hgeUseSettingsFolder(data.c_str());
        SaveFlowTest::SetUp();
    }
    void TearDown() override {
        SaveFlowTest::TearDown();
        hgeUseSettingsFolder(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }
    // A new file of that name (the previous save may be another name of the current one).
    void Put(const std::string& name, const std::string& bytes) {
        std::filesystem::remove(SavePath(name));
        std::ofstream(SavePath(name), std::ios::binary) << bytes;
    }
    std::string data;
};

}  // namespace

// The end of sector 5 under faults, sector 4's save current and sector 3's previous: its save,
// then "Next sector", which writes the sector's replay and carries the state into sector 6. Any
// one file call failing (a write cut short on a full disk, EIO), or the game killed at any call,
// leaves a save that loads, and sector 4's save as the current or the previous one.
TEST_F(SectorEndFaultTest, FailedOrKilledAtAnyCallTheSectorEndKeepsALoadableSaveAndTheOneBefore) {
    SaveCompleted("A", 3);
    SaveCompleted("A", 4);
    const std::string third = Read("Kosmar.prv");
    const std::string fourth = Read("Kosmar.sav");
    ASSERT_EQ(SavedSector("Kosmar.prv"), 3);
    // One sector end under the faults; what it left wrong, or nothing.
    auto endSector = [&](FAULTY_FILE_CALLS& faults) -> std::string {
        Put("Kosmar.sav", fourth);
        Put("Kosmar.prv", third);
        EnterSector("A", 5);
        {
            SCOPED_FILE_CALLS seam(faults);
            CompleteSector();
            ClickItem(DIALOG_COMPLETE, "Button1");  // "Next sector"
            Step();
        }
        std::string area;
        int32_t sector = 0;
        if (LoadGame(SavePath("Kosmar.sav"), false, &area, &sector) != LOAD_OK || area != "A")
            return "no save loads";
        if (sector == 4)
            return Read("Kosmar.sav") == fourth ? "" : "the save of sector 4 changed";
        if (sector != 5)
            return "the save holds sector " + std::to_string(sector);
        if (Read("Kosmar.prv") != fourth)
            return "sector 5 was saved without sector 4 as the previous save";
        return "";
    };
    for (FILE_CALL call : {FILE_CALL::Open, FILE_CALL::Read, FILE_CALL::Stat, FILE_CALL::Write,
                           FILE_CALL::Sync, FILE_CALL::Close, FILE_CALL::Link, FILE_CALL::Rename,
                           FILE_CALL::Unlink, FILE_CALL::MakeFolder}) {
        for (int nth = 1; nth < 50; ++nth) {
            FAULTY_FILE_CALLS faults;
            faults.Fail(call, nth, call == FILE_CALL::Write ? ENOSPC : EIO);
            faults.SkipDiskFlushes();
            EXPECT_EQ(endSector(faults), "") << FileCallName(call) << " #" << nth << " failing";
            if (faults.Calls(call) < nth)
                break;
        }
    }
    bool completed = false;
    for (int budget = 0; budget < 200 && !completed; ++budget) {
        FAULTY_FILE_CALLS faults;
        faults.CrashAfter(budget);
        faults.SkipDiskFlushes();
        EXPECT_EQ(endSector(faults), "") << "killed after " << budget << " calls";
        completed = !faults.Crashed();
    }
    EXPECT_TRUE(completed);
    // The sectors were recorded all along.
    EXPECT_FALSE(LastReplayPath().empty());
}

// The old save cannot be read for a moment at the sector's end (its open fails: too many open
// files). The save fails rather than replace it without keeping it as the previous save: the
// player reads "Error in save", both files stay, and "Try again" replays the sector from the
// save of the sector before, which is still "Kosmar.sav".
TEST_F(SaveFlowTest, AnOldSaveUnreadableForAMomentFailsTheSaveAndTryAgainStillWorks) {
    SaveCompleted("A", 3);
    SaveCompleted("A", 4);
    const std::string third = Read("Kosmar.prv"), fourth = Read("Kosmar.sav");
    StartSector(true, false);
    ASSERT_EQ(game->sectorNumber, 5);
    head->ClearLogs();
    {
        FAULTY_FILE_CALLS faults;
        faults.Fail(FILE_CALL::Open, 1, EMFILE, "Kosmar.sav");
        SCOPED_FILE_CALLS seam(faults);
        CompleteSector();
    }
    EXPECT_TRUE(TextShown("Error in save"));
    EXPECT_EQ(Read("Kosmar.sav"), fourth);
    EXPECT_EQ(Read("Kosmar.prv"), third);
    ClickItem(DIALOG_COMPLETE, "Button2");  // "Try again"
    EXPECT_EQ(game->sectorNumber, 5);
    EXPECT_TRUE(game->dialogs[DIALOG_READY].visible);
    EXPECT_EQ(Read("Kosmar.sav"), fourth);
}
