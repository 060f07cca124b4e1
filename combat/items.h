// Items in play: the catalogue, live item records, the drops chosen for a sector, and the
// falling drops.
#pragma once

#include <cstdint>
#include <string>

#include "data/item_def.h"
#include "world/items_state.h"

// Fills the catalogue from the item table again and empties the live items. The catalogue is
// already filled when the game state is made.
void BuildItems();
// The catalogue row of the kind (exact, case-sensitive), or null. Rows are never written.
const ITEM_DEF* FindItemKind(const char* kindName);
// A new live item of the row's kind with the row's values, named the kind name, a blank and the
// sequence number (cut to 100 characters), inactive. The row must outlive the item.
LIVE_ITEM* AddItemRecord(const ITEM_DEF& row);
LIVE_ITEM* AddItemRecord(const ITEM_DEF&&) = delete;
// A new live item of the named kind, or null when the kind is not in the catalogue.
LIVE_ITEM* SpawnItem(const char* kindName);
// Deletes the live item record; a record or index not listed is ignored. The scene object is the
// caller's to remove.
void RemoveItemRecord(LIVE_ITEM* record);
void RemoveItemRecord(int index);
// Deletes every live item and restarts their numbering.
void ClearItems();
// The item kind an enemy of this level carries, or empty text for none. Draws from the gameplay
// sequence.
std::string PickDrop(int32_t level);
// How likely an item of (itemLevel, itemSpread) is at this level: a draw of 0..weight must give
// 0 for it to win. 0 for never.
int32_t DropWeight(int32_t level, int32_t itemLevel, int32_t itemSpread);
// A falling drop of the kind at (x, y); nothing when the kind or its graphics are missing.
void DropItemAt(float x, float y, const char* kindName);
// One battle frame of the falling items (dt is not used: they fall a pixel a frame).
void UpdateDrops(float dt);
