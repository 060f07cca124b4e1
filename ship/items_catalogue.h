// The item kinds told apart by name prefix, and the ship totals the carried items make.
#pragma once

#include "data/item_def.h"

// Name prefixes of the families and of the sub-families with rules of their own.
constexpr const char* ITEM_PREFIX_SHIELD = "item shield";
constexpr const char* ITEM_PREFIX_ARMOR = "item armor";
constexpr const char* ITEM_PREFIX_WEAPON = "item weapon";
constexpr const char* ITEM_PREFIX_ENERGY = "item energy";
constexpr const char* ITEM_PREFIX_SPECIAL = "item special";
constexpr const char* ITEM_PREFIX_TURION = "item armor turion";
constexpr const char* ITEM_PREFIX_NUCLEAR = "item armor nuclear";
constexpr const char* ITEM_PREFIX_CATCH1 = "item energy catch1";
constexpr const char* ITEM_PREFIX_CATCH2 = "item energy catch2";
constexpr const char* ITEM_PREFIX_CATCH3 = "item energy catch3";
constexpr const char* ITEM_PREFIX_CATCHER = "item special catcher";
constexpr const char* ITEM_PREFIX_ARMORBOT = "item special armorbot";
constexpr const char* ITEM_PREFIX_STRUCTBOT = "item special structbot";
constexpr const char* ITEM_PREFIX_DRAIN_TANK = "item special drain tank";
constexpr const char* ITEM_PREFIX_PSHIELD = "item special pshield";

// Whether the item name (a kind name, a falling item's or a carried item's, whose leading "m" is
// skipped) begins with the prefix. False for a null name or prefix.
bool IsItemKind(const char* name, const char* prefix);

// Rebuilds every total of the ship from the carried items: the active ones give their values,
// all of them weigh. Then lowers armour, construction and energy to their capacities when above;
// it never refills them.
void RecomputeShip();
