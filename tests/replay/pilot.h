// The test pilot: a small steering routine for replays and benchmarks that plays a sector with
// the mouse and keys a player would use. It is not part of the game.
#pragma once

#include <string>
#include <vector>

class hgeHeadless;

// The input of one frame as the pilot wants it.
struct PILOT_CONTROLS {
    float mouseX = 480, mouseY = 820;
    bool steer = false;          // right button held: the ship follows the pointer
    bool firePrime = false;      // Ctrl held
    bool fireSecondary = false;  // Space held
    bool click = false;          // the left button goes down this frame (and is held for it)
};

// What the pilot does, one frame at a time, on the sector screen:
// - in battle it flies under the nearest enemy on screen (or to a falling item, which it prefers
//   when one is within reach), firing both mounts while an enemy is above it;
// - while the ready or the sector-complete dialog is up it opens the panel column of each carried
//   item it has not tried yet and clicks the item (a weapon goes to the secondary mount), then
//   answers "Go" or "Next sector";
// - it answers "Try again" when the sector failed, "Exit" when the area is cleaned, and "No" to
//   the exit and drop dialogs.
// Elsewhere (logo, title, area name) it lets go of everything.
class TEST_PILOT {
  public:
    // The controls for the next frame, from the scene and the dialogs as they stand.
    PILOT_CONTROLS Decide();
    // Forgets which items it has tried (a new run).
    void Reset();
    // Takes the controls where the script left them: the pointer there, no button down. Call it
    // before the first Decide of a stretch of flying.
    void TakeOver(float mouseX, float mouseY);
    // An unarmed pilot never fires (to lose a sector on purpose); armed is the default.
    void SetArmed(bool armed) { armed_ = armed; }

  private:
    bool Answer(PILOT_CONTROLS* c);
    bool Outfit(PILOT_CONTROLS* c);
    void Fly(PILOT_CONTROLS* c) const;
    // Points at the place; clicks once the pointer has been there a frame and a click counts.
    void ClickWhenReady(float x, float y, PILOT_CONTROLS* c);

    float lastX_ = -1, lastY_ = -1;
    bool clickedLast_ = false;
    // Carried items it has clicked (or given up on), by record name.
    std::vector<std::string> tried_;
    std::string current_;  // the item being mounted, or empty
    int currentFrames_ = 0;
    bool armed_ = true;
};

// Puts the controls into the headless engine for the next frame; before is what the pilot asked
// for last frame (keys it no longer wants are let go).
void ApplyPilotControls(hgeHeadless* head, const PILOT_CONTROLS& now, const PILOT_CONTROLS& before);
// Lets go of every key the controls hold.
void ReleasePilotControls(hgeHeadless* head, const PILOT_CONTROLS& before);
