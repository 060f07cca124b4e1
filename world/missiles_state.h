// The live managers of the missiles and the weapons: catalogues, missiles in flight and mounts.
#pragma once

#include <cstdint>
#include <vector>

#include "core/namelist.h"
#include "data/missile_def.h"

// The missile catalogue and the missiles in flight; one for the whole run.
struct MISSILES {
    // Fills the catalogue from the missile table; nothing is in flight.
    MISSILES();
    // Indexes every row of the missile table again, up to its first empty name.
    void FillCatalogue();

    int32_t sequence = 0;  // number in the next missile's name; 0 again when the list is cleared
    // The rows of the missile table by kind name; not owned.
    NAMELIST<const MISSILE_DEF> catalogue{true, false};
    // Missiles in flight by their unique names; owned. A missile is found through its scene
    // object's record pointer, never by name: this list only owns and removes.
    NAMELIST<MISSILE_DEF> live{true, true};
};

// The weapon catalogue and the ship's two mounts; one for the whole run.
struct WEAPONS {
    // Fills the catalogue from the weapon table; both mounts empty.
    WEAPONS();
    // Indexes every row of the weapon table again and empties both mounts (countdowns 0).
    void FillCatalogue();

    NAMELIST<const WEAPON_DEF> catalogue{true, false};  // the table's rows by kind name; not owned
    const WEAPON_DEF* prime = nullptr;  // a row of the catalogue, or null when empty
    const WEAPON_DEF* secondary = nullptr;
    // Frames before each mount may fire again. Each mount keeps its own, so a kind in both
    // mounts reloads twice over; mounting a kind restarts the countdown of every mount holding it.
    int32_t primeCooldown = 0;
    int32_t secondaryCooldown = 0;
};
