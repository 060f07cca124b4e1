// The assists, the player's choice to make a battle easier: off by default, and each one said
// plainly wherever it is on (the HUD's mark, the sector's statistics, the replay). They live in
// the settings file, never in a save; a battle takes them when its sector starts.
#pragma once

#include <cstdint>

class HGE;

// The slowest pace the assist offers, and its step, in percent of the game's own.
constexpr int kHgeSlowestPace = 50;
constexpr int kHgePaceStep = 10;

struct hgeAssists {
    int pace = 100;              // the battle's frames per real second, in percent of 50
    bool freeEnergy = false;     // firing and moving cost no energy
    bool halfDamage = false;     // a hit takes half as much from the construction
    bool repairBetween = false;  // the construction is whole again when a sector's battle starts

    bool AnyOn() const { return pace != 100 || freeEnergy || halfDamage || repairBetween; }
    bool operator==(const hgeAssists&) const = default;
};

// The assists the player chose; all off for an engine without a settings folder (the tests).
hgeAssists hgeChosenAssists(HGE* hge);

// The pace the engine runs the game's frames at, in percent of its frame rate (kHgeSlowestPace
// up to 100): the game sets its battle's assist here, and 100 again outside a battle. Each frame
// stays the same step of the rules; only fewer of them run each real second.
void hgeSetPace(HGE* hge, int percent);
int hgePace(HGE* hge);

// A windowed engine's pacing, pure: the real seconds between two frames at a frame rate and a
// pace, and the game's time of a frame that took realSeconds at that pace (the pace undone, so
// the rules see their own step of 1 / fps whatever the pace). A headless engine is not paced:
// its frames come when a test steps them, each of its given time.
double hgePacedPeriod(int fps, int percent);
float hgeGameDelta(float realSeconds, int percent);

// The first battle's hints: each shown once, remembered in the settings file.
enum class hgeHint : uint8_t { Energy = 0, Repair = 1, Count = 2 };
// Whether the player wants hints (the settings' row; on for a new player; off for an engine
// without a settings folder, so a test's battle looks as it always did) and whether one has been
// shown already.
bool hgeHintsOn(HGE* hge);
bool hgeHintSeen(HGE* hge, hgeHint hint);
// The hint has been shown: it is not shown again, and the settings file says so.
void hgeNoteHintSeen(HGE* hge, hgeHint hint);
