// Typing and pausing through the windowed engine's real event path, under SDL's dummy video
// driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/frame_input.h"
#include "engine/hge.h"
#include "engine/hge_desktop_events.h"
#include "engine/hge_pad.h"

namespace {

// One desktop event of a test script.
struct DesktopEvent {
    enum Kind { Down, Up, Repeat, Text, PadDown, PadUp, PadGone } kind;
    const char* what;    // key name, or the typed text
    unsigned later = 0;  // loop passes after the second (paused ones count: they reach a
                         // stopped engine); counted in passes, not time, so a busy machine
                         // changes nothing
};

const std::vector<DesktopEvent>* g_script = nullptr;
int g_frame = 0;
// An edit line that follows the area-name field's rule: a typed character is added, Backspace
// takes the last one away.
std::string g_text;
// (press, character) of the frames that had one: the press is a key of no action by its code, or
// an action as its hgeInput.
std::vector<std::pair<int, int>> g_presses;
std::vector<bool> g_ctrlHeld;  // of each frame

bool Push(const DesktopEvent& e) {
    switch (e.kind) {
        case DesktopEvent::Text:
            return hgePushDesktopText(e.what, e.later);
        case DesktopEvent::PadDown:
        case DesktopEvent::PadUp:
            return hgePushDesktopPadButton(7, e.what, e.kind == DesktopEvent::PadDown, e.later);
        case DesktopEvent::PadGone:
            return hgePushDesktopPadRemoved(7, e.later);
        default:
            return hgePushDesktopKey(e.what, e.kind != DesktopEvent::Up,
                                     e.kind == DesktopEvent::Repeat, e.later);
    }
}

int Press(const hgeFrameInput& in) {
    for (int a = 0; a < hgeAction::Count; ++a)
        if (in.ActionPressed(a))
            return hgeInput::Of(a);
    return in.key;
}

constexpr int In(int action) {
    return hgeInput::Of(action);
}

bool TypingFrame() {
    HGE* hge = hgeCreate(HGE_VERSION);
    const hgeFrameInput in = hgeReadFrameInput(hge);
    const int key = Press(in);
    const int character = in.character;
    g_ctrlHeld.push_back(in.ActionHeld(hgeAction::PrimeFire));
    hge->Release();
    if (key != 0 || character != 0)
        g_presses.emplace_back(key, character);
    if (character >= 32)
        g_text += char(character);
    else if (key == hgeKey::Backspace && !g_text.empty())
        g_text.pop_back();
    if (g_frame == 0) {
        // Everything arrives between this frame and the next, as from a fast typist.
        for (const DesktopEvent& e : *g_script) {
            bool pushed = Push(e);
            EXPECT_TRUE(pushed) << e.what;
        }
    }
    return ++g_frame > 20;
}

struct FrameTimes {
    double wall;  // seconds of the test's own clock
    float delta, time;
};
std::vector<FrameTimes> g_times;

// Pauses after the third frame and resumes 40 passes of the loop later (0.8 s at 50 a second):
// while paused the engine calls no frame function that could push the key.
bool PausingFrame() {
    HGE* hge = hgeCreate(HGE_VERSION);
    g_times.push_back(
        {std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(),
         hge->Timer_GetDelta(), hge->Timer_GetTime()});
    hge->Release();
    if (g_frame == 3) {
        EXPECT_TRUE(hgePushDesktopKey("Pause", true));
        EXPECT_TRUE(hgePushDesktopKey("Pause", false));
        EXPECT_TRUE(hgePushDesktopKey("F3", true, false, 40));
        EXPECT_TRUE(hgePushDesktopKey("F3", false, false, 41));
    }
    return ++g_frame > 10;
}

// Plugs a virtual pad in on frame 2, presses A and tilts the left stick on frame 5, unplugs it
// on frame 9; records whether Ctrl and Left are held in each frame.
int g_pad = -1;
std::vector<std::pair<bool, bool>> g_padHeld;

bool PadFrame() {
    HGE* hge = hgeCreate(HGE_VERSION);
    g_padHeld.emplace_back(hge->Input_GetKeyState(hgeKey::Ctrl),
                           hge->Input_GetKeyState(hgeKey::Left));
    hge->Release();
    if (g_frame == 2) {
        g_pad = hgeAttachDesktopPad();
        EXPECT_GE(g_pad, 0);
    } else if (g_frame == 5) {
        EXPECT_TRUE(hgeSetDesktopPadButton(g_pad, hgePadButton::A, true));
        EXPECT_TRUE(hgeSetDesktopPadAxis(g_pad, hgePadAxis::LeftX, -30000));
    } else if (g_frame == 9) {
        EXPECT_TRUE(hgeDetachDesktopPad(g_pad));
    }
    return ++g_frame > 14;
}

// Opens the settings on frame 0 with F2 and, from timers while the game stands still, binds J
// to moving up and closes them; J is then held. Records the game's keys and whether Up is held.
std::vector<bool> g_upHeld;

bool RebindingFrame() {
    HGE* hge = hgeCreate(HGE_VERSION);
    const hgeFrameInput in = hgeReadFrameInput(hge);
    const int key = Press(in);
    g_upHeld.push_back(in.ActionHeld(hgeAction::MoveUp));
    hge->Release();
    if (key != 0)
        g_presses.emplace_back(key, 0);
    if (g_frame == 0) {
        const struct {
            const char* key;
            bool down;
            unsigned passes;  // of the window loop after the next one
        } events[] = {
            // A wide margin before the screen's keys: it opens only after the next frame.
            {"F2", true, 0},    {"F2", false, 0},    {"Down", true, 30},   {"Down", false, 31},
            {"Down", true, 32}, {"Down", false, 33}, {"Return", true, 34}, {"Return", false, 35},
            {"J", true, 36},    {"J", false, 37},    {"Escape", true, 45}, {"Escape", false, 46},
            {"J", true, 60},    {"J", false, 80},
        };
        for (const auto& e : events) EXPECT_TRUE(hgePushDesktopKey(e.key, e.down, false, e.passes));
    }
    return ++g_frame > 120;
}

class WindowEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The dummy driver's window never has the keyboard focus, and SDL drops pad events
        // for an application without it unless told otherwise.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        hgeUseHeadless(false);
        hgeUseSettingsFolder("");  // the player's own volume stays untouched
        hge_ = hgeCreate(HGE_VERSION);
        ASSERT_EQ(hge_->Headless(), nullptr);
        hge_->System_SetState(hgeState::FrameFunction, TypingFrame);
        hge_->System_SetState(hgeState::FixedFps, 100);
        ASSERT_TRUE(hge_->System_Initiate()) << hge_->System_GetErrorMessage();
    }
    void TearDown() override {
        hge_->System_Shutdown();
        hge_->Release();
        hgeUseHeadless(true);
        hgeUseSettingsFolder(nullptr);
    }
    // Runs the windowed loop over a script that starts from "Tarnwillow"; the edit line after.
    std::string Type(const std::vector<DesktopEvent>& script) {
        g_script = &script;
        g_frame = 0;
        g_text = "Tarnwillow";
        g_presses.clear();
        g_ctrlHeld.clear();
        EXPECT_TRUE(hge_->System_Start());
        return g_text;
    }
    HGE* hge_ = nullptr;
};

using E = DesktopEvent;

}  // namespace

TEST_F(WindowEvents, KeysAndTheirCharactersArriveInTheSameFrame) {
    const struct {
        const char* what;
        std::vector<DesktopEvent> script;
        std::string expected;
    } cases[] = {
        {"Backspace then b",
         {{E::Down, "Backspace"},
          {E::Up, "Backspace"},
          {E::Down, "B"},
          {E::Text, "b"},
          {E::Up, "B"}},
         "Tarnwillob"},
        {"Shift+A, Backspace, c",
         {{E::Down, "Left Shift"},
          {E::Down, "A"},
          {E::Text, "A"},
          {E::Up, "A"},
          {E::Up, "Left Shift"},
          {E::Down, "Backspace"},
          {E::Up, "Backspace"},
          {E::Down, "C"},
          {E::Text, "c"},
          {E::Up, "C"}},
         "Tarnwillowc"},
        {"held Backspace repeats",
         {{E::Down, "Backspace"}, {E::Repeat, "Backspace"}, {E::Repeat, "Backspace"}},
         "Tarnwil"},
        // Text from an input method comes without a key of its own, after the Backspace.
        {"text without a key", {{E::Down, "Backspace"}, {E::Text, "\xC3\xA9"}}, "Tarnwillo\xE9"},
        // A key the game has no code for still types its character.
        {"a comma", {{E::Down, ","}, {E::Text, ","}}, "Tarnwillow,"},
        // The key that ends the key help types nothing, whatever arrives with it.
        {"a letter ends the help",
         {{E::Down, "F1"}, {E::Up, "F1"}, {E::Down, "B", 5}, {E::Text, "b", 5}, {E::Up, "B", 6}},
         "Tarnwillow"},
        // Keys pressed while paused are not kept for later.
        {"typing while paused",
         {{E::Down, "F3"},
          {E::Down, "B", 5},
          {E::Text, "b", 5},
          {E::Down, "Backspace", 6},
          {E::Down, "F3", 7}},
         "Tarnwillow"},
        {"a pad's B types no blank", {{E::PadDown, "b"}, {E::PadUp, "b"}}, "Tarnwillow"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Type(c.script), c.expected) << c.what;
    }
}

TEST_F(WindowEvents, ATypingKeyBringsItsCharacterAndShiftBringsNone) {
    Type({{E::Down, "Left Shift"},
          {E::Down, "A"},
          {E::Text, "A"},
          {E::Down, "Space"},
          {E::Text, " "},
          {E::Down, "Return"}});
    std::vector<std::pair<int, int>> expected = {{In(hgeAction::PrimeFire), 0},
                                                 {In(hgeAction::MoveLeft), 'A'},
                                                 {In(hgeAction::SecondaryFire), ' '},
                                                 {hgeKey::Enter, 0}};
    EXPECT_EQ(g_presses, expected);
}

TEST_F(WindowEvents, AfterAPauseTheFirstFrameDoesNotMakeUpForIt) {
    hge_->System_SetState(hgeState::FrameFunction, PausingFrame);
    hge_->System_SetState(hgeState::FixedFps, 50);
    g_frame = 0;
    g_times.clear();
    ASSERT_TRUE(hge_->System_Start());
    ASSERT_EQ(g_times.size(), 11u);
    // Frame 4 read the Pause key; frame 5 is the first after the pause. Between them the loop
    // passed 39 times without calling the game, paced at 50 a second: at least 0.7 s of the
    // wall clock however busy the machine, and more when it is busy.
    const FrameTimes& before = g_times[4];
    const FrameTimes& after = g_times[5];
    const double wall = after.wall - before.wall;
    const double played = after.time - before.time;
    // The game's clock moved by the last pass alone, which is the frame's delta; the pause is
    // skipped, not made up for.
    EXPECT_NEAR(played, after.delta, 1e-3);
    EXPECT_LT(played, wall - 0.35) << "wall " << wall;
}

TEST_F(WindowEvents, PadButtonsArriveAsKeysAndAnUnpluggedPadLetsGo) {
    Type({{E::PadDown, "b"},
          {E::PadUp, "b"},
          {E::PadDown, "start"},
          {E::PadDown, "a"},
          {E::PadGone, "", 4}});
    std::vector<std::pair<int, int>> expected = {{In(hgeAction::SecondaryFire), 0},
                                                 {In(hgeAction::ExitDialog), 0},
                                                 {In(hgeAction::PrimeFire), 0}};
    EXPECT_EQ(g_presses, expected);
    ASSERT_EQ(g_ctrlHeld.size(), 21u);
    EXPECT_TRUE(g_ctrlHeld[2]);
    EXPECT_FALSE(g_ctrlHeld.back());
}

TEST_F(WindowEvents, APadPluggedInMidGameHoldsKeysUntilUnplugged) {
    hge_->System_SetState(hgeState::FrameFunction, PadFrame);
    g_frame = 0;
    g_padHeld.clear();
    ASSERT_TRUE(hge_->System_Start());
    ASSERT_EQ(g_padHeld.size(), 15u);
    const std::pair<bool, bool> none{false, false}, both{true, true};
    EXPECT_EQ(g_padHeld[5], none);
    EXPECT_EQ(g_padHeld[7], both);
    EXPECT_EQ(g_padHeld[9], both);
    EXPECT_EQ(g_padHeld[11], none);
    EXPECT_EQ(g_padHeld[14], none);
}

TEST_F(WindowEvents, TheSettingsScreenTakesTheKeysAndABoundKeyDrivesItsAction) {
    hge_->System_SetState(hgeState::FrameFunction, RebindingFrame);
    g_frame = 0;
    g_presses.clear();
    g_upHeld.clear();
    ASSERT_TRUE(hge_->System_Start());
    // Nothing pressed on the screen reached the game; J, pressed after, moved up.
    std::vector<std::pair<int, int>> expected = {{In(hgeAction::MoveUp), 0}};
    EXPECT_EQ(g_presses, expected);
    EXPECT_NE(std::find(g_upHeld.begin(), g_upHeld.end(), true), g_upHeld.end());
    EXPECT_FALSE(g_upHeld.back());
}
