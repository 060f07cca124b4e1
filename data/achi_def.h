// The record type of the achievement catalogue (a row and an earned record share one layout).
#pragma once

#include <cstdint>

#include "core/text.h"

class QELT_OBJECT;

struct ACHI_DEF {
    char name[NAME_FIELD_SIZE] = {};
    char text[NAME_FIELD_SIZE] = {};
    uint8_t flags = 0;
    float value = 0;
    int32_t state = 0;
    int32_t noticePending = 0;
    QELT_OBJECT* icon = nullptr;  // an earned record's icon in the game scene, or null
};
