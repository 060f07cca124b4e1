// A frame's input as the engine's devices give it, and its translation to and from a replay file's
// codes.
#include "engine/backend/engine_impl.h"
#include "engine/frame_input.h"

// Gathers one frame's input into a plain struct and converts it both ways between the engine's
// split of keys and actions and a flat set of key codes. FrameInput samples the engine,
// hgeCodesOfFrame folds each action onto its game key's code, and hgeFrameOfCodes sorts the codes
// back into actions and plain keys. The free functions cast the HGE pointer unchecked, so it must
// be an HgeEngine; null gives empty or zero results.
hgeFrameInput hgeReadFrameInput(HGE* hge) {
    return hge != nullptr ? static_cast<HgeEngine*>(hge)->FrameInput() : hgeFrameInput{};
}

hgeFrameCodes hgeCodesOfFrame(const hgeFrameInput& input) {
    hgeFrameCodes codes;
    codes.delta = input.delta;
    codes.mouseX = input.mouseX;
    codes.mouseY = input.mouseY;
    codes.mouseOver = input.mouseOver;
    codes.character = input.character & 0xFF;
    codes.held = input.keys;
    codes.key = input.key & 0xFF;
    for (int a = 0; a < hgeAction::Count; ++a) {
        const int code = hgeGameKeyOfAction(a);
        if (input.ActionHeld(a))
            codes.held[std::size_t(code)] = true;
        // A plain key's press wins over an action's; among several pressed actions the
        // highest-numbered one is kept, since a code holds one press.
        if (input.ActionPressed(a) && input.key == 0)
            codes.key = code;
    }
    return codes;
}

hgeFrameInput hgeFrameOfCodes(const hgeFrameCodes& codes) {
    hgeFrameInput input;
    input.delta = codes.delta;
    input.mouseX = codes.mouseX;
    input.mouseY = codes.mouseY;
    input.mouseOver = codes.mouseOver;
    input.character = codes.character;
    for (int k = 1; k < hgeKey::Count; ++k) {
        if (!codes.held[std::size_t(k)])
            continue;
        // A code that names an action sets only held, so its entry in keys stays false even if the
        // frame first recorded it there.
        const int action = hgeInput::ActionOf(hgeInputOfGameKey(k));
        if (action != hgeAction::None)
            input.held[std::size_t(action)] = true;
        else
            input.keys[std::size_t(k)] = true;
    }
    const int press = hgeInputOfGameKey(codes.key);
    if (hgeInput::ActionOf(press) != hgeAction::None)
        input.pressed[std::size_t(hgeInput::ActionOf(press))] = true;
    else
        input.key = codes.key;
    return input;
}

uint64_t hgeRandomState(HGE* hge) {
    return hge != nullptr ? static_cast<HgeEngine*>(hge)->RandomState() : 0;
}

void hgeSetRandomState(HGE* hge, uint64_t state) {
    if (hge != nullptr)
        static_cast<HgeEngine*>(hge)->SetRandomState(state);
}

std::string hgeUserDataFolder(HGE* hge) {
    return hge != nullptr ? static_cast<HgeEngine*>(hge)->UserDataFolder() : std::string();
}

hgeFrameInput HgeEngine::FrameInput() const {
    hgeFrameInput in;
    // The game's time of the frame: the real time, but for the pace, which only spaces frames.
    in.delta = headless_ ? delta_ : hgeGameDelta(delta_, pace_);
    in.mouseX = mouseX_;
    in.mouseY = mouseY_;
    in.mouseOver = mouseOver_;
    for (int k = 1; k < hgeKey::Count; ++k) in.keys[std::size_t(k)] = InputDown(k);
    // InputDown also counts pads and taps that ended within the frame.
    for (int a = 0; a < hgeAction::Count; ++a) in.held[std::size_t(a)] = InputDown(hgeInput::Of(a));
    const int pressedAction = hgeInput::ActionOf(frameKey_);
    if (pressedAction != hgeAction::None)
        in.pressed[std::size_t(pressedAction)] = true;
    else
        in.key = frameKey_ & 0xFF;
    in.character = frameChar_ & 0xFF;
    return in;
}

std::string HgeEngine::UserDataFolder() {
    // Until initiation each call chooses the folder afresh; an empty result means there is none.
    if (!initiated_)
        ChooseSettingsFolder();
    return settingsFolder_;
}

uint64_t HgeEngine::RandomState() const {
    return random_;
}

// Putting back a state read earlier makes Random_Int and Random_Float repeat the same sequence.
void HgeEngine::SetRandomState(uint64_t state) {
    random_ = state;
}
