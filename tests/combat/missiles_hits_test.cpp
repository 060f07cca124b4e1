// Hits: what the ship's missiles do to the enemy struck and those around it, what the enemies'
// missiles do to the ship, and missiles of the two sides destroying each other.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "achievements/achievements.h"
#include "core/angles.h"
#include "core/sequence.h"
#include "scene/effects.h"
#include "tests/combat/missiles_fixture.h"
#include "world/achi_state.h"
#include "world/enemy_state.h"
#include "world/ship_state.h"

namespace {

// Puts missiles right beside their victims, runs a pass and checks hit points, shocks, effects,
// sounds and counters. HitsTest keeps a target at a fixed point, and Strike launches a ship's
// missile at it and flies it once; ShipHitTest places the ship and lets enemies' missiles burst on
// it. The rounds of a table test share one game, so each must first clear what the last one left
// and what it counts. Missile numbers start at 0 again after ClearMissiles, which is how child
// missiles are found as 1, 2 and so on.
constexpr float UP = 4.712389f;

// Nothing moves during a pass: the missiles are given speed 0 and FlyOnce runs the missiles alone,
// so the distances set up here are the ones the hit sees.
class HitsTest : public MissilesTest {
  protected:
    // The enemy struck stands at (300, 300); the missile waits, parked, right on it.
    static constexpr float HIT_X = 300, HIT_Y = 300;

    // The default of 1000 hit points outlasts the hits made here, so the record can still be read
    // afterwards. An enemy given few hit points may die, and its pointer with it.
    LIVE_ENEMY* Target(float hitPoints = 1000, int32_t flags = 0) {
        return AddEnemyAt(HIT_X, HIT_Y, hitPoints, flags);
    }
    // n enemies 100 pixels around the target, none touching the missile.
    std::vector<LIVE_ENEMY*> Around(int n, float hitPoints = 1000) {
        std::vector<LIVE_ENEMY*> out;
        for (int k = 0; k < n; ++k) {
            // k = 0 stands straight to the left at (200, 300), k = 3 straight above at (300, 200)
            // and k = 6 straight to the right. More than seven would go on into the lower half,
            // where the missile waits.
            float a = HALF_TURN + k * HALF_TURN / 6;  // spread over the upper half
            out.push_back(
                AddEnemyAt(HIT_X + 100 * std::cos(a), HIT_Y + 100 * std::sin(a), hitPoints));
        }
        return out;
    }
    // A negative damage keeps the kind's own; 0 or more replaces it after the launch, before the
    // pass fades or splits anything.
    LIVE_MISSILE* Strike(const char* kind, float damage = -1) {
        QELT_OBJECT* o = Launch(kind, HIT_X, HIT_Y + 10, UP, false);
        LIVE_MISSILE* m = Record(o);
        m->speed = 0;
        if (damage >= 0)
            m->damage = damage;
        // Drops the launch sound, so the sounds counted afterwards come from the pass alone.
        ClearLogs();
        FlyOnce();
        return m;  // deleted by now when it hit: compare, never read
    }
};

// Each enemy around loses a third of the bomb's damage however many there are, and the struck one
// loses all of it. With 3 around and 12 damage the credit is 4 + 4 + 4 + 12 = 24.
struct SPLASH_CASE {
    int around;
    float damage;
    float eachAround;
    int32_t credited;  // the counter is kept whole after every addition
};

TEST_F(HitsTest, ABombSplashesAThirdOnTheEnemiesAroundAndTheStruckOneTakesTheDirectHit) {
    const SPLASH_CASE cases[] = {
        {0, 12, 0, 12},
        {1, 12, 4, 16},
        {3, 12, 4, 24},
        {3, 10, 10.0f / 3, 19},  // 3 + 3 + 3 splashed, then 10
    };
    for (const SPLASH_CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.around) + " around, damage " + std::to_string(c.damage));
        // The counter runs on from round to round. In the last case it drops the fraction of each
        // 3.33 as it is added, giving 19 where an exact sum would give 20.
        game->achi.damageDealt = 0;
        game->gameScene->RemoveAllObjects(false);
        game->enemy.live.Clear();
        ClearMissiles();
        game->effects.list.Clear();
        LIVE_ENEMY* hit = Target();
        std::vector<LIVE_ENEMY*> around = Around(c.around);
        Strike("missile bomb", c.damage);
        EXPECT_EQ(hit->hitPoints, 1000 - c.damage);
        for (LIVE_ENEMY* e : around) EXPECT_FLOAT_EQ(e->hitPoints, 1000 - c.eachAround);
        EXPECT_EQ(game->achi.damageDealt, c.credited);
        EXPECT_EQ(Effects("explosion bomb 2"), c.around);
        EXPECT_EQ(Effects("explosion bomb"), 1);
        EXPECT_TRUE(Played(SND_BOMB_ATTACK, 70, static_cast<int>(PanFromX(HIT_X))));
        EXPECT_EQ(game->missiles.live.Count(), 0);
    }
}

TEST_F(HitsTest, ABombSplashesEveryEnemyWithinItsRangeOf120PixelsAndNoFarther) {
    const struct {
        float distance;
        bool splashed;
    } cases[] = {{100, true}, {120, true}, {121, false}, {150, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance) + " pixels away");
        game->gameScene->RemoveAllObjects(false);
        game->enemy.live.Clear();
        ClearMissiles();
        Target();
        // The distance is taken from the struck enemy. The missile lies 10 pixels lower, so at 120
        // it is about 120.4 away from this one, and the enemy must still be splashed.
        LIVE_ENEMY* beside = AddEnemyAt(HIT_X + c.distance, HIT_Y, 1000);
        Strike("missile bomb", 12);
        EXPECT_FLOAT_EQ(beside->hitPoints, c.splashed ? 996 : 1000);
    }
}

struct JUMP_CASE {
    int around;
    float share;  // pending shock each one gets; 0: none passed
};

TEST_F(HitsTest, ElectricPassesHalfItsDamageOnOnlyWhenEachShareIsAboveOne) {
    // Electric deals 10 and shares out half of that: 5 over 4 enemies is 1.25 each and is passed
    // on, while 5 over 5 is exactly 1 and is not.
    const JUMP_CASE cases[] = {{1, 5}, {4, 1.25f}, {5, 0}, {6, 0}};
    for (const JUMP_CASE& c : cases) {
        SCOPED_TRACE(c.around);
        game->gameScene->RemoveAllObjects(false);
        game->enemy.live.Clear();
        ClearMissiles();
        game->effects.list.Clear();
        LIVE_ENEMY* hit = Target();
        std::vector<LIVE_ENEMY*> around = Around(c.around);
        Strike("missile electric");
        EXPECT_EQ(hit->hitPoints, 990);
        // The struck enemy takes the direct hit only and gets no share of what is passed on.
        EXPECT_EQ(hit->pendingShock, 0);
        for (LIVE_ENEMY* e : around) {
            EXPECT_EQ(e->pendingShock, c.share);
            EXPECT_EQ(e->shockRange, c.share > 0 ? 150 : 0);
            EXPECT_EQ(e->hitPoints, 1000);  // dealt later, by the enemy's own step
        }
        EXPECT_EQ(Effects("explosion electric shock"), c.share > 0 ? c.around : 0);
    }
}

struct EMP_CASE {
    const char* what;
    int32_t flags;
    float shockBefore;
    float damageAtLaunch;
    float shock;
    int count;
};

TEST_F(HitsTest, AnEmpShocksByItsFadedDamageThenStrikesWithItsFullDamage) {
    // The shock lasts 50 frames for each point of faded damage, and 100 at the least. Launched at
    // 1.6 the missile has 1.5 left, which would be 75 frames and is raised to 100. A shock already
    // longer than the new one is kept and not counted again.
    const EMP_CASE cases[] = {
        // The pass fades it by 0.1 before it strikes: 8.9 left, 445 frames.
        {"fresh", 0, 0, 9, 445, 1},
        {"faded far: two seconds at least", 0, 0, 1.6f, 100, 1},
        {"a longer shock stays", 0, 500, 9, 500, 0},
        {"bosses are never shocked", 0x001, 0, 9, 0, 0},
    };
    for (const EMP_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        game->gameScene->RemoveAllObjects(false);
        game->enemy.live.Clear();
        ClearMissiles();
        LIVE_ENEMY* hit = Target(1000, c.flags);
        hit->empShock = c.shockBefore;
        Strike("missile emp", c.damageAtLaunch);
        EXPECT_FLOAT_EQ(hit->empShock, c.shock);
        EXPECT_EQ(hit->empCount, c.count);
        EXPECT_EQ(hit->hitPoints, 1000 - 9);  // restored to its initial damage, bosses too
        EXPECT_TRUE(Played(SND_EMP_ATTACK, 50, static_cast<int>(PanFromX(HIT_X))));
        EXPECT_TRUE(Played(SND_EMP, 70, static_cast<int>(PanFromX(HIT_X))));
    }
}

TEST_F(HitsTest, AnEnemyWithoutHitPointsLeftDies) {
    Target(5);
    std::vector<LIVE_ENEMY*> around = Around(2, 4);
    Strike("missile bomb");
    // All three enemies are gone by now, so the checks go by count and name and never through the
    // pointers.
    EXPECT_EQ(game->enemy.live.Count(), 0);
    EXPECT_EQ(game->gameScene->FindObject("enemy 01"), nullptr);
    EXPECT_EQ(game->missiles.live.Count(), 0);
}

TEST_F(HitsTest, PlasmaSetsTheStruckEnemyBurning) {
    LIVE_ENEMY* hit = Target();
    // Starting values that tell adding from setting: the burn grows by 10 to 13, while the timer
    // is set to 25 whatever it held.
    hit->burn = 3;
    hit->burnTimer = 7;
    Strike("missile plasma");
    EXPECT_EQ(hit->burn, 13);
    EXPECT_EQ(hit->burnTimer, 25);
    EXPECT_EQ(hit->hitPoints, 980);
}

TEST_F(HitsTest, TheDragonDealsItsFullDamageToEveryEnemyAround) {
    LIVE_ENEMY* hit = Target();
    std::vector<LIVE_ENEMY*> around = Around(2);
    Strike("missile dragon");
    EXPECT_EQ(hit->hitPoints, 1000 - 32);
    // Unlike the bomb's third, the dragon's damage is neither cut nor shared out among the enemies
    // around.
    for (LIVE_ENEMY* e : around) EXPECT_EQ(e->hitPoints, 1000 - 32);
    EXPECT_EQ(Effects("explosion dragon shock"), 2);
    EXPECT_EQ(Effects("explosion dragon"), 3);  // one on each around, one where it struck
    EXPECT_TRUE(Played(SND_DRAGON_ATTACK_JUMP, 80, static_cast<int>(PanFromX(HIT_X))));
}

TEST_F(HitsTest, ALoneDragonHitMakesNoJump) {
    Target();
    Strike("missile dragon");
    // The struck enemy itself does not count as one to jump to, so with nobody around there is
    // neither sound nor shock line.
    EXPECT_EQ(PlayCount(SND_DRAGON_ATTACK_JUMP), 0);
    EXPECT_EQ(Effects("explosion dragon shock"), 0);
}

struct NUCLEAR_CASE {
    float damage;
    int children;
    float childDamage;
};

TEST_F(HitsTest, ANuclearNeedleBreaksIntoTwoHalvesAheadOfItWhileAboveOne) {
    // The limit is strict: 1.75 still breaks into two of 0.875, but 1 does not break. A needle of
    // 28 thus goes through 14, 7, 3.5 and 1.75 to 0.875, where the breaking ends.
    const NUCLEAR_CASE cases[] = {{28, 2, 14}, {1.75f, 2, 0.875f}, {1, 0, 0}, {0.875f, 0, 0}};
    for (const NUCLEAR_CASE& c : cases) {
        SCOPED_TRACE(c.damage);
        game->gameScene->RemoveAllObjects(false);
        game->enemy.live.Clear();
        ClearMissiles();
        LIVE_ENEMY* hit = Target();
        Strike("missile nuclear", c.damage);
        EXPECT_FLOAT_EQ(hit->hitPoints, 1000 - c.damage);  // the parent's direct hit still lands
        ASSERT_EQ(InFlight("missile nuclear"), c.children);
        for (int k = 0; k < c.children; ++k) {
            // The parent took number 0, so its halves are 1 and 2.
            QELT_OBJECT* child =
                game->gameScene->FindObject("missile nuclear " + std::to_string(k + 1));
            ASSERT_NE(child, nullptr);
            float heading = k == 0 ? UP - HALF_TURN / 9 : UP + HALF_TURN / 9;  // the left one first
            EXPECT_FLOAT_EQ(Record(child)->heading, heading);
            EXPECT_FLOAT_EQ(Record(child)->damage, c.childDamage);
            // Each half starts 48 pixels from the parent along its own heading and has not moved
            // yet. The left one, 20 degrees off straight up, is at about (283.6, 264.9), already
            // above the struck enemy.
            EXPECT_NEAR(child->X(), HIT_X + 48 * std::cos(heading), 1e-3);
            EXPECT_NEAR(child->Y(), HIT_Y + 10 + 48 * std::sin(heading), 1e-3);
            EXPECT_EQ(Record(child)->enemyOwned, 0);
        }
    }
    // The counter is for the enemies' shots, so halves of a ship's missile must leave it alone.
    EXPECT_EQ(game->achi.enemyShots, 0);
}

struct DRONE_CASE {
    float hitPoints;
    float master;
};

TEST_F(HitsTest, DroneDamageCountsUpToTheHitPointsTheEnemyHad) {
    // The drone deals 25, so an enemy with 10 hit points left credits only 10; damage beyond its
    // death earns nothing.
    const DRONE_CASE cases[] = {{100, 25}, {10, 10}, {25, 25}};
    for (const DRONE_CASE& c : cases) {
        SCOPED_TRACE(c.hitPoints);
        game->gameScene->RemoveAllObjects(false);
        game->enemy.live.Clear();
        ClearMissiles();
        game->achi.masterDamage = 0;
        Target(c.hitPoints);
        Strike("missile dron micro");
        EXPECT_EQ(game->achi.masterDamage, c.master);
    }
}

TEST_F(HitsTest, AnAvengerStruckPreparesItsRetaliation) {
    LIVE_ENEMY* avenger = Target(1000, 0x080);
    Strike("missile laser");
    // The hit only sets the mark. The enemies' own step is not run by FlyOnce, so the mark is
    // still there to be read.
    EXPECT_EQ(avenger->retaliation, 1);
    EXPECT_EQ(avenger->hitPoints, 995);
    EXPECT_EQ(Effects("explosion laser"), 1);
    EXPECT_TRUE(Played(SND_LASER_ATTACK, 70, static_cast<int>(PanFromX(HIT_X))));
}

TEST_F(HitsTest, EnemiesMissilesPassEnemiesAndEnemiesWithoutARecordAreNoTarget) {
    AddEnemyAt(HIT_X, HIT_Y, 1000)->hitPoints = 1000;
    QELT_OBJECT* enemyShot = Launch("missile death ray", HIT_X, HIT_Y + 10, UP, true);
    Record(enemyShot)->speed = 0;
    FlyOnce();
    EXPECT_EQ(game->missiles.live.Count(), 1);

    // Only the object loses its record; the enemy list still holds it and stays its owner.
    game->gameScene->FindObject("enemy 01")->record = nullptr;
    QELT_OBJECT* ours = Launch("missile laser", HIT_X, HIT_Y + 10, UP, false);
    Record(ours)->speed = 0;
    // Left as an enemy's, this shot and the laser on the same spot would destroy each other, and
    // the count could not show that the enemy was passed.
    Record(enemyShot)->enemyOwned = 0;  // two of ours now: they pass through each other
    FlyOnce();
    EXPECT_EQ(game->missiles.live.Count(), 2);
}

TEST_F(HitsTest, MissilesOfTheTwoSidesDestroyEachOther) {
    QELT_OBJECT* theirs = Launch("missile death ray", 600, 602, UP, true);
    QELT_OBJECT* ours = Launch("missile laser", 600, 600, UP, false);
    Record(theirs)->speed = Record(ours)->speed = 0;
    ClearLogs();
    FlyOnce();
    EXPECT_EQ(game->missiles.live.Count(), 0);
    EXPECT_EQ(game->achi.missilesDestroyed, 1);  // once, though both had a turn to meet
    EXPECT_EQ(Effects("explosion death ray"), 1);
    EXPECT_EQ(Effects("explosion laser"), 1);
    // Both kinds burst with the same sound, so one meeting plays it twice.
    EXPECT_EQ(PlayCount(SND_LASER_ATTACK), 2);
}

struct DRONE_KILL_CASE {
    const char* theirs;
    const char* ours;
    float nextValue;  // of "achi dron": 2 once a kill is reported
};

TEST_F(HitsTest, OnlyAnEnemyDroneShotDownCountsForTheDroneAchievement) {
    // The second case swaps the roles: the ship's own drone is lost against a shot that is no
    // drone, and nothing is counted.
    const DRONE_KILL_CASE cases[] = {
        {"missile dron", "missile laser", 2},
        {"missile death ray", "missile dron micro", 1},
    };
    for (const DRONE_KILL_CASE& c : cases) {
        SCOPED_TRACE(c.theirs);
        game->gameScene->RemoveAllObjects(false);
        ClearMissiles();
        // Without this the kill of the first case would still count in the second, which expects
        // the value 1.
        ClearAchievements();
        QELT_OBJECT* theirs = Launch(c.theirs, 600, 602, UP, true);
        QELT_OBJECT* ours = Launch(c.ours, 600, 600, UP, false);
        Record(theirs)->speed = Record(ours)->speed = 0;
        FlyOnce();
        EXPECT_EQ(game->missiles.live.Count(), 0);
        EXPECT_EQ(NextAchievementValue("achi dron"), c.nextValue);
    }
}

TEST_F(HitsTest, AShipMineBlastsEveryEnemyInReachOnOneFrameInFive) {
    LIVE_ENEMY* a = AddEnemyAt(300, 400, 1000);
    LIVE_ENEMY* b = AddEnemyAt(400, 500, 1000);
    // It is 200 pixels from the mine and out of reach, while the other two are 100 away.
    LIVE_ENEMY* far = AddEnemyAt(300, 700, 1000);
    QELT_OBJECT* mine = Launch("missile mine", 300, 500, UP, false);
    Record(mine)->speed = 0;
    ClearLogs();
    // The mine looks on one frame in five by chance, so the number of frames is not fixed. The
    // bound only keeps a mine that never looks from hanging the test: 200 misses in a row have a
    // chance of 0.8 to the power 200.
    for (int i = 0; i < 200 && game->missiles.live.Count() > 0; ++i) FlyOnce();
    ASSERT_EQ(game->missiles.live.Count(), 0);
    EXPECT_EQ(a->hitPoints, 970);
    EXPECT_EQ(b->hitPoints, 970);
    EXPECT_EQ(far->hitPoints, 1000);
    EXPECT_EQ(Effects("explosion mine shock"), 2);
    EXPECT_EQ(Effects("explosion mine"), 3);  // at each enemy and at the mine
    EXPECT_EQ(PlayCount(SND_MINE_ATTACK), 1);
}

// A mine's search is a draw of the C library's generator, so the test seeds it and reads the
// draws ahead: the mine lies on an enemy and must neither look nor strike by touch until the
// first frame whose draw is 0.
TEST_F(HitsTest, AShipMineLooksOnlyWhenItsDrawGivesZeroAndNeverStrikesByTouch) {
    // The C library's numbers differ between platforms, so a seed is searched for and not written
    // down: one whose first three draws at least are not 0 when taken modulo 5.
    unsigned seed = 1;
    int quietFrames = 0;
    for (; seed < 1000; ++seed) {
        std::srand(seed);
        quietFrames = 0;
        while (std::rand() % 5 != 0) ++quietFrames;
        if (quietFrames >= 3)
            break;
    }
    ASSERT_GE(quietFrames, 3);
    LIVE_ENEMY* under = AddEnemyAt(300, 500, 1000);
    QELT_OBJECT* mine = Launch("missile mine", 300, 500, UP, false);
    Record(mine)->speed = 0;
    // Seeding again replays the draws counted above. It must come after the launch and right
    // before the passes, because any other draw in between would shift the frame on which the 0
    // comes up.
    std::srand(seed);
    for (int frame = 0; frame < quietFrames; ++frame) {
        FlyOnce();
        ASSERT_EQ(game->missiles.live.Count(), 1) << "frame " << frame;
        EXPECT_EQ(under->hitPoints, 1000) << "frame " << frame;
    }
    // This pass takes the draw that ended the count above, the first 0, so the mine looks and
    // bursts.
    FlyOnce();
    EXPECT_EQ(game->missiles.live.Count(), 0);
    EXPECT_EQ(under->hitPoints, 970);
}

class ShipHitTest : public HitsTest {
  protected:
    void SetUp() override {
        HitsTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the ship would be placed in a game that is not fully set up.
        if (HasFatalFailure())
            return;
        PlaceShip(480, 896);
    }
    void RaiseField() {
        game->shipField->visible = true;
        game->shipField->active = true;
        // The field starts fainter, at alpha 0x20, than the 0x80 a flash leaves, so the colour
        // read later shows whether it flashed.
        game->shipField->Graphics()->sprite->SetColor(0x20FFFFFF);
    }
    // Looks for one log entry that matches in file, volume, pan and pitch together. The pan is
    // that of x = 480, where SetUp places the ship.
    bool ShieldRang() const {
        for (const hgeSoundLogEntry& e : head->SoundLog())
            if (e.file.ends_with("/shieldattack.wav") && e.volume == 40 &&
                e.pan == static_cast<int>(PanFromX(480)) && e.pitch == 1.2f)
                return true;
        return false;
    }
};

TEST_F(ShipHitTest, AnEnemyShotBurstsOnTheShipAndTheRaisedFieldFlashes) {
    RaiseField();
    QELT_OBJECT* shot = Launch("missile death ray", 480, 870, HALF_TURN / 2, true);
    Record(shot)->speed = 0;
    ClearLogs();
    FlyOnce();
    EXPECT_EQ(game->missiles.live.Count(), 0);
    EXPECT_EQ(Effects("explosion death ray"), 1);
    EXPECT_TRUE(Played(SND_LASER_ATTACK, 70, static_cast<int>(PanFromX(480))));
    EXPECT_EQ(game->shipField->Graphics()->sprite->GetColor(0), 0x80FFFFFFu);
    EXPECT_TRUE(ShieldRang());
}

TEST_F(ShipHitTest, WithTheFieldDownThereIsNoFlash) {
    QELT_OBJECT* shot = Launch("missile death ray", 480, 870, HALF_TURN / 2, true);
    Record(shot)->speed = 0;
    ClearLogs();
    FlyOnce();
    // The shot bursts just as with the field up; only the shield's sound is missing.
    EXPECT_EQ(game->missiles.live.Count(), 0);
    EXPECT_FALSE(ShieldRang());
}

TEST_F(ShipHitTest, AnEnemyMineBurstsOnTheShipInReach) {
    RaiseField();
    QELT_OBJECT* mine = Launch("missile mine", 480, 800, HALF_TURN / 2, true);
    Record(mine)->speed = 0;
    ClearLogs();
    // One pass is enough: 96 pixels from the ship, an enemy's mine bursts at once and does not
    // wait for a draw as the ship's mines do.
    FlyOnce();
    EXPECT_EQ(game->missiles.live.Count(), 0);
    EXPECT_EQ(Effects("explosion mine shock"), 1);
    EXPECT_EQ(Effects("explosion mine"), 2);  // at the ship and where the mine was
    EXPECT_TRUE(Played(SND_MINE_ATTACK, 70, static_cast<int>(PanFromX(480))));
    EXPECT_TRUE(ShieldRang());
}

TEST_F(ShipHitTest, AnEnemyShotDamagesTheShipThroughItsDefence) {
    game->ship.construction = 100;
    Record(Launch("missile death ray II", 480, 870, HALF_TURN / 2, true))->speed = 0;
    FlyOnce();
    EXPECT_EQ(game->ship.construction, 92);
    // The ship's visible mark stands for being alive, so it is checked along with the points left.
    EXPECT_TRUE(game->playerShip->visible);
}

// The wreck of a destroyed ship is still found by range searches, and the field may still be up
// in the frame of its death; neither may damage or destroy it again.
TEST_F(ShipHitTest, TheShipDiesOnceThoughTwoMinesReachItInOneFrame) {
    // Few enough for the first mine to destroy the ship, so the second one meets a wreck within
    // the same pass.
    game->ship.construction = 20;
    Record(Launch("missile mine", 470, 800, HALF_TURN / 2, true))->speed = 0;
    Record(Launch("missile mine", 490, 800, HALF_TURN / 2, true))->speed = 0;
    ClearLogs();
    FlyOnce();
    EXPECT_EQ(game->missiles.live.Count(), 0);  // both burst
    // The points stop at 0 and do not go negative, whatever damage is left over.
    EXPECT_EQ(game->ship.construction, 0);
    EXPECT_FALSE(game->playerShip->visible);
    EXPECT_EQ(PlayCount(SND_DEATH), 1);
    EXPECT_TRUE(Played(SND_DEATH, 70, 0));  // the missiles' path plays the death in the middle
    EXPECT_EQ(PlayCount(SND_ENEMY_KILL), 1);
}

TEST_F(ShipHitTest, AShipNoLongerAliveTakesNoFurtherDamage) {
    RaiseField();
    // Makes the wreck by hand: the ship is neither visible nor active, while its field is still
    // raised.
    game->playerShip->visible = false;
    game->playerShip->active = false;
    game->ship.construction = 40;
    game->ship.energy = 50;
    Record(Launch("missile mine", 480, 800, HALF_TURN / 2, true))->speed = 0;
    Record(Launch("missile death ray", 480, 860, HALF_TURN / 2, true))->speed = 0;
    ClearLogs();
    FlyOnce();
    EXPECT_EQ(game->missiles.live.Count(), 0);  // both still burst on the wreck
    // Construction and energy are both checked, so damage charged to either of them would show.
    EXPECT_EQ(game->ship.construction, 40);
    EXPECT_EQ(game->ship.energy, 50);
    EXPECT_EQ(PlayCount(SND_DEATH), 0);
    EXPECT_EQ(PlayCount(SND_ENEMY_KILL), 0);
}

}  // namespace
