// The replay file of one sector: what it started from and the input of each frame (the layout is
// in docs/formats.md). Writing and reading only; nothing here touches the game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assists.h"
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
// The C library's generator, whole: the GNU C library's rand() draws from random()'s default
// state, a word of its kind and place and 31 words of numbers.
constexpr std::size_t REPLAY_LIBRARY_STATE_BYTES = 128;
// A carried item's and an earned achievement's names are at most 100 characters, as the game's
// name fields hold; a save of 256 KiB holds fewer records than these.
constexpr std::size_t REPLAY_MAX_NAME = 100;
constexpr std::size_t REPLAY_MAX_CARRIED_ITEMS = 8192;
constexpr std::size_t REPLAY_MAX_EARNED = 1024;
// The number the next item is given. Each item made counts it up by one as an int: a sector makes
// a few hundred at most, so a run never comes near this, and a sector played from it still has
// about a billion numbers to go before the count would overflow.
constexpr int32_t REPLAY_MAX_ITEM_SEQUENCE = 1 << 30;

// One carried item as the game held it: what its save line does not keep.
struct REPLAY_CARRIED_ITEM {
    std::string listName;  // its entry in the item list ("item shield basic 12"), which orders it
    std::string name;      // the record's name ("mitem shield basic 12", "mitem energy base")
    float valueA = 0, valueB = 0, repairValue = 0;  // bit for bit; a save keeps six decimals

    bool operator==(const REPLAY_CARRIED_ITEM&) const = default;
};

// An earned achievement's value, bit for bit.
struct REPLAY_EARNED {
    std::string name;
    float value = 0;

    bool operator==(const REPLAY_EARNED&) const = default;
};

// What "Next sector" carries over and its save loses: a save read back numbers the items afresh
// from 0 (the panel's order can change with the names) and keeps six decimals of each pool and
// value. Playback loads the save, then puts these back, so it starts from exactly the state the
// live game went on with.
struct REPLAY_CARRIED {
    int32_t itemSequence = 0;  // the number the next item is given
    float armor = 0, construction = 0, energy = 0;
    std::vector<REPLAY_CARRIED_ITEM> items;  // the carried items in the item list's order
    std::vector<REPLAY_EARNED> earned;       // in the earned list's order

    bool operator==(const REPLAY_CARRIED&) const = default;
};

struct REPLAY_FILE {
    std::string gameVersion;    // the version of the game that made it
    std::string rulesIdentity;  // the identity of that game's rules
    int32_t start = REPLAY_START_NEW;
    std::string areaName;  // 1..16 of the area name's characters
    int32_t sectorNumber = 1;
    // The generators as the sector's first frame found them, each read and left as it was: the
    // C library's held libraryState (REPLAY_LIBRARY_STATE_BYTES), or, where that library's
    // state cannot be read, was seeded with librarySeed at the start (libraryState empty); the
    // engine's held engineState; the game's own sequences held these states.
    std::string libraryState;
    uint32_t librarySeed = 0;
    uint64_t engineState = 0;
    int32_t gameplayState = 0, sceneryState = 0, ambientState = 0;
    float frameCounter = 0;  // the game's frame counter before the first frame
    // The state each dialog's items were left in (they outlive a sector and decide whether the
    // pointer "enters" a button): REPLAY_DIALOG_SLOTS lists of up to REPLAY_MAX_DIALOG_ITEMS
    // states, 0..5 each.
    std::vector<std::vector<uint8_t>> dialogStates;
    std::string save;        // the save the sector started from; empty for a new run
    REPLAY_CARRIED carried;  // start REPLAY_START_CARRIED only; empty for the others
    // The assists the sector was flown under; a file of the older form has none. A replay with
    // none on is written in the older form, so an older build plays it.
    hgeAssists assists;
    std::vector<hgeFrameCodes> frames;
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
std::string EncodeReplayFrames(const std::vector<hgeFrameCodes>& frames);
bool DecodeReplayFrames(std::string_view bytes, uint32_t count, std::vector<hgeFrameCodes>* frames);
