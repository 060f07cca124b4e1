// The item catalogue and the items in play: drops falling and items the ship carries.
#pragma once

#include <cstdint>

#include "core/namelist.h"
#include "data/item_def.h"

// The item catalogue and the live items (falling and carried), records owned.
struct ITEMS {
    int32_t sequence = 0;
    NAMELIST<ITEM_DEF> catalogue{true, false};
    NAMELIST<ITEM_DEF> live{true, true};
};
