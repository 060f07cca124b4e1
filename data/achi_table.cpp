// The achievement table: the thirteen achievements, their earned lines and display flags.
#include "data/achi_def.h"

// clang-format off
// name, earned line (a format for the value), flags
const ACHI_DEF ACHI_TABLE[] = {
    {"achi speed", "Interval %.2f seconds on Kill", 0},
    {"achi combo", "Combo Killer %.0f enemy", 0},
    {"achi catcher", "Catcher Energy %.0f %% of tank", 0},
    {"achi line", "%.0f Same Enemies in Row", 0},
    {"achi boss", "Boss Killer %.0f", 0},
    {"achi shield", "Shield defender %.0f %% of tank", 0},
    {"achi dron", "Dron Killer %.0f", ACHI_STEPS_OF_50},
    {"achi shot", "Shot Eliminator %.0f %%", 0},
    {"achi repair", "Armor Repairer %.0f %%", 0},
    {"achi master", "Dron Master %.0f %%", 0},
    {"achi kami", "Crazy Kamikaze %.0f", 0},
    {"achi damage", "Damage One Time %.0f", 0},
    {"achi veteran", "Veteran Victory %.0f", 0},
    {},
};
// clang-format on
