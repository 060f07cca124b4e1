// The item manager: the item catalogue and the live items, falling and carried.
#pragma once

#include <cstdint>

#include "core/namelist.h"
#include "data/item_def.h"

// One instance for the whole run. Both lists are sorted by name, case-sensitive and accept
// duplicates. The catalogue points into the item table and owns nothing; the live list owns its
// records. A falling item's record name begins with "item", a carried item's with "mitem".
struct ITEMS {
    int32_t sequence = 0;  // number given to the next live item's name; 0 again after a clear
    NAMELIST<const ITEM_DEF> catalogue{true, false};
    NAMELIST<ITEM_DEF> live{true, true};
};
