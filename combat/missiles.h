// Missiles in flight and the ship's two weapon mounts; the rules arrive with the weapon catalogue.
#pragma once

#include <cstdint>

#include "core/namelist.h"
#include "core/text.h"

// A missile kind and a missile in flight share one layout; only the name is needed until the
// missile catalogue is written.
struct MISSILE_DEF {
    char name[NAME_FIELD_SIZE] = {};
};

// A weapon kind; the mounts designate catalogue rows.
struct WEAPON_DEF {
    char name[NAME_FIELD_SIZE] = {};
};

// The missile catalogue and the missiles in flight.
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

// Empties the missiles in flight and restarts their numbering.
void ClearMissiles();
// Explodes the ship's missiles: all of them, or only the stopped ones (mines).
void DetonateMissiles(bool all);
// One frame of every missile in flight.
void UpdateMissiles(float dt);
// One frame of the two mounts' reload.
void TickWeaponCooldowns(float dt);
// Puts the named weapon into mount 1 (prime) or 2 (secondary), or empties it; 1 when done.
int MountWeapon(const char* name, int mount, bool put);
// Empties both mounts (a new run).
void ResetWeapons();
