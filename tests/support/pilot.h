// The test pilot: a small steering routine for replays and benchmarks that plays a sector with
// the mouse and keys a player would use. It is not part of the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class hgeHeadless;
class QELT_OBJECT;
struct LIVE_ENEMY;

// The input of one frame as the pilot wants it.
struct PILOT_CONTROLS {
    float mouseX = 480, mouseY = 820;
    bool steer = false;          // right button held: the ship follows the pointer
    bool firePrime = false;      // Ctrl held
    bool fireSecondary = false;  // Space held
    bool click = false;          // the left button goes down this frame (and is held for it)
};

// What the pilot does, one frame at a time, on the sector screen:
// - in battle it foresees every enemy's flight (from its path as the game steers it, or from its
//   motion of the last frames when it has none to read) and goes for the enemy it can be in line
//   with soonest with least travel across, waiting where the first shot it can be in time for
//   would meet it (every frame of moving costs energy; waiting costs nothing); it fires both
//   mounts while a shot would meet an enemy that the shots already in flight will not kill
//   (below 80 % of its energy only surer and nearer shots); it flies for a falling item once the
//   item is low enough; whenever its course would bring an enemy or an enemy shot within touch
//   over the next frames it flies for the nearest place that stays clear instead; it holds
//   still while the place it wants is near or while a charging ship has too little energy for a
//   shot; once the sector is won it catches the items still falling;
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
    void Fly(PILOT_CONTROLS* c);
    // Notes where every enemy and missile is this frame (their motion is read from the frame
    // before), and the ship's own shots on their way up.
    void Look();
    // Where the enemy was 1 or 2 frames ago; false when the pilot did not see it then.
    bool SeenBefore(const QELT_OBJECT* enemy, int framesAgo, float* x, float* y) const;
    // The enemy's speed, heading and turn per frame as the last frames showed them.
    void Motion(const QELT_OBJECT* enemy, float* speed, float* heading, float* turn) const;
    // Where the enemy will be across when a shot fired now reaches its height.
    // (A shot fired after the delay, in frames.)
    float AimX(const QELT_OBJECT* enemy, const QELT_OBJECT* ship, int delay = 0) const;
    // Where across the ship should wait for the first shot at the enemy it can be in line for in
    // time; kGone when the enemy leaves first.
    float InterceptX(const QELT_OBJECT* enemy, const QELT_OBJECT* ship) const;
    // Where the enemy will be after the frames, by its motion of the last frames.
    void WhereAfter(const QELT_OBJECT* enemy, int frames, float* x, float* y) const;
    // The ship's shots in flight that will meet the enemy carry enough damage to kill it.
    bool Doomed(const QELT_OBJECT* enemy) const;
    // The enemy on screen above the ship to go for, of those not doomed already; null when none.
    const QELT_OBJECT* Target(const QELT_OBJECT* ship) const;
    bool InLineOfFire(const QELT_OBJECT* ship) const;
    // Foresees where every enemy and enemy shot on screen will be over the next frames.
    void Foresee();
    // The step of the foresight at which something would touch the ship flying for the place;
    // past the last step when nothing would.
    int Danger(const QELT_OBJECT* ship, float targetX, float targetY) const;
    // When the course for the place would be hit, the place to fly for instead: the safe one
    // nearest it, or the one hit latest; false when the course is safe.
    bool Escape(const QELT_OBJECT* ship, float* x, float* y);
    // Points at the place; clicks (the right button when asked) once the pointer has been there a
    // frame and a click counts.
    void ClickWhenReady(float x, float y, PILOT_CONTROLS* c, bool right = false);

  public:
    static constexpr int kDialogSlots = 8;  // the game's dialog slots
    // Frames ahead the pilot foresees enemies and their shots, in steps of kForeseeStep.
    static constexpr int kForeseeFrames = 40;
    static constexpr int kForeseeStep = 2;
    static constexpr int kForeseeSteps = kForeseeFrames / kForeseeStep;
    // Frames ahead it reckons an enemy's flight when it leads a shot.
    static constexpr int kLongestLead = 150;
    // The place it foresees for an enemy that will have left the field by then.
    static constexpr float kGone = -10000;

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
    bool escaping_ = false;      // flying for escapeX_, escapeY_ out of harm's way
    float escapeX_ = 0, escapeY_ = 0;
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

    // A shot of the ship's on its way up, as Look saw it this frame: where, its step per frame
    // and its damage.
    struct PILOT_SHOT {
        float x, y, vx, vy, damage;
    };
    std::vector<PILOT_SHOT> ownShots_;

    // An enemy or an enemy shot as the pilot foresees it: how far it reaches and where it will be
    // at each step.
    struct PILOT_THREAT {
        float reach = 0;
        float x[kForeseeSteps + 1] = {}, y[kForeseeSteps + 1] = {};
    };
    std::vector<PILOT_THREAT> threats_;

    // An enemy's flight as the pilot foresees it this frame, frame by frame from now: the places
    // worked out so far, and how it flies on from the last of them.
    struct PILOT_FLIGHT {
        int32_t id = 0;
        const QELT_OBJECT* object = nullptr;
        int known = 0;                                   // frames of x and y filled
        float x[kLongestLead + 1], y[kLongestLead + 1];  // filled up to known
        // The enemy whose path it follows, or null when it goes on with its motion of the last
        // frames (speed, heading and turn per frame); the path's turn rate is in turn.
        const LIVE_ENEMY* path = nullptr;
        float nowX = 0, nowY = 0, speed = 0, heading = 0, turn = 0;
        int index = 0;  // the path point it flies to
    };
    // Worked out as far as asked for in a frame, forgotten at the next.
    mutable std::vector<PILOT_FLIGHT> flights_;
    PILOT_FLIGHT& FlightOf(const QELT_OBJECT* enemy) const;
    // Fills the flight's places up to the frame (at most kLongestLead).
    static void Extend(PILOT_FLIGHT& f, int frame);
};

// Puts the controls into the headless engine for the next frame; before is what the pilot asked
// for last frame (keys it no longer wants are let go).
void ApplyPilotControls(hgeHeadless* head, const PILOT_CONTROLS& now, const PILOT_CONTROLS& before);
// Lets go of every key the controls hold.
void ReleasePilotControls(hgeHeadless* head, const PILOT_CONTROLS& before);
