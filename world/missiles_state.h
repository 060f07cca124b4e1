// The missiles in flight with their catalogue, and the weapon catalogue with the ship's mounts.
#pragma once

#include <cstdint>

#include "core/namelist.h"
#include "data/missile_def.h"

// The missile catalogue (rows not owned) and the missiles in flight (owned).
struct MISSILES {
    int32_t sequence = 0;
    NAMELIST<MISSILE_DEF> catalogue{true, false};
    NAMELIST<MISSILE_DEF> live{true, true};
};

// The weapon catalogue and the prime and secondary mounts (null when empty).
struct WEAPONS {
    NAMELIST<WEAPON_DEF> catalogue{true, false};
    WEAPON_DEF* prime = nullptr;
    WEAPON_DEF* secondary = nullptr;
};
