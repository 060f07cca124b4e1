// The outfitting panel's state: its six column icons, the open column and the pending drop.
#pragma once

#include <cstdint>

class QELT_OBJECT;
struct LIVE_ITEM;

// The one outfitting panel. The icons are objects of the game scene made at every sector start.
struct OUTFITTING_PANEL {
    QELT_OBJECT* selectedColumn = nullptr;  // icon of the open column, or null
    QELT_OBJECT* shieldIcon = nullptr;
    QELT_OBJECT* armorIcon = nullptr;
    QELT_OBJECT* primeIcon = nullptr;      // its record: the carried weapon item in the prime mount
    QELT_OBJECT* secondaryIcon = nullptr;  // its record: the one in the secondary mount
    QELT_OBJECT* energyIcon = nullptr;
    QELT_OBJECT* specialIcon = nullptr;
    QELT_OBJECT* pendingDropObject = nullptr;  // what the drop dialog asks about, or null
    LIVE_ITEM* pendingDropRecord = nullptr;
    int32_t listCount = 0;  // items listed in the open column; 0 when closed
    int32_t hoverRow = -1;  // listed item under the pointer; -1 for none
};
