// A frame's input as the game reads it (actions, whichever keys give them) and its translation to
// and from a replay file's codes: what a sector's recording and its playback rest on.
#include "engine/frame_input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/hge_headless.h"
#include "engine/hge_pad.h"
#include "engine/settings_file.h"
#include "tests/engine/test_files.h"

namespace {

constexpr int kKeyA = hgeKey::LetterA;
// SDL's code of the right Ctrl key (its scan code, 228, marked as one): names fold it into the left
// one, the desktop does not.
constexpr int32_t kRightCtrl = (1 << 30) | 228;

hgeFrameInput g_read;

bool ReadingFrame() {
    HGE* hge = hgeCreate(HGE_VERSION);
    g_read = hgeReadFrameInput(hge);
    hge->Release();
    return false;
}

class FrameInput : public ::testing::Test {
  protected:
    void SetUp() override { Start(); }
    void TearDown() override {
        hge_.reset();
        hgeUseSettingsFolder(nullptr);
    }
    // A fresh engine; with a settings file of the bindings given, when given.
    void Start(const hgeKeyBindings* bindings = nullptr) {
        hge_.reset();
        if (bindings != nullptr) {
            hgeSettings settings;
            settings.bindings = *bindings;
            dir_.Write("settings.txt", hgeSettingsText(settings));
            hgeUseSettingsFolder(dir_.Path().c_str());
        }
        hge_ = std::make_unique<HeadlessEngine>();
        (*hge_)->System_SetState(hgeState::FrameFunction, ReadingFrame);
    }
    hgeHeadless* H() const { return hge_->headless(); }
    void Desktop(const char* key, bool down) {
        H()->SetDesktopKey(std::string(key) == "Right Ctrl" ? kRightCtrl : hgeKeycodeFromName(key),
                           down);
    }
    TempFolder dir_;
    std::unique_ptr<HeadlessEngine> hge_;
};

}  // namespace

// The keys of the default layout and the pad's buttons are read as the actions they stand for;
// the pointer's buttons and the keys of no action as themselves.
TEST_F(FrameInput, KeysAndPadsAreReadAsTheirActions) {
    H()->SetDelta(0.015f);
    H()->SetMousePos(312.5f, 40);
    H()->SetKeyHeld(hgeKey::Up, true);
    H()->SetKeyHeld(hgeKey::LeftButton, true);
    H()->SetFrameKey(hgeKey::Backspace);
    H()->SetFrameChar('a');
    H()->SetPadButton(0, hgePadButton::A, true);
    H()->StepFrame();
    EXPECT_FLOAT_EQ(g_read.delta, 0.015f);
    EXPECT_FLOAT_EQ(g_read.mouseX, 312.5f);
    EXPECT_EQ(g_read.key, hgeKey::Backspace);
    EXPECT_EQ(g_read.character, 'a');
    EXPECT_TRUE(g_read.ActionHeld(hgeAction::MoveUp));
    EXPECT_TRUE(g_read.ActionHeld(hgeAction::PrimeFire)) << "the pad's A is prime fire";
    EXPECT_EQ(g_read.held.count(), 2u);
    EXPECT_TRUE(g_read.KeyHeld(hgeKey::LeftButton));
    EXPECT_EQ(g_read.keys.count(), 1u) << "an action's key is not a key of the frame";
    EXPECT_TRUE(g_read.pressed.none());
    // A press of an action's key is the action's press, not a key's.
    H()->SetFrameKey(kKeyA + ('Q' - 'A'));
    H()->StepFrame();
    EXPECT_TRUE(g_read.ActionPressed(hgeAction::EnemyLabels));
    EXPECT_EQ(g_read.key, 0);
    EXPECT_TRUE(g_read.AnyPress());
}

// A key the player bound reaches the game as the action, and the key it replaced gives nothing.
TEST_F(FrameInput, AReboundKeyGivesItsActionAndNoDefaultKey) {
    hgeKeyBindings b = hgeKeyBindings::Defaults();
    b.BindKey(hgeAction::PrimeFire, 2, hgeKeycodeFromName("P"));  // in the place of X
    Start(&b);
    Desktop("P", true);
    H()->StepFrame();
    EXPECT_TRUE(g_read.ActionHeld(hgeAction::PrimeFire));
    EXPECT_TRUE(g_read.ActionPressed(hgeAction::PrimeFire));
    EXPECT_EQ(g_read.key, 0);
    EXPECT_TRUE(g_read.keys.none());
    Desktop("P", false);
    Desktop("X", true);
    H()->StepFrame();
    EXPECT_TRUE(g_read.held.none()) << "X moved away from prime fire";
    EXPECT_FALSE(g_read.AnyPress());
}

// Two keys held that give the same action: letting go of one leaves the action held, letting go
// of both ends it.
TEST_F(FrameInput, TheActionLastsWhileAnyOfItsKeysIsHeld) {
    hgeKeyBindings rebound = hgeKeyBindings::Defaults();
    rebound.BindKey(hgeAction::PrimeFire, 2, hgeKeycodeFromName("P"));
    const struct {
        const char* what;
        const char *first, *second;
        bool rebind;
    } cases[] = {
        {"both Ctrl keys", "Left Ctrl", "Right Ctrl", false},
        {"Ctrl and Shift", "Left Ctrl", "Right Shift", false},
        {"a rebound key, then the key beside it", "P", "Left Ctrl", true},
        {"a default key, then the rebound key beside it", "Left Shift", "P", true},
    };
    for (const auto& c : cases) {
        Start(c.rebind ? &rebound : nullptr);
        Desktop(c.first, true);
        Desktop(c.second, true);
        H()->StepFrame();
        EXPECT_TRUE(g_read.ActionHeld(hgeAction::PrimeFire)) << c.what;
        Desktop(c.first, false);
        H()->StepFrame();
        EXPECT_TRUE(g_read.ActionHeld(hgeAction::PrimeFire)) << c.what << ": one let go";
        Desktop(c.second, false);
        H()->StepFrame();
        EXPECT_FALSE(g_read.ActionHeld(hgeAction::PrimeFire)) << c.what << ": both let go";
    }
}

// A replay file keeps an action under its first default key's code and reads any default key's
// code as the action, so files written before hold the same frames; the rest is kept as it is.
TEST(FrameCodes, ActionsTravelAsTheirDefaultKeysCodesBothWays) {
    hgeFrameInput in;
    in.delta = 0.02f;
    in.mouseX = 10;
    in.mouseY = 20;
    in.mouseOver = false;
    in.character = 'z';
    in.held[hgeAction::PrimeFire] = in.held[hgeAction::MoveDown] = true;
    in.pressed[hgeAction::Pause] = true;
    in.keys[hgeKey::RightButton] = true;
    const hgeFrameCodes codes = hgeCodesOfFrame(in);
    EXPECT_TRUE(codes.held[hgeKey::Ctrl]);
    EXPECT_TRUE(codes.held[hgeKey::Down]);
    EXPECT_TRUE(codes.held[hgeKey::RightButton]);
    EXPECT_EQ(codes.held.count(), 3u);
    EXPECT_EQ(codes.key, hgeKey::Pause);
    EXPECT_EQ(codes.character, 'z');
    EXPECT_EQ(hgeFrameOfCodes(codes), in);

    // Codes as an older recording may hold them: Shift for prime fire, a letter of no action.
    hgeFrameCodes old;
    old.held[hgeKey::Shift] = old.held[kKeyA + ('S' - 'A')] = old.held[kKeyA + 1] = true;
    old.key = hgeKey::LeftButton;
    const hgeFrameInput read = hgeFrameOfCodes(old);
    EXPECT_TRUE(read.ActionHeld(hgeAction::PrimeFire));
    EXPECT_TRUE(read.ActionHeld(hgeAction::MoveDown));
    EXPECT_EQ(read.held.count(), 2u);
    EXPECT_TRUE(read.KeyHeld(kKeyA + 1));
    EXPECT_EQ(read.key, hgeKey::LeftButton);
    EXPECT_TRUE(read.pressed.none());
    old.key = hgeKey::F3;  // the second of pause's default keys
    EXPECT_TRUE(hgeFrameOfCodes(old).ActionPressed(hgeAction::Pause));
}

// Reading the generator's state draws nothing, and setting it back repeats the very numbers
// that followed, of both kinds of draw.
TEST_F(FrameInput, TheGeneratorsStateIsReadWithoutDrawingAndSetBackWhole) {
    HGE* hge = hge_->get();
    hge->Random_Seed(77);
    hge->Random_Int(0, 1000);
    const uint64_t state = hgeRandomState(hge);
    EXPECT_EQ(hgeRandomState(hge), state) << "reading it twice draws nothing";
    std::vector<float> first;
    for (int k = 0; k < 8; ++k) {
        first.push_back(static_cast<float>(hge->Random_Int(0, 1 << 30)));
        first.push_back(hge->Random_Float(-1, 1));
    }
    EXPECT_NE(hgeRandomState(hge), state);
    hgeSetRandomState(hge, state);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(static_cast<float>(hge->Random_Int(0, 1 << 30)), first[2 * k]) << k;
        EXPECT_EQ(hge->Random_Float(-1, 1), first[2 * k + 1]) << k;
    }
}
