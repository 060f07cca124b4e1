// The settings screen (keys, pad buttons, volumes, picture) drawn by the engine over the stopped
// game, the one translation of desktop keys through the player's bindings, and the settings file.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/backend/engine_impl.h"
#include "engine/backend/overlay_font.h"

namespace {

constexpr const char* kSettingsFile = "settings.txt";
// The file the master volume lived in before the settings file; read once, when there is no
// settings file yet, and left in place.
constexpr const char* kVolumeFile = "volume.txt";
constexpr std::size_t kMaxVolumeFileBytes = 64;
// How long the notice of a damaged settings file shows over the game at start.
constexpr float kNoticeSeconds = 5.0f;
constexpr int kVolumeStep = 10;

// The screen's rows: one per action, then the sound and picture settings, then two buttons.
constexpr int kRowMaster = hgeAction::Count;
constexpr int kRowMusic = kRowMaster + 1;
constexpr int kRowEffects = kRowMaster + 2;
constexpr int kRowSound = kRowMaster + 3;
constexpr int kRowPicture = kRowMaster + 4;
constexpr int kRowWindow = kRowMaster + 5;
constexpr int kRowDefaults = kRowMaster + 6;
constexpr int kRowClose = kRowMaster + 7;
constexpr int kRows = kRowClose + 1;
// A binding row's cells: three keys, then the pad input.
constexpr int kPadCell = kHgeKeysPerAction;

// Layout in the game's 960 x 960 picture. At the smallest window the game fits (743 pixels),
// the 3-pixel text is 16 pixels high and the 2-pixel text 11.
constexpr float kLabelX = 20;
constexpr float kKeyX[kHgeKeysPerAction] = {252, 420, 588};
constexpr float kKeyW = 160;
constexpr float kPadX = 756, kPadW = 196;
constexpr float kBindingTop = 92;
constexpr float kSettingTop = 622;
constexpr float kRowStep = 34;
constexpr float kCellH = 30;
constexpr float kValueX = 252, kValueRight = 588, kStepW = 40;  // "-" and "+" boxes
constexpr float kButtonY = 838;
constexpr float kDefaultsX = 252, kDefaultsW = 240, kCloseX = 588, kCloseW = 200;

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGrey = 0xFFB0B0B0;
constexpr uint32_t kDark = 0xFF707070;
constexpr uint32_t kMoved = 0xFFFFA040;    // the row a moved key left
constexpr uint32_t kChosen = 0x50FFFFFF;   // behind the chosen cell
constexpr uint32_t kWaiting = 0x90C08000;  // behind the cell waiting for a key
constexpr uint32_t kBoxDim = 0xC0000000;

const char* const kSettingLabels[] = {"MASTER",  "MUSIC",  "EFFECTS",  "SOUND",
                                      "PICTURE", "WINDOW", "DEFAULTS", "CLOSE"};

float RowY(int row) {
    return row < hgeAction::Count ? kBindingTop + kRowStep * float(row)
                                  : kSettingTop + kRowStep * float(row - kRowMaster);
}

struct Cell {
    float x, y, w, h;
};

Cell CellOf(int row, int cell) {
    if (row == kRowDefaults)
        return {kDefaultsX, kButtonY, kDefaultsW, kCellH};
    if (row == kRowClose)
        return {kCloseX, kButtonY, kCloseW, kCellH};
    const float y = RowY(row) - 5;
    if (row >= hgeAction::Count)
        return {kValueX, y, kValueRight - kValueX, kCellH};
    if (cell == kPadCell)
        return {kPadX, y, kPadW, kCellH};
    return {kKeyX[cell], y, kKeyW, kCellH};
}

int CellsOf(int row) {
    return row < hgeAction::Count ? kPadCell + 1 : 1;
}

bool Inside(const Cell& c, float x, float y) {
    return x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
}

enum class ReadResult { Absent, Unreadable, Read };

// At most limit bytes of a file.
ReadResult ReadSmallFile(const std::string& path, std::size_t limit, std::string* bytes) {
    bytes->clear();
    errno = 0;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return errno == ENOENT ? ReadResult::Absent : ReadResult::Unreadable;
    std::vector<char> buffer(limit);
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), f);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        return ReadResult::Unreadable;
    bytes->assign(buffer.data(), got);
    return ReadResult::Read;
}

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

}  // namespace

// ---- the translation of desktop keys ------------------------------------------------------

void HgeEngine::DesktopKey(int32_t keycode, bool down, bool repeat, bool mayType) {
    if (!down) {
        auto it = desktopHeld_.find(keycode);
        if (it == desktopHeld_.end())
            return;
        const int key = it->second;
        desktopHeld_.erase(it);
        // Two desktop keys may give the same key of the game; it lets go with the last.
        for (const auto& [other, held] : desktopHeld_)
            if (held == key)
                return;
        KeyUp(key);
        return;
    }
    swallowText_ = false;
    if (settingsShown_) {
        SettingsKey(keycode, repeat);
        swallowText_ = mayType;
        return;
    }
    const int key = bindings_.GameKeyOf(keycode);
    if (ComfortKey(key, repeat)) {
        swallowText_ = mayType;
        return;
    }
    if (key == 0 && !mayType)
        return;
    if (key != 0) {
        desktopHeld_[keycode] = key;
        KeyDown(key);
    }
    PushKey(key, mayType);  // auto-repeat counts as presses, as in a text field
}

void HgeEngine::SetDesktopKey(int32_t keycode, bool down) {
    DesktopKey(keycode, down, false, false);
}

// ---- the file -----------------------------------------------------------------------------

void HgeEngine::LoadSettings() {
    volume_ = {};
    bindings_ = hgeKeyBindings::Defaults();
    startFullscreen_ = false;
    windowSide_ = 0;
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
    // Written beside and renamed over, so a crash mid-write leaves the old file whole. A
    // failure only means the settings are not remembered.
    if (settingsFolder_.empty())
        return;
    hgeSettings settings;
    settings.volume = volume_;
    settings.fullscreen = startFullscreen_;
    settings.windowSide = windowSide_;
    settings.bindings = bindings_;
    const std::string path = settingsFolder_ + "/" + kSettingsFile;
    const std::string temp = path + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (f == nullptr)
        return;
    const std::string text = hgeSettingsText(settings);
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return;
    }
    settingsDamaged_ = false;  // the file is whole again
}

// ---- opening and closing ------------------------------------------------------------------

void HgeEngine::OpenSettings() {
    settingsShown_ = true;
    settingsRow_ = 0;
    settingsCell_ = 0;
    settingsCapturing_ = false;
    settingsLeftRow_ = -1;
    settingsMessage_.clear();
    // The pointer where it is chooses nothing until it moves.
    settingsMouseX_ = mouseX_;
    settingsMouseY_ = mouseY_;
}

void HgeEngine::CloseSettings() {
    settingsShown_ = false;
    settingsCapturing_ = false;
    if (!paused_ && !helpShown_)
        LeaveStop();
}

void HgeEngine::BindingsChanged() {
    // Pads held down go on to hold what their buttons stand for now.
    for (auto& [id, pad] : pads_) {
        pad.mapper.SetBindings(&bindings_);
        PadChanged(pad);
    }
    SaveSettings();
}

// ---- picture ------------------------------------------------------------------------------

std::vector<int> HgeEngine::FittingWindowSides() const {
    std::vector<int> sides;
    for (int side : kHgeWindowSides) {
        SDL_Rect usable{0, 0, 0, 0};
        const int display =
            window_ != nullptr ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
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
    if (window_ == nullptr || fullscreen_)
        return;
    const hgeScreenRect fit =
        FitOnDisplay(std::max(0, SDL_GetWindowDisplayIndex(window_)), fittedBorders_);
    SDL_SetWindowSize(window_, fit.w, fit.h);
    SDL_SetWindowPosition(window_, fit.x, fit.y);
}

// ---- the screen's input -------------------------------------------------------------------

void HgeEngine::SettingsKey(int32_t keycode, bool repeat) {
    const int action = bindings_.ActionOfKey(keycode);
    if (settingsCapturing_) {
        if (repeat)
            return;
        settingsCapturing_ = false;
        // A key the settings file could not hold back is not taken: it would be lost at the
        // next start.
        if (keycode == SDLK_ESCAPE || !hgeKeyHasName(keycode))
            return;
        const int row = settingsRow_;
        int slot = settingsCell_;
        if (slot == kPadCell) {
            slot = kHgeKeysPerAction - 1;
            for (int s = kHgeKeysPerAction - 1; s >= 0; --s)
                if (bindings_.Key(row, s) == 0)
                    slot = s;
        }
        hgeKeyBindings next = bindings_;
        const int left = next.BindKey(row, slot, keycode);
        const std::string name = Upper(hgeKeyName(keycode));
        if (next.KeyCount(hgeAction::Settings) == 0) {
            settingsMessage_ = name + " STAYS: THIS SCREEN NEEDS A KEY";
            return;
        }
        bindings_ = next;
        settingsLeftRow_ = left;
        settingsMessage_ = left != hgeAction::None
                               ? name + " MOVED FROM " + hgeActionInfoOf(left)->label
                               : name + " IS " + hgeActionInfoOf(row)->label;
        BindingsChanged();
        return;
    }
    // The volume keys go on working; the keys that open the screen close it.
    switch (action) {
        case hgeAction::VolumeDown:
            ChangeVolume(-kVolumeStep);
            return;
        case hgeAction::VolumeUp:
            ChangeVolume(kVolumeStep);
            return;
        case hgeAction::Mute:
            if (!repeat)
                ToggleMute();
            return;
        case hgeAction::Settings:
            if (!repeat)
                CloseSettings();
            return;
        case hgeAction::Fullscreen:
            if (!repeat)
                ToggleFullscreen();
            return;
        default:
            break;
    }
    // Arrows, and the keys the player moves with, choose; Enter or Space changes; Delete or
    // Backspace clears; Escape closes.
    int dx = 0, dy = 0;
    if (keycode == SDLK_UP || action == hgeAction::MoveUp)
        dy = -1;
    else if (keycode == SDLK_DOWN || action == hgeAction::MoveDown)
        dy = 1;
    else if (keycode == SDLK_LEFT || action == hgeAction::MoveLeft)
        dx = -1;
    else if (keycode == SDLK_RIGHT || action == hgeAction::MoveRight)
        dx = 1;
    if (dx != 0 || dy != 0) {
        SettingsMove(dx, dy);
        return;
    }
    if (repeat)
        return;
    if (keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER || keycode == SDLK_SPACE)
        SettingsDo(true, false);
    else if (keycode == SDLK_DELETE || keycode == SDLK_BACKSPACE)
        SettingsDo(false, true);
    else if (keycode == SDLK_ESCAPE)
        CloseSettings();
}

void HgeEngine::SettingsPadPress(int input) {
    if (settingsCapturing_) {
        settingsCapturing_ = false;
        const int row = settingsRow_;
        const int left = bindings_.BindPad(row, input);
        settingsLeftRow_ = left;
        const std::string name = hgePadInputLabel(input);
        settingsMessage_ = left != hgeAction::None
                               ? "PAD " + name + " MOVED FROM " + hgeActionInfoOf(left)->label
                               : "PAD " + name + " IS " + hgeActionInfoOf(row)->label;
        BindingsChanged();
        return;
    }
    switch (input) {
        case hgePadButton::DpadUp:
            SettingsMove(0, -1);
            return;
        case hgePadButton::DpadDown:
            SettingsMove(0, 1);
            return;
        case hgePadButton::DpadLeft:
            SettingsMove(-1, 0);
            return;
        case hgePadButton::DpadRight:
            SettingsMove(1, 0);
            return;
        case hgePadButton::A:
            SettingsDo(true, false);
            return;
        case hgePadButton::X:
            SettingsDo(false, true);
            return;
        case hgePadButton::B:
            CloseSettings();
            return;
        default:
            break;
    }
    if (bindings_.ActionOfPad(input) == hgeAction::Settings)
        CloseSettings();
}

void HgeEngine::SettingsPadPresses(const hgePadMapper& before, const hgePadMapper& after) {
    for (int input = 0; input < kHgePadInputCount && settingsShown_; ++input)
        if (after.InputDown(input) && !before.InputDown(input))
            SettingsPadPress(input);
}

void HgeEngine::SettingsClick(int button) {
    if (settingsCapturing_) {
        settingsCapturing_ = false;  // a click is not a key: the wait ends
        return;
    }
    for (int row = 0; row < kRows; ++row) {
        for (int cell = 0; cell < CellsOf(row); ++cell) {
            const Cell c = CellOf(row, cell);
            if (!Inside(c, mouseX_, mouseY_))
                continue;
            settingsRow_ = row;
            settingsCell_ = cell;
            if (button == 2) {
                SettingsDo(false, true);
                return;
            }
            // The "-" and "+" boxes of a value step it; elsewhere a click changes the cell.
            const bool stepped =
                row == kRowMaster || row == kRowMusic || row == kRowEffects || row == kRowWindow;
            if (stepped && mouseX_ < c.x + kStepW)
                SettingsMove(-1, 0);
            else if (stepped && mouseX_ >= c.x + c.w - kStepW)
                SettingsMove(1, 0);
            else if (!stepped)
                SettingsDo(true, false);
            return;
        }
    }
}

void HgeEngine::SettingsGameKey(int key) {
    if (key == hgeKey::LeftButton || key == hgeKey::RightButton) {
        SettingsClick(key == hgeKey::LeftButton ? 1 : 2);
        return;
    }
    const int32_t keycode = hgeKeycodeFromVirtualKey(key);
    if (keycode != 0)
        SettingsKey(keycode, false);
}

void HgeEngine::SettingsMove(int dx, int dy) {
    settingsMessage_.clear();
    if (dy != 0) {
        settingsRow_ = (settingsRow_ + dy + kRows) % kRows;
        settingsCell_ = std::min(settingsCell_, CellsOf(settingsRow_) - 1);
        if (settingsRow_ < hgeAction::Count && settingsCell_ < 0)
            settingsCell_ = 0;
        return;
    }
    const int row = settingsRow_;
    if (row < hgeAction::Count) {
        settingsCell_ = std::clamp(settingsCell_ + dx, 0, kPadCell);
        return;
    }
    if (row == kRowDefaults || row == kRowClose) {
        settingsRow_ = dx < 0 ? kRowDefaults : kRowClose;
        return;
    }
    if (row == kRowMaster || row == kRowMusic || row == kRowEffects) {
        int& level = row == kRowMaster  ? volume_.level
                     : row == kRowMusic ? volume_.music
                                        : volume_.effects;
        level = std::clamp(level + dx * kVolumeStep, 0, 100);
        if (row == kRowMaster)
            volume_.muted = false;  // as the volume keys do
        ApplyVolume();
        SaveSettings();
        return;
    }
    if (row == kRowWindow) {
        const std::vector<int> sides = FittingWindowSides();
        auto at = std::find(sides.begin(), sides.end(), windowSide_);
        std::ptrdiff_t index =
            at == sides.end() ? std::ptrdiff_t(sides.size()) - 1 : at - sides.begin();
        index = std::clamp<std::ptrdiff_t>(index + dx, 0, std::ptrdiff_t(sides.size()) - 1);
        windowSide_ = sides[std::size_t(index)];
        ApplyWindowSide();
        SaveSettings();
        return;
    }
    SettingsDo(true, false);  // the switches flip either way
}

void HgeEngine::SettingsDo(bool activate, bool clear) {
    settingsMessage_.clear();
    const int row = settingsRow_;
    if (row < hgeAction::Count) {
        if (activate) {
            settingsCapturing_ = true;
            settingsLeftRow_ = -1;
            return;
        }
        if (!clear)
            return;
        if (settingsCell_ == kPadCell) {
            bindings_.ClearPad(row);
        } else {
            if (row == hgeAction::Settings && bindings_.KeyCount(row) == 1 &&
                bindings_.Key(row, settingsCell_) != 0) {
                settingsMessage_ = "THIS SCREEN NEEDS A KEY";
                return;
            }
            bindings_.ClearKey(row, settingsCell_);
        }
        BindingsChanged();
        return;
    }
    if (!activate)
        return;
    switch (row) {
        case kRowSound:
            ToggleMute();
            break;
        case kRowPicture:
            if (window_ != nullptr) {
                ToggleFullscreen();
                startFullscreen_ = fullscreen_;
            } else {
                startFullscreen_ = !startFullscreen_;
            }
            SaveSettings();
            break;
        case kRowWindow:
            SettingsMove(1, 0);
            break;
        case kRowDefaults:
            bindings_ = hgeKeyBindings::Defaults();
            settingsLeftRow_ = -1;
            BindingsChanged();
            settingsMessage_ = "THE GAME'S OWN KEYS AND BUTTONS ARE BACK";
            break;
        case kRowClose:
            CloseSettings();
            break;
        default:
            break;
    }
}

// ---- drawing ------------------------------------------------------------------------------

namespace {

// The largest of the overlay font's 3 and 2 pixel sizes at which a text fits a width, cut short
// at the smaller when it fits neither.
struct Fitted {
    int scale;
    std::string text;
};

Fitted FitText(const std::string& text, float width) {
    auto wide = [&](int scale, std::size_t n) {
        return float(n) * float(scale * (kOverlayGlyphWidth + 1)) - float(scale);
    };
    if (wide(3, text.size()) <= width)
        return {3, text};
    std::string cut = text;
    while (cut.size() > 1 && wide(2, cut.size()) > width) cut.pop_back();
    return {2, cut};
}

}  // namespace

void HgeEngine::DrawSettingsScreen() {
    // The pointer chooses the cell it moves onto.
    if ((mouseX_ != settingsMouseX_ || mouseY_ != settingsMouseY_) && !settingsCapturing_) {
        settingsMouseX_ = mouseX_;
        settingsMouseY_ = mouseY_;
        for (int row = 0; row < kRows; ++row)
            for (int cell = 0; cell < CellsOf(row); ++cell)
                if (Inside(CellOf(row, cell), mouseX_, mouseY_)) {
                    settingsRow_ = row;
                    settingsCell_ = cell;
                }
    }
    const float w = float(width_);
    DrawOverlayBox(0, 0, w, float(height_), kBoxDim);
    DrawOverlayText(w / 2, 22, 2, 4, "SETTINGS", kWhite);
    DrawOverlayText(kLabelX, 66, 0, 2, "ACTION", kGrey);
    DrawOverlayText(kKeyX[0], 66, 0, 2, "KEYS", kGrey);
    DrawOverlayText(kPadX, 66, 0, 2, "PAD", kGrey);

    const Cell chosen = CellOf(settingsRow_, settingsCell_);
    DrawOverlayBox(chosen.x - 4, chosen.y, chosen.w, chosen.h,
                   settingsCapturing_ ? kWaiting : kChosen);

    auto cellText = [&](float x, float y, float width, const std::string& text, uint32_t color) {
        const Fitted f = FitText(text, width - 8);
        DrawOverlayText(x, y + float(3 - f.scale) * 3.5f, 0, f.scale, f.text, color);
    };
    for (int a = 0; a < hgeAction::Count; ++a) {
        const float y = RowY(a);
        cellText(kLabelX, y, kKeyX[0] - kLabelX, hgeActionInfoOf(a)->label,
                 a == settingsLeftRow_ ? kMoved : kWhite);
        for (int s = 0; s < kHgeKeysPerAction; ++s) {
            const bool waiting = settingsCapturing_ && settingsRow_ == a && settingsCell_ == s;
            const int32_t key = bindings_.Key(a, s);
            cellText(kKeyX[s], y, kKeyW,
                     waiting    ? "?"
                     : key != 0 ? Upper(hgeKeyName(key))
                                : "-",
                     key != 0 ? kWhite : kDark);
        }
        const int pad = bindings_.Pad(a);
        const bool waiting = settingsCapturing_ && settingsRow_ == a && settingsCell_ == kPadCell;
        cellText(kPadX, y, kPadW,
                 waiting    ? "?"
                 : pad >= 0 ? hgePadInputLabel(pad)
                            : "-",
                 pad >= 0 ? kWhite : kDark);
    }
    DrawOverlayBox(kLabelX, kSettingTop - 18, w - 2 * kLabelX, 2, 0x60FFFFFF);

    auto stepped = [&](int row, const std::string& value) {
        const float y = RowY(row);
        DrawOverlayText(kValueX + 12, y, 0, 3, "-", kGrey);
        DrawOverlayText((kValueX + kValueRight) / 2, y, 2, 3, value, kWhite);
        DrawOverlayText(kValueRight - 28, y, 0, 3, "+", kGrey);
    };
    auto percent = [](int level) { return std::to_string(level) + "%"; };
    for (int row = kRowMaster; row <= kRowWindow; ++row)
        cellText(kLabelX, RowY(row), kKeyX[0] - kLabelX, kSettingLabels[row - kRowMaster], kWhite);
    stepped(kRowMaster, percent(volume_.level));
    stepped(kRowMusic, percent(volume_.music));
    stepped(kRowEffects, percent(volume_.effects));
    DrawOverlayText(kValueX, RowY(kRowSound), 0, 3, volume_.muted ? "OFF" : "ON", kWhite);
    const bool full = window_ != nullptr ? fullscreen_ : startFullscreen_;
    DrawOverlayText(kValueX, RowY(kRowPicture), 0, 3, full ? "FULLSCREEN" : "WINDOW", kWhite);
    stepped(kRowWindow, windowSide_ > 0
                            ? std::to_string(windowSide_) + " X " + std::to_string(windowSide_)
                            : "LARGEST");
    DrawOverlayText(kDefaultsX + kDefaultsW / 2 - 4, kButtonY + 5, 2, 3, "DEFAULTS", kWhite);
    DrawOverlayText(kCloseX + kCloseW / 2 - 4, kButtonY + 5, 2, 3, "CLOSE", kWhite);

    std::string message = settingsMessage_;
    if (settingsCapturing_)
        message = std::string("PRESS A KEY OR PAD BUTTON FOR ") +
                  hgeActionInfoOf(settingsRow_)->label + " - ESCAPE: NONE";
    else if (message.empty() && settingsDamaged_)
        message = "THE SETTINGS FILE WAS DAMAGED: DEFAULTS STAND IN";
    if (!message.empty())
        DrawOverlayText(w / 2, 892, 2, 2, FitText(message, w - 40).text, kMoved);
    DrawOverlayText(w / 2, 926, 2, 2, "ENTER/A: CHANGE   DELETE/X: CLEAR   ESCAPE/B/F2: CLOSE",
                    kGrey);
}

void HgeEngine::DrawSettingsNotice(float seconds) {
    if (noticeSeconds_ <= 0 || renderer_ == nullptr || settingsShown_)
        return;
    noticeSeconds_ -= seconds;
    const std::string text = "SETTINGS FILE DAMAGED: DEFAULTS USED (F2)";
    constexpr int kScale = 2;
    const float textWidth = float(text.size() * (kOverlayGlyphWidth + 1) - 1) * kScale;
    DrawOverlayBox(8, 8, textWidth + 24, kOverlayGlyphHeight * kScale + 20, 0xA0000000);
    DrawOverlayText(20, 18, 0, kScale, text, kWhite);
}
