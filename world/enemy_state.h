// The enemy manager: the two enemy catalogues, the sector's live enemies and the texts of the
// waves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/namelist.h"
#include "core/text.h"
#include "data/enemy_def.h"

// A live enemy of the sector: the row of its kind and what changes in play. Made by AddEnemy
// as a copy of the row's hit points, speed and flags, which the waves and the rules then change.
struct LIVE_ENEMY {
    explicit LIVE_ENEMY(const ENEMY_DEF& kind)
        : row(&kind), hitPoints(kind.hitPoints), speed(kind.speed), flags(kind.flags) {}

    const ENEMY_DEF* row;             // the row of its kind, in a catalogue; never null, not owned
    char name[NAME_FIELD_SIZE] = {};  // kind name, blank, sequence number: the live list's key
    float hitPoints;  // the enemy dies at 0 or below; minions start at half, healing raises it
    float speed;      // pixels per frame; a squadron flies at its slowest member's speed
    int32_t flags;    // ENEMY_FLAG bits; the boss of the revenge is a carrier too
    int32_t entryFrame = 0;    // battle frame from which it may enter the screen
    int32_t reentryDelay = 0;  // frames it waits off screen between two passes
    int32_t pathLength = 0;    // path points in use, at most ENEMY_PATH_POINTS
    int32_t pathIndex = 0;     // point it flies to; 0 while off screen
    float pathX[ENEMY_PATH_POINTS] = {};
    float pathY[ENEMY_PATH_POINTS] = {};
    int32_t appearances = 0;  // times it has entered the screen
    // Direction from the point flown to towards the enemy: it moves the opposite way.
    float heading = 0;
    float maxHitPoints = 0;   // hit points at creation; ramming costs the ship twice this
    int32_t squadron = 0;     // squadron number within the sector; -1 for the boss
    float pendingShock = 0;   // electric damage dealt (and passed on) in its next step
    float shockRange = 0;     // how far pending shock jumps on
    float burn = 0;           // damage of the next burn tick
    float burnTimer = 0;      // frames to the next burn tick
    int32_t retaliation = 0;  // 1 after a direct hit on an avenger, until it next fires
    float empShock = 0;       // frames of EMP shock left
    int32_t empCount = 0;     // EMP shocks received; any makes it weaker for good
    char dropName[NAME_FIELD_SIZE] = {};  // item kind it drops when killed; empty for none
};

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
    NAMELIST<LIVE_ENEMY> live{true, true};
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
