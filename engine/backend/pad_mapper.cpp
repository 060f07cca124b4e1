// The pad's layout on the game's keys: sticks and triggers become keys past a threshold, with a
// lower threshold to let go, so a stick resting near the edge does not flicker.
#include "engine/backend/pad_mapper.h"

#include <cstdlib>
#include <iterator>

namespace {

// Thresholds of 32767: a stick becomes an arrow key at a bit over a third of its way and lets
// go below a quarter; a trigger at half its pull, letting go below a third.
constexpr int kStickPress = 11500;
constexpr int kStickRelease = 8200;
constexpr int kTriggerPress = 16400;
constexpr int kTriggerRelease = 11000;
// The right stick's dead zone for the pointer: sticks rest up to about this far off centre.
constexpr int kPointerDeadZone = 8000;

// button, key it holds (virtual-key code)
struct ButtonKey {
    int button;
    int key;
};
constexpr ButtonKey kButtonKeys[] = {
    {hgePadButton::A, hgeKey::Ctrl},                      // prime fire
    {hgePadButton::B, hgeKey::Space},                     // secondary fire
    {hgePadButton::X, hgeKey::LeftButton},                // click, and prime fire
    {hgePadButton::Y, hgeKey::RightButton},               // right click
    {hgePadButton::Start, hgeKey::Escape},                // exit dialog
    {hgePadButton::Back, hgeKey::LetterA + ('Q' - 'A')},  // enemy labels
    {hgePadButton::DpadLeft, hgeKey::Left},               //
    {hgePadButton::DpadRight, hgeKey::Right},             //
    {hgePadButton::DpadUp, hgeKey::Up},                   //
    {hgePadButton::DpadDown, hgeKey::Down},               //
};

// axis, its sign (-1 for the stick's left or up side), key, press and release thresholds
struct AxisKey {
    int axis;
    int sign;
    int key;
    int press, release;
};
constexpr AxisKey kAxisKeys[] = {
    {hgePadAxis::LeftX, -1, hgeKey::Left, kStickPress, kStickRelease},
    {hgePadAxis::LeftX, 1, hgeKey::Right, kStickPress, kStickRelease},
    {hgePadAxis::LeftY, -1, hgeKey::Up, kStickPress, kStickRelease},
    {hgePadAxis::LeftY, 1, hgeKey::Down, kStickPress, kStickRelease},
    {hgePadAxis::RightTrigger, 1, hgeKey::Ctrl, kTriggerPress, kTriggerRelease},
    {hgePadAxis::LeftTrigger, 1, hgeKey::Space, kTriggerPress, kTriggerRelease},
};
static_assert(std::size(kAxisKeys) == hgePadMapper::kAxisKeyCount);

float Speed(int value) {
    if (std::abs(value) <= kPointerDeadZone)
        return 0;
    float beyond = float(std::abs(value) - kPointerDeadZone) / float(32767 - kPointerDeadZone);
    if (beyond > 1)
        beyond = 1;
    return value < 0 ? -beyond : beyond;
}

}  // namespace

void hgePadMapper::SetButton(int button, bool down) {
    if (button < 0 || button >= hgePadButton::Count)
        return;
    buttons_[std::size_t(button)] = down;
    Update();
}

void hgePadMapper::SetAxis(int axis, int value) {
    if (axis < 0 || axis >= hgePadAxis::Count)
        return;
    axes_[std::size_t(axis)] = value < -32767 ? -32767 : value;
    Update();
}

float hgePadMapper::PointerSpeedX() const {
    return Speed(axes_[hgePadAxis::RightX]);
}

float hgePadMapper::PointerSpeedY() const {
    return Speed(axes_[hgePadAxis::RightY]);
}

void hgePadMapper::Update() {
    held_ = {};
    for (const ButtonKey& b : kButtonKeys) {
        if (buttons_[std::size_t(b.button)])
            held_[std::size_t(b.key)] = true;
    }
    for (std::size_t i = 0; i < std::size(kAxisKeys); ++i) {
        const AxisKey& a = kAxisKeys[i];
        const int value = axes_[std::size_t(a.axis)] * a.sign;
        axisHeld_[i] = value >= (axisHeld_[i] ? a.release : a.press);
        if (axisHeld_[i])
            held_[std::size_t(a.key)] = true;
    }
}
