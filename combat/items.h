// Items in play: live item records, the drops chosen for a sector, and the falling drops.
#pragma once

#include <cstdint>
#include <string>

#include "data/item_def.h"

// A new live item with the given values, named kind name, a blank and the sequence number.
ITEM_DEF* AddItemRecord(const char* kindName, const char* displayName, float valueA, float valueB,
                        float repairValue, const char* text, int32_t level, int32_t spread);
// A new live item of the named kind, or null when the kind is not in the catalogue.
ITEM_DEF* SpawnItem(const char* kindName);
// Deletes the live item record; a record or index not listed is ignored.
void RemoveItemRecord(ITEM_DEF* record);
void RemoveItemRecord(int index);
// Deletes every live item and restarts their numbering.
void ClearItems();
// The item kind an enemy of this level carries, or empty text for none.
std::string PickDrop(int32_t level);
// How likely an item of (itemLevel, itemSpread) is at this level; 0 for never.
int32_t DropWeight(int32_t level, int32_t itemLevel, int32_t itemSpread);
// A falling drop of the kind at (x, y).
void DropItemAt(float x, float y, const char* kindName);
// One battle frame of the falling items.
void UpdateDrops(float dt);
