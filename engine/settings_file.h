// The player's settings (keys and pad buttons, volumes, picture) and their text file in the user's
// settings folder; the format is in docs/formats.md.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/assists.h"
#include "engine/keymap.h"
#include "engine/volume_setting.h"

struct hgeSettings {
    hgeVolumeSetting volume;  // master, music and effects levels, and the mute
    bool fullscreen = false;
    int windowSide = 0;  // the window's client side in pixels; 0 for the largest that fits
    hgeKeyBindings bindings = hgeKeyBindings::Defaults();
    hgeAssists assists;       // all off
    bool largerText = false;  // the small font larger and at full strength (engine/larger_text.h)
    bool hints = true;        // the first battle's hints, and the figures on the HUD's bars
    bool hintSeen[int(hgeHint::Count)] = {};  // shown once already: not shown again
};

// The window sides the settings screen offers, smallest first; the largest that fits the
// screen (0) comes after them.
constexpr int kHgeWindowSides[] = {480, 600, 720, 840, 960};

// How a setting's value reads in the file, shows on the settings screen and changes there.
enum class hgeSettingKind {
    Percent,  // 0..100 ("70" in the file, "70%" on the screen), stepped by 10 with "-" and "+"
    Switch,   // one of two words, flipped
    Side,     // a window side of kHgeWindowSides or the largest that fits (0), stepped among
              // those that fit the screen with "-" and "+"
    Pace,     // kHgeSlowestPace..100 ("80" in the file, "80%" on the screen), stepped by 10
};

// Which group of the settings screen a row is in: the sound and the picture, or the assists and
// the comforts beside them.
enum class hgeSettingGroup { SoundAndPicture, Assist };

// One setting beside the bindings: the file's reader and writer and the settings screen's rows,
// its navigation and its drawing all walk the table of these, so a new setting is one row.
struct hgeSettingRow {
    const char* word;   // the file's word
    const char* label;  // the screen's label
    hgeSettingKind kind;
    // A switch's words, for 1 and for 0: in the file, then on the screen. Unused otherwise.
    const char* fileOn;
    const char* fileOff;
    const char* shownOn;
    const char* shownOff;
    int (*read)(const hgeSettings&);  // the value: a percent, a side, a switch's 1 or 0
    void (*write)(hgeSettings&, int value);
    // Stepping the master volume switches the sound back on, as the volume keys do.
    bool steppingUnmutes;
    // A change shows the volume's level in the corner, as F9 does.
    bool showsLevel;
    hgeSettingGroup group = hgeSettingGroup::SoundAndPicture;
    // One line the screen shows while the row is chosen: what the setting does.
    const char* help = "";
};

// The rows in the file's and the screen's order.
std::span<const hgeSettingRow> hgeSettingRows();

// The row's value as the file writes it, and as the screen shows it.
std::string hgeSettingFileValue(const hgeSettingRow& row, const hgeSettings& settings);
std::string hgeSettingShownValue(const hgeSettingRow& row, const hgeSettings& settings);

// The settings screen's change of a row: a percent by 10 either way within 0..100, a switch
// flipped whatever the way, a side to the next of sides (the ones that fit, 0 last) that way. A
// side that is not among them counts as the last.
void hgeStepSetting(const hgeSettingRow& row, hgeSettings& settings, int way,
                    const std::vector<int>& sides);

struct hgeSettingsRead {
    hgeSettings settings;
    // Some line was bad (a value it does not take, a setting or input given twice, control
    // bytes, an overlong line): it was skipped and the defaults stand in for it. A setting the
    // file lacks (a file from an older build) or a word it does not know (from a newer build)
    // is not damage: the missing take their defaults and the unknown lines are skipped.
    bool damaged = false;
};

// Reads a settings file's bytes. Whatever the bytes, it returns: each setting the file gives
// well is kept, each other one is the default. A key given to two actions stays with the first.
hgeSettingsRead hgeParseSettings(const std::string& bytes);

// The file's text for the settings, every setting on its own line.
std::string hgeSettingsText(const hgeSettings& settings);

// A settings file longer than this is not read at all; a line longer than this is not read.
constexpr std::size_t kHgeMaxSettingsBytes = 16 * 1024;
constexpr std::size_t kHgeMaxSettingsLine = 160;
