// The sector recorder: the start of each sector, its frames' input, and the files it leaves in the
// player's replay folder.
#include "app/replay_recorder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string_view>
#include <vector>

#include "app/flow.h"
#include "core/fields.h"
#include "core/sequence.h"
#include "engine/frame_input.h"
#include "files/files.h"
#include "gui/dialog.h"
#include "kosmar_replay_identity.h"
#include "persist/save_game.h"
#include "world/achi_state.h"
#include "world/game_state.h"
#include "world/items_state.h"
#include "world/object_names.h"
#include "world/ship_state.h"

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

// Reads a whole regular file of at most maxBytes; false when it cannot be read or is larger.
bool ReadSmallFile(const std::string& path, std::size_t maxBytes, std::string* bytes) {
    return ReadRegularFile(path, maxBytes, bytes) == FILE_READ::Read;
}

// Whether the name is one the recorder gives: "YYYYMMDD-HHMMSS-NN-sector-SS.kreplay" (see
// NewReplayName), fixed-width digits, so the names' order is the order of the times they hold.
// Files of any other name in the folder are the player's, never pruned nor played as the last.
bool IsRecordedName(std::string_view name) {
    constexpr std::string_view kShape = "########-######-##-sector-##";
    if (name.size() != kShape.size() + std::strlen(kExtension) || !name.ends_with(kExtension))
        return false;
    for (std::size_t k = 0; k < kShape.size(); ++k) {
        const bool digit = name[k] >= '0' && name[k] <= '9';
        if (kShape[k] == '#' ? !digit : name[k] != kShape[k])
            return false;
    }
    return true;
}

// The area's recorded replays, oldest first by the time in their names.
std::vector<std::string> ReplaysIn(const std::string& folder) {
    std::vector<std::string> found;
    for (const std::string& name : FolderNames(folder))
        if (IsRecordedName(name) && IsRegularFile(JoinPath(folder, name)))
            found.push_back(JoinPath(folder, name));
    return found;  // FolderNames sorts: fixed-width times sort by their names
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
        const std::string path = JoinPath(folder, name);
        if (!PathExists(path))
            return path;
    }
    return {};
}

void WriteRecording(REPLAY_FILE& replay) {
    const std::string folder = ReplayFolder(replay.areaName);
    if (folder.empty() || !MakeFolders(folder))
        return;
    // Older versions checked the carried state through a scratch file here; a killed one left it.
    RemoveFile(JoinPath(ReplayRootFolder(), "carried.sav"));
    RemoveStaleTemporariesIn(folder, IsRecordedName);
    const std::string bytes = EncodeReplay(replay);
    const std::string path = NewReplayName(folder, replay.sectorNumber);
    if (bytes.empty() || path.empty() || !WriteFileReplacing(path, bytes))
        return;
    Recorder().lastPath = path;
    const std::vector<std::string> kept = ReplaysIn(folder);
    for (std::size_t k = 0; k + REPLAYS_KEPT_PER_AREA < kept.size(); ++k) RemoveFile(kept[k]);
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
    return carried->itemSequence <= REPLAY_MAX_ITEM_SEQUENCE &&
           carried->items.size() <= REPLAY_MAX_CARRIED_ITEMS &&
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
    if (!r.lastPath.empty() && IsRegularFile(r.lastPath))
        return r.lastPath;
    // A fresh run: the newest recorded file of every area's folder.
    const std::string root = ReplayRootFolder();
    if (root.empty())
        return {};
    std::string newest, newestName;
    for (const std::string& areaFolder : FolderNames(root)) {
        const std::vector<std::string> area = ReplaysIn(JoinPath(root, areaFolder));
        if (area.empty())
            continue;
        const std::string name = area.back().substr(area.back().rfind('/') + 1);
        if (newest.empty() || name > newestName) {
            newest = area.back();
            newestName = name;
        }
    }
    return newest;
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
        const bool readable = !replay.save.empty() && replay.save.size() <= REPLAY_MAX_SAVE_BYTES &&
                              LoadGameText(replay.save, false, nullptr, nullptr) == LOAD_OK;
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
