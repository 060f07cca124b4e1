// The item record: a row of the item table, the catalogue of the kinds the ship can carry.
#pragma once

#include <cstdint>

#include "core/text.h"

// The five families an item kind belongs to (its row's family column); its name begins with the
// family's words.
enum ITEM_FAMILY : int {
    ITEM_FAMILY_NONE = 0,
    ITEM_FAMILY_SHIELD,   // "item shield"
    ITEM_FAMILY_ARMOR,    // "item armor"
    ITEM_FAMILY_WEAPON,   // "item weapon"
    ITEM_FAMILY_ENERGY,   // "item energy"
    ITEM_FAMILY_SPECIAL,  // "item special"
};

// A row of the item table: one kind of item as it drops (a live item, LIVE_ITEM in
// world/items_state.h, points at its row). What the three values mean depends on its family:
//   shield   A defence (most damage one hit can turn into energy loss), B absorb per hit
//   armor    A energy stored when it drops (a carried plate's falls with damage, rises with
//            repair), B capacity
//   weapon   A and B unused; text names the weapon kind
//   energy   A supply capacity, B weight
//   special  A strength (energy or repair per frame, drain percent, 1 a positron shield),
//            B weight
struct ITEM_DEF {
    char name[NAME_FIELD_SIZE] = {};         // the kind name, at most 100 characters
    char displayName[NAME_FIELD_SIZE] = {};  // empty for weapons, which show the weapon's name
    float valueA = 0;
    float valueB = 0;
    float repairValue = 0;  // repair points the ship gains when the item is sold
    // Weapon items: the weapon kind's name. Others: the special description, drawn as a format
    // string, so a percent sign is written "%%".
    char text[NAME_FIELD_SIZE] = {};
    int32_t level = 0;                      // drop level at which the kind drops most often
    int32_t spread = 0;                     // how far from its level it still drops; 0 never drops
    ITEM_FAMILY family = ITEM_FAMILY_NONE;  // the panel's column and the slots it mounts in
};

// The 93 item kinds in table order (the order decides the drop draw), ended by an all-zero row.
extern const ITEM_DEF ITEM_TABLE[];
