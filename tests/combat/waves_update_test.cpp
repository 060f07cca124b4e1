// The battle frame of the waves: entries one by one, at most five squadrons on screen, the
// next-arrival warning, the squadron line and the battle frames.
#include <gtest/gtest.h>

#include <map>

#include "combat/missiles.h"

#include "tests/combat/enemies_fixture.h"
#include "world/ship_state.h"

namespace {

// A waiting enemy of the squadron: enters at (x, -100), flies slowly down to (x, 900).
LIVE_ENEMY* Waiting(const char* kind, int squadron, int entryFrame, float x) {
    LIVE_ENEMY* e = SpawnEnemy(kind, false);
    e->squadron = squadron;
    e->entryFrame = entryFrame;
    e->speed = 1;
    e->pathLength = 3;
    e->pathX[0] = x;
    e->pathY[0] = -100;
    e->pathX[1] = x;
    e->pathY[1] = 900;
    e->pathX[2] = x;
    e->pathY[2] = 1200;
    return e;
}

}  // namespace

class WavesTest : public EnemiesTest {
  protected:
    void SetUp() override {
        EnemiesTest::SetUp();
        AddCatalogueGraphics();
        PlaceShip();
    }

    // Runs frames of the enemies alone, the frame counter going on.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            UpdateEnemies(SECONDS_PER_FRAME);
            game->frameCounter += 1;
        }
    }

    static int OnScreen() { return game->gameScene->CollectByPrefix("enemy", false); }
};

TEST_F(WavesTest, EnemiesEnterOneEveryHalfSecondInNameOrder) {
    for (int i = 0; i < 11; ++i) Waiting("enemy 01", 0, 0, 100 + 20 * i);
    Frames(1);
    ASSERT_EQ(OnScreen(), 1);
    // "enemy 01 0" first, then "enemy 01 1", then "enemy 01 10" before "enemy 01 2".
    const LIVE_ENEMY* first = Record(game->gameScene->SelectedAt(0));
    EXPECT_STREQ(first->name, "enemy 01 0");
    EXPECT_EQ(first->appearances, 1);
    EXPECT_EQ(game->gameScene->SelectedAt(0)->X(), 100);
    EXPECT_EQ(game->gameScene->SelectedAt(0)->Depth(), LAYER_ENEMY);
    Frames(24);
    EXPECT_EQ(OnScreen(), 1) << "the next one waits the entry gap";
    Frames(1);
    EXPECT_EQ(OnScreen(), 2);
    Frames(25);
    ASSERT_EQ(OnScreen(), 3);
    EXPECT_EQ(game->enemy.live.At(2)->appearances, 1);
    EXPECT_STREQ(game->enemy.live.At(2)->name, "enemy 01 10");
    EXPECT_EQ(game->enemy.live.At(3)->appearances, 0);
}

TEST_F(WavesTest, ASixthSquadronWaitsUntilOneOfFiveHasLeft) {
    for (int s = 0; s < 6; ++s) Waiting("enemy 01", s, 0, 100 + 150 * s);
    Frames(1 + 4 * 25);
    EXPECT_EQ(OnScreen(), 5);
    Frames(200);
    EXPECT_EQ(OnScreen(), 5) << "five squadrons on screen: no entry";
    EXPECT_EQ(game->enemy.squadronLine, "Squadron 1, 2, 3, 4, 5");
    // The first one leaves (its path is done): the sixth comes in.
    QELT_OBJECT* firstObject = nullptr;
    for (int i = 0; i < OnScreen(); ++i)
        if (Record(game->gameScene->SelectedAt(i))->squadron == 0)
            firstObject = game->gameScene->SelectedAt(i);
    ASSERT_NE(firstObject, nullptr);
    Record(firstObject)->pathIndex = 2;
    firstObject->SetY(1199.5f);
    Frames(2);
    EXPECT_EQ(OnScreen(), 5);
    EXPECT_EQ(game->enemy.squadronLine, "Squadron 2, 3, 4, 5, 6");
}

TEST_F(WavesTest, TheSquadronLineListsTheBossAndNumbersFromOne) {
    Waiting("enemy 01", 0, 0, 200);
    Waiting("enemy 01", 2, 0, 400);
    LIVE_ENEMY* boss = Waiting("enemy boss 01", -1, 0, 600);
    Frames(1 + 2 * 25 + 1);
    EXPECT_EQ(game->enemy.squadronLine, "Squadron Boss, 1, 3");
    EXPECT_TRUE(Played(SND_BOSS, 90, static_cast<int>(PanFromX(600))));
    EXPECT_EQ(boss->appearances, 1);
}

TEST_F(WavesTest, BattleFramesCountOnlyWhileASquadronIsOnScreen) {
    Waiting("enemy 01", 0, 10, 200);
    game->battleFrames = 0;
    Frames(11);  // frames 0..10: it enters in frame 10, so no squadron was on screen yet
    EXPECT_EQ(game->battleFrames, 0);
    EXPECT_EQ(game->enemy.squadronLine, "");
    Frames(4);
    EXPECT_FLOAT_EQ(game->battleFrames, 4);
    EXPECT_EQ(game->enemy.squadronLine, "Squadron 1");
}

TEST_F(WavesTest, TheNextArrivalIsTheEarliestEnemyNeverSeen) {
    Waiting("enemy 01", 0, 300, 200);
    Waiting("enemy 02", 1, 120, 300);
    LIVE_ENEMY* seen = Waiting("enemy 03", 2, 50, 400);
    seen->appearances = 1;  // it has been on screen before: not an arrival
    Frames(1);
    EXPECT_EQ(game->enemy.nextArrivalFrame, 120);
    Frames(120);
    // "enemy 02" has entered; "enemy 03" entered as well, earlier, but had been seen.
    EXPECT_EQ(game->enemy.nextArrivalFrame, 300);
}

TEST_F(WavesTest, NothingEntersWhileTheShipIsDestroyed) {
    Waiting("enemy 01", 0, 0, 200);
    game->playerShip->visible = false;
    Frames(50);
    EXPECT_EQ(OnScreen(), 0);
    EXPECT_EQ(game->enemy.nextArrivalFrame, 0) << "no warning either";
    game->playerShip->visible = true;
    Frames(1);
    EXPECT_EQ(OnScreen(), 1);
}

TEST_F(WavesTest, AnEnemyWithoutItsPictureNeverEnters) {
    static constexpr ENEMY_DEF kUnknown{"enemy unknown", "?", 10, 1, 100, "missile laser", 0};
    LIVE_ENEMY* e = AddEnemy(kUnknown);
    e->pathLength = 3;
    Waiting("enemy 01", 1, 100, 200);
    Frames(1);
    EXPECT_EQ(OnScreen(), 0);
    EXPECT_EQ(game->enemy.nextArrivalFrame, 0) << "the unknown one waits from frame 0";
    Frames(100);
    EXPECT_EQ(OnScreen(), 1);
}

namespace {

// The scene's enemy objects by record: every one shows a live record, and no record twice.
void ExpectOneObjectPerRecord(int frame) {
    std::map<const void*, int> objects;
    QELT* scene = game->gameScene;
    for (int i = 0; i < scene->ObjectCount(); ++i) {
        const QELT_OBJECT* o = scene->ObjectAt(i);
        if (o->Name().rfind("enemy", 0) != 0)
            continue;
        ASSERT_GE(game->enemy.live.FindRecord(static_cast<LIVE_ENEMY*>(o->record)), 0)
            << "frame " << frame << ": " << o->Name() << " shows a deleted record";
        EXPECT_EQ(++objects[AsEnemy(o)], 1) << "frame " << frame << ": " << o->Name();
    }
}

}  // namespace

// An EMP shot meets an enemy in the frame it enters. Shocked, it drifts without reaching its
// first waypoint, so its path index stays 0 for two seconds: it must not be brought on screen a
// second time, and once destroyed no object may be left showing its deleted record.
TEST_F(WavesTest, AnEnemyShockedInItsEntryFrameIsOnScreenOnce) {
    LIVE_ENEMY* e = Waiting("enemy 01", 0, 0, 300);
    e->pathY[0] = 200;
    e->hitPoints = e->maxHitPoints = 1000;  // the shot's damage leaves it alive
    Waiting("enemy 01", 0, 2000, 600);      // the next one comes much later
    ASSERT_NE(LaunchMissile("missile emp", 300, 200, 0, false, true), nullptr);
    BattleFrames(1);
    ASSERT_EQ(OnScreen(), 1);
    ASSERT_GT(e->empShock, 25) << "shocked in the frame it entered, for longer than the entry gap";
    ASSERT_EQ(e->pathIndex, 0);
    for (int f = 1; f < 60; ++f) {
        BattleFrames(1);
        ExpectOneObjectPerRecord(f);
        if (HasFailure())
            break;  // on to the destruction, which a second object would outlive
    }
    EXPECT_EQ(e->appearances, 1);
    EXPECT_GT(e->empShock, 0) << "the shock is not reset by a second entry";
    QELT_OBJECT* o = game->gameScene->FindObject("enemy 01");
    ASSERT_NE(o, nullptr);
    DestroyEnemy(o, e, false);
    for (int f = 60; f < 120; ++f) {
        BattleFrames(1);  // a second object would step the deleted record here
        ExpectOneObjectPerRecord(f);
        if (HasFailure())
            break;
    }
    EXPECT_EQ(game->enemy.live.Count(), 1);
}

// A whole generated sector flown by the enemies alone: nobody shoots them, so they keep coming
// back; the count of live enemies never changes and they never all leave for good.
TEST_F(WavesTest, AGeneratedSectorKeepsComingBack) {
    Generate("ALPHA", 11, 0);
    const int enemies = game->enemy.live.Count();
    game->frameCounter = 0;
    int most = 0;
    for (int i = 0; i < 3000; ++i) {
        Frames(1);
        most = std::max(most, OnScreen());
    }
    EXPECT_EQ(game->enemy.live.Count(), enemies);
    EXPECT_GT(most, 1);
    for (int i = 0; i < game->enemy.live.Count(); ++i)
        EXPECT_GT(game->enemy.live.At(i)->appearances, 0) << game->enemy.live.At(i)->name;
}

// The boss of a battle sector comes 20 seconds into the battle, announced by boss.wav, and joins
// the squadron line as "Boss"; the whole sector runs through every rule of the battle frame.
TEST_F(WavesTest, TheBossOfABattleSectorEntersAfterTwentySeconds) {
    Generate("ALPHA", 11, 0);
    ASSERT_EQ(game->enemy.banner, "Enemy boss battle");
    game->ship.construction = game->ship.constructionCapacity = 1e9f;  // it must live to see it
    game->frameCounter = 0;
    ClearLogs();
    int entered = -1;
    for (int f = 0; f < 1100 && entered < 0; ++f) {
        BattleFrames(1);
        if (game->gameScene->FindObject("enemy boss 01") != nullptr)
            entered = f;
    }
    ASSERT_GE(entered, 1000);
    EXPECT_LT(entered, 1000 + 25 * 8) << "it waits at most for the entries queued before it";
    EXPECT_EQ(PlayCount(SND_BOSS), 1);
    BattleFrames(1);
    EXPECT_EQ(game->enemy.squadronLine.rfind("Squadron Boss", 0), 0u) << game->enemy.squadronLine;
    EXPECT_EQ(game->enemy.banner, "Enemy boss battle");
}
