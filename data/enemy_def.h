// The enemy record: a row of the enemy tables and a live enemy share this one layout.
#pragma once

#include <cstdint>

#include "core/text.h"

// Bits of ENEMY_DEF::flags.
enum ENEMY_FLAG : int32_t {
    ENEMY_BOSS = 0x001,       // turns 1 degree a frame, waits 4 s between passes, EMP-proof
    ENEMY_DEFLECTOR = 0x002,  // bends the ship's missiles that pass close by
    ENEMY_TRIPLE = 0x004,     // every shot is a fan of three
    ENEMY_CARRIER = 0x008,    // releases a ring of drones when it dies
    ENEMY_DRONES = 0x010,     // one shot in nine is a drone
    ENEMY_KAMIKAZE = 0x020,   // fires a kamikaze missile at the ship when it dies
    ENEMY_SPINNER = 0x040,    // the sprite spins instead of facing the flight
    ENEMY_AVENGER = 0x080,    // a direct hit makes its next volley a triple shot
    ENEMY_HEALER = 0x100,     // repairs damaged enemies within 200 pixels
    ENEMY_REINFORCER = 0x200  // calls in "enemy 26" now and then
};

// Points of an enemy's path: the entry point, up to six waypoints and the exit point.
constexpr int ENEMY_PATH_POINTS = 8;

// A row of the tables (the fields up to flags; the rest zero) or a live enemy copied from one.
struct ENEMY_DEF {
    char name[NAME_FIELD_SIZE] = {};  // row: kind name; live: kind name, blank, sequence number
    char displayName[NAME_FIELD_SIZE] = {};  // shown over the enemy with Q
    float hitPoints = 0;                     // the enemy dies at 0 or below
    float speed = 0;                         // pixels per frame
    int32_t fireInterval = 0;  // mean frames between shots: a shot with chance 1 in interval + 1
    char missileName[NAME_FIELD_SIZE] = {};  // missile kind it fires
    int32_t flags = 0;                       // ENEMY_FLAG bits

    // Runtime fields of a live enemy.
    char kindName[NAME_FIELD_SIZE] = {};  // row it was made from; also its graphics and object
    int32_t entryFrame = 0;               // battle frame from which it may enter the screen
    int32_t reentryDelay = 0;             // frames it waits off screen between two passes
    int32_t pathLength = 0;               // path points in use, at most ENEMY_PATH_POINTS
    int32_t pathIndex = 0;                // point it flies to; 0 while off screen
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

// The main table: the 41 kinds a sector is made of, in the order the waves pick them by, ending
// with an all-zero row (data/enemy_table.cpp).
extern const ENEMY_DEF ENEMY_TABLE[];
// The extra table: the one kind that only appears as a minion, ending with an all-zero row.
extern const ENEMY_DEF ENEMY_EXTRA_TABLE[];
