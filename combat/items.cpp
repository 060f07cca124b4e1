// Neutral item operations: with no item catalogue yet, no item is ever made, so none is listed.
#include "combat/items.h"

ITEM_DEF* AddItemRecord(const char* kindName, const char* displayName, float valueA, float valueB,
                        float repairValue, const char* text, int32_t level, int32_t spread) {
    return nullptr;
}

ITEM_DEF* SpawnItem(const char* kindName) {
    return nullptr;
}

void RemoveItemRecord(ITEM_DEF* record) {}

void RemoveItemRecord(int index) {}

void ClearItems() {}

std::string PickDrop(int32_t level) {
    return "";
}

int32_t DropWeight(int32_t level, int32_t itemLevel, int32_t itemSpread) {
    return 0;
}

void DropItemAt(float x, float y, const char* kindName) {}

void UpdateDrops(float dt) {}
