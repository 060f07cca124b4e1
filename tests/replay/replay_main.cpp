// The replay program: plays one script and compares its dump with the expected file, or records it.
//
//   kosmar_replay [--record] [--keep] [--mix] [--actual FILE] [--game-folder DIR]
//                 [--desktop-keys] [--settings FILE] SCRIPT EXPECTED
//
// --mix plays the sounds through the audio driver SDL is given, the frames paced by it
// (scripts/measure-mix.sh records a battle's sound that way).
// --game-folder plays as the game installed in DIR (/usr/games for the Debian package) rather
// than in a fresh folder, so its packs and saves are where that game keeps them.
// --desktop-keys plays the script's keys as the desktop keys that stand for them, through the
// engine's translation; --settings puts a settings file in the run's settings folder, whose
// bindings those keys follow.
//
// Exit code 0 when the dump equals the expected file (or was recorded) and every pass comparison
// of the script holds; 1 when not (the difference is printed); 2 when the script cannot be read.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/replay/runner.h"
#include "tests/replay/script.h"
#include "tests/replay/text_diff.h"

namespace {

bool ReadFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    *text = all.str();
    return true;
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& l : lines) out << l << '\n';
    return static_cast<bool>(out);
}

int Usage() {
    std::fprintf(stderr,
                 "usage: kosmar_replay [--record] [--keep] [--mix] [--actual FILE] "
                 "[--game-folder DIR] [--desktop-keys] [--settings FILE] SCRIPT EXPECTED\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool record = false;
    REPLAY_OPTIONS options;
    std::string actualPath, scriptPath, expectedPath;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--record") {
            record = true;
        } else if (a == "--keep") {
            options.keepFolder = true;
        } else if (a == "--mix") {
            options.mixSound = true;
        } else if (a == "--actual" && i + 1 < argc) {
            actualPath = argv[++i];
        } else if (a == "--game-folder" && i + 1 < argc) {
            options.gameFolder = argv[++i];
        } else if (a == "--desktop-keys") {
            options.desktopKeys = true;
        } else if (a == "--settings" && i + 1 < argc) {
            const std::string path = argv[++i];
            if (!ReadFile(path, &options.settingsText) || options.settingsText.empty()) {
                std::fprintf(stderr, "cannot read %s\n", path.c_str());
                return 2;
            }
        } else if (scriptPath.empty()) {
            scriptPath = a;
        } else if (expectedPath.empty()) {
            expectedPath = a;
        } else {
            return Usage();
        }
    }
    if (scriptPath.empty() || expectedPath.empty())
        return Usage();

    std::string text, error;
    REPLAY_SCRIPT script;
    if (!ReadFile(scriptPath, &text)) {
        std::fprintf(stderr, "cannot read %s\n", scriptPath.c_str());
        return 2;
    }
    if (!ParseReplayScript(text, &script, &error)) {
        std::fprintf(stderr, "%s: %s\n", scriptPath.c_str(), error.c_str());
        return 2;
    }
    options.name = std::filesystem::path(scriptPath).stem().string();

    REPLAY_RESULT result = RunReplay(script, options);
    std::vector<std::string> actual;
    for (const REPLAY_LINE& l : result.lines) actual.push_back(l.Text());
    if (!actualPath.empty() && !WriteLines(actualPath, actual))
        std::fprintf(stderr, "cannot write %s\n", actualPath.c_str());

    int code = 0;
    for (const std::string& f : result.failures) {
        std::fprintf(stderr, "%s: %s\n", options.name.c_str(), f.c_str());
        code = 1;
    }
    if (record) {
        if (!WriteLines(expectedPath, actual)) {
            std::fprintf(stderr, "cannot write %s\n", expectedPath.c_str());
            return 1;
        }
        return code;
    }
    std::string expectedText;
    if (!ReadFile(expectedPath, &expectedText)) {
        std::fprintf(stderr,
                     "%s: no expected file %s; record it with scripts/record-replays.sh %s\n",
                     options.name.c_str(), expectedPath.c_str(), options.name.c_str());
        return 1;
    }
    std::string diff = UnifiedDiff(SplitLines(expectedText), actual, expectedPath,
                                   actualPath.empty() ? "actual" : actualPath);
    if (!diff.empty()) {
        std::fprintf(stderr,
                     "%s: the dump differs from the expected file (re-record on purpose with "
                     "scripts/record-replays.sh %s):\n%s",
                     options.name.c_str(), options.name.c_str(), diff.c_str());
        code = 1;
    }
    return code;
}
