// Plays a replay script headless through the real start-up and collects its statistics lines.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/replay/script.h"

// The dump comes every this many frames of a pass, and at every change of screen.
constexpr int REPLAY_DUMP_PERIOD = 50;
// The frame time every replay runs at: the game's 50 frames per second exactly.
constexpr float REPLAY_FRAME_SECONDS = 0.02f;

// One line of the dump: where it was taken and what it says.
struct REPLAY_LINE {
    int frame = 0;      // frames since start-up
    std::string pass;   // "start" before the first pass, "-" between passes, "final" at the end
    int passFrame = 0;  // frames since the pass began
    std::string body;   // the statistics, a pixel, or a note of a command that could not be done

    // "frame F | PASS +K | body", the form of the expected files.
    std::string Text() const;
};

struct REPLAY_RESULT {
    std::vector<REPLAY_LINE> lines;
    // What makes the replay fail whatever the expected file says: a refused start-up, two passes
    // that should have been the same and were not (with their diff).
    std::vector<std::string> failures;
};

struct REPLAY_OPTIONS {
    std::string name = "replay";  // part of the temporary folder's name
    bool keepFolder = false;      // leave the executable folder (its saves) for a look
    // Play as the game installed in this folder instead (its packs and saves wherever the game
    // finds them there); the folder is left as it is.
    std::string gameFolder;
    // The script's keys reach the game as the desktop keys that stand for them: the key in the
    // same place of the same action under the settings' bindings (the game's own layout when
    // there are no settings), through the engine's translation. The mouse buttons, the typed
    // text and the test pilot stay as they are.
    bool desktopKeys = false;
    // The text of a settings file in the player's settings folder for the run; empty for none.
    std::string settingsText;
    // Mix the sounds for real through the audio driver SDL is given (SDL_AUDIODRIVER=disk
    // writes them to SDL_DISKAUDIOFILE), the frames paced by the mixer; the dump is the same.
    bool mixSound = false;
    // The player's data folder the game is given (where it records its replays); empty for
    // none, as in a plain headless run.
    std::string dataFolder;
    // Called after every frame, with the game and the engine's logs as the frame left them.
    std::function<void()> afterFrame;
};

// Runs the script from a fresh game state in a fresh executable folder with the packs linked in.
// The result's lines are filled even when it fails.
REPLAY_RESULT RunReplay(const REPLAY_SCRIPT& script, const REPLAY_OPTIONS& options);

// The lines of two passes side by side as "+K | body", for comparing them.
std::vector<std::string> PassLines(const REPLAY_RESULT& result, const std::string& pass);
