// The outfitting panel's switch (left click) and sale (right click) of one listed item.
#pragma once

#include "data/missile_def.h"
#include "world/items_state.h"

class QELT_OBJECT;

// One listed carried item: its column, its object and record, and (weapon columns only) its
// weapon kind. object and record are never null; weapon is null outside the weapon columns.
struct PANEL_ROW {
    int column = 0;
    QELT_OBJECT* object = nullptr;
    LIVE_ITEM* record = nullptr;
    const WEAPON_DEF* weapon = nullptr;
};

// Switches the item on or off by the rules of its family; a refusal sets the fading message.
void SwitchItem(const PANEL_ROW& row);
// Sells the item for repair points, or asks whether to drop it when nothing needs repair.
// True when the item was sold: the caller removes its object and record once the list is done.
bool SellItem(const PANEL_ROW& row);
