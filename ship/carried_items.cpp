// The carried items at a sector start: the starting kit of a new run, and the hidden objects and
// mounts of the carried items of a run that goes on.
#include <string>

#include "combat/items.h"
#include "combat/missiles.h"
#include "core/text.h"
#include "scene/scene.h"
#include "ship/items_catalogue.h"
#include "ship/ship.h"
#include "world/game_state.h"
#include "world/object_names.h"
#include "world/panel_state.h"

namespace {

// A carried item's object: hidden off screen on the panel layer, showing its record.
QELT_OBJECT* AddCarriedObject(const char* name, const char* graphics, LIVE_ITEM* record) {
    QELT_OBJECT* o =
        game->gameScene->AddObject(name, game->gameScene->FindGraphics(graphics), -100, -100, 0);
    game->gameScene->SetDepth(o, LAYER_PANEL);
    o->visible = false;
    o->record = record;
    return o;
}

}  // namespace

// Kinds the item catalogue does not know are left out. The kit's items bear their carried kind
// names, without a sequence number.
void GiveStartingKit() {
    constexpr const char* kSupply = "item energy base";
    constexpr const char* kLaser = "item weapon laser";
    for (int slot = 0; slot < 2; ++slot) {
        LIVE_ITEM* record = SpawnItem(kSupply);
        if (record == nullptr)
            continue;
        game->ship.energySlots[slot] =
            AddCarriedObject(CarriedName(kSupply).c_str(), kSupply, record);
        CopyName(record->name, CarriedName(kSupply));
        record->active = 1;
    }
    LIVE_ITEM* laser = SpawnItem(kLaser);
    if (laser == nullptr)
        return;
    AddCarriedObject(CarriedName(kLaser).c_str(), kLaser, laser);
    CopyName(laser->name, CarriedName(kLaser));
    laser->active = 1;
    laser->secondary = 0;
    MountWeapon(laser->row->text, 1, true);
    if (game->panel.primeIcon != nullptr)
        game->panel.primeIcon->record = laser;
}

void RestoreCarriedItems() {
    // The mounts outlive a sector reset; emptied here, only the weapons whose items are carried
    // and active come back (after "Try again" a weapon of the abandoned sector must not fire).
    MountWeapon("", 1, false);
    MountWeapon("", 2, false);
    NAMELIST<LIVE_ITEM>& live = game->items.live;
    int i = 0;
    while (i < live.Count()) {
        LIVE_ITEM* record = live.At(i);
        if (record == nullptr) {
            ++i;
            continue;
        }
        if (!IsCarriedName(record->name)) {
            int before = live.Count();
            RemoveItemRecord(record);
            if (live.Count() >= before)
                ++i;  // not removed: do not look at it again
            continue;
        }
        QELT_OBJECT* o = AddCarriedObject(record->name, record->row->name, record);
        if (record->active) {
            switch (record->row->family) {
                case ITEM_FAMILY_SHIELD:
                    MountItem(SHIP_SLOTS_SHIELD, o, true);
                    break;
                case ITEM_FAMILY_ARMOR:
                    MountItem(SHIP_SLOTS_ARMOR, o, true);
                    break;
                case ITEM_FAMILY_SPECIAL:
                    MountItem(SHIP_SLOTS_SPECIAL, o, true);
                    break;
                case ITEM_FAMILY_WEAPON: {
                    bool second = record->secondary != 0;
                    MountWeapon(record->row->text, second ? 2 : 1, true);
                    QELT_OBJECT* icon = second ? game->panel.secondaryIcon : game->panel.primeIcon;
                    if (icon != nullptr)
                        icon->record = record;
                    break;
                }
                case ITEM_FAMILY_ENERGY:
                    MountEnergy(o, true, false);
                    break;
                default:
                    break;
            }
        }
        ++i;
    }
}
