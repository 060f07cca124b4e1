// Missile flight: the playfield bounds, fading, slowing, homing, the death star's split and the
// detonation of the ship's missiles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/angles.h"
#include "core/sequence.h"
#include "scene/effects.h"
#include "tests/combat/missiles_fixture.h"
#include "world/achi_state.h"

namespace {

constexpr float UP = 4.712389f;

// A missile that stands still, so the test decides exactly where it is during the pass.
QELT_OBJECT* Parked(QELT_OBJECT* o) {
    static_cast<LIVE_MISSILE*>(o->record)->speed = 0;
    return o;
}

struct BOUND_CASE {
    float x, y;
    bool stays;
};

TEST_F(MissilesTest, TheFieldEndsStrictlyAHundredPixelsBeyondTheScreen) {
    const BOUND_CASE cases[] = {
        {-100, 300, true},     {-100.5f, 300, false}, {1060, 300, true},
        {1060.5f, 300, false}, {300, -100, true},     {300, -100.5f, false},
        {300, 1060, true},     {300, 1060.5f, false}, {-100, -100, true},
    };
    for (const BOUND_CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        QELT_OBJECT* o = Parked(Launch("missile laser", c.x, c.y, UP, false));
        ASSERT_NE(o, nullptr);
        std::string name = o->Name();
        ClearLogs();
        FlyOnce();
        EXPECT_EQ(game->gameScene->FindObject(name) != nullptr, c.stays);
        EXPECT_EQ(game->missiles.live.Find(name) >= 0, c.stays);
        EXPECT_TRUE(head->SoundLog().empty());  // leaving is silent
        game->gameScene->RemoveAllObjects(false);
        ClearMissiles();
    }
    EXPECT_EQ(game->effects.list.Count(), 0);
}

TEST_F(MissilesTest, AFadingEmpDimsAndVanishesSilentlyAtZero) {
    QELT_OBJECT* o = Parked(Launch("missile emp", 300, 300, 0, false));
    FlyOnce();
    EXPECT_FLOAT_EQ(Record(o)->damage, 8.9f);
    EXPECT_TRUE(o->useColor);
    EXPECT_EQ(o->color, 0xFCFFFFFFu);  // alpha trunc(255 * 8.9 / 9) = 252
    Record(o)->damage = 0.15f;
    FlyOnce();
    EXPECT_EQ(o->color >> 24, 1u);  // 0.05 of 9 left
    ClearLogs();
    FlyOnce();
    EXPECT_EQ(game->missiles.live.Count(), 0);
    EXPECT_EQ(game->gameScene->FindObject("missile emp 0"), nullptr);
    EXPECT_TRUE(head->SoundLog().empty());
    EXPECT_EQ(game->effects.list.Count(), 0);
}

TEST_F(MissilesTest, ThePositronShieldFadesAtHalfTheRate) {
    QELT_OBJECT* o = Parked(Launch("missile pshield", 300, 300, 0, false));
    FlyOnce();
    EXPECT_FLOAT_EQ(Record(o)->damage, 1.95f);
    EXPECT_EQ(o->color >> 24, 248u);  // trunc(255 * 1.95 / 2)
}

TEST_F(MissilesTest, MinesSlowToAStandstill) {
    QELT_OBJECT* o = Launch("missile mine", 300, 500, UP, false);
    FlyOnce();
    EXPECT_FLOAT_EQ(Record(o)->speed, 6.45f);
    EXPECT_FLOAT_EQ(o->Y(), 500 - 6.5f);  // it moves before it brakes
    for (int i = 0; i < 200; ++i) FlyOnce();
    EXPECT_EQ(Record(o)->speed, 0);
}

struct HOMING_CASE {
    const char* what;
    const char* kind;
    float heading;
    bool targetAbove;  // the target lies straight above, 300 pixels away
    bool enemyOwned;   // an enemy's missile aims 16 pixels above the ship's point
    float expected;
};

TEST_F(MissilesTest, HomingTurnsByItsRateTowardsTheTarget) {
    // The heading straight up at an enemy above comes out as -pi/2 in the game's angle form.
    const float target = -HALF_TURN / 2;
    const float drone = 0.034906585f, kamikaze = 0.02617994f;
    const HOMING_CASE cases[] = {
        {"nothing in range keeps the heading", "missile dron micro", 1.0f, false, false, 1.0f},
        {"a right angle turns by the rate", "missile dron micro", 0.0f, true, false, -drone},
        {"an enemy drone the same", "missile dron", 0.0f, true, true, -drone},
        {"kamikaze turns slower", "missile kamikadze", 0.0f, true, true, -kamikaze},
        {"within the rate it locks on", "missile dron micro", target + 0.01f, true, false, target},
        {"3 pi/2 is the same direction", "missile dron micro", UP, true, false, target},
        // -5 lies 3.43 below the target: brought up by 2 pi it is 2.85 above, so it turns down.
        {"below minus pi turns the short way", "missile dron micro", -5.0f, true, false,
         -5.0f - drone},
        // 3.5 pi away: one correction leaves 1.5 pi, so it turns the long way round.
        {"one correction only", "missile dron micro", 3 * HALF_TURN, true, false,
         3 * HALF_TURN - drone},
    };
    for (const HOMING_CASE& c : cases) {
        SCOPED_TRACE(c.what);
        game->gameScene->RemoveAllObjects(false);
        ClearMissiles();
        if (c.enemyOwned) {
            PlaceShip(300, 216);
        } else {
            PlaceShip(900, 900);
            if (c.targetAbove)
                AddEnemyAt(300, 200, 1000);
        }
        QELT_OBJECT* o = Parked(Launch(c.kind, 300, 500, c.heading, c.enemyOwned));
        FlyOnce();
        EXPECT_FLOAT_EQ(Record(o)->heading, c.expected);
        EXPECT_FLOAT_EQ(o->rotation, c.expected + HALF_TURN / 2);
    }
}

// Every homing drone draws once a frame from the gameplay sequence, which the rest of the
// seeded game shares, and hums on a draw of 0; a kamikaze homes without drawing.
TEST_F(MissilesTest, AHomingDroneDrawsOnceAFrameAndHumsOnAZero) {
    PlaceShip(900, 900);
    const std::string drone = Parked(Launch("missile dron micro", 300, 500, 1.0f, false))->Name();
    SEQUENCE expected = game->gameplay;
    int hums = 0;
    ClearLogs();
    for (int frame = 0; frame < 400; ++frame) {
        if (SequenceNext(expected, 80) == 0)
            ++hums;
        FlyOnce();
    }
    ASSERT_NE(game->gameScene->FindObject(drone), nullptr);
    ASSERT_GT(hums, 0);  // 400 frames at 1 in 81 give a few
    EXPECT_EQ(game->gameplay.state, expected.state);
    EXPECT_EQ(PlayCount(SND_DRON), hums);
    EXPECT_TRUE(Played(SND_DRON, 40, static_cast<int>(PanFromX(300))));

    game->gameScene->RemoveAllObjects(false);
    ClearMissiles();
    PlaceShip(480, 200);
    Parked(Launch("missile kamikadze", 300, 500, 1.0f, true));
    const int32_t before = game->gameplay.state;
    ClearLogs();
    for (int frame = 0; frame < 100; ++frame) FlyOnce();
    EXPECT_EQ(game->gameplay.state, before);
    EXPECT_EQ(PlayCount(SND_DRON), 0);
}

TEST_F(MissilesTest, EnemyDronesAimSixteenPixelsAboveTheShipWhileItLives) {
    PlaceShip(480, 896);
    // The aim point (480, 880) lies straight to the right of the drone: heading 0.
    QELT_OBJECT* o = Parked(Launch("missile dron", 400, 880, 0.02f, true));
    FlyOnce();
    EXPECT_EQ(Record(o)->heading, 0.0f);

    Record(o)->heading = 1.0f;
    game->playerShip->visible = false;  // a dead ship is no target
    FlyOnce();
    EXPECT_EQ(Record(o)->heading, 1.0f);
}

TEST_F(MissilesTest, ADeathStarSplitsNearATargetIntoThreeThatMoveNextFrame) {
    PlaceShip(900, 900);
    AddEnemyAt(300, 150, 1000);
    QELT_OBJECT* parent = Launch("missile death star II", 300, 359, UP, false);
    ClearLogs();
    FlyOnce();  // moves to 350: the enemy is 200 away, just in range
    EXPECT_EQ(game->gameScene->FindObject("missile death star II 0"), nullptr);
    ASSERT_EQ(InFlight("missile death star"), 3);
    const float headings[3] = {UP, UP + HALF_TURN / 20, UP - HALF_TURN / 20};
    for (int k = 0; k < 3; ++k) {
        QELT_OBJECT* child =
            game->gameScene->FindObject("missile death star " + std::to_string(k + 1));
        ASSERT_NE(child, nullptr) << k;
        EXPECT_EQ(child->X(), 300);
        EXPECT_EQ(child->Y(), 350);  // born where the parent split, not yet moved
        EXPECT_FLOAT_EQ(Record(child)->heading, headings[k]);
        EXPECT_FLOAT_EQ(child->rotation, headings[k] + HALF_TURN / 2);
        EXPECT_EQ(Record(child)->enemyOwned, 0);
    }
    EXPECT_TRUE(head->SoundLog().empty());  // a split makes no sound and no explosion
    EXPECT_EQ(game->effects.list.Count(), 0);
    EXPECT_EQ(game->achi.enemyShots, 0);
    (void)parent;
}

TEST_F(MissilesTest, AnEnemyDeathStarSplitsAtTheShipAndCountsTwoShots) {
    PlaceShip(480, 896);
    Launch("missile death star II", 480, 700, HALF_TURN / 2,
           true);  // 187 from the ship after its move
    FlyOnce();
    EXPECT_EQ(InFlight("missile death star"), 3);
    EXPECT_EQ(game->achi.enemyShots, 2);
}

TEST_F(MissilesTest, AnEmpMineBurstsIntoEightAtTheShip) {
    PlaceShip(480, 896);
    std::string mine = Parked(Launch("missile emine", 480, 800, HALF_TURN / 2, true))->Name();
    ClearLogs();
    FlyOnce();
    EXPECT_EQ(game->gameScene->FindObject(mine), nullptr);
    ASSERT_EQ(InFlight("missile emp"), 8);
    for (int k = 0; k < 8; ++k) {
        QELT_OBJECT* child = game->gameScene->FindObject("missile emp " + std::to_string(k + 1));
        ASSERT_NE(child, nullptr);
        EXPECT_FLOAT_EQ(Record(child)->heading, k * HALF_TURN / 4);
        EXPECT_EQ(Record(child)->enemyOwned, 1);
    }
    EXPECT_EQ(game->achi.enemyShots, 7);
    EXPECT_EQ(PlayCount(SND_EMP), 2);  // the burst's launch at 35 and the mine's own blast at 70
    EXPECT_TRUE(Played(SND_EMP, 35));
    EXPECT_TRUE(Played(SND_EMP, 70));
    EXPECT_EQ(Effects("explosion emp"), 1);
}

TEST_F(MissilesTest, DetonatingFiresTheShipsStoppedMinesOrEveryShipMissile) {
    QELT_OBJECT* stopped = Parked(Launch("missile mine", 200, 300, UP, false));
    QELT_OBJECT* moving = Launch("missile laser", 400, 300, UP, false);
    QELT_OBJECT* enemyMine = Parked(Launch("missile mine", 600, 300, UP, true));
    std::string stoppedName = stopped->Name(), movingName = moving->Name();
    ClearLogs();
    DetonateMissiles(false);
    EXPECT_EQ(game->gameScene->FindObject(stoppedName), nullptr);
    EXPECT_NE(game->gameScene->FindObject(movingName), nullptr);
    EXPECT_TRUE(Played(SND_MINE_ATTACK, 70, static_cast<int>(PanFromX(200))));
    EXPECT_EQ(Effects("explosion mine"), 1);
    DetonateMissiles(true);
    EXPECT_EQ(game->gameScene->FindObject(movingName), nullptr);
    EXPECT_EQ(game->missiles.live.Count(), 1);  // the enemy's mine waits on
    EXPECT_EQ(Record(enemyMine)->enemyOwned, 1);
}

}  // namespace
