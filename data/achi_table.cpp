// The achievement table: the thirteen achievements, their earned lines, display flags and the
// thresholds their values qualify from.
#include "data/achi_def.h"

// clang-format off
// name, earned line (a format for the value), flags, threshold (the value qualifies from it; below
// it when lower is better)
const ACHI_DEF ACHI_TABLE[] = {
    {"achi speed", "Interval %.2f seconds on Kill", ACHI_LOWER_IS_BETTER, 3.5f},
    {"achi combo", "Combo Killer %.0f enemy", 0, 2},
    {"achi catcher", "Catcher Energy %.0f %% of tank", 0, 30},
    {"achi line", "%.0f Same Enemies in Row", 0, 5},
    {"achi boss", "Boss Killer %.0f", 0, 1},
    {"achi shield", "Shield defender %.0f %% of tank", 0, 30},
    {"achi dron", "Dron Killer %.0f", ACHI_STEPS_OF_50, 1},
    {"achi shot", "Shot Eliminator %.0f %%", 0, 20},
    {"achi repair", "Armor Repairer %.0f %%", 0, 50},
    {"achi master", "Dron Master %.0f %%", 0, 75},
    {"achi kami", "Crazy Kamikaze %.0f", 0, 5},
    {"achi damage", "Damage One Time %.0f", 0, 100},
    {"achi veteran", "Veteran Victory %.0f", 0, 1},
    {},
};
// clang-format on
