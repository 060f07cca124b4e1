// The ship's two fire controls and the positron shield's bursts.
#include <cmath>
#include <numbers>
#include <vector>

#include "combat/missiles.h"
#include "gui/dialog.h"
#include "tests/ship/ship_fixture.h"
#include "world/panel_state.h"

namespace {

// Checks when the ship's two weapon mounts and its positron shield fire, and what a burst costs.
// Tests put weapons or items on the ship, set the frame counter, hold-off, dialogs and keys, run
// UpdateShip and then count the missiles in the live list by the start of their names. Nothing
// here advances the frame counter except the tests themselves, so repeated updates stay on the
// same frame until a test moves it. The constant is the key code of the letter X, which is its
// ASCII value.
constexpr int kX = 0x58;

class ShipFireTest : public ShipTest {
  protected:
    void SetUp() override {
        ShipTest::SetUp();
        ship().energy = ship().energyCapacity = 100;
    }
    // The weapon in the mount, ready to fire.
    void Ready(const char* weapon, int mount) {
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_EQ(MountWeapon(weapon, mount, true), 1);
        game->weapons.primeCooldown = 0;
        game->weapons.secondaryCooldown = 0;
    }
    int InFlight() const { return game->missiles.live.Count(); }
    // Matches by prefix because live names end in a number, as in "missile pshield 0". The
    // pointers still belong to the live list and must not be used once it is cleared.
    std::vector<const LIVE_MISSILE*> Flying(const char* kindPrefix) const {
        std::vector<const LIVE_MISSILE*> found;
        const NAMELIST<LIVE_MISSILE>& live = game->missiles.live;
        for (int i = 0; i < live.Count(); ++i)
            if (live.HasPrefix(i, kindPrefix))
                found.push_back(live.At(i));
        return found;
    }
};

TEST_F(ShipFireTest, PrimeFireByButtonOrKeysAndSecondFireByKeys) {
    struct CASE {
        const char* what;
        std::vector<int> keys;
        bool columnOpen, holdOffPassed;
        int prime, secondary;
    } cases[] = {
        {"left button", {hgeKey::LeftButton}, false, true, 1, 0},
        {"left button on an open column", {hgeKey::LeftButton}, true, true, 0, 0},
        {"left button inside the hold-off", {hgeKey::LeftButton}, false, false, 0, 0},
        {"Ctrl ignores both", {hgeKey::Ctrl}, true, false, 1, 0},
        {"Shift", {hgeKey::Shift}, false, true, 1, 0},
        {"X", {kX}, false, true, 1, 0},
        {"space", {hgeKey::Space}, false, true, 0, 1},
        {"minus", {hgeKey::Minus}, false, true, 0, 1},
        {"period", {hgeKey::Period}, false, true, 0, 1},
        {"space on an open column", {hgeKey::Space}, true, true, 0, 0},
        {"space inside the hold-off", {hgeKey::Space}, false, false, 0, 0},
        {"both at once", {hgeKey::Ctrl, hgeKey::Space}, false, true, 1, 1},
    };
    for (const CASE& c : cases) {
        // Each case starts from an empty list and scene. The ship has to be placed again before
        // its pointer is used below.
        ClearMissiles();
        game->gameScene->RemoveAllObjects(false);
        PlaceShip(480, 700);
        Ready("weapon laser", 1);
        Ready("weapon bomb", 2);
        game->panel.selectedColumn = c.columnOpen ? game->playerShip : nullptr;
        // With the counter at 100, a hold-off of 0 has passed and one of 101 has not.
        game->inputHoldOff = c.holdOffPassed ? 0 : game->frameCounter + 1;
        Hold({});
        // The keys are in a vector, which Hold cannot take, so Hold only releases those of the
        // case before.
        for (int k : c.keys) head->SetKeyHeld(k, true);
        UpdateShip(SECONDS_PER_FRAME);
        EXPECT_EQ(int(Flying("missile laser").size()), c.prime) << c.what;
        EXPECT_EQ(int(Flying("missile bomb").size()), c.secondary) << c.what;
    }
}

TEST_F(ShipFireTest, APositronShieldFiresAFanOfTenAtItsPeriod) {
    Carry("item special pshield", true);
    RecomputeShip();
    ship().energy = ship().energyCapacity = 100;
    ship().firedDamage = 0;
    game->frameCounter = 100;  // a multiple of 25
    ClearLogs();
    UpdateShip(SECONDS_PER_FRAME);
    std::vector<const LIVE_MISSILE*> fan = Flying("missile pshield");
    ASSERT_EQ(fan.size(), 10u);
    // The burst costs 2 energy as a whole, not for each missile, while the damage counted as fired
    // is the sum over all ten.
    EXPECT_FLOAT_EQ(ship().energy, 98);
    EXPECT_FLOAT_EQ(ship().firedDamage, 20);
    EXPECT_TRUE(Played(SND_POSITRON, 5, 0));
    // From straight left over the top to straight right.
    float low = 10, high = 0;
    // Headings run from pi to 2 pi, with 1.5 pi pointing straight up, since y grows downwards. The
    // starting values 10 and 0 lie outside that range, so the first missile replaces both.
    for (const LIVE_MISSILE* m : fan) {
        EXPECT_EQ(m->enemyOwned, 0);
        low = std::min(low, m->heading);
        high = std::max(high, m->heading);
    }
    EXPECT_FLOAT_EQ(low, std::numbers::pi_v<float>);
    EXPECT_FLOAT_EQ(high, 2 * std::numbers::pi_v<float>);
    // Launched where the second mount fires, without its side step: 64 wide, 20 lower.
    QELT_OBJECT* o = game->gameScene->FindObject("missile pshield 0");
    ASSERT_NE(o, nullptr);
    EXPECT_FLOAT_EQ(o->X(), 480);
    EXPECT_FLOAT_EQ(o->Y(), 700 - 64 + 20);
    // Not on the frames between.
    for (int frame = 101; frame < 125; ++frame) {
        game->frameCounter = float(frame);
        UpdateShip(SECONDS_PER_FRAME);
    }
    EXPECT_EQ(Flying("missile pshield").size(), 10u);
}

TEST_F(ShipFireTest, NoBurstWithoutTwoEnergyOrWhileTheReadyOrCompleteDialogIsUp) {
    Carry("item special pshield", true);
    RecomputeShip();
    ship().energyCapacity = 100;
    // 0 is a multiple of 25 too and stays set throughout, so every update here is on a burst frame
    // and only energy or a dialog can stop it.
    game->frameCounter = 0;
    ship().energy = 1.9f;
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_EQ(InFlight(), 0);
    EXPECT_FLOAT_EQ(ship().energy, 1.9f);
    ship().energy = 50;
    for (int slot : {DIALOG_READY, DIALOG_COMPLETE}) {
        game->dialogs[slot].visible = true;
        UpdateShip(SECONDS_PER_FRAME);
        // Hidden again before the next round, so that each dialog is tested alone.
        game->dialogs[slot].visible = false;
    }
    EXPECT_EQ(InFlight(), 0);
    game->dialogs[DIALOG_CLEANED].visible = true;  // this one does not hold it back
    UpdateShip(SECONDS_PER_FRAME);
    // This burst also shows that the zero counts above came from the dialogs, not from some other
    // condition.
    EXPECT_EQ(InFlight(), 10);
}

// Carry puts no weapon into a slot, so the two items differ only in their active flag, and both
// still count towards the weight.
TEST_F(ShipFireTest, CarriedWeaponsWeighTheirWeaponsWeightMountedOrNot) {
    Carry("item weapon laser", false);
    Carry("item weapon bomb 3", true);  // carries the bomb chisel
    RecomputeShip();
    EXPECT_FLOAT_EQ(ship().weaponWeight, 1 + 8);
    EXPECT_FLOAT_EQ(ship().weight, 9);
}

}  // namespace
