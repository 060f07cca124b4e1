// The outfitting panel's state: its six column icons, the open column, the pending drop.
#pragma once

#include <cstdint>

class QELT_OBJECT;
struct ITEM_DEF;

struct OUTFITTING_PANEL {
    QELT_OBJECT* selectedColumn = nullptr;  // icon of the open column, or null
    QELT_OBJECT* shieldIcon = nullptr;
    QELT_OBJECT* armorIcon = nullptr;
    QELT_OBJECT* primeIcon = nullptr;  // its record: the carried weapon item in the prime mount
    QELT_OBJECT* secondaryIcon = nullptr;
    QELT_OBJECT* energyIcon = nullptr;
    QELT_OBJECT* specialIcon = nullptr;
    QELT_OBJECT* pendingDropObject = nullptr;  // what the drop dialog asks about
    ITEM_DEF* pendingDropRecord = nullptr;
    int32_t listCount = 0;
    int32_t hoverRow = -1;
};
