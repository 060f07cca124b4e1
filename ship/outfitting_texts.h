// The outfitting panel's columns and the texts it writes for a carried item.
#pragma once

#include <string>

#include "data/missile_def.h"
#include "world/items_state.h"

// The panel's columns, left to right; the index of the column's icon and its x position.
enum OUTFIT_COLUMN : int {
    COLUMN_SHIELD = 0,
    COLUMN_ARMOR = 1,
    COLUMN_PRIME = 2,
    COLUMN_SECONDARY = 3,
    COLUMN_ENERGY = 4,
    COLUMN_SPECIAL = 5,
};

inline bool IsWeaponColumn(int column) {
    return column == COLUMN_PRIME || column == COLUMN_SECONDARY;
}

// The item family a column lists ("item weapon" for both weapon columns). A carried item's object
// bears the carried form of a name of its family (CarriedName).
const char* ColumnFamily(int column);

// What the panel shows of one listed item: its row (name, summary, state number) and the detail
// lines of the item under the pointer.
struct ITEM_TEXTS {
    std::string displayName;
    std::string summary;
    std::string state;
    std::string title;    // detail 0
    std::string figures;  // detail 1
    std::string repair;   // detail 2
    std::string special;  // detail 6; may be empty
};

// The texts of the item in its column. weapon is the item's weapon kind in the weapon columns
// and is not read in the others (it may be null there).
ITEM_TEXTS DescribeItem(int column, const LIVE_ITEM& item, const WEAPON_DEF* weapon);

// The weapon's figures; missile is its missile kind, or null when that is missing ("???").
std::string WeaponSummary(const WEAPON_DEF& weapon, const MISSILE_DEF* missile);
std::string WeaponFigures(const WEAPON_DEF& weapon, const MISSILE_DEF* missile);
// "Special: " and the missile kind's behaviours, or empty text when it has none we describe.
std::string WeaponSpecial(const MISSILE_DEF* missile);

// The drop dialog's question for an item sold when nothing needs repair.
std::string DropQuestion(int column, const LIVE_ITEM& item, const WEAPON_DEF* weapon);
