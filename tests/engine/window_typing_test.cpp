// Typing through the windowed engine's real event path, under SDL's dummy video driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/hge.h"
#include "engine/hge_desktop_events.h"

namespace {

// One desktop event of a test script.
struct DesktopEvent {
    enum Kind { Down, Up, Repeat, Text } kind;
    const char* what;  // key name, or the typed text
};

const std::vector<DesktopEvent>* g_script = nullptr;
int g_frame = 0;
// An edit line that follows the area-name field's rule: a typed character is added, Backspace
// takes the last one away.
std::string g_text;
std::vector<std::pair<int, int>> g_presses;  // (key, character) of the frames that had one

bool TypingFrame() {
    HGE* hge = hgeCreate(HGE_VERSION);
    int key = hge->Input_GetKey();
    int character = hge->Input_GetChar();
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
            bool pushed = e.kind == DesktopEvent::Text
                              ? hgePushDesktopText(e.what)
                              : hgePushDesktopKey(e.what, e.kind != DesktopEvent::Up,
                                                  e.kind == DesktopEvent::Repeat);
            EXPECT_TRUE(pushed) << e.what;
        }
    }
    return ++g_frame > 20;
}

class WindowTyping : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        hgeUseHeadless(false);
        hge_ = hgeCreate(HGE_VERSION);
        ASSERT_EQ(hge_->Headless(), nullptr);
        hge_->System_SetState(hgeState::FrameFunction, TypingFrame);
        ASSERT_TRUE(hge_->System_Initiate()) << hge_->System_GetErrorMessage();
    }
    void TearDown() override {
        hge_->System_Shutdown();
        hge_->Release();
        hgeUseHeadless(true);
    }
    // Runs the windowed loop over a script that starts from "Tarnwillow"; the edit line after.
    std::string Type(const std::vector<DesktopEvent>& script) {
        g_script = &script;
        g_frame = 0;
        g_text = "Tarnwillow";
        g_presses.clear();
        EXPECT_TRUE(hge_->System_Start());
        return g_text;
    }
    HGE* hge_ = nullptr;
};

using E = DesktopEvent;

}  // namespace

TEST_F(WindowTyping, KeysAndTheirCharactersArriveInTheSameFrame) {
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
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Type(c.script), c.expected) << c.what;
    }
}

TEST_F(WindowTyping, ATypingKeyBringsItsCharacterAndShiftBringsNone) {
    Type({{E::Down, "Left Shift"},
          {E::Down, "A"},
          {E::Text, "A"},
          {E::Down, "Space"},
          {E::Text, " "},
          {E::Down, "Return"}});
    std::vector<std::pair<int, int>> expected = {
        {hgeKey::Shift, 0}, {hgeKey::LetterA, 'A'}, {hgeKey::Space, ' '}, {hgeKey::Enter, 0}};
    EXPECT_EQ(g_presses, expected);
}
