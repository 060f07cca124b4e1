// The player's bindings, the settings screen headless, the music and effects volumes, and the
// settings file: its round trip and damaged files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

#include "engine/frame_input.h"
#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "engine/hge_pad.h"
#include "engine/keymap.h"
#include "engine/settings_file.h"
#include "tests/engine/test_files.h"
#include "tests/support/pipes.h"

namespace {

constexpr int kKeyA = hgeKey::LetterA;

constexpr int In(int action) {
    return hgeInput::Of(action);
}

int32_t K(const char* name) {
    return hgeKeycodeFromName(name);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the game saw in each frame: the key of no action it pressed, the action pressed, and
// whether moving left and up and prime fire were held.
struct Seen {
    int key, pressed;
    bool left, up, ctrl;
};
std::vector<Seen> g_seen;
HEFFECT g_sound = 0;

int PressedAction(const hgeFrameInput& in) {
    for (int a = 0; a < hgeAction::Count; ++a)
        if (in.ActionPressed(a))
            return a;
    return hgeAction::None;
}

bool RecordingFrame() {
    HGE* hge = hgeCreate(HGE_VERSION);
    const hgeFrameInput in = hgeReadFrameInput(hge);
    g_seen.push_back({in.key, PressedAction(in), in.ActionHeld(hgeAction::MoveLeft),
                      in.ActionHeld(hgeAction::MoveUp), in.ActionHeld(hgeAction::PrimeFire)});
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

TEST(Bindings, TheDefaultsGiveTheGameItsActionsAndOtherKeysTheirOwnCodes) {
    const hgeKeyBindings b = hgeKeyBindings::Defaults();
    const struct {
        const char* key;
        int input;
    } cases[] = {
        {"Left", In(hgeAction::MoveLeft)},
        {"A", In(hgeAction::MoveLeft)},
        {"Left Ctrl", In(hgeAction::PrimeFire)},
        {"Right Ctrl", In(hgeAction::PrimeFire)},
        {"Right Shift", In(hgeAction::PrimeFire)},
        {"X", In(hgeAction::PrimeFire)},
        {"-", In(hgeAction::SecondaryFire)},
        {"Escape", In(hgeAction::ExitDialog)},
        {"Q", In(hgeAction::EnemyLabels)},
        {"F3", In(hgeAction::Pause)},
        {"F2", In(hgeAction::Settings)},
        {"F11", In(hgeAction::Fullscreen)},
        // keys of no action are what they always were
        {"Backspace", hgeKey::Backspace},
        {"Return", hgeKey::Enter},
        {"B", kKeyA + 1},
        {"F5", 0x74},
        {"Left Alt", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(b.InputOf(K(c.key)), c.input) << c.key;
}

// The codes a replay file and a test's SetKeyHeld use: every default key's code names its action.
TEST(Bindings, TheGamesCodesOfTheDefaultLayoutNameTheActions) {
    const struct {
        int code, input;
    } cases[] = {
        {hgeKey::Ctrl, In(hgeAction::PrimeFire)},
        {hgeKey::Shift, In(hgeAction::PrimeFire)},
        {kKeyA + 23, In(hgeAction::PrimeFire)},
        {hgeKey::Period, In(hgeAction::SecondaryFire)},
        {kKeyA + ('W' - 'A'), In(hgeAction::MoveUp)},
        {hgeKey::F9, In(hgeAction::Mute)},
        {hgeKey::LeftButton, hgeKey::LeftButton},
        {hgeKey::Backspace, hgeKey::Backspace},
        {0x74, 0x74},
        {0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(hgeInputOfGameKey(c.code), c.input) << c.code;
    for (int a = 0; a < hgeAction::Count; ++a)
        EXPECT_EQ(hgeInputOfGameKey(hgeGameKeyOfAction(a)), In(a)) << a;
}

TEST(Bindings, ABoundKeyDrivesItsActionAndTheOldKeyNoLongerDoes) {
    hgeKeyBindings b = hgeKeyBindings::Defaults();
    // Left-handed: J moves left in place of the arrow; Alt, which the game never read, fires.
    EXPECT_EQ(b.BindKey(hgeAction::MoveLeft, 0, K("J")), hgeAction::None);
    EXPECT_EQ(b.BindKey(hgeAction::PrimeFire, 2, K("Left Alt")), hgeAction::None);
    EXPECT_EQ(b.InputOf(K("J")), In(hgeAction::MoveLeft));
    EXPECT_EQ(b.InputOf(K("Left")), 0);
    EXPECT_EQ(b.InputOf(K("A")), In(hgeAction::MoveLeft));  // the other key stays
    EXPECT_EQ(b.InputOf(K("Right Alt")), In(hgeAction::PrimeFire));
    EXPECT_EQ(b.InputOf(K("X")), 0);  // X was in the slot Alt took
    // An engine key moved: F3 no longer pauses, P does.
    b.BindKey(hgeAction::Pause, 1, K("P"));
    EXPECT_EQ(b.InputOf(K("P")), In(hgeAction::Pause));
    EXPECT_EQ(b.InputOf(K("F3")), 0);
    // Pad inputs follow their bindings as well.
    b.BindPad(hgeAction::PrimeFire, hgePadButton::RightShoulder);
    EXPECT_EQ(b.InputOfPad(hgePadButton::RightShoulder), In(hgeAction::PrimeFire));
    EXPECT_EQ(b.InputOfPad(hgePadButton::A), 0);
}

TEST(Bindings, AMovedKeyLeavesItsOldRowAndDefaultsBringEveryKeyBack) {
    hgeKeyBindings b = hgeKeyBindings::Defaults();
    EXPECT_EQ(b.BindKey(hgeAction::MoveUp, 0, K("Space")), hgeAction::SecondaryFire);
    EXPECT_EQ(b.ActionOfKey(K("Space")), hgeAction::MoveUp);
    EXPECT_EQ(b.Key(hgeAction::SecondaryFire, 0), 0);
    EXPECT_EQ(b.Key(hgeAction::SecondaryFire, 1), K("-"));
    EXPECT_EQ(b.InputOf(K("Space")), In(hgeAction::MoveUp));
    // Within its own row a key only changes slot.
    EXPECT_EQ(b.BindKey(hgeAction::MoveUp, 2, K("Space")), hgeAction::None);
    EXPECT_EQ(b.Key(hgeAction::MoveUp, 0), 0);
    EXPECT_EQ(b.Key(hgeAction::MoveUp, 2), K("Space"));
    EXPECT_EQ(b.BindPad(hgeAction::Pause, hgePadButton::A), hgeAction::PrimeFire);
    EXPECT_EQ(b.Pad(hgeAction::PrimeFire), -1);
    EXPECT_FALSE(b == hgeKeyBindings::Defaults());
    b = hgeKeyBindings::Defaults();
    EXPECT_EQ(b.InputOf(K("Space")), In(hgeAction::SecondaryFire));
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
    const int rb = hgePadButton::RightShoulder;
    const struct {
        const char* what;
        std::string bytes;
        int music;            // what is read of the music volume
        int32_t moveLeft;     // and of the first key moving left
        int32_t pauseSecond;  // and of the second key pausing
        int pausePad;         // and of the pause's pad input
    } cases[] = {
        // Moving right keeps the game's keys, as none of its lines read well.
        {"cut inside a key name", good.substr(0, good.find("key move-right Keypad 6") + 19), 30,
         K("J"), K("F3"), rb},
        {"unknown key name", "music 30\nkey pause Pause\nkey pause Hyperspace\n", 30, K("Left"), 0,
         rb},
        {"duplicate binding", good + "key pause J\n", 30, K("J"), K("F3"), rb},
        {"a key given twice in the file", "key pause F3\nkey pause Pause\nkey mute Pause\n", 100,
         K("Left"), K("Pause"), rb},
        // The second line of a setting or of an action's pad input is skipped.
        {"a setting given twice", "music 30\nmusic 60\n", 30, K("Left"), K("F3"), rb},
        {"a pad input given twice", "pad pause start\npad pause back\n", 100, K("Left"), K("F3"),
         hgePadButton::Start},
        {"a pad input named for two actions", "pad pause start\npad exit-dialog start\n", 100,
         K("Left"), K("F3"), hgePadButton::Start},
        {"a value out of range", "music 300\n", 100, K("Left"), K("F3"), rb},
        // A bad line is skipped, not the end of reading.
        {"a bad line before good ones", "music 300\nkey move-left \x01\nmusic 30\n", 30, K("Left"),
         K("F3"), rb},
        // SDL reads the overlong form as upper-case L, which would be written back as l.
        {"an overlong letter", "music 30\nkey move-left \xC1L\n", 30, K("Left"), K("F3"), rb},
        {"a byte that is no UTF-8", "music 30\nkey move-left \xE9\n", 30, K("Left"), K("F3"), rb},
        {"a surrogate", "music 30\nkey move-left \xED\xA0\x80\n", 30, K("Left"), K("F3"), rb},
        {"huge line", "music 30\n" + std::string(5000, 'k') + "\nkey move-left J\n", 30, K("Left"),
         K("F3"), rb},
        {"binary",
         std::string("\x7F"
                     "ELF\x02\x01\x00\x00music 30\n",
                     16),
         100, K("Left"), K("F3"), rb},
        // A byte beyond ASCII makes a name SDL may take for a key whose own name is empty.
        {"a key name beyond ASCII",
         "music 30\nkey pause \xC0"
         "E\n",
         30, K("Left"), K("F3"), rb},
        {"huge file", std::string(kHgeMaxSettingsBytes + 10, '\n') + "music 30\n", 100, K("Left"),
         K("F3"), rb},
    };
    for (const auto& c : cases) {
        const hgeSettingsRead read = hgeParseSettings(c.bytes);
        EXPECT_TRUE(read.damaged) << c.what;
        EXPECT_EQ(read.settings.volume.music, c.music) << c.what;
        EXPECT_EQ(read.settings.bindings.Key(hgeAction::MoveLeft, 0), c.moveLeft) << c.what;
        EXPECT_EQ(read.settings.bindings.Key(hgeAction::Pause, 1), c.pauseSecond) << c.what;
        EXPECT_EQ(read.settings.bindings.Pad(hgeAction::Pause), c.pausePad) << c.what;
        EXPECT_NE(read.settings.bindings.KeyCount(hgeAction::MoveRight), 0) << c.what;
        EXPECT_NE(read.settings.bindings.KeyCount(hgeAction::Settings), 0) << c.what;
        // Whatever was read, no key or pad input stands for two actions.
        for (int a = 0; a < hgeAction::Count; ++a) {
            for (int s = 0; s < kHgeKeysPerAction; ++s) {
                const int32_t k = read.settings.bindings.Key(a, s);
                if (k != 0)
                    EXPECT_EQ(read.settings.bindings.ActionOfKey(k), a) << c.what;
            }
            const int pad = read.settings.bindings.Pad(a);
            if (pad >= 0)
                EXPECT_EQ(read.settings.bindings.ActionOfPad(pad), a) << c.what;
        }
    }
}

TEST(SettingsFile, AFileOfAnOlderOrNewerBuildIsNotDamaged) {
    // A file of this build with nothing at its default.
    hgeSettings current;
    current.volume = {70, true, 30, 40};
    current.fullscreen = true;
    current.windowSide = 720;
    current.bindings.BindKey(hgeAction::MoveLeft, 0, K("J"));
    current.bindings.BindKey(hgeAction::MoveRight, 0, K("Keypad 6"));
    current.bindings.BindPad(hgeAction::Pause, hgePadButton::Y);
    const std::string text = hgeSettingsText(current);
    auto without = [&](std::initializer_list<std::string> lines) {
        std::string cut = text;
        for (const std::string& line : lines) cut.erase(cut.find(line + "\n"), line.size() + 1);
        return cut;
    };
    auto with = [](hgeSettings s, auto change) {
        change(s);
        return s;
    };
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    hgeSettings plain;
    const struct {
        const char* what;
        std::string bytes;
        hgeSettings expected;
    } cases[] = {
        // An older build wrote no music line, a newer one writes a setting this one lacks.
        {"a row removed and an unknown one added", "assist slow\n" + without({"music 30"}),
         with(current, [](hgeSettings& s) { s.volume.music = 100; })},
        // An older build had no moving right: its keys and button are the game's.
        {"an action's lines removed",
         without({"key move-right Keypad 6", "key move-right D", "pad move-right dpright"}),
         with(current,
              [](hgeSettings& s) { s.bindings.BindKey(hgeAction::MoveRight, 0, K("Right")); })},
        {"an action of a newer build", text + "key jump Space\npad jump y\n", current},
        {"a setting between lines it does not know", "music 30\nfoo bar\neffects 40\n",
         with(plain,
              [](hgeSettings& s) {
                  s.volume.music = 30;
                  s.volume.effects = 40;
              })},
        {"CR LF line ends", crlf, current},
        {"empty", "", plain},
        // Edited by hand: the settings screen keeps its key all the same.
        {"the settings left without a key", "music 30\nkey settings none\n",
         with(plain, [](hgeSettings& s) { s.volume.music = 30; })},
    };
    for (const auto& c : cases) {
        const hgeSettingsRead read = hgeParseSettings(c.bytes);
        EXPECT_FALSE(read.damaged) << c.what;
        const hgeSettings& got = read.settings;
        EXPECT_EQ(got.volume.level, c.expected.volume.level) << c.what;
        EXPECT_EQ(got.volume.muted, c.expected.volume.muted) << c.what;
        EXPECT_EQ(got.volume.music, c.expected.volume.music) << c.what;
        EXPECT_EQ(got.volume.effects, c.expected.volume.effects) << c.what;
        EXPECT_EQ(got.fullscreen, c.expected.fullscreen) << c.what;
        EXPECT_EQ(got.windowSide, c.expected.windowSide) << c.what;
        EXPECT_TRUE(got.bindings == c.expected.bindings) << c.what;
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
    // Escape while the cell waits leaves it as it was, and the screen open.
    Tap("Return");
    Tap("Escape");
    EXPECT_TRUE(H()->SettingsShown());
    Tap("Escape");
    EXPECT_FALSE(H()->SettingsShown());
    EXPECT_FALSE(H()->SoundsPaused());
    // Space now moves up, and the arrow that was in its slot no longer does.
    H()->SetDesktopKey(K("Space"), true);
    H()->StepFrame();
    EXPECT_EQ(g_seen.back().pressed, hgeAction::MoveUp);
    EXPECT_EQ(g_seen.back().key, 0) << "the action, not a key of it, reaches the game";
    EXPECT_TRUE(g_seen.back().up);
    H()->SetDesktopKey(K("Space"), false);
    H()->SetDesktopKey(K("Up"), true);
    H()->StepFrame();
    EXPECT_FALSE(g_seen.back().up);
    EXPECT_EQ(g_seen.back().key, 0);
    EXPECT_EQ(g_seen.back().pressed, hgeAction::None);
    H()->SetDesktopKey(K("Up"), false);
    Tap("Escape");  // still the exit dialog's
    EXPECT_EQ(g_seen.back().pressed, hgeAction::ExitDialog);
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
    EXPECT_NE(ReadFile(dir_.File("settings.txt")).find("music 70\n"), std::string::npos);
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

TEST_F(Settings, TheNoticeShowsForAFileThatCannotBeReadAndForNoOlderOrNewerOne) {
    hgeSettings current;
    current.volume.effects = 40;
    std::string text = hgeSettingsText(current);
    text.erase(text.find("music 100\n"), 10);
    const struct {
        const char* what;
        const char* name;  // written in the settings folder
        std::string bytes;
        bool notice;
    } cases[] = {
        {"a folder at its path", "settings.txt/inside", "", true},
        {"a row removed and an unknown one added", "settings.txt", text + "assist slow\n", false},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.Write(c.name, c.bytes);
        hgeUseSettingsFolder(folder.Path().c_str());
        Start();
        H()->StepFrame();
        EXPECT_EQ(Logged(H(), "SETTINGS FILE DAMAGED: DEFAULTS USED (F2)"), c.notice) << c.what;
        Tap("F2");
        H()->ClearLogs();
        H()->StepFrame();
        EXPECT_EQ(Logged(H(), "THE SETTINGS FILE WAS DAMAGED: DEFAULTS STAND IN"), c.notice)
            << c.what;
        hge_.reset();
    }
}

namespace {

namespace fs = std::filesystem;

bool IsRegular(const std::string& path) {
    return fs::is_regular_file(fs::symlink_status(path));
}

}  // namespace

// A settings or volume file that is a named pipe (fed here as a writer would feed it) is no file
// of the game's: the start never waits on it nor takes what it gives. A pipe for the settings
// file counts as a damaged file; one for the volume file as none.
TEST_F(Settings, ASettingsOrVolumeFileThatIsAPipeIsNeverRead) {
    struct CASE {
        const char* file;
        const char* fed;
        bool damaged;
    };
    for (const CASE& c :
         {CASE{"settings.txt", "volume 30\n", true}, CASE{"volume.txt", "30\n", false}}) {
        SCOPED_TRACE(c.file);
        fs::remove(dir_.File("settings.txt"));
        fs::remove(dir_.File("volume.txt"));
        fs::remove(dir_.File("feeder"));
        ASSERT_EQ(::mkfifo(dir_.File(c.file).c_str(), 0644), 0);
        // A second name, so the feeder is released once the settings file has replaced the pipe.
        ASSERT_EQ(::link(dir_.File(c.file).c_str(), dir_.File("feeder").c_str()), 0);
        auto feeder = std::make_unique<PIPE_FEEDER>(dir_.File("feeder"), c.fed);
        Start();
        H()->StepFrame();
        EXPECT_EQ(Logged(H(), "SETTINGS FILE DAMAGED: DEFAULTS USED (F2)"), c.damaged);
        Tap("F7");  // the volume down a step: 90 from the default, 20 from what the pipe gave
        ASSERT_TRUE(IsRegular(dir_.File("settings.txt")));
        EXPECT_NE(ReadFile(dir_.File("settings.txt")).find("volume 90\n"), std::string::npos);
        feeder.reset();
        hge_.reset();
    }
}

// What an older version left under the settings' temporary name, a link to another file or a
// named pipe (a reader kept on it here), is deleted: never written through, never waited on,
// never renamed into the settings file's place.
TEST_F(Settings, ALinkOrAPipeUnderTheTemporaryNameIsNeverWrittenThrough) {
    const std::string elsewhere = dir_.Write("elsewhere.txt", "the player's own");
    fs::create_symlink(elsewhere, dir_.File("settings.txt.tmp"));
    Start();
    H()->StepFrame();
    Tap("F7");
    EXPECT_EQ(ReadFile(elsewhere), "the player's own");
    ASSERT_TRUE(IsRegular(dir_.File("settings.txt")));
    EXPECT_NE(ReadFile(dir_.File("settings.txt")).find("volume 90\n"), std::string::npos);

    ASSERT_EQ(::mkfifo(dir_.File("settings.txt.tmp").c_str(), 0644), 0);
    ASSERT_EQ(::link(dir_.File("settings.txt.tmp").c_str(), dir_.File("drainer").c_str()), 0);
    PIPE_DRAINER drainer(dir_.File("drainer"));
    Tap("F7");
    ASSERT_TRUE(IsRegular(dir_.File("settings.txt")));
    EXPECT_NE(ReadFile(dir_.File("settings.txt")).find("volume 80\n"), std::string::npos);
    EXPECT_EQ(drainer.BytesRead(), 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_.File("settings.txt.tmp"))));
}

// The settings (and the replays beside them) live in the player's data folder by the rule the
// saves follow: a relative XDG_DATA_HOME is ignored, never taken from wherever the game started.
TEST(SettingsFolder, ARelativeXdgDataHomeIsIgnored) {
    TempFolder home;
    const char* oldHome = std::getenv("HOME");
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const std::string keptHome = oldHome != nullptr ? oldHome : "";
    const std::string keptData = oldData != nullptr ? oldData : "";
    ::setenv("HOME", home.Path().c_str(), 1);
    ::setenv("XDG_DATA_HOME", "kosmar-relative-data", 1);
    hgeUseHeadless(false);
    HGE* hge = hgeCreate(HGE_VERSION);
    const std::string folder = hgeUserDataFolder(hge);
    hge->Release();
    hgeUseHeadless(true);
    oldHome != nullptr ? ::setenv("HOME", keptHome.c_str(), 1) : ::unsetenv("HOME");
    oldData != nullptr ? ::setenv("XDG_DATA_HOME", keptData.c_str(), 1)
                       : ::unsetenv("XDG_DATA_HOME");
    const bool strayFolder = fs::exists("kosmar-relative-data");
    fs::remove_all("kosmar-relative-data");
    EXPECT_EQ(folder, home.Path() + "/.local/share/kosmar");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_FALSE(strayFolder);
}

TEST(SettingsFile, TheAssistsAndHintsAreKeptAndAnOlderFileHasThemOff) {
    hgeSettings chosen;
    chosen.assists = {70, true, true, true};
    chosen.largerText = true;
    chosen.hints = false;
    chosen.hintSeen[int(hgeHint::Repair)] = true;
    const hgeSettingsRead back = hgeParseSettings(hgeSettingsText(chosen));
    EXPECT_FALSE(back.damaged);
    EXPECT_EQ(back.settings.assists, chosen.assists);
    EXPECT_TRUE(back.settings.largerText);
    EXPECT_FALSE(back.settings.hints);
    EXPECT_FALSE(back.settings.hintSeen[int(hgeHint::Energy)]);
    EXPECT_TRUE(back.settings.hintSeen[int(hgeHint::Repair)]);
    // A file of the defaults says every assist is off, and names no hint as seen.
    const std::string plain = hgeSettingsText(hgeSettings{});
    EXPECT_NE(plain.find("assist-pace 100\nassist-energy off\nassist-hull full\n"),
              std::string::npos)
        << plain;
    EXPECT_EQ(plain.find("hint-seen"), std::string::npos);
    const struct {
        const char* what;
        std::string bytes;
        bool damaged;
        int pace;
        bool freeEnergy, hints, energySeen;
    } cases[] = {
        // An older build wrote none of them: all off, hints on, none seen.
        {"an older file", "music 30\nkey pause F3\n", false, 100, false, true, false},
        {"the slowest pace", "assist-pace 50\n", false, 50, false, true, false},
        {"a pace below the slowest", "assist-pace 40\n", true, 100, false, true, false},
        {"a pace between the steps", "assist-pace 85\n", true, 100, false, true, false},
        {"a switch's unknown word", "assist-energy yes\n", true, 100, false, true, false},
        {"a hint of a newer build", "hint-seen shields\nhint-seen energy\n", false, 100, false,
         true, true},
        {"a hint given twice", "hint-seen energy\nhint-seen energy\n", true, 100, false, true,
         true},
        {"hints off, energy free", "hints off\nassist-energy on\n", false, 100, true, false, false},
    };
    for (const auto& c : cases) {
        const hgeSettingsRead read = hgeParseSettings(c.bytes);
        EXPECT_EQ(read.damaged, c.damaged) << c.what;
        EXPECT_EQ(read.settings.assists.pace, c.pace) << c.what;
        EXPECT_EQ(read.settings.assists.freeEnergy, c.freeEnergy) << c.what;
        EXPECT_FALSE(read.settings.assists.halfDamage || read.settings.assists.repairBetween)
            << c.what;
        EXPECT_EQ(read.settings.hints, c.hints) << c.what;
        EXPECT_EQ(read.settings.hintSeen[int(hgeHint::Energy)], c.energySeen) << c.what;
    }
}

TEST(Pace, TheAssistSpacesTheFramesAndTheGameStillSeesItsOwnStep) {
    const struct {
        int percent;
        double period;  // real seconds between frames at 50 a second
    } cases[] = {{100, 0.02},
                 {90, 0.02 / 0.9},
                 {70, 0.02 / 0.7},
                 {50, 0.04},
                 // Outside the offered range the pace is held to it.
                 {30, 0.04},
                 {150, 0.02}};
    for (const auto& c : cases) {
        EXPECT_NEAR(hgePacedPeriod(50, c.percent), c.period, 1e-12) << c.percent;
        // A frame that took its paced period is one step of the rules.
        EXPECT_NEAR(hgeGameDelta(float(c.period), c.percent), 0.02f, 1e-6f) << c.percent;
    }
    // At the game's own pace the frame's time is the measured one, bit for bit.
    EXPECT_EQ(hgeGameDelta(0.0213f, 100), 0.0213f);
}

TEST_F(Settings, HintsAreForAPlayerWithSettingsAndEachIsRememberedOnceShown) {
    // An engine without a settings folder (a test's, a golden replay's) shows none.
    hgeUseSettingsFolder(nullptr);
    Start();
    EXPECT_FALSE(hgeHintsOn(hge_->get()));
    EXPECT_EQ(hgeChosenAssists(hge_->get()), hgeAssists{});
    hge_.reset();
    hgeUseSettingsFolder(dir_.Path().c_str());
    Start();
    EXPECT_TRUE(hgeHintsOn(hge_->get())) << "on for a new player";
    EXPECT_FALSE(hgeHintSeen(hge_->get(), hgeHint::Energy));
    hgeNoteHintSeen(hge_->get(), hgeHint::Energy);
    EXPECT_TRUE(hgeHintSeen(hge_->get(), hgeHint::Energy));
    EXPECT_NE(ReadFile(dir_.File("settings.txt")).find("hint-seen energy\n"), std::string::npos);
    hge_.reset();
    Start();
    EXPECT_TRUE(hgeHintSeen(hge_->get(), hgeHint::Energy)) << "never shown twice";
    EXPECT_FALSE(hgeHintSeen(hge_->get(), hgeHint::Repair));
}
