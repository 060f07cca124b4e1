// The one translation of desktop keys through the player's bindings, the settings file, and what
// the settings screen (screens/, above the engine) is given and may ask.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/backend/engine_impl.h"
#include "files/files.h"

namespace {

constexpr const char* kSettingsFile = "settings.txt";
// The file the master volume lived in before the settings file; read once, when there is no
// settings file yet, and left in place.
constexpr const char* kVolumeFile = "volume.txt";
constexpr std::size_t kMaxVolumeFileBytes = 64;
// How long the notice of a damaged settings file shows over the game at start.
constexpr float kNoticeSeconds = 5.0f;

// Absent is kept apart from Unreadable because a missing settings file is an ordinary first start,
// while one that is there but cannot be read is reported as damaged.
enum class ReadResult { Absent, Unreadable, Read };

// At most limit bytes of a regular file; a pipe, a device or a folder in its place is
// unreadable, and never waited on.
ReadResult ReadSmallFile(const std::string& path, std::size_t limit, std::string* bytes) {
    switch (ReadRegularFile(path, limit, bytes)) {
        case FILE_READ::Missing:
            return ReadResult::Absent;
        case FILE_READ::Read:
        case FILE_READ::TooLarge:  // the first limit bytes: the readers refuse what is longer
            return ReadResult::Read;
        default:
            return ReadResult::Unreadable;
    }
}

}  // namespace

// ---- the translation of desktop keys ------------------------------------------------------

void HgeEngine::DesktopKey(int32_t keycode, bool down, bool repeat, bool mayType) {
    if (!down) {
        auto it = desktopHeld_.find(keycode);
        if (it == desktopHeld_.end())
            return;
        const int input = it->second;
        desktopHeld_.erase(it);
        // Two desktop keys may give the same action (both Ctrl keys, a rebound key and the one
        // it stands beside); it lets go with the last.
        for (const auto& [other, held] : desktopHeld_)
            if (held == input)
                return;
        KeyUp(input);
        return;
    }
    swallowText_ = false;
    if (settingsShown_) {
        screens_->SettingsKey(keycode, repeat, *this);
        swallowText_ = mayType;
        return;
    }
    const int input = bindings_.InputOf(keycode);
    if (ComfortKey(input, repeat)) {
        swallowText_ = mayType;
        return;
    }
    if (input == 0 && !mayType)
        return;
    if (input != 0) {
        desktopHeld_[keycode] = input;
        KeyDown(input);
    }
    PushKey(input, mayType);  // auto-repeat counts as presses, as in a text field
}

// Sets a key as a fresh press or a release that types nothing. It takes the same path as a real
// key, so the settings screen and comfort keys see it too.
void HgeEngine::SetDesktopKey(int32_t keycode, bool down) {
    DesktopKey(keycode, down, false, false);
}

// ---- the file -----------------------------------------------------------------------------

void HgeEngine::LoadSettings() {
    volume_ = {};
    bindings_ = hgeKeyBindings::Defaults();
    startFullscreen_ = false;
    windowSide_ = 0;
    assists_ = {};
    hints_ = true;
    for (bool& seen : hintSeen_) seen = false;
    settingsDamaged_ = false;
    noticeSeconds_ = 0;
    if (!settingsFolder_.empty()) {
        std::string bytes;
        switch (ReadSmallFile(settingsFolder_ + "/" + kSettingsFile, kHgeMaxSettingsBytes + 1,
                              &bytes)) {
            case ReadResult::Read: {
                const hgeSettingsRead read = hgeParseSettings(bytes);
                volume_ = read.settings.volume;
                bindings_ = read.settings.bindings;
                startFullscreen_ = read.settings.fullscreen;
                windowSide_ = read.settings.windowSide;
                assists_ = read.settings.assists;
                // KOSMAR_LARGER_TEXT=1 turns it on for this run whatever the file says.
                largerText_ = largerText_ || read.settings.largerText;
                hints_ = read.settings.hints;
                std::copy(std::begin(read.settings.hintSeen), std::end(read.settings.hintSeen),
                          hintSeen_);
                settingsDamaged_ = read.damaged;
                break;
            }
            case ReadResult::Unreadable:
                settingsDamaged_ = true;
                break;
            case ReadResult::Absent:
                if (ReadSmallFile(settingsFolder_ + "/" + kVolumeFile, kMaxVolumeFileBytes + 1,
                                  &bytes) == ReadResult::Read &&
                    bytes.size() <= kMaxVolumeFileBytes)
                    volume_ = hgeParseVolumeLine(bytes);
                break;
        }
    }
    noticeSeconds_ = settingsDamaged_ ? kNoticeSeconds : 0;
    for (auto& [id, pad] : pads_) pad.mapper.SetBindings(&bindings_);
    ApplyVolume();
}

void HgeEngine::SaveSettings() {
    // Written beside, flushed and renamed over, so a crash mid-write leaves the old file whole.
    // A failure only means the settings are not remembered.
    if (settingsFolder_.empty())
        return;
    hgeSettings settings = Current();
    settings.fullscreen = startFullscreen_;  // the picture the next start opens with
    if (!WriteFileReplacing(settingsFolder_ + "/" + kSettingsFile, hgeSettingsText(settings)))
        return;
    settingsDamaged_ = false;  // the file is whole again
}

// ---- opening and closing ------------------------------------------------------------------

void HgeEngine::OpenSettings() {
    if (screens_ == nullptr)
        return;  // nothing would show them, nor take their keys
    settingsShown_ = true;
    screens_->SettingsOpened(this);
}

void HgeEngine::CloseSettings() {
    settingsShown_ = false;
    if (!paused_ && !helpShown_)
        LeaveStop();
}

void HgeEngine::SetBindings(const hgeKeyBindings& bindings) {
    bindings_ = bindings;
    BindingsChanged();
}

void HgeEngine::BindingsChanged() {
    // Pads held down go on to hold what their buttons stand for now.
    for (auto& [id, pad] : pads_) {
        // The mapper must have the new bindings before PadChanged compares its held keys with the
        // recorded ones. That comparison releases the old key of a held button and presses the new
        // one.
        pad.mapper.SetBindings(&bindings_);
        PadChanged(pad);
    }
    SaveSettings();
}

// ---- picture ------------------------------------------------------------------------------

std::vector<int> HgeEngine::FittingWindowSides() const {
    // Lists the fixed sides that fit the window's display, then 0 for the largest. The closing 0
    // means the list is not empty, which SettingsMove relies on when it picks by index.
    std::vector<int> sides;
    for (int side : kHgeWindowSides) {
        SDL_Rect usable{0, 0, 0, 0};
        // SDL gives a negative index when it cannot tell the display; the first display is used
        // then.
        const int display =
            window_ != nullptr ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
        // A side is dropped only when the display's bounds are known and the fitted height falls
        // short of it. With no window, or with unknown bounds, every side stays on offer.
        if (window_ != nullptr && SDL_GetDisplayUsableBounds(display, &usable) == 0 &&
            hgeFitWindow({usable.x, usable.y, usable.w, usable.h}, fittedBorders_, side, side).h <
                side)
            continue;
        sides.push_back(side);
    }
    sides.push_back(0);
    return sides;
}

void HgeEngine::ApplyWindowSide() {
    // In fullscreen or without a window nothing is resized; windowSide_ keeps the choice.
    if (window_ == nullptr || fullscreen_)
        return;
    const hgeScreenRect fit =
        FitOnDisplay(std::max(0, SDL_GetWindowDisplayIndex(window_)), fittedBorders_);
    SDL_SetWindowSize(window_, fit.w, fit.h);
    SDL_SetWindowPosition(window_, fit.x, fit.y);
}

// ---- the screen's input and its changes ----------------------------------------------------

void HgeEngine::SettingsPadPresses(const hgePadMapper& before, const hgePadMapper& after) {
    for (int input = 0; input < kHgePadInputCount && settingsShown_; ++input)
        if (after.InputDown(input) && !before.InputDown(input))
            screens_->SettingsPadPress(input, *this);
}

void HgeEngine::SettingsClick(int button) {
    screens_->SettingsClick(this, button, *this);
}

void HgeEngine::SettingsGameKey(int key) {
    if (key == hgeKey::LeftButton || key == hgeKey::RightButton) {
        SettingsClick(key == hgeKey::LeftButton ? 1 : 2);
        return;
    }
    const int32_t keycode = hgeKeycodeFromVirtualKey(key);
    if (keycode != 0)
        screens_->SettingsKey(keycode, false, *this);
}

hgeSettings HgeEngine::Current() const {
    hgeSettings s;
    s.volume = volume_;
    s.fullscreen = window_ != nullptr ? fullscreen_ : startFullscreen_;
    s.windowSide = windowSide_;
    s.bindings = bindings_;
    s.assists = assists_;
    s.largerText = largerText_;
    s.hints = hints_;
    std::copy(std::begin(hintSeen_), std::end(hintSeen_), s.hintSeen);
    return s;
}

void HgeEngine::StepSetting(const hgeSettingRow& setting, int way) {
    const hgeSettings before = Current();
    hgeSettings next = before;
    hgeStepSetting(
        setting, next, way,
        setting.kind == hgeSettingKind::Side ? FittingWindowSides() : std::vector<int>{});
    volume_ = next.volume;
    ApplyVolume();
    assists_ = next.assists;
    largerText_ = next.largerText;
    hints_ = next.hints;
    if (next.fullscreen != before.fullscreen) {
        if (window_ != nullptr) {
            ToggleFullscreen();
            startFullscreen_ = fullscreen_;
        } else {
            startFullscreen_ = next.fullscreen;
        }
    }
    if (setting.kind == hgeSettingKind::Side) {
        windowSide_ = next.windowSide;
        ApplyWindowSide();
    }
    if (setting.showsLevel)
        badgeSeconds_ = kBadgeSeconds;
    SaveSettings();
}

// ---- the assists and the hints --------------------------------------------------------------

void HgeEngine::SetPace(int percent) {
    pace_ = std::clamp(percent, kHgeSlowestPace, 100);
}

void HgeEngine::NoteHintSeen(hgeHint hint) {
    if (hintSeen_[int(hint)])
        return;
    hintSeen_[int(hint)] = true;
    SaveSettings();
}

double hgePacedPeriod(int fps, int percent) {
    return 100.0 / (double(fps) * double(std::clamp(percent, kHgeSlowestPace, 100)));
}

float hgeGameDelta(float realSeconds, int percent) {
    const int pace = std::clamp(percent, kHgeSlowestPace, 100);
    return pace == 100 ? realSeconds : float(double(realSeconds) * pace / 100.0);
}

hgeAssists hgeChosenAssists(HGE* hge) {
    return hge != nullptr ? static_cast<HgeEngine*>(hge)->Assists() : hgeAssists{};
}

void hgeSetPace(HGE* hge, int percent) {
    if (hge != nullptr)
        static_cast<HgeEngine*>(hge)->SetPace(percent);
}

int hgePace(HGE* hge) {
    return hge != nullptr ? static_cast<HgeEngine*>(hge)->Pace() : 100;
}

bool hgeHintsOn(HGE* hge) {
    return hge != nullptr && static_cast<HgeEngine*>(hge)->HintsOn();
}

bool hgeHintSeen(HGE* hge, hgeHint hint) {
    return hge != nullptr && static_cast<HgeEngine*>(hge)->HintSeen(hint);
}

void hgeNoteHintSeen(HGE* hge, hgeHint hint) {
    if (hge != nullptr)
        static_cast<HgeEngine*>(hge)->NoteHintSeen(hint);
}
