// The item manager and its live item: the item catalogue and the live items, falling and carried.
#pragma once

#include <cstdint>

#include "core/namelist.h"
#include "data/item_def.h"

// A live item, falling or carried: the catalogue row it was made from, and what play changes.
// Its kind is row->name; the display name, text, level and spread are read through row too.
struct LIVE_ITEM {
    // A live item starts with its row's values; a temporary row would leave row dangling.
    explicit LIVE_ITEM(const ITEM_DEF& kind)
        : row(&kind), valueA(kind.valueA), valueB(kind.valueB), repairValue(kind.repairValue) {}
    explicit LIVE_ITEM(const ITEM_DEF&&) = delete;

    const ITEM_DEF* row;  // never null: its kind's row (in play the item table's); outlives it
    // Kind name, a blank and a sequence number; once carried, "m" in front of that (the starting
    // kit's items have no number). At most 100 characters. It decides the scene's order.
    char name[NAME_FIELD_SIZE] = {};
    // The row's values at first. An armour's A falls with damage and rises with repair; the save
    // loader and the replay playback write all three.
    float valueA;
    float valueB;
    float repairValue;
    uint8_t active = 0;     // switched on (mounted)
    uint8_t secondary = 0;  // weapon items: in the secondary mount
};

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
    NAMELIST<LIVE_ITEM> live{true, true};
};
