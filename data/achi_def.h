// The record type of the achievement catalogue: one row per achievement, never written in play.
#pragma once

#include <cstdint>

#include "core/text.h"

// Bits of ACHI_DEF::flags.
enum ACHI_FLAG : uint8_t {
    // Shown only from 50 on and in steps of 50 (the drone kills, which come in the hundreds).
    ACHI_STEPS_OF_50 = 0x01,
    // A lower value is the better one and qualifies below the threshold (the kill interval).
    ACHI_LOWER_IS_BETTER = 0x02,
};

// The achievements' names: the table's rows, the awards, the icons' graphics and objects.
constexpr const char* ACHI_SPEED = "achi speed";
constexpr const char* ACHI_COMBO = "achi combo";
constexpr const char* ACHI_CATCHER = "achi catcher";
constexpr const char* ACHI_LINE = "achi line";
constexpr const char* ACHI_BOSS = "achi boss";
constexpr const char* ACHI_SHIELD = "achi shield";
constexpr const char* ACHI_DRON = "achi dron";
constexpr const char* ACHI_SHOT = "achi shot";
constexpr const char* ACHI_REPAIR = "achi repair";
constexpr const char* ACHI_MASTER = "achi master";
constexpr const char* ACHI_KAMI = "achi kami";
constexpr const char* ACHI_DAMAGE = "achi damage";
constexpr const char* ACHI_VETERAN = "achi veteran";

// A catalogue row. An earned achievement (EARNED_ACHI, world/achi_state.h) points at its row.
struct ACHI_DEF {
    char name[NAME_FIELD_SIZE] = {};  // also the name of its icon graphics and icon object
    char text[NAME_FIELD_SIZE] = {};  // the earned line: a format with one float placeholder
    uint8_t flags = 0;                // ACHI_FLAG bits
    float threshold = 0;              // the value qualifies from here (below it: lower is better)
};

// The thirteen achievements in display order, ended by an all-zero row (data/achi_table.cpp).
extern const ACHI_DEF ACHI_TABLE[];
