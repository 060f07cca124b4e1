// The player's settings (keys and pad buttons, volumes, picture) and their text file in the user's
// settings folder; the format is in docs/formats.md.
#pragma once

#include <string>

#include "engine/keymap.h"
#include "engine/volume_setting.h"

struct hgeSettings {
    hgeVolumeSetting volume;  // master, music and effects levels, and the mute
    bool fullscreen = false;
    int windowSide = 0;  // the window's client side in pixels; 0 for the largest that fits
    hgeKeyBindings bindings = hgeKeyBindings::Defaults();
};

// The window sides the settings screen offers, smallest first; the largest that fits the
// screen (0) comes after them.
constexpr int kHgeWindowSides[] = {480, 600, 720, 840, 960};

struct hgeSettingsRead {
    hgeSettings settings;
    // Some line could not be read, or some setting was missing: the defaults stand in for it.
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
