// Gamepads headless: buttons, sticks and triggers as the game's keys, the right stick as the
// pointer, unplugging, and pad presses while the game is stopped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "engine/hge_pad.h"
#include "tests/engine/test_files.h"

namespace {

// Feeds gamepad input into the headless engine and checks what the game's frame function sees.
// RecordingFrame runs inside StepFrame and appends that frame's key, character and held keys to
// g_seen; Step runs one frame and returns the newest entry. Tests set buttons or axes through H(),
// step, and compare. g_seen is shared by the frame function and the fixture, so SetUp empties it
// before each test. A paused game adds no entry, and Step would then return an old one.
constexpr int kQ = hgeKey::LetterA + ('Q' - 'A');
// The top of a signed 16-bit axis. The bottom is one further out, at -32768, which the tests write
// as -kFull - 1.
constexpr int kFull = 32767;

struct Seen {
    // The key pressed in this frame and the character it typed, each 0 when there is none.
    int key, character;
    std::vector<int> held;  // of the keys the pad can hold
};
std::vector<Seen> g_seen;

bool RecordingFrame() {
    // A frame function takes no arguments, so it fetches the engine itself; the Release below
    // balances this call.
    HGE* hge = hgeCreate(HGE_VERSION);
    Seen s{hge->Input_GetKey(), hge->Input_GetChar(), {}};
    // The order of this list is the order of the keys in held. Tests compare whole vectors, so
    // their expected keys must follow it.
    for (int key : {hgeKey::LeftButton, hgeKey::RightButton, hgeKey::Ctrl, hgeKey::Space,
                    hgeKey::Escape, kQ, hgeKey::Left, hgeKey::Right, hgeKey::Up, hgeKey::Down}) {
        if (hge->Input_GetKeyState(key))
            s.held.push_back(key);
    }
    g_seen.push_back(s);
    hge->Release();
    // In HGE a frame function returns true to end the main loop.
    return false;
}

class Pad : public ::testing::Test {
  protected:
    void SetUp() override {
        g_seen.clear();
        hge_->System_SetState(hgeState::FrameFunction, RecordingFrame);
    }
    hgeHeadless* H() const { return hge_.headless(); }
    // One frame; what the game saw in it.
    Seen Step() {
        H()->StepFrame();
        return g_seen.back();
    }
    std::vector<int> HeldAfterAxis(int axis, int value) {
        // The axis keeps this value after the frame, so successive calls build on one another.
        H()->SetPadAxis(0, axis, value);
        return Step().held;
    }
    HeadlessEngine hge_;
};

using Keys = std::vector<int>;

}  // namespace

TEST_F(Pad, ButtonsPressAndHoldTheirKeysAndTypeNothing) {
    const struct {
        int button;
        int key;
    } cases[] = {
        {hgePadButton::A, hgeKey::Ctrl},        {hgePadButton::B, hgeKey::Space},
        {hgePadButton::X, hgeKey::LeftButton},  {hgePadButton::Y, hgeKey::RightButton},
        {hgePadButton::Start, hgeKey::Escape},  {hgePadButton::Back, kQ},
        {hgePadButton::DpadLeft, hgeKey::Left}, {hgePadButton::DpadRight, hgeKey::Right},
        {hgePadButton::DpadUp, hgeKey::Up},     {hgePadButton::DpadDown, hgeKey::Down},
    };
    for (const auto& c : cases) {
        H()->SetPadButton(0, c.button, true);
        Seen down = Step();
        EXPECT_EQ(down.key, c.key) << c.button;  // one press per press...
        EXPECT_EQ(down.character, 0) << c.button;
        EXPECT_EQ(down.held, Keys{c.key}) << c.button;
        Seen still = Step();
        EXPECT_EQ(still.key, 0) << c.button;
        EXPECT_EQ(still.held, Keys{c.key}) << c.button;  // ...held while held
        H()->SetPadButton(0, c.button, false);
        // The button must be up before the next case, whose check allows exactly one held key.
        EXPECT_TRUE(Step().held.empty()) << c.button;
    }
    // Buttons the game has no use for press nothing.
    H()->SetPadButton(0, hgePadButton::Guide, true);
    // Guide is still down here, so the one frame covers both buttons.
    H()->SetPadButton(0, hgePadButton::LeftShoulder, true);
    Seen none = Step();
    EXPECT_EQ(none.key, 0);
    EXPECT_TRUE(none.held.empty());
}

TEST_F(Pad, AQuickTapOfXIsOneClickHeldForOneFrame) {
    // Both changes come before the frame. Looking only at the button's state when the frame starts
    // would miss the tap.
    H()->SetPadButton(0, hgePadButton::X, true);
    H()->SetPadButton(0, hgePadButton::X, false);
    Seen tap = Step();
    EXPECT_EQ(tap.key, hgeKey::LeftButton);
    EXPECT_EQ(tap.held, Keys{hgeKey::LeftButton});
    Seen after = Step();
    EXPECT_EQ(after.key, 0);
    EXPECT_TRUE(after.held.empty());
}

TEST_F(Pad, SticksAndTriggersHoldKeysPastAThresholdAndLetGoBelowALowerOne) {
    const struct {
        int axis;
        int value;
        Keys held;
    } steps[] = {
        {hgePadAxis::LeftX, -6000, {}},  // resting off centre
        {hgePadAxis::LeftX, -12000, {hgeKey::Left}},
        {hgePadAxis::LeftX, -9000, {hgeKey::Left}},  // wavering near the edge: still held
        {hgePadAxis::LeftX, -8000, {}},
        {hgePadAxis::LeftX, -9000, {}},
        {hgePadAxis::LeftX, kFull, {hgeKey::Right}},
        {hgePadAxis::LeftX, 0, {}},
        {hgePadAxis::LeftY, -kFull - 1, {hgeKey::Up}},
        {hgePadAxis::LeftY, 20000, {hgeKey::Down}},
        {hgePadAxis::LeftY, 0, {}},
        {hgePadAxis::RightTrigger, 10000, {}},
        {hgePadAxis::RightTrigger, 20000, {hgeKey::Ctrl}},
        {hgePadAxis::RightTrigger, 0, {}},
        {hgePadAxis::LeftTrigger, kFull, {hgeKey::Space}},
        {hgePadAxis::LeftTrigger, 0, {}},
    };
    // The order of the steps matters. An axis at -9000 still holds Left after -12000 but does not
    // press it after -8000, so the pressing threshold lies above 9000 and the releasing one above
    // 8000 but no higher than 9000.
    for (const auto& s : steps) {
        EXPECT_EQ(HeldAfterAxis(s.axis, s.value), s.held) << s.axis << " " << s.value;
    }
}

TEST_F(Pad, TheKeyboardAndThePadHoldAKeyEachOnTheirOwn) {
    // Three sources hold Left at once: the keyboard, the first pad's button and the second pad's
    // stick. The key may go up only when the last of them lets go.
    H()->SetKeyHeld(hgeKey::Left, true);
    H()->SetPadButton(0, hgePadButton::DpadLeft, true);
    H()->SetPadAxis(1, hgePadAxis::LeftX, -kFull);  // a second pad
    H()->SetKeyHeld(hgeKey::Left, false);
    EXPECT_EQ(Step().held, Keys{hgeKey::Left});
    H()->SetPadButton(0, hgePadButton::DpadLeft, false);
    EXPECT_EQ(Step().held, Keys{hgeKey::Left});
    H()->SetPadAxis(1, hgePadAxis::LeftX, 0);
    EXPECT_TRUE(Step().held.empty());
}

TEST_F(Pad, UnpluggingMidBattleLetsGoOfEverythingThePadHeld) {
    H()->SetPadButton(3, hgePadButton::A, true);
    H()->SetPadButton(3, hgePadButton::X, true);
    H()->SetPadAxis(3, hgePadAxis::LeftX, -kFull);
    H()->SetPadAxis(3, hgePadAxis::LeftTrigger, kFull);
    // Uses up the presses, so the next frame shows what is held and not merely tapped.
    Step();
    // The extra parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(Step().held, (Keys{hgeKey::LeftButton, hgeKey::Ctrl, hgeKey::Space, hgeKey::Left}));
    H()->UnplugPad(3);
    EXPECT_TRUE(Step().held.empty());
    // Plugged in again, it starts afresh.
    H()->SetPadButton(3, hgePadButton::B, true);
    EXPECT_EQ(Step().held, Keys{hgeKey::Space});
    // Losing the focus lets go of the pads as of the keyboard.
    H()->ReleaseAllKeys();
    EXPECT_TRUE(Step().held.empty());
    // The button was never let go on the pad itself, so it has to come up before it can press
    // again.
    H()->SetPadButton(3, hgePadButton::B, false);
    H()->SetPadButton(3, hgePadButton::B, true);
    EXPECT_EQ(Step().held, Keys{hgeKey::Space});
}

TEST_F(Pad, TheRightStickCrossesThePictureInASecond) {
    float x, y;
    H()->SetMousePos(100, 500);
    H()->SetPadAxis(0, hgePadAxis::RightX, 7000);  // inside the dead zone
    Step();
    hge_->Input_GetMousePos(&x, &y);
    EXPECT_EQ(x, 100);
    // Half tilt for half a second at 50 frames a second: a quarter of the picture.
    H()->SetPadAxis(0, hgePadAxis::RightX, 8000 + (kFull - 8000) / 2);
    // The tilt is measured from the edge of the dead zone at 8000, so 8000 + 12383 is half speed:
    // 480 pixels a second, or 240 in 25 frames of 0.02 s.
    for (int i = 0; i < 25; ++i) Step();
    hge_->Input_GetMousePos(&x, &y);
    EXPECT_NEAR(x, 100 + 240, 1.0);
    EXPECT_EQ(y, 500);
    H()->SetPadAxis(0, hgePadAxis::RightX, kFull);
    H()->SetPadAxis(0, hgePadAxis::RightY, -kFull - 1);
    // A full second covers 960 pixels, more than the pointer has left in either direction, so it
    // must stop at the edges.
    for (int i = 0; i < 50; ++i) Step();
    hge_->Input_GetMousePos(&x, &y);
    EXPECT_EQ(x, 959);  // stops at the edge
    EXPECT_EQ(y, 0);
    // With the stick at rest the mouse leads again.
    H()->SetPadAxis(0, hgePadAxis::RightX, 0);
    H()->SetPadAxis(0, hgePadAxis::RightY, 0);
    H()->SetMousePos(300, 300);
    Step();
    H()->SetPadAxis(0, hgePadAxis::RightY, kFull);
    // One frame at full tilt moves the pointer 960 * 0.02 = 19.2 pixels from where the mouse put
    // it, not from the stick's last position.
    Step();
    hge_->Input_GetMousePos(&x, &y);
    EXPECT_EQ(x, 300);
    EXPECT_NEAR(y, 300 + 960 * 0.02, 0.01);
}

TEST_F(Pad, PadPressesEndTheHelpAndDoNotReachAPausedGame) {
    H()->SetFrameKey(hgeKey::F1);
    Step();
    std::size_t frames = g_seen.size();
    H()->SetPadButton(0, hgePadButton::A, true);  // ends the help, and does nothing else
    H()->StepFrame();
    // The game runs again in this same frame, but the press that ended the help is kept from it.
    EXPECT_EQ(g_seen.size(), frames + 1);
    EXPECT_EQ(g_seen.back().key, 0);
    H()->SetPadButton(0, hgePadButton::A, false);
    H()->SetFrameKey(hgeKey::F3);
    Step();
    frames = g_seen.size();
    H()->SetPadButton(0, hgePadButton::Start, true);
    H()->SetPadButton(0, hgePadButton::Start, false);
    // Calls StepFrame directly because no frame is recorded while paused, so Step would have
    // nothing new to return.
    H()->StepFrame();
    EXPECT_EQ(g_seen.size(), frames);
    H()->SetFrameKey(hgeKey::F3);
    // The tap of Start during the pause must be dropped, not saved up and delivered as Escape on
    // resuming.
    EXPECT_EQ(Step().key, 0);
}
