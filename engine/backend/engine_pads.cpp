// Gamepads through SDL's game controllers: plugging, buttons and axes onto the game's keys, and
// the right stick onto the system pointer.
#include <algorithm>

#include "engine/backend/engine_impl.h"

static_assert(SDL_CONTROLLER_BUTTON_A == hgePadButton::A &&
              SDL_CONTROLLER_BUTTON_Y == hgePadButton::Y &&
              SDL_CONTROLLER_BUTTON_BACK == hgePadButton::Back &&
              SDL_CONTROLLER_BUTTON_START == hgePadButton::Start &&
              SDL_CONTROLLER_BUTTON_DPAD_UP == hgePadButton::DpadUp &&
              SDL_CONTROLLER_BUTTON_DPAD_RIGHT == hgePadButton::DpadRight);
static_assert(SDL_CONTROLLER_AXIS_LEFTX == hgePadAxis::LeftX &&
              SDL_CONTROLLER_AXIS_RIGHTY == hgePadAxis::RightY &&
              SDL_CONTROLLER_AXIS_TRIGGERLEFT == hgePadAxis::LeftTrigger &&
              SDL_CONTROLLER_AXIS_TRIGGERRIGHT == hgePadAxis::RightTrigger);

void HgeEngine::StartPads() {
    // Without joystick support the game still runs on keys and the mouse. Pads plugged in
    // already announce themselves with an added event, as later ones do.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void HgeEngine::OpenPad(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr)
        return;
    int id = int(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)));
    Pad& pad = pads_[id];
    if (pad.controller != nullptr) {
        SDL_GameControllerClose(controller);  // announced twice: give back the second opening
        return;
    }
    pad.controller = controller;
    pad.mapper.SetBindings(&bindings_);
}

void HgeEngine::SetPadButton(int pad, int button, bool down) {
    Pad& p = pads_[pad];
    p.mapper.SetBindings(&bindings_);
    const hgePadMapper before = p.mapper;
    p.mapper.SetButton(button, down);
    PadChanged(p);
    SettingsPadPresses(before, p.mapper);
}

void HgeEngine::SetPadAxis(int pad, int axis, int value) {
    Pad& p = pads_[pad];
    p.mapper.SetBindings(&bindings_);
    const hgePadMapper before = p.mapper;
    p.mapper.SetAxis(axis, value);
    PadChanged(p);
    SettingsPadPresses(before, p.mapper);
}

void HgeEngine::UnplugPad(int pad) {
    auto it = pads_.find(pad);
    if (it == pads_.end())
        return;
    it->second.mapper.LetGo();
    PadChanged(it->second);
    if (it->second.controller != nullptr)
        SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
}

void HgeEngine::PadChanged(Pad& pad) {
    const hgePadMapper::Keys& now = pad.mapper.Held();
    for (int key = 0; key < hgeInput::Count; ++key) {
        const std::size_t k = std::size_t(key);
        if (now[k] == pad.held[k])
            continue;
        if (!now[k]) {
            --padHolds_[key];
            continue;
        }
        // A press from the pad is a press of its key, as from the keyboard, but types nothing.
        if (padHolds_[key]++ == 0 && !ComfortKey(key, false)) {
            pressedThisFrame_[key] = true;
            PushKey(key, false);
        }
    }
    pad.held = now;
}

void HgeEngine::MovePadPointer(float seconds) {
    float vx = 0, vy = 0;
    for (const auto& [id, pad] : pads_) {
        vx += pad.mapper.PointerSpeedX();
        vy += pad.mapper.PointerSpeedY();
    }
    if (vx == 0 && vy == 0) {
        padPointerMoving_ = false;
        return;
    }
    // The stick takes the pointer from wherever the mouse left it, then keeps its own
    // position between frames so slow movements below a pixel a frame still add up.
    if (!padPointerMoving_) {
        padPointerX_ = mouseX_;
        padPointerY_ = mouseY_;
        padPointerMoving_ = true;
    }
    // At full tilt the pointer crosses the picture in a second.
    vx = std::clamp(vx, -1.0f, 1.0f);
    vy = std::clamp(vy, -1.0f, 1.0f);
    padPointerX_ = std::clamp(padPointerX_ + vx * float(width_) * seconds, 0.0f, float(width_ - 1));
    padPointerY_ =
        std::clamp(padPointerY_ + vy * float(height_) * seconds, 0.0f, float(height_ - 1));
    if (window_ != nullptr && renderer_ != nullptr) {
        int wx = 0, wy = 0;
        SDL_RenderLogicalToWindow(renderer_, padPointerX_, padPointerY_, &wx, &wy);
        SDL_WarpMouseInWindow(window_, wx, wy);
    }
    mouseX_ = padPointerX_;
    mouseY_ = padPointerY_;
    mouseOver_ = true;
}

void HgeEngine::ClosePads() {
    for (auto& [id, pad] : pads_) {
        if (pad.controller != nullptr)
            SDL_GameControllerClose(pad.controller);
    }
    pads_.clear();
    std::fill(std::begin(padHolds_), std::end(padHolds_), 0);
    padPointerMoving_ = false;
}
