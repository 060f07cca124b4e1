// Collecting falling items: the carried mark, one item a frame, drain tanks and the save.
#include <string>

#include "core/sequence.h"
#include "tests/ship/ship_fixture.h"
#include "world/enemy_state.h"

namespace {

class ShipPickupTest : public ShipTest {
  protected:
    void SetUp() override {
        ShipTest::SetUp();
        // Two base supplies give room for 600 energy.
        Carry("item energy base", true);
        Carry("item energy base", true);
        RecomputeShip();
        ship().energy = 100;
    }

    // A drop lying on the ship.
    QELT_OBJECT* DropOnShip(const char* kind) {
        // 20 pixels above the ship's point is on the hull. The search for "item" passes over
        // carried items, whose names start with "m", and the last match is taken as the new drop.
        // The result is null if nothing was dropped.
        DropItemAt(game->playerShip->X(), game->playerShip->Y() - 20, kind);
        int n = game->gameScene->CollectByPrefix("item", false);
        return n > 0 ? game->gameScene->SelectedAt(n - 1) : nullptr;
    }

    // The draw of 0..5 the next drain would make.
    int NextDrainDraw() const {
        // Drawing from a copy shows the next value without using it up, so the update under test
        // still gets that same draw.
        SEQUENCE copy = game->gameplay;
        return SequenceNext(copy, 5);
    }

    // Seeds the gameplay sequence so that the next draw of 0..5 is the one wanted.
    void SeedForDraw(int wanted) {
        // The sequence is left freshly seeded when a seed fits. If none of the 999 does, FAIL ends
        // only this helper.
        for (int seed = 1; seed < 1000; ++seed) {
            SeedFromText(game->gameplay, std::to_string(seed));
            if (NextDrainDraw() == wanted)
                return;
        }
        FAIL() << "no seed draws " << wanted;
    }
};

TEST_F(ShipPickupTest, ACollectedItemIsCarriedHiddenAndCounted) {
    QELT_OBJECT* drop = DropOnShip("item armor 03");
    ASSERT_NE(drop, nullptr);
    const std::string name = drop->Name();
    ClearLogs();
    UpdateShip(SECONDS_PER_FRAME);
    LIVE_ITEM* item = Record(drop);
    EXPECT_EQ(std::string(item->name), "m" + name);
    EXPECT_EQ(drop->Name(), "m" + name);
    EXPECT_FALSE(drop->visible);
    EXPECT_EQ(item->active, 0);
    EXPECT_FLOAT_EQ(ship().armorWeight, 10);  // recomputed: carried, switched off
    EXPECT_FLOAT_EQ(ship().armorCapacity, 0);
    EXPECT_TRUE(Played(SND_ITEM_COLLECT, 100, static_cast<int>(PanFromX(drop->X()))));
    // It no longer falls and is not collected again.
    float y = drop->Y();
    UpdateDrops(SECONDS_PER_FRAME);
    EXPECT_FLOAT_EQ(drop->Y(), y);
    ClearLogs();
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_EQ(PlayCount(SND_ITEM_COLLECT), 0);
}

// Only the number of carried items is checked, so the test does not fix which of the two goes
// first.
TEST_F(ShipPickupTest, TwoItemsTouchingTheShipTakeTwoFrames) {
    QELT_OBJECT* first = DropOnShip("item shield 01");
    QELT_OBJECT* second = DropOnShip("item shield 02");
    auto carried = [&] {
        return int(Record(first)->name[0] == 'm') + int(Record(second)->name[0] == 'm');
    };
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_EQ(carried(), 1);
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_EQ(carried(), 2);
}

TEST_F(ShipPickupTest, TheRaisedFieldCollectsNothingOnlyTheShipsBodyDoes) {
    // With no defence the update would take the field down, and the test would no longer show that
    // a raised field collects nothing.
    ship().shieldDefense = 4;
    QELT_OBJECT* field = game->shipField;
    field->visible = field->active = true;
    // No update has run yet, so the field is put in its place by hand, at (480, 665). The drop at
    // x 430 is then 50 pixels from its centre, within the radius of 57.
    game->gameScene->MoveObject(field, 480, 700 - SHIP_STATE::fieldOffset);
    // Inside the field's circle (radius 57 about its centre), clear of the ship's own circles.
    DropItemAt(430, 665, "item shield 01");
    int n = game->gameScene->CollectByPrefix("item", false);
    ASSERT_GT(n, 0);
    QELT_OBJECT* drop = game->gameScene->SelectedAt(n - 1);
    // This makes sure that the drop really touches the field; otherwise the item would stay
    // uncollected for the wrong reason.
    ASSERT_NE(game->gameScene->FindColliding(field, "item"), nullptr);
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_NE(Record(drop)->name[0], 'm');
    EXPECT_TRUE(drop->visible);
    game->gameScene->MoveObject(drop, 480, 680);  // onto the hull
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_EQ(Record(drop)->name[0], 'm');
}

// The share is the draw of 0 to 5 plus the tank's 10 less 5. A draw of 3 takes 8 % of a supply of
// 100, so the energy goes from 100 to 108.
TEST_F(ShipPickupTest, ADrainTankOf10TurnsFiveToTenPercentOfASupplyIntoEnergy) {
    Carry("item special drain tank 01", true);
    RecomputeShip();
    ASSERT_FLOAT_EQ(ship().drainPercent, 10);
    for (int seed = 1; seed <= 12; ++seed) {
        SeedFromText(game->gameplay, std::to_string(seed));
        // The draw has to be read after seeding and before the update, which uses it up.
        int r = NextDrainDraw();
        ship().energy = 100;
        DropOnShip("item energy 01");  // holds 100
        UpdateShip(SECONDS_PER_FRAME);
        EXPECT_NEAR(ship().energy, 100 + (r + 5), 1e-3) << seed;
        EXPECT_GE(ship().energy, 105 - 1e-3);
        EXPECT_LE(ship().energy, 110 + 1e-3);
    }
}

// With 5 percent the share is the draw itself: 0 gives nothing and no sound, 3 gives 3 of the 100.
TEST_F(ShipPickupTest, AtFivePercentADrawOfZeroDrainsNothing) {
    SeedForDraw(0);
    ship().drainPercent = 5;
    QELT_OBJECT* drop = DropOnShip("item energy 01");
    ClearLogs();
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_FLOAT_EQ(ship().energy, 100);
    EXPECT_EQ(PlayCount(SND_DRAIN_TANK), 0);
    EXPECT_EQ(Record(drop)->name[0], 'm');  // collected all the same

    SeedForDraw(3);
    // The pick-up before has recomputed the totals, and with no tank carried the percentage set by
    // hand is gone.
    ship().drainPercent = 5;
    DropOnShip("item energy 01");
    ClearLogs();
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_NEAR(ship().energy, 103, 1e-3);
    EXPECT_EQ(PlayCount(SND_DRAIN_TANK), 1);
}

// At 20 percent the lowest share is 15 %, which is 262.5 of the 1750, while 590 of 600 leaves room
// for only 10.
TEST_F(ShipPickupTest, OnlyEnergySuppliesAreDrainedAndDrainingStopsAtTheCapacity) {
    ship().drainPercent = 20;
    SeedFromText(game->gameplay, "7");
    // The state of the sequence is compared because even a draw that drained nothing would shift
    // later random results.
    const int32_t before = game->gameplay.state;
    DropOnShip("item armor 01");
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_EQ(game->gameplay.state, before);  // no draw for anything but a supply
    EXPECT_FLOAT_EQ(ship().energy, 100);

    ship().drainPercent = 20;
    ship().energy = 590;
    DropOnShip("item energy 14");  // 15 % or more of 1750 is far more than the room left
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_FLOAT_EQ(ship().energy, 600);
}

// The request is the application's to take, once.
TEST_F(ShipPickupTest, ThePickUpAsksForASaveOnlyWhenTheSectorIsClear) {
    game->enemy.live.Add("enemy 01 0", new LIVE_ENEMY(ENEMY_TABLE[0]));
    DropOnShip("item shield 01");
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_FALSE(TakeSaveRequest());
    game->enemy.live.Delete(0);
    DropOnShip("item shield 02");
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_TRUE(TakeSaveRequest());
    EXPECT_FALSE(TakeSaveRequest()) << "taken once";
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_FALSE(TakeSaveRequest()) << "no pick-up, no request";
}

}  // namespace
