// Reading a frame's input for a recording, and putting a recorded frame's input in its place.
#include <algorithm>
#include <iterator>

#include "engine/backend/engine_impl.h"
#include "engine/frame_input.h"

// Copies one frame's timing, mouse and key state out of the engine through its public calls, and
// lets such a copy stand in for the live devices until it is taken back. The free functions accept
// a null engine and forward to HgeEngine members. Begin and end work as a pair around shared saved
// fields, with overriding_ telling whether those hold the real state. The random state is read and
// set separately, so an override leaves it alone.
hgeFrameInput hgeReadFrameInput(HGE* hge) {
    hgeFrameInput in;
    if (hge == nullptr)
        return in;
    in.delta = hge->Timer_GetDelta();
    hge->Input_GetMousePos(&in.mouseX, &in.mouseY);
    in.mouseOver = hge->Input_IsMouseOver();
    // Only the low byte is kept, so 0x141 would be recorded as 0x41.
    in.key = hge->Input_GetKey() & 0xFF;
    in.character = hge->Input_GetChar() & 0xFF;
    for (int k = 0; k < hgeKey::Count; ++k) in.held[k] = hge->Input_GetKeyState(k);
    return in;
}

void hgeBeginInputOverride(HGE* hge, const hgeFrameInput& input) {
    // The cast is unchecked at run time, so the pointer must really refer to an HgeEngine.
    if (hge != nullptr)
        static_cast<HgeEngine*>(hge)->BeginInputOverride(input);
}

void hgeEndInputOverride(HGE* hge) {
    if (hge != nullptr)
        static_cast<HgeEngine*>(hge)->EndInputOverride();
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

void HgeEngine::BeginInputOverride(const hgeFrameInput& input) {
    // Only the first of several begins in a row saves; a later one would otherwise store the
    // previous recorded frame as the real input.
    if (!overriding_) {
        // The devices' state goes aside whole; the recorded frame stands in for all of it.
        realInput_.delta = delta_;
        realInput_.mouseX = mouseX_;
        realInput_.mouseY = mouseY_;
        realInput_.mouseOver = mouseOver_;
        realInput_.key = frameKey_;
        realInput_.character = frameChar_;
        std::copy(std::begin(keys_), std::end(keys_), std::begin(realKeys_));
        std::copy(std::begin(pressedThisFrame_), std::end(pressedThisFrame_),
                  std::begin(realPressed_));
        std::copy(std::begin(padHolds_), std::end(padHolds_), std::begin(realPadHolds_));
        overriding_ = true;
    }
    delta_ = input.delta;
    mouseX_ = input.mouseX;
    mouseY_ = input.mouseY;
    mouseOver_ = input.mouseOver;
    frameKey_ = input.key;
    frameChar_ = input.character;
    for (int k = 0; k < hgeKey::Count; ++k) {
        keys_[k] = input.held[k];
        // The recording carries held keys but no per-key presses or pad holds, so both are cleared
        // to keep live ones from leaking in.
        pressedThisFrame_[k] = false;
        padHolds_[k] = 0;
    }
}

void HgeEngine::EndInputOverride() {
    // Without a begin, the saved fields must not overwrite live input.
    if (!overriding_)
        return;
    overriding_ = false;
    delta_ = realInput_.delta;
    mouseX_ = realInput_.mouseX;
    mouseY_ = realInput_.mouseY;
    mouseOver_ = realInput_.mouseOver;
    frameKey_ = realInput_.key;
    frameChar_ = realInput_.character;
    std::copy(std::begin(realKeys_), std::end(realKeys_), std::begin(keys_));
    std::copy(std::begin(realPressed_), std::end(realPressed_), std::begin(pressedThisFrame_));
    std::copy(std::begin(realPadHolds_), std::end(realPadHolds_), std::begin(padHolds_));
}

std::string HgeEngine::UserDataFolder() {
    // Before initiation the folder is chosen here, on each call.
    if (!initiated_)
        ChooseSettingsFolder();
    return settingsFolder_;
}

uint64_t HgeEngine::RandomState() const {
    return random_;
}

void HgeEngine::SetRandomState(uint64_t state) {
    random_ = state;
}
