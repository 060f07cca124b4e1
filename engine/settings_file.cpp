// Reading and writing the settings file: one setting a line, read defensively, written whole.
#include "engine/settings_file.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

constexpr const char* kNone = "none";

// A whole number 0..100 written plainly ("70"); -1 for anything else.
int Percent(const std::string& text) {
    if (text.empty() || text.size() > 3 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    const int value = std::stoi(text);
    return value <= 100 ? value : -1;
}

// "on" / "off"; -1 for anything else.
int Switch(const std::string& text, const char* on, const char* off) {
    if (text == on)
        return 1;
    if (text == off)
        return 0;
    return -1;
}

// Text as the game writes it, UTF-8 (a key of another layout is named by its character): a
// line with control bytes or malformed UTF-8 is not one of ours.
bool Printable(const std::string& line) {
    return hgePrintableUtf8(line);
}

// What a file gave, setting by setting, before the defaults fill what it lacks.
struct Given {
    bool level = false, music = false, effects = false, sound = false;
    bool fullscreen = false, window = false;
    bool keys[hgeAction::Count] = {}, pad[hgeAction::Count] = {};
};

// One line "WORD REST"; false when it is not a setting this file knows, or its value is bad.
bool ReadLine(const std::string& line, hgeSettings& s, Given& given) {
    const std::size_t space = line.find(' ');
    const std::string word = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (word == "volume" || word == "music" || word == "effects") {
        const int value = Percent(rest);
        bool& seen = word == "volume" ? given.level : word == "music" ? given.music : given.effects;
        if (value < 0 || seen)
            return false;
        (word == "volume"  ? s.volume.level
         : word == "music" ? s.volume.music
                           : s.volume.effects) = value;
        seen = true;
        return true;
    }
    if (word == "sound" || word == "fullscreen") {
        const int value = word == "sound" ? Switch(rest, "off", "on") : Switch(rest, "yes", "no");
        bool& seen = word == "sound" ? given.sound : given.fullscreen;
        if (value < 0 || seen)
            return false;
        (word == "sound" ? s.volume.muted : s.fullscreen) = value == 1;
        seen = true;
        return true;
    }
    if (word == "window") {
        int side = -1;
        if (rest == "largest")
            side = 0;
        for (int offered : kHgeWindowSides)
            if (rest == std::to_string(offered))
                side = offered;
        if (side < 0 || given.window)
            return false;
        s.windowSide = side;
        given.window = true;
        return true;
    }
    if (word == "key" || word == "pad") {
        const std::size_t gap = rest.find(' ');
        if (gap == std::string::npos)
            return false;
        const int action = hgeActionFromName(rest.substr(0, gap));
        const std::string name = rest.substr(gap + 1);
        if (action == hgeAction::None)
            return false;
        if (word == "pad") {
            const int input = name == kNone ? -1 : hgePadInputFromName(name);
            if (given.pad[action] || (input < 0 && name != kNone) ||
                (input >= 0 && s.bindings.ActionOfPad(input) != hgeAction::None))
                return false;
            given.pad[action] = true;
            if (input >= 0)
                s.bindings.BindPad(action, input);
            return true;
        }
        // The key lines of an action come one key a line, in slot order; "none" for no key. An
        // action none of whose lines reads keeps the game's keys.
        if (name == kNone) {
            const bool first = !given.keys[action];
            given.keys[action] = true;
            return first;
        }
        const int32_t key = hgeKeycodeFromName(name);
        const int slot = s.bindings.KeyCount(action);
        if (key == 0 || slot >= kHgeKeysPerAction || s.bindings.ActionOfKey(key) != hgeAction::None)
            return false;
        given.keys[action] = true;
        s.bindings.BindKey(action, slot, key);
        return true;
    }
    return false;
}

// The defaults of the game for every binding the file did not give, except keys and pad inputs
// the file gave to another action.
void FillBindings(hgeSettings& s, const Given& given) {
    const hgeKeyBindings defaults = hgeKeyBindings::Defaults();
    for (int a = 0; a < hgeAction::Count; ++a) {
        if (!given.keys[a]) {
            for (int slot = 0; slot < kHgeKeysPerAction; ++slot) {
                const int32_t key = defaults.Key(a, slot);
                if (key != 0 && s.bindings.ActionOfKey(key) == hgeAction::None)
                    s.bindings.BindKey(a, s.bindings.KeyCount(a), key);
            }
        }
        const int pad = defaults.Pad(a);
        if (!given.pad[a] && pad >= 0 && s.bindings.ActionOfPad(pad) == hgeAction::None)
            s.bindings.BindPad(a, pad);
    }
}

}  // namespace

hgeSettingsRead hgeParseSettings(const std::string& bytes) {
    hgeSettingsRead read;
    hgeSettings& s = read.settings;
    s.bindings = hgeKeyBindings::Empty();
    Given given;
    bool damaged = bytes.size() > kHgeMaxSettingsBytes;
    const std::size_t end = std::min(bytes.size(), kHgeMaxSettingsBytes);
    std::size_t at = 0;
    while (!damaged && at < end) {
        std::size_t stop = bytes.find('\n', at);
        if (stop == std::string::npos || stop > end)
            stop = end;
        if (stop - at > kHgeMaxSettingsLine) {
            damaged = true;  // not ours; the rest of it is not read either
            break;
        }
        std::string line = bytes.substr(at, stop - at);
        at = stop + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (!Printable(line) || !ReadLine(line, s, given))
            damaged = true;
    }
    FillBindings(s, given);
    // The settings screen is the way back from any binding: it keeps a key, F2 when the file
    // left it none and F2 is free.
    const int32_t f2 = hgeKeyBindings::Defaults().Key(hgeAction::Settings, 0);
    if (s.bindings.KeyCount(hgeAction::Settings) == 0 &&
        s.bindings.ActionOfKey(f2) == hgeAction::None)
        s.bindings.BindKey(hgeAction::Settings, 0, f2);
    const bool all =
        given.level && given.music && given.effects && given.sound && given.fullscreen &&
        given.window &&
        std::all_of(std::begin(given.keys), std::end(given.keys), [](bool b) { return b; }) &&
        std::all_of(std::begin(given.pad), std::end(given.pad), [](bool b) { return b; });
    read.damaged = damaged || !all;
    return read;
}

std::string hgeSettingsText(const hgeSettings& s) {
    std::string text = "# Kosmar settings: one setting a line (written by the game)\n";
    text += "volume " + std::to_string(std::clamp(s.volume.level, 0, 100)) + "\n";
    text += "music " + std::to_string(std::clamp(s.volume.music, 0, 100)) + "\n";
    text += "effects " + std::to_string(std::clamp(s.volume.effects, 0, 100)) + "\n";
    text += std::string("sound ") + (s.volume.muted ? "off" : "on") + "\n";
    text += std::string("fullscreen ") + (s.fullscreen ? "yes" : "no") + "\n";
    text += "window " + (s.windowSide > 0 ? std::to_string(s.windowSide) : "largest") + "\n";
    for (int a = 0; a < hgeAction::Count; ++a) {
        const std::string name = hgeActionInfoOf(a)->name;
        int written = 0;
        for (int slot = 0; slot < kHgeKeysPerAction; ++slot) {
            const std::string key = hgeKeyName(s.bindings.Key(a, slot));
            if (key.empty())
                continue;
            text += "key " + name + " " + key + "\n";
            ++written;
        }
        if (written == 0)
            text += "key " + name + " " + kNone + "\n";
        const int pad = s.bindings.Pad(a);
        text += "pad " + name + " " + (pad >= 0 ? hgePadInputName(pad) : kNone) + "\n";
    }
    return text;
}
