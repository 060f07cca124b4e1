// The record type of the achievement catalogue: one layout for a table row and an earned record.
#pragma once

#include <cstdint>

#include "core/text.h"

class QELT_OBJECT;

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

// Notice states of an earned record.
enum ACHI_STATE : int32_t {
    ACHI_STATE_NEW = 0,      // just earned or improved; the icon is about to appear at the ship
    ACHI_STATE_FLYING = 1,   // the icon flies to the top-left corner
    ACHI_STATE_ARRIVED = 2,  // listed in gold for the rest of the sector
    ACHI_STATE_EARLIER = 3,  // earned in an earlier sector; listed only while a dialog is up
    ACHI_STATE_HIDDEN = 4,   // kept out of the list (drone kills at 50 or below)
};

// A catalogue row, or an earned record (a fresh copy of its row; the last four fields are used
// only there and are 0 in every row).
struct ACHI_DEF {
    char name[NAME_FIELD_SIZE] = {};  // also the name of its icon graphics and icon object
    char text[NAME_FIELD_SIZE] = {};  // the earned line: a format with one float placeholder
    uint8_t flags = 0;                // ACHI_FLAG bits
    float threshold = 0;              // the value qualifies from here (below it: lower is better)
    float value = 0;                  // the value earned
    int32_t state = 0;                // ACHI_STATE
    int32_t noticePending = 0;        // 1 while the flash and the sound are still to come
    QELT_OBJECT* icon = nullptr;      // the icon object in the game scene, or null
};

// The thirteen achievements in display order, ended by an all-zero row (data/achi_table.cpp).
extern const ACHI_DEF ACHI_TABLE[];
