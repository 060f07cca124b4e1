// A hit passing through absorb, field, armour and construction; armour bookkeeping and repair.
#include "tests/ship/ship_fixture.h"
#include "world/achi_state.h"

namespace {

using ShipDamageTest = ShipTest;

struct HIT_CASE {
    const char* what;
    float absorb, defense;
    bool fieldUp;
    float energy, armor, construction, nuclear;
    float damage;
    // Expected afterwards.
    float taken, energyAfter, armorAfter, constructionAfter, shieldCounter;
};

TEST_F(ShipDamageTest, AHitGoesThroughTheLayersInOrder) {
    const HIT_CASE cases[] = {
        // Absorb takes 2 for nothing, the field 3 (all the energy there is), the armour the rest.
        {"the layering example", 2, 4, true, 3, 100, 100, 0, 10, 10, 0, 95, 100, 3},
        // Without energy neither absorb nor field works: armour, then construction.
        {"no energy", 2, 4, false, 0, 3, 100, 0, 10, 10, 0, 0, 93, 0},
        {"absorb is limited by the energy left", 5, 0, false, 2, 0, 100, 0, 10, 10, 2, 0, 92, 0},
        {"the field takes at most its defence", 0, 4, true, 50, 0, 100, 0, 10, 10, 46, 0, 94, 4},
        {"a field that is down takes nothing", 0, 4, false, 50, 0, 100, 0, 10, 10, 50, 0, 90, 0},
        // 15 % of the 20 that reach the armour come back as energy.
        {"nuclear armour", 0, 0, false, 50, 100, 100, 15, 20, 20, 53, 80, 100, 0},
        // It gives back no more energy than the supplies hold.
        {"nuclear energy stops at the capacity", 0, 0, false, 99, 100, 100, 15, 20, 20, 100, 80,
         100, 0},
        {"damage beyond the construction is lost", 0, 0, false, 0, 0, 5, 0, 20, 5, 0, 0, 0, 0},
        {"a hit of 0 does nothing", 2, 4, true, 3, 100, 100, 0, 0, 0, 3, 100, 100, 0},
    };
    for (const HIT_CASE& c : cases) {
        SHIP_STATE& s = ship();
        s.shieldAbsorb = c.absorb;
        s.shieldDefense = c.defense;
        game->shipField->visible = game->shipField->active = c.fieldUp;
        s.energy = c.energy;
        s.energyCapacity = 100;
        s.armor = c.armor;
        s.armorCapacity = 100;
        s.construction = c.construction;
        s.nuclearPercent = c.nuclear;
        game->achi.shieldEnergy = 0;
        EXPECT_FLOAT_EQ(TakeDamage(c.damage), c.taken) << c.what;
        EXPECT_FLOAT_EQ(s.energy, c.energyAfter) << c.what;
        EXPECT_FLOAT_EQ(s.armor, c.armorAfter) << c.what;
        EXPECT_FLOAT_EQ(s.construction, c.constructionAfter) << c.what;
        EXPECT_FLOAT_EQ(game->achi.shieldEnergy, c.shieldCounter) << c.what;
    }
}

TEST_F(ShipDamageTest, OnlyArmourLeftAfterTheHitStartsATurionBurst) {
    struct CASE {
        float armor, damage;
        int pending;
    } cases[] = {{5, 5, 0}, {5, 4, 1}, {5, 9, 0}, {0, 4, 0}};
    for (const CASE& c : cases) {
        ship().energy = 0;
        ship().armor = c.armor;
        ship().armorCapacity = 100;
        ship().turionAbsorb = 5;
        ship().turionPending = 0;
        TakeDamage(c.damage);
        EXPECT_EQ(ship().turionPending, c.pending) << c.armor << " " << c.damage;
    }
}

TEST_F(ShipDamageTest, DamageDrainsTheFullestArmourFastestAndRepairFillsTheEmptiest) {
    QELT_OBJECT* full = Carry("item armor 02", true);  // 50 of 50
    QELT_OBJECT* low = Carry("item armor 02", true);
    Record(low)->valueA = 10;
    RecomputeShip();
    ASSERT_FLOAT_EQ(ship().armor, 60);
    ChangeArmor(-30);  // shares by energy held, 50 : 10
    EXPECT_FLOAT_EQ(Record(full)->valueA, 25);
    EXPECT_FLOAT_EQ(Record(low)->valueA, 5);
    EXPECT_FLOAT_EQ(ship().armor, 30);
    ChangeArmor(+30);  // shares by room left, 25 : 45
    EXPECT_NEAR(Record(full)->valueA, 25 + 30 * 25.0f / 70, 1e-4);
    EXPECT_NEAR(Record(low)->valueA, 5 + 30 * 45.0f / 70, 1e-4);
    EXPECT_FLOAT_EQ(ship().armor, 60);
    // No item holds more than its capacity nor less than 0, and the total stays in bounds.
    ChangeArmor(+500);
    EXPECT_FLOAT_EQ(Record(full)->valueA, 50);
    EXPECT_FLOAT_EQ(Record(low)->valueA, 50);
    EXPECT_FLOAT_EQ(ship().armor, 100);
    ChangeArmor(-500);
    EXPECT_FLOAT_EQ(Record(full)->valueA, 0);
    EXPECT_FLOAT_EQ(ship().armor, 0);
}

TEST_F(ShipDamageTest, WithoutArmourItemsOnlyTheTotalMoves) {
    ship().armor = 10;
    ship().armorCapacity = 20;
    ChangeArmor(5);
    EXPECT_FLOAT_EQ(ship().armor, 15);
    ChangeArmor(-40);
    EXPECT_FLOAT_EQ(ship().armor, 0);
}

TEST_F(ShipDamageTest, RepairMendsTheConstructionFirstAndTheRestGoesToTheArmour) {
    QELT_OBJECT* armor = Carry("item armor 02", true);
    Record(armor)->valueA = 10;
    RecomputeShip();
    ship().construction = 90;
    RepairShip(25);
    EXPECT_FLOAT_EQ(ship().construction, 100);
    EXPECT_FLOAT_EQ(ship().armor, 25);
    EXPECT_FLOAT_EQ(Record(armor)->valueA, 25);
    ship().construction = 50;
    RepairShip(20);  // all of it into the construction
    EXPECT_FLOAT_EQ(ship().construction, 70);
    EXPECT_FLOAT_EQ(ship().armor, 25);
}

TEST_F(ShipDamageTest, DestroyingTheShipHidesItWithItsSounds) {
    game->gameScene->MoveObject(game->playerShip, 960, 700);
    DestroyShip(true);
    EXPECT_FALSE(game->playerShip->visible);
    EXPECT_FALSE(game->playerShip->active);
    EXPECT_TRUE(Played(SND_DEATH, 70, 95));
    EXPECT_EQ(PlayCount(SND_ENEMY_KILL), 1);
    EXPECT_FALSE(SectorIsClear());  // a dead ship never wins
    ClearLogs();
    DestroyShip(false);  // the missile path: the death sound in the middle
    EXPECT_TRUE(Played(SND_DEATH, 70, 0));
}

}  // namespace
