// The ship's item slots and the test for a cleared sector.
#include "ship/ship.h"

#include "data/item_def.h"
#include "scene/scene.h"
#include "world/game_state.h"
#include "world/items_state.h"

bool TakeSaveRequest() {
    const bool requested = game->ship.saveRequested;
    game->ship.saveRequested = false;
    return requested;
}

namespace {

QELT_OBJECT** SlotsOf(SHIP_SLOT_SET set) {
    SHIP_STATE& s = game->ship;
    switch (set) {
        case SHIP_SLOTS_SHIELD:
            return s.shieldSlots;
        case SHIP_SLOTS_ARMOR:
            return s.armorSlots;
        case SHIP_SLOTS_SPECIAL:
            return s.specialSlots;
    }
    return nullptr;
}

// Puts the object into the first empty slot; false when all are taken.
bool PutIntoSlot(QELT_OBJECT** slots, QELT_OBJECT* object) {
    for (int k = 0; k < SHIP_SLOT_COUNT; ++k) {
        if (slots[k] == nullptr) {
            slots[k] = object;
            return true;
        }
    }
    return false;
}

int SlotHolding(QELT_OBJECT* const* slots, const QELT_OBJECT* object) {
    for (int k = 0; k < SHIP_SLOT_COUNT; ++k)
        if (slots[k] == object)
            return k;
    return -1;
}

}  // namespace

bool MountItem(SHIP_SLOT_SET set, QELT_OBJECT* object, bool put) {
    QELT_OBJECT** slots = SlotsOf(set);
    if (slots == nullptr || object == nullptr)
        return false;
    if (put)
        return PutIntoSlot(slots, object);
    int k = SlotHolding(slots, object);
    if (k < 0)
        return false;
    slots[k] = nullptr;
    return true;
}

bool MountEnergy(QELT_OBJECT* object, bool put, bool force) {
    SHIP_STATE& s = game->ship;
    if (object == nullptr)
        return false;
    if (put)
        return PutIntoSlot(s.energySlots, object);
    int k = SlotHolding(s.energySlots, object);
    if (k < 0)
        return false;
    const auto* supply = AsItem(object);
    if (supply == nullptr)
        return true;
    // What the supply holds must fit into the others, unless the caller empties it anyway.
    if (!force && s.energy > s.energyCapacity - supply->valueA)
        return false;
    s.energySlots[k] = nullptr;
    return true;
}
