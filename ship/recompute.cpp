// The item families and the ship totals rebuilt from the carried items.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "combat/missiles.h"
#include "data/item_def.h"
#include "scene/scene.h"
#include "ship/items_catalogue.h"
#include "world/game_state.h"
#include "world/items_state.h"
#include "world/object_names.h"
#include "world/ship_state.h"

namespace {

// Charge per frame of the energy supplies that catch neutrinos as well as storing energy.
constexpr float kCatch1Rate = 0.02f;
constexpr float kCatch2Rate = 0.04f;
constexpr float kCatch3Rate = 0.08f;
// DrainSupply adds a draw to the percentage and takes 5 off, so with this cap a collected supply
// yields no more than its own capacity.
constexpr float kMaxDrainPercent = 100;

// The Add functions below accumulate, so every total they touch must be cleared here or it would
// grow with each recompute. Energy and construction are left alone: they are the ship's own state
// and cannot be rebuilt from the items.
void ResetTotals(SHIP_STATE& s) {
    s.shieldDefense = s.shieldAbsorb = 0;
    s.armor = s.armorCapacity = s.energyCapacity = 0;
    s.weight = s.shieldWeight = s.armorWeight = s.weaponWeight = s.energyWeight = 0;
    s.specialWeight = 0;
    s.chargeRate = s.armorRepairRate = s.constructionRepairRate = 0;
    s.drainPercent = s.turionAbsorb = s.positronCount = s.nuclearPercent = 0;
    // No item adds to this capacity, so it is set outright.
    s.constructionCapacity = 100;
}

void AddShield(SHIP_STATE& s, const LIVE_ITEM& item) {
    // Only an active item gives its effect, but its weight counts below whether it is on or off.
    // The armor, energy and special families follow the same rule.
    if (item.active) {
        s.shieldDefense += item.valueA;
        s.shieldAbsorb += item.valueB;
    }
    s.shieldWeight += std::max(1.0f, std::floor(item.valueA * 0.1f));
}

void AddArmor(SHIP_STATE& s, const LIVE_ITEM& item) {
    if (item.active) {
        s.armor += item.valueA;
        s.armorCapacity += item.valueB;
        // A drained armour keeps its capacity but loses its bonus until it is repaired.
        if (item.valueA > 0) {
            if (IsItemKind(item.name, ITEM_PREFIX_TURION))
                s.turionAbsorb += SHIP_STATE::turionAbsorbPerItem;
            if (IsItemKind(item.name, ITEM_PREFIX_NUCLEAR))
                s.nuclearPercent += SHIP_STATE::nuclearPercentPerItem;
        }
    }
    s.armorWeight += item.valueB / SHIP_STATE::armorWeightDivisor;
}

// Weapons add nothing but weight, active or not. The kind is looked up by the row's text, and one
// that is not found weighs nothing.
void AddWeapon(SHIP_STATE& s, const LIVE_ITEM& item) {
    const WEAPON_DEF* weapon = FindWeapon(item.row->text);
    if (weapon != nullptr)
        s.weaponWeight += weapon->weight;
}

void AddEnergy(SHIP_STATE& s, const LIVE_ITEM& item) {
    if (item.active) {
        s.energyCapacity += item.valueA;
        // The supply's kind is told by its name; one that matches none of the three stores energy
        // without charging.
        if (IsItemKind(item.name, ITEM_PREFIX_CATCH1))
            s.chargeRate += kCatch1Rate;
        if (IsItemKind(item.name, ITEM_PREFIX_CATCH2))
            s.chargeRate += kCatch2Rate;
        if (IsItemKind(item.name, ITEM_PREFIX_CATCH3))
            s.chargeRate += kCatch3Rate;
    }
    s.energyWeight += item.valueB;
}

// The item's kind decides what valueA means: a charge rate, a repair rate, a percentage or a count
// of positron shields.
void AddSpecial(SHIP_STATE& s, const LIVE_ITEM& item) {
    if (item.active) {
        if (IsItemKind(item.name, ITEM_PREFIX_CATCHER))
            s.chargeRate += item.valueA;
        if (IsItemKind(item.name, ITEM_PREFIX_ARMORBOT))
            s.armorRepairRate += item.valueA;
        if (IsItemKind(item.name, ITEM_PREFIX_STRUCTBOT))
            s.constructionRepairRate += item.valueA;
        // Tanks add up to the cap: two of 60 give 100, not 120.
        if (IsItemKind(item.name, ITEM_PREFIX_DRAIN_TANK))
            s.drainPercent = std::min(s.drainPercent + item.valueA, kMaxDrainPercent);
        if (IsItemKind(item.name, ITEM_PREFIX_PSHIELD))
            s.positronCount += item.valueA;
    }
    s.specialWeight += item.valueB;
}

}  // namespace

// The carried form is stripped first, so a prefix matches an item both before and after
// CollectItem renames it. Any longer name that begins with the prefix matches too.
bool IsItemKind(const char* name, const char* prefix) {
    if (name == nullptr || prefix == nullptr)
        return false;
    return UncarriedName(name).starts_with(prefix);
}

// Rebuilds the totals from scratch, finding the items by their objects' carried names. CollectItem
// therefore renames the object before calling this, and active flags must be set beforehand to
// count.
void RecomputeShip() {
    SHIP_STATE& s = game->ship;
    ResetTotals(s);
    QELT* scene = game->gameScene;
    // Every carried item's object: hidden, always active.
    int count = scene != nullptr ? scene->CollectByPrefix(kCarriedPrefix, false) : 0;
    for (int i = 0; i < count; ++i) {
        QELT_OBJECT* object = scene->SelectedAt(i);
        // An object without a record has no values to add and is skipped before AsItem's result is
        // dereferenced.
        if (object == nullptr || object->record == nullptr)
            continue;
        const LIVE_ITEM& item = *AsItem(object);
        switch (item.row->family) {
            case ITEM_FAMILY_SHIELD:
                AddShield(s, item);
                break;
            case ITEM_FAMILY_ARMOR:
                AddArmor(s, item);
                break;
            case ITEM_FAMILY_WEAPON:
                AddWeapon(s, item);
                break;
            case ITEM_FAMILY_ENERGY:
                AddEnergy(s, item);
                break;
            case ITEM_FAMILY_SPECIAL:
                AddSpecial(s, item);
                break;
            case ITEM_FAMILY_NONE:
                break;
        }
    }
    s.weight = s.shieldWeight + s.armorWeight + s.weaponWeight + s.energyWeight + s.specialWeight;
    // The limits are complete only after the loop, so the clamping must come last. Energy that no
    // longer fits is lost: 80 stored with a capacity of 50 leaves 50. With no items found, armor
    // and energy end at 0.
    s.armor = std::min(s.armor, s.armorCapacity);
    s.construction = std::min(s.construction, s.constructionCapacity);
    s.energy = std::min(s.energy, s.energyCapacity);
}
