// The replay player: a fresh folder, the real start-up, fixed seeds and frame time, the script's
// input frame by frame, and a statistics line every 50 frames and at every change of screen.
#include "tests/replay/runner.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/replay_recorder.h"
#include "app/startup.h"
#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "engine/keymap.h"
#include "engine/settings_file.h"
#include "gui/dialog.h"
#include "scene/scene.h"
#include "tests/replay/stats.h"
#include "tests/replay/text_diff.h"
#include "tests/support/dialog_buttons.h"
#include "tests/support/game_folder.h"
#include "tests/support/pilot.h"
#include "world/game_state.h"

namespace {

// At most this many Backspaces for an erase: the edit line holds 16 characters.
constexpr int kMaxErase = 64;

class REPLAY_RUN {
  public:
    REPLAY_RUN(const REPLAY_SCRIPT& script, REPLAY_RESULT* result)
        : script_(script), result_(result) {}

    bool Start(const REPLAY_OPTIONS& options);
    void Play();
    void Finish(const REPLAY_OPTIONS& options);

  private:
    // One frame with the input as it stands; false once the game asked to quit.
    bool Step();
    void AfterFrame();
    void Dump(const std::string& body);
    void Note(const REPLAY_STEP& step, const std::string& text);
    void Seed();

    bool Click(float x, float y);
    bool Press(int key);
    // A script key held or let go, through the desktop keys when the run asks for them.
    void HoldKey(int key, bool held);
    // The desktop key standing for a script key under the run's bindings; 0 to give the key
    // as it is (a mouse button).
    int32_t DesktopKeyFor(int key) const;
    bool Do(const REPLAY_STEP& step);
    bool Fly(const REPLAY_STEP& step);

    const REPLAY_SCRIPT& script_;
    REPLAY_RESULT* result_;
    HGE* hge_ = nullptr;
    hgeHeadless* head_ = nullptr;
    std::string folder_;
    bool desktopKeys_ = false;
    hgeKeyBindings bindings_ = hgeKeyBindings::Defaults();
    float mouseX_ = 0, mouseY_ = 0;
    std::set<int> held_;
    int frame_ = 0;
    std::string pass_ = "start";
    int passStart_ = 0;
    std::string lastKey_;
    float lastCounter_ = 0;
    int lastDumpFrame_ = -1;
    bool quit_ = false;
    bool started_ = false;
    std::vector<const REPLAY_STEP*> comparisons_;
    std::function<void()> afterFrame_;
    TEST_PILOT pilot_;
    PILOT_CONTROLS pilotControls_;
};

bool REPLAY_RUN::Start(const REPLAY_OPTIONS& options) {
    NewGameState();
    hgeUseHeadless(true, 0);
    if (!options.dataFolder.empty())
        hgeUseSettingsFolder(options.dataFolder.c_str());
    afterFrame_ = options.afterFrame;
    hge_ = hgeCreate(HGE_VERSION);
    head_ = hge_ != nullptr ? hge_->Headless() : nullptr;
    if (head_ == nullptr) {
        result_->failures.push_back("no headless engine");
        return false;
    }
    if (!options.gameFolder.empty()) {
        head_->SetExecutableFolder(options.gameFolder);
    } else {
        folder_ = MakeGameFolder("replay-" + options.name, hge_->System_GetExecutableFolder());
        if (folder_.empty()) {
            result_->failures.push_back("cannot make a temporary executable folder");
            return false;
        }
        head_->SetExecutableFolder(folder_);
    }
    head_->SetDelta(REPLAY_FRAME_SECONDS);
    // Software drawing is most of a headless frame; only a pixel check needs the picture.
    head_->SetDrawQuads(script_.drawsPixels);
    head_->SetMousePos(mouseX_, mouseY_);
    desktopKeys_ = options.desktopKeys;
    if (!options.settingsText.empty()) {
        // The player's settings folder of the run, inside its own folder.
        const std::string settings = folder_ + "/settings";
        std::filesystem::create_directory(settings);
        if (FILE* f = std::fopen((settings + "/settings.txt").c_str(), "wb")) {
            std::fwrite(options.settingsText.data(), 1, options.settingsText.size(), f);
            std::fclose(f);
        }
        hgeUseSettingsFolder(settings.c_str());
        bindings_ = hgeParseSettings(options.settingsText).settings.bindings;
    }
    // A script records its sectors only when it is given a data folder of its own: recording
    // seeds the generators that need not repeat afresh at every sector start, which a script's
    // fixed seeds would see (a settings folder alone must not turn it on).
    SuspendRecording(options.dataFolder.empty());
    const bool started = StartUp();
    if (!options.settingsText.empty())
        hgeUseSettingsFolder(nullptr);  // read at start-up; later engines go back to none
    if (!started) {
        std::string why = "start-up refused";
        for (const hgeMessageBoxLogEntry& m : head_->MessageBoxLog()) why += ": " + m.text;
        result_->failures.push_back(why);
        return false;
    }
    // The start-up seeds the library generator from the clock; the replay's seed replaces it.
    Seed();
    started_ = true;
    lastKey_ = ReplayScreenKey();
    lastCounter_ = game->frameCounter;
    Dump(ReplayStatistics());
    return true;
}

void REPLAY_RUN::Seed() {
    std::srand(script_.seed);
    hge_->Random_Seed(script_.seed);
}

void REPLAY_RUN::Finish(const REPLAY_OPTIONS& options) {
    // The state the script left the game in; a pass of its own, so that the last pass of a
    // comparison ends where its script lines end.
    if (started_ && !quit_) {
        pass_ = "final";
        passStart_ = frame_;
        Dump(ReplayStatistics());
    }
    ShutDown();
    DeleteGameState();
    if (!options.dataFolder.empty())
        hgeUseSettingsFolder(nullptr);
    if (hge_ != nullptr)
        hge_->Release();
    hge_ = nullptr;
    head_ = nullptr;
    if (!folder_.empty()) {
        std::error_code ec;
        if (options.keepFolder)
            std::fprintf(stderr, "replay folder kept: %s\n", folder_.c_str());
        else
            std::filesystem::remove_all(folder_, ec);
    }
    for (const REPLAY_STEP* same : comparisons_) {
        std::vector<std::string> a = PassLines(*result_, same->text);
        std::vector<std::string> b = PassLines(*result_, same->item);
        if (a != b)
            result_->failures.push_back("line " + std::to_string(same->line) + ": passes " +
                                        same->text + " and " + same->item + " differ:\n" +
                                        UnifiedDiff(a, b, same->text, same->item));
    }
}

bool REPLAY_RUN::Step() {
    if (quit_)
        return false;
    head_->SetMousePos(mouseX_, mouseY_);
    quit_ = head_->StepFrame();
    ++frame_;
    if (afterFrame_ && !quit_)
        afterFrame_();
    // The logs are not read by replays; clearing them keeps a long replay's memory flat.
    head_->ClearLogs();
    if (quit_) {
        Dump("the game quit");
        return false;
    }
    AfterFrame();
    return true;
}

void REPLAY_RUN::AfterFrame() {
    std::string key = ReplayScreenKey();
    // Every reset of a game or sector sets the frame counter back to 0.
    bool reset = game->frameCounter < lastCounter_;
    bool periodic = (frame_ - passStart_) % REPLAY_DUMP_PERIOD == 0;
    if (key != lastKey_ || reset || periodic)
        Dump(ReplayStatistics());
    lastKey_ = key;
    lastCounter_ = game->frameCounter;
}

void REPLAY_RUN::Dump(const std::string& body) {
    result_->lines.push_back({frame_, pass_, frame_ - passStart_, body});
    lastDumpFrame_ = frame_;
}

void REPLAY_RUN::Note(const REPLAY_STEP& step, const std::string& text) {
    Dump("note: script line " + std::to_string(step.line) + ": " + text);
}

bool REPLAY_RUN::Click(float x, float y) {
    // The pointer comes onto the place first, as a player's would, then the button goes down.
    mouseX_ = x;
    mouseY_ = y;
    if (!Step())
        return false;
    head_->SetKeyHeld(hgeKey::LeftButton, true);
    head_->SetFrameKey(hgeKey::LeftButton);
    bool going = Step();
    if (held_.count(hgeKey::LeftButton) == 0)
        head_->SetKeyHeld(hgeKey::LeftButton, false);
    return going;
}

bool REPLAY_RUN::Press(int key) {
    if (DesktopKeyFor(key) != 0) {
        HoldKey(key, true);  // its press is the next frame's key
        bool going = Step();
        if (held_.count(key) == 0)
            HoldKey(key, false);
        return going;
    }
    head_->SetKeyHeld(key, true);
    head_->SetFrameKey(key);
    bool going = Step();
    if (held_.count(key) == 0)
        head_->SetKeyHeld(key, false);
    return going;
}

int32_t REPLAY_RUN::DesktopKeyFor(int key) const {
    if (!desktopKeys_ || key == hgeKey::LeftButton || key == hgeKey::RightButton)
        return 0;
    // The game's own key of an action: whatever stands in its place now.
    const hgeKeyBindings defaults = hgeKeyBindings::Defaults();
    for (int a = 0; a < hgeAction::Count; ++a) {
        for (int s = 0; s < kHgeKeysPerAction; ++s) {
            if (defaults.Key(a, s) == 0 || hgeVirtualKeyFromKeycode(defaults.Key(a, s)) != key)
                continue;
            if (bindings_.Key(a, s) != 0)
                return bindings_.Key(a, s);
            for (int other = 0; other < kHgeKeysPerAction; ++other)
                if (bindings_.Key(a, other) != 0)
                    return bindings_.Key(a, other);
        }
    }
    return hgeKeycodeFromVirtualKey(key);
}

void REPLAY_RUN::HoldKey(int key, bool held) {
    const int32_t desktop = DesktopKeyFor(key);
    if (desktop != 0)
        head_->SetDesktopKey(desktop, held);
    else
        head_->SetKeyHeld(key, held);
}

bool REPLAY_RUN::Do(const REPLAY_STEP& step) {
    switch (step.op) {
        case REPLAY_OP::Seed:
            return true;
        case REPLAY_OP::Mouse:
            mouseX_ = step.x;
            mouseY_ = step.y;
            return true;
        case REPLAY_OP::Hold:
            if (held_.insert(step.key).second || DesktopKeyFor(step.key) == 0)
                HoldKey(step.key, true);
            return true;
        case REPLAY_OP::Release:
            held_.erase(step.key);
            HoldKey(step.key, false);
            return true;
        case REPLAY_OP::Tap:
            return Press(step.key);
        case REPLAY_OP::Wait:
            for (int k = 0; k < step.count; ++k)
                if (!Step())
                    return false;
            return true;
        case REPLAY_OP::ClickAt:
            return Click(step.x, step.y);
        case REPLAY_OP::ClickDialog: {
            const QELTGUI& d = game->dialogs[ReplayDialogSlot(step.text)];
            if (!d.visible) {
                Note(step, "dialog " + step.text + " not shown");
                return true;
            }
            // A button by its text, or any item by its name ("Button2", "Edit").
            float x = 0, y = 0;
            if (ReplayButtonCentre(ReplayDialogSlot(step.text), step.item, &x, &y))
                return Click(x, y);
            Note(step, "dialog " + step.text + " has no button " + step.item);
            return true;
        }
        case REPLAY_OP::ClickObject: {
            const QELT_OBJECT* o =
                game->gameScene != nullptr ? game->gameScene->FindObject(step.item) : nullptr;
            if (o == nullptr) {
                Note(step, "no object " + step.item);
                return true;
            }
            return Click(o->X(), o->Y());
        }
        case REPLAY_OP::Type:
            for (char c : step.text) {
                head_->SetFrameChar(static_cast<unsigned char>(c));
                if (!Step())
                    return false;
            }
            return true;
        case REPLAY_OP::Erase:
            for (int k = 0;
                 k < kMaxErase && !game->dialogs[DIALOG_AREA_NAME].ItemText("Edit").empty(); ++k)
                if (!Press(hgeKey::Backspace))
                    return false;
            return true;
        case REPLAY_OP::Until:
            for (int k = 0; k < step.count; ++k) {
                if (ReplayConditionHolds(step.text))
                    return true;
                if (!Step())
                    return false;
            }
            if (!ReplayConditionHolds(step.text))
                Note(step, "until " + step.text + ": not reached in " + std::to_string(step.count) +
                               " frames");
            return true;
        case REPLAY_OP::Pass:
            pass_ = step.text;
            passStart_ = frame_;
            Seed();
            return true;
        case REPLAY_OP::EndPass:
            pass_ = "-";
            passStart_ = frame_;
            return true;
        case REPLAY_OP::Same:
            comparisons_.push_back(&step);
            return true;
        case REPLAY_OP::Pixel: {
            char text[64];
            std::snprintf(text, sizeof text, "pixel %d %d %08X", static_cast<int>(step.x),
                          static_cast<int>(step.y),
                          head_->PixelAt(static_cast<int>(step.x), static_cast<int>(step.y)));
            Dump(text);
            return true;
        }
        case REPLAY_OP::Dump:
            Dump(ReplayStatistics());
            return true;
        case REPLAY_OP::Pilot:
            return Fly(step);
    }
    return true;
}

bool REPLAY_RUN::Fly(const REPLAY_STEP& step) {
    // "pilot N" flies N frames; "pilot until COND [N]" until the condition holds.
    const bool until = !step.text.empty();
    bool going = true;
    pilot_.TakeOver(mouseX_, mouseY_);
    pilot_.SetArmed(step.item != "unarmed");
    for (int k = 0; k < step.count && going; ++k) {
        if (until && ReplayConditionHolds(step.text))
            break;
        PILOT_CONTROLS c = pilot_.Decide();
        ApplyPilotControls(head_, c, pilotControls_);
        pilotControls_ = c;
        mouseX_ = c.mouseX;
        mouseY_ = c.mouseY;
        going = Step();
    }
    ReleasePilotControls(head_, pilotControls_);
    pilotControls_ = PILOT_CONTROLS{};
    if (going && until && !ReplayConditionHolds(step.text))
        Note(step, "pilot until " + step.text + ": not reached in " + std::to_string(step.count) +
                       " frames");
    return going;
}

void REPLAY_RUN::Play() {
    for (const REPLAY_STEP& step : script_.steps)
        if (!Do(step) || quit_)
            break;
}

}  // namespace

std::string REPLAY_LINE::Text() const {
    return "frame " + std::to_string(frame) + " | " + pass + " +" + std::to_string(passFrame) +
           " | " + body;
}

REPLAY_RESULT RunReplay(const REPLAY_SCRIPT& script, const REPLAY_OPTIONS& options) {
    REPLAY_RESULT result;
    REPLAY_RUN run(script, &result);
    hgeSetHeadlessMixing(options.mixSound);
    if (run.Start(options))
        run.Play();
    run.Finish(options);
    hgeSetHeadlessMixing(false);
    return result;
}

std::vector<std::string> PassLines(const REPLAY_RESULT& result, const std::string& pass) {
    std::vector<std::string> lines;
    for (const REPLAY_LINE& l : result.lines)
        if (l.pass == pass)
            lines.push_back("+" + std::to_string(l.passFrame) + " | " + l.body);
    return lines;
}
