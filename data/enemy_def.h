// The enemy record: a row of the enemy tables, one kind of enemy.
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

// A row of the tables: one kind of enemy as the game's design gives it. A live enemy
// (LIVE_ENEMY, world/enemy_state.h) points at the row it was made from.
struct ENEMY_DEF {
    char name[NAME_FIELD_SIZE] = {};         // kind name; also its graphics and object name
    char displayName[NAME_FIELD_SIZE] = {};  // shown over the enemy with Q
    float hitPoints = 0;                     // the enemy dies at 0 or below
    float speed = 0;                         // pixels per frame
    int32_t fireInterval = 0;  // mean frames between shots: a shot with chance 1 in interval + 1
    char missileName[NAME_FIELD_SIZE] = {};  // missile kind it fires
    int32_t flags = 0;                       // ENEMY_FLAG bits
};

// The main table: the 41 kinds a sector is made of, in the order the waves pick them by, ending
// with an all-zero row (data/enemy_table.cpp).
extern const ENEMY_DEF ENEMY_TABLE[];
// The extra table: the one kind that only appears as a minion, ending with an all-zero row.
extern const ENEMY_DEF ENEMY_EXTRA_TABLE[];
