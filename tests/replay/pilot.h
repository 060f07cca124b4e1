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
//   enemy (below 80 % of its energy only surer and nearer shots), and holds still while the
//   place it wants is near (every frame of moving costs energy) or while a charging ship has
//   too little energy for a shot; once the sector is won it catches the items still falling;
// - while the ready dialog is up it works the panel as a player would: it takes weaker energy
//   supplies off for better ones (the three best mounted, charging ones first) and a drained
//   armour off, opens the panel column of each other inactive carried item and clicks the item
//   once (a weapon goes to the secondary mount), then sells what is still off (it only adds
//   weight), answering "Yes" when asked whether to drop it; then it answers "Go";
// - it answers "Next sector" once nothing falls any more, "Try again" when the sector failed,
//   "Exit" when the area is cleaned, and "No" to the exit dialog and to a drop it did not ask
//   for; every dialog only after it has been up 25 frames, so a battle starts as many frames
//   after its sector however the game came to the sector (a new game, "Next sector",
//   "Continue").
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
    // Picks the next carried item to switch or sell at this ready dialog; false when none.
    bool ChooseNext();
    bool Tried(const std::string& key) const;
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
    // Points at the place; clicks (the right button when asked) once the pointer has been there a
    // frame and a click counts.
    void ClickWhenReady(float x, float y, PILOT_CONTROLS* c, bool right = false);

  public:
    static constexpr int kDialogSlots = 8;  // the game's dialog slots

  private:
    int shownFrames_[kDialogSlots] = {};  // frames each dialog has been up, 0 while hidden
    float lastX_ = -1, lastY_ = -1;
    bool clickedLast_ = false;
    // What it has done (or given up on) at this ready dialog: "switch " or "sell " and the
    // record name of the item.
    std::vector<std::string> tried_;
    std::string current_;  // the item being switched or sold, or empty
    bool currentSell_ = false;
    int currentFrames_ = 0;
    bool selling_ = false;       // a sale was clicked: a drop question about it is answered "Yes"
    bool pressedRight_ = false;  // this frame's controls press the right button on the panel
    bool resting_ = false;       // out of energy, holding still while the ship charges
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
