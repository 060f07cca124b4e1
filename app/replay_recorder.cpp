// The sector recorder: the start of each sector, its frames' input, and the files it leaves in the
// player's replay folder.
#include "app/replay_recorder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "app/flow.h"
#include "core/fields.h"
#include "core/sequence.h"
#include "engine/frame_input.h"
#include "gui/dialog.h"
#include "kosmar_replay_identity.h"
#include "persist/save_game.h"
#include "world/achi_state.h"
#include "world/game_state.h"
#include "world/items_state.h"
#include "world/object_names.h"
#include "world/ship_state.h"

namespace fs = std::filesystem;

namespace {

constexpr char kExtension[] = ".kreplay";

struct RECORDER {
    bool suspended = false;
    bool pending = false;  // BeforeSectorStart took a start; AfterSectorStart has not come yet
    bool active = false;   // frames are being recorded
    REPLAY_FILE replay;
    std::string lastPath;
};

RECORDER& Recorder() {
    static RECORDER recorder;
    return recorder;
}

// Reads a whole file of at most maxBytes; false when it cannot be read or is larger.
bool ReadSmallFile(const std::string& path, std::size_t maxBytes, std::string* bytes) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec || size > maxBytes)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes->assign(static_cast<std::size_t>(size), '\0');
    in.read(bytes->data(), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(in.gcount()) == size;
}

// Writes the bytes beside the path and renames them over it, so a crash leaves no half file.
bool WriteFileWhole(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ec;
            fs::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

// The area's replays, oldest first (their names begin with the time they were written).
std::vector<fs::path> ReplaysIn(const std::string& folder) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == kExtension)
            found.push_back(it->path());
    std::sort(found.begin(), found.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    return found;
}

std::string NewReplayName(const std::string& folder, int sector) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // Two sectors can end in the same second (a quick "Exit"); the count keeps them apart and in
    // order.
    for (int n = 0; n < 100; ++n) {
        char name[96];
        std::snprintf(name, sizeof name, "%s-%02d-sector-%02d%s", stamp, n, sector, kExtension);
        std::error_code ec;
        const std::string path = JoinPath(folder, name);
        if (!fs::exists(path, ec))
            return path;
    }
    return {};
}

void WriteRecording(REPLAY_FILE& replay) {
    const std::string folder = ReplayFolder(replay.areaName);
    if (folder.empty())
        return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string bytes = EncodeReplay(replay);
    const std::string path = NewReplayName(folder, replay.sectorNumber);
    if (bytes.empty() || path.empty() || !WriteFileWhole(path, bytes))
        return;
    Recorder().lastPath = path;
    std::vector<fs::path> kept = ReplaysIn(folder);
    for (std::size_t k = 0; k + REPLAYS_KEPT_PER_AREA < kept.size(); ++k) fs::remove(kept[k], ec);
}

// A scratch file beside the replays for passing the carried state through the save codec.
std::string ScratchSavePath() {
    const std::string root = ReplayRootFolder();
    return root.empty() ? std::string() : JoinPath(root, "carried.sav");
}

// The GNU C library's rand() draws from random()'s state. initstate and setstate hand that state
// over whole: the one they leave gets its place written into its first word, so that word and
// the 31 after it are all there is. The game's own state is the library's default one (31
// words); the one a replay sets lives here.
constexpr int kLibraryWords = REPLAY_LIBRARY_STATE_BYTES / 4;
int32_t g_probeState[kLibraryWords];
int32_t g_replayState[kLibraryWords];

// Moves the generator onto the probe's state and returns the one it was on, its place written.
int32_t* LeaveLibraryState() {
    return reinterpret_cast<int32_t*>(
        initstate(1, reinterpret_cast<char*>(g_probeState), sizeof g_probeState));
}

std::string WordsOf(const int32_t* words) {
    std::string bytes;
    for (int k = 0; k < kLibraryWords; ++k) {
        const auto w = static_cast<uint32_t>(words[k]);
        for (int b = 0; b < 4; ++b) bytes += static_cast<char>((w >> (8 * b)) & 0xFF);
    }
    return bytes;
}

// The first word: the default kind (3, of 31 words) and a place among the words.
bool UsualHead(int32_t head) {
    return head >= 0 && head % 5 == 3 && head / 5 < 31;
}

bool ReadWhole(std::string* state) {
    int32_t* current = LeaveLibraryState();
    if (current == nullptr)
        return false;
    // Another kind of state than the default one (someone's initstate) is not the 31 words.
    const bool usual = UsualHead(current[0]);
    if (usual)
        *state = WordsOf(current);
    setstate(reinterpret_cast<char*>(current));
    return usual;
}

bool SetWhole(const std::string& state) {
    if (state.size() != REPLAY_LIBRARY_STATE_BYTES)
        return false;
    int32_t words[kLibraryWords];
    for (int k = 0; k < kLibraryWords; ++k) {
        uint32_t w = 0;
        for (int b = 0; b < 4; ++b)
            w |= static_cast<uint32_t>(static_cast<uint8_t>(state[4 * k + b])) << (8 * b);
        words[k] = static_cast<int32_t>(w);
    }
    if (!UsualHead(words[0]) || LeaveLibraryState() == nullptr)
        return false;
    // Off the replay's own words before they are written (they may be the ones in use).
    std::copy(std::begin(words), std::end(words), std::begin(g_replayState));
    return setstate(reinterpret_cast<char*>(g_replayState)) != nullptr;
}

// Whether rand() draws from the state read: asked once. The state is put back both times, so
// with a library where it does the stream is as it was.
bool LibraryGeneratorReadable() {
    static const bool readable = [] {
        std::string before;
        if (!ReadWhole(&before))
            return false;
        const int first = std::rand();
        if (!SetWhole(before))
            return false;
        const int again = std::rand();
        return SetWhole(before) && first == again;
    }();
    return readable;
}

// What the carried state's save does not keep (see REPLAY_CARRIED); false when the state holds
// what a replay could not rebuild.
bool TakeCarried(REPLAY_CARRIED* carried) {
    const NAMELIST<LIVE_ITEM>& live = game->items.live;
    carried->itemSequence = game->items.sequence;
    carried->armor = game->ship.armor;
    carried->construction = game->ship.construction;
    carried->energy = game->ship.energy;
    for (int k = 0; k < live.Count(); ++k) {
        const LIVE_ITEM* item = live.At(k);
        if (item == nullptr)
            return false;  // the sector start keeps an empty entry, a save drops it
        // Items lying in the field are saved as falling, skipped by a load and forgotten by the
        // sector start alike.
        if (!IsCarriedName(item->name))
            continue;
        carried->items.push_back(
            {live.NameAt(k), item->name, item->valueA, item->valueB, item->repairValue});
    }
    const NAMELIST<EARNED_ACHI>& earned = game->achi.earned;
    for (int k = 0; k < earned.Count(); ++k) {
        const EARNED_ACHI* a = earned.At(k);
        if (a == nullptr)
            return false;
        carried->earned.push_back({a->row->name, a->value});
    }
    return carried->items.size() <= REPLAY_MAX_CARRIED_ITEMS &&
           carried->earned.size() <= REPLAY_MAX_EARNED;
}

}  // namespace

bool ReadLibraryGenerator(std::string* state) {
    return LibraryGeneratorReadable() && ReadWhole(state);
}

bool SetLibraryGenerator(const std::string& state) {
    return LibraryGeneratorReadable() && SetWhole(state);
}

std::string ReplayRootFolder() {
    if (game == nullptr || game->hge == nullptr)
        return {};
    const std::string data = hgeUserDataFolder(game->hge);
    return data.empty() ? std::string() : JoinPath(data, "replays");
}

std::string ReplayFolder(const std::string& areaName) {
    const std::string root = ReplayRootFolder();
    if (root.empty() || areaName.empty())
        return {};
    // Letters, digits, the blank, '-' and '+' stand for themselves; every other character of
    // an area name (".", "*", "&", "<", ">") is written as %XX, so ".." is no way out.
    std::string name;
    for (unsigned char c : areaName) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == ' ' || c == '-' || c == '+') {
            name += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            name += escaped;
        }
    }
    return JoinPath(root, name);
}

std::string LastReplayPath() {
    RECORDER& r = Recorder();
    std::error_code ec;
    if (!r.lastPath.empty() && fs::exists(r.lastPath, ec))
        return r.lastPath;
    // A fresh run: the newest file of every area's folder.
    const std::string root = ReplayRootFolder();
    if (root.empty())
        return {};
    fs::path newest;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_directory(ec))
            continue;
        std::vector<fs::path> area = ReplaysIn(it->path().string());
        if (!area.empty() && (newest.empty() || area.back().filename() > newest.filename()))
            newest = area.back();
    }
    return newest.string();
}

std::string ReplayGameVersion() {
    return KOSMAR_GAME_VERSION;
}

std::string ReplayRulesIdentity() {
    return KOSMAR_RULES_IDENTITY;
}

void BeforeSectorStart(bool fromSave, bool rollback) {
    FinishSectorRecording(true);
    RECORDER& r = Recorder();
    r.pending = false;
    if (r.suspended || ReplayRootFolder().empty())
        return;
    REPLAY_FILE replay;
    replay.gameVersion = ReplayGameVersion();
    replay.rulesIdentity = ReplayRulesIdentity();
    if (fromSave) {
        // The very bytes StartSector is about to read (a rollback renames them afterwards).
        const std::string path =
            SavePath(rollback ? game->previousSaveFileName : game->saveFileName);
        if (!ReadSmallFile(path, REPLAY_MAX_SAVE_BYTES, &replay.save) || replay.save.empty())
            return;
        replay.start = REPLAY_START_SAVE;
    } else if (game->sectorNumber <= 1) {
        replay.start = REPLAY_START_NEW;
    } else {
        // "Next sector": the live game goes on untouched. The replay keeps the carried state as
        // a save, checked to read back, and what the save does not keep beside it.
        replay.start = REPLAY_START_CARRIED;
        replay.save = ComposeSaveFile(SaveRecordLines(), game->areaName, game->sectorNumber);
        const std::string scratch = ScratchSavePath();
        std::error_code ec;
        fs::create_directories(ReplayRootFolder(), ec);
        const bool readable = !replay.save.empty() && replay.save.size() <= REPLAY_MAX_SAVE_BYTES &&
                              WriteFileWhole(scratch, replay.save) &&
                              LoadGame(scratch, false, nullptr, nullptr) == LOAD_OK;
        fs::remove(scratch, ec);
        if (!readable || !TakeCarried(&replay.carried))
            return;  // this sector goes unrecorded
    }
    r.replay = std::move(replay);
    r.pending = true;
}

void AfterSectorStart() {
    RECORDER& r = Recorder();
    if (!r.pending)
        return;
    r.pending = false;
    if (game->playerShip == nullptr || game->hge == nullptr)
        return;  // the start failed and the game went to the title
    REPLAY_FILE& replay = r.replay;
    replay.areaName = game->areaName;
    replay.sectorNumber = game->sectorNumber;
    replay.assists = game->assists;
    // The generators are read whole and left as they are, so a recorded game draws the very
    // numbers an unrecorded one would. A C library whose rand() state cannot be read is seeded
    // afresh with a number drawn from it: it was seeded from the clock at start-up and serves
    // only choices that need not repeat from run to run (a mine's search, a pitch, a spark).
    replay.libraryState.clear();
    if (!ReadLibraryGenerator(&replay.libraryState)) {
        replay.libraryState.clear();
        replay.librarySeed = static_cast<uint32_t>(std::rand());
        std::srand(replay.librarySeed);
    }
    replay.engineState = hgeRandomState(game->hge);
    replay.gameplayState = game->gameplay.state;
    replay.sceneryState = game->scenery.state;
    replay.ambientState = game->ambient.state;
    replay.dialogStates.assign(REPLAY_DIALOG_SLOTS, {});
    for (std::size_t slot = 0; slot < REPLAY_DIALOG_SLOTS && slot < game->dialogs.size(); ++slot) {
        const QELTGUI& dialog = game->dialogs[slot];
        for (int k = 0; k < dialog.items.Count() && k < int(REPLAY_MAX_DIALOG_ITEMS); ++k) {
            const QELTGUI_ITEM* item = dialog.items.At(k);
            const int32_t state = item != nullptr ? item->state : 0;
            replay.dialogStates[slot].push_back(
                static_cast<uint8_t>(state >= 0 && state <= REPLAY_MAX_ITEM_STATE ? state : 0));
        }
    }
    replay.frames.clear();
    r.active = true;
}

void RecordFrameInput(const hgeFrameInput& input) {
    RECORDER& r = Recorder();
    if (!r.active)
        return;
    if (r.replay.frames.size() >= REPLAY_MAX_FRAMES) {
        // Longer than any file may hold: this sector goes unrecorded.
        r.active = false;
        r.replay = REPLAY_FILE{};
        return;
    }
    if (r.replay.frames.empty())
        r.replay.frameCounter = game->frameCounter;
    r.replay.frames.push_back(hgeCodesOfFrame(input));
}

void FinishSectorRecording(bool dropFrameUnderWay) {
    RECORDER& r = Recorder();
    r.pending = false;
    if (!r.active)
        return;
    r.active = false;
    if (dropFrameUnderWay && !r.replay.frames.empty())
        r.replay.frames.pop_back();
    if (!r.replay.frames.empty())
        WriteRecording(r.replay);
    r.replay = REPLAY_FILE{};
}

int RecordedFrames() {
    const RECORDER& r = Recorder();
    return r.active ? static_cast<int>(r.replay.frames.size()) : 0;
}

void SuspendRecording(bool suspended) {
    RECORDER& r = Recorder();
    r.suspended = suspended;
    if (suspended) {
        r.pending = false;
        r.active = false;
        r.replay = REPLAY_FILE{};
    }
}
