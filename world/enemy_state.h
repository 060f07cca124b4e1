// The enemy manager: the live enemies of the sector and the heads-up texts of the waves.
#pragma once

#include <cstdint>
#include <string>

#include "core/namelist.h"
#include "data/enemy_def.h"

// The fields the heads-up display and the sector flow read.
struct ENEMY {
    int32_t sequence = 0;
    NAMELIST<ENEMY_DEF> live{true, true};
    float nextEntryFrame = 0;
    float entryGap = 25;
    float totalHitPoints = 0;
    float targets = 0;
    // Entry frame of the earliest enemy never yet on screen; 0 when none. The display warns of an
    // arrival due within five seconds.
    float nextArrivalFrame = 0;
    std::string banner;        // "Enemy boss battle" and the like, or empty
    std::string squadronLine;  // "Squadron 1, 2" while squadrons are on screen
};
