// The record types of the missile and weapon catalogues (a row and its live copy share one).
#pragma once

#include <cstdint>

#include "core/text.h"

// A missile kind and a missile in flight share one layout.
struct MISSILE_DEF {
    char name[NAME_FIELD_SIZE] = {};
};

// A weapon kind; the mounts designate catalogue rows.
struct WEAPON_DEF {
    char name[NAME_FIELD_SIZE] = {};
};
