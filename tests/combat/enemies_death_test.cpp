// The death of an enemy: plain kills, morphs and their minions, the boss-beaten mark.
#include <gtest/gtest.h>

#include <cmath>

#include "core/angles.h"
#include "tests/combat/enemies_fixture.h"

namespace {

// The live enemies of a kind, in list order.
std::vector<LIVE_ENEMY*> LiveOfKind(const char* kind) {
    // The kind is matched on the row's name, since a live enemy's own name also carries a number,
    // as in "enemy 25 1".
    std::vector<LIVE_ENEMY*> found;
    const NAMELIST<LIVE_ENEMY>& live = game->enemy.live;
    for (int i = 0; i < live.Count(); ++i)
        if (std::string(live.At(i)->row->name) == kind)
            found.push_back(live.At(i));
    return found;
}

}  // namespace

TEST_F(EnemiesTest, APlainDeathExplodesAndRemovesTheEnemy) {
    QELT_OBJECT* o = PutEnemy("enemy 05", 320, 240);
    DestroyEnemy(o, Record(o), true);
    EXPECT_EQ(game->enemy.live.Count(), 0);
    EXPECT_EQ(game->gameScene->FindObject("enemy 05"), nullptr);
    // ASSERT rather than EXPECT: the next line reads the last log entry, so there must be one.
    ASSERT_EQ(PlayCount(SND_ENEMY_KILL), 1);
    const hgeSoundLogEntry& s = head->SoundLog().back();
    EXPECT_EQ(s.volume, 80);
    EXPECT_EQ(s.pan, static_cast<int>(PanFromX(320)));
    // Pitch 0.5 + 0.02 x RandomBelow(10): one of ten steps from 0.5 to 0.68.
    const float step = (s.pitch - 0.5f) / 0.02f;
    // A pitch on one of the ten steps gives a whole number here. The tolerance, like the 0.681
    // below, absorbs float rounding.
    EXPECT_NEAR(step, std::round(step), 1e-3f);
    EXPECT_GE(s.pitch, 0.5f);
    EXPECT_LE(s.pitch, 0.681f);
}

TEST_F(EnemiesTest, ShadowMorfBecomesAShadowKillerCarryingTheDrop) {
    AddCatalogueGraphics();
    // The last two numbers become path point 1, which the killer is expected to inherit along with
    // the index.
    QELT_OBJECT* o = PutEnemy("enemy 32", 300, 400, 700, 900);
    LIVE_ENEMY* morf = Record(o);
    // Each carried field gets a distinctive value, so a copied field cannot be mistaken for a
    // freshly spawned default.
    CopyName(morf->dropName, "item armor 01");
    morf->squadron = 4;
    morf->appearances = 3;
    morf->heading = 1.25f;
    game->enemy.totalHitPoints = 180;
    const float targets = game->enemy.targets;
    DestroyEnemy(o, morf, true);

    const std::vector<LIVE_ENEMY*> killers = LiveOfKind("enemy 31");
    ASSERT_EQ(killers.size(), 1u);
    EXPECT_EQ(game->enemy.live.Count(), 1) << "the Morf itself is gone";
    const LIVE_ENEMY* k = killers[0];
    EXPECT_EQ(k->hitPoints, 100);
    EXPECT_EQ(k->maxHitPoints, 100);
    EXPECT_STREQ(k->dropName, "item armor 01");
    EXPECT_EQ(k->heading, 1.25f);
    EXPECT_EQ(k->squadron, 4);
    EXPECT_EQ(k->appearances, 3);
    EXPECT_EQ(k->pathIndex, 1);
    EXPECT_EQ(k->pathX[1], 700);
    EXPECT_EQ(game->enemy.targets, targets) << "a Morf's change is no new target";
    // The killer's 100 hit points are added to the 180 set above, and nothing is subtracted for
    // the Morf.
    EXPECT_EQ(game->enemy.totalHitPoints, 280);
    QELT_OBJECT* ko = game->gameScene->FindObject("enemy 31");
    ASSERT_NE(ko, nullptr);
    // Scene object and live record must be paired, because StepEnemy and DestroyEnemy take both.
    // The object goes by the bare kind name, the record by a numbered one.
    EXPECT_EQ(ko->record, k);
    EXPECT_EQ(ko->X(), 300);
    EXPECT_EQ(ko->Depth(), LAYER_ENEMY);
    EXPECT_TRUE(Played(SND_MORF, 100, static_cast<int>(PanFromX(300))));
    EXPECT_EQ(PlayCount(SND_ENEMY_KILL), 0) << "a morph is no kill";
}

// AddCatalogueGraphics is not called here, so the killer has no picture to be shown with. The Morf
// then leaves without a successor and without either sound.
TEST_F(EnemiesTest, WithoutTheMinionsPictureTheMorfJustVanishes) {
    QELT_OBJECT* o = PutEnemy("enemy 32", 300, 400);
    DestroyEnemy(o, Record(o), true);
    EXPECT_EQ(game->enemy.live.Count(), 0);
    EXPECT_EQ(PlayCount(SND_MORF), 0);
    EXPECT_EQ(PlayCount(SND_ENEMY_KILL), 0);
}

TEST_F(EnemiesTest, BossesBreakIntoTheirMinions) {
    AddCatalogueGraphics();
    struct CASE {
        const char* boss;
        const char* minion;
        int count;
        // Heading step in radians from one minion to the next, HALF_TURN being 180 degrees.
        float turn;
        const char* extraMinion;  // the Break Boss's Shadow Star
    };
    // Count times turn closes a full circle in each row: 4 x 90, 5 x 72 and 3 x 120 degrees.
    const CASE cases[] = {
        {"enemy boss 07", "enemy 25", 4, HALF_TURN / 2, "enemy 27"},
        {"enemy boss 08", "enemy 31", 5, 0.4f * HALF_TURN, nullptr},
        {"enemy boss 09x", "enemy boss 09", 3, 2 * HALF_TURN / 3, nullptr},
    };
    game->sectorNumber = 99;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.boss);
        // Clears the minions left by the previous case and restarts the name sequence at 0. The
        // boss is put in first, which is why its minions are looked up from number 1.
        ResetEnemies(false);
        QELT_OBJECT* o = PutEnemy(c.boss, 480, 300);
        LIVE_ENEMY* boss = Record(o);
        boss->heading = 0.5f;
        boss->squadron = -1;
        CopyName(boss->dropName, "item special turion");
        // Read after the boss has been put in, so the difference checked later is due to its death
        // alone.
        const float targets = game->enemy.targets;
        DestroyEnemy(o, boss, true);
        const std::vector<LIVE_ENEMY*> minions = LiveOfKind(c.minion);
        ASSERT_EQ(static_cast<int>(minions.size()), c.count);
        // Made in order: the first takes the drop, each turned one step further.
        for (int k = 0; k < c.count; ++k) {
            const LIVE_ENEMY* m = game->enemy.live.At(
                game->enemy.live.Find(std::string(c.minion) + " " + std::to_string(1 + k)));
            ASSERT_NE(m, nullptr);
            // For the Break Boss the fourth minion (k = 3) heads 0.5 + 3 x 1.5708, about 5.212.
            EXPECT_NEAR(m->heading, 0.5f + k * c.turn, 1e-5f);
            EXPECT_EQ(m->squadron, -1);
            EXPECT_STREQ(m->dropName, k == 0 ? "item special turion" : "");
        }
        const int extra = c.extraMinion != nullptr ? 1 : 0;
        if (extra != 0) {
            const std::vector<LIVE_ENEMY*> stars = LiveOfKind(c.extraMinion);
            ASSERT_EQ(stars.size(), 1u);
            // 45 degrees from the boss's heading, halfway between the first two minions at 0 and
            // 90.
            EXPECT_NEAR(stars[0]->heading, 0.5f + HALF_TURN / 4, 1e-5f);
        }
        // Unlike a Morf's change, a break-up raises the target count: by 4 + 1 = 5 for the Break
        // Boss.
        EXPECT_EQ(game->enemy.targets, targets + c.count + extra);
        EXPECT_EQ(game->enemy.live.Count(), c.count + extra);
        EXPECT_EQ(game->bossBeatenMark, 99);
    }
    // The Colony's minions come from the extra table: bosses themselves.
    const std::vector<LIVE_ENEMY*> ravagers = LiveOfKind("enemy boss 09");
    // The list still holds the minions of the last case, so the Colony must stay the final row of
    // the table.
    ASSERT_FALSE(ravagers.empty());
    EXPECT_EQ(ravagers[0]->flags & ENEMY_BOSS, ENEMY_BOSS);
    EXPECT_EQ(ravagers[0]->hitPoints, 2650);
}

TEST_F(EnemiesTest, ABossDeathMarksItsElevenSectorsBeaten) {
    struct CASE {
        int sector;
        int mark;
        bool bannerCleared;
    };
    // The mark is the sector rounded up to a multiple of 11: 10 gives 11, 12 gives 22, 98 gives
    // 99. The banner survives only where the sector is itself such a multiple.
    const CASE cases[] = {{1, 11, true},  {10, 11, true}, {11, 11, false},
                          {12, 22, true}, {98, 99, true}, {99, 99, false}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.sector);
        game->sectorNumber = c.sector;
        // Mark and banner are set afresh on each pass; otherwise the 99 left by sector 98 would
        // satisfy the check for sector 99 by itself.
        game->bossBeatenMark = 0;
        game->enemy.banner = "Enemy boss something";
        QELT_OBJECT* o = PutEnemy("enemy boss 02", 480, 300);
        DestroyEnemy(o, Record(o), true);
        EXPECT_EQ(game->bossBeatenMark, c.mark);
        EXPECT_EQ(game->enemy.banner.empty(), c.bannerCleared);
    }
    // An ordinary enemy's death leaves the mark alone.
    game->bossBeatenMark = 5;
    // The sector is still 99 from the loop, so a boss's death here would have moved the mark from
    // 5 to 99.
    QELT_OBJECT* o = PutEnemy("enemy 01", 480, 300);
    DestroyEnemy(o, Record(o), true);
    EXPECT_EQ(game->bossBeatenMark, 5);
}

// The raid boss of sector 10 killed: its battle in sector 11 is off, and so is sector 12's (its
// boss comes at 22).
TEST_F(EnemiesTest, AKilledRaidBossCancelsTheBattle) {
    Generate("ALPHA", 10, 0);
    ASSERT_EQ(game->enemy.banner, "Enemy boss raid");
    LIVE_ENEMY* boss = LiveOfKind("enemy boss 01").at(0);
    AddGraphics("enemy boss 01", 120, 90);
    // The generated boss is given a scene object by hand. Its graphics are added first because
    // FindGraphics looks them up by name, and the record is then linked as DestroyEnemy's pair.
    QELT_OBJECT* o = game->gameScene->AddObject(
        "enemy boss 01", game->gameScene->FindGraphics("enemy boss 01"), 480, 300, 0);
    o->record = boss;
    DestroyEnemy(o, boss, true);
    EXPECT_EQ(game->enemy.banner, "");
    EXPECT_EQ(game->bossBeatenMark, 11);

    for (int sector : {11, 12}) {
        // Seeding comes before the reset, which with true fills the list for the new sector; with
        // false it leaves the list empty.
        SeedSector("ALPHA", sector);
        ResetEnemies(true);
        EXPECT_EQ(game->enemy.banner, "") << sector;
        EXPECT_TRUE(LiveOfKind("enemy boss 01").empty());
        EXPECT_TRUE(LiveOfKind("enemy boss 02").empty());
    }
    // Sector 22 lies beyond the mark of 11, so its battle takes place as usual.
    SeedSector("ALPHA", 22);
    ResetEnemies(true);
    EXPECT_EQ(game->enemy.banner, "Enemy boss battle");
    EXPECT_EQ(LiveOfKind("enemy boss 02").size(), 1u);
}

// A reset between sectors takes the enemies' objects out with their records, so that no object
// is left designating a deleted record.
TEST_F(EnemiesTest, ResetTakesOutTheObjectsOfTheEnemiesItDeletes) {
    PutEnemy("enemy 01", 100, 100);
    PutEnemy("enemy 02", 200, 100);
    // The decoy's name starts like an enemy's but no record belongs to it, so a removal by name
    // prefix would be caught.
    QELT_OBJECT* other = game->gameScene->AddObject("enemy decoy", nullptr, 0, 0, 0);
    ResetEnemies(false);
    EXPECT_EQ(game->enemy.live.Count(), 0);
    EXPECT_EQ(game->gameScene->FindObject("enemy 01"), nullptr);
    EXPECT_EQ(game->gameScene->FindObject("enemy 02"), nullptr);
    EXPECT_EQ(game->gameScene->FindObject("enemy decoy"), other) << "not an enemy's object";
    EXPECT_EQ(game->enemy.targets, 0);
    EXPECT_EQ(game->enemy.sequence, 0);
    // The entry gap goes back to 25, not to zero like the counters above.
    EXPECT_EQ(game->enemy.entryGap, 25);
}
