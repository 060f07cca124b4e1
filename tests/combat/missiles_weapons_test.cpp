// The missile and weapon catalogues, the names of missiles in flight, the mounts, their
// cooldowns and the volleys of both mounts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/angles.h"
#include "core/sequence.h"
#include "tests/combat/missiles_fixture.h"
#include "world/ship_state.h"

namespace {

// Drives the weapon code through the global game state, from mounting through cooldown and firing
// to the missile in flight, and checks what each step leaves behind. Mounting a weapon starts its
// reload, so a test that wants a shot must first tick the cooldown down; Ready does both. A shot
// then shows up in several places at once: the live list, the scene objects, the ship's energy and
// the mount's cooldown. Missile names carry a sequence number that ClearMissiles resets, and
// Launched relies on it to restore launch order.
TEST_F(MissilesTest, CataloguesHoldEveryRowUpToTheEmptyOne) {
    EXPECT_EQ(game->missiles.catalogue.Count(), 20);
    EXPECT_EQ(game->weapons.catalogue.Count(), 26);
    const MISSILE_DEF* micro = FindMissileKind("missile dron micro");
    ASSERT_NE(micro, nullptr);
    EXPECT_EQ(micro->speed, 4.9f);
    EXPECT_EQ(FindMissileKind("missile Laser"), nullptr);  // case-sensitive
    EXPECT_EQ(FindWeapon("weapon laser V")->pattern, WEAPON_V);
    // The whole name has to match: a leading part shared by several rows finds nothing.
    EXPECT_EQ(FindWeapon("weapon"), nullptr);
}

TEST_F(MissilesTest, NamesCountFromZeroAfterClearingAndAreCutTo100Characters) {
    const MISSILE_DEF& laser = *FindMissileKind("missile laser");
    AddMissile(laser);
    AddMissile(laser);
    // The sequence is the number the next missile takes, so two launches leave it at 2 and
    // clearing puts it back to 0.
    EXPECT_EQ(game->missiles.sequence, 2);
    ClearMissiles();
    EXPECT_EQ(game->missiles.live.Count(), 0);
    EXPECT_EQ(game->missiles.sequence, 0);
    LIVE_MISSILE* first = AddMissile(laser);
    EXPECT_STREQ(first->name, "missile laser 0");
    EXPECT_EQ(first->row, &laser);
    EXPECT_EQ(first->damage, 5);
    EXPECT_EQ(first->speed, 9);
    EXPECT_EQ(first->heading, 0);

    const std::string longKind(99, 'k');
    // The live missile keeps the address of its row, so this local must outlive it. The name of 99
    // letters plus a space and the number 1 makes 101 characters, which loses the digit.
    MISSILE_DEF longRow;
    CopyName(longRow.name, longKind);
    LIVE_MISSILE* cut = AddMissile(longRow);
    EXPECT_EQ(std::string(cut->name), longKind + " ");  // "k...k 1" cut to 100
    EXPECT_EQ(cut->row, &longRow);
    ClearMissiles();  // before the row goes
}

TEST_F(MissilesTest, RemovingIgnoresWhatIsNotInFlight) {
    const MISSILE_DEF& laser = *FindMissileKind("missile laser");
    LIVE_MISSILE* a = AddMissile(laser);
    AddMissile(laser);
    // A copy has the same contents but another address. The count staying at 2 shows that removal
    // by pointer goes by identity, not by name.
    LIVE_MISSILE stranger = *a;  // same name, not listed
    RemoveMissile(&stranger);
    // With two missiles listed the valid indices are 0 and 1, so -1 and 2 are the nearest ones
    // outside.
    RemoveMissile(-1);
    RemoveMissile(2);
    RemoveMissile(nullptr);
    EXPECT_EQ(game->missiles.live.Count(), 2);
    RemoveMissile(a);
    // With a gone, the remaining missile is at index 0.
    RemoveMissile(0);
    EXPECT_EQ(game->missiles.live.Count(), 0);
}

// The two flags say which mount holds the bomb after the call, and also which cooldown must then
// read 30 instead of 0.
struct MOUNT_CASE {
    const char* name;
    int mount;
    bool put;
    int result;
    bool primeSet, secondarySet;
};

TEST_F(MissilesTest, MountingTakesKnownWeaponsIntoMountOneOrTwo) {
    const MOUNT_CASE cases[] = {
        {"weapon bomb", 1, true, 1, true, false},   {"weapon bomb", 2, true, 1, false, true},
        {"weapon bomb", 3, true, 0, false, false},  {"weapon none", 1, true, 0, false, false},
        {"weapon bomb", 1, false, 1, false, false}, {"weapon bomb", 0, false, 0, false, false},
    };
    for (const MOUNT_CASE& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " mount " + std::to_string(c.mount));
        ResetWeapons();
        const WEAPON_DEF* row = FindWeapon("weapon bomb");
        // Both countdowns are zeroed after the reset so that any 30 read below can only come from
        // MountWeapon.
        game->weapons.primeCooldown = game->weapons.secondaryCooldown = 0;
        EXPECT_EQ(MountWeapon(c.name, c.mount, c.put), c.result);
        // Comparing with the bomb's row, not with null, lets a mount hold something else and still
        // count as not set.
        EXPECT_EQ(game->weapons.prime == row, c.primeSet);
        EXPECT_EQ(game->weapons.secondary == row, c.secondarySet);
        // Putting a kind starts the countdown of the mount it went into.
        EXPECT_EQ(game->weapons.primeCooldown, c.primeSet ? 30 : 0);
        EXPECT_EQ(game->weapons.secondaryCooldown, c.secondarySet ? 30 : 0);
    }
    MountWeapon("weapon bomb", 2, true);
    EXPECT_EQ(MountWeapon("", 2, false), 1);
    EXPECT_EQ(game->weapons.secondary, nullptr);
}

class VolleyTest : public MissilesTest {
  protected:
    void SetUp() override {
        MissilesTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // tested here before the ship is placed.
        if (HasFatalFailure())
            return;
        PlaceShip(400, 800);
        game->ship.energy = 100;
        game->ship.firedDamage = 0;
    }
    // Mounts the weapon and lets its reload run out.
    const WEAPON_DEF* Ready(const char* weapon, int mount) {
        EXPECT_EQ(MountWeapon(weapon, mount, true), 1);
        const WEAPON_DEF* row = FindWeapon(weapon);
        // Each tick of one frame lowers the countdown by 1, so reload ticks bring it to 0. The
        // name must be in the catalogue, since row is dereferenced, and the ticks also run down
        // the other mount.
        for (int i = 0; i < row->reload; ++i) TickWeaponCooldowns(SECONDS_PER_FRAME);
        return row;
    }
    // The missiles in flight in launch order (names end in the sequence number).
    static std::vector<LIVE_MISSILE*> Launched() {
        // The sequence number serves as the index, so the numbers in flight must be exactly 0 to
        // count - 1: the missiles must have been cleared before the volley and none removed since.
        // "missile laser 1" goes to slot 1 wherever the live list keeps it.
        std::vector<LIVE_MISSILE*> out(game->missiles.live.Count());
        for (int i = 0; i < game->missiles.live.Count(); ++i) {
            LIVE_MISSILE* m = game->missiles.live.At(i);
            std::string name = m->name;
            out[std::stoi(name.substr(name.rfind(' ') + 1))] = m;
        }
        return out;
    }
};

struct PATTERN_CASE {
    const char* weapon;
    std::vector<float> headings;  // in launch order
};

TEST_F(VolleyTest, PatternsLaunchTheirShotsInOrder) {
    std::vector<float> ring;
    // Six shots a sixth of a turn apart, starting at three quarters of a turn, the heading of the
    // single laser. The headings are not wrapped: the last is 3.17 half turns, past the full turn
    // of 2.
    for (int j = 0; j < 6; ++j) ring.push_back(j * HALF_TURN / 3.0f + 3.0f * HALF_TURN / 2.0f);
    const PATTERN_CASE cases[] = {
        {"weapon laser", {4.712389f}},
        {"weapon laser V", {4.6425757f, 4.7822022f}},  // the left shot first
        {"weapon emp", ring},
    };
    for (const PATTERN_CASE& c : cases) {
        SCOPED_TRACE(c.weapon);
        // Clearing restarts the numbering that Launched indexes by. Emptying the scene means the
        // ship has to be placed again, and the energy is refilled so that one case's cost cannot
        // stop the next.
        ClearMissiles();
        game->gameScene->RemoveAllObjects(false);
        PlaceShip(400, 800);
        game->ship.energy = 100;
        Ready(c.weapon, 1);
        FireWeapon(1);
        std::vector<LIVE_MISSILE*> shots = Launched();
        ASSERT_EQ(shots.size(), c.headings.size());
        for (std::size_t k = 0; k < shots.size(); ++k) {
            EXPECT_FLOAT_EQ(shots[k]->heading, c.headings[k]) << k;
            EXPECT_EQ(shots[k]->enemyOwned, 0);
            QELT_OBJECT* o = ObjectOf(shots[k]);
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o->X(), 400);
            EXPECT_EQ(o->Y(), 800 - 64);  // ship y minus the ship picture's width
            EXPECT_EQ(o->Depth(), LAYER_MISSILE);
            // The scene object and the missile lead to each other: ObjectOf finds the object, and
            // its record points back.
            EXPECT_EQ(o->record, shots[k]);
        }
    }
}

TEST_F(VolleyTest, AVolleySpendsEnergyStartsTheCooldownAndSoundsOnce) {
    Ready("weapon laser V", 1);
    FireWeapon(1);
    // The volley of two shots costs 8 in all.
    EXPECT_EQ(game->ship.energy, 92);
    EXPECT_EQ(game->weapons.primeCooldown, 15);
    EXPECT_EQ(game->ship.firedDamage, 10);  // two lasers of 5
    EXPECT_EQ(PlayCount(SND_LASER), 1);
    EXPECT_TRUE(Played(SND_LASER, 35, static_cast<int>(PanFromX(400))));

    // Reloading: nothing until the countdown is below 1.
    for (int i = 0; i < 14; ++i) {
        TickWeaponCooldowns(SECONDS_PER_FRAME);
        FireWeapon(1);
    }
    EXPECT_EQ(game->missiles.live.Count(), 2);
    // The 14 ticks above bring the countdown from 15 to 1, which still blocks; this one makes it 0
    // and the next pair goes out.
    TickWeaponCooldowns(SECONDS_PER_FRAME);
    FireWeapon(1);
    EXPECT_EQ(game->missiles.live.Count(), 4);
}

TEST_F(VolleyTest, TooLittleEnergyOrAnEmptyMountFiresNothing) {
    Ready("weapon mine", 1);
    // Half a unit below the mine's cost of 30, so rounding the energy up would wrongly let it
    // fire.
    game->ship.energy = 29.5f;
    FireWeapon(1);
    // Mount 2 is empty and mount 3 does not exist; both calls must be ignored.
    FireWeapon(2);
    FireWeapon(3);
    EXPECT_EQ(game->missiles.live.Count(), 0);
    EXPECT_EQ(game->ship.energy, 29.5f);
    game->ship.energy = 30;  // exactly enough
    FireWeapon(1);
    EXPECT_EQ(game->missiles.live.Count(), 1);
    EXPECT_EQ(game->ship.energy, 0);
}

TEST_F(VolleyTest, TheSecondaryMountSitsLowerAndToOneSide) {
    Ready("weapon plasma", 2);
    FireWeapon(2);
    ASSERT_EQ(game->missiles.live.Count(), 1);
    QELT_OBJECT* o = ObjectOf(game->missiles.live.At(0));
    // Either side is accepted, 10 to the right or left of the ship's x of 400, so the test does
    // not depend on which one is taken.
    EXPECT_TRUE(o->X() == 410 || o->X() == 390) << o->X();
    EXPECT_EQ(o->Y(), 800 - 64 + 20);
    EXPECT_EQ(game->weapons.secondaryCooldown, 12);
    EXPECT_EQ(game->weapons.primeCooldown, 0);  // the empty prime mount does not count
}

TEST_F(VolleyTest, OneKindInBothMountsKeepsTwoCooldowns) {
    // A reference, so every check below reads the current countdowns and not a snapshot.
    const WEAPONS& weapons = game->weapons;
    MountWeapon("weapon laser", 1, true);
    for (int i = 0; i < 5; ++i) TickWeaponCooldowns(SECONDS_PER_FRAME);
    EXPECT_EQ(weapons.primeCooldown, 10);
    // Mounting the kind again restarts the reload of the mount already holding it.
    MountWeapon("weapon laser", 2, true);
    EXPECT_EQ(weapons.primeCooldown, 15);
    EXPECT_EQ(weapons.secondaryCooldown, 15);
    for (int i = 0; i < 15; ++i) TickWeaponCooldowns(SECONDS_PER_FRAME);
    FireWeapon(1);
    EXPECT_EQ(weapons.primeCooldown, 15);
    EXPECT_EQ(weapons.secondaryCooldown, 0);
    TickWeaponCooldowns(SECONDS_PER_FRAME);
    EXPECT_EQ(weapons.primeCooldown, 14);
    EXPECT_EQ(weapons.secondaryCooldown, 0);  // stops at 0
    // The secondary fires while the prime still has 14 frames to go. Unlike mounting, firing
    // restarts only its own mount, so the prime stays at 14.
    FireWeapon(2);
    EXPECT_EQ(game->missiles.live.Count(), 2);
    EXPECT_EQ(weapons.secondaryCooldown, 15);
    EXPECT_EQ(weapons.primeCooldown, 14);
}

// Without the missile's picture nothing can be shown, so nothing is fired or paid for.
TEST_F(RulesTest, AWeaponWhoseMissileHasNoPictureFiresNothingAndCostsNothing) {
    AddGraphics("ship", 64, 62);
    AddGraphics("shipfield", 114, 114);
    PlaceShip();
    game->ship.energy = 100;
    ASSERT_EQ(MountWeapon("weapon laser", 1, true), 1);
    // Runs the laser's reload of 15 out, so the cooldown cannot be what stops the shot, and the 0
    // checked below shows that the failed shot started no new one.
    for (int i = 0; i < 15; ++i) TickWeaponCooldowns(SECONDS_PER_FRAME);
    FireWeapon(1);
    EXPECT_EQ(game->ship.energy, 100);
    EXPECT_EQ(game->weapons.primeCooldown, 0);
    EXPECT_EQ(game->missiles.live.Count(), 0);
    EXPECT_EQ(PlayCount(SND_LASER), 0);
    // A null result covers both failures: a known kind without a picture, and a kind that is not
    // in the catalogue.
    EXPECT_EQ(LaunchMissile("missile laser", 0, 0, 0, false, true), nullptr);
    EXPECT_EQ(LaunchMissile("missile none", 0, 0, 0, false, true), nullptr);
}

}  // namespace
