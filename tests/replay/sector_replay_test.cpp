// Recorded sectors played back through the real start-up: the statistics of every played frame
// must be those of the recording run's same frame.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "app/replay_file.h"
#include "app/replay_playback.h"
#include "app/replay_recorder.h"
#include "combat/items.h"
#include "engine/frame_input.h"
#include "engine/hge_headless.h"
#include "gui/dialog.h"
#include "scene/scene.h"
#include "tests/replay/runner.h"
#include "tests/replay/script.h"
#include "tests/replay/stats.h"
#include "world/game_state.h"
#include "world/items_state.h"

namespace fs = std::filesystem;

namespace {

// From the title to the ready dialog of sector 1 of the area.
std::string NewArea(const std::string& area, int seed) {
    return "seed " + std::to_string(seed) +
           "\nwait 5\nclick 100 100\nuntil title 100\nmouse 5 5\nwait 20\n"
           "click object menu new\nuntil area-name\nmouse 5 5\nwait 20\nerase\ntype " +
           area + "\nclick start Start\nuntil dialog ready\n";
}

std::string TempFolder(const std::string& name) {
    std::string pattern = (fs::temp_directory_path() / ("kosmar-" + name + "-XXXXXX")).string();
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The item list as it stands: each entry's own name and its record's, in the list's order, and
// the number the next item gets. A save read back would number them afresh.
std::string ItemList() {
    std::ostringstream line;
    const NAMELIST<LIVE_ITEM>& live = game->items.live;
    line << "items " << game->items.sequence;
    for (int k = 0; k < live.Count(); ++k)
        line << "; " << live.NameAt(k) << "=" << (live.At(k) != nullptr ? live.At(k)->name : "-");
    return line.str();
}

// The statistics line, and what the dump leaves out but a generator decides: where every object
// of the game scene is, and the sounds and lines of the frame (a destroyed enemy's pitch and the
// electric shock's jags come from the C library's generator).
std::string FrameLine() {
    std::ostringstream line;
    line << ReplayStatistics() << " | objects";
    uint64_t digest = 0xCBF29CE484222325ULL;
    auto mix = [&digest](const std::string& text) {
        for (unsigned char c : text) digest = (digest ^ c) * 0x100000001B3ULL;
    };
    QELT* scene = game->gameScene;
    for (int k = 0; k < scene->ObjectCount(); ++k) {
        const QELT_OBJECT* o = scene->ObjectAt(k);
        if (o != nullptr)
            mix(o->Name() + ":" + std::to_string(o->X()) + "," + std::to_string(o->Y()) + ";");
    }
    line << " " << std::hex << digest << std::dec << " | sounds";
    hgeHeadless* head = game->hge->Headless();
    for (const hgeSoundLogEntry& s : head->SoundLog())
        line << " " << s.file << "@" << s.volume << "/" << s.pan << "/" << s.pitch;
    line << " | lines " << head->LineLog().size();
    for (const hgeLineLogEntry& l : head->LineLog())
        mix(std::to_string(l.x1) + std::to_string(l.y1) + std::to_string(l.x2) +
            std::to_string(l.y2));
    line << " " << std::hex << digest << std::dec << " | " << ItemList();
    return line.str();
}

// One recorded sector: its file, and the statistics after each of its frames in the recording.
struct RECORDED {
    int sector = 0;
    std::string file;
    std::vector<std::string> lines;
};

class SectorReplay : public ::testing::Test {
  protected:
    void SetUp() override {
        data_ = TempFolder("replay-data");
        ASSERT_FALSE(data_.empty());
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(data_, ec);
    }

    // Plays the script with recording on; the statistics of every recorded frame of the
    // sectors kept (all when empty), and each sector's file, oldest first.
    // also: called after each frame too, before the statistics are taken.
    std::vector<RECORDED> Record(const std::string& text, std::vector<int> sectors = {},
                                 std::function<void()> also = {}) {
        REPLAY_SCRIPT script;
        std::string error;
        EXPECT_TRUE(ParseReplayScript(text, &script, &error)) << error;
        std::vector<RECORDED> recorded;
        REPLAY_OPTIONS options;
        options.name = "record";
        options.dataFolder = data_;
        options.afterFrame = [&] {
            if (also)
                also();
            const int n = RecordedFrames();
            if (n == 0)
                return;
            if (n == 1)
                recorded.push_back({game->sectorNumber, "", {}});
            const bool kept = sectors.empty() || std::find(sectors.begin(), sectors.end(),
                                                           recorded.back().sector) != sectors.end();
            if (kept)
                recorded.back().lines.push_back(FrameLine());
        };
        REPLAY_RESULT result = RunReplay(script, options);
        EXPECT_TRUE(result.failures.empty());
        // The files, oldest first: the names begin with the time and a count.
        std::vector<fs::path> files;
        for (const auto& area : fs::directory_iterator(fs::path(data_) / "replays"))
            if (area.is_directory())
                for (const auto& f : fs::directory_iterator(area.path())) files.push_back(f.path());
        std::sort(files.begin(), files.end(),
                  [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
        EXPECT_EQ(files.size(), recorded.size());
        for (std::size_t k = 0; k < recorded.size() && k < files.size(); ++k)
            recorded[k].file = files[k].string();
        return recorded;
    }

    // Plays the file in a fresh game (no data folder, no saves of the recording's) and returns
    // the statistics after each played frame. jitter: every frame reports another frame time.
    // speed 4: the statistics after every fourth frame.
    std::vector<std::string> Play(const std::string& file, bool jitter = false, int speed = 1) {
        REPLAY_FILE replay;
        std::string why;
        const std::string bytes = ReadFile(file);
        EXPECT_TRUE(DecodeReplay(bytes, ReplayGameVersion(), ReplayRulesIdentity(), &replay, &why))
            << why;
        const std::size_t frames = replay.frames.size();
        std::vector<std::string> lines;
        int shown = 0;
        REPLAY_OPTIONS options;
        options.name = "play";
        options.afterFrame = [&] {
            hgeHeadless* head = game->hge->Headless();
            ++shown;
            if (jitter)
                head->SetDelta(0.011f + 0.003f * static_cast<float>(shown % 7));
            if (speed > 1 && shown == 1)
                head->SetFrameKey(REPLAY_SPEED_KEYS[speed == 2 ? 1 : 2]);
            if (!ReplayPlaying() || shown == 1 || lines.size() * speed >= frames)
                return;  // the first frame rebuilds the start
            lines.push_back(FrameLine());
        };
        PlayReplayAtFirstFrame(file);
        REPLAY_SCRIPT script;
        std::string error;
        EXPECT_TRUE(
            ParseReplayScript("wait " + std::to_string(frames / speed + 3), &script, &error));
        RunReplay(script, options);
        return lines;
    }

    // Every recorded sector played back equals its recording, frame by frame.
    void ExpectPlaybackMatches(const RECORDED& r, bool jitter = false) {
        SCOPED_TRACE("sector " + std::to_string(r.sector) + " " + r.file);
        ASSERT_FALSE(r.lines.empty());
        std::vector<std::string> played = Play(r.file, jitter);
        ASSERT_EQ(played.size(), r.lines.size());
        for (std::size_t k = 0; k < played.size(); ++k)
            ASSERT_EQ(played[k], r.lines[k]) << "first difference at frame " << k;
    }

    std::string data_;
};

// A new area's first sectors (sector 1 new, sector 2 carried over by "Next sector"), and a
// sector lost with the ship, then tried again from the save and from the previous save.
TEST_F(SectorReplay, EverySectorOfARunPlaysBackFrameForFrame) {
    std::vector<RECORDED> recorded = Record(NewArea("Tarnwillow", 5) +
                                            "pilot until sector 3 9000\n"
                                            "pilot unarmed until dialog failed 9000\n"
                                            "wait 30\nclick failed Try again\nuntil dialog ready\n"
                                            "pilot until dialog complete 9000\nwait 30\n"
                                            "click complete Try again\nuntil dialog ready\n"
                                            "pilot until dialog complete 9000\nwait 30\n");
    ASSERT_EQ(recorded.size(), 5u);
    const int sectors[] = {1, 2, 3, 3, 3};
    for (std::size_t k = 0; k < recorded.size(); ++k) EXPECT_EQ(recorded[k].sector, sectors[k]);
    // The ship's destruction shows in the third sector's last frames.
    EXPECT_NE(recorded[2].lines.back().find("failed"), std::string::npos)
        << recorded[2].lines.back();
    for (const RECORDED& r : recorded) ExpectPlaybackMatches(r);
}

// "Continue" on the title: the sector read from the save, started from the title's frame (whose
// frame counter goes on by one after the start).
TEST_F(SectorReplay, ASectorContinuedFromTheTitlePlaysBackFrameForFrame) {
    std::vector<RECORDED> recorded = Record(NewArea("Tarnwillow", 3) +
                                            "pilot until sector 2 9000\nwait 20\ntap escape\n"
                                            "until dialog exit 5\nwait 20\nclick exit Yes\n"
                                            "until title\nmouse 5 5\nwait 20\n"
                                            "click object menu continue\nuntil dialog ready\n"
                                            "pilot until dialog complete 9000\nwait 30\n");
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[2].sector, 2);
    REPLAY_FILE continued;
    std::string why;
    ASSERT_TRUE(DecodeReplay(ReadFile(recorded[2].file), ReplayGameVersion(), ReplayRulesIdentity(),
                             &continued, &why))
        << why;
    EXPECT_EQ(continued.start, REPLAY_START_SAVE);
    EXPECT_EQ(continued.frameCounter, 1.0f);
    for (const RECORDED& r : recorded) ExpectPlaybackMatches(r);
}

// "Next sector" with items picked up in the field carried on: the playback's item list has the
// live game's names, order and next number, not those of its save read back.
TEST_F(SectorReplay, SectorsCarryingPickedUpItemsPlayBackFrameForFrame) {
    std::vector<RECORDED> recorded =
        Record(NewArea("Tarnwillow", 5) + "pilot until sector 6 30000\n" +
                   "pilot until dialog complete 9000\nwait 30\n",
               {5, 6});
    ASSERT_EQ(recorded.size(), 6u);
    REPLAY_FILE sixth;
    std::string why;
    ASSERT_TRUE(DecodeReplay(ReadFile(recorded[5].file), ReplayGameVersion(), ReplayRulesIdentity(),
                             &sixth, &why))
        << why;
    ASSERT_EQ(sixth.start, REPLAY_START_CARRIED);
    EXPECT_GT(sixth.carried.items.size(), 3u) << "more than the starting kit";
    // Items were sold or left in the field: a save read back would number the next one lower.
    EXPECT_GT(sixth.carried.itemSequence, static_cast<int32_t>(sixth.carried.items.size()));
    ExpectPlaybackMatches(recorded[4]);
    ExpectPlaybackMatches(recorded[5]);
}

// "Next sector" clicked while a drop still falls: the drop stays behind in the field, so the next
// sector's replay carries only what the ship picked up and plays back.
TEST_F(SectorReplay, ADropStillFallingAtNextSectorIsLeftBehindAndTheSectorPlaysBack) {
    bool dropped = false;
    int fallingAtTheClick = 0;
    std::vector<RECORDED> recorded = Record(
        NewArea("Tarnwillow", 5) +
            "pilot until dialog complete 9000\nclick complete Next sector\nuntil dialog ready\n"
            "pilot until dialog complete 9000\n",
        {2}, [&] {
            if (game->sectorNumber != 1 || !game->dialogs[DIALOG_COMPLETE].visible)
                return;
            if (!dropped) {
                // The last kill's drop, high in the field.
                DropItemAt(SCREEN_WIDTH * 0.5f, 100, "item energy 01");
                dropped = true;
            }
            fallingAtTheClick = 0;
            const NAMELIST<LIVE_ITEM>& live = game->items.live;
            for (int k = 0; k < live.Count(); ++k)
                fallingAtTheClick += !std::string_view(live.At(k)->name).starts_with("mitem");
        });
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(fallingAtTheClick, 1);
    REPLAY_FILE second;
    std::string why;
    ASSERT_TRUE(DecodeReplay(ReadFile(recorded[1].file), ReplayGameVersion(), ReplayRulesIdentity(),
                             &second, &why))
        << why;
    ASSERT_EQ(second.start, REPLAY_START_CARRIED);
    for (const REPLAY_CARRIED_ITEM& item : second.carried.items)
        EXPECT_TRUE(item.name.starts_with("mitem")) << item.listName << "=" << item.name;
    ExpectPlaybackMatches(recorded[1]);
}

// Recording reads the game and never changes it: the same seeded run with a data folder (every
// sector recorded) and without one (nothing recorded) plays alike, frame by frame, over sectors
// entered by "Next sector" with the items picked up before carried on.
TEST_F(SectorReplay, RecordingLeavesTheGameAsItWouldBeUnrecorded) {
    REPLAY_SCRIPT script;
    std::string error;
    const std::string text = NewArea("Tarnwillow", 5) +
                             "pilot until sector 4 20000\n"
                             "pilot until dialog complete 9000\n";
    ASSERT_TRUE(ParseReplayScript(text, &script, &error)) << error;
    struct RUN {
        REPLAY_RESULT result;
        std::vector<std::string> frames;
        std::map<int, std::string> carriedAtStart;  // the item list at each sector's first frame
    };
    auto run = [&](const std::string& folder) {
        RUN r;
        REPLAY_OPTIONS options;
        options.name = folder.empty() ? "unrecorded" : "recorded";
        options.dataFolder = folder;
        options.afterFrame = [&r] {
            if (game->playerShip == nullptr)
                return;
            // The generators too, which the frame line shows only where they were drawn on.
            std::string library;
            EXPECT_TRUE(ReadLibraryGenerator(&library));
            r.frames.push_back(FrameLine() + " | generators " +
                               std::to_string(hgeRandomState(game->hge)) + " " +
                               std::to_string(std::hash<std::string>()(library)));
            r.carriedAtStart.emplace(game->sectorNumber, ItemList());
        };
        r.result = RunReplay(script, options);
        EXPECT_TRUE(r.result.failures.empty());
        return r;
    };
    const RUN recorded = run(data_);
    const RUN unrecorded = run("");
    // The sectors were recorded, and a later one carried more than the starting kit: items
    // picked up in the field, whose numbers a save read back would change.
    std::size_t files = 0;
    for (const auto& area : fs::directory_iterator(fs::path(data_) / "replays"))
        for (const auto& f : fs::directory_iterator(area.path())) files += f.is_regular_file();
    EXPECT_GE(files, 3u);
    ASSERT_TRUE(recorded.carriedAtStart.count(4));
    const std::string& carried = recorded.carriedAtStart.at(4);
    EXPECT_GT(std::count(carried.begin(), carried.end(), '='), 3) << carried;

    ASSERT_EQ(recorded.result.lines.size(), unrecorded.result.lines.size());
    for (std::size_t k = 0; k < recorded.result.lines.size(); ++k)
        ASSERT_EQ(recorded.result.lines[k].Text(), unrecorded.result.lines[k].Text())
            << "dump line " << k;
    ASSERT_EQ(recorded.frames.size(), unrecorded.frames.size());
    for (std::size_t k = 0; k < recorded.frames.size(); ++k)
        ASSERT_EQ(recorded.frames[k], unrecorded.frames[k]) << "first difference at frame " << k;
}

// The boss of sector 11, in an area the pilot wins.
TEST_F(SectorReplay, TheBossSectorPlaysBackFrameForFrame) {
    std::vector<RECORDED> recorded =
        Record(NewArea("Harrowgate", 3) + "pilot until sector 12 60000\n", {11});
    ASSERT_GE(recorded.size(), 11u);
    ASSERT_EQ(recorded[10].sector, 11);
    // The boss enters after twenty seconds and the sector is complete only once every enemy is
    // down.
    EXPECT_GT(recorded[10].lines.size(), 20u * 50);
    EXPECT_NE(recorded[10].lines.back().find("dialogs complete"), std::string::npos)
        << "the boss is beaten in the recording";
    ExpectPlaybackMatches(recorded[10]);
}

// The recording, not the clock, decides: a frame time that jitters plays the same game, and
// so do the faster speeds, whose pictures in between are drawn as well.
TEST_F(SectorReplay, AJitteringClockAndTheFastSpeedsPlayTheSameGame) {
    std::vector<RECORDED> recorded =
        Record(NewArea("Tarnwillow", 3) + "pilot until sector 2 9000\n");
    ASSERT_FALSE(recorded.empty());
    const RECORDED& first = recorded[0];
    ExpectPlaybackMatches(first, true);
    for (int speed : {2, 4}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        std::vector<std::string> played = Play(first.file, false, speed);
        ASSERT_FALSE(played.empty());
        for (std::size_t k = 0; k < played.size(); ++k) {
            const std::size_t frame = std::min(first.lines.size(), (k + 1) * speed) - 1;
            // The logs of a shown frame hold its two or four played frames: the state alone.
            auto state = [](const std::string& line) {
                return line.substr(0, line.find(" | sounds"));
            };
            ASSERT_EQ(state(played[k]), state(first.lines[frame]))
                << "after played frame " << frame;
        }
    }
}

}  // namespace
