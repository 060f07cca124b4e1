// The item manager's lists: the catalogue built from the item table, and the live items.
#include "combat/items.h"

#include <string>

#include "world/game_state.h"
#include "world/object_names.h"

namespace {

std::string_view OrEmpty(const char* text) {
    // Building a string_view from a null pointer is undefined, so null becomes an empty view
    // before the lookup.
    return text != nullptr ? std::string_view(text) : std::string_view();
}

}  // namespace

void BuildItems() {
    game->items.FillCatalogue();
    ClearItems();
}

LIVE_ITEM* AddItemRecord(const ITEM_DEF& row) {
    ITEMS& items = game->items;
    auto* record = new LIVE_ITEM(row);
    CopyName(record->name, SequencedName(row.name, items.sequence));
    // Listed under record->name, the copy already cut to length, so the key and the record's own
    // name agree.
    items.live.Add(record->name, record);
    // Removing an item does not free its number: after items 0, 1 and 2, deleting 1 still makes
    // the next one 3. Only ClearItems starts again from 0.
    ++items.sequence;
    return record;
}

const ITEM_DEF* FindItemKind(const char* kindName) {
    const NAMELIST<const ITEM_DEF>& catalogue = game->items.catalogue;
    return catalogue.At(catalogue.Find(OrEmpty(kindName)));
}

LIVE_ITEM* SpawnItem(const char* kindName) {
    const ITEM_DEF* row = FindItemKind(kindName);
    return row != nullptr ? AddItemRecord(*row) : nullptr;
}

void RemoveItemRecord(int index) {
    game->items.live.Delete(index);
}

void RemoveItemRecord(LIVE_ITEM* record) {
    NAMELIST<LIVE_ITEM>& live = game->items.live;
    live.Delete(live.FindRecord(record));
}

void ClearItems() {
    ITEMS& items = game->items;
    items.sequence = 0;
    while (items.live.Count() > 0) items.live.Delete(0);
}
