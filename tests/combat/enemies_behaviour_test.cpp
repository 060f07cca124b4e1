// One frame of an enemy on screen: turning and flying, reaching points, leaving the screen,
// shock, burn, EMP, healing; and the enemy records and labels.
#include <gtest/gtest.h>

#include <cmath>

#include "core/angles.h"
#include "engine/hge_font.h"
#include "tests/combat/enemies_fixture.h"

namespace {

constexpr float kTwoDegrees = 0.03490658476948738f;
constexpr float kOneDegree = 0.01745329238474369f;

const hgeSoundLogEntry* LastSound(hgeHeadless* head) {
    return head->SoundLog().empty() ? nullptr : &head->SoundLog().back();
}

}  // namespace

TEST_F(EnemiesTest, TablesHoldFortyOneKindsAndOneMinion) {
    EXPECT_EQ(game->enemy.mainCatalogue.Count(), 41);
    EXPECT_EQ(game->enemy.extraCatalogue.Count(), 1);
    int bosses = 0;
    for (const ENEMY_DEF* row = ENEMY_TABLE; row->name[0] != '\0'; ++row)
        bosses += (row->flags & ENEMY_BOSS) != 0;
    EXPECT_EQ(bosses, 9);
    const ENEMY_DEF& colony = ENEMY_TABLE[40];
    EXPECT_STREQ(colony.name, "enemy boss 09x");
    EXPECT_STREQ(colony.displayName, "Shadow Colony Boss");
    EXPECT_EQ(colony.hitPoints, 3500);
    EXPECT_EQ(colony.flags, 0x247);
    EXPECT_STREQ(ENEMY_EXTRA_TABLE[0].name, "enemy boss 09");
    EXPECT_EQ(ENEMY_EXTRA_TABLE[0].speed, 3.5f);
    EXPECT_EQ(ENEMY_TABLE[3].speed, 4.1f);  // the float nearest to 4.1
    EXPECT_EQ(SpawnEnemy("enemy boss 09", false), nullptr) << "the minion is not a main kind";
    EXPECT_EQ(SpawnEnemy("enemy 33", false), nullptr);
}

TEST_F(EnemiesTest, AddEnemyNamesAndPrepares) {
    game->enemy.sequence = 41;
    LIVE_ENEMY* e = SpawnEnemy("enemy boss 03", false);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->name, "enemy boss 03 41");
    EXPECT_STREQ(e->row->name, "enemy boss 03");
    EXPECT_STREQ(e->row->displayName, "Snake Boss");
    EXPECT_STREQ(e->row->missileName, "missile photon");
    EXPECT_EQ(e->reentryDelay, 200);
    EXPECT_EQ(e->maxHitPoints, 920);
    EXPECT_EQ(e->pathX[0], -100);
    EXPECT_EQ(e->pathY[0], -100);
    EXPECT_EQ(e->pathLength, 0);
    EXPECT_EQ(e->dropName[0], '\0');
    EXPECT_EQ(game->enemy.sequence, 42);
    LIVE_ENEMY* f = SpawnEnemy("enemy 01", false);
    EXPECT_EQ(f->reentryDelay, 10);
    // A long kind name is cut to 100 characters together with its number.
    const std::string longKind(99, 'k');
    ENEMY_DEF longRow{};
    CopyName(longRow.name, longKind);
    LIVE_ENEMY* g = AddEnemy(longRow);
    EXPECT_EQ(std::string(g->name), longKind + " ");
    EXPECT_EQ(game->enemy.live.Find(g->name), game->enemy.live.FindRecord(g));
    RemoveEnemy(g);
    EXPECT_EQ(game->enemy.live.FindRecord(g), -1);
    RemoveEnemy(nullptr);  // ignored
    EXPECT_EQ(game->enemy.live.Count(), 2);
}

TEST_F(EnemiesTest, LiveNamesSortAsText) {
    for (int i = 0; i < 11; ++i) SpawnEnemy("enemy 01", false);
    EXPECT_EQ(game->enemy.live.NameAt(0), "enemy 01 0");
    EXPECT_EQ(game->enemy.live.NameAt(1), "enemy 01 1");
    EXPECT_EQ(game->enemy.live.NameAt(2), "enemy 01 10");
    EXPECT_EQ(game->enemy.live.NameAt(3), "enemy 01 2");
}

// Turning goes by the sign of the difference, never the shorter way, and snaps only when the
// difference is below the rate.
TEST_F(EnemiesTest, TurnsTowardsThePointByTheRateNotTheShorterWay) {
    struct CASE {
        const char* kind;
        float heading;
        float target;  // direction from the point to the enemy
        float expected;
    };
    const CASE cases[] = {
        {"enemy 01", 0.1f, 6.0f, 0.1f + kTwoDegrees},  // the long way up, not down through 0
        {"enemy 01", 6.0f, 0.1f, 6.0f - kTwoDegrees},  // and the long way down
        {"enemy 01", 2.0f, 2.0f + kTwoDegrees, 2.0f + kTwoDegrees},  // exactly the rate: a turn
        {"enemy 01", 2.0f, 2.01f, 2.01f},                            // below the rate: snaps
        {"enemy boss 01", 1.0f, 3.0f, 1.0f + kOneDegree},
        {"enemy 01", 1.0f + 2 * HALF_TURN, 1.0f,
         1.0f},  // a full turn apart counts as no difference
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.kind + std::string(" from ") + std::to_string(c.heading));
        const float x = 480, y = 480;
        const float px = x - 300 * std::cos(c.target), py = y - 300 * std::sin(c.target);
        QELT_OBJECT* o = PutEnemy(c.kind, x, y, px, py);
        LIVE_ENEMY* e = Record(o);
        e->heading = c.heading;
        const float target = AngleOf(y - py, x - px);
        ASSERT_NEAR(std::fmod(target + 2 * HALF_TURN, 2 * HALF_TURN),
                    std::fmod(c.target, 2 * HALF_TURN), 1e-4f);
        ASSERT_TRUE(StepEnemy(o, e));
        EXPECT_NEAR(e->heading, c.expected == c.target ? target : c.expected, 1e-5f);
        // It moves against the heading by its speed, its sprite facing the flight.
        EXPECT_NEAR(o->X(), x - std::cos(e->heading) * e->speed, 1e-3f);
        EXPECT_NEAR(o->Y(), y - std::sin(e->heading) * e->speed, 1e-3f);
        EXPECT_NEAR(o->rotation, e->heading + HALF_TURN / 2, 1e-5f);
        game->gameScene->RemoveObject(o, false);
    }
}

TEST_F(EnemiesTest, SpinnerSpinsInsteadOfFacingItsFlight) {
    QELT_OBJECT* o = PutEnemy("enemy 27", 480, 300);
    o->rotation = 1.0f;
    ASSERT_TRUE(StepEnemy(o, Record(o)));
    EXPECT_NEAR(o->rotation, 1.0f + 0.06981317f, 1e-6f);
}

TEST_F(EnemiesTest, ReachingAPointTurnsToTheNextWithoutMoving) {
    QELT_OBJECT* o = PutEnemy("enemy 01", 200, -100, 600, 300);
    LIVE_ENEMY* e = Record(o);
    e->pathIndex = 0;  // as it enters, on point 0
    e->pathX[0] = 200;
    ASSERT_TRUE(StepEnemy(o, e));
    EXPECT_EQ(e->pathIndex, 1);
    EXPECT_EQ(o->X(), 200);
    EXPECT_EQ(o->Y(), -100);
    EXPECT_NEAR(e->heading, AngleOf(-100 - 300.0f, 200 - 600.0f), 1e-6f);
    // Within a step of a later point: on to the next one, still no move.
    o->SetX(600);
    o->SetY(302);
    ASSERT_TRUE(StepEnemy(o, e));
    EXPECT_EQ(e->pathIndex, 2);
    EXPECT_EQ(o->Y(), 302);
}

TEST_F(EnemiesTest, APointExactlyOneStepAwayIsStillFlownTo) {
    const struct {
        float distance;
        bool arrives;
    } cases[] = {{3.5f, true}, {4.0f, false}, {4.5f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        QELT_OBJECT* o = PutEnemy("enemy 01", 480, 300 + c.distance, 480, 300);
        LIVE_ENEMY* e = Record(o);
        e->speed = 4;
        ASSERT_TRUE(StepEnemy(o, e));
        EXPECT_EQ(e->pathIndex, c.arrives ? 2 : 1);
        EXPECT_NEAR(o->Y(), c.arrives ? 300 + c.distance : 300 + c.distance - 4, 1e-4f);
        game->gameScene->RemoveObject(o, false);
    }
}

TEST_F(EnemiesTest, LeavingTheScreenWaitsItsReentryDelay) {
    game->frameCounter = 500.5f;
    QELT_OBJECT* o = PutEnemy("enemy 01", 600, 399, 600, 300);
    LIVE_ENEMY* e = Record(o);
    e->pathIndex = 2;  // the exit point (600, 400) is within a step: the path is done
    EXPECT_FALSE(StepEnemy(o, e));
    EXPECT_EQ(e->entryFrame, 510);
    EXPECT_EQ(e->pathIndex, 0);
    EXPECT_EQ(game->gameScene->FindObject("enemy 01"), nullptr);
    EXPECT_GE(game->enemy.live.FindRecord(e), 0) << "it stays listed and comes back";

    // Beyond the extended playfield (x < -100) it leaves as well, and an EMP shock left delays
    // its return by the shock's frames.
    o = PutEnemy("enemy 02", -100.5f, 300, 600, 300);
    e = Record(o);
    e->empShock = 37.8f;
    EXPECT_FALSE(StepEnemy(o, e));
    EXPECT_EQ(e->entryFrame, 510 + 37);
    // Exactly on the edge it is still inside.
    o = PutEnemy("enemy 03", -100, 300, 600, 300);
    EXPECT_TRUE(StepEnemy(o, Record(o)));
}

TEST_F(EnemiesTest, ARaidBossThatFliesOffIsGoneForGood) {
    game->sectorNumber = 10;
    game->enemy.banner = "Enemy boss raid";
    QELT_OBJECT* o = PutEnemy("enemy boss 01", 600, 399, 600, 300);
    LIVE_ENEMY* boss = Record(o);
    boss->pathIndex = 2;
    game->enemy.totalHitPoints = 1000;
    const float targets = game->enemy.targets;
    EXPECT_FALSE(StepEnemy(o, boss));
    EXPECT_EQ(game->enemy.live.Count(), 0);
    EXPECT_EQ(game->enemy.targets, targets - 1);
    EXPECT_EQ(game->enemy.totalHitPoints, 800);
    EXPECT_EQ(game->enemy.banner, "");
    EXPECT_EQ(game->bossBeatenMark, 0) << "flying off is no defeat";

    // In its battle sector it comes back after four seconds.
    game->sectorNumber = 11;
    game->enemy.banner = "Enemy boss battle";
    o = PutEnemy("enemy boss 01", 600, 399, 600, 300);
    boss = Record(o);
    boss->pathIndex = 2;
    EXPECT_FALSE(StepEnemy(o, boss));
    EXPECT_EQ(game->enemy.live.Count(), 1);
    EXPECT_EQ(boss->entryFrame, 200);
    EXPECT_EQ(game->enemy.banner, "Enemy boss battle");
}

TEST_F(EnemiesTest, ShockIsDealtAndHalfOfItJumpsToTheNearestNeighbour) {
    QELT_OBJECT* o = PutEnemy("enemy 09", 400, 400);
    QELT_OBJECT* near = PutEnemy("enemy 09", 440, 400);
    QELT_OBJECT* far = PutEnemy("enemy 09", 480, 400);
    LIVE_ENEMY* e = Record(o);
    e->pendingShock = 10;
    e->shockRange = 60;
    ASSERT_TRUE(StepEnemy(o, e));
    EXPECT_EQ(e->hitPoints, 85);
    EXPECT_EQ(e->pendingShock, 0);
    EXPECT_EQ(Record(near)->pendingShock, 5);
    EXPECT_EQ(Record(near)->shockRange, 60);
    EXPECT_EQ(Record(far)->pendingShock, 0);
    const hgeSoundLogEntry* s = LastSound(head);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(Played(SND_ELECTRIC_SHOCK, 40, static_cast<int>(PanFromX(o->X()))));
    EXPECT_EQ(s->pitch, 1.5f);

    // A shock of 1 or less is dealt but not passed on.
    LIVE_ENEMY* n = Record(near);
    n->pendingShock = 1;
    ASSERT_TRUE(StepEnemy(near, n));
    EXPECT_EQ(n->hitPoints, 94);
    EXPECT_EQ(e->pendingShock, 0);
    EXPECT_EQ(Record(far)->pendingShock, 0);

    // A deadly shock kills, with the drop allowed.
    e->pendingShock = 100;
    EXPECT_FALSE(StepEnemy(o, e));
    EXPECT_EQ(game->enemy.live.Count(), 2);
    EXPECT_EQ(game->gameScene->CollectByPrefix("enemy 09", false), 2);
}

// A plasma hit of 20 sets a burn of 10 due in half a second: 10, 5, 2.5 and 1.25 follow at
// half-second steps, 18.75 in all; the next tick would be 0.625 and is dropped.
TEST_F(EnemiesTest, PlasmaBurnHalvesEveryHalfSecond) {
    QELT_OBJECT* o = PutEnemy("enemy 23", 480, 100, 480, 5000);
    LIVE_ENEMY* e = Record(o);
    e->speed = 0.1f;
    e->burn = 10;
    e->burnTimer = 25;
    const float start = e->hitPoints;
    std::vector<float> lost;
    for (int frame = 1; frame <= 150; ++frame) {
        const float before = e->hitPoints;
        ASSERT_TRUE(StepEnemy(o, e));
        if (e->hitPoints != before) {
            EXPECT_EQ(frame % 25, 0) << frame;
            lost.push_back(before - e->hitPoints);
        }
    }
    EXPECT_EQ(lost, (std::vector<float>{10, 5, 2.5f, 1.25f}));
    EXPECT_EQ(start - e->hitPoints, 18.75f);
    EXPECT_EQ(e->burn, 0);
    EXPECT_EQ(PlayCount(SND_PLASMA_ATTACK), 4);
}

TEST_F(EnemiesTest, EmpShockDriftsSpinningThenFliesOffWhereTheSpinLeftIt) {
    QELT_OBJECT* o = PutEnemy("enemy 05", 480, 300, 100, 900);
    LIVE_ENEMY* e = Record(o);
    e->heading = 1.0f;
    e->empShock = 3;
    o->rotation = 0.5f;
    for (int k = 1; k <= 2; ++k) {
        ASSERT_TRUE(StepEnemy(o, e));
        EXPECT_EQ(e->heading, 1.0f) << "no steering while shocked";
        EXPECT_NEAR(o->rotation, 0.5f + k * 0.05235988f, 1e-5f);
    }
    EXPECT_NEAR(o->X(), 480 - 2 * std::cos(1.0f) * e->speed, 1e-3f);
    ASSERT_TRUE(StepEnemy(o, e));  // the last shocked frame: the shock ends
    EXPECT_EQ(e->empShock, 0);
    EXPECT_NEAR(e->heading, 0.5f + 3 * 0.05235988f, 1e-5f);
}

TEST_F(EnemiesTest, HealerRepairsAFifthOfWhatIsMissingOnItsDraw) {
    QELT_OBJECT* healer = PutEnemy("enemy 27", 400, 400);
    QELT_OBJECT* hurt = PutEnemy("enemy 09", 550, 400);
    QELT_OBJECT* whole = PutEnemy("enemy 09", 400, 550);
    QELT_OBJECT* away = PutEnemy("enemy 10", 700, 400);
    Record(hurt)->hitPoints = 45;
    Record(away)->hitPoints = 10;
    game->enemy.totalHitPoints = 500;
    // No ship: no fire draw, so the heal draw seeded(80) is the step's first: state 81 gives 0.
    game->gameplay.state = 81;
    ASSERT_TRUE(StepEnemy(healer, Record(healer)));
    EXPECT_EQ(Record(hurt)->hitPoints, 55);
    EXPECT_EQ(Record(whole)->hitPoints, 95);
    EXPECT_EQ(Record(away)->hitPoints, 10) << "beyond 200 pixels";
    EXPECT_EQ(game->enemy.totalHitPoints, 510);
    EXPECT_TRUE(Played(SND_HEAL, 65, static_cast<int>(PanFromX(550))));
    // A miss (state 80 gives 80) heals nothing; once EMP-shocked the healer draws seeded(120).
    game->gameplay.state = 80;
    ASSERT_TRUE(StepEnemy(healer, Record(healer)));
    EXPECT_EQ(Record(hurt)->hitPoints, 55);
    Record(healer)->empCount = 1;
    game->gameplay.state = 81;
    ASSERT_TRUE(StepEnemy(healer, Record(healer)));
    EXPECT_EQ(Record(hurt)->hitPoints, 55);
    game->gameplay.state = 121;
    ASSERT_TRUE(StepEnemy(healer, Record(healer)));
    EXPECT_EQ(Record(hurt)->hitPoints, 63);
}

TEST_F(EnemiesTest, StepRecordsTheSquadronsOnScreen) {
    QELT_OBJECT* a = PutEnemy("enemy 01", 300, 300);
    QELT_OBJECT* b = PutEnemy("enemy 01", 400, 300);
    QELT_OBJECT* c = PutEnemy("enemy boss 01", 500, 300);
    Record(a)->squadron = 3;
    Record(b)->squadron = 0;
    Record(c)->squadron = -1;
    StepEnemy(a, Record(a));
    StepEnemy(b, Record(b));
    StepEnemy(c, Record(c));
    StepEnemy(a, Record(a));
    EXPECT_EQ(game->enemy.squadronsOnScreen, (std::vector<int32_t>{-1, 0, 3}));
}

TEST_F(EnemiesTest, LabelsShowNameAndHealth) {
    AddCatalogueGraphics();
    QELT_OBJECT* o = PutEnemy("enemy 01", 300.7f, 200.2f);
    QELT_OBJECT* p = PutEnemy("enemy 02", 600, 500);
    Record(o)->hitPoints = 25 * 0.25f;
    Record(p)->hitPoints = 30;                        // 3/4 of 40
    game->smallFont = new hgeFont("font small.fnt");  // no file: draws nothing, logs its texts
    ClearLogs();
    DrawEnemyLabels();
    const std::vector<hgeTextLogEntry>& texts = head->TextLog();
    ASSERT_EQ(texts.size(), 2u);
    // Centred 15 pixels above the sprite's top edge, at whole pixels.
    EXPECT_EQ(texts[0].text, "Spiner");
    EXPECT_EQ(texts[0].x, 300);
    EXPECT_EQ(texts[0].y, static_cast<int>(200.2f - 36 - 15));
    EXPECT_EQ(texts[0].align, hgeAlign::Center);
    EXPECT_EQ(texts[0].color, 0xFFFFFFFFu);
    EXPECT_EQ(texts[1].text, "Crab");
    const std::vector<hgeLineLogEntry>& lines = head->LineLog();
    ASSERT_EQ(lines.size(), 4u);
    // "enemy 01": 64 wide, hot spot (32, 36): the bars run along the sprite's top edge.
    EXPECT_FLOAT_EQ(lines[0].x1, 300.7f - 32);
    EXPECT_FLOAT_EQ(lines[0].y1, 200.2f - 36);
    EXPECT_FLOAT_EQ(lines[0].x2, 300.7f - 32 + 64);
    EXPECT_EQ(lines[0].color, 0x80FFFFFFu);
    EXPECT_FLOAT_EQ(lines[1].x2, 300.7f - 32 + 16);
    EXPECT_EQ(lines[1].color, 0xFFFF0000u);
    EXPECT_EQ(lines[3].color, 0xFFFFFF00u);
}
