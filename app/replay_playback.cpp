// Playback of a replay file: the sector's start rebuilt, the recorded input fed frame by frame,
// the speed keys, the badge, and the way back to where the player was.
#include "app/replay_playback.h"

#include <stdlib.h>

#include <charconv>
#include <filesystem>
#include <vector>

#include "app/flow.h"
#include "app/frame.h"
#include "app/render.h"
#include "app/replay_file.h"
#include "app/replay_recorder.h"
#include "combat/waves.h"
#include "core/fields.h"
#include "core/sequence.h"
#include "core/text.h"
#include "engine/frame_input.h"
#include "engine/hge_font.h"
#include "files/files.h"
#include "gui/dialog.h"
#include "persist/save_game.h"
#include "scene/scene.h"
#include "ship/ship.h"
#include "world/achi_state.h"
#include "world/game_state.h"
#include "world/items_state.h"

namespace fs = std::filesystem;

namespace {

// Where the player was when the replay began, to go back there at its end.
enum RETURN_SCREEN : int { RETURN_TITLE, RETURN_COMPLETE, RETURN_FAILED };

struct PLAYBACK {
    bool playing = false;
    bool finished = false;
    int speed = 1;
    std::size_t next = 0;  // the next recorded frame
    REPLAY_FILE replay;
    std::string scratch;       // the folder the game's saves go to meanwhile
    std::string playerFolder;  // the executable folder, where the player's saves are
    RETURN_SCREEN back = RETURN_TITLE;
    std::string backSave;  // the game as it stood, through the save codec
    std::string backArea, backStatistics;
    int32_t backSector = 1;
    float backArmor = 0, backConstruction = 0, backEnergy = 0;
    std::string pendingPath;      // --replay, played at the first frame
    bool pendingRefused = false;  // and refused there
};

PLAYBACK& Playback() {
    static PLAYBACK playback;
    return playback;
}

bool ReadReplayBytes(const std::string& path, std::string* bytes, std::string* why) {
    const FILE_READ read = ReadRegularFile(path, REPLAY_MAX_FILE_BYTES, bytes);
    if (read == FILE_READ::Read)
        return true;
    bytes->clear();
    *why = read == FILE_READ::TooLarge ? "The file is too large to be one of Kosmar's replays."
                                       : "The replay file cannot be read: " + path;
    return false;
}

std::string MakeScratchFolder() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "kosmar-replay-XXXXXX").string();
    if (ec || mkdtemp(pattern.data()) == nullptr)
        return {};
    return pattern;
}

// The fading message with the refusal sound, as a failed save shows; the title shows no fading
// message, so there it is a message box.
void Refused(const std::string& why) {
    if (CurrentScreen() != SCREEN_SECTOR) {
        game->hge->System_MessageBox("Replay", why.c_str(), hgeMessageStyle::Error);
        return;
    }
    game->messageLines[MESSAGE_FADING] = why;
    PlaySound(SND_BUTTON_NONE, 35);
}

// The carried state as the recording's game held it, over the one its save loaded (see
// REPLAY_CARRIED): the items' names and the list's order, the item number, the pools and values
// bit for bit. False when the two do not pair up. The scene has no object of an item yet: the
// sector start makes them from these names.
bool RestoreCarried(const REPLAY_CARRIED& carried) {
    NAMELIST<LIVE_ITEM>& live = game->items.live;
    const std::size_t n = carried.items.size();
    if (static_cast<std::size_t>(live.Count()) != n)
        return false;
    // A load names the item of the save's k-th carried line "KIND k" in the list; the recording
    // listed them in that order too.
    std::vector<LIVE_ITEM*> loaded(n, nullptr);
    for (int i = 0; i < live.Count(); ++i) {
        const std::string& entry = live.NameAt(i);
        const std::size_t blank = entry.rfind(' ');
        std::size_t k = 0;
        if (blank == std::string::npos ||
            std::from_chars(entry.data() + blank + 1, entry.data() + entry.size(), k).ec !=
                std::errc() ||
            k >= n || loaded[k] != nullptr || live.At(i) == nullptr)
            return false;
        loaded[k] = live.At(i);
    }
    for (std::size_t k = 0; k < n; ++k)
        if (!carried.items[k].name.starts_with(std::string("m") + loaded[k]->row->name))
            return false;
    while (live.Count() > 0) live.Take(live.Count() - 1);
    // From the last: an entry goes in front of its equals, so equal names keep their order.
    for (std::size_t k = n; k-- > 0;) {
        const REPLAY_CARRIED_ITEM& item = carried.items[k];
        LIVE_ITEM* record = loaded[k];
        CopyName(record->name, item.name);
        record->valueA = item.valueA;
        record->valueB = item.valueB;
        record->repairValue = item.repairValue;
        live.Add(item.listName, record);
    }
    for (std::size_t k = 0; k < n; ++k)
        if (live.At(static_cast<int>(k)) != loaded[k])
            return false;  // the recording's list was not in name order
    game->items.sequence = carried.itemSequence;
    game->ship.armor = carried.armor;
    game->ship.construction = carried.construction;
    game->ship.energy = carried.energy;
    NAMELIST<EARNED_ACHI>& earned = game->achi.earned;
    if (static_cast<std::size_t>(earned.Count()) != carried.earned.size())
        return false;
    for (std::size_t k = 0; k < carried.earned.size(); ++k) {
        EARNED_ACHI* a = earned.At(static_cast<int>(k));
        if (a == nullptr || carried.earned[k].name != a->row->name)
            return false;
        a->value = carried.earned[k].value;
    }
    return true;
}

// The sector's start as the recording had it; false when the game does not come to the same
// start (the file is refused then, before a frame is played).
bool RebuildStart(const REPLAY_FILE& replay, const std::string& scratch) {
    ResetGame(true);
    game->areaName = replay.areaName;
    game->sectorNumber = replay.sectorNumber;
    if (replay.start == REPLAY_START_SAVE) {
        if (!WriteFileReplacing(JoinPath(scratch, game->saveFileName), replay.save))
            return false;
        StartSector(true, false);
    } else if (replay.start == REPLAY_START_CARRIED) {
        if (LoadGameText(replay.save, true, nullptr, nullptr) != LOAD_OK ||
            !RestoreCarried(replay.carried))
            return false;
        StartSector(false, false);
    } else {
        StartSector(false, false);
    }
    // Played under the assists it was flown under, whatever the player has chosen since.
    game->assists = replay.assists;
    if (game->playerShip == nullptr || game->areaName != replay.areaName ||
        game->sectorNumber != replay.sectorNumber)
        return false;
    // The game's own sequences come out of the start as they did in the recording, or this is
    // not the sector that was recorded.
    if (game->gameplay.state != replay.gameplayState ||
        game->scenery.state != replay.sceneryState || game->ambient.state != replay.ambientState)
        return false;
    // The dialogs' items as the recording found them; a dialog set up otherwise here (the drop
    // question, made afresh whenever it is asked) keeps its own.
    for (std::size_t slot = 0; slot < replay.dialogStates.size() && slot < game->dialogs.size();
         ++slot) {
        QELTGUI& dialog = game->dialogs[slot];
        const std::vector<uint8_t>& states = replay.dialogStates[slot];
        if (static_cast<std::size_t>(dialog.items.Count()) != states.size())
            continue;
        for (std::size_t k = 0; k < states.size(); ++k)
            if (QELTGUI_ITEM* item = dialog.items.At(static_cast<int>(k)))
                item->state = states[k];
    }
    if (replay.libraryState.empty())
        std::srand(replay.librarySeed);
    else if (!SetLibraryGenerator(replay.libraryState))
        return false;  // recorded where rand() is read whole, played where it is not
    hgeSetRandomState(game->hge, replay.engineState);
    game->frameCounter = replay.frameCounter;
    return true;
}

// Notes where the player is, so that the end of the replay can bring them back.
void NoteWayBack(PLAYBACK& p) {
    p.back = RETURN_TITLE;
    if (CurrentScreen() != SCREEN_SECTOR)
        return;
    if (game->dialogs[DIALOG_FAILED].visible)
        p.back = RETURN_FAILED;
    else if (game->dialogs[DIALOG_COMPLETE].visible)
        p.back = RETURN_COMPLETE;
    else
        return;
    p.backSave = ComposeSaveFile(SaveRecordLines(), game->areaName, game->sectorNumber);
    p.backArea = game->areaName;
    p.backSector = game->sectorNumber;
    p.backStatistics = game->messageLines[MESSAGE_STATISTICS];
    p.backArmor = game->ship.armor;
    p.backConstruction = game->ship.construction;
    p.backEnergy = game->ship.energy;
    if (p.backSave.empty())
        p.back = RETURN_TITLE;
}

// The sector-complete or sector-failed screen again, with the game as it stood; the title when
// that cannot be.
void GoBack(PLAYBACK& p) {
    if (p.back == RETURN_TITLE || p.scratch.empty()) {
        GoToTitle();
        return;
    }
    ResetGame(true);
    if (LoadGameText(p.backSave, true, nullptr, nullptr) != LOAD_OK) {
        GoToTitle();
        return;
    }
    game->areaName = p.backArea;
    game->sectorNumber = p.backSector;
    if (StartSector(false, false) || game->playerShip == nullptr) {
        GoToTitle();
        return;
    }
    // The battle is over: no enemies, the dialog the player left, nothing done again (the
    // sector was saved and evaluated when it ended).
    game->dialogs[DIALOG_READY].visible = false;
    ResetEnemies(false);
    // The pools as they stood, not as a fresh sector fills them.
    game->ship.armor = p.backArmor;
    game->ship.construction = p.backConstruction;
    game->ship.energy = p.backEnergy;
    if (p.back == RETURN_COMPLETE) {
        game->dialogs[DIALOG_COMPLETE].visible = true;
        game->messageLines[MESSAGE_STATISTICS] = p.backStatistics;
    } else {
        // The ship is lost: the frame function's failure actions put the failed dialog up.
        game->playerShip->visible = false;
        game->dialogs[DIALOG_FAILED].visible = true;
    }
    game->inputHoldOff = game->frameCounter + HOLD_OFF_LENGTH;
}

bool PlaybackFrame();
bool PlaybackRender();

}  // namespace

bool PlayReplayFile(const std::string& path, std::string* why) {
    PLAYBACK& p = Playback();
    std::string scratchWhy;
    if (why == nullptr)
        why = &scratchWhy;
    if (p.playing || game == nullptr || game->hge == nullptr) {
        *why = "A replay is playing already.";
        return false;
    }
    std::string bytes;
    if (!ReadReplayBytes(path, &bytes, why))
        return false;
    REPLAY_FILE replay;
    if (!DecodeReplay(bytes, ReplayGameVersion(), ReplayRulesIdentity(), &replay, why))
        return false;
    if (CleanAreaName(replay.areaName) != replay.areaName) {
        *why = "The replay is damaged.";
        return false;
    }
    const std::string scratch = MakeScratchFolder();
    if (scratch.empty()) {
        *why = "No room for a replay's scratch folder.";
        return false;
    }
    // The save it carries is checked before the game is touched.
    if (!replay.save.empty()) {
        if (LoadGameText(replay.save, false, nullptr, nullptr) != LOAD_OK) {
            std::error_code ec;
            fs::remove_all(scratch, ec);
            *why = "The replay's saved game is damaged.";
            return false;
        }
    }

    NoteWayBack(p);
    // The sector on the screen now ends here; the F5 that asked for the replay is not part of
    // its recording.
    FinishSectorRecording(true);
    SuspendRecording(true);
    p.playerFolder = game->executableFolder;
    p.scratch = scratch;
    game->executableFolder = scratch;
    game->logoPending = 0;
    p.playing = true;
    p.finished = false;
    p.speed = 1;
    p.next = 0;
    if (!RebuildStart(replay, scratch)) {
        *why = "The replay does not match this game: it cannot be played.";
        EndReplay();
        return false;
    }
    p.replay = std::move(replay);
    game->hge->System_SetState(hgeState::FrameFunction, PlaybackFrame);
    game->hge->System_SetState(hgeState::RenderFunction, PlaybackRender);
    return true;
}

void PlayLastReplay() {
    // The sector under way is the one a player means on its complete or failed screen: it is
    // written first, so that it is the last recorded.
    FinishSectorRecording(true);
    const std::string path = LastReplayPath();
    if (path.empty()) {
        Refused("No replay recorded yet");
        return;
    }
    std::string why;
    if (!PlayReplayFile(path, &why))
        Refused(why);
}

void PlayReplayAtFirstFrame(const std::string& path) {
    Playback().pendingPath = path;
    Playback().pendingRefused = false;
}

bool StartPendingReplay() {
    PLAYBACK& p = Playback();
    if (p.pendingPath.empty())
        return false;
    const std::string path = p.pendingPath;
    p.pendingPath.clear();
    std::string why;
    if (PlayReplayFile(path, &why))
        return true;
    p.pendingRefused = true;
    game->hge->System_MessageBox("Replay", why.c_str(), hgeMessageStyle::Error);
    return false;
}

bool TakeCommandLineReplayRefusal() {
    const bool refused = Playback().pendingRefused;
    Playback().pendingRefused = false;
    return refused;
}

bool ReplayPlaying() {
    return Playback().playing;
}

bool ReplayFinished() {
    return Playback().playing && Playback().finished;
}

int ReplaySpeed() {
    return Playback().speed;
}

void EndReplay() {
    PLAYBACK& p = Playback();
    if (!p.playing)
        return;
    HGE* hge = game->hge;
    hge->System_SetState(hgeState::FrameFunction, FrameFunc);
    hge->System_SetState(hgeState::RenderFunction, RenderFunc);
    p.playing = false;
    p.finished = false;
    p.replay = REPLAY_FILE{};
    game->executableFolder = p.playerFolder;
    GoBack(p);
    SuspendRecording(false);
    std::error_code ec;
    if (!p.scratch.empty())
        fs::remove_all(p.scratch, ec);
    p.scratch.clear();
    p.backSave.clear();
}

void RenderReplayBadge() {
    const PLAYBACK& p = Playback();
    if (!p.playing || game->font == nullptr)
        return;
    const std::string text =
        p.finished ? "REPLAY  END  -  ESC" : FormatText("REPLAY  x%d", p.speed);
    // Under the sector number, where no screen of the game writes; the font's colour is lent.
    const uint32_t color = game->font->GetColor();
    game->font->SetColor(0xFFFF4040);
    game->font->Render(SCREEN_WIDTH * 0.5f, 62, hgeAlign::Center, text.c_str());
    game->font->SetColor(color);
}

namespace {

bool PlaybackFrame() {
    PLAYBACK& p = Playback();
    // A sector flown slowed is watched at its pace too (times the playback's own speed).
    hgeSetPace(game->hge, game->assists.pace);
    // The player's own keys steer the playback; the game's frames see only the recording. Until
    // a recorded frame is played, and once the replay ends, the picture follows the player's
    // input, as the game's own frames would.
    const hgeFrameInput live = hgeReadFrameInput(game->hge);
    game->input = live;
    if (live.ActionPressed(hgeAction::ExitDialog)) {
        EndReplay();
        return false;
    }
    for (int k = 0; k < 3; ++k)
        if (live.key == REPLAY_SPEED_KEYS[k])
            p.speed = 1 << k;
    if (p.finished)
        return false;
    for (int step = 0; step < p.speed; ++step) {
        if (p.next >= p.replay.frames.size() || game->playerShip == nullptr) {
            p.finished = true;
            game->input = live;
            return false;
        }
        if (step > 0)
            RenderFunc();  // the pictures in between are drawn too: drawing draws on rand()
        GameFrame(hgeFrameOfCodes(p.replay.frames[p.next++]));
    }
    if (p.next >= p.replay.frames.size())
        p.finished = true;
    return false;
}

bool PlaybackRender() {
    RenderFunc();
    return false;
}

}  // namespace
