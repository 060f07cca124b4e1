// What a sector's generation and its battle must always obey, whatever the enemy table holds:
// the generated list and the frames of a run, checked, and the list written out for a reader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One generated enemy as the sector start left it.
struct SECTOR_ENEMY {
    std::string name;  // unique live name: kind, blank, sequence number
    std::string kind;
    int32_t squadron = 0;  // -1 for the boss
    int32_t entryFrame = 0;
    int32_t pathLength = 0;
    int32_t flags = 0;
    float hitPoints = 0;
    float speed = 0;   // pixels per frame
    std::string drop;  // item kind it drops; empty for none
};

// A generated sector: its seed, the boss-beaten mark it was generated under, and its enemies in
// the live list's order.
struct SECTOR_PLAN {
    std::string area;
    int32_t sector = 1;
    int32_t mark = 0;
    std::string banner;
    float totalHitPoints = 0;
    float targets = 0;
    std::vector<SECTOR_ENEMY> enemies;
};

// Battle frames from "Go" before the boss may come (20 seconds).
constexpr int32_t SECTOR_BOSS_ENTRY_FRAME = 1000;
// Squadrons that may be on screen at once.
constexpr int SECTOR_MOST_SQUADRONS = 5;
// Frames between two entries.
constexpr int32_t SECTOR_ENTRY_GAP = 25;

// The generation rules that hold for any table: squadrons numbered 0 up without gaps, members of
// a squadron sharing one entry frame, one speed and one path length, the squadrons' entry frames
// ascending by the entry-time rule, paths of 3 to 8 points, the boss (if any) alone in squadron -1
// with entry frame 1000 and present exactly when the boss-event table says so, no boss kind among
// the members, and the members' hit points spending the budget. One text per fault; empty when all
// hold.
std::vector<std::string> CheckGeneration(const SECTOR_PLAN& plan);

// The boss event the table gives for this sector and mark, where it is certain: "battle",
// "revenge", "none", or "raid?" when the sequence decides.
std::string ExpectedBossEvent(int32_t sector, int32_t mark);
// The fill's hit-point budget of a sector: s × 200 / ((100 − s) / 15 + 1).
float SectorBudget(int32_t sector);

// What one frame of a run showed.
struct SECTOR_FRAME {
    int32_t frame = 0;   // the frame counter the frame ran with (0 is the frame of "Go")
    bool ready = false;  // the ready dialog was up
    bool shipAlive = true;
    // Squadron numbers of the enemy objects in the scene after the frame, one per object.
    std::vector<int32_t> squadronsInScene;
    // Generated enemies (by index into the plan) that entered the screen in the frame.
    std::vector<int> entered;
};

// Follows a run frame by frame and collects the faults of the battle rules: at most five
// squadrons on screen, no enemy on screen while the ready dialog shows, no entry before the
// enemy's entry frame (so the boss not before 20 s), none while the ship is destroyed, and at
// least the entry gap between two entries.
class SECTOR_WATCH {
  public:
    explicit SECTOR_WATCH(const SECTOR_PLAN& plan) : plan_(plan) {}
    void Frame(const SECTOR_FRAME& f);

    const std::vector<std::string>& Faults() const { return faults_; }
    int Entries() const { return entries_; }
    int MostSquadrons() const { return mostSquadrons_; }
    // Frame at which the boss first entered, or -1.
    int32_t BossEntryFrame() const { return bossEntry_; }

  private:
    void Fault(const SECTOR_FRAME& f, const std::string& what);

    const SECTOR_PLAN& plan_;
    std::vector<std::string> faults_;
    int entries_ = 0;
    int mostSquadrons_ = 0;
    int32_t lastEntry_ = -1;
    int32_t bossEntry_ = -1;
};

// The list of a sector's enemies for a reader: a head line, then one line per enemy (name,
// kind, squadron, entry frame, hit points, path points, drop), in the live list's order.
std::string DescribePlan(const SECTOR_PLAN& plan);
