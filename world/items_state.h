// The item manager: the item catalogue and the live items, falling and carried.
#pragma once

#include <cstdint>

#include "core/namelist.h"
#include "data/item_def.h"

// One instance for the whole run. Both lists are sorted by name, case-sensitive and accept
// duplicates. The catalogue points into the item table, whose rows are never written, and owns
// nothing; the live list owns its records. Falling and carried items are told apart by their
// names (world/object_names.h).
struct ITEMS {
    // The catalogue is there from the start, so the rules can look kinds up in any fresh state.
    ITEMS() { FillCatalogue(); }

    // The table's rows until the first empty name.
    void FillCatalogue() {
        catalogue.Clear();
        for (const ITEM_DEF* row = ITEM_TABLE; row->name[0] != '\0'; ++row)
            catalogue.Add(row->name, row);
    }

    int32_t sequence = 0;  // number given to the next live item's name; 0 again after a clear
    NAMELIST<const ITEM_DEF> catalogue{true, false};
    NAMELIST<ITEM_DEF> live{true, true};
};
