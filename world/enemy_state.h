// The enemy manager: the two enemy catalogues, the sector's live enemies and the texts of the
// waves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/namelist.h"
#include "data/enemy_def.h"

// One for the whole run. The battle fields are reset by ResetEnemies at every sector start.
struct ENEMY {
    // The catalogues are there from the start, so the rules can spawn kinds in any fresh state.
    ENEMY() { FillCatalogues(); }

    // Both catalogues from their tables, each until its first empty name.
    void FillCatalogues() {
        mainCatalogue.Clear();
        for (const ENEMY_DEF* row = ENEMY_TABLE; row->name[0] != '\0'; ++row)
            mainCatalogue.Add(row->name, row);
        extraCatalogue.Clear();
        for (const ENEMY_DEF* row = ENEMY_EXTRA_TABLE; row->name[0] != '\0'; ++row)
            extraCatalogue.Add(row->name, row);
    }

    int32_t sequence = 0;  // number in the next live enemy's name
    // The rows of the main and the extra table by kind name; not owned.
    NAMELIST<const ENEMY_DEF> mainCatalogue{true, false};
    NAMELIST<const ENEMY_DEF> extraCatalogue{true, false};
    // The sector's enemies by unique name, on screen or waiting; owned. Sorted as text, so
    // "enemy 01 10" comes before "enemy 01 2": that order decides who enters first.
    NAMELIST<ENEMY_DEF> live{true, true};
    float nextEntryFrame = 0;  // earliest frame the next enemy may enter
    float entryGap = 25;       // frames between two entries (half a second)
    // Hit points of every enemy of the sector, raised by minions, reinforcements and healing.
    float totalHitPoints = 0;
    // Enemies of the sector, raised by boss minions and reinforcements.
    float targets = 0;
    // Entry frame of the earliest enemy never yet on screen; 0 when none. The display warns of an
    // arrival due within five seconds.
    float nextArrivalFrame = 0;
    std::string banner;        // "Enemy boss battle", "Enemy boss revenge", "Enemy boss raid" or ""
    std::string squadronLine;  // "Squadron Boss, 1, 3" while squadrons are on screen
    // Squadrons with an enemy on screen after this frame's steps, ascending; -1 is the boss.
    std::vector<int32_t> squadronsOnScreen;
};
