// The item manager's lists: the catalogue built from the item table, and the live items.
#include "combat/items.h"

#include <string>

#include "world/game_state.h"
#include "world/object_names.h"

namespace {

// Building a string_view from a null pointer is undefined, so null text becomes an empty view
// before it is copied or looked up.
std::string_view OrEmpty(const char* text) {
    return text != nullptr ? std::string_view(text) : std::string_view();
}

}  // namespace

void BuildItems() {
    game->items.FillCatalogue();
    ClearItems();
}

ITEM_DEF* AddItemRecord(const char* kindName, const char* displayName, float value1, float value2,
                        float value3, const char* text, int32_t level, int32_t spread) {
    ITEMS& items = game->items;
    auto* record = new ITEM_DEF;
    std::string kind(OrEmpty(kindName));
    // The numbered name keys the live list, while the plain kind name is kept separately in
    // kindName.
    CopyName(record->name, SequencedName(kind, items.sequence));
    CopyName(record->displayName, OrEmpty(displayName));
    record->valueA = value1;
    record->valueB = value2;
    record->repairValue = value3;
    CopyName(record->text, OrEmpty(text));
    record->level = level;
    record->spread = spread;
    CopyName(record->kindName, kind);
    items.live.Add(record->name, record);
    // Raised only after the name is built, so the next item, even of the same kind, gets a
    // different one.
    ++items.sequence;
    return record;
}

const ITEM_DEF* FindItemKind(const char* kindName) {
    const NAMELIST<const ITEM_DEF>& catalogue = game->items.catalogue;
    return catalogue.At(catalogue.Find(OrEmpty(kindName)));
}

ITEM_DEF* SpawnItem(const char* kindName) {
    const ITEM_DEF* row = FindItemKind(kindName);
    if (row == nullptr)
        return nullptr;
    // The values are copied into a new record, so later changes to a live item leave the catalogue
    // row untouched.
    return AddItemRecord(kindName, row->displayName, row->valueA, row->valueB, row->repairValue,
                         row->text, row->level, row->spread);
}

void RemoveItemRecord(int index) {
    game->items.live.Delete(index);
}

void RemoveItemRecord(ITEM_DEF* record) {
    NAMELIST<ITEM_DEF>& live = game->items.live;
    // Searches by pointer, so the right item goes even when several of its kind are live.
    live.Delete(live.FindRecord(record));
}

void ClearItems() {
    ITEMS& items = game->items;
    // Numbering can restart at 0 only because the loop below empties the list; a surviving item
    // could otherwise share its name with a new one.
    items.sequence = 0;
    while (items.live.Count() > 0) items.live.Delete(0);
}
