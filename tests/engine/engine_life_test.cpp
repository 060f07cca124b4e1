// The engine's life, frame stepping, input injection, logs, picture and randomness, headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "tests/engine/test_files.h"

namespace {

// Drives the engine through its public calls and checks what comes back: return values, logs and
// pixels of the picture. The two callbacks below append one text per call to a shared list, so a
// test can compare the order of frame and render calls, and the input each frame saw, as plain
// strings. Callbacks take no arguments, so these globals are the only link between a test and its
// callbacks, and the fixture resets them before each test. Most tests hold a HeadlessEngine, which
// leaves the engine initiated; the others pair each hgeCreate with a Release by hand.
std::vector<std::string> g_calls;
// Negative means no frame asks to quit; 0 makes the first frame quit, 1 the second.
int g_framesUntilQuit = -1;

// Reaches the engine through hgeCreate, which hands out the one already running; the Release at
// the end gives that extra reference back, or each frame would leave one behind.
bool FrameRecordingInput() {
    HGE* hge = hgeCreate(HGE_VERSION);
    float x, y;
    hge->Input_GetMousePos(&x, &y);
    g_calls.push_back("frame key=" + std::to_string(hge->Input_GetKey()) +
                      " char=" + std::to_string(hge->Input_GetChar()) +
                      " esc=" + std::to_string(hge->Input_GetKeyState(hgeKey::Escape)) +
                      " mouse=" + std::to_string(int(x)) + "," + std::to_string(int(y)));
    hge->Release();
    // The first test keeps a negative counter from being decremented. Starting from 1, the first
    // call leaves 0 and returns false, the second leaves -1 and returns true.
    return g_framesUntilQuit >= 0 && --g_framesUntilQuit < 0;
}

bool RenderRecording() {
    g_calls.push_back("render");
    return false;
}

class EngineLife : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, but the globals outlive it, so calls recorded
    // by one test would otherwise count in the next.
    void SetUp() override {
        g_calls.clear();
        g_framesUntilQuit = -1;
    }
};

}  // namespace

TEST_F(EngineLife, CreateGivesOneEngineForTheRightVersionOnly) {
    hgeUseHeadless(true);
    EXPECT_EQ(hgeCreate(0x150), nullptr);
    HGE* a = hgeCreate(HGE_VERSION);
    HGE* b = hgeCreate(HGE_VERSION);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    ASSERT_NE(a->Headless(), nullptr);
    // Both pointers are the same engine, yet each hgeCreate needs its own Release.
    b->Release();
    a->Release();
}

TEST_F(EngineLife, StartRunsTheAskedFramesThenStepsOneAtATime) {
    HeadlessEngine hge(3);
    hge->System_SetState(hgeState::FrameFunction, FrameRecordingInput);
    hge->System_SetState(hgeState::RenderFunction, RenderRecording);
    EXPECT_TRUE(hge->System_Start());
    // Three frames, each a frame call followed by a render call.
    EXPECT_EQ(g_calls.size(), 6u);
    g_calls.clear();
    hgeHeadless* h = hge.headless();
    h->SetMousePos(123, 456);
    h->SetKeyHeld(hgeKey::Escape, true);
    // A mouse button arrives through the same key slot as the keyboard: its code 1 is the key=1
    // expected below, and 'k' is char=107.
    h->SetFrameKey(hgeKey::LeftButton);
    h->SetFrameChar('k');
    EXPECT_FALSE(h->StepFrame());
    EXPECT_FALSE(h->StepFrame());
    // The frame's key and character last one frame; held keys and the mouse stay.
    std::vector<std::string> expected = {"frame key=1 char=107 esc=1 mouse=123,456", "render",
                                         "frame key=0 char=0 esc=1 mouse=123,456", "render"};
    EXPECT_EQ(g_calls, expected);
    // Outside a frame the key reads as 0 too, not as the last one injected.
    EXPECT_EQ(hge->Input_GetKey(), 0);
}

TEST_F(EngineLife, AKeyPressedAndReleasedBetweenTwoFramesIsHeldForOneFrame) {
    // A quick tap goes down and up before the game looks; the menu reads the held state, so
    // the tap must still show for one frame.
    HeadlessEngine hge;
    hge->System_SetState(hgeState::FrameFunction, FrameRecordingInput);
    hgeHeadless* h = hge.headless();
    h->SetKeyHeld(hgeKey::Escape, true);
    h->SetKeyHeld(hgeKey::Escape, false);
    // The first step must see the tap, the second must not: g_calls[0] and g_calls[1] below.
    h->StepFrame();
    h->StepFrame();
    h->SetKeyHeld(hgeKey::Escape, true);
    h->ReleaseAllKeys();
    h->StepFrame();
    ASSERT_EQ(g_calls.size(), 3u);
    EXPECT_NE(g_calls[0].find("esc=1"), std::string::npos) << g_calls[0];
    EXPECT_NE(g_calls[1].find("esc=0"), std::string::npos) << g_calls[1];
    // Letting go of everything (the window lost focus) forgets the tap too.
    EXPECT_NE(g_calls[2].find("esc=0"), std::string::npos) << g_calls[2];
}

TEST_F(EngineLife, AFrameFunctionReturningTrueEndsStartWithoutRendering) {
    HeadlessEngine hge(10);
    g_framesUntilQuit = 1;  // the second frame asks to quit
    hge->System_SetState(hgeState::FrameFunction, FrameRecordingInput);
    hge->System_SetState(hgeState::RenderFunction, RenderRecording);
    EXPECT_TRUE(hge->System_Start());
    // Frame, render, frame: the quitting frame gets no render call, and the limit of ten frames is
    // never reached.
    ASSERT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(g_calls[2].substr(0, 5), "frame");
}

TEST_F(EngineLife, StartWithoutInitiateOrFrameFunctionFails) {
    hgeUseHeadless(true);
    // Made by hand, since a HeadlessEngine would already be initiated. Each Start below lacks just
    // one thing: first Initiate, then, once that is done, the frame function.
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_SetState(hgeState::FrameFunction, FrameRecordingInput);
    EXPECT_FALSE(hge->System_Start());
    EXPECT_STRNE(hge->System_GetErrorMessage(), "");
    hge->System_SetState(hgeState::FrameFunction, hgeCallback(nullptr));
    ASSERT_TRUE(hge->System_Initiate());
    EXPECT_FALSE(hge->System_Start());
    hge->System_Shutdown();
    hge->Release();
}

TEST_F(EngineLife, ATestKeepsTheEngineThroughTheGamesShutdown) {
    HeadlessEngine test;  // the test's own reference
    HGE* game = hgeCreate(HGE_VERSION);
    EXPECT_EQ(game, test.get());
    // The engine is already initiated by the test's own holder, so this second Initiate, and the
    // Shutdown that follows, act as a game's would inside a test.
    game->System_Initiate();
    game->Gfx_BeginScene();
    game->Gfx_Clear(0xFF00FF00);
    game->Gfx_EndScene();
    game->System_Shutdown();
    game->Release();
    // The picture is still there for the test to look at.
    EXPECT_EQ(test.headless()->PixelAt(5, 5), 0xFF00FF00u);
}

TEST_F(EngineLife, ClearIgnoresAlphaAndLinesAreLogged) {
    HeadlessEngine hge;
    hgeHeadless* h = hge.headless();
    ASSERT_TRUE(hge->Gfx_BeginScene(0));
    // White with alpha 0 reads back as opaque white. The clear to 0 below likewise gives opaque
    // black, which is why the pixel off the line is 0xFF000000.
    hge->Gfx_Clear(0x00FFFFFF);
    EXPECT_EQ(h->PixelAt(0, 0), 0xFFFFFFFFu);
    hge->Gfx_Clear(0x00000000);
    hge->Gfx_RenderLine(10, 20, 110, 20, 0xFFFF0000, 0);
    hge->Gfx_EndScene();
    EXPECT_EQ(h->PixelAt(50, 20), 0xFFFF0000u);
    EXPECT_EQ(h->PixelAt(50, 22), 0xFF000000u);
    ASSERT_EQ(h->LineLog().size(), 1u);
    EXPECT_EQ(h->LineLog()[0].x2, 110.0f);
    EXPECT_EQ(h->LineLog()[0].color, 0xFFFF0000u);
    h->ClearLogs();
    EXPECT_TRUE(h->LineLog().empty());
    // Columns run from 0 to 959. Outside them the answer is 0, which differs from drawn black
    // because that has alpha 0xFF.
    EXPECT_EQ(h->PixelAt(-1, 0), 0u);
    EXPECT_EQ(h->PixelAt(960, 0), 0u);
}

TEST_F(EngineLife, MessageBoxesAndAddressesAreOnlyLogged) {
    HeadlessEngine hge;
    hgeHeadless* h = hge.headless();
    hge->System_MessageBox("Error", "Can't load graphics.", hgeMessageStyle::Error);
    EXPECT_TRUE(hge->System_OpenURL("https://example.org/kosmar"));
    EXPECT_FALSE(hge->System_OpenURL(""));
    ASSERT_EQ(h->MessageBoxLog().size(), 1u);
    EXPECT_EQ(h->MessageBoxLog()[0].caption, "Error");
    EXPECT_EQ(h->MessageBoxLog()[0].text, "Can't load graphics.");
    EXPECT_EQ(h->MessageBoxLog()[0].style, hgeMessageStyle::Error);
    // Two addresses were tried, but the refused one leaves no entry.
    ASSERT_EQ(h->UrlLog().size(), 1u);
    EXPECT_EQ(h->UrlLog()[0], "https://example.org/kosmar");
}

TEST_F(EngineLife, WindowRectFollowsMoves) {
    HeadlessEngine hge;
    // The rectangle is given as edges, not as a size: 952 - -8 = 960 wide and 930 - -30 = 960
    // high.
    hge.headless()->SetWindowRect(-8, -30, 952, 930);
    int l, t, r, b;
    ASSERT_TRUE(
        hge->System_GetWindowRect(hge->System_GetState(hgeState::WindowHandle), &l, &t, &r, &b));
    EXPECT_EQ(l, -8);
    EXPECT_EQ(t, -30);
    // Moving takes a position and a size, so the edges are turned into 960 x 960 first. A null
    // handle works here and in the read below, as the engine's own handle did above.
    EXPECT_TRUE(hge->System_MoveWindow(nullptr, 0, 0, r - l, b - t));
    hge->System_GetWindowRect(nullptr, &l, &t, &r, &b);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(r, 960);
    EXPECT_EQ(b, 960);
}

TEST_F(EngineLife, ExecutableFolderHasNoTrailingSeparator) {
    HeadlessEngine hge;
    std::string folder = hge->System_GetExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '/');
    // Ties the test to the name of the built program: if engine_tests is renamed, this check
    // fails.
    EXPECT_TRUE(std::filesystem::exists(folder + "/engine_tests"));
    hge.headless()->SetExecutableFolder("/tmp/kosmar");
    EXPECT_EQ(hge->System_GetExecutableFolder(), "/tmp/kosmar");
}

TEST_F(EngineLife, SeededRandomNumbersRepeatAndStayInRange) {
    HeadlessEngine hge;
    hge->Random_Seed(42);
    std::vector<int> first;
    // Seven values are possible, so 200 draws miss a given end with a chance of about (6/7)^200,
    // far below one in a billion. With a fixed seed the outcome is the same on each run anyway.
    for (int i = 0; i < 200; ++i) first.push_back(hge->Random_Int(-3, 3));
    hge->Random_Seed(42);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 200; ++i) {
        int v = hge->Random_Int(-3, 3);
        EXPECT_EQ(v, first[std::size_t(i)]);
        sawMin |= v == -3;
        sawMax |= v == 3;
    }
    EXPECT_TRUE(sawMin && sawMax);  // both ends are included
    EXPECT_EQ(hge->Random_Int(5, 5), 5);
    float f = hge->Random_Float(2.0f, 4.0f);
    EXPECT_GE(f, 2.0f);
    EXPECT_LT(f, 4.0f);
}

TEST_F(EngineLife, SavedFrameReadsBackAsATexture) {
    HeadlessEngine hge;
    TempFolder dir;
    hge->Gfx_BeginScene();
    hge->Gfx_Clear(0xFF2040FF);
    hge->Gfx_EndScene();
    std::string png = dir.File("frame.png");
    ASSERT_TRUE(hge.headless()->SaveFrame(png.c_str()));
    // A size of 0 means the first argument is a file path; a picture in memory is passed with its
    // byte count, as in the next test.
    HTEXTURE t = hge->Texture_Load(png.c_str(), 0, false);
    ASSERT_NE(t, 0u);
    EXPECT_EQ(hge->Texture_GetWidth(t), 960);
    EXPECT_EQ(hge->Texture_GetHeight(t), 960);
    hge->Texture_Free(t);
    // A freed handle is still accepted and measures 0.
    EXPECT_EQ(hge->Texture_GetWidth(t), 0);
}

TEST_F(EngineLife, PicturesLoadFromMemory) {
    HeadlessEngine hge;
    // Width and height differ so that swapping them would show.
    std::string png = PngBytes(3, 5, SolidRgba(3, 5, 0xFF808080));
    HTEXTURE t = hge->Texture_Load(png.data(), png.size(), false);
    ASSERT_NE(t, 0u);
    EXPECT_EQ(hge->Texture_GetWidth(t), 3);
    EXPECT_EQ(hge->Texture_GetHeight(t), 5);
}

TEST_F(EngineLife, DamagedOrMissingPicturesGiveNoTexture) {
    HeadlessEngine hge;
    TempFolder dir;
    std::string good = PngBytes(2, 2, SolidRgba(2, 2, 0xFFFFFFFF));
    std::string cut = dir.Write("cut.png", good.substr(0, good.size() / 2));
    std::string text = dir.Write("text.png", "this is not a picture");
    std::string empty = dir.Write("empty.png", "");
    // The last name is never written, so it stands for a file that does not exist; the others
    // exist but cannot be decoded.
    for (const std::string& name : {cut, text, empty, dir.File("missing.png")}) {
        EXPECT_EQ(hge->Texture_Load(name.c_str(), 0, false), 0u) << name;
    }
    EXPECT_EQ(hge->Texture_Create(nullptr, 2, 2), 0u);
    EXPECT_EQ(hge->Texture_GetWidth(0), 0);
}

TEST_F(EngineLife, AnEngineMadeBeforeHeadlessWasChosenFollowsTheChoice) {
    hgeUseHeadless(false);
    // Holding this reference keeps the engine alive, so the HeadlessEngine below must switch this
    // very object instead of making a new one. Pointers taken early therefore stay valid.
    HGE* early = hgeCreate(HGE_VERSION);  // as a sprite built early would
    EXPECT_EQ(early->Headless(), nullptr);
    HeadlessEngine hge;
    EXPECT_EQ(hge.get(), early);
    EXPECT_NE(hge.headless(), nullptr);
    early->Release();
}
