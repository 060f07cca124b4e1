// The record type of the enemy catalogue (a row and a live enemy share one layout).
#pragma once

#include <cstdint>

#include "core/text.h"

struct ENEMY_DEF {
    char name[NAME_FIELD_SIZE] = {};
    float hitPoints = 0;
    float maxHitPoints = 0;
};
