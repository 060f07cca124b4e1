// Reading replay scripts: commands, key names, dialog names and the conditions of until.
#include "tests/replay/script.h"

#include <cstdlib>
#include <sstream>

#include "engine/hge.h"

namespace {

// Turns the text of a replay script into the steps that REPLAY_RUN plays, or stops at the first
// bad line with its number and the reason. ParseReplayScript cuts comments and passes each
// remaining line to ParseLine, which picks the command by its first word and checks the arguments
// against the constant name tables and the number readers. Rules that span lines, such as the
// place of the seed and unique pass names, are kept by ParseReplayScript, and the names in a same
// command are checked after the last line. ReplayDialogSlot also serves at play time, when a
// dialog is clicked.
struct KEY_NAME {
    const char* name;
    int code;
};

// name        code
const KEY_NAME kKeyNames[] = {
    {"lbutton", hgeKey::LeftButton},
    {"rbutton", hgeKey::RightButton},
    {"backspace", hgeKey::Backspace},
    {"enter", hgeKey::Enter},
    {"shift", hgeKey::Shift},
    {"ctrl", hgeKey::Ctrl},
    {"escape", hgeKey::Escape},
    {"space", hgeKey::Space},
    {"left", hgeKey::Left},
    {"up", hgeKey::Up},
    {"right", hgeKey::Right},
    {"down", hgeKey::Down},
    {"minus", hgeKey::Minus},
    {"period", hgeKey::Period},
    {"f5", 0x74},  // watch the sector recorded last
};

// The slot is the index the runner uses into game->dialogs, so these numbers must follow the order
// of that array.
struct DIALOG_NAME {
    const char* name;
    int slot;
};

// The slot numbers of the game's eight dialogs (exit 0 .. drop 7).
// name        slot
const DIALOG_NAME kDialogNames[] = {
    {"exit", 0},  {"complete", 1}, {"failed", 2}, {"cleaned", 3},
    {"ready", 4}, {"area", 5},     {"start", 6},  {"drop", 7},
};

// This list only admits a name to a script; at play time the runner tests the condition through
// ReplayConditionHolds.
const char* const kScreens[] = {"logo", "title", "area-name", "sector"};

// The words of a line, blanks and tabs between them.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// The line after its first n words, blanks around it trimmed.
std::string RestAfter(const std::string& line, int n) {
    // Skips each word by finding its start and then the blank after it. Blanks inside the rest are
    // kept: "click ready  Play again " with n = 2 gives "Play again". With no text after the n
    // words the result is empty.
    size_t at = 0;
    for (int k = 0; k < n; ++k) {
        at = line.find_first_not_of(" \t", at);
        at = line.find_first_of(" \t", at);
        if (at == std::string::npos)
            return "";
    }
    at = line.find_first_not_of(" \t", at);
    if (at == std::string::npos)
        return "";
    size_t end = line.find_last_not_of(" \t");
    return line.substr(at, end - at + 1);
}

bool ToInt(const std::string& word, int lowest, int* value) {
    char* end = nullptr;
    long v = std::strtol(word.c_str(), &end, 10);
    // The end pointer refuses trailing characters such as "12x". An overflowing number comes back
    // from strtol as the largest or smallest long, which the range check refuses too. On failure
    // *value is left as it was.
    if (word.empty() || *end != '\0' || v < lowest || v > 10000000)
        return false;
    *value = static_cast<int>(v);
    return true;
}

bool ToFloat(const std::string& word, float* value) {
    char* end = nullptr;
    float v = std::strtof(word.c_str(), &end);
    if (word.empty() || *end != '\0' || v < -10000 || v > 10000)
        return false;
    *value = v;
    return true;
}

// "CONDITION [N]": the limit is a last word that is a number, unless the condition needs it
// ("sector 3" waits for sector 3; "sector 3 500" waits at most 500 frames).
bool ReadCondition(const std::string& rest, REPLAY_STEP* step) {
    std::vector<std::string> words = Words(rest);
    std::string all;
    // Joining with single blanks makes the length arithmetic below exact, however the words were
    // spaced in the script.
    for (const std::string& w : words) all += (all.empty() ? "" : " ") + w;
    step->text = all;
    step->count = UNTIL_DEFAULT_LIMIT;
    int limit = 0;
    // For "sector 3 500" the text without its last word, "sector 3", is a condition, so 500
    // becomes the limit. For "sector 3" the shorter text "sector" is none, so the 3 stays and the
    // default limit holds.
    if (words.size() >= 2 && ToInt(words.back(), 1, &limit)) {
        std::string shorter = all.substr(0, all.size() - words.back().size() - 1);
        if (ValidReplayCondition(shorter)) {
            step->text = shorter;
            step->count = limit;
            return true;
        }
    }
    return ValidReplayCondition(all);
}

// Reads one command line into the step; false with the reason in *why.
bool ParseLine(const std::string& line, REPLAY_STEP* step, std::string* why) {
    std::vector<std::string> w = Words(line);
    // The line must hold at least one word; ParseReplayScript skips blank lines before calling.
    const std::string& op = w[0];
    const size_t n = w.size();
    auto key = [&](REPLAY_OP o) {
        step->op = o;
        // Code 0 stands for both a wrong word count and an unknown key name, so no real key in the
        // table may have the code 0.
        step->key = n == 2 ? ReplayKeyCode(w[1]) : 0;
        if (step->key == 0)
            *why = "needs one key name";
        return step->key != 0;
    };
    auto point = [&](REPLAY_OP o) {
        step->op = o;
        if (n == 3 && ToFloat(w[1], &step->x) && ToFloat(w[2], &step->y))
            return true;
        *why = "needs two numbers X Y";
        return false;
    };
    if (op == "seed") {
        step->op = REPLAY_OP::Seed;
        // The seed travels in the step's count until ParseReplayScript moves it into the script.
        if (n == 2 && ToInt(w[1], 0, &step->count))
            return true;
        *why = "needs one number";
        return false;
    }
    if (op == "mouse")
        return point(REPLAY_OP::Mouse);
    if (op == "hold")
        return key(REPLAY_OP::Hold);
    if (op == "release")
        return key(REPLAY_OP::Release);
    if (op == "tap")
        return key(REPLAY_OP::Tap);
    if (op == "wait") {
        step->op = REPLAY_OP::Wait;
        if (n == 2 && ToInt(w[1], 1, &step->count))
            return true;
        *why = "needs a number of frames";
        return false;
    }
    if (op == "click") {
        if (n == 3 && ToFloat(w[1], &step->x) && ToFloat(w[2], &step->y)) {
            step->op = REPLAY_OP::ClickAt;
            return true;
        }
        // The item is taken from the line rather than from the words, so a name with blanks in it
        // stays whole.
        if (n >= 3 && w[1] == "object") {
            step->op = REPLAY_OP::ClickObject;
            step->item = RestAfter(line, 2);
            return true;
        }
        if (n >= 3 && ReplayDialogSlot(w[1]) >= 0) {
            step->op = REPLAY_OP::ClickDialog;
            step->text = w[1];
            step->item = RestAfter(line, 2);
            return true;
        }
        *why = "needs X Y, a dialog and a button text, or object and a name";
        return false;
    }
    if (op == "type") {
        step->op = REPLAY_OP::Type;
        step->text = RestAfter(line, 1);
        if (!step->text.empty())
            return true;
        *why = "needs the text to type";
        return false;
    }
    if (op == "erase" || op == "dump" || op == "end") {
        step->op = op == "erase"  ? REPLAY_OP::Erase
                   : op == "dump" ? REPLAY_OP::Dump
                                  : REPLAY_OP::EndPass;
        if (n == 1)
            return true;
        *why = "takes nothing";
        return false;
    }
    if (op == "until") {
        step->op = REPLAY_OP::Until;
        if (ReadCondition(RestAfter(line, 1), step))
            return true;
        *why = "unknown condition";
        return false;
    }
    if (op == "pass") {
        step->op = REPLAY_OP::Pass;
        // The runner labels its own lines with these three names, and PassLines selects by label,
        // so a script pass called the same would mix with them.
        if (n == 2 && w[1] != "start" && w[1] != "final" && w[1] != "-") {
            step->text = w[1];
            return true;
        }
        *why = "needs one name other than start, final and -";
        return false;
    }
    if (op == "same") {
        step->op = REPLAY_OP::Same;
        if (n == 3 && w[1] != w[2]) {
            step->text = w[1];
            step->item = w[2];
            return true;
        }
        *why = "needs two different pass names";
        return false;
    }
    // The runner cuts both coordinates to whole numbers, so "pixel 10.7 20" reads the pixel at 10,
    // 20.
    if (op == "pixel")
        return point(REPLAY_OP::Pixel);
    if (op == "pilot") {
        // "pilot [unarmed] N" or "pilot [unarmed] until CONDITION [N]".
        step->op = REPLAY_OP::Pilot;
        // Index of the first word after the optional "unarmed". "pilot unarmed 300" has at = 2 and
        // n = 3, so 300 is the frame count. The tests on n come before w[at] is read, which keeps
        // a bare "pilot" inside the vector.
        int at = 1;
        if (n >= 2 && w[1] == "unarmed") {
            step->item = "unarmed";
            at = 2;
        }
        if (n == static_cast<size_t>(at) + 1 && ToInt(w[at], 1, &step->count))
            return true;
        // The condition starts after "until", so at + 1 words are skipped. It fills the step's
        // text, and a text that is not empty is how the runner tells this form from a plain frame
        // count.
        if (n >= static_cast<size_t>(at) + 2 && w[at] == "until" &&
            ReadCondition(RestAfter(line, at + 1), step))
            return true;
        *why = "needs a number of frames or until and a condition";
        return false;
    }
    *why = "unknown command";
    return false;
}

}  // namespace

int ReplayKeyCode(const std::string& name) {
    for (const KEY_NAME& k : kKeyNames)
        if (name == k.name)
            return k.code;
    // Counts on the letter codes running in sequence: "c" gives LetterA + 2. Capitals are not
    // accepted.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return hgeKey::LetterA + (name[0] - 'a');
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return hgeKey::Digit0 + (name[0] - '0');
    return 0;
}

int ReplayDialogSlot(const std::string& name) {
    for (const DIALOG_NAME& d : kDialogNames)
        if (name == d.name)
            return d.slot;
    // Not 0, which is the slot of the exit dialog.
    return -1;
}

bool ValidReplayCondition(const std::string& condition) {
    std::vector<std::string> w = Words(condition);
    if (w.empty())
        return false;
    // Only one "no" is taken off. A lone "no" leaves no words and fails the size checks below, as
    // does "no no title".
    bool negated = w[0] == "no";
    if (negated)
        w.erase(w.begin());
    if (w.size() == 1) {
        for (const char* screen : kScreens)
            if (w[0] == screen)
                return true;
        return w[0] == "enemies";
    }
    int sector = 0;
    if (w.size() == 2 && w[0] == "sector")
        return ToInt(w[1], 1, &sector);
    return w.size() == 2 && w[0] == "dialog" && ReplayDialogSlot(w[1]) >= 0;
}

bool ParseReplayScript(const std::string& text, REPLAY_SCRIPT* script, std::string* error) {
    *script = REPLAY_SCRIPT{};
    std::istringstream in(text);
    std::string line;
    int number = 0;
    std::vector<std::string> passes;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so messages give the line as an
        // editor shows it.
        ++number;
        // RestAfter trims only blanks and tabs, so the carriage return of a Windows line end would
        // otherwise end up in typed text and button names.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A '#' starts a comment, except in the text of a type.
        std::vector<std::string> words = Words(line);
        size_t hash = line.find('#');
        // "type a#b" keeps its '#', while "wait 50 # settle" becomes "wait 50 ".
        if (hash != std::string::npos && !(words.size() > 1 && words[0] == "type"))
            line.erase(hash);
        if (Words(line).empty())
            continue;
        REPLAY_STEP step;
        step.line = number;
        std::string why;
        if (!ParseLine(line, &step, &why)) {
            *error = "line " + std::to_string(number) + ": " + why + ": " + line;
            return false;
        }
        if (step.op == REPLAY_OP::Seed) {
            // Seeds are not stored as steps, so a second seed directly after the first passes this
            // test and replaces it.
            if (!script->steps.empty()) {
                *error = "line " + std::to_string(number) + ": seed must come first";
                return false;
            }
            script->seed = static_cast<unsigned>(step.count);
            continue;
        }
        if (step.op == REPLAY_OP::Pass) {
            for (const std::string& p : passes) {
                if (p == step.text) {
                    *error = "line " + std::to_string(number) + ": pass " + p + " again";
                    return false;
                }
            }
            passes.push_back(step.text);
        }
        // The runner decides on software drawing before the first step, so the need for pixels
        // must be known from the whole script.
        if (step.op == REPLAY_OP::Pixel)
            script->drawsPixels = true;
        if (step.op == REPLAY_OP::Pilot)
            script->flies = true;
        script->steps.push_back(step);
    }
    // A comparison must name passes the script has.
    for (const REPLAY_STEP& s : script->steps) {
        // Done after all lines are read, so a same may stand before the passes it names; the
        // runner compares them only when the replay ends.
        if (s.op != REPLAY_OP::Same)
            continue;
        for (const std::string* name : {&s.text, &s.item}) {
            // "start" is there without a pass command. "final" is refused here, since no pass may
            // be given that name.
            bool found = *name == "start";
            for (const std::string& p : passes) found = found || p == *name;
            if (!found) {
                *error = "line " + std::to_string(s.line) + ": no pass " + *name;
                return false;
            }
        }
    }
    return true;
}
