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

// The rows beside the bindings, in the file's and the screen's order.
// word, label, kind, switch words in the file and on the screen, read, write, unmutes, level
constexpr hgeSettingRow kRows[] = {
    {"volume", "MASTER", hgeSettingKind::Percent, "", "", "", "",
     [](const hgeSettings& s) { return s.volume.level; },
     [](hgeSettings& s, int v) { s.volume.level = v; }, true, false},
    {"music", "MUSIC", hgeSettingKind::Percent, "", "", "", "",
     [](const hgeSettings& s) { return s.volume.music; },
     [](hgeSettings& s, int v) { s.volume.music = v; }, false, false},
    {"effects", "EFFECTS", hgeSettingKind::Percent, "", "", "", "",
     [](const hgeSettings& s) { return s.volume.effects; },
     [](hgeSettings& s, int v) { s.volume.effects = v; }, false, false},
    {"sound", "SOUND", hgeSettingKind::Switch, "on", "off", "ON", "OFF",
     [](const hgeSettings& s) { return s.volume.muted ? 0 : 1; },
     [](hgeSettings& s, int v) { s.volume.muted = v == 0; }, false, true},
    {"fullscreen", "PICTURE", hgeSettingKind::Switch, "yes", "no", "FULLSCREEN", "WINDOW",
     [](const hgeSettings& s) { return s.fullscreen ? 1 : 0; },
     [](hgeSettings& s, int v) { s.fullscreen = v != 0; }, false, false},
    {"window", "WINDOW", hgeSettingKind::Side, "", "", "", "",
     [](const hgeSettings& s) { return s.windowSide; },
     [](hgeSettings& s, int v) { s.windowSide = v; }, false, false},
    {"assist-pace", "GAME SPEED", hgeSettingKind::Pace, "", "", "", "",
     [](const hgeSettings& s) { return s.assists.pace; },
     [](hgeSettings& s, int v) { s.assists.pace = v; }, false, false, hgeSettingGroup::Assist,
     "THE WHOLE BATTLE RUNS SLOWER, THE SAME RULES"},
    {"assist-energy", "FREE ENERGY", hgeSettingKind::Switch, "on", "off", "ON", "OFF",
     [](const hgeSettings& s) { return s.assists.freeEnergy ? 1 : 0; },
     [](hgeSettings& s, int v) { s.assists.freeEnergy = v != 0; }, false, false,
     hgeSettingGroup::Assist, "FIRING AND MOVING COST NO ENERGY"},
    {"assist-hull", "HULL DAMAGE", hgeSettingKind::Switch, "half", "full", "HALF", "FULL",
     [](const hgeSettings& s) { return s.assists.halfDamage ? 1 : 0; },
     [](hgeSettings& s, int v) { s.assists.halfDamage = v != 0; }, false, false,
     hgeSettingGroup::Assist, "HITS TAKE HALF AS MUCH OF THE CONSTRUCTION"},
    {"assist-repair", "HULL REPAIR", hgeSettingKind::Switch, "on", "off", "EACH SECTOR", "OFF",
     [](const hgeSettings& s) { return s.assists.repairBetween ? 1 : 0; },
     [](hgeSettings& s, int v) { s.assists.repairBetween = v != 0; }, false, false,
     hgeSettingGroup::Assist, "THE CONSTRUCTION IS WHOLE AT EVERY GO"},
    {"larger-text", "LARGER TEXT", hgeSettingKind::Switch, "on", "off", "ON", "OFF",
     [](const hgeSettings& s) { return s.largerText ? 1 : 0; },
     [](hgeSettings& s, int v) { s.largerText = v != 0; }, false, false, hgeSettingGroup::Assist,
     "THE SMALL TEXT LARGER, ON A DARK BACKING"},
    {"hints", "HINTS", hgeSettingKind::Switch, "on", "off", "ON", "OFF",
     [](const hgeSettings& s) { return s.hints ? 1 : 0; },
     [](hgeSettings& s, int v) { s.hints = v != 0; }, false, false, hgeSettingGroup::Assist,
     "FIRST BATTLE TIPS, FIGURES ON THE BARS"},
};
// The file's names of the hints, in hgeHint's order: "hint-seen energy" once it was shown.
constexpr const char* kHintNames[] = {"energy", "repair"};
static_assert(std::size(kHintNames) == std::size_t(hgeHint::Count));
constexpr int kRowCount = int(std::size(kRows));
constexpr int kVolumeStep = 10;

// A row's value from the file's text; -1 when the text is not one it takes.
int ValueOf(const hgeSettingRow& row, const std::string& text) {
    switch (row.kind) {
        case hgeSettingKind::Percent:
            return Percent(text);
        case hgeSettingKind::Switch:
            return Switch(text, row.fileOn, row.fileOff);
        case hgeSettingKind::Side:
            if (text == "largest")
                return 0;
            for (int offered : kHgeWindowSides)
                if (text == std::to_string(offered))
                    return offered;
            return -1;
        case hgeSettingKind::Pace: {
            const int pace = Percent(text);
            return pace >= kHgeSlowestPace && pace % kHgePaceStep == 0 ? pace : -1;
        }
    }
    return -1;
}

// What a file gave, setting by setting, before the defaults fill what it lacks.
struct Given {
    bool rows[kRowCount] = {};
    bool keys[hgeAction::Count] = {}, pad[hgeAction::Count] = {};
    bool hints[int(hgeHint::Count)] = {};
};

// What became of a line.
enum class Line {
    Read,
    Unknown,  // a word or action this build does not know: a newer build's, skipped unsaid
    Bad,      // a value not taken, a setting or input given twice: skipped, and the file is
              // damaged
};

Line ReadBinding(const std::string& word, const std::string& rest, hgeSettings& s, Given& given) {
    const std::size_t gap = rest.find(' ');
    if (gap == std::string::npos)
        return Line::Bad;
    const int action = hgeActionFromName(rest.substr(0, gap));
    const std::string name = rest.substr(gap + 1);
    if (action == hgeAction::None)
        return Line::Unknown;
    if (word == "pad") {
        const int input = name == kNone ? -1 : hgePadInputFromName(name);
        if (given.pad[action] || (input < 0 && name != kNone) ||
            (input >= 0 && s.bindings.ActionOfPad(input) != hgeAction::None))
            return Line::Bad;
        given.pad[action] = true;
        if (input >= 0)
            s.bindings.BindPad(action, input);
        return Line::Read;
    }
    // The key lines of an action come one key a line, in slot order; "none" for no key. An
    // action none of whose lines reads keeps the game's keys.
    if (name == kNone) {
        const bool first = !given.keys[action];
        given.keys[action] = true;
        return first ? Line::Read : Line::Bad;
    }
    const int32_t key = hgeKeycodeFromName(name);
    const int slot = s.bindings.KeyCount(action);
    if (key == 0 || slot >= kHgeKeysPerAction || s.bindings.ActionOfKey(key) != hgeAction::None)
        return Line::Bad;
    given.keys[action] = true;
    s.bindings.BindKey(action, slot, key);
    return Line::Read;
}

// One line "WORD REST".
Line ReadLine(const std::string& line, hgeSettings& s, Given& given) {
    const std::size_t space = line.find(' ');
    const std::string word = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (word == "key" || word == "pad")
        return ReadBinding(word, rest, s, given);
    if (word == "hint-seen") {
        for (int h = 0; h < int(hgeHint::Count); ++h) {
            if (rest != kHintNames[h])
                continue;
            if (given.hints[h])
                return Line::Bad;
            given.hints[h] = s.hintSeen[h] = true;
            return Line::Read;
        }
        return Line::Unknown;  // a newer build's hint
    }
    for (int r = 0; r < kRowCount; ++r) {
        if (word != kRows[r].word)
            continue;
        const int value = ValueOf(kRows[r], rest);
        if (value < 0 || given.rows[r])
            return Line::Bad;  // a setting given twice keeps its first line
        kRows[r].write(s, value);
        given.rows[r] = true;
        return Line::Read;
    }
    return Line::Unknown;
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

std::span<const hgeSettingRow> hgeSettingRows() {
    return kRows;
}

std::string hgeSettingFileValue(const hgeSettingRow& row, const hgeSettings& s) {
    const int value = row.read(s);
    switch (row.kind) {
        case hgeSettingKind::Percent:
            return std::to_string(std::clamp(value, 0, 100));
        case hgeSettingKind::Pace:
            return std::to_string(std::clamp(value, kHgeSlowestPace, 100));
        case hgeSettingKind::Switch:
            return value != 0 ? row.fileOn : row.fileOff;
        case hgeSettingKind::Side:
            return value > 0 ? std::to_string(value) : "largest";
    }
    return "";
}

std::string hgeSettingShownValue(const hgeSettingRow& row, const hgeSettings& s) {
    const int value = row.read(s);
    switch (row.kind) {
        case hgeSettingKind::Percent:
        case hgeSettingKind::Pace:
            return std::to_string(value) + "%";
        case hgeSettingKind::Switch:
            return value != 0 ? row.shownOn : row.shownOff;
        case hgeSettingKind::Side:
            return value > 0 ? std::to_string(value) + " X " + std::to_string(value) : "LARGEST";
    }
    return "";
}

void hgeStepSetting(const hgeSettingRow& row, hgeSettings& s, int way,
                    const std::vector<int>& sides) {
    switch (row.kind) {
        case hgeSettingKind::Percent:
            row.write(s, std::clamp(row.read(s) + way * kVolumeStep, 0, 100));
            if (row.steppingUnmutes)
                s.volume.muted = false;
            return;
        case hgeSettingKind::Pace:
            row.write(s, std::clamp(row.read(s) + way * kHgePaceStep, kHgeSlowestPace, 100));
            return;
        case hgeSettingKind::Switch:
            row.write(s, row.read(s) != 0 ? 0 : 1);
            return;
        case hgeSettingKind::Side: {
            if (sides.empty())
                return;
            const auto at = std::find(sides.begin(), sides.end(), row.read(s));
            std::ptrdiff_t index =
                at == sides.end() ? std::ptrdiff_t(sides.size()) - 1 : at - sides.begin();
            index = std::clamp<std::ptrdiff_t>(index + way, 0, std::ptrdiff_t(sides.size()) - 1);
            row.write(s, sides[std::size_t(index)]);
            return;
        }
    }
}

hgeSettingsRead hgeParseSettings(const std::string& bytes) {
    hgeSettingsRead read;
    hgeSettings& s = read.settings;
    s.bindings = hgeKeyBindings::Empty();
    Given given;
    // A file too long to be ours is not read at all.
    bool damaged = bytes.size() > kHgeMaxSettingsBytes;
    const std::size_t end = damaged ? 0 : bytes.size();
    std::size_t at = 0;
    while (at < end) {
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
        // A bad line is skipped, and the lines after it are read all the same.
        if (!Printable(line) || ReadLine(line, s, given) == Line::Bad)
            damaged = true;
    }
    FillBindings(s, given);
    // The settings screen is the way back from any binding: it keeps a key, F2 when the file
    // left it none and F2 is free.
    const int32_t f2 = hgeKeyBindings::Defaults().Key(hgeAction::Settings, 0);
    if (s.bindings.KeyCount(hgeAction::Settings) == 0 &&
        s.bindings.ActionOfKey(f2) == hgeAction::None)
        s.bindings.BindKey(hgeAction::Settings, 0, f2);
    read.damaged = damaged;
    return read;
}

std::string hgeSettingsText(const hgeSettings& s) {
    std::string text = "# Kosmar settings: one setting a line (written by the game)\n";
    for (const hgeSettingRow& row : kRows)
        text += std::string(row.word) + " " + hgeSettingFileValue(row, s) + "\n";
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
    for (int h = 0; h < int(hgeHint::Count); ++h)
        if (s.hintSeen[h])
            text += std::string("hint-seen ") + kHintNames[h] + "\n";
    return text;
}
