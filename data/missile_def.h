// Record types of the missile and weapon catalogues, their behaviour bits and the two tables.
#pragma once

#include <cstdint>

#include "core/text.h"
#include "data/sounds.h"

// Behaviour bits of a missile kind; each kind carries at most one.
enum MISSILE_FLAG : int32_t {
    MISSILE_BOMB = 0x0001,        // splash: a third of the damage to the enemies around the hit
    MISSILE_ELECTRIC = 0x0002,    // random sprite turn; half the damage jumps on as shock
    MISSILE_DRONE = 0x0004,       // homes 2 degrees a frame and hums
    MISSILE_KAMIKAZE = 0x0008,    // homes 1.5 degrees a frame
    MISSILE_DEATH_STAR = 0x0010,  // splits into three death stars near a target
    MISSILE_PLASMA = 0x0020,      // sets the enemy hit burning
    MISSILE_MINE = 0x0040,        // slows to a stop, never collides, explodes by proximity
    MISSILE_EMP = 0x0080,         // damage fades 0.1 a frame; shocks the enemy hit
    MISSILE_PSHIELD = 0x0100,     // damage fades 0.05 a frame
    MISSILE_PHOTON = 0x0200,      // leaves a trail every 4th frame
    MISSILE_DRAGON = 0x0400,      // spins; the full damage to every enemy around the hit
    MISSILE_EMP_MINE = 0x0800,    // spins, slows, bursts into eight EMP missiles by proximity
    MISSILE_NUCLEAR = 0x1000,     // breaks up into two needles of half damage on a hit
};

// One missile kind, a row of the missile table; never written. A missile in flight is a
// LIVE_MISSILE (world/missiles_state.h) that points at its kind's row.
struct MISSILE_DEF {
    char name[NAME_FIELD_SIZE] = {};  // kind name, "missile laser"
    char displayName[NAME_FIELD_SIZE] = {};
    float damage = 0;
    float range = 0;  // pixels; radius of splash, jump, homing search, proximity or area
    float speed = 0;  // pixels per frame; mines slow down to 0
    SOUND_ID launchSound = SOUND_ID{};
    SOUND_ID hitSound = SOUND_ID{};
    char explosionName[NAME_FIELD_SIZE] = {};  // particle effect started where it hits
    int32_t flags = 0;                         // MISSILE_FLAG bits
};

// Shot patterns of a weapon.
enum WEAPON_PATTERN : int32_t {
    WEAPON_SINGLE = 0,  // one shot straight up
    WEAPON_V = 1,       // two shots 4 degrees either side of straight up, the left one first
    WEAPON_RING = 2,    // six shots 60 degrees apart, the first straight up
};

// One weapon kind, a row of the weapon table; never written. The countdowns between volleys
// belong to the mounts (WEAPONS).
struct WEAPON_DEF {
    char name[NAME_FIELD_SIZE] = {};  // kind name, "weapon laser"
    char displayName[NAME_FIELD_SIZE] = {};
    float energyPerShot = 0;  // ship energy one volley costs
    int32_t reload = 0;       // frames between volleys
    float weight = 0;         // counted in the ship's load
    char missileName[NAME_FIELD_SIZE] = {};
    int32_t pattern = 0;  // WEAPON_PATTERN
};

// The twenty missile kinds and the twenty-six weapons, each ending with an all-zero row
// (data/missile_table.cpp, data/weapon_table.cpp).
extern const MISSILE_DEF MISSILE_TABLE[];
extern const WEAPON_DEF WEAPON_TABLE[];
