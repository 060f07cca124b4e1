// The input of one frame as the game reads it, so a sector can be recorded and played again.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>

#include "engine/hge.h"
#include "engine/keymap.h"

// Everything the game's frame asks about input and time, after the engine has turned the
// desktop's keys, the pads and the pointer into the game's terms: the actions the player holds
// and pressed, whichever keys or buttons give them, and the keys that stand for no action (the
// pointer's buttons, Backspace, F5). The game reads its input from this one value
// (GAME_STATE::input), which the engine gives (hgeReadFrameInput) or a replay plays back.
struct hgeFrameInput {
    float delta = 0;               // seconds since the frame before
    float mouseX = 0, mouseY = 0;  // the pointer in the game's picture
    bool mouseOver = true;         // the pointer is over the picture
    // The frame's press of a key that stands for no action: its virtual-key code, 0 for none
    // (a press of an action's key is in pressed instead).
    int key = 0;
    int character = 0;                      // the character typed, Latin-1, 0 for none
    std::bitset<hgeAction::Count> held;     // actions held, or tapped within the frame
    std::bitset<hgeAction::Count> pressed;  // the action of the frame's press
    std::bitset<hgeKey::Count> keys;        // keys and buttons held that stand for no action

    bool ActionHeld(int action) const { return Valid(action) && held[std::size_t(action)]; }
    bool ActionPressed(int action) const { return Valid(action) && pressed[std::size_t(action)]; }
    bool KeyHeld(int code) const {
        return code > 0 && code < hgeKey::Count && keys[std::size_t(code)];
    }
    // Any press at all this frame: a key, a button or an action.
    bool AnyPress() const { return key != 0 || pressed.any(); }

    bool operator==(const hgeFrameInput&) const = default;

  private:
    static bool Valid(int action) { return action >= 0 && action < hgeAction::Count; }
};

// A frame's input as a replay file keeps it: every action under the code of its default key
// (hgeGameKeyOfAction) among the codes of the keys held, and the frame's press as a code, so the
// file reads the same as it always has. Only the game's codes of the default layout are in it,
// never a key the player bound.
struct hgeFrameCodes {
    float delta = 0;
    float mouseX = 0, mouseY = 0;
    bool mouseOver = true;
    int key = 0;                      // 0..255
    int character = 0;                // 0..255
    std::bitset<hgeKey::Count> held;  // by the game's codes

    bool operator==(const hgeFrameCodes&) const = default;
};

// The translations both ways: a code of an action's default key stands for that action
// (hgeInputOfGameKey), so a file written before actions were kept this way plays the same.
hgeFrameCodes hgeCodesOfFrame(const hgeFrameInput& input);
hgeFrameInput hgeFrameOfCodes(const hgeFrameCodes& codes);

// What the game reads this frame, from the engine's devices and clock.
hgeFrameInput hgeReadFrameInput(HGE* hge);

// The whole state of the engine's generator (Random_Int, Random_Float), read and put back
// without drawing from it: a recording notes it at a sector's start and its playback sets it,
// so the game recorded plays on with the very numbers it would have had unrecorded.
uint64_t hgeRandomState(HGE* hge);
void hgeSetRandomState(HGE* hge, uint64_t state);

// The folder of the player's own files (the volume setting): SDL's folder for the user's data,
// or the one set by hgeUseSettingsFolder; empty for none (a headless engine by default). Without
// a trailing separator.
std::string hgeUserDataFolder(HGE* hge);
