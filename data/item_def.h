// The record type of the item catalogue (a row and a live item share one layout).
#pragma once

#include <cstdint>

#include "core/text.h"

struct ITEM_DEF {
    char name[NAME_FIELD_SIZE] = {};
    char displayName[NAME_FIELD_SIZE] = {};
    float valueA = 0;
    float valueB = 0;
    float repairValue = 0;
    char text[NAME_FIELD_SIZE] = {};  // weapon items: the weapon kind's name
    int32_t level = 0;
    int32_t spread = 0;
    char kindName[NAME_FIELD_SIZE] = {};
    uint8_t active = 0;
    uint8_t secondary = 0;
};
