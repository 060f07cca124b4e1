// The live managers of the missiles and the weapons: catalogues, missiles in flight and mounts.
#pragma once

#include <cstdint>
#include <vector>

#include "core/namelist.h"
#include "core/text.h"
#include "data/missile_def.h"

class QELT_OBJECT;

// A missile in flight: its kind's row and what changes in flight. Everything else (display
// name, range, sounds, explosion, flags) is read through row.
struct LIVE_MISSILE {
    // The kind's row in the missile table; never null in a missile made by AddMissile.
    const MISSILE_DEF* row = nullptr;
    // Kind name, a blank and the sequence number, "missile laser 12"; the live list and the scene
    // object go by it.
    char name[NAME_FIELD_SIZE] = {};
    // Starts at the row's; fades (EMP, positron shield), halves on each nuclear break-up, drops
    // a third from an EMP-shocked enemy and wears down in a turion burst. The row's damage is the
    // base of fading and what an EMP strikes with again after a shock.
    float damage = 0;
    float speed = 0;  // pixels per frame; starts at the row's, mines slow down to 0
    // Radians; 3 pi / 2 is straight up the screen. Homing and a deflector's bend turn it.
    float heading = 0;
    uint8_t enemyOwned = 0;  // 1: hurts the ship; 0: hurts the enemies
};

// A pass over the missiles in flight (their flight, or a detonation): the objects gathered at its
// start. Missiles removed during the pass are struck off (set to null), so a missile destroyed by
// another one is not moved afterwards; missiles launched during the pass are not in it and first
// move next frame. Empty between passes.
struct MISSILE_PASS {
    std::vector<QELT_OBJECT*> objects;  // not owned; null once struck off
    std::size_t next = 0;               // the entry after the missile whose turn it is
    bool running = false;
};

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
    NAMELIST<LIVE_MISSILE> live{true, true};
    MISSILE_PASS pass;  // the pass under way, if any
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
