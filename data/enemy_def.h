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
    ENEMY_REINFORCER = 0x200  // calls in its row's reinforcement kind now and then
};

// What an enemy breaks into when it dies: count minions of a kind, the k-th heading off the
// dead enemy's heading by k turns; every minion flies on along the dead enemy's path and the
// first carries its drop. A kind whose minion is empty dies plainly.
struct ENEMY_MORPH {
    char minion[NAME_FIELD_SIZE] = {};  // kind name of the minions; empty: no morph
    bool extra = false;                 // the minion's row is in the extra table
    int32_t count = 0;
    float turn = 0;              // radians between two minions' headings
    bool halfHitPoints = false;  // minions start at half their row's hit points
    bool countsTargets = false;  // every minion is one more target of the sector
    // One more minion of this kind (main table, full hit points, one more target), starTurn off
    // the dead enemy's heading; empty for none.
    char star[NAME_FIELD_SIZE] = {};
    float starTurn = 0;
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
    ENEMY_MORPH morph = {};                  // what it breaks into when it dies
    // The kind it calls in now and then once the sector has lost enemies (a reinforcer); empty
    // for none.
    char reinforcement[NAME_FIELD_SIZE] = {};
};

// The main table: the 41 kinds a sector is made of, in the order the waves pick them by, ending
// with an all-zero row (data/enemy_table.cpp).
extern const ENEMY_DEF ENEMY_TABLE[];
// The extra table: the one kind that only appears as a minion, ending with an all-zero row.
extern const ENEMY_DEF ENEMY_EXTRA_TABLE[];
