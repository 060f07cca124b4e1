// One started game that enters sectors from a save and lets the test pilot fly them, watching
// the generation and battle rules.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/sectors/sector_rules.h"

class HGE;
class hgeHeadless;

// What one sector's run gave.
struct SECTOR_RUN {
    SECTOR_PLAN plan;
    std::vector<std::string> faults;  // generation and battle rules broken, or a start refused
    int battleFrames = 0;             // frames run from "Go" on
    std::string outcome;              // "fighting", "won at N", "lost at N"
    int entries = 0;
    int mostSquadrons = 0;
    int32_t bossEntry = -1;  // battle frame of the boss's first entry, or -1
    int killed = 0;          // generated enemies gone by the end
};

class SECTOR_SWEEP {
  public:
    ~SECTOR_SWEEP();
    // The real start-up, headless, in a fresh folder with the packs beside it; false with the
    // reason when it refused.
    bool Start(std::string* why);
    // Enters the sector of the area with the boss-beaten mark: sector 1 as a new game does (no
    // save can hold it), every later one by continuing a save of the sector before. The ship
    // carries the starting kit and, from sector 2, the best shield, armour, energy supply and
    // secondary weapon whose drop level the sector has reached. The pilot answers "Go" and flies
    // the frames given; once the sector is won or lost the game runs on with the pilot's hands
    // off.
    SECTOR_RUN Run(const std::string& area, int32_t sector, int32_t mark, int battleFrames);

  private:
    bool Enter(const std::string& area, int32_t sector, int32_t mark, SECTOR_RUN* run);

    HGE* hge_ = nullptr;
    hgeHeadless* head_ = nullptr;
    std::string folder_;
};
