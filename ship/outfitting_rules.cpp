// The rules of the outfitting panel: what a left click switches, what a right click sells, and
// the refusals.
#include "ship/outfitting_rules.h"

#include "combat/missiles.h"
#include "combat/waves.h"
#include "gui/dialog.h"
#include "scene/scene.h"
#include "ship/outfitting_texts.h"
#include "ship/ship.h"
#include "world/game_state.h"
#include "world/panel_state.h"

namespace {

void Switched() {
    PlaySound(SND_BUTTON_BEEP, 35);
}

// A refusal changes nothing but the fading message.
void Refuse(const std::string& message) {
    game->messageLines[MESSAGE_FADING] = message;
    PlaySound(SND_BUTTON_NONE, 35);
}

// Between battles: before "Go" or once the sector is complete or the area cleaned.
bool BetweenBattles() {
    return game->battleHold.BetweenBattles();
}

void SwitchSlotItem(const PANEL_ROW& row, SHIP_SLOT_SET slots, const char* refusal) {
    LIVE_ITEM& item = *row.record;
    if (item.active == 0) {
        if (!MountItem(slots, row.object, true)) {
            Refuse(refusal);
            return;
        }
        item.active = 1;
    } else {
        MountItem(slots, row.object, false);
        item.active = 0;
    }
    Switched();
}

// A supply holding energy the others cannot take stays in battle; between battles it is forced
// out and the energy above the new capacity is lost when the ship is recomputed.
void SwitchEnergy(const PANEL_ROW& row) {
    LIVE_ITEM& item = *row.record;
    if (item.active == 0) {
        if (!MountEnergy(row.object, true, false)) {
            Refuse("Too many mounted energy supply");
            return;
        }
        item.active = 1;
    } else if (!MountEnergy(row.object, false, false)) {
        if (!BetweenBattles()) {
            Refuse("Can't be removed contains energy");
            return;
        }
        MountEnergy(row.object, false, true);
        item.active = 0;
    } else {
        item.active = 0;
    }
    Switched();
}

// A weapon goes into the column's mount, replacing the one there (which stays carried, off). A
// weapon in the other mount must first be switched off in its own column.
void SwitchWeapon(const PANEL_ROW& row) {
    LIVE_ITEM& item = *row.record;
    const bool second = row.column == COLUMN_SECONDARY;
    const int mount = second ? 2 : 1;
    QELT_OBJECT* icon = second ? game->panel.secondaryIcon : game->panel.primeIcon;
    if (item.active == 0) {
        LIVE_ITEM* old = AsItem(icon);
        if (old != nullptr)
            old->active = 0;
        MountWeapon(item.row->text, mount, true);
        item.active = 1;
        item.secondary = second ? 1 : 0;
        icon->record = &item;
    } else if ((item.secondary != 0) != second) {
        Refuse(second ? "Weapon mounted as prime" : "Weapon mounted as secondary");
        return;
    } else {
        MountWeapon("", mount, false);
        item.active = 0;
        icon->record = nullptr;
    }
    Switched();
}

void AskDrop(const PANEL_ROW& row) {
    OUTFITTING_PANEL& panel = game->panel;
    panel.pendingDropObject = row.object;
    panel.pendingDropRecord = row.record;
    // The question opens beside the list, on the side with room for it.
    const bool leftHalf = row.column <= COLUMN_SECONDARY;
    float x = row.object->X() + (leftHalf ? 180.0f : -120.0f);
    float y = row.object->Y() - 80.0f;
    QELTGUI& dialog = game->dialogs[DIALOG_DROP];
    dialog.ResetDialog();
    dialog.SetupButtonDialog(x, y, DropQuestion(row.column, *row.record, row.weapon), "Yes", "No",
                             "", game->smallFont, 0x80FFFF00, 0xFFFFFF00);
    dialog.visible = true;
    PlaySound(SND_ASK, 100);
}

}  // namespace

void SwitchItem(const PANEL_ROW& row) {
    switch (row.column) {
        case COLUMN_SHIELD:
            SwitchSlotItem(row, SHIP_SLOTS_SHIELD, "Too many mounted shields");
            break;
        case COLUMN_ARMOR:
            SwitchSlotItem(row, SHIP_SLOTS_ARMOR, "Too many mounted armors");
            break;
        case COLUMN_SPECIAL:
            SwitchSlotItem(row, SHIP_SLOTS_SPECIAL, "Too many mounted special items");
            break;
        case COLUMN_ENERGY:
            SwitchEnergy(row);
            break;
        case COLUMN_PRIME:
        case COLUMN_SECONDARY:
            SwitchWeapon(row);
            break;
        default:
            break;
    }
}

bool SellItem(const PANEL_ROW& row) {
    // Items are sold only between battles (the sector clear, or before "Go"), and never while on.
    if ((!SectorIsClear() && !game->battleHold.beforeGo) || row.record->active != 0) {
        Refuse(game->cannotRepairMessage);
        return false;
    }
    const SHIP_STATE& ship = game->ship;
    if (ship.construction >= ship.constructionCapacity && ship.armor >= ship.armorCapacity) {
        AskDrop(row);
        return false;
    }
    RepairShip(row.record->repairValue);
    PlaySound(SND_ITEM_REPAIR, 25);
    return true;
}
