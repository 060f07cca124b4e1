// The enemies' missiles and the counters their deaths feed: fire chance, avengers, fans, drone
// launchers, deflection, reinforcements, carriers and kamikazes, kills, drops and boss awards.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "combat/missiles.h"
#include "core/angles.h"
#include "tests/combat/enemies_fixture.h"
#include "world/achi_state.h"
#include "world/items_state.h"

namespace {

constexpr float kFour = 0.06981317007977318f;  // 4 degrees

// The first state from `from` on whose draws, in order, satisfy the tests: each test gets the
// value seeded(n) would give.
int32_t StateWhere(std::vector<std::pair<int32_t, std::function<bool(int32_t)>>> draws,
                   int32_t from = 1) {
    for (int32_t s = from; s < 100019; ++s) {
        SEQUENCE q{s};
        bool all = true;
        for (auto& [n, test] : draws)
            if (!test(SequenceNext(q, n))) {
                all = false;
                break;
            }
        if (all)
            return s;
    }
    return -1;
}

bool Zero(int32_t v) {
    return v == 0;
}
bool NotZero(int32_t v) {
    return v != 0;
}

// The missiles in flight, in list order.
std::vector<LIVE_MISSILE*> InFlight() {
    std::vector<LIVE_MISSILE*> all;
    for (int i = 0; i < game->missiles.live.Count(); ++i) all.push_back(game->missiles.live.At(i));
    return all;
}

}  // namespace

class EnemyFireTest : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        AddCatalogueGraphics();
        PlaceShip();
    }
    // The heading of an aimed shot from (x, y): at 16 pixels above the ship's centre.
    static float Aim(float x, float y) {
        return AngleOf(y - (game->playerShip->Y() - 16), x - game->playerShip->X()) - HALF_TURN;
    }
};

// Fire interval 300: a shot when seeded(300) is 0 (one frame in 301); once EMP-shocked the draw
// is seeded(450) (one in 451) and the shots hit a third softer.
TEST_F(EnemyFireTest, FireChanceAndTheWeakeningOfAnEmpShock) {
    QELT_OBJECT* o = PutEnemy("enemy 01", 480, 200);
    LIVE_ENEMY* e = Record(o);
    game->gameplay.state = 301;
    ASSERT_TRUE(StepEnemy(o, e));
    ASSERT_EQ(game->missiles.live.Count(), 1);
    LIVE_MISSILE* shot = InFlight()[0];
    EXPECT_EQ(shot->damage, 4);
    EXPECT_EQ(shot->enemyOwned, 1);
    EXPECT_NEAR(shot->heading, Aim(o->X(), o->Y()), 1e-5f);
    EXPECT_EQ(game->achi.enemyShots, 1);
    EXPECT_TRUE(Played(SND_DEATH_RAY, 20, static_cast<int>(PanFromX(o->X()))));

    e->empCount = 1;
    game->gameplay.state = 301;
    ASSERT_TRUE(StepEnemy(o, e));
    EXPECT_EQ(game->missiles.live.Count(), 1) << "301 mod 451 is not 0";
    game->gameplay.state = 451;
    ASSERT_TRUE(StepEnemy(o, e));
    ASSERT_EQ(game->missiles.live.Count(), 2);
    EXPECT_NEAR(InFlight()[1]->damage, 4.0f * 2 / 3, 1e-6f);

    // No shot and no draw while the ship is destroyed or the enemy is shocked.
    game->gameplay.state = 301;
    game->playerShip->visible = false;
    ASSERT_TRUE(StepEnemy(o, e));
    EXPECT_EQ(game->gameplay.state, 301);
    game->playerShip->visible = true;
    e->empShock = 10;
    ASSERT_TRUE(StepEnemy(o, e));
    EXPECT_EQ(game->gameplay.state, 301);
    EXPECT_EQ(game->missiles.live.Count(), 2);
}

TEST_F(EnemyFireTest, TripleShotIsAFanOfThree) {
    QELT_OBJECT* o = PutEnemy("enemy 12", 300, 200);  // Scallop: triple shot
    game->gameplay.state = 86;                        // seeded(85) = 0
    ASSERT_TRUE(StepEnemy(o, Record(o)));
    const std::vector<LIVE_MISSILE*> shots = InFlight();
    ASSERT_EQ(shots.size(), 3u);
    const float aim = Aim(o->X(), o->Y());
    EXPECT_NEAR(shots[0]->heading, aim, 1e-5f);
    EXPECT_NEAR(shots[1]->heading, aim + kFour, 1e-5f);
    EXPECT_NEAR(shots[2]->heading, aim - kFour, 1e-5f);
    EXPECT_EQ(game->achi.enemyShots, 3);
    EXPECT_EQ(PlayCount(SND_PHOTON), 1) << "one launch sound a volley";
}

// An avenger hit by the ship strikes back with a triple shot on the next frame that is a
// multiple of 25 at the latest, and its retaliation is then spent.
TEST_F(EnemyFireTest, AnAvengerStrikesBackOnTheNextBeat) {
    QELT_OBJECT* o = PutEnemy("enemy 29", 480, 200);  // Shadow Touch: avenger
    LIVE_ENEMY* e = Record(o);
    e->retaliation = 1;
    game->frameCounter = 101;
    int shotFrame = -1;
    for (int f = 101; f <= 125; ++f) {
        game->frameCounter = static_cast<float>(f);
        game->gameplay.state = StateWhere({{150, NotZero}});  // its own draw misses
        ASSERT_TRUE(StepEnemy(o, e));
        if (game->missiles.live.Count() > 0) {
            shotFrame = f;
            break;
        }
    }
    EXPECT_EQ(shotFrame, 125);
    EXPECT_EQ(game->missiles.live.Count(), 3);
    EXPECT_EQ(e->retaliation, 0);
    // Without the missile's picture nothing is fired and the retaliation stays due.
    e->retaliation = 1;
    game->frameCounter = 150;
    AddGraphics("unknown missile", 4, 4);
    ENEMY_DEF firesNowhere = *e->row;
    CopyName(firesNowhere.missileName, "missile nowhere");
    e->row = &firesNowhere;
    ASSERT_TRUE(StepEnemy(o, e));
    EXPECT_EQ(game->missiles.live.Count(), 3);
    EXPECT_EQ(e->retaliation, 1);
}

TEST_F(EnemyFireTest, ADroneLauncherSendsADroneAlongItsHeading) {
    QELT_OBJECT* o = PutEnemy("enemy boss 04", 480, 200);  // EggDron: drone launcher
    LIVE_ENEMY* e = Record(o);
    game->gameplay.state = StateWhere({{30, Zero}, {8, Zero}});
    ASSERT_TRUE(StepEnemy(o, e));
    ASSERT_EQ(game->missiles.live.Count(), 1);
    LIVE_MISSILE* drone = InFlight()[0];
    EXPECT_EQ(std::string(drone->name).rfind("missile dron ", 0), 0u);
    EXPECT_NEAR(drone->heading, e->heading, 1e-6f);
    game->gameplay.state = StateWhere({{30, Zero}, {8, NotZero}});
    ASSERT_TRUE(StepEnemy(o, e));
    ASSERT_EQ(game->missiles.live.Count(), 2);
    EXPECT_EQ(std::string(InFlight()[1]->name).rfind("missile photon ", 0), 0u);
}

TEST_F(EnemyFireTest, ADeflectorBendsTheShipsMissilesOutwards) {
    QELT_OBJECT* o = PutEnemy("enemy 13", 480, 300);  // Hatchet: 62 wide, reach 77.5
    // Ship-owned missiles below-right, below-left, above-right, above-left; one of the enemy's
    // own; one out of reach.
    struct CASE {
        float x, y;
        bool enemyOwned;
        float turn;
    };
    const CASE cases[] = {{500, 330, false, 0.039269908f},
                          {460, 330, false, -0.034906585f},
                          {500, 270, false, -0.039269908f},
                          {460, 270, false, 0.034906585f},
                          {480, 300, true, 0},
                          {480, 390, false, 0}};
    std::vector<LIVE_MISSILE*> missiles;
    for (const CASE& c : cases) {
        LIVE_MISSILE* m = LaunchMissile("missile laser", c.x, c.y, 4.712389f, c.enemyOwned, true);
        ASSERT_NE(m, nullptr);
        missiles.push_back(m);
    }
    game->playerShip->visible = false;  // no fire draw to think of
    ASSERT_TRUE(StepEnemy(o, Record(o)));
    for (size_t i = 0; i < missiles.size(); ++i)
        EXPECT_NEAR(missiles[i]->heading, 4.712389f + cases[i].turn, 1e-6f) << i;
}

// The first kind's row with the Shadow Colony Boss's reinforcement kind, the Shadow Bird, so a
// reinforcer that is no boss can be tried.
const ENEMY_DEF kReinforcer = [] {
    ENEMY_DEF row = ENEMY_TABLE[0];
    CopyName(row.reinforcement, "enemy 26");
    return row;
}();

// A reinforcer, once the sector has lost an enemy, calls in a Shadow Bird on its draw; the bird
// flies the caller's path the other way round.
TEST_F(EnemyFireTest, AReinforcerCallsInAShadowBird) {
    QELT_OBJECT* o = PutEnemy("enemy 01", 480, 300, 480, 900);
    LIVE_ENEMY* e = Record(o);
    e->row = &kReinforcer;
    e->flags |= ENEMY_REINFORCER;
    e->squadron = 2;
    const int32_t hit = StateWhere({{300, NotZero}, {50, Zero}});
    game->gameplay.state = hit;
    ASSERT_TRUE(StepEnemy(o, e));
    EXPECT_EQ(game->enemy.live.Count(), 1) << "no enemy lost yet: no call";
    game->enemy.targets = 2;  // one of two is gone
    const float total = game->enemy.totalHitPoints;
    game->gameplay.state = hit;
    ASSERT_TRUE(StepEnemy(o, e));
    ASSERT_EQ(game->enemy.live.Count(), 2);
    LIVE_ENEMY* bird = game->enemy.live.At(game->enemy.live.Find("enemy 26 1"));
    ASSERT_NE(bird, nullptr);
    EXPECT_NEAR(bird->heading, e->heading + HALF_TURN, 1e-5f);
    EXPECT_EQ(bird->squadron, 2);
    EXPECT_EQ(bird->pathIndex, e->pathIndex);
    EXPECT_EQ(bird->pathY[1], 900);
    EXPECT_EQ(bird->maxHitPoints, 140);
    EXPECT_EQ(game->enemy.targets, 3);
    EXPECT_EQ(game->enemy.totalHitPoints, total + 140);
    QELT_OBJECT* bo = game->gameScene->FindObject("enemy 26");
    ASSERT_NE(bo, nullptr);
    EXPECT_EQ(bo->X(), o->X());
    // Near the top of the screen it calls nobody.
    o->SetY(90);  // still above 100 after this frame's move
    game->gameplay.state = hit;
    ASSERT_TRUE(StepEnemy(o, e));
    EXPECT_EQ(game->enemy.live.Count(), 2);
}

// A called-in bird is on screen from the start: it is no arrival, so the warning of the next
// enemy still to come is not pulled back to its caller's long past entry frame.
TEST_F(EnemyFireTest, ACalledInBirdLeavesTheNextArrivalAsItWas) {
    QELT_OBJECT* o = PutEnemy("enemy 01", 480, 300, 480, 900);
    LIVE_ENEMY* e = Record(o);
    e->row = &kReinforcer;
    e->flags |= ENEMY_REINFORCER;
    e->entryFrame = 40;
    LIVE_ENEMY* later = SpawnEnemy("enemy 02", false);
    later->entryFrame = 300;
    later->pathLength = 3;
    game->enemy.targets = 3;  // one of three is gone
    game->frameCounter = 100;
    game->gameplay.state = StateWhere({{300, NotZero}, {50, Zero}});
    ASSERT_TRUE(StepEnemy(o, e));
    ASSERT_EQ(game->enemy.live.Count(), 3) << "the bird is called in";
    UpdateEnemies(SECONDS_PER_FRAME);
    EXPECT_EQ(game->enemy.nextArrivalFrame, 300);
}

// A Carrier (110 hit points) releases 6 drones 60 degrees apart, the EggDron Boss (980) 20:
// one drone for every 20 hit points (half a drone's 40 damage), and one more, at most 20.
TEST_F(EnemyFireTest, CarriersReleaseARingOfDrones) {
    struct CASE {
        const char* kind;
        int drones;
    };
    for (const CASE& c : {CASE{"enemy 15", 6}, CASE{"enemy boss 04", 20}}) {
        SCOPED_TRACE(c.kind);
        ClearMissiles();
        game->achi.enemyShots = 0;
        ClearLogs();
        QELT_OBJECT* o = PutEnemy(c.kind, 400, 300);
        DestroyEnemy(o, Record(o), true);
        const std::vector<LIVE_MISSILE*> drones = InFlight();
        ASSERT_EQ(static_cast<int>(drones.size()), c.drones);
        for (int k = 0; k < c.drones; ++k) {
            const LIVE_MISSILE* d = game->missiles.live.At(
                game->missiles.live.Find("missile dron " + std::to_string(k)));
            ASSERT_NE(d, nullptr);
            EXPECT_NEAR(d->heading, k * 2 * HALF_TURN / c.drones, 1e-5f);
            EXPECT_EQ(d->enemyOwned, 1);
        }
        EXPECT_EQ(game->achi.enemyShots, c.drones);
        EXPECT_TRUE(Played(SND_DRON, 80, static_cast<int>(PanFromX(400))));
    }
}

TEST_F(EnemyFireTest, AKamikazesLastShotNeverFliesStraightAtTheShip) {
    for (int32_t side : {0, 1}) {
        ClearMissiles();
        QELT_OBJECT* o = PutEnemy("enemy 16", 300, 300);
        game->gameplay.state = side;  // seeded(1) gives the side
        DestroyEnemy(o, Record(o), true);
        ASSERT_EQ(game->missiles.live.Count(), 1);
        const LIVE_MISSILE* k = InFlight()[0];
        EXPECT_STREQ(k->name, "missile kamikadze 0");
        EXPECT_NEAR(k->heading, Aim(300, 300) + (side == 1 ? -HALF_TURN / 5 : HALF_TURN / 5),
                    1e-5f);
    }
    EXPECT_EQ(game->achi.enemyShots, 2);
    EXPECT_EQ(PlayCount(SND_KAMIKADZE), 2);
}

// Plain deaths count for the combo and the same-kind line (rammed ones too), morphs do not; only
// a death with the drop allowed drops the item.
TEST_F(EnemyFireTest, PlainDeathsFeedTheCountersAndDropTheirItem) {
    QELT_OBJECT* o = PutEnemy("enemy 05", 300, 300);
    CopyName(Record(o)->dropName, "item armor 01");
    DestroyEnemy(o, Record(o), true);
    EXPECT_EQ(game->achi.comboCount, 1);
    EXPECT_EQ(game->achi.lineName, "enemy 05");
    EXPECT_EQ(game->achi.lineCount, 1);
    QELT_OBJECT* drop = game->gameScene->FindObject("item armor 01 0");
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->X(), 300);

    o = PutEnemy("enemy 05", 500, 300);  // rammed: counted, no item
    CopyName(Record(o)->dropName, "item armor 02");
    DestroyEnemy(o, Record(o), false);
    EXPECT_EQ(game->achi.comboCount, 2);
    EXPECT_EQ(game->achi.lineCount, 2);
    EXPECT_EQ(game->items.live.Count(), 1);

    o = PutEnemy("enemy 32", 200, 300);  // a morph: no kill
    DestroyEnemy(o, Record(o), true);
    EXPECT_EQ(game->achi.comboCount, 2);
    EXPECT_EQ(game->achi.lineCount, 2);
}

TEST_F(EnemyFireTest, ShockAndBurnAreCreditedAsDamageDealt) {
    QELT_OBJECT* o = PutEnemy("enemy 09", 400, 400);
    LIVE_ENEMY* e = Record(o);
    game->playerShip->visible = false;
    e->pendingShock = 7.5f;
    e->burn = 6;
    e->burnTimer = 1;
    ASSERT_TRUE(StepEnemy(o, e));
    EXPECT_EQ(game->achi.damageDealt, 13);  // 7 after the shock, then 7 + 6
}

// "achi boss" is earned only for a boss killed in a raid; every boss death marks the sectors up
// to its battle as beaten.
TEST_F(EnemyFireTest, ABossKilledInARaidEarnsTheBossAchievement) {
    game->sectorNumber = 11;
    QELT_OBJECT* o = PutEnemy("enemy boss 01", 480, 300);
    DestroyEnemy(o, Record(o), true);
    EXPECT_EQ(game->achi.earned.Find("achi boss"), -1);
    game->sectorNumber = 10;
    o = PutEnemy("enemy boss 01", 480, 300);
    DestroyEnemy(o, Record(o), true);
    const EARNED_ACHI* earned = game->achi.earned.At(game->achi.earned.Find("achi boss"));
    ASSERT_NE(earned, nullptr);
    EXPECT_EQ(earned->value, 1);
    game->sectorNumber = 21;
    o = PutEnemy("enemy boss 02", 480, 300);
    DestroyEnemy(o, Record(o), true);
    EXPECT_EQ(earned->value, 2);
    EXPECT_EQ(game->bossBeatenMark, 22);
}
