// Watching a replay as a player does: F5 on the sector-complete screen and on the title, the
// badge, Escape back to where the player was with the save files untouched, and a refused file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/flow.h"
#include "app/replay_playback.h"
#include "app/replay_recorder.h"
#include "combat/items.h"
#include "engine/hge_headless.h"
#include "gui/dialog.h"
#include "scene/scene.h"
#include "tests/replay/runner.h"
#include "tests/replay/script.h"
#include "tests/replay/stats.h"
#include "world/game_state.h"
#include "world/ship_state.h"

namespace fs = std::filesystem;

namespace {

// Plays scripted games through RunReplay and checks what watching a recording leaves behind. Each
// test hands Run a script of player input and a callback, which reads the global game as frames
// pass and keeps what it saw in local variables for the checks after the run. The data folder
// belongs to the test, not to the run, so a second Run in one test finds what the first recorded.
// The text below is an opening that ends at the ready dialog, and tests append their own steps to
// it.
const char kToSectorOne[] =
    "seed 3\nwait 5\nclick 100 100\nuntil title 100\nmouse 5 5\nwait 20\n"
    "click object menu new\nuntil area-name\nmouse 5 5\nwait 20\nerase\ntype Tarnwillow\n"
    "click start Start\nuntil dialog ready\n";

std::string TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "kosmar-watch-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X's in place, so the pattern has to be a
    // writable string; a failure gives an empty name, which SetUp stops on.
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

// Every file of the folder with its bytes (the packs' links left out).
std::map<std::string, std::string> FilesOf(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // The link question is needed as well, because is_regular_file follows a link and answers
        // for its target.
        if (entry.is_symlink() || !entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

// The stretch of a statistics line from the field named on, up to the next field.
std::string Field(const std::string& line, const std::string& name) {
    const std::size_t at = line.find("| " + name + " ");
    // The closing bar is sought from at + 2, past the opening one: in "| area 3 | sector 1" the
    // field "area" gives "| area 3". For the last field nothing is found, and substr cuts the huge
    // length down to the end of the line.
    return at == std::string::npos ? "" : line.substr(at, line.find(" |", at + 2) - at);
}

bool BadgeShown(const std::string& text) {
    for (const hgeTextLogEntry& t : game->hge->Headless()->TextLog())
        if (t.text.find(text) != std::string::npos)
            return true;
    return false;
}

class WatchReplay : public ::testing::Test {
  protected:
    void SetUp() override {
        data_ = TempFolder();
        ASSERT_FALSE(data_.empty());
    }
    void TearDown() override {
        // With an error code remove_all reports a failure there instead of throwing out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(data_, ec);
    }
    REPLAY_RESULT Run(const std::string& text, std::function<void()> afterFrame) {
        REPLAY_SCRIPT script;
        std::string error;
        // The ASSERT macros return without a value, so a function with a result can only use
        // EXPECT: a script that fails to parse is reported and the run still goes ahead.
        EXPECT_TRUE(ParseReplayScript(text, &script, &error)) << error;
        REPLAY_OPTIONS options;
        options.name = "watch";
        options.dataFolder = data_;
        options.afterFrame = std::move(afterFrame);
        REPLAY_RESULT result = RunReplay(script, options);
        EXPECT_TRUE(result.failures.empty());
        return result;
    }
    std::string data_;
};

// Back on the complete screen the game is the player's again: the pools, the statistics and the
// save after a pickup in the cleared sector are the game's, not the replay's.
TEST_F(WatchReplay, F5OnTheCompleteScreenPlaysTheSectorAndEscapeComesBackWithNothingSaved) {
    std::map<std::string, std::string> before, after;
    std::string statsBefore, statsAfter, statisticsBefore, statisticsDrawn, savedAfterPickup;
    bool played = false, badge = false, ended = false, back = false, recordingAgain = false;
    int framesBack = 0;
    // In Harrowgate the pilot mounts an armour in sector 1, whose pool the way back must keep.
    std::string toSectorOne = kToSectorOne;
    toSectorOne.replace(toSectorOne.find("Tarnwillow"), 10, "Harrowgate");
    Run(toSectorOne +
            "pilot until sector 2 9000\npilot until dialog complete 9000\nwait 30\ntap f5\n"
            "wait 1200\ntap escape\nwait 30\n"
            "click complete Next sector\nuntil dialog ready\nwait 5\n",
        [&] {
            if (ReplayPlaying()) {
                played = true;
                badge = badge || BadgeShown("REPLAY  x1");
                ended = ended || (ReplayFinished() && BadgeShown("REPLAY  END"));
                return;
            }
            if (!played && game->sectorNumber == 2 && game->dialogs[DIALOG_COMPLETE].visible) {
                if (before.empty()) {
                    // A save the replay's own "Sector complete" would not write again.
                    std::ofstream(SavePath("Kosmar.sav"), std::ios::binary | std::ios::app)
                        << "the player's own bytes\r\n";
                    std::ofstream(SavePath("Kosmar.prv"), std::ios::binary) << "an older save";
                    // Armour short of what the mounted items give, which a sector started afresh
                    // would fill in: only the way back brings it.
                    game->ship.armor = 0.375f * game->ship.armorCapacity;
                }
                before = FilesOf(game->executableFolder);
                statsBefore = ReplayStatistics();
                statisticsBefore = game->messageLines[MESSAGE_STATISTICS];
            }
            if (played && !back) {
                back = true;
                after = FilesOf(game->executableFolder);
                statsAfter = ReplayStatistics();
                // A drop falling onto the ship in the cleared sector, picked up next frame.
                DropItemAt(game->playerShip->X(), game->playerShip->Y(), "item energy 01");
            }
            if (back && game->sectorNumber == 2 && ++framesBack == 5) {
                savedAfterPickup = FilesOf(game->executableFolder)["Kosmar.sav"];
                for (const hgeTextLogEntry& t : game->hge->Headless()->TextLog())
                    if (t.text.find("Hit Accuracy") != std::string::npos)
                        statisticsDrawn = t.text;
            }
            if (back && game->sectorNumber == 3)
                recordingAgain = recordingAgain || RecordedFrames() > 0;
        });
    ASSERT_TRUE(played);
    EXPECT_TRUE(badge);
    EXPECT_TRUE(ended) << "the replay of about 20 seconds ends within the wait";
    ASSERT_TRUE(back);
    // Byte for byte: the complete screen's replay reached "Sector complete" and the save it
    // makes again, in a folder of its own.
    ASSERT_TRUE(before.count("Kosmar.sav"));
    EXPECT_EQ(after, before);
    // Back on the complete screen, with what the player had earned and carried.
    EXPECT_EQ(Field(statsAfter, "dialogs"), "| dialogs complete");
    for (const char* field :
         {"area", "sector", "items", "achievements", "mounts", "energy", "armour", "construction"})
        EXPECT_EQ(Field(statsAfter, field), Field(statsBefore, field)) << field;
    ASSERT_NE(statisticsBefore.find("Hit Accuracy"), std::string::npos) << statisticsBefore;
    EXPECT_EQ(statisticsDrawn, statisticsBefore) << "the statistics still show";
    // The pickup saved the game as the player's own game does, over the bytes left there.
    EXPECT_NE(savedAfterPickup, before["Kosmar.sav"]) << "a pickup in a cleared sector saves";
    EXPECT_EQ(savedAfterPickup.find("the player's own bytes"), std::string::npos);
    EXPECT_TRUE(recordingAgain) << "the next sector is recorded";
}

// A sector flown under assists says so on the HUD and in its statistics, and its replay plays
// under the same assists to the same end, saying so too.
TEST_F(WatchReplay, ASectorUnderAssistsPlaysBackUnderThemAndSaysSo) {
    std::ofstream(fs::path(data_) / "settings.txt")
        << "assist-pace 70\nassist-energy on\nassist-hull half\nhints off\n";
    std::string liveEnd, replayEnd, liveStatistics, replayStatistics;
    bool markLive = false, markReplay = false, energyFell = false;
    hgeAssists live, played;
    Run(std::string(kToSectorOne) +
            "pilot until dialog complete 9000\nwait 30\ntap f5\nwait 1500\ntap escape\nwait 5\n",
        [&] {
            const bool playing = ReplayPlaying();
            if (!playing && game->dialogs[DIALOG_READY].visible)
                return;
            bool& mark = playing ? markReplay : markLive;
            mark = mark || BadgeShown("ASSIST 70%");
            if (!playing && !game->dialogs[DIALOG_COMPLETE].visible && game->playerShip &&
                game->ship.energy < game->ship.energyCapacity)
                energyFell = true;
            if (!playing && game->dialogs[DIALOG_COMPLETE].visible && liveEnd.empty()) {
                liveEnd = ReplayStatistics();
                liveStatistics = game->messageLines[MESSAGE_STATISTICS];
                live = game->assists;
            }
            if (playing && ReplayFinished() && replayEnd.empty()) {
                replayEnd = ReplayStatistics();
                replayStatistics = game->messageLines[MESSAGE_STATISTICS];
                played = game->assists;
            }
        });
    ASSERT_FALSE(liveEnd.empty());
    ASSERT_FALSE(replayEnd.empty()) << "the replay played to its end";
    const hgeAssists chosen{70, true, true, false};
    EXPECT_EQ(live, chosen);
    EXPECT_EQ(played, chosen);
    EXPECT_TRUE(markLive);
    EXPECT_TRUE(markReplay);
    EXPECT_FALSE(energyFell) << "firing and moving cost nothing";
    EXPECT_NE(liveStatistics.find("Assists: speed 70 %, free energy, half hull damage"),
              std::string::npos)
        << liveStatistics;
    EXPECT_EQ(replayStatistics, liveStatistics);
    for (const char* field :
         {"area", "sector", "items", "achievements", "mounts", "energy", "armour", "construction"})
        EXPECT_EQ(Field(replayEnd, field), Field(liveEnd, field)) << field;
}

// Back on the failed screen the ship is still lost, and "Try again" reads the player's save.
TEST_F(WatchReplay, F5OnTheFailedScreenComesBackToItAndTryAgainStillWorks) {
    bool played = false, backFailed = false, triedAgain = false;
    Run(std::string(kToSectorOne) +
            "pilot until sector 2 9000\npilot unarmed until dialog failed 9000\nwait 30\n"
            "tap f5\nwait 60\ntap escape\nwait 30\nclick failed Try again\n"
            "until dialog ready\nwait 5\n",
        [&] {
            if (ReplayPlaying()) {
                played = true;
                return;
            }
            // Asked on each frame until it holds; the dialog text must be exactly "failed", so
            // another dialog open beside it does not pass.
            if (played && !backFailed)
                backFailed = ReplayDialogsShown() == "failed" && !game->playerShip->visible;
            // Sector 2 already showed its ready dialog with a visible ship before the ship was
            // lost, so this state counts only after backFailed.
            triedAgain = triedAgain || (backFailed && ReplayDialogsShown() == "ready" &&
                                        game->sectorNumber == 2 && game->playerShip->visible);
        });
    EXPECT_TRUE(played);
    EXPECT_TRUE(backFailed);
    EXPECT_TRUE(triedAgain);
}

TEST_F(WatchReplay, F5OnTheTitlePlaysTheLastSectorOfAnEarlierRun) {
    // This run exists only to leave a recording in the shared data folder; the next one never
    // starts a sector itself.
    Run(std::string(kToSectorOne) + "pilot 200\n", [] {});
    bool played = false, titleAgain = false;
    Run("seed 4\nwait 5\nclick 100 100\nuntil title 100\nwait 20\ntap f5\nwait 100\ntap escape\n"
        "wait 5\n",
        [&] {
            played = played || ReplayPlaying();
            // The title is also on screen before F5, hence the condition that a replay has been
            // seen.
            titleAgain = titleAgain || (played && !ReplayPlaying() && ReplayScreen() == "title");
        });
    EXPECT_TRUE(played);
    EXPECT_TRUE(titleAgain);
}

// An area named ".." keeps its replays in a folder of its own inside the replay folder, the newest
// 20 of them by the time in their names. Files the game did not name so are the player's: never
// deleted, whatever their names sort like. Temporary files a killed write left are cleared.
TEST_F(WatchReplay, AnAreasFolderKeepsItsNewestTwentyAndNoNameLeavesTheReplayFolder) {
    const fs::path area = fs::path(data_) / "replays" / "%2E%2E";
    fs::create_directories(area);
    for (int k = 0; k < 25; ++k) {
        char name[64];
        std::snprintf(name, sizeof name, "20000101-0000%02d-00-sector-01.kreplay", k);
        std::ofstream(area / name) << "an older replay";
    }
    std::vector<std::string> players = {"0-favourite.kreplay", "notes.txt",
                                        "20000101-000000-00-sector-1.kreplay",
                                        "20000101-000000-00-sector-01.kreplay.bak"};
    for (int k = 0; k < 20; ++k) players.push_back("my-best-run-" + std::to_string(k) + ".kreplay");
    for (const std::string& name : players) std::ofstream(area / name) << "the player's own";
    // Left by killed writes: an older version's fixed name, and one of a process long gone.
    std::ofstream(area / "20000101-000030-00-sector-01.kreplay.tmp") << "half";
    std::ofstream(area / "20000101-000031-00-sector-01.kreplay.8388608-0.tmp") << "half";
    std::string script = kToSectorOne;
    script.replace(script.find("Tarnwillow"), 10, "..");
    Run(script + "pilot 50\n", [] {});
    std::vector<std::string> names, kept;
    for (const auto& f : fs::directory_iterator(area)) {
        const std::string name = f.path().filename().string();
        if (std::find(players.begin(), players.end(), name) != players.end())
            kept.push_back(name);
        else
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(kept.size(), players.size()) << "every file of the player's stays";
    ASSERT_EQ(names.size(), 20u);
    EXPECT_EQ(names.front(), "20000101-000006-00-sector-01.kreplay") << "the six oldest went";
    EXPECT_EQ(names.back().substr(0, 2), "20");
    EXPECT_TRUE(names.back().ends_with("-sector-01.kreplay")) << names.back();
    EXPECT_NE(names.back(), "20000101-000024-00-sector-01.kreplay") << "the new one is kept";
    // Nothing beside the data folder's own replay folder, and the settings file that remembers
    // the first battle's hints were shown.
    std::vector<std::string> top;
    for (const auto& f : fs::directory_iterator(data_))
        if (f.path().filename() != "settings.txt")
            top.push_back(f.path().filename().string());
    EXPECT_EQ(top, std::vector<std::string>{"replays"});
}

TEST_F(WatchReplay, F5OnTheTitleWithNothingRecordedSaysSo) {
    std::string message;
    Run("wait 5\nclick 100 100\nuntil title 100\nwait 20\ntap f5\nwait 5\n", [&] {
        EXPECT_FALSE(ReplayPlaying());
        // The whole log is walked each time, so the message kept is the newest one.
        for (const hgeMessageBoxLogEntry& m : game->hge->Headless()->MessageBoxLog())
            message = m.text;
    });
    EXPECT_EQ(message, "No replay recorded yet");
}

TEST_F(WatchReplay, ADamagedFileNamedOnTheCommandLineIsRefusedAndTheGameGoesOn) {
    const std::string file = data_ + "/cut.kreplay";
    // The file ends one byte after its first line. The temporary stream closes at the end of this
    // statement, so the bytes are on file before the replay is asked for.
    std::ofstream(file, std::ios::binary) << "KOSMAR-REPLAY\n\x01";
    PlayReplayAtFirstFrame(file);
    std::string message;
    bool played = false;
    REPLAY_RESULT result = Run("wait 5\nclick 100 100\nuntil title 100\n", [&] {
        played = played || ReplayPlaying();
        for (const hgeMessageBoxLogEntry& m : game->hge->Headless()->MessageBoxLog())
            message = m.text;
    });
    EXPECT_FALSE(played);
    EXPECT_NE(message.find("cut short"), std::string::npos) << message;
    // The last line of the run's dump must show the title, which proves the script carried on
    // after the refusal.
    EXPECT_NE(result.lines.back().body.find("screen title"), std::string::npos)
        << result.lines.back().body;
}

}  // namespace
