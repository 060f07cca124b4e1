// The ship's pools, totals and item slots.
#pragma once

#include <cstdint>

class QELT_OBJECT;

// Which slot set MountItem works on (the energy slots have MountEnergy of their own).
enum SHIP_SLOT_SET : int32_t {
    SHIP_SLOTS_SHIELD = 0,
    SHIP_SLOTS_ARMOR = 1,
    SHIP_SLOTS_SPECIAL = 2
};

// How many items of one family may be active at once.
constexpr int SHIP_SLOT_COUNT = 3;

// The pools a ship starts a run with: no armour until an armour item is mounted, the whole hull
// and 850 energy. A fresh game state starts with them too.
constexpr float SHIP_START_ARMOR = 0;
constexpr float SHIP_START_ARMOR_CAPACITY = 0;
constexpr float SHIP_START_CONSTRUCTION = 100;
constexpr float SHIP_START_CONSTRUCTION_CAPACITY = 100;
constexpr float SHIP_START_ENERGY = 850;
constexpr float SHIP_START_ENERGY_CAPACITY = 850;

// One instance for the whole run. Slots hold the scene objects of the active items (an object's
// record is its item record), slot 1 first; empty slots are null. Rates are per frame.
struct SHIP_STATE {
    QELT_OBJECT* shieldSlots[SHIP_SLOT_COUNT] = {};
    QELT_OBJECT* armorSlots[SHIP_SLOT_COUNT] = {};
    QELT_OBJECT* energySlots[SHIP_SLOT_COUNT] = {};
    QELT_OBJECT* specialSlots[SHIP_SLOT_COUNT] = {};
    float shieldDefense = 0;  // most damage one hit can turn into energy loss
    float shieldAbsorb = 0;   // damage removed from every hit, at no cost, while energy lasts
    float armor = SHIP_START_ARMOR;  // energy held by the active armour items
    float armorCapacity = SHIP_START_ARMOR_CAPACITY;
    float construction = SHIP_START_CONSTRUCTION;  // the hull
    float constructionCapacity = SHIP_START_CONSTRUCTION_CAPACITY;
    float energy = SHIP_START_ENERGY;
    float energyCapacity = SHIP_START_ENERGY_CAPACITY;
    // The shield field and some effects sit this far above the ship's point.
    static constexpr float fieldOffset = 35;
    float weight = 0;  // every carried item, active or not
    float shieldWeight = 0;
    float armorWeight = 0;
    static constexpr float armorWeightDivisor = 10;  // an armour weighs its capacity / 10
    float weaponWeight = 0;
    float energyWeight = 0;
    float specialWeight = 0;
    float chargeRate = 0;              // energy per frame
    float armorRepairRate = 0;         // armour per frame
    float constructionRepairRate = 0;  // construction per frame
    float drainPercent = 0;            // 0..100
    int32_t turionPending = 0;         // 1 between a hit on the armour and the next ship update
    // A pick-up found the sector clear and asks for a save; the application takes it
    // (TakeSaveRequest, ship/ship.h).
    bool saveRequested = false;
    float turionAbsorb = 0;  // taken off every hostile missile near the ship by a burst
    static constexpr float turionAbsorbPerItem = 5;
    static constexpr float turionRadius = 150;
    float positronCount = 0;  // active positron shields
    static constexpr int32_t positronMissilesPerBurst = 10;
    float nuclearPercent = 0;  // share of the damage reaching the armour returned as energy
    static constexpr float nuclearPercentPerItem = 15;
    float firedDamage = 0;  // damage of every missile the ship launched this sector

    // Back to the starting pools (a new run).
    void StartPools() {
        armor = SHIP_START_ARMOR;
        armorCapacity = SHIP_START_ARMOR_CAPACITY;
        construction = SHIP_START_CONSTRUCTION;
        constructionCapacity = SHIP_START_CONSTRUCTION_CAPACITY;
        energy = SHIP_START_ENERGY;
        energyCapacity = SHIP_START_ENERGY_CAPACITY;
    }
};
