// Translation of the desktop's keys, mouse buttons and typed text into the game's codes, and the
// player's choice of keys and pad buttons for each action.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/hge.h"

// Windows virtual-key code for an SDL key code (given as a plain integer so callers need no SDL
// header); 0 for keys the game has no code for.
int hgeVirtualKeyFromKeycode(int32_t keycode);

// Whether a key may type a character (letters, digits, punctuation, the blank, the keypad's
// digits and signs), so its text is worth waiting for; Backspace, Shift, arrows and the like
// type nothing.
bool hgeKeycodeMayType(int32_t keycode);

// Same as hgeVirtualKeyFromKeycode, for a key named as SDL names keys ("Left", "Return", "A",
// "Keypad 5").
int hgeVirtualKeyFromKeyName(const char* name);

// A desktop key that gives the virtual-key code by itself (the left one of a pair), so a test
// can press the game's keys as a player would; 0 for a code no key gives.
int32_t hgeKeycodeFromVirtualKey(int key);

// Virtual-key code of an SDL mouse button number (1 left, 2 middle, 3 right); 0 for others.
int hgeVirtualKeyFromMouseButton(int button);

// The Latin-1 characters (32..255) of a UTF-8 text, in order; characters outside that range and
// malformed bytes are dropped.
std::vector<int> hgeLatin1FromUtf8(const char* text);

// ---- actions and the keys the player binds to them ------------------------------------------

// What the player can bind a key or pad button to, in the settings screen's order: the game's
// own actions, then the engine's.
namespace hgeAction {
constexpr int None = -1;
constexpr int MoveLeft = 0;
constexpr int MoveRight = 1;
constexpr int MoveUp = 2;
constexpr int MoveDown = 3;
constexpr int PrimeFire = 4;
constexpr int SecondaryFire = 5;
constexpr int ExitDialog = 6;
constexpr int EnemyLabels = 7;
constexpr int Pause = 8;
constexpr int KeyHelp = 9;
constexpr int Settings = 10;
constexpr int Fullscreen = 11;
constexpr int VolumeDown = 12;
constexpr int VolumeUp = 13;
constexpr int Mute = 14;
constexpr int Count = 15;
}  // namespace hgeAction

// Keys one action may have: the game's prime and secondary fire have three each.
constexpr int kHgeKeysPerAction = 3;

// The pad's inputs that can be bound: its buttons (hge_pad.h numbering), then the two triggers.
constexpr int kHgePadLeftTrigger = 15;
constexpr int kHgePadRightTrigger = 16;
constexpr int kHgePadInputCount = 17;

struct hgeActionInfo {
    const char* name;   // in the settings file
    const char* label;  // on the settings screen
};

// The action's description; null outside 0..hgeAction::Count - 1.
const hgeActionInfo* hgeActionInfoOf(int action);
// The action a settings file names ("move-left"); hgeAction::None for another name.
int hgeActionFromName(const std::string& name);

// What a key, a mouse button or a pad input gives the game: a key that stands for no action as
// its own virtual-key code (0..255), an action as hgeInput::Of(action). The engine counts holds
// and queues presses in this one space, so an action reaches the game as itself whichever key
// the player bound to it.
namespace hgeInput {
constexpr int Count = hgeKey::Count + hgeAction::Count;
constexpr int Of(int action) {
    return hgeKey::Count + action;
}
// The action an input is; hgeAction::None for a plain key.
constexpr int ActionOf(int input) {
    return input >= hgeKey::Count && input < Count ? input - hgeKey::Count : hgeAction::None;
}
}  // namespace hgeInput

// The game's codes of the default layout: a code that an action's default key gives names that
// action (Ctrl, Shift and X all name prime fire), any other code itself. A replay file keeps its
// frames in these codes, and a headless test or a replay script presses keys by them, so both
// mean the same actions whatever the player bound.
int hgeInputOfGameKey(int key);
// The code a replay file writes for an action: the code of its first default key.
int hgeGameKeyOfAction(int action);

// A desktop key as one key of the player: the left and right Ctrl, Shift, Alt and Super keys
// are one key each, as the game has always read them.
int32_t hgeFoldKeycode(int32_t keycode);
// The name of a key in the settings file and on the screen ("Left", "A", "Ctrl", "Keypad 5");
// empty for no key.
std::string hgeKeyName(int32_t keycode);
// The key of a name written by hgeKeyName (or any name SDL knows, folded); 0 for none.
int32_t hgeKeycodeFromName(const std::string& name);
// Names of the pad's inputs: in the settings file ("dpleft", "righttrigger") and on the screen
// ("D-PAD LEFT", "RT"). Empty outside 0..kHgePadInputCount - 1.
std::string hgePadInputName(int input);
std::string hgePadInputLabel(int input);
int hgePadInputFromName(const std::string& name);  // -1 for an unknown name

// Which keys and pad inputs stand for which action. Each key and each pad input belongs to one
// action at most: binding it to another moves it.
class hgeKeyBindings {
  public:
    // The game's own layout: arrows and W A S D move; Ctrl, Shift and X fire the prime weapon;
    // Space, minus and period the secondary; Escape, Q, Pause or F3, F1, F2, F11, F7, F8, F9;
    // on the pad the d-pad moves, A and B fire, Start is the exit dialog, Back the labels,
    // the right shoulder pauses and the left opens the settings.
    static hgeKeyBindings Defaults();
    // No key and no pad input bound at all.
    static hgeKeyBindings Empty();

    int32_t Key(int action, int slot) const;  // 0 for an empty slot
    int Pad(int action) const;                // -1 for none
    // Binds the key into the action's slot, in place of what was there. The key leaves the
    // row it was on; returns that row's action, or hgeAction::None.
    int BindKey(int action, int slot, int32_t keycode);
    int BindPad(int action, int input);
    void ClearKey(int action, int slot);
    void ClearPad(int action);
    int ActionOfKey(int32_t keycode) const;
    int ActionOfPad(int input) const;
    int KeyCount(int action) const;

    // The one translation of a desktop key into the game's: its hgeInput, 0 for none. A key
    // bound to an action gives the action; a key bound to nothing gives its own code, unless a
    // default key of an action gives that code: a key moved away from an action no longer does
    // it, nor anything else. Its typed text is not touched.
    int InputOf(int32_t keycode) const;
    // The same for a pad input: its action's hgeInput, 0 for an unbound one (the pad's fixed
    // roles are the mapper's).
    int InputOfPad(int input) const;

    bool operator==(const hgeKeyBindings& other) const;

  private:
    int32_t keys_[hgeAction::Count][kHgeKeysPerAction] = {};
    int pads_[hgeAction::Count] = {};
};
