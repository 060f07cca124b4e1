// The ambient track of a sector: its seeded steps and where it is.
#pragma once

#include <cstdint>

#include "engine/hge.h"

// The ambient track played while the ship lies destroyed: 128 steps of a sample or a rest (0).
constexpr int AMBIENT_STEP_COUNT = 128;
struct AMBIENT_TRACK {
    HEFFECT steps[AMBIENT_STEP_COUNT] = {};
    int32_t position = -7;
};
