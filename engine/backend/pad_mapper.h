// One gamepad seen as the actions and mouse buttons the game reads, and its right stick as
// a pointer speed.
#pragma once

#include <array>

#include "engine/hge.h"
#include "engine/hge_pad.h"
#include "engine/keymap.h"

class hgePadMapper {
  public:
    using Keys = std::array<bool, hgeInput::Count>;  // by hgeInput

    void SetButton(int button, bool down);
    void SetAxis(int axis, int value);
    // The player's bindings the buttons and triggers follow (the game's own layout while none
    // are given); the pointer must outlive the mapper or be given again.
    void SetBindings(const hgeKeyBindings* bindings);
    // Every button and axis at rest, as when the pad is unplugged; the bindings stay.
    void LetGo();

    // Whether a bindable input (a button, or a trigger past its threshold) is down now.
    bool InputDown(int input) const;

    // The inputs (actions, and the mouse buttons) the pad holds now.
    const Keys& Held() const { return held_; }
    // The right stick as a pointer speed in screens per second, -1..1 on each axis, 0 inside
    // the dead zone.
    float PointerSpeedX() const;
    float PointerSpeedY() const;

    // Sticks and triggers that stand for keys: four stick directions and two triggers.
    static constexpr std::size_t kAxisKeyCount = 6;

  private:
    void Update();

    std::array<bool, hgePadButton::Count> buttons_ = {};
    std::array<int, hgePadAxis::Count> axes_ = {};
    std::array<bool, kAxisKeyCount> axisHeld_ = {};
    Keys held_ = {};
    const hgeKeyBindings* bindings_ = nullptr;
};
