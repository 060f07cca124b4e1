// Key, button and text translation tables and the player's bindings; pure functions and a plain
// value type, so they can be tested as tables.
#include "engine/keymap.h"

#include <SDL.h>

#include "engine/hge.h"
#include "engine/hge_pad.h"

// Translates SDL key codes, mouse buttons, typed text and pad inputs into the game's own codes,
// and looks after the player's bindings. One default layout table feeds both the initial bindings
// and the mapping from the game's fixed keys to action inputs. An event's key code is folded so
// that left and right modifiers are one key, then looked up in the bindings, and the action found
// gives the input code. Stored keys are kept folded and 0 marks an empty key slot, while -1 marks
// a missing pad input; lookups depend on both.
int hgeVirtualKeyFromKeycode(int32_t keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z)
        return 0x41 + (keycode - SDLK_a);
    if (keycode >= SDLK_0 && keycode <= SDLK_9)
        return 0x30 + (keycode - SDLK_0);
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12)
        return 0x70 + (keycode - SDLK_F1);
    // SDL puts keypad 0 after keypad 9, so it falls outside this run and is handled in the switch.
    // Keypad 3 gives 0x61 + 2 = 0x63.
    if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9)
        return 0x61 + (keycode - SDLK_KP_1);
    switch (keycode) {
        case SDLK_BACKSPACE:
            return 0x08;
        case SDLK_TAB:
            return 0x09;
        // Several keys share one code here, so the way back in hgeKeycodeFromVirtualKey has to
        // settle on one of them: 0x0D comes back as SDLK_RETURN.
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
            return 0x0D;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return 0x10;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return 0x11;
        case SDLK_PAUSE:
            return 0x13;
        case SDLK_ESCAPE:
            return 0x1B;
        case SDLK_SPACE:
            return 0x20;
        case SDLK_LEFT:
            return 0x25;
        case SDLK_UP:
            return 0x26;
        case SDLK_RIGHT:
            return 0x27;
        case SDLK_DOWN:
            return 0x28;
        case SDLK_DELETE:
            return 0x2E;
        case SDLK_KP_0:
            return 0x60;
        case SDLK_KP_MINUS:
            return 0x6D;
        case SDLK_KP_PERIOD:
            return 0x6E;
        case SDLK_MINUS:
            return 0xBD;
        case SDLK_PERIOD:
            return 0xBE;
        default:
            return 0;
    }
}

bool hgeKeycodeMayType(int32_t keycode) {
    // Keys that stand for a character carry it as their code; the others are marked as scan
    // codes, except for the few control characters below the blank and Delete.
    if ((keycode & SDLK_SCANCODE_MASK) == 0)
        return keycode >= SDLK_SPACE && keycode != SDLK_DELETE;
    // Two ranges rather than one, because SDL places keypad Enter between keypad plus and keypad
    // 1, and Enter types no character.
    return (keycode >= SDLK_KP_DIVIDE && keycode <= SDLK_KP_PLUS) ||
           (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_PERIOD);
}

// Inverts hgeVirtualKeyFromKeycode by trying candidate key codes through it, so the numbers are
// written down once. Where keys share a code the candidate listed wins: 0x10 gives SDLK_LSHIFT. A
// key added to the forward switch must be added to kOthers too, or it is not found here. Returns 0
// for a code without a key.
int32_t hgeKeycodeFromVirtualKey(int key) {
    static const int32_t kOthers[] = {
        SDLK_BACKSPACE, SDLK_TAB,   SDLK_RETURN, SDLK_LSHIFT, SDLK_LCTRL, SDLK_PAUSE,
        SDLK_ESCAPE,    SDLK_SPACE, SDLK_LEFT,   SDLK_UP,     SDLK_RIGHT, SDLK_DOWN,
        SDLK_DELETE,    SDLK_KP_0,  SDLK_KP_1,   SDLK_KP_2,   SDLK_KP_3,  SDLK_KP_4,
        SDLK_KP_5,      SDLK_KP_6,  SDLK_KP_7,   SDLK_KP_8,   SDLK_KP_9,  SDLK_KP_MINUS,
        SDLK_KP_PERIOD, SDLK_MINUS, SDLK_PERIOD, SDLK_F1,     SDLK_F2,    SDLK_F3,
        SDLK_F4,        SDLK_F5,    SDLK_F6,     SDLK_F7,     SDLK_F8,    SDLK_F9,
        SDLK_F10,       SDLK_F11,   SDLK_F12,
    };
    for (int32_t k = SDLK_a; k <= SDLK_z; ++k)
        if (hgeVirtualKeyFromKeycode(k) == key)
            return k;
    for (int32_t k = SDLK_0; k <= SDLK_9; ++k)
        if (hgeVirtualKeyFromKeycode(k) == key)
            return k;
    for (int32_t k : kOthers)
        if (hgeVirtualKeyFromKeycode(k) == key)
            return k;
    return 0;
}

int hgeVirtualKeyFromKeyName(const char* name) {
    if (name == nullptr)
        return 0;
    // The name goes straight to SDL, so it must be SDL's own, such as "Left Ctrl"; the short
    // folded names are understood by hgeKeycodeFromName instead.
    SDL_Keycode code = SDL_GetKeyFromName(name);
    return code == SDLK_UNKNOWN ? 0 : hgeVirtualKeyFromKeycode(code);
}

// SDL numbers the middle button 2 and the right one 3, while the codes returned are 4 and 2, so
// the number cannot be passed through. Other buttons give 0.
int hgeVirtualKeyFromMouseButton(int button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0x01;
        case SDL_BUTTON_RIGHT:
            return 0x02;
        case SDL_BUTTON_MIDDLE:
            return 0x04;
        default:
            return 0;
    }
}

// Decodes UTF-8 and keeps the characters from 32 to 255, dropping control characters below the
// blank and everything beyond Latin-1. For example 0xC3 0xA9 starts with 0xC3 & 0x1F = 3, then (3
// << 6) | 0x29 = 233. Null or empty text gives an empty list.
std::vector<int> hgeLatin1FromUtf8(const char* text) {
    std::vector<int> out;
    if (text == nullptr)
        return out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        unsigned c = *p;
        int extra = 0;
        uint32_t code = 0;
        if (c < 0x80) {
            code = c;
        } else if ((c & 0xE0) == 0xC0) {
            // The lead byte's high bits tell how many continuation bytes follow; its remaining
            // bits are the top of the character code.
            code = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            code = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            code = c & 0x07;
            extra = 3;
        } else {
            ++p;  // a stray continuation byte or an invalid lead byte
            continue;
        }
        ++p;
        bool ok = true;
        for (int i = 0; i < extra; ++i) {
            // The byte that breaks a sequence is not consumed, so the outer loop reads it afresh
            // as a possible lead byte. The terminating zero fails this test as well, which keeps a
            // cut-off sequence from running past the end of the text.
            if ((*p & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            code = (code << 6) | (*p & 0x3F);
            ++p;
        }
        // Overlong two-byte forms of ASCII (0xC0 0x80..0xC1 0xBF) are not text.
        if (ok && extra == 1 && code < 0x80)
            ok = false;
        if (ok && code >= 32 && code <= 255)
            out.push_back(int(code));
    }
    return out;
}

// ---- actions and bindings ---------------------------------------------------------------------

namespace {

// name in the settings file, label on the screen
constexpr hgeActionInfo kActions[hgeAction::Count] = {
    {"move-left", "MOVE LEFT"},
    {"move-right", "MOVE RIGHT"},
    {"move-up", "MOVE UP"},
    {"move-down", "MOVE DOWN"},
    {"prime-fire", "PRIME FIRE"},
    {"secondary-fire", "SECOND FIRE"},
    {"exit-dialog", "EXIT DIALOG"},
    {"enemy-labels", "ENEMY LABELS"},
    {"pause", "PAUSE"},
    {"key-help", "KEY HELP"},
    {"settings", "SETTINGS"},
    {"fullscreen", "FULLSCREEN"},
    {"volume-down", "VOLUME DOWN"},
    {"volume-up", "VOLUME UP"},
    {"mute", "SOUND OFF/ON"},
};

// action, its desktop keys and pad input in the game's own layout: the one place the game's
// keys are named (the replay files' codes are these keys' codes)
struct DefaultBinding {
    int action;
    // Slots left out of an entry are zero-initialised, which means no key. Modifiers must be given
    // in their left-hand form, since lookups fold the key asked for but not the stored one.
    int32_t keys[kHgeKeysPerAction];
    // An index into kPadNames, or -1 when the action has no pad input by default.
    int pad;
};
constexpr DefaultBinding kDefaults[] = {
    {hgeAction::MoveLeft, {SDLK_LEFT, SDLK_a}, hgePadButton::DpadLeft},
    {hgeAction::MoveRight, {SDLK_RIGHT, SDLK_d}, hgePadButton::DpadRight},
    {hgeAction::MoveUp, {SDLK_UP, SDLK_w}, hgePadButton::DpadUp},
    {hgeAction::MoveDown, {SDLK_DOWN, SDLK_s}, hgePadButton::DpadDown},
    {hgeAction::PrimeFire, {SDLK_LCTRL, SDLK_LSHIFT, SDLK_x}, hgePadButton::A},
    {hgeAction::SecondaryFire, {SDLK_SPACE, SDLK_MINUS, SDLK_PERIOD}, hgePadButton::B},
    {hgeAction::ExitDialog, {SDLK_ESCAPE}, hgePadButton::Start},
    {hgeAction::EnemyLabels, {SDLK_q}, hgePadButton::Back},
    {hgeAction::Pause, {SDLK_PAUSE, SDLK_F3}, hgePadButton::RightShoulder},
    {hgeAction::KeyHelp, {SDLK_F1}, -1},
    {hgeAction::Settings, {SDLK_F2}, hgePadButton::LeftShoulder},
    {hgeAction::Fullscreen, {SDLK_F11}, -1},
    {hgeAction::VolumeDown, {SDLK_F7}, -1},
    {hgeAction::VolumeUp, {SDLK_F8}, -1},
    {hgeAction::Mute, {SDLK_F9}, -1},
};

// The folded keys' names, shorter than SDL's "Left Ctrl" since both sides are one key.
struct FoldedName {
    int32_t keycode;
    const char* name;
};
constexpr FoldedName kFoldedNames[] = {
    {SDLK_LCTRL, "Ctrl"}, {SDLK_LSHIFT, "Shift"}, {SDLK_LALT, "Alt"}, {SDLK_LGUI, "Super"}};

// pad input: name in the settings file (SDL's game controller names), label on the screen
struct PadName {
    // The position in kPadNames is the pad input's number, so the order must follow those numbers.
    const char* name;
    const char* label;
};
constexpr PadName kPadNames[kHgePadInputCount] = {
    {"a", "A"},
    {"b", "B"},
    {"x", "X"},
    {"y", "Y"},
    {"back", "BACK"},
    {"guide", "GUIDE"},
    {"start", "START"},
    {"leftstick", "L STICK"},
    {"rightstick", "R STICK"},
    {"leftshoulder", "LB"},
    {"rightshoulder", "RB"},
    {"dpup", "D-PAD UP"},
    {"dpdown", "D-PAD DOWN"},
    {"dpleft", "D-PAD LEFT"},
    {"dpright", "D-PAD RIGHT"},
    {"lefttrigger", "LT"},
    {"righttrigger", "RT"},
};

bool ValidAction(int action) {
    return action >= 0 && action < hgeAction::Count;
}

bool ValidSlot(int slot) {
    return slot >= 0 && slot < kHgeKeysPerAction;
}

}  // namespace

// Turns a key of the fixed default layout into its action's input, whatever the player has bound.
// Both 0x25 (left arrow) and 0x41 (A) lead to MoveLeft. Codes outside the key range, and keys the
// layout does not use, come back unchanged; InputOf relies on that to tell the two kinds apart.
int hgeInputOfGameKey(int key) {
    if (key <= 0 || key >= hgeKey::Count)
        return key;
    for (const DefaultBinding& d : kDefaults)
        for (int32_t k : d.keys)
            if (k != 0 && hgeVirtualKeyFromKeycode(k) == key)
                return hgeInput::Of(d.action);
    return key;
}

// The first default key stands for the action: PrimeFire gives 0x11, from SDLK_LCTRL. An action
// without an entry gives 0.
int hgeGameKeyOfAction(int action) {
    for (const DefaultBinding& d : kDefaults)
        if (d.action == action)
            return hgeVirtualKeyFromKeycode(d.keys[0]);
    return 0;
}

const hgeActionInfo* hgeActionInfoOf(int action) {
    return ValidAction(action) ? &kActions[action] : nullptr;
}

int hgeActionFromName(const std::string& name) {
    for (int a = 0; a < hgeAction::Count; ++a)
        if (name == kActions[a].name)
            return a;
    return hgeAction::None;
}

// Both sides of a modifier become the left one. Binding and lookup both pass through here, so a
// press of right Ctrl finds a binding stored as left Ctrl.
int32_t hgeFoldKeycode(int32_t keycode) {
    switch (keycode) {
        case SDLK_RCTRL:
            return SDLK_LCTRL;
        case SDLK_RSHIFT:
            return SDLK_LSHIFT;
        case SDLK_RALT:
            return SDLK_LALT;
        case SDLK_RGUI:
            return SDLK_LGUI;
        default:
            return keycode;
    }
}

std::string hgeKeyName(int32_t keycode) {
    keycode = hgeFoldKeycode(keycode);
    if (keycode == SDLK_UNKNOWN)
        return "";
    // The folded names come before SDL's, and hgeKeycodeFromName checks the same table first, so a
    // name written out reads back as the same key.
    for (const FoldedName& f : kFoldedNames)
        if (f.keycode == keycode)
            return f.name;
    const char* name = SDL_GetKeyName(keycode);
    return name != nullptr ? name : "";
}

int32_t hgeKeycodeFromName(const std::string& name) {
    if (name.empty())
        return 0;
    // Case does not matter here. SDL's side-specific names are accepted further down and folded,
    // so "Right Shift" gives SDLK_LSHIFT.
    for (const FoldedName& f : kFoldedNames)
        if (SDL_strcasecmp(f.name, name.c_str()) == 0)
            return f.keycode;
    SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
    return code == SDLK_UNKNOWN ? 0 : hgeFoldKeycode(code);
}

std::string hgePadInputName(int input) {
    return input >= 0 && input < kHgePadInputCount ? kPadNames[input].name : "";
}

std::string hgePadInputLabel(int input) {
    return input >= 0 && input < kHgePadInputCount ? kPadNames[input].label : "";
}

// Compares with the settings name, not the screen label, and case counts. An unknown name gives
// -1, the same value that marks an action without pad input.
int hgePadInputFromName(const std::string& name) {
    for (int i = 0; i < kHgePadInputCount; ++i)
        if (name == kPadNames[i].name)
            return i;
    return -1;
}

hgeKeyBindings hgeKeyBindings::Empty() {
    hgeKeyBindings b;
    // Zero would not do as the empty mark, because pad input 0 is a real button.
    for (int& p : b.pads_) p = -1;
    return b;
}

hgeKeyBindings hgeKeyBindings::Defaults() {
    hgeKeyBindings b = Empty();
    for (const DefaultBinding& d : kDefaults) {
        for (int s = 0; s < kHgeKeysPerAction; ++s) b.keys_[d.action][s] = d.keys[s];
        b.pads_[d.action] = d.pad;
    }
    return b;
}

int32_t hgeKeyBindings::Key(int action, int slot) const {
    return ValidAction(action) && ValidSlot(slot) ? keys_[action][slot] : 0;
}

int hgeKeyBindings::Pad(int action) const {
    return ValidAction(action) ? pads_[action] : -1;
}

int hgeKeyBindings::ActionOfKey(int32_t keycode) const {
    keycode = hgeFoldKeycode(keycode);
    // Empty slots hold 0, so without this test an unknown key would match the first action with a
    // free slot.
    if (keycode == 0)
        return hgeAction::None;
    for (int a = 0; a < hgeAction::Count; ++a)
        for (int32_t k : keys_[a])
            if (k == keycode)
                return a;
    return hgeAction::None;
}

int hgeKeyBindings::ActionOfPad(int input) const {
    // Also stops -1 from matching an action that has no pad input.
    if (input < 0 || input >= kHgePadInputCount)
        return hgeAction::None;
    for (int a = 0; a < hgeAction::Count; ++a)
        if (pads_[a] == input)
            return a;
    return hgeAction::None;
}

int hgeKeyBindings::KeyCount(int action) const {
    int n = 0;
    for (int s = 0; s < kHgeKeysPerAction; ++s) n += Key(action, s) != 0 ? 1 : 0;
    return n;
}

// Gives the key to one slot and takes it from wherever it was, so a key serves at most one action.
// Returns the other action that lost it, or None, which also covers a refused call. With the
// defaults, binding SDLK_a to PrimeFire slot 1 empties MoveLeft's second slot and returns
// MoveLeft; the Shift that was in slot 1 is replaced without being reported.
int hgeKeyBindings::BindKey(int action, int slot, int32_t keycode) {
    keycode = hgeFoldKeycode(keycode);
    if (!ValidAction(action) || !ValidSlot(slot) || keycode == 0)
        return hgeAction::None;
    int left = hgeAction::None;
    for (int a = 0; a < hgeAction::Count; ++a) {
        for (int32_t& k : keys_[a]) {
            if (k == keycode) {
                // Clearing covers the action's own slots too, so rebinding a key within one action
                // moves it. It must precede the store below, or the scan would wipe the new
                // binding.
                k = 0;
                if (a != action)
                    left = a;
            }
        }
    }
    keys_[action][slot] = keycode;
    return left;
}

int hgeKeyBindings::BindPad(int action, int input) {
    if (!ValidAction(action) || input < 0 || input >= kHgePadInputCount)
        return hgeAction::None;
    int left = ActionOfPad(input);
    if (left != hgeAction::None)
        pads_[left] = -1;
    pads_[action] = input;
    // Rebinding an action to the input it already has cleared and restored it above, so nobody
    // lost anything.
    return left == action ? hgeAction::None : left;
}

void hgeKeyBindings::ClearKey(int action, int slot) {
    if (ValidAction(action) && ValidSlot(slot))
        keys_[action][slot] = 0;
}

void hgeKeyBindings::ClearPad(int action) {
    if (ValidAction(action))
        pads_[action] = -1;
}

// The player's binding comes first. An unbound key keeps its own code unless the default layout
// uses it: with SDLK_x unbound, 0x58 maps to PrimeFire's input, differs from itself and gives 0,
// so a removed key does not go on firing. SDLK_b is in no default and stays 0x42. This depends on
// action inputs differing from the key codes they replace.
int hgeKeyBindings::InputOf(int32_t keycode) const {
    const int action = ActionOfKey(keycode);
    if (action != hgeAction::None)
        return hgeInput::Of(action);
    const int own = hgeVirtualKeyFromKeycode(keycode);
    return hgeInputOfGameKey(own) == own ? own : 0;
}

// Unlike a key, a pad input has no code of its own to fall back on, so an unbound one gives 0.
int hgeKeyBindings::InputOfPad(int input) const {
    const int action = ActionOfPad(input);
    return action != hgeAction::None ? hgeInput::Of(action) : 0;
}

// Slots are compared by position, so the same keys in another order count as different bindings.
bool hgeKeyBindings::operator==(const hgeKeyBindings& other) const {
    for (int a = 0; a < hgeAction::Count; ++a) {
        if (pads_[a] != other.pads_[a])
            return false;
        for (int s = 0; s < kHgeKeysPerAction; ++s)
            if (keys_[a][s] != other.keys_[a][s])
                return false;
    }
    return true;
}
