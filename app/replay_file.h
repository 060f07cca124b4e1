// The replay file of one sector: what it started from and the input of each frame (the layout is
// in docs/formats.md). Writing and reading only; nothing here touches the game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/frame_input.h"

// How the sector was entered, which says how playback rebuilds its start.
enum REPLAY_START : int32_t {
    REPLAY_START_NEW = 0,      // sector 1 of a new run: nothing carried
    REPLAY_START_CARRIED = 1,  // "Next sector": the state carried over, held as a save
    REPLAY_START_SAVE = 2,     // "Continue" or "Try again": the save file the sector was read from
};

// Bounds a reader holds every file to, so a hostile one cannot take the memory or the time.
constexpr std::size_t REPLAY_MAX_FILE_BYTES = 8u << 20;
constexpr std::size_t REPLAY_MAX_SAVE_BYTES = 256u << 10;
// An hour of frames at 50 a second; a longer sector is not recorded.
constexpr uint32_t REPLAY_MAX_FRAMES = 50u * 60 * 60;
constexpr std::size_t REPLAY_DIALOG_SLOTS = 8;
constexpr std::size_t REPLAY_MAX_DIALOG_ITEMS = 16;
constexpr uint8_t REPLAY_MAX_ITEM_STATE = 5;

struct REPLAY_FILE {
    std::string gameVersion;    // the version of the game that made it
    std::string rulesIdentity;  // the identity of that game's rules
    int32_t start = REPLAY_START_NEW;
    std::string areaName;  // 1..16 of the area name's characters
    int32_t sectorNumber = 1;
    // The generators as the sector's first frame found them: the C library's and the engine's
    // were seeded with these at the start; the game's own sequences held these states.
    uint32_t librarySeed = 0, engineSeed = 0;
    int32_t gameplayState = 0, sceneryState = 0, ambientState = 0;
    float frameCounter = 0;  // the game's frame counter before the first frame
    // The state each dialog's items were left in (they outlive a sector and decide whether the
    // pointer "enters" a button): REPLAY_DIALOG_SLOTS lists of up to REPLAY_MAX_DIALOG_ITEMS
    // states, 0..5 each.
    std::vector<std::vector<uint8_t>> dialogStates;
    std::string save;  // the save the sector started from; empty for a new run
    std::vector<hgeFrameInput> frames;
};

// The whole file. Empty when the replay is outside the bounds above (then it is not kept).
std::string EncodeReplay(const REPLAY_FILE& replay);

// Reads a file made by EncodeReplay. False, with the reason for the player in *why, when the
// bytes are not a replay, are damaged or cut short, or come from a game whose rules differ from
// this one's (gameVersion and rulesIdentity, as this build names them). Nothing is half read:
// on false *replay is left empty.
bool DecodeReplay(std::string_view bytes, const std::string& gameVersion,
                  const std::string& rulesIdentity, REPLAY_FILE* replay, std::string* why);

// The frame part alone, both ways (the fuzzer reaches the frame reader through this, past the
// file's checksum). DecodeReplayFrames wants exactly `count` frames in exactly these bytes.
std::string EncodeReplayFrames(const std::vector<hgeFrameInput>& frames);
bool DecodeReplayFrames(std::string_view bytes, uint32_t count, std::vector<hgeFrameInput>* frames);
