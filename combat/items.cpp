// Neutral item operations: with no item catalogue yet, no item is ever made, so none is listed.
#include "combat/items.h"

ITEM_DEF* SpawnItem(const char* kindName) {
    return nullptr;
}

void RemoveItemRecord(ITEM_DEF* record) {}

void RemoveItemRecord(int index) {}

void ClearItems() {}

void UpdateDrops(float dt) {}
