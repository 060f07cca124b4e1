// The enemy manager: live enemies of the sector and the heads-up texts of the waves.
#pragma once

#include <cstdint>
#include <string>

#include "core/namelist.h"
#include "core/text.h"

// An enemy kind and a live enemy share one layout; only the name is needed until the enemy
// catalogue is written.
struct ENEMY_DEF {
    char name[NAME_FIELD_SIZE] = {};
};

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

// Highest sector up to which the boss counts as beaten; 0 in a new game.
extern int32_t bossBeatenMark;

// Deletes every live enemy and, with generate, builds the sector's waves.
void ResetEnemies(bool generate);
// One battle frame of the waves and of every enemy on screen.
void UpdateEnemies(float dt);
// Name and health bar over every enemy (while Q is held).
void DrawEnemyLabels();
