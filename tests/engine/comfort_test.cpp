// Pause, key help and master volume, headless: what stops, what shows, what the mixer is given.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "engine/volume_setting.h"
#include "tests/engine/test_files.h"

namespace {

int g_frames = 0, g_renders = 0;
int g_lastKey = -1, g_lastChar = -1;
HEFFECT g_sound = 0;

// A game whose frame counter counts its frames and which starts a sound in each of them.
bool CountingFrame() {
    HGE* hge = hgeCreate(HGE_VERSION);
    ++g_frames;
    g_lastKey = hge->Input_GetKey();
    g_lastChar = hge->Input_GetChar();
    if (g_sound != 0)
        hge->Effect_PlayEx(g_sound);
    hge->Release();
    return false;
}

bool WhiteRender() {
    HGE* hge = hgeCreate(HGE_VERSION);
    ++g_renders;
    hge->Gfx_BeginScene();
    hge->Gfx_Clear(0xFFFFFFFF);
    hge->Gfx_EndScene();
    hge->Release();
    return false;
}

bool Logged(hgeHeadless* h, const std::string& text) {
    for (const hgeTextLogEntry& e : h->TextLog())
        if (e.text == text)
            return true;
    return false;
}

class Comfort : public ::testing::Test {
  protected:
    void SetUp() override {
        g_frames = g_renders = 0;
        g_sound = 0;
        hge_ = std::make_unique<HeadlessEngine>();
        (*hge_)->System_SetState(hgeState::FrameFunction, CountingFrame);
        (*hge_)->System_SetState(hgeState::RenderFunction, WhiteRender);
        std::string wav = WavBytes(22050, 1, 0.05);
        g_sound = (*hge_)->Effect_Load(wav.data(), wav.size());
        ASSERT_NE(g_sound, 0u);
    }
    void TearDown() override {
        hge_.reset();
        hgeUseSettingsFolder(nullptr);
    }
    hgeHeadless* H() const { return hge_->headless(); }
    void Press(int key, int character = 0) {
        H()->SetFrameKey(key);
        H()->SetFrameChar(character);
        H()->StepFrame();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) H()->StepFrame();
    }
    // What the mixer is given for a sound the game plays at full volume.
    int MixerVolumeOfAFullSound() {
        H()->ClearLogs();
        (*hge_)->Effect_PlayEx(g_sound, 100);
        return H()->SoundLog().empty() ? -1 : H()->SoundLog().back().mixerVolume;
    }
    std::unique_ptr<HeadlessEngine> hge_;
    TempFolder dir_;
};

}  // namespace

TEST_F(Comfort, APausedGameNeitherRunsNorStartsSoundsUntilResumed) {
    for (int pauseKey : {hgeKey::F3, hgeKey::Pause}) {
        for (int resumeKey : {hgeKey::F3, hgeKey::Pause}) {
            g_frames = g_renders = 0;
            Steps(2);
            // The frame that sees the key still runs; its picture is the one kept.
            Press(pauseKey);
            EXPECT_EQ(g_frames, 3);
            EXPECT_EQ(g_lastKey, 0);  // the game never sees the engine's keys
            H()->ClearLogs();
            float time = (*hge_)->Timer_GetTime();
            Steps(10);
            EXPECT_EQ(g_frames, 3);
            EXPECT_EQ(g_renders, 3);
            EXPECT_TRUE(H()->SoundLog().empty());
            EXPECT_TRUE(H()->SoundsPaused());
            EXPECT_EQ((*hge_)->Timer_GetTime(), time);
            EXPECT_TRUE(Logged(H(), "PAUSED"));
            // The white picture shows dimmed beneath the overlay.
            uint32_t pixel = H()->PixelAt(5, 900);
            EXPECT_GT(pixel & 0xFF, 0x30u);
            EXPECT_LT(pixel & 0xFF, 0x80u);
            Press(resumeKey);
            EXPECT_EQ(g_frames, 4);
            EXPECT_FALSE(H()->SoundsPaused());
            EXPECT_EQ(H()->SoundLog().size(), 1u);
            EXPECT_FLOAT_EQ((*hge_)->Timer_GetDelta(), 0.02f);
            EXPECT_EQ(H()->PixelAt(5, 900), 0xFFFFFFFFu);
        }
    }
}

TEST_F(Comfort, KeysPressedWhilePausedDoNotReachTheGame) {
    Press(hgeKey::F3);
    Press(hgeKey::Escape);
    Press(hgeKey::LetterA, 'a');
    Press(hgeKey::LeftButton);
    EXPECT_EQ(g_frames, 1);
    Press(hgeKey::F3);
    EXPECT_EQ(g_frames, 2);
    EXPECT_EQ(g_lastKey, 0);
    EXPECT_EQ(g_lastChar, 0);
}

TEST_F(Comfort, KeyHelpStopsTheGameUntilAnyKeyAndThatKeyDoesNothingElse) {
    Press(hgeKey::F1);
    H()->ClearLogs();
    Steps(3);
    EXPECT_EQ(g_frames, 1);
    EXPECT_TRUE(H()->SoundsPaused());
    EXPECT_TRUE(Logged(H(), "KEYS"));
    EXPECT_TRUE(Logged(H(), "PAUSE OR F3"));
    EXPECT_TRUE(Logged(H(), "PRESS ANY KEY TO GO ON"));
    EXPECT_FALSE(Logged(H(), "PAUSED"));
    // The mouse steers only with the right button held, and moving and firing spend energy.
    EXPECT_TRUE(Logged(H(), "RIGHT BUTTON (HELD)"));
    EXPECT_TRUE(Logged(H(), "STEER TO THE POINTER"));
    EXPECT_TRUE(Logged(H(), "COST ENERGY"));
    EXPECT_TRUE(Logged(H(), "RECHARGE IT IN FLIGHT"));
    // Every row ends above the closing line (the glyphs are 7 dots of 3 pixels).
    float closing = -1, lowest = 0;
    for (const hgeTextLogEntry& e : H()->TextLog()) {
        if (e.text == "PRESS ANY KEY TO GO ON")
            closing = e.y;
        else
            lowest = std::max(lowest, e.y);
    }
    EXPECT_LT(lowest + 7 * 3, closing);
    Press(hgeKey::LetterA, 'a');
    EXPECT_EQ(g_frames, 2);
    EXPECT_EQ(g_lastKey, 0);
    EXPECT_EQ(g_lastChar, 0);
    EXPECT_FALSE(H()->SoundsPaused());
    // Help asked for while paused goes back to the pause.
    Press(hgeKey::Pause);
    Press(hgeKey::F1);
    Press(hgeKey::Space);
    H()->ClearLogs();
    Steps(2);
    EXPECT_EQ(g_frames, 3);
    EXPECT_TRUE(Logged(H(), "PAUSED"));
    // So do the settings opened over the pause: closing them leaves the sounds paused.
    Press(hgeKey::F2);
    ASSERT_TRUE(H()->SettingsShown());
    Press(hgeKey::Escape);
    EXPECT_FALSE(H()->SettingsShown());
    EXPECT_TRUE(H()->SoundsPaused());
    H()->ClearLogs();
    Steps(2);
    EXPECT_EQ(g_frames, 3);
    EXPECT_TRUE(Logged(H(), "PAUSED"));
}

TEST_F(Comfort, VolumeKeysScaleWhatTheMixerIsGiven) {
    EXPECT_EQ(MixerVolumeOfAFullSound(), 128);
    const struct {
        int key;
        int presses;
        int mixer;  // for a sound played at 100, of 128
        const char* shown;
    } steps[] = {
        {hgeKey::F7, 3, 90, "VOLUME 70%"},  // 70 % of 128
        {hgeKey::F9, 1, 0, "SOUND OFF"},
        {hgeKey::F9, 1, 90, "VOLUME 70%"},
        {hgeKey::F9, 1, 0, "SOUND OFF"},
        {hgeKey::F8, 1, 102, "VOLUME 80%"},  // a change of level also ends the mute
        {hgeKey::F8, 5, 128, "VOLUME 100%"},
        {hgeKey::F7, 12, 0, "VOLUME 0%"},
    };
    for (const auto& s : steps) {
        for (int i = 0; i < s.presses; ++i) Press(s.key);
        EXPECT_EQ(g_lastKey, 0);
        H()->ClearLogs();
        H()->StepFrame();
        EXPECT_TRUE(Logged(H(), s.shown)) << s.shown;
        EXPECT_EQ(MixerVolumeOfAFullSound(), s.mixer) << s.shown;
    }
    // The game's own volume is scaled too, and the log keeps what the game asked for.
    Press(hgeKey::F8);
    Press(hgeKey::F8);
    H()->ClearLogs();
    (*hge_)->Effect_PlayEx(g_sound, 50);
    EXPECT_EQ(H()->SoundLog()[0].volume, 50);
    EXPECT_EQ(H()->SoundLog()[0].mixerVolume, 13);  // 50 % of 20 % of 128
}

TEST_F(Comfort, TheVolumeLevelShowsForASecond) {
    Press(hgeKey::F7);
    H()->ClearLogs();
    Steps(45);  // 0.9 s
    EXPECT_TRUE(Logged(H(), "VOLUME 90%"));
    // Below the targets count (y 5) and the squadron text (y 25) of the game's top right.
    for (const hgeTextLogEntry& e : H()->TextLog())
        if (e.text == "VOLUME 90%")
            EXPECT_GE(e.y, 50);
    Steps(10);
    H()->ClearLogs();
    Steps(1);
    EXPECT_FALSE(Logged(H(), "VOLUME 90%"));
    // The volume keys work while paused, and the level shows there too.
    Press(hgeKey::F3);
    Press(hgeKey::F8);
    H()->ClearLogs();
    Steps(1);
    EXPECT_TRUE(Logged(H(), "VOLUME 100%"));
    EXPECT_TRUE(Logged(H(), "PAUSED"));
}

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(ComfortVolumeFile, TheLevelIsRememberedForTheNextStart) {
    TempFolder dir;
    hgeUseSettingsFolder(dir.Path().c_str());
    {
        HeadlessEngine hge;
        for (int key : {hgeKey::F7, hgeKey::F7, hgeKey::F9}) {
            hge.headless()->SetFrameKey(key);
            hge.headless()->StepFrame();
        }
    }
    // The level lives in the settings file, with everything else the player chose.
    std::string text = ReadFile(dir.File("settings.txt"));
    EXPECT_NE(text.find("volume 80\n"), std::string::npos) << text;
    EXPECT_NE(text.find("sound off\n"), std::string::npos) << text;
    {
        HeadlessEngine hge;
        hge.headless()->SetFrameKey(hgeKey::F9);
        hge.headless()->StepFrame();
    }
    text = ReadFile(dir.File("settings.txt"));
    EXPECT_NE(text.find("volume 80\n"), std::string::npos) << text;
    EXPECT_NE(text.find("sound on\n"), std::string::npos) << text;
    hgeUseSettingsFolder(nullptr);
}

TEST(ComfortVolumeFile, TheOldVolumeFileIsReadOnceWhileThereIsNoSettingsFile) {
    TempFolder dir;
    dir.Write("volume.txt", "40 muted\n");
    hgeUseSettingsFolder(dir.Path().c_str());
    {
        HeadlessEngine hge;
        hge.headless()->SetFrameKey(hgeKey::F9);  // sound on again, at the old level
        hge.headless()->StepFrame();
    }
    EXPECT_NE(
        ReadFile(dir.File("settings.txt")).find("volume 40\nmusic 100\neffects 100\nsound on\n"),
        std::string::npos);
    EXPECT_EQ(ReadFile(dir.File("volume.txt")), "40 muted\n");  // left for an older game
    // From now on the settings file speaks: the old one is not read again.
    dir.Write("volume.txt", "10\n");
    std::string wav = WavBytes(22050, 1, 0.05);
    HeadlessEngine hge;
    HEFFECT e = hge->Effect_Load(wav.data(), wav.size());
    hge->Effect_PlayEx(e, 100);
    EXPECT_EQ(hge.headless()->SoundLog().back().mixerVolume, 51);  // 40 % of 128
    hgeUseSettingsFolder(nullptr);
}

TEST(ComfortVolumeFile, ADamagedOrMissingFileMeansFullVolume) {
    const struct {
        const char* what;
        std::string bytes;  // empty name: no file at all
        int mixer;
    } cases[] = {
        {"good", "40\n", 51},
        {"good, muted", "40 muted\r\n", 0},
        {"empty", "", 128},
        {"not a number", "loud\n", 128},
        {"above 100", "250\n", 128},
        {"negative", "-10\n", 128},
        {"trailing words", "70 please\n", 128},
        {"two lines", "70\n30\n", 128},
        {"binary", std::string("\x00\xFF\x10", 3), 128},
        {"too long", std::string(200, '7'), 128},
    };
    std::string wav = WavBytes(22050, 1, 0.05);
    for (const auto& c : cases) {
        TempFolder dir;
        dir.Write("volume.txt", c.bytes);
        hgeUseSettingsFolder(dir.Path().c_str());
        HeadlessEngine hge;
        HEFFECT e = hge->Effect_Load(wav.data(), wav.size());
        hge->Effect_PlayEx(e, 100);
        ASSERT_EQ(hge.headless()->SoundLog().size(), 1u);
        EXPECT_EQ(hge.headless()->SoundLog()[0].mixerVolume, c.mixer) << c.what;
    }
    // A folder that cannot be read or written: full volume, and the keys still work.
    hgeUseSettingsFolder("/nonexistent/kosmar");
    HeadlessEngine hge;
    hge.headless()->SetFrameKey(hgeKey::F7);
    hge.headless()->StepFrame();
    HEFFECT e = hge->Effect_Load(wav.data(), wav.size());
    hge->Effect_PlayEx(e, 100);
    EXPECT_EQ(hge.headless()->SoundLog().back().mixerVolume, 115);
    hgeUseSettingsFolder(nullptr);
}

TEST(ComfortVolumeFile, LinesReadBackAsWritten) {
    for (hgeVolumeSetting s :
         {hgeVolumeSetting{0, false}, hgeVolumeSetting{70, true}, hgeVolumeSetting{100, false}}) {
        hgeVolumeSetting back = hgeParseVolumeLine(hgeVolumeLine(s));
        EXPECT_EQ(back.level, s.level);
        EXPECT_EQ(back.muted, s.muted);
    }
}
