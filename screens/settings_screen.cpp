// The settings screen's layout, drawing and input, all following from its rows.
// The rows are the actions, then the settings' table (hgeSettingRows), then two buttons.
#include "screens/settings_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/hge.h"
#include "engine/hge_pad.h"
#include "engine/keymap.h"
#include "screens/overlay_font.h"
#include "screens/overlay_text.h"

namespace {

constexpr int kVolumeStep = 10;

// The screen's rows: one per action, then the settings' table (the sound and the picture),
// then two buttons.
const int kSettingRows = int(hgeSettingRows().size());
constexpr int kRowFirstSetting = hgeAction::Count;
const int kRowDefaults = kRowFirstSetting + kSettingRows;
const int kRowClose = kRowDefaults + 1;
const int kRows = kRowClose + 1;
// A binding row's cells: three keys, then the pad input.
constexpr int kPadCell = kHgeKeysPerAction;

// Layout in the game's 960 x 960 picture. At the smallest window the game fits (743 pixels),
// the 3-pixel text is 16 pixels high and the 2-pixel text 11.
constexpr float kLabelX = 20;
constexpr float kKeyX[kHgeKeysPerAction] = {252, 420, 588};
constexpr float kKeyW = 160;
constexpr float kPadX = 756, kPadW = 196;
constexpr float kBindingTop = 92;
constexpr float kRowStep = 34;
// The settings start below the bindings past a line, the buttons below the settings.
constexpr float kSettingTop = kBindingTop + kRowStep * hgeAction::Count + 20;
// The longer of the settings' two columns.
const int kColumnRows = [] {
    int left = 0, right = 0;
    for (const hgeSettingRow& row : hgeSettingRows())
        ++(row.group == hgeSettingGroup::Assist ? right : left);
    return std::max(left, right);
}();
const float kButtonY = kSettingTop + kRowStep * float(kColumnRows) + 12;
constexpr float kCellH = 30;
// The assists' note, between the buttons and the message line.
const float kAssistNoteY = kButtonY + kCellH + 6;
constexpr float kValueX = 252, kValueRight = 540, kStepW = 40;  // "-" and "+" boxes
constexpr float kDefaultsX = 252, kDefaultsW = 240, kCloseX = 588, kCloseW = 200;

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGrey = 0xFFB0B0B0;
constexpr uint32_t kDark = 0xFF707070;
constexpr uint32_t kMoved = 0xFFFFA040;    // the row a moved key left
constexpr uint32_t kChosen = 0x50FFFFFF;   // behind the chosen cell
constexpr uint32_t kWaiting = 0x90C08000;  // behind the cell waiting for a key
constexpr uint32_t kBoxDim = 0xC0000000;

// The keys that work the screen whatever the player bound.
struct ScreenKeys {
    int32_t up = hgeKeycodeFromName("Up"), down = hgeKeycodeFromName("Down");
    int32_t left = hgeKeycodeFromName("Left"), right = hgeKeycodeFromName("Right");
    int32_t enter = hgeKeycodeFromName("Return"), keypadEnter = hgeKeycodeFromName("Keypad Enter");
    int32_t space = hgeKeycodeFromName("Space");
    int32_t del = hgeKeycodeFromName("Delete"), backspace = hgeKeycodeFromName("Backspace");
    int32_t escape = hgeKeycodeFromName("Escape");
};

const ScreenKeys& Keys() {
    static const ScreenKeys keys;
    return keys;
}

// The setting a row of the screen shows; null for a binding row or a button.
const hgeSettingRow* SettingOf(int row) {
    return row >= kRowFirstSetting && row < kRowDefaults
               ? &hgeSettingRows()[std::size_t(row - kRowFirstSetting)]
               : nullptr;
}

// A value stepped with "-" and "+" rather than flipped by a click.
bool Stepped(const hgeSettingRow& setting) {
    return setting.kind != hgeSettingKind::Switch;
}

// The settings stand in two columns: the sound and the picture on the left, the assists and
// the comforts beside them on the right, each column in the table's order.
constexpr float kAssistLabelX = 560, kAssistValueX = 790, kAssistValueRight = 950;

bool InAssistColumn(const hgeSettingRow& setting) {
    return setting.group == hgeSettingGroup::Assist;
}

// A setting row's place in its column.
int PlaceInColumn(int row) {
    const hgeSettingRow& setting = *SettingOf(row);
    int place = 0;
    for (int before = kRowFirstSetting; before < row; ++before)
        if (InAssistColumn(*SettingOf(before)) == InAssistColumn(setting))
            ++place;
    return place;
}

float RowY(int row) {
    return row < hgeAction::Count ? kBindingTop + kRowStep * float(row)
                                  : kSettingTop + kRowStep * float(PlaceInColumn(row));
}

// Where a setting row's value goes, left to right.
float ValueX(const hgeSettingRow& setting) {
    return InAssistColumn(setting) ? kAssistValueX : kValueX;
}
float ValueRight(const hgeSettingRow& setting) {
    return InAssistColumn(setting) ? kAssistValueRight : kValueRight;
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
    if (row >= hgeAction::Count) {
        const hgeSettingRow& setting = *SettingOf(row);
        return {ValueX(setting), y, ValueRight(setting) - ValueX(setting), kCellH};
    }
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

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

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

void SettingsScreen::Opened(HGE* hge) {
    row_ = 0;
    cell_ = 0;
    capturing_ = false;
    leftRow_ = -1;
    message_.clear();
    // The pointer where it is chooses nothing until it moves.
    hge->Input_GetMousePos(&mouseX_, &mouseY_);
}

// ---- input --------------------------------------------------------------------------------

void SettingsScreen::Key(int32_t keycode, bool repeat, hgeSettingsAccess& settings) {
    const ScreenKeys& keys = Keys();
    const hgeKeyBindings bindings = settings.Current().bindings;
    const int action = bindings.ActionOfKey(keycode);
    if (capturing_) {
        if (repeat)
            return;
        capturing_ = false;
        // A key the settings file could not hold back is not taken: it would be lost at the
        // next start.
        if (keycode == keys.escape || !hgeKeyHasName(keycode))
            return;
        const int row = row_;
        int slot = cell_;
        if (slot == kPadCell) {
            slot = kHgeKeysPerAction - 1;
            for (int s = kHgeKeysPerAction - 1; s >= 0; --s)
                if (bindings.Key(row, s) == 0)
                    slot = s;
        }
        hgeKeyBindings next = bindings;
        const int left = next.BindKey(row, slot, keycode);
        const std::string name = Upper(hgeKeyName(keycode));
        if (next.KeyCount(hgeAction::Settings) == 0) {
            message_ = name + " STAYS: THIS SCREEN NEEDS A KEY";
            return;
        }
        leftRow_ = left;
        message_ = left != hgeAction::None ? name + " MOVED FROM " + hgeActionInfoOf(left)->label
                                           : name + " IS " + hgeActionInfoOf(row)->label;
        settings.SetBindings(next);
        return;
    }
    // The volume keys go on working; the keys that open the screen close it.
    switch (action) {
        case hgeAction::VolumeDown:
            settings.ChangeVolume(-kVolumeStep);
            return;
        case hgeAction::VolumeUp:
            settings.ChangeVolume(kVolumeStep);
            return;
        case hgeAction::Mute:
            if (!repeat)
                settings.ToggleMute();
            return;
        case hgeAction::Settings:
            if (!repeat)
                settings.CloseSettings();
            return;
        case hgeAction::Fullscreen:
            if (!repeat)
                settings.ToggleFullscreen();
            return;
        default:
            break;
    }
    // Arrows, and the keys the player moves with, choose; Enter or Space changes; Delete or
    // Backspace clears; Escape closes.
    int dx = 0, dy = 0;
    if (keycode == keys.up || action == hgeAction::MoveUp)
        dy = -1;
    else if (keycode == keys.down || action == hgeAction::MoveDown)
        dy = 1;
    else if (keycode == keys.left || action == hgeAction::MoveLeft)
        dx = -1;
    else if (keycode == keys.right || action == hgeAction::MoveRight)
        dx = 1;
    if (dx != 0 || dy != 0) {
        Move(dx, dy, settings);
        return;
    }
    if (repeat)
        return;
    if (keycode == keys.enter || keycode == keys.keypadEnter || keycode == keys.space)
        Do(true, false, settings);
    else if (keycode == keys.del || keycode == keys.backspace)
        Do(false, true, settings);
    else if (keycode == keys.escape)
        settings.CloseSettings();
}

void SettingsScreen::PadPress(int input, hgeSettingsAccess& settings) {
    if (capturing_) {
        capturing_ = false;
        const int row = row_;
        hgeKeyBindings next = settings.Current().bindings;
        const int left = next.BindPad(row, input);
        leftRow_ = left;
        const std::string name = hgePadInputLabel(input);
        message_ = left != hgeAction::None
                       ? "PAD " + name + " MOVED FROM " + hgeActionInfoOf(left)->label
                       : "PAD " + name + " IS " + hgeActionInfoOf(row)->label;
        settings.SetBindings(next);
        return;
    }
    switch (input) {
        case hgePadButton::DpadUp:
            Move(0, -1, settings);
            return;
        case hgePadButton::DpadDown:
            Move(0, 1, settings);
            return;
        case hgePadButton::DpadLeft:
            Move(-1, 0, settings);
            return;
        case hgePadButton::DpadRight:
            Move(1, 0, settings);
            return;
        case hgePadButton::A:
            Do(true, false, settings);
            return;
        case hgePadButton::X:
            Do(false, true, settings);
            return;
        case hgePadButton::B:
            settings.CloseSettings();
            return;
        default:
            break;
    }
    if (settings.Current().bindings.ActionOfPad(input) == hgeAction::Settings)
        settings.CloseSettings();
}

void SettingsScreen::Click(HGE* hge, int button, hgeSettingsAccess& settings) {
    if (capturing_) {
        capturing_ = false;  // a click is not a key: the wait ends
        return;
    }
    float x = 0, y = 0;
    hge->Input_GetMousePos(&x, &y);
    for (int row = 0; row < kRows; ++row) {
        for (int cell = 0; cell < CellsOf(row); ++cell) {
            const Cell c = CellOf(row, cell);
            if (!Inside(c, x, y))
                continue;
            row_ = row;
            cell_ = cell;
            if (button == 2) {
                Do(false, true, settings);
                return;
            }
            // The "-" and "+" boxes of a value step it; elsewhere a click changes the cell.
            const hgeSettingRow* setting = SettingOf(row);
            const bool stepped = setting != nullptr && Stepped(*setting);
            if (stepped && x < c.x + kStepW)
                Move(-1, 0, settings);
            else if (stepped && x >= c.x + c.w - kStepW)
                Move(1, 0, settings);
            else if (!stepped)
                Do(true, false, settings);
            return;
        }
    }
}

void SettingsScreen::Move(int dx, int dy, hgeSettingsAccess& settings) {
    message_.clear();
    if (dy != 0) {
        row_ = (row_ + dy + kRows) % kRows;
        cell_ = std::min(cell_, CellsOf(row_) - 1);
        if (row_ < hgeAction::Count && cell_ < 0)
            cell_ = 0;
        return;
    }
    if (row_ < hgeAction::Count) {
        cell_ = std::clamp(cell_ + dx, 0, kPadCell);
        return;
    }
    if (row_ == kRowDefaults || row_ == kRowClose) {
        row_ = dx < 0 ? kRowDefaults : kRowClose;
        return;
    }
    if (const hgeSettingRow* setting = SettingOf(row_))
        settings.StepSetting(*setting, dx);
}

void SettingsScreen::Do(bool activate, bool clear, hgeSettingsAccess& settings) {
    message_.clear();
    const int row = row_;
    if (row < hgeAction::Count) {
        if (activate) {
            capturing_ = true;
            leftRow_ = -1;
            return;
        }
        if (!clear)
            return;
        hgeKeyBindings next = settings.Current().bindings;
        if (cell_ == kPadCell) {
            next.ClearPad(row);
        } else {
            if (row == hgeAction::Settings && next.KeyCount(row) == 1 &&
                next.Key(row, cell_) != 0) {
                message_ = "THIS SCREEN NEEDS A KEY";
                return;
            }
            next.ClearKey(row, cell_);
        }
        settings.SetBindings(next);
        return;
    }
    if (!activate)
        return;
    if (row == kRowDefaults) {
        leftRow_ = -1;
        settings.SetBindings(hgeKeyBindings::Defaults());
        message_ = "THE GAME'S OWN KEYS AND BUTTONS ARE BACK";
    } else if (row == kRowClose) {
        settings.CloseSettings();
    } else if (const hgeSettingRow* setting = SettingOf(row)) {
        // A switch flips and a side steps on; a percent changes only by its steps.
        if (setting->kind != hgeSettingKind::Percent)
            settings.StepSetting(*setting, 1);
    }
}

// ---- drawing ------------------------------------------------------------------------------

void SettingsScreen::Draw(HGE* hge, float w, float h, hgeSettingsAccess& settings) {
    // The pointer chooses the cell it moves onto.
    float mouseX = 0, mouseY = 0;
    hge->Input_GetMousePos(&mouseX, &mouseY);
    if ((mouseX != mouseX_ || mouseY != mouseY_) && !capturing_) {
        mouseX_ = mouseX;
        mouseY_ = mouseY;
        for (int row = 0; row < kRows; ++row)
            for (int cell = 0; cell < CellsOf(row); ++cell)
                if (Inside(CellOf(row, cell), mouseX, mouseY)) {
                    row_ = row;
                    cell_ = cell;
                }
    }
    const hgeSettings shown = settings.Current();
    const hgeKeyBindings& bindings = shown.bindings;
    constexpr OverlayAlign kLeft = OverlayAlign::Left, kCentre = OverlayAlign::Centre;
    DrawOverlayBox(hge, 0, 0, w, h, kBoxDim);
    DrawOverlayText(hge, w / 2, 22, kCentre, 4, "SETTINGS", kWhite);
    DrawOverlayText(hge, kLabelX, 66, kLeft, 2, "ACTION", kGrey);
    DrawOverlayText(hge, kKeyX[0], 66, kLeft, 2, "KEYS", kGrey);
    DrawOverlayText(hge, kPadX, 66, kLeft, 2, "PAD", kGrey);

    const Cell chosen = CellOf(row_, cell_);
    DrawOverlayBox(hge, chosen.x - 4, chosen.y, chosen.w, chosen.h,
                   capturing_ ? kWaiting : kChosen);

    auto cellText = [&](float x, float y, float width, const std::string& text, uint32_t color) {
        const Fitted f = FitText(text, width - 8);
        DrawOverlayText(hge, x, y + float(3 - f.scale) * 3.5f, kLeft, f.scale, f.text, color);
    };
    for (int a = 0; a < hgeAction::Count; ++a) {
        const float y = RowY(a);
        cellText(kLabelX, y, kKeyX[0] - kLabelX, hgeActionInfoOf(a)->label,
                 a == leftRow_ ? kMoved : kWhite);
        for (int s = 0; s < kHgeKeysPerAction; ++s) {
            const bool waiting = capturing_ && row_ == a && cell_ == s;
            const int32_t key = bindings.Key(a, s);
            cellText(kKeyX[s], y, kKeyW,
                     waiting    ? "?"
                     : key != 0 ? Upper(hgeKeyName(key))
                                : "-",
                     key != 0 ? kWhite : kDark);
        }
        const int pad = bindings.Pad(a);
        const bool waiting = capturing_ && row_ == a && cell_ == kPadCell;
        cellText(kPadX, y, kPadW,
                 waiting    ? "?"
                 : pad >= 0 ? hgePadInputLabel(pad)
                            : "-",
                 pad >= 0 ? kWhite : kDark);
    }
    DrawOverlayBox(hge, kLabelX, kSettingTop - 18, w - 2 * kLabelX, 2, 0x60FFFFFF);

    for (int row = kRowFirstSetting; row < kRowDefaults; ++row) {
        const hgeSettingRow& setting = *SettingOf(row);
        const float y = RowY(row);
        const float labelX = InAssistColumn(setting) ? kAssistLabelX : kLabelX;
        const float valueX = ValueX(setting), valueRight = ValueRight(setting);
        cellText(labelX, y, valueX - labelX, setting.label, kWhite);
        const std::string value = hgeSettingShownValue(setting, shown);
        if (Stepped(setting)) {
            DrawOverlayText(hge, valueX + 12, y, kLeft, 3, "-", kGrey);
            DrawOverlayText(hge, (valueX + valueRight) / 2, y, kCentre, 3, value, kWhite);
            DrawOverlayText(hge, valueRight - 28, y, kLeft, 3, "+", kGrey);
        } else {
            cellText(valueX, y, valueRight - valueX + 8, value, kWhite);
        }
    }
    // The assists are the player's own choice: said plainly, at no cost.
    DrawOverlayText(hge, w / 2, kAssistNoteY, kCentre, 2,
                    "ASSISTS TAKE EFFECT NEXT SECTOR, SHOW ON THE HUD - ACHIEVEMENTS STILL COUNT",
                    kGrey);
    DrawOverlayText(hge, kDefaultsX + kDefaultsW / 2 - 4, kButtonY + 5, kCentre, 3, "DEFAULTS",
                    kWhite);
    DrawOverlayText(hge, kCloseX + kCloseW / 2 - 4, kButtonY + 5, kCentre, 3, "CLOSE", kWhite);

    std::string message = message_;
    if (capturing_)
        message = std::string("PRESS A KEY OR PAD BUTTON FOR ") + hgeActionInfoOf(row_)->label +
                  " - ESCAPE: NONE";
    else if (message.empty() && settings.FileDamaged())
        message = "THE SETTINGS FILE WAS DAMAGED: DEFAULTS STAND IN";
    else if (const hgeSettingRow* chosen = SettingOf(row_);
             message.empty() && chosen != nullptr && chosen->help[0] != '\0')
        message = std::string(chosen->label) + ": " + chosen->help;
    if (!message.empty())
        DrawOverlayText(hge, w / 2, 892, kCentre, 2, FitText(message, w - 40).text, kMoved);
    DrawOverlayText(hge, w / 2, 926, kCentre, 2,
                    "ENTER/A: CHANGE   DELETE/X: CLEAR   ESCAPE/B/F2: CLOSE", kGrey);
}
