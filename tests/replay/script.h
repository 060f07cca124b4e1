// The replay script: a hand-written list of a player's moves, one command a line, read into steps.
#pragma once

#include <string>
#include <vector>

// What a script line asks for. Commands that take frames say how many; the others change the
// input of the frames that follow.
enum class REPLAY_OP {
    Seed,         // seed N: the C library's and the engine's generators (before the first frame)
    Mouse,        // mouse X Y: the pointer moves (no frame)
    Hold,         // hold KEY: the key is down from the next frame on
    Release,      // release KEY
    Tap,          // tap KEY: one frame with the key pressed, then let go
    Wait,         // wait N: N frames
    ClickAt,      // click X Y: one frame with the pointer there, one frame with the left button
    ClickDialog,  // click DIALOG TEXT: the same on the button of a shown dialog with that text
    ClickObject,  // click object NAME: the same on a game-scene object
    Type,         // type TEXT: one frame per character
    Erase,        // erase: Backspace until the area-name line is empty
    Until,        // until CONDITION [N]: frames until it holds, at most N
    Pass,         // pass NAME: both generators seeded again, the dump clock restarts
    EndPass,      // end: the pass ends; the lines until the next pass belong to none ("-")
    Same,         // same A B: passes A and B must give the same dump
    Pixel,        // pixel X Y: a dump line with that pixel (pictures are drawn for the replay)
    Dump,         // dump: a dump line now
    Pilot,        // pilot [unarmed] N | pilot [unarmed] until CONDITION [N]: the test pilot flies
};

struct REPLAY_STEP {
    REPLAY_OP op = REPLAY_OP::Wait;
    int line = 0;        // in the script, from 1
    int count = 0;       // frames, the seed, or the limit of an until
    int key = 0;         // Hold, Release, Tap
    float x = 0, y = 0;  // Mouse, ClickAt, Pixel
    std::string text;    // the dialog, the typed text, the condition, the pass name
    std::string item;    // the button text or object name, the second pass of Same
};

struct REPLAY_SCRIPT {
    std::vector<REPLAY_STEP> steps;
    unsigned seed = 1;
    bool drawsPixels = false;  // some step looks at a pixel
    bool flies = false;        // some step hands the controls to the pilot
};

// The frames an until waits at most when the script gives no limit.
constexpr int UNTIL_DEFAULT_LIMIT = 1000;

// Reads a script. On a bad line returns false and says which line and why in *error.
bool ParseReplayScript(const std::string& text, REPLAY_SCRIPT* script, std::string* error);

// The key code of a script key name ("lbutton", "escape", "space", "a", "7", ...); 0 when unknown.
int ReplayKeyCode(const std::string& name);

// The dialog slot of a script dialog name ("exit", "ready", "area", ...); -1 when unknown.
int ReplayDialogSlot(const std::string& name);

// Whether the condition is one an until can wait for: a screen ("logo", "title", "area-name",
// "sector"), "dialog NAME", "no dialog NAME", "enemies", "no enemies".
bool ValidReplayCondition(const std::string& condition);
