// The assists' effects on the rules: free energy keeps the pool where it is whatever fires or
// moves, half hull damage halves what reaches the construction, and with every assist off the
// same frames cost what they always did.
#include <algorithm>

#include "combat/missiles.h"
#include "tests/ship/ship_fixture.h"

namespace {

class ShipAssistsTest : public ShipTest {
  protected:
    void SetUp() override {
        ShipTest::SetUp();
        ship().energy = ship().energyCapacity = 100;
        ship().weight = 100;
    }
    void TearDown() override {
        game->assists = {};
        ShipTest::TearDown();
    }
};

TEST_F(ShipAssistsTest, FreeEnergyKeepsThePoolWhateverFiresOrMoves) {
    struct CASE {
        const char* what;
        bool freeEnergy;
        std::initializer_list<int> keys;
        bool positron;
        float energyAfter;
    } cases[] = {
        {"firing the laser", false, {hgeKey::Shift}, false, 100 - 5},
        {"firing the laser, free", true, {hgeKey::Shift}, false, 100},
        {"moving", false, {hgeKey::Up}, false, 100 - (100 * 0.003f + 0.005f)},
        {"moving, free", true, {hgeKey::Up}, false, 100},
        {"a positron burst", false, {}, true, 98},
        {"a positron burst, free", true, {}, true, 100},
        {"firing while moving, free", true, {hgeKey::Shift, hgeKey::Left}, true, 100},
    };
    for (const CASE& c : cases) {
        game->assists.freeEnergy = c.freeEnergy;
        ClearMissiles();
        game->gameScene->RemoveAllObjects(false);
        PlaceShip(480, 700);
        ASSERT_EQ(MountWeapon("weapon laser", 1, true), 1);
        game->weapons.primeCooldown = 0;
        if (c.positron)
            Carry("item special pshield", true);
        RecomputeShip();
        ship().weight = 100;
        ship().energy = ship().energyCapacity = 100;
        game->frameCounter = 100;  // a positron burst's frame
        game->inputHoldOff = 0;
        Hold(c.keys);
        UpdateShip(SECONDS_PER_FRAME);
        EXPECT_FLOAT_EQ(ship().energy, c.energyAfter) << c.what;
        const bool fired = c.positron || std::find(c.keys.begin(), c.keys.end(),
                                                   int(hgeKey::Shift)) != c.keys.end();
        EXPECT_EQ(game->missiles.live.Count() > 0, fired) << c.what;
    }
}

TEST_F(ShipAssistsTest, HalfHullDamageHalvesWhatReachesTheConstruction) {
    struct CASE {
        const char* what;
        bool half;
        float armor, construction, damage;
        float taken, armorAfter, constructionAfter;
    } cases[] = {
        {"a hit on the construction", false, 0, 100, 20, 20, 0, 80},
        {"a hit on the construction, halved", true, 0, 100, 20, 20, 0, 90},
        // The armour takes its share whole; only what passes it is halved.
        {"through the armour, halved", true, 5, 100, 25, 25, 0, 90},
        {"the armour alone, halved", true, 50, 100, 25, 25, 25, 100},
        // Half the construction left stands twice the hit: 10 left takes 20 of a 30 hit.
        {"the last of the construction, halved", true, 0, 10, 30, 20, 0, 0},
        {"the last of the construction", false, 0, 10, 30, 10, 0, 0},
    };
    for (const CASE& c : cases) {
        game->assists.halfDamage = c.half;
        SHIP_STATE& s = ship();
        s.shieldAbsorb = s.shieldDefense = 0;
        s.energy = 0;
        s.armor = c.armor;
        s.armorCapacity = 100;
        s.construction = c.construction;
        s.nuclearPercent = 0;
        EXPECT_FLOAT_EQ(TakeDamage(c.damage), c.taken) << c.what;
        EXPECT_FLOAT_EQ(s.armor, c.armorAfter) << c.what;
        EXPECT_FLOAT_EQ(s.construction, c.constructionAfter) << c.what;
    }
}

}  // namespace
