// A frame's input as the game reads it, and a recorded frame's input standing in for it: what a
// sector's recording and its playback rest on.
#include "engine/frame_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/hge_headless.h"
#include "engine/hge_pad.h"
#include "tests/engine/test_files.h"

namespace {

hgeFrameInput g_read;
const hgeFrameInput* g_stand_in = nullptr;

// Reads the frame's input, with the stand-in (when there is one) put in its place.
bool ReadingFrame() {
    HGE* hge = hgeCreate(HGE_VERSION);
    if (g_stand_in != nullptr)
        hgeBeginInputOverride(hge, *g_stand_in);
    g_read = hgeReadFrameInput(hge);
    hge->Release();
    return false;
}

class FrameInput : public ::testing::Test {
  protected:
    void SetUp() override {
        g_stand_in = nullptr;
        hge_->System_SetState(hgeState::FrameFunction, ReadingFrame);
    }
    void TearDown() override { hgeEndInputOverride(hge_.get()); }
    hgeHeadless* H() const { return hge_.headless(); }
    HeadlessEngine hge_;
};

}  // namespace

// A pad's button is read as the key it stands for, so a replay holds the game's keys whatever
// the bindings or the device.
TEST_F(FrameInput, ThePadsAndTheKeysAreReadAsTheGamesKeys) {
    H()->SetDelta(0.015f);
    H()->SetMousePos(312.5f, 40);
    H()->SetKeyHeld(hgeKey::Up, true);
    H()->SetFrameKey(hgeKey::LetterA);
    H()->SetFrameChar('a');
    H()->SetPadButton(0, hgePadButton::A, true);
    H()->StepFrame();
    EXPECT_FLOAT_EQ(g_read.delta, 0.015f);
    EXPECT_FLOAT_EQ(g_read.mouseX, 312.5f);
    EXPECT_EQ(g_read.key, hgeKey::LetterA);
    EXPECT_EQ(g_read.character, 'a');
    EXPECT_TRUE(g_read.held[hgeKey::Up]);
    EXPECT_TRUE(g_read.held[hgeKey::Ctrl]) << "the pad's A is prime fire";
    EXPECT_EQ(g_read.held.count(), 2u);
}

TEST_F(FrameInput, ARecordedFrameStandsInAndTheDevicesComeBackUnchanged) {
    hgeFrameInput recorded;
    recorded.delta = 0.031f;
    recorded.mouseX = 10;
    recorded.mouseY = 20;
    recorded.mouseOver = false;
    recorded.key = hgeKey::Escape;
    recorded.character = 0;
    recorded.held[hgeKey::Space] = true;
    H()->SetMousePos(500, 600);
    H()->SetKeyHeld(hgeKey::Left, true);
    H()->SetPadButton(0, hgePadButton::A, true);
    H()->SetFrameKey(hgeKey::LetterA);
    g_stand_in = &recorded;
    H()->StepFrame();
    EXPECT_EQ(g_read, recorded) << "neither the held key, the pad nor the frame's key shows";

    // Once it ends, the devices' input is the game's again.
    hgeEndInputOverride(hge_.get());
    EXPECT_FLOAT_EQ(hge_->Timer_GetDelta(), 0.02f);
    float x = 0, y = 0;
    hge_->Input_GetMousePos(&x, &y);
    EXPECT_EQ(x, 500);
    EXPECT_EQ(y, 600);
    EXPECT_TRUE(hge_->Input_GetKeyState(hgeKey::Left));
    EXPECT_TRUE(hge_->Input_GetKeyState(hgeKey::Ctrl));
    EXPECT_FALSE(hge_->Input_GetKeyState(hgeKey::Space));
    g_stand_in = nullptr;
    H()->StepFrame();
    EXPECT_TRUE(g_read.held[hgeKey::Left]);
    EXPECT_TRUE(g_read.mouseOver);
}

// Reading the generator's state draws nothing, and setting it back repeats the very numbers
// that followed, of both kinds of draw.
TEST_F(FrameInput, TheGeneratorsStateIsReadWithoutDrawingAndSetBackWhole) {
    HGE* hge = hge_.get();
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
