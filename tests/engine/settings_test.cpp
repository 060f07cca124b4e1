// The player's bindings, the settings screen headless, the music and effects volumes, and the
// settings file: its round trip and damaged files.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "engine/hge_pad.h"
#include "engine/keymap.h"
#include "engine/settings_file.h"
#include "tests/engine/test_files.h"

namespace {

constexpr int kKeyA = hgeKey::LetterA;

int32_t K(const char* name) {
    return hgeKeycodeFromName(name);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the game saw in each frame: its key, and whether the movement keys were held.
struct Seen {
    int key;
    bool left, up, ctrl;
};
std::vector<Seen> g_seen;
HEFFECT g_sound = 0;

bool RecordingFrame() {
    HGE* hge = hgeCreate(HGE_VERSION);
    g_seen.push_back({hge->Input_GetKey(), hge->Input_GetKeyState(hgeKey::Left),
                      hge->Input_GetKeyState(hgeKey::Up), hge->Input_GetKeyState(hgeKey::Ctrl)});
    if (g_sound != 0)
        hge->Effect_PlayEx(g_sound);
    hge->Release();
    return false;
}

bool BlackRender() {
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->Gfx_BeginScene();
    hge->Gfx_Clear(0);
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

bool LoggedStart(hgeHeadless* h, const std::string& start) {
    for (const hgeTextLogEntry& e : h->TextLog())
        if (e.text.rfind(start, 0) == 0)
            return true;
    return false;
}

}  // namespace

// ---- bindings -------------------------------------------------------------------------------

TEST(Bindings, TheDefaultsGiveTheGameItsOwnKeys) {
    const hgeKeyBindings b = hgeKeyBindings::Defaults();
    const struct {
        const char* key;
        int code;
    } cases[] = {
        {"Left", hgeKey::Left},
        {"A", kKeyA},
        {"Left Ctrl", hgeKey::Ctrl},
        {"Right Ctrl", hgeKey::Ctrl},
        {"Right Shift", hgeKey::Shift},
        {"X", kKeyA + 23},
        {"-", hgeKey::Minus},
        {"Escape", hgeKey::Escape},
        {"Q", kKeyA + 16},
        {"F3", hgeKey::F3},
        {"F2", hgeKey::F2},
        {"F11", hgeKey::F11},
        // keys of no action are what they always were
        {"Backspace", hgeKey::Backspace},
        {"Return", hgeKey::Enter},
        {"B", kKeyA + 1},
        {"F5", 0x74},
        {"Left Alt", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(b.GameKeyOf(K(c.key)), c.code) << c.key;
}

TEST(Bindings, ABoundKeyDrivesItsActionAndTheOldKeyNoLongerDoes) {
    hgeKeyBindings b = hgeKeyBindings::Defaults();
    // Left-handed: J moves left in place of the arrow; Alt, which the game never read, fires.
    EXPECT_EQ(b.BindKey(hgeAction::MoveLeft, 0, K("J")), hgeAction::None);
    EXPECT_EQ(b.BindKey(hgeAction::PrimeFire, 2, K("Left Alt")), hgeAction::None);
    EXPECT_EQ(b.GameKeyOf(K("J")), hgeKey::Left);
    EXPECT_EQ(b.GameKeyOf(K("Left")), 0);
    EXPECT_EQ(b.GameKeyOf(K("A")), kKeyA);  // the other key stays
    EXPECT_EQ(b.GameKeyOf(K("Right Alt")), hgeKey::Ctrl);
    EXPECT_EQ(b.GameKeyOf(K("X")), 0);  // X was in the slot Alt took
    // An engine key moved: F3 no longer pauses, P does.
    b.BindKey(hgeAction::Pause, 1, K("P"));
    EXPECT_EQ(b.GameKeyOf(K("P")), hgeKey::Pause);
    EXPECT_EQ(b.GameKeyOf(K("F3")), 0);
    // Pad inputs follow their bindings as well.
    b.BindPad(hgeAction::PrimeFire, hgePadButton::RightShoulder);
    EXPECT_EQ(b.GameKeyOfPad(hgePadButton::RightShoulder), hgeKey::Ctrl);
    EXPECT_EQ(b.GameKeyOfPad(hgePadButton::A), 0);
}

TEST(Bindings, AMovedKeyLeavesItsOldRowAndDefaultsBringEveryKeyBack) {
    hgeKeyBindings b = hgeKeyBindings::Defaults();
    EXPECT_EQ(b.BindKey(hgeAction::MoveUp, 0, K("Space")), hgeAction::SecondaryFire);
    EXPECT_EQ(b.ActionOfKey(K("Space")), hgeAction::MoveUp);
    EXPECT_EQ(b.Key(hgeAction::SecondaryFire, 0), 0);
    EXPECT_EQ(b.Key(hgeAction::SecondaryFire, 1), K("-"));
    EXPECT_EQ(b.GameKeyOf(K("Space")), hgeKey::Up);
    // Within its own row a key only changes slot.
    EXPECT_EQ(b.BindKey(hgeAction::MoveUp, 2, K("Space")), hgeAction::None);
    EXPECT_EQ(b.Key(hgeAction::MoveUp, 0), 0);
    EXPECT_EQ(b.Key(hgeAction::MoveUp, 2), K("Space"));
    EXPECT_EQ(b.BindPad(hgeAction::Pause, hgePadButton::A), hgeAction::PrimeFire);
    EXPECT_EQ(b.Pad(hgeAction::PrimeFire), -1);
    EXPECT_FALSE(b == hgeKeyBindings::Defaults());
    b = hgeKeyBindings::Defaults();
    EXPECT_EQ(b.GameKeyOf(K("Space")), hgeKey::Space);
    EXPECT_EQ(b.Pad(hgeAction::PrimeFire), hgePadButton::A);
}

// ---- the file -------------------------------------------------------------------------------

TEST(SettingsFile, EverySettingReadsBackAsWritten) {
    hgeSettings s;
    s.volume = {70, true, 40, 100};
    s.fullscreen = true;
    s.windowSide = 720;
    s.bindings.BindKey(hgeAction::MoveLeft, 0, K("Keypad 4"));
    s.bindings.BindKey(hgeAction::PrimeFire, 0, K("Right Alt"));
    s.bindings.BindKey(hgeAction::MoveDown, 1, K("\xC3\xA9"));  // another layout's e acute
    s.bindings.ClearKey(hgeAction::KeyHelp, 0);
    s.bindings.BindPad(hgeAction::MoveUp, kHgePadRightTrigger);
    s.bindings.ClearPad(hgeAction::ExitDialog);
    const hgeSettingsRead back = hgeParseSettings(hgeSettingsText(s));
    EXPECT_FALSE(back.damaged);
    EXPECT_EQ(back.settings.volume.level, 70);
    EXPECT_TRUE(back.settings.volume.muted);
    EXPECT_EQ(back.settings.volume.music, 40);
    EXPECT_EQ(back.settings.volume.effects, 100);
    EXPECT_TRUE(back.settings.fullscreen);
    EXPECT_EQ(back.settings.windowSide, 720);
    EXPECT_TRUE(back.settings.bindings == s.bindings);
    // The defaults, written and read, are the defaults.
    const hgeSettingsRead plain = hgeParseSettings(hgeSettingsText(hgeSettings{}));
    EXPECT_FALSE(plain.damaged);
    EXPECT_TRUE(plain.settings.bindings == hgeKeyBindings::Defaults());
}

TEST(SettingsFile, ADamagedFileLoadsWhatItCanAndSaysSo) {
    hgeSettings rebound;
    rebound.volume.music = 30;
    rebound.bindings.BindKey(hgeAction::MoveLeft, 0, K("J"));
    rebound.bindings.BindKey(hgeAction::MoveRight, 0, K("Keypad 6"));
    const std::string good = hgeSettingsText(rebound);
    const std::size_t keys = good.find("key ");
    const struct {
        const char* what;
        std::string bytes;
        int music;            // what is read of the music volume
        int32_t moveLeft;     // and of the first key moving left
        int32_t pauseSecond;  // and of the second key pausing
    } cases[] = {
        {"cut short before the keys", good.substr(0, keys), 30, K("Left"), K("F3")},
        // Moving right keeps the game's keys, as none of its lines read well.
        {"cut inside a key name", good.substr(0, good.find("key move-right Keypad 6") + 19), 30,
         K("J"), K("F3")},
        {"unknown action", good + "key jump Space\n", 30, K("J"), K("F3")},
        {"unknown key name", "music 30\nkey pause Pause\nkey pause Hyperspace\n", 30, K("Left"), 0},
        {"duplicate binding", good + "key pause J\n", 30, K("J"), K("F3")},
        {"a key given twice in the file", "key pause F3\nkey pause Pause\nkey mute Pause\n", 100,
         K("Left"), K("Pause")},
        {"a value out of range", "music 300\n", 100, K("Left"), K("F3")},
        // SDL reads the overlong form as upper-case L, which would be written back as l.
        {"an overlong letter", "music 30\nkey move-left \xC1L\n", 30, K("Left"), K("F3")},
        {"a byte that is no UTF-8", "music 30\nkey move-left \xE9\n", 30, K("Left"), K("F3")},
        {"a surrogate", "music 30\nkey move-left \xED\xA0\x80\n", 30, K("Left"), K("F3")},
        {"huge line", "music 30\n" + std::string(5000, 'k') + "\nkey move-left J\n", 30, K("Left"),
         K("F3")},
        {"binary",
         std::string("\x7F"
                     "ELF\x02\x01\x00\x00music 30\n",
                     16),
         100, K("Left"), K("F3")},
        {"huge file", std::string(kHgeMaxSettingsBytes + 10, '\n') + "music 30\n", 100, K("Left"),
         K("F3")},
        {"empty", "", 100, K("Left"), K("F3")},
        // Edited by hand: the settings screen keeps a key all the same.
        {"the settings left without a key", "music 30\nkey settings none\n", 30, K("Left"),
         K("F3")},
    };
    for (const auto& c : cases) {
        const hgeSettingsRead read = hgeParseSettings(c.bytes);
        EXPECT_TRUE(read.damaged) << c.what;
        EXPECT_EQ(read.settings.volume.music, c.music) << c.what;
        EXPECT_EQ(read.settings.bindings.Key(hgeAction::MoveLeft, 0), c.moveLeft) << c.what;
        EXPECT_EQ(read.settings.bindings.Key(hgeAction::Pause, 1), c.pauseSecond) << c.what;
        EXPECT_NE(read.settings.bindings.KeyCount(hgeAction::MoveRight), 0) << c.what;
        EXPECT_NE(read.settings.bindings.KeyCount(hgeAction::Settings), 0) << c.what;
        // Whatever was read, no key stands for two actions.
        for (int a = 0; a < hgeAction::Count; ++a)
            for (int s = 0; s < kHgeKeysPerAction; ++s) {
                const int32_t k = read.settings.bindings.Key(a, s);
                if (k != 0)
                    EXPECT_EQ(read.settings.bindings.ActionOfKey(k), a) << c.what;
            }
    }
}

// ---- the engine -----------------------------------------------------------------------------

namespace {

class Settings : public ::testing::Test {
  protected:
    void SetUp() override {
        g_seen.clear();
        g_sound = 0;
        hgeUseSettingsFolder(dir_.Path().c_str());
    }
    void TearDown() override {
        hge_.reset();
        hgeUseSettingsFolder(nullptr);
    }
    void Start() {
        hge_ = std::make_unique<HeadlessEngine>();
        (*hge_)->System_SetState(hgeState::FrameFunction, RecordingFrame);
        (*hge_)->System_SetState(hgeState::RenderFunction, BlackRender);
    }
    hgeHeadless* H() const { return hge_->headless(); }
    void Tap(const char* key) {
        H()->SetDesktopKey(K(key), true);
        H()->SetDesktopKey(K(key), false);
        H()->StepFrame();
    }
    std::size_t Frames() const { return g_seen.size(); }
    TempFolder dir_;
    std::unique_ptr<HeadlessEngine> hge_;
};

}  // namespace

TEST_F(Settings, TheScreenBindsAKeyMovesItFromItsRowAndNothingReachesTheGame) {
    Start();
    std::string wav = WavBytes(22050, 1, 0.05);
    g_sound = (*hge_)->Effect_Load(wav.data(), wav.size());
    Tap("F2");
    ASSERT_TRUE(H()->SettingsShown());
    EXPECT_TRUE(H()->SoundsPaused());
    const std::size_t frames = Frames();
    H()->ClearLogs();
    // Down twice to moving up, Enter, then Space, taken from secondary fire.
    for (const char* key : {"Down", "S", "Return", "Space"}) Tap(key);
    EXPECT_EQ(Frames(), frames);  // the game stood still, and heard nothing
    EXPECT_TRUE(H()->SoundLog().empty());
    H()->ClearLogs();
    H()->StepFrame();
    EXPECT_TRUE(Logged(H(), "SPACE MOVED FROM SECOND FIRE"));
    Tap("Escape");
    EXPECT_FALSE(H()->SettingsShown());
    EXPECT_FALSE(H()->SoundsPaused());
    // Space now moves up, and the arrow that was in its slot no longer does.
    H()->SetDesktopKey(K("Space"), true);
    H()->StepFrame();
    EXPECT_EQ(g_seen.back().key, hgeKey::Up);
    EXPECT_TRUE(g_seen.back().up);
    H()->SetDesktopKey(K("Space"), false);
    H()->SetDesktopKey(K("Up"), true);
    H()->StepFrame();
    EXPECT_FALSE(g_seen.back().up);
    EXPECT_EQ(g_seen.back().key, 0);
    H()->SetDesktopKey(K("Up"), false);
    // Remembered: the next start reads it back.
    const std::string text = ReadFile(dir_.File("settings.txt"));
    EXPECT_NE(text.find("key move-up Space\nkey move-up W\n"), std::string::npos) << text;
    EXPECT_NE(text.find("key secondary-fire -\n"), std::string::npos) << text;
    hge_.reset();
    Start();
    H()->SetDesktopKey(K("Space"), true);
    H()->StepFrame();
    EXPECT_TRUE(g_seen.back().up);
}

TEST_F(Settings, ThePadAndTheMouseWorkTheScreenAndDefaultsRestoreTheKeys) {
    Start();
    // The pad's left shoulder opens the screen; A on the first cell waits for a button.
    H()->SetPadButton(0, hgePadButton::LeftShoulder, true);
    H()->StepFrame();
    H()->SetPadButton(0, hgePadButton::LeftShoulder, false);
    ASSERT_TRUE(H()->SettingsShown());
    H()->SetPadButton(0, hgePadButton::DpadRight, true);  // to the second key...
    H()->SetPadButton(0, hgePadButton::DpadRight, false);
    for (int i = 0; i < 3; ++i) {  // ...and on to the pad cell, which stops there
        H()->SetPadButton(0, hgePadButton::DpadRight, true);
        H()->SetPadButton(0, hgePadButton::DpadRight, false);
    }
    H()->SetPadButton(0, hgePadButton::A, true);
    H()->SetPadButton(0, hgePadButton::A, false);
    H()->SetPadButton(0, hgePadButton::Y, true);  // Y now moves left
    H()->SetPadButton(0, hgePadButton::Y, false);
    H()->StepFrame();
    EXPECT_EQ(H()->SettingsShown(), true);
    // A right click on the first key of moving left clears it.
    H()->SetMousePos(300, 92 + 10);
    H()->SetFrameKey(hgeKey::RightButton);
    H()->StepFrame();
    H()->SetPadButton(0, hgePadButton::B, true);  // B closes
    H()->SetPadButton(0, hgePadButton::B, false);
    ASSERT_FALSE(H()->SettingsShown());
    H()->SetPadButton(0, hgePadButton::Y, true);
    H()->StepFrame();
    EXPECT_TRUE(g_seen.back().left);
    H()->SetPadButton(0, hgePadButton::Y, false);
    H()->SetDesktopKey(K("Left"), true);
    H()->StepFrame();
    EXPECT_FALSE(g_seen.back().left);
    H()->SetDesktopKey(K("Left"), false);
    // A click on Defaults brings the arrow back, and the pad's Y clicks again.
    Tap("F2");
    H()->SetMousePos(300, 838 + 10);
    H()->SetFrameKey(hgeKey::LeftButton);
    H()->StepFrame();
    Tap("F2");
    ASSERT_FALSE(H()->SettingsShown());
    H()->SetDesktopKey(K("Left"), true);
    H()->StepFrame();
    EXPECT_TRUE(g_seen.back().left);
    H()->SetDesktopKey(K("Left"), false);
    H()->SetPadButton(0, hgePadButton::Y, true);
    H()->StepFrame();
    EXPECT_FALSE(g_seen.back().left);
    EXPECT_EQ(g_seen.back().key, hgeKey::RightButton);
}

TEST_F(Settings, TheSettingsKeyCannotBeTakenFromTheScreen) {
    Start();
    Tap("F2");
    // Down to the settings row, Enter, and its one key asked of another action.
    for (int i = 0; i < hgeAction::Settings; ++i) Tap("Down");
    Tap("Delete");
    H()->ClearLogs();
    H()->StepFrame();
    EXPECT_TRUE(Logged(H(), "THIS SCREEN NEEDS A KEY"));
    Tap("Up");
    Tap("Return");
    Tap("F2");  // asked of the key help
    H()->ClearLogs();
    H()->StepFrame();
    EXPECT_TRUE(Logged(H(), "F2 STAYS: THIS SCREEN NEEDS A KEY"));
    Tap("F2");
    EXPECT_FALSE(H()->SettingsShown());
}

TEST_F(Settings, MusicAndEffectsVolumesScaleOnlyTheirOwnSounds) {
    dir_.Write("settings.txt", "volume 50\nmusic 100\neffects 20\n");
    Start();
    std::string wav = WavBytes(22050, 1, 0.05);
    HEFFECT music = (*hge_)->Effect_Load(wav.data(), wav.size());
    HEFFECT effect = (*hge_)->Effect_Load(wav.data(), wav.size());
    (*hge_)->Effect_SetGroup(music, hgeSoundGroup::Music);
    auto mixer = [&](HEFFECT e) {
        H()->ClearLogs();
        (*hge_)->Effect_PlayEx(e, 100);
        return H()->SoundLog().back().mixerVolume;
    };
    EXPECT_EQ(mixer(music), 64);   // 50 % of 128
    EXPECT_EQ(mixer(effect), 13);  // 20 % of 50 % of 128
    // On the screen: down to the music row, three steps down; the effects are untouched.
    Tap("F2");
    for (int i = 0; i < hgeAction::Count + 1; ++i) Tap("Down");
    for (int i = 0; i < 3; ++i) Tap("Left");
    EXPECT_EQ(mixer(music), 45);  // 70 % of 50 %
    EXPECT_EQ(mixer(effect), 13);
    // F7 goes on working on the master, over both.
    Tap("F7");
    EXPECT_EQ(mixer(music), 36);
    EXPECT_EQ(mixer(effect), 10);
    const std::string text = ReadFile(dir_.File("settings.txt"));
    EXPECT_NE(text.find("volume 40\nmusic 70\neffects 20\n"), std::string::npos) << text;
}

TEST_F(Settings, ADamagedFileSaysSoOnceAndIsRewrittenOnlyOnAChange) {
    const std::string damaged = "volume 60\nkey move-left J\nkey move-left \x01\x02\n";
    dir_.Write("settings.txt", damaged);
    Start();
    H()->StepFrame();
    EXPECT_TRUE(Logged(H(), "SETTINGS FILE DAMAGED: DEFAULTS USED (F2)"));
    for (int i = 0; i < 300; ++i) H()->StepFrame();  // six seconds
    H()->ClearLogs();
    H()->StepFrame();
    EXPECT_FALSE(LoggedStart(H(), "SETTINGS FILE DAMAGED"));
    // What it gave well stands: J moves left; the rest is the game's own.
    H()->SetDesktopKey(K("J"), true);
    H()->StepFrame();
    EXPECT_TRUE(g_seen.back().left);
    H()->SetDesktopKey(K("J"), false);
    EXPECT_EQ(ReadFile(dir_.File("settings.txt")), damaged);
    Tap("F2");
    H()->ClearLogs();
    H()->StepFrame();
    EXPECT_TRUE(Logged(H(), "THE SETTINGS FILE WAS DAMAGED: DEFAULTS STAND IN"));
    Tap("F8");
    EXPECT_NE(ReadFile(dir_.File("settings.txt")).find("volume 70\n"), std::string::npos);
    H()->ClearLogs();
    H()->StepFrame();
    EXPECT_FALSE(LoggedStart(H(), "THE SETTINGS FILE WAS DAMAGED"));
}
