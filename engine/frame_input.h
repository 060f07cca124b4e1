// The input of one frame as the game reads it, so a sector can be recorded and played again.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>

#include "engine/hge.h"

// Everything the game's frame asks the engine about input and time, after the engine has turned
// the desktop's keys, the pads and the pointer into the game's codes: a replay holds these, so
// it plays the same on a machine with other key bindings or another frame rate.
struct hgeFrameInput {
    float delta = 0;                  // Timer_GetDelta
    float mouseX = 0, mouseY = 0;     // Input_GetMousePos
    bool mouseOver = true;            // Input_IsMouseOver
    int key = 0;                      // Input_GetKey, 0..255
    int character = 0;                // Input_GetChar, 0..255
    std::bitset<hgeKey::Count> held;  // Input_GetKeyState of every key

    bool operator==(const hgeFrameInput&) const = default;
};

// What the game reads this frame.
hgeFrameInput hgeReadFrameInput(HGE* hge);

// From now until hgeEndInputOverride the game reads the given input instead of the devices' and
// the clock's. The engine's own keys (pause, help, volume) still come from the devices. The real
// input is kept aside and is back, unchanged, once the override ends.
void hgeBeginInputOverride(HGE* hge, const hgeFrameInput& input);
void hgeEndInputOverride(HGE* hge);

// The whole state of the engine's generator (Random_Int, Random_Float), read and put back
// without drawing from it: a recording notes it at a sector's start and its playback sets it,
// so the game recorded plays on with the very numbers it would have had unrecorded.
uint64_t hgeRandomState(HGE* hge);
void hgeSetRandomState(HGE* hge, uint64_t state);

// The folder of the player's own files (the volume setting): SDL's folder for the user's data,
// or the one set by hgeUseSettingsFolder; empty for none (a headless engine by default). Without
// a trailing separator.
std::string hgeUserDataFolder(HGE* hge);
