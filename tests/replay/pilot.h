// The test pilot: a small steering routine for replays and benchmarks that plays a sector with
// the mouse and keys a player would use. It is not part of the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class hgeHeadless;
class QELT_OBJECT;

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
//   once the item is low enough), leading it by its motion (speed and turn) of the last frames,
//   steps aside from shots coming down at it, and fires both mounts while a shot would meet an
//   enemy; once the sector is won it catches the items still falling;
// - while the ready dialog is up it opens the panel column of each inactive carried item and
//   clicks the item once (a weapon goes to the secondary mount), then answers "Go";
// - it answers "Next sector" once nothing falls any more, "Try again" when the sector failed,
//   "Exit" when the area is cleaned, and "No" to the exit and drop dialogs; every dialog only
//   after it has been up 25 frames, so a battle starts as many frames after its sector however
//   the game came to the sector (a new game, "Next sector", "Continue").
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
    // An unarmed pilot never fires nor dodges and flies into the nearest enemy, to lose a sector
    // on purpose; armed is the default.
    void SetArmed(bool armed) { armed_ = armed; }

  private:
    bool Answer(PILOT_CONTROLS* c);
    bool Outfit(PILOT_CONTROLS* c);
    void Fly(PILOT_CONTROLS* c) const;
    // Notes where every enemy is this frame (their motion is read from the frame before).
    void Look();
    // Where the enemy was 1 or 2 frames ago; false when the pilot did not see it then.
    bool SeenBefore(const QELT_OBJECT* enemy, int framesAgo, float* x, float* y) const;
    // Where the enemy will be across when a shot fired now reaches its height.
    float AimX(const QELT_OBJECT* enemy, const QELT_OBJECT* ship) const;
    bool InLineOfFire(const QELT_OBJECT* ship) const;
    // The x to step to when a shot coming down will pass close to the ship soon; false when none.
    bool Dodge(const QELT_OBJECT* ship, float* x) const;
    // Points at the place; clicks once the pointer has been there a frame and a click counts.
    void ClickWhenReady(float x, float y, PILOT_CONTROLS* c);

  public:
    static constexpr int kDialogSlots = 8;  // the game's dialog slots

  private:
    int shownFrames_[kDialogSlots] = {};  // frames each dialog has been up, 0 while hidden
    float lastX_ = -1, lastY_ = -1;
    bool clickedLast_ = false;
    // Carried items it has clicked (or given up on) at this ready dialog, by record name.
    std::vector<std::string> tried_;
    std::string current_;  // the item being mounted, or empty
    int currentFrames_ = 0;
    bool armed_ = true;

    // An enemy or a missile as the pilot saw it, by scene id and name (ids start again in every
    // sector).
    struct PILOT_SIGHTING {
        int32_t id;
        std::string name;
        float x, y;
        float frame;  // the game's frame counter then
    };
    std::vector<PILOT_SIGHTING> seen_, lastSeen_, olderSeen_;
};

// Puts the controls into the headless engine for the next frame; before is what the pilot asked
// for last frame (keys it no longer wants are let go).
void ApplyPilotControls(hgeHeadless* head, const PILOT_CONTROLS& now, const PILOT_CONTROLS& before);
// Lets go of every key the controls hold.
void ReleasePilotControls(hgeHeadless* head, const PILOT_CONTROLS& before);
