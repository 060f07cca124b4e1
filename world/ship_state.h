// The ship's pools and totals: slots, energy, armour, construction, weights and rates.
#pragma once

#include <cstdint>

class QELT_OBJECT;

// Which slot set MountItem works on.
enum SHIP_SLOT_SET : int32_t {
    SHIP_SLOTS_SHIELD = 0,
    SHIP_SLOTS_ARMOR = 1,
    SHIP_SLOTS_SPECIAL = 2
};

struct SHIP_STATE {
    // Active items, slot 1 first; empty slots are null.
    QELT_OBJECT* shieldSlots[3] = {};
    QELT_OBJECT* armorSlots[3] = {};
    QELT_OBJECT* energySlots[3] = {};
    QELT_OBJECT* specialSlots[3] = {};
    float shieldDefense = 0;  // most damage one hit can turn into energy loss
    float shieldAbsorb = 0;   // damage removed from every hit while energy lasts
    float armor = 0;
    float armorCapacity = 100;
    float construction = 100;
    float constructionCapacity = 100;
    float energy = 100;
    float energyCapacity = 100;
    // The shield field sits this far above the ship's point.
    static constexpr float fieldOffset = 35;
    float weight = 0;
    float shieldWeight = 0;
    float armorWeight = 0;
    static constexpr float armorWeightDivisor = 10;
    float weaponWeight = 0;
    float energyWeight = 0;
    float specialWeight = 0;
    float chargeRate = 0;
    float armorRepairRate = 0;
    float constructionRepairRate = 0;
    float drainPercent = 0;
    int32_t turionPending = 0;
    float turionAbsorb = 0;
    static constexpr float turionAbsorbPerItem = 5;
    static constexpr float turionRadius = 150;
    float positronCount = 0;
    static constexpr int32_t positronMissilesPerBurst = 10;
    float nuclearPercent = 0;
    static constexpr float nuclearPercentPerItem = 15;
    float firedDamage = 0;  // damage of every missile the ship launched this sector
};
