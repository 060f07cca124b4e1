// Items in play: the drops falling and the items the ship carries.
#pragma once

#include <cstdint>

#include "core/namelist.h"
#include "core/text.h"

// An item kind and a live item share one layout.
struct ITEM_DEF {
    char name[NAME_FIELD_SIZE] = {};
    char displayName[NAME_FIELD_SIZE] = {};
    float valueA = 0;
    float valueB = 0;
    float repairValue = 0;
    char text[NAME_FIELD_SIZE] = {};  // weapon items: the weapon kind's name
    int32_t level = 0;
    int32_t spread = 0;
    char kindName[NAME_FIELD_SIZE] = {};
    uint8_t active = 0;
    uint8_t secondary = 0;
};

// The item catalogue and the live items (falling and carried), records owned.
struct ITEMS {
    int32_t sequence = 0;
    NAMELIST<ITEM_DEF> catalogue{true, false};
    NAMELIST<ITEM_DEF> live{true, true};
};

// A new live item of the named kind, or null when the kind is not in the catalogue.
ITEM_DEF* SpawnItem(const char* kindName);
// Deletes the live item record; a record not listed is ignored.
void RemoveItemRecord(ITEM_DEF* record);
void RemoveItemRecord(int index);
// Deletes every live item and restarts their numbering.
void ClearItems();
// One battle frame of the falling items.
void UpdateDrops(float dt);
