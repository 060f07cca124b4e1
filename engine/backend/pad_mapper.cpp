// The pad on the game's keys: buttons and triggers as the player bound them, sticks and triggers
// as keys past a threshold, with a lower threshold to let go, so a stick resting near the edge
// does not flicker.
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

// Buttons that stand for the mouse's while no action is bound to them: the pad's way to click
// menus, dialogs and the outfitting panel.
struct ButtonKey {
    int button;
    int key;
};
constexpr ButtonKey kPointerButtons[] = {
    {hgePadButton::X, hgeKey::LeftButton},
    {hgePadButton::Y, hgeKey::RightButton},
};

// axis, its sign (-1 for the stick's left or up side), input it gives (hgeInput), press and release
// thresholds, and the bindable input it is (-1: the left stick always moves). A trigger bound to
// nothing fires as the game's pads always have.
struct AxisKey {
    int axis;
    int sign;
    int key;
    int press, release;
    int input;
};
constexpr AxisKey kAxisKeys[] = {
    {hgePadAxis::LeftX, -1, hgeInput::Of(hgeAction::MoveLeft), kStickPress, kStickRelease, -1},
    {hgePadAxis::LeftX, 1, hgeInput::Of(hgeAction::MoveRight), kStickPress, kStickRelease, -1},
    {hgePadAxis::LeftY, -1, hgeInput::Of(hgeAction::MoveUp), kStickPress, kStickRelease, -1},
    {hgePadAxis::LeftY, 1, hgeInput::Of(hgeAction::MoveDown), kStickPress, kStickRelease, -1},
    {hgePadAxis::RightTrigger, 1, hgeInput::Of(hgeAction::PrimeFire), kTriggerPress,
     kTriggerRelease, kHgePadRightTrigger},
    {hgePadAxis::LeftTrigger, 1, hgeInput::Of(hgeAction::SecondaryFire), kTriggerPress,
     kTriggerRelease, kHgePadLeftTrigger},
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

void hgePadMapper::SetBindings(const hgeKeyBindings* bindings) {
    bindings_ = bindings;
    Update();
}

void hgePadMapper::LetGo() {
    buttons_ = {};
    axes_ = {};
    axisHeld_ = {};
    Update();
}

bool hgePadMapper::InputDown(int input) const {
    if (input >= 0 && input < hgePadButton::Count)
        return buttons_[std::size_t(input)];
    for (std::size_t i = 0; i < std::size(kAxisKeys); ++i)
        if (kAxisKeys[i].input == input && input >= 0)
            return axisHeld_[i];
    return false;
}

void hgePadMapper::Update() {
    static const hgeKeyBindings kDefaults = hgeKeyBindings::Defaults();
    const hgeKeyBindings& bindings = bindings_ != nullptr ? *bindings_ : kDefaults;
    held_ = {};
    // What a bound input stands for; an unbound one its fixed role, if it has one.
    auto hold = [&](int input, int fixedKey) {
        const int key =
            bindings.ActionOfPad(input) != hgeAction::None ? bindings.InputOfPad(input) : fixedKey;
        if (key > 0 && key < hgeInput::Count)
            held_[std::size_t(key)] = true;
    };
    for (int button = 0; button < hgePadButton::Count; ++button) {
        if (!buttons_[std::size_t(button)])
            continue;
        int fixedKey = 0;
        for (const ButtonKey& b : kPointerButtons)
            if (b.button == button)
                fixedKey = b.key;
        hold(button, fixedKey);
    }
    for (std::size_t i = 0; i < std::size(kAxisKeys); ++i) {
        const AxisKey& a = kAxisKeys[i];
        const int value = axes_[std::size_t(a.axis)] * a.sign;
        axisHeld_[i] = value >= (axisHeld_[i] ? a.release : a.press);
        if (!axisHeld_[i])
            continue;
        if (a.input < 0)
            held_[std::size_t(a.key)] = true;
        else
            hold(a.input, a.key);
    }
}
