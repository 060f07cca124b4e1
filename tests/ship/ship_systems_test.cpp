// The shield field, charging and repair, the positron period, the warnings, the slots and the
// test for a cleared sector.
#include "gui/dialog.h"
#include "tests/ship/ship_fixture.h"
#include "world/achi_state.h"
#include "world/enemy_state.h"
#include "world/missiles_state.h"

namespace {

using ShipSystemsTest = ShipTest;

// The field needs both conditions, a defence above 0 and energy above 0. The totals are set by
// hand, which works because a frame without a pick-up does not recompute them from the empty hold.
TEST_F(ShipSystemsTest, TheFieldIsUpWhileTheShieldsHaveDefenceAndThereIsEnergy) {
    ship().shieldDefense = 4;
    ship().energy = 10;
    ClearLogs();
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_TRUE(game->shipField->visible);
    EXPECT_TRUE(game->shipField->active);
    EXPECT_TRUE(Played(SND_SHIELD_ON, 30, 0));
    UpdateShip(SECONDS_PER_FRAME);
    // The log has not been cleared since the first frame, so a count of 1 covers both frames.
    EXPECT_EQ(PlayCount(SND_SHIELD_ON), 1);  // the sound marks the change only
    // The defence stays at 4. Running out of energy is enough to take the field down.
    ship().energy = 0;
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_FALSE(game->shipField->visible);
    EXPECT_FALSE(game->shipField->active);
    EXPECT_TRUE(Played(SND_SHIELD_OFF, 30, 0));
}

// The field loses 1/64 of full alpha a frame until it is no longer above 1/8. From 0x80, which is
// 128, the first frame gives 128 - 3.98 = 124.02, stored as 124.
TEST_F(ShipSystemsTest, AFlashedFieldFadesDownToAnEighth) {
    hgeSprite* sprite = game->shipField->Graphics()->sprite;
    // Corner -1 sets the four corners at once; the last check makes sure that the fade also treats
    // them alike.
    sprite->SetColor(0x80FFFFFF, -1);
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_EQ(sprite->GetColor(0) >> 24, uint32_t((128.0f / 255 - 1.0f / 64) * 255));
    // At about 4 steps of 255 a frame, the way from 124 to below 32 takes some 24 frames, so 60
    // are ample and also show that the fade stops.
    for (int i = 0; i < 60; ++i) UpdateShip(SECONDS_PER_FRAME);
    float alpha = (sprite->GetColor(0) >> 24) / 255.0f;
    EXPECT_LE(alpha, 0.125f);
    // The last step may pass the eighth by up to one step of 1/64, and storing alpha as a whole
    // byte can take off up to 1/255 more.
    EXPECT_GT(alpha, 0.125f - 1.0f / 64 - 1.0f / 255);
    EXPECT_EQ(sprite->GetColor(3), sprite->GetColor(0));  // every corner
}

// The rates are amounts per frame: with no dialog up, one update turns 50 into 50.5 energy and
// 50.25 construction.
TEST_F(ShipSystemsTest, ChargingAndRepairWaitWhileADialogBetweenBattlesIsUp) {
    ship().energy = 50;
    ship().energyCapacity = 100;
    ship().chargeRate = 0.5f;
    ship().construction = 50;
    ship().constructionRepairRate = 0.25f;
    // Each dialog is shown alone and hidden again before the next, so each has to hold back the
    // charging by itself.
    for (int slot : {DIALOG_COMPLETE, DIALOG_READY, DIALOG_CLEANED}) {
        game->dialogs[slot].visible = true;
        UpdateShip(SECONDS_PER_FRAME);
        game->dialogs[slot].visible = false;
        EXPECT_FLOAT_EQ(ship().energy, 50) << slot;
    }
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_FLOAT_EQ(ship().energy, 50.5f);
    EXPECT_FLOAT_EQ(ship().construction, 50.25f);
    // Exactly one frame's worth, so the three frames under a dialog added nothing to the count
    // either.
    EXPECT_FLOAT_EQ(game->achi.caughtEnergy, 0.5f);
    // Charging stops at the capacity, and a full pool catches nothing more.
    ship().energy = 99.8f;
    UpdateShip(SECONDS_PER_FRAME);
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_FLOAT_EQ(ship().energy, 100);
    // Going from 99.8 to 100 is cut short by the capacity, and that partial gain is not added to
    // the count.
    EXPECT_FLOAT_EQ(game->achi.caughtEnergy, 0.5f);
}

TEST_F(ShipSystemsTest, ArmorbotsRepairTheArmourAndCountIt) {
    QELT_OBJECT* armor = Carry("item armor 02", true);
    Carry("item special armorbot 03", true);
    RecomputeShip();
    // The ship's total and the item's own value are stored separately, so both are set to 10 after
    // the recompute. The repair of 0.08 then has to reach the total, the record and the
    // achievement count.
    Record(armor)->valueA = 10;
    ship().armor = 10;
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_FLOAT_EQ(ship().armor, 10.08f);
    EXPECT_FLOAT_EQ(Record(armor)->valueA, 10.08f);
    EXPECT_FLOAT_EQ(game->achi.repairAmount, 0.08f);
}

// The periods fit 50 / (count + 1) cut to whole frames: 50 / 2 = 25, 50 / 3 = 16, 50 / 4 = 12 and
// 50 / 50 = 1. From a count of 50 the quotient would be 0, so the period is held at 1.
TEST_F(ShipSystemsTest, APositronBurstLeavesEvery25Or16Or12FramesAndNeverEveryZero) {
    struct CASE {
        float count;
        int period;
    } cases[] = {{1, 25}, {2, 16}, {3, 12}, {49, 1}, {50, 1}, {1000, 1}};
    for (const CASE& c : cases) EXPECT_EQ(PositronPeriod(c.count), c.period) << c.count;
}

// 50 is the smallest whole count whose period would come out as 0 without that lower limit.
// Getting through the updates is the main point of the test.
TEST_F(ShipSystemsTest, ASavedPositronCountOf50DoesNotStopTheShip) {
    ship().positronCount = 50;
    ship().energy = 10;
    for (int i = 0; i < 3; ++i) {
        UpdateShip(SECONDS_PER_FRAME);
        // The test moves the frame counter itself, so the three updates see three different
        // frames.
        game->frameCounter += 1;
    }
    EXPECT_TRUE(game->playerShip->visible);
}

// Both limits are inclusive. The energy warning falls on multiples of 50 frames and the
// construction warning 25 frames later, so the two never sound together.
TEST_F(ShipSystemsTest, TheWarningsSoundOnTheirFramesOnly) {
    ship().energy = 25;
    ship().energyCapacity = 100;       // exactly a quarter: low
    ship().construction = 100.0f / 3;  // exactly a third: low
    struct CASE {
        int frame;
        int energyWarnings, constructionWarnings;
    } cases[] = {{0, 1, 0}, {50, 1, 0}, {100, 1, 0}, {25, 0, 1}, {75, 0, 1}, {10, 0, 0}};
    for (const CASE& c : cases) {
        game->frameCounter = float(c.frame);
        ClearLogs();
        UpdateShip(SECONDS_PER_FRAME);
        EXPECT_EQ(PlayCount(SND_WARNING_ENERGY), c.energyWarnings) << c.frame;
        EXPECT_EQ(PlayCount(SND_WARNING_CONSTRUCT), c.constructionWarnings) << c.frame;
    }
    // Above the thresholds nothing warns; with no energy capacity the energy warning sounds.
    ship().energy = 26;
    ship().construction = 34;
    // Frame 50 is one on which the energy warning may sound, so silence here is due to the level
    // of 26 and not to the frame.
    game->frameCounter = 50;
    ClearLogs();
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_EQ(PlayCount(SND_WARNING_ENERGY), 0);
    // Zero energy of zero capacity still counts as low. The frame is still 50.
    ship().energyCapacity = 0;
    ship().energy = 0;
    ClearLogs();
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_TRUE(Played(SND_WARNING_ENERGY, 100, 0));
}

TEST_F(ShipSystemsTest, ThreeItemsOfAFamilyFillItsSlots) {
    QELT_OBJECT* items[4];
    // Carried switched off, so the items start outside the slots and the three mounts below find
    // them free.
    for (QELT_OBJECT*& o : items) o = Carry("item shield 01", false);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(MountItem(SHIP_SLOTS_SHIELD, items[k], true));
    EXPECT_FALSE(MountItem(SHIP_SLOTS_SHIELD, items[3], true));
    EXPECT_TRUE(MountItem(SHIP_SLOTS_SHIELD, items[1], false));
    // Unmounting leaves a gap; the item behind it does not move up.
    EXPECT_EQ(ship().shieldSlots[1], nullptr);
    // Taking out an item that is in no slot of the set gives false, here on the second attempt and
    // below for a shield sought among the armour.
    EXPECT_FALSE(MountItem(SHIP_SLOTS_SHIELD, items[1], false));
    EXPECT_TRUE(MountItem(SHIP_SLOTS_SHIELD, items[3], true));  // the freed slot
    EXPECT_EQ(ship().shieldSlots[1], items[3]);
    EXPECT_FALSE(MountItem(SHIP_SLOTS_ARMOR, items[0], false));
}

// Without force, a supply may leave only if the others can hold the present energy. Without the
// base supply 100 remains, so 150 is refused and exactly 100 is allowed.
TEST_F(ShipSystemsTest, ASupplyHoldingMoreThanTheOthersCanTakeStaysUnlessForced) {
    QELT_OBJECT* a = Carry("item energy base", true);
    Carry("item energy 01", true);  // 100
    RecomputeShip();
    ship().energy = 150;  // more than the 100 that would be left
    EXPECT_FALSE(MountEnergy(a, false, false));
    // A refusal leaves the slot as it was.
    EXPECT_EQ(ship().energySlots[0], a);
    ship().energy = 100;
    EXPECT_TRUE(MountEnergy(a, false, false));
    EXPECT_EQ(ship().energySlots[0], nullptr);
    EXPECT_FALSE(MountEnergy(a, false, false));  // no longer in a slot
    EXPECT_TRUE(MountEnergy(a, true, false));
    // Again more than the remaining 100, but the last argument forces the removal.
    ship().energy = 400;
    EXPECT_TRUE(MountEnergy(a, false, true));
}

TEST_F(ShipSystemsTest, TheSectorIsClearWithoutEnemiesAndWithoutMissilesThatMatter) {
    EXPECT_TRUE(SectorIsClear());
    game->enemy.live.Add("enemy 01 0", new LIVE_ENEMY(ENEMY_TABLE[0]));
    EXPECT_FALSE(SectorIsClear());
    game->enemy.live.Delete(0);
    auto* own = new LIVE_MISSILE;
    own->row = &MISSILE_TABLE[0];  // missile laser
    game->missiles.live.Add("missile laser 0", own);
    EXPECT_FALSE(SectorIsClear());  // the ship's own missile still flies
    // The positron count decides whether the ship's own missiles hold up the end of the sector:
    // with 0 they do, with 1 they do not.
    ship().positronCount = 1;
    EXPECT_TRUE(SectorIsClear());  // with a positron shield it does not count
    auto* hostile = new LIVE_MISSILE;
    hostile->row = &MISSILE_TABLE[3];  // missile death ray
    hostile->enemyOwned = 1;
    game->missiles.live.Add("missile death ray 1", hostile);
    // A missile owned by an enemy counts whatever the positron count is.
    EXPECT_FALSE(SectorIsClear());
    game->missiles.live.Clear();
    // Enemies and missiles are gone by now, so the hidden ship alone keeps the sector from being
    // clear.
    game->playerShip->visible = false;
    EXPECT_FALSE(SectorIsClear());
}

}  // namespace
