// The ship's totals from the carried items: what active items give, what every item weighs, and
// the capacities that lower but never refill.
#include <vector>

#include "tests/ship/ship_fixture.h"

namespace {

using ShipRecomputeTest = ShipTest;

// One item to put in the hold. The active flag decides whether it gives its bonus; its weight
// counts either way.
struct CARRIED {
    const char* kind;
    bool active;
};

// A case names the total it checks by a pointer to member, so a single loop can read any float of
// SHIP_STATE. The text in what goes into the failure message, since the line number is the same
// for all cases.
struct TOTALS_CASE {
    const char* what;
    std::vector<CARRIED> items;
    float SHIP_STATE::*field;
    float value;
};

// Most sums come from two items: shields 03 and 02 give 6 + 4 = 10 defence, and the base supply
// with energy 01 gives 300 + 100 = 400 capacity. Pairing an active item with a switched-off one of
// the same kind separates what an item gives from what it weighs.
TEST_F(ShipRecomputeTest, FamiliesGiveTheirTotalsAndWeights) {
    using S = SHIP_STATE;
    const CARRIED titan{"item armor titan 04", true}, offTitan{"item armor titan 04", false};
    const CARRIED tank{"item special drain tank 03", true};
    // clang-format off
    // what, carried items (kind, active), total, its value
    const TOTALS_CASE cases[] = {
        {"a titan starts with 200 of 250", {titan}, &S::armor, 200},
        {"its capacity", {titan}, &S::armorCapacity, 250},
        {"it weighs 25 switched on", {titan}, &S::weight, 25},
        {"and 25 switched off", {offTitan}, &S::weight, 25},
        {"switched off it gives no armour", {offTitan}, &S::armorCapacity, 0},
        {"a shield of defence 0 weighs 1", {{"item shield 06", false}}, &S::shieldWeight, 1},
        {"a shield of defence 6 weighs 1", {{"item shield 03", false}}, &S::shieldWeight, 1},
        {"shields add defence", {{"item shield 03", true}, {"item shield 02", true}}, &S::shieldDefense, 10},
        {"shields add absorb", {{"item shield 03", true}, {"item shield 02", true}}, &S::shieldAbsorb, 3},
        {"two drain tanks of 20", {tank, tank}, &S::drainPercent, 40},
        {"three drain tanks of 20", {tank, tank, tank}, &S::drainPercent, 60},
        {"an inactive drain tank", {{"item special drain tank 03", false}}, &S::drainPercent, 0},
        {"one turion", {{"item armor turion 01", true}}, &S::turionAbsorb, 5},
        {"two turions", {{"item armor turion 01", true}, {"item armor turion 06", true}}, &S::turionAbsorb, 10},
        {"a nuclear armour", {{"item armor nuclear 02", true}}, &S::nuclearPercent, 15},
        {"a titan is plain armour", {{"item armor titan 01", true}}, &S::turionAbsorb, 0},
        {"supplies add capacity", {{"item energy base", true}, {"item energy 01", true}}, &S::energyCapacity, 400},
        {"every supply weighs", {{"item energy base", true}, {"item energy 01", false}}, &S::energyWeight, 10},
        {"a catch1 supply charges", {{"item energy catch1 01", true}}, &S::chargeRate, 0.02f},
        {"a catch3 supply and a catcher", {{"item energy catch3 01", true}, {"item special catcher 04", true}}, &S::chargeRate, 0.16f},
        {"the power catcher is a catcher", {{"item special catcher power 01", true}}, &S::chargeRate, 0.32f},
        {"the nano armorbot is an armorbot", {{"item special armorbot nano 01", true}}, &S::armorRepairRate, 0.32f},
        {"the structbot", {{"item special structbot", true}}, &S::constructionRepairRate, 0.32f},
        {"a positron shield", {{"item special pshield", true}}, &S::positronCount, 1},
        {"specials weigh switched off", {{"item special pshield", false}}, &S::specialWeight, 7},
        {"all families add up", {{"item shield 01", false}, {"item armor 03", false}, {"item energy 04", false}, {"item special catcher 01", false}}, &S::weight, 1 + 10 + 4 + 2},
    };
    // clang-format on
    for (const TOTALS_CASE& c : cases) {
        // The objects are kept because the clean-up below has to unmount and remove exactly these.
        std::vector<QELT_OBJECT*> carried;
        for (const CARRIED& item : c.items) carried.push_back(Carry(item.kind, item.active));
        RecomputeShip();
        EXPECT_FLOAT_EQ(ship().*c.field, c.value) << c.what;
        // Next case from an empty hold.
        for (QELT_OBJECT* o : carried) {
            // The item's family is not looked up here. Each slot set is tried in turn, and
            // MountItem just answers false for a set that does not hold the item.
            for (SHIP_SLOT_SET set : {SHIP_SLOTS_SHIELD, SHIP_SLOTS_ARMOR, SHIP_SLOTS_SPECIAL})
                MountItem(set, o, false);
            // Forced, because an unforced removal is refused when the ship holds more energy than
            // the remaining supplies can take, and the slot would then still point at this object.
            MountEnergy(o, false, true);
            // The record is found through the object, so it has to go before the object does.
            RemoveItemRecord(Record(o));
            game->gameScene->RemoveObject(o, false);
        }
    }
}

// No catalogue tank comes near it, but an edited save can hold tanks of any strength: more than
// the whole supply is never drained.
TEST_F(ShipRecomputeTest, DrainTanksTogetherStopAtAHundredPercent) {
    // The strength is changed in the record after Carry and before RecomputeShip, which reads it
    // there. Two tanks of 70 add up to 140, and the total is cut to 100.
    Record(Carry("item special drain tank 03", true))->valueA = 70;
    Record(Carry("item special drain tank 03", true))->valueA = 70;
    RecomputeShip();
    EXPECT_FLOAT_EQ(ship().drainPercent, 100);
}

// Capacity does not depend on what the armour still holds: both records are at 0 and the total is
// still 400 + 550 = 950. The turion and nuclear bonuses do depend on it and vanish at 0.
TEST_F(ShipRecomputeTest, ADrainedArmourKeepsItsCapacityButLosesItsBonus) {
    QELT_OBJECT* turion = Carry("item armor turion 01", true);
    QELT_OBJECT* nuclear = Carry("item armor nuclear 01", true);
    Record(turion)->valueA = 0;
    Record(nuclear)->valueA = 0;
    RecomputeShip();
    EXPECT_FLOAT_EQ(ship().armorCapacity, 400 + 550);
    EXPECT_FLOAT_EQ(ship().turionAbsorb, 0);
    EXPECT_FLOAT_EQ(ship().nuclearPercent, 0);
}

// A shield's weight follows the defence in its record, not its kind. The same shield 01 weighs 1
// with its catalogue defence in the table of cases above and 2 once the record says 25.
TEST_F(ShipRecomputeTest, AShieldOfDefence25WeighsTwo) {
    QELT_OBJECT* shield = Carry("item shield 01", true);
    Record(shield)->valueA = 25;
    RecomputeShip();
    EXPECT_FLOAT_EQ(ship().shieldWeight, 2);
}

// A weapon's weight is looked up through the kind named in its row's text. When that name matches
// nothing, the weapon adds 0 and the recompute still finishes.
TEST_F(ShipRecomputeTest, AWeaponNamingNoWeaponKindWeighsNothing) {
    QELT_OBJECT* weapon = Carry("item weapon laser", false);
    // A copy, because the row belongs to the shared catalogue and renaming it in place would
    // change the kind for other tests too.
    ITEM_DEF lostKind = *Record(weapon)->row;  // a kind of the test's own
    CopyName(lostKind.text, "weapon that does not exist");
    // The record refers to its row by pointer, so lostKind has to stay in scope until
    // RecomputeShip has read it.
    Record(weapon)->row = &lostKind;
    RecomputeShip();
    EXPECT_FLOAT_EQ(ship().weaponWeight, 0);
    EXPECT_FLOAT_EQ(ship().weight, 0);
}

// The first recompute finds both pools above their capacities and cuts them: energy from 850 to 2
// * 300 = 600, construction from 150 to 100. The second finds them below and leaves them alone.
TEST_F(ShipRecomputeTest, PoolsAreLoweredToTheCapacitiesButNeverRefilled) {
    Carry("item energy base", true);
    Carry("item energy base", true);
    ship().energy = 850;
    ship().construction = 150;
    // Set by hand to show that the recompute replaces the old capacity: 400 becomes 100 before the
    // pool is compared with it.
    ship().constructionCapacity = 400;
    RecomputeShip();
    EXPECT_FLOAT_EQ(ship().energyCapacity, 600);
    EXPECT_FLOAT_EQ(ship().energy, 600);
    EXPECT_FLOAT_EQ(ship().constructionCapacity, 100);
    EXPECT_FLOAT_EQ(ship().construction, 100);
    // Both values are well under the capacities just computed, so a recompute that refilled the
    // pools would show here.
    ship().energy = 40;
    ship().construction = 30;
    RecomputeShip();
    EXPECT_FLOAT_EQ(ship().energy, 40);
    EXPECT_FLOAT_EQ(ship().construction, 30);
}

// Being carried is told by the leading m of the name. A drop called "item ..." and an icon called
// "xitem ..." both lack it, so neither may add capacity or weight.
TEST_F(ShipRecomputeTest, FallingItemsAndPanelIconsAreNotCarried) {
    DropItemAt(100, 100, "item energy base");
    LIVE_ITEM* record = SpawnItem("item energy base");
    // Switched on, so that an inactive flag cannot be the reason why the supply gives nothing.
    record->active = 1;
    QELT_OBJECT* icon = game->gameScene->AddObject(
        "xitem energy", game->gameScene->FindGraphics("item energy"), 0, 0, 0);
    // The icon points at a real, active record. Having a record is therefore not enough to be
    // counted.
    icon->record = record;
    RecomputeShip();
    EXPECT_FLOAT_EQ(ship().energyCapacity, 0);
    EXPECT_FLOAT_EQ(ship().weight, 0);
}

// The kind is compared as the start of the name, after an optional leading m, so the running
// number at the end (5 here) does not matter.
TEST_F(ShipRecomputeTest, KindsAreToldByNameWithOrWithoutTheCarriedMark) {
    EXPECT_TRUE(IsItemKind("mitem armor turion 02 5", "item armor turion"));
    // Both names begin with "item armor t", so a comparison that stopped short of the whole kind
    // would mix up the two families.
    EXPECT_FALSE(IsItemKind("item armor titan 01", "item armor turion"));
    // An object without a name is of no kind: null gives false and is not read.
    EXPECT_FALSE(IsItemKind(nullptr, "item"));
}

}  // namespace
