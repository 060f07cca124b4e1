// Sector generation: golden tables of whole sectors, the sector-1 table worked out by hand, the
// boss events, and the kind and point draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/combat/enemies_fixture.h"

namespace {

// The golden tables live beside this file. KOSMAR_RECORD_WAVES=1 writes them anew (on purpose:
// a change of the rules or of the item table moves them); the test then fails so that the
// recording is never mistaken for a pass.
std::filesystem::path GoldenPath(const std::string& name) {
    return std::filesystem::path(__FILE__).parent_path() / "golden" / (name + ".txt");
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct SECTOR_CASE {
    const char* area;
    int sector;
    int mark;
    const char* golden;
    const char* banner;
};

void PrintTo(const SECTOR_CASE& c, std::ostream* out) {
    *out << c.area << " sector " << c.sector << " mark " << c.mark;
}

class GoldenSectorTest : public EnemiesTest, public ::testing::WithParamInterface<SECTOR_CASE> {};

}  // namespace

TEST_P(GoldenSectorTest, GivesTheRecordedTable) {
    const SECTOR_CASE& c = GetParam();
    Generate(c.area, c.sector, c.mark);
    const std::string table = SectorTable();
    EXPECT_EQ(game->enemy.banner, c.banner);
    const std::filesystem::path path = GoldenPath(c.golden);
    const char* record = std::getenv("KOSMAR_RECORD_WAVES");
    if (record != nullptr && std::string(record) == "1") {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << table;
        FAIL() << "recorded " << path;
    }
    EXPECT_EQ(table, ReadFile(path))
        << "re-record with KOSMAR_RECORD_WAVES=1 if the change is meant";

    // The same seeding gives the same sector again, also after another sector was made.
    Generate("another area", 50, 0);
    Generate(c.area, c.sector, c.mark);
    EXPECT_EQ(SectorTable(), table);
}

INSTANTIATE_TEST_SUITE_P(
    Sectors, GoldenSectorTest,
    ::testing::Values(SECTOR_CASE{"ALPHA", 1, 0, "alpha_01", ""},
                      SECTOR_CASE{"ALPHA", 10, 0, "alpha_10", "Enemy boss raid"},
                      SECTOR_CASE{"ALPHA", 11, 0, "alpha_11", "Enemy boss battle"},
                      SECTOR_CASE{"ALPHA", 26, 0, "alpha_26", ""},
                      SECTOR_CASE{"ALPHA", 99, 0, "alpha_99_battle", "Enemy boss battle"},
                      SECTOR_CASE{"ALPHA", 99, 99, "alpha_99_revenge", "Enemy boss revenge"}),
    [](const ::testing::TestParamInfo<SECTOR_CASE>& param) {
        return std::string(param.param.golden);
    });

// Sector 1 of ALPHA, worked out by hand from the rules. The seed text "1ALPHA1" gives the state
// 30467; each draw seeded(n) returns state mod (n + 1) and moves the state on.
//   squadron count: seeded(1) on 30467 = 1, so f = 1 + 0.25 - 0.05 = 1.2: squadrons 0 and 1.
//   plan 0: entry random seeded(1) = 1, exit random = 1, waypoints seeded(1) = 0 -> 1,
//           waypoint (seeded(800) = 612 + 80, seeded(483) = 309 + 80) = (692, 389),
//           shared seeded(9) = 9, kind mode seeded(2) = 2, kind seeded(1) = 1 -> n < 0 ->
//           "enemy 01", entry x seeded(1160) = 1064 - 100, exit x seeded(1160) = 476 - 100.
//   plan 1: entry random 0, exit random 1, waypoint (374, 279), shared 6, kind mode 2, entry
//           (599, -100), exit x 586.
//   no boss event (sector 1 is none of the tests); budget 1 x 200 / (99 / 15 + 1) = 26.3.
//   pass 1: squadron 0's gate seeded(3) on 40568 = 0: a member. Kind mode 2 draws afresh
//           (seeded(1) = 1: "enemy 01"); entry random: (seeded(1160) = 435 - 100, -100); the
//           waypoint is shared; exit random: (seeded(1160) = 160 - 100, -100). The drop at level
//           1 walks the nine item rows whose band holds level 1, lighter ones only after a win:
//           shield 01 seeded(15) = 10, armor 01 seeded(6) = 5, armor 02 seeded(48) = 38,
//           armor 03 seeded(108) = 108, weapon laser seeded(36) = 1, weapon death ray 2
//           seeded(2160) = 1610, energy 01 seeded(24) = 20, energy 02 seeded(72) = 70, energy
//           03 seeded(144) = 118: no row wins, no drop. Budget 26.3 - 25 = 1.3.
//           Squadron 1's gate seeded(3) on 3006 = 2: none.
//   pass 2: squadron 0's gate seeded(3) on 52640 = 0: a member, kind seeded(1) = 1, entry
//           (544 - 100, -100), the shared waypoint, exit (141 - 100, -100); the nine drop draws
//           1, 1, 30, 43, 4, 2158, 13, 32, 37 win nothing. Squadron 1's gate seeded(3) = 1: none.
//           Budget -23.7: the fill ends.
//   entry times: squadron 0 has both, at frame 0, speed 4; squadron 1 has none and is skipped.
TEST_F(EnemiesTest, SectorOneOfAlphaAsWorkedOutByHand) {
    Generate("ALPHA", 1, 0);
    const NAMELIST<LIVE_ENEMY>& live = game->enemy.live;
    ASSERT_EQ(live.Count(), 2);
    struct EXPECTED {
        const char* name;
        float x0, x2;
    };
    const EXPECTED expected[] = {{"enemy 01 0", 335, 60}, {"enemy 01 1", 444, 41}};
    for (int i = 0; i < 2; ++i) {
        const LIVE_ENEMY* e = live.At(i);
        const EXPECTED& x = expected[i];
        SCOPED_TRACE(x.name);
        EXPECT_STREQ(e->name, x.name);
        EXPECT_STREQ(e->row->name, "enemy 01");
        EXPECT_EQ(e->squadron, 0);
        EXPECT_EQ(e->entryFrame, 0);
        EXPECT_EQ(e->speed, 4.0f);
        ASSERT_EQ(e->pathLength, 3);
        EXPECT_EQ(e->pathX[0], x.x0);
        EXPECT_EQ(e->pathY[0], -100);
        EXPECT_EQ(e->pathX[1], 692);
        EXPECT_EQ(e->pathY[1], 389);
        EXPECT_EQ(e->pathX[2], x.x2);
        EXPECT_EQ(e->pathY[2], -100);
        EXPECT_STREQ(e->dropName, "");
    }
    EXPECT_EQ(game->enemy.targets, 2);
    EXPECT_EQ(game->enemy.totalHitPoints, 50);
    EXPECT_EQ(game->enemy.banner, "");
}

// Sector 1 is Spiners only, two or three of them (three when, after the first member, one pass
// gives both squadrons a member), each with one waypoint, in from the top and out at the top.
TEST_F(EnemiesTest, SectorOneIsTwoOrThreeSpinersInEveryArea) {
    const char* areas[] = {"ALPHA", "Tarnwillow", "Kestrel-7", "a",         "Zeta Reach",
                           "<<>>",  "0",          "Q",         "Mira",      "Nebula 9",
                           "x-ray", "Y&Z",        "B.C",       "deep+space"};
    for (const char* area : areas) {
        SCOPED_TRACE(area);
        Generate(area, 1, 0);
        const NAMELIST<LIVE_ENEMY>& live = game->enemy.live;
        EXPECT_GE(live.Count(), 2);
        EXPECT_LE(live.Count(), 3);
        for (int i = 0; i < live.Count(); ++i) {
            const LIVE_ENEMY* e = live.At(i);
            EXPECT_STREQ(e->row->name, "enemy 01");
            EXPECT_EQ(e->pathLength, 3);
            EXPECT_EQ(e->pathY[0], -100);
            EXPECT_EQ(e->pathY[2], -100);
        }
    }
}

// Squadrons are numbered without gaps in the order they were planned; each flies at its slowest
// member's speed, and each comes (8 - s / 15) seconds per member of the one before after it.
TEST_F(EnemiesTest, SquadronsComeOneAfterAnotherAtTheirSlowestSpeed) {
    const int sectors[] = {1, 10, 26, 45, 73, 99};
    for (int sector : sectors) {
        SCOPED_TRACE(sector);
        Generate("ALPHA", sector, 0);
        const NAMELIST<LIVE_ENEMY>& live = game->enemy.live;
        int groups = 0;
        for (int i = 0; i < live.Count(); ++i) groups = std::max(groups, live.At(i)->squadron + 1);
        int t = 0;
        for (int g = 0; g < groups; ++g) {
            int members = 0;
            float slowest = 1e9f;
            float speed = -1;
            for (int i = 0; i < live.Count(); ++i) {
                const LIVE_ENEMY* e = live.At(i);
                if (e->squadron != g)
                    continue;
                ++members;
                EXPECT_EQ(e->entryFrame, t);
                const int row = game->enemy.mainCatalogue.Find(e->row->name);
                slowest = std::min(slowest, game->enemy.mainCatalogue.At(row)->speed);
                if (speed < 0)
                    speed = e->speed;
                EXPECT_EQ(e->speed, speed);
            }
            ASSERT_GT(members, 0) << "squadron " << g << " has no member";
            EXPECT_NEAR(speed, slowest, 0.0005f);
            t = static_cast<int>((8 - sector / 15.0f) * 50 * members + t);
        }
    }
}

// Before sector 26 every squadron comes in at the top and leaves at the top; the boss always
// comes from the top and leaves at the bottom.
TEST_F(EnemiesTest, SidesOpenFromSectorTwentySix) {
    for (int sector = 1; sector <= 25; ++sector) {
        Generate("ALPHA", sector, 0);
        const NAMELIST<LIVE_ENEMY>& live = game->enemy.live;
        for (int i = 0; i < live.Count(); ++i) {
            const LIVE_ENEMY* e = live.At(i);
            SCOPED_TRACE(std::string(e->name) + " in sector " + std::to_string(sector));
            EXPECT_EQ(e->pathY[0], -100);
            EXPECT_EQ(e->pathY[e->pathLength - 1], e->squadron < 0 ? 1160 : -100);
        }
    }
    Generate("ALPHA", 26, 0);
    int sideEntries = 0;
    const NAMELIST<LIVE_ENEMY>& live = game->enemy.live;
    for (int i = 0; i < live.Count(); ++i)
        if (live.At(i)->pathX[0] == -100 || live.At(i)->pathX[0] == 1060)
            ++sideEntries;
    EXPECT_GT(sideEntries, 0);
}

TEST_F(EnemiesTest, BossesFightInEveryEleventhSectorUntilBeaten) {
    struct CASE {
        int sector, mark;
        const char* banner;
        const char* boss;  // null: no boss
    };
    const CASE cases[] = {
        {11, 0, "Enemy boss battle", "enemy boss 01"},
        {11, 11, "", nullptr},  // beaten in a raid before
        {22, 11, "Enemy boss battle", "enemy boss 02"},
        {88, 77, "Enemy boss battle", "enemy boss 08"},
        {99, 0, "Enemy boss battle", "enemy boss 09x"},
        {99, 88, "Enemy boss battle", "enemy boss 09x"},
        {99, 99, "Enemy boss revenge", "enemy boss 09x"},
        {12, 11, "", nullptr},
        {50, 44, "", nullptr},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE("sector " + std::to_string(c.sector) + " mark " + std::to_string(c.mark));
        Generate("ALPHA", c.sector, c.mark);
        EXPECT_EQ(game->enemy.banner, c.banner);
        const LIVE_ENEMY* boss = nullptr;
        for (int i = 0; i < game->enemy.live.Count(); ++i)
            if ((game->enemy.live.At(i)->flags & ENEMY_BOSS) != 0)
                boss = game->enemy.live.At(i);
        if (c.boss == nullptr) {
            EXPECT_EQ(boss, nullptr);
            continue;
        }
        ASSERT_NE(boss, nullptr);
        EXPECT_STREQ(boss->row->name, c.boss);
        // Spawned before every member, so it takes number 0; it comes 20 seconds in.
        EXPECT_EQ(std::string(boss->name), std::string(c.boss) + " 0");
        EXPECT_EQ(boss->squadron, -1);
        EXPECT_EQ(boss->entryFrame, 1000);
        EXPECT_EQ(boss->pathLength, 4);
        EXPECT_EQ(boss->pathY[1], 320);
        EXPECT_EQ(boss->pathY[2], 480);
        EXPECT_EQ(boss->pathY[3], 1160);
        // The revenge boss also carries drones.
        const bool revenge = std::string(c.banner) == "Enemy boss revenge";
        EXPECT_EQ((boss->flags & ENEMY_CARRIER) != 0, revenge);
    }
}

// The raid draws are made only in the two sectors before a battle, and only while the boss is
// not beaten: elsewhere generation takes nothing extra from the sequence.
TEST_F(EnemiesTest, RaidDrawsOnlyWhereARaidCanHappen) {
    // Sector 10 of ALPHA draws its raid; with the boss beaten the same seeding skips the draw, so
    // the squadrons' fill starts one draw earlier and the sector differs beyond the boss.
    Generate("ALPHA", 10, 0);
    ASSERT_EQ(game->enemy.banner, "Enemy boss raid");
    Generate("ALPHA", 10, 11);
    EXPECT_EQ(game->enemy.banner, "");
    // A raid boss has no cost in the budget and tries up to 12 drops.
    Generate("ALPHA", 10, 0);
    float members = 0;
    for (int i = 0; i < game->enemy.live.Count(); ++i)
        if ((game->enemy.live.At(i)->flags & ENEMY_BOSS) == 0)
            members += game->enemy.live.At(i)->hitPoints;
    const float budget = 10 * 200 / ((100 - 10) / 15.0f + 1);
    EXPECT_GT(members, budget);  // the last pass overspends
    EXPECT_LT(members - budget, 3 * 45 + 1);
}

TEST_F(EnemiesTest, PickEnemyKindByPosition) {
    struct BOSS_CASE {
        int sector;
        const char* kind;
    };
    const BOSS_CASE bosses[] = {{1, "enemy boss 01"},   {11, "enemy boss 01"},
                                {12, "enemy boss 02"},  {22, "enemy boss 02"},
                                {45, "enemy boss 05"},  {88, "enemy boss 08"},
                                {89, "enemy boss 09x"}, {99, "enemy boss 09x"}};
    for (const BOSS_CASE& c : bosses) {
        game->gameplay.state = 12345;
        EXPECT_STREQ(ENEMY_TABLE[PickEnemyKind(c.sector, true)].name, c.kind) << c.sector;
        EXPECT_EQ(game->gameplay.state, 12345) << "a boss is not drawn";
    }
    // Ordinary kinds: the draw seeded(min(s, 6)) + s div 3 - 5 (at least 0) counts the rows
    // without the boss flag. The state d gives the draw d.
    struct ORDINARY_CASE {
        int sector, draw;
        const char* kind;
    };
    const ORDINARY_CASE ordinary[] = {
        {1, 0, "enemy 01"},  {1, 1, "enemy 01"},  {10, 0, "enemy 01"}, {10, 6, "enemy 05"},
        {30, 0, "enemy 06"}, {30, 6, "enemy 12"}, {60, 3, "enemy 19"}, {99, 0, "enemy 29"},
        {99, 2, "enemy 31"}, {99, 3, "enemy 32"}, {99, 6, "enemy 32"},
    };
    for (const ORDINARY_CASE& c : ordinary) {
        game->gameplay.state = c.draw;
        EXPECT_STREQ(ENEMY_TABLE[PickEnemyKind(c.sector, false)].name, c.kind)
            << "sector " << c.sector << " draw " << c.draw;
    }
    // The extra row is never picked.
    for (int s = 1; s <= 99; ++s)
        for (int draw = 0; draw <= 6; ++draw) {
            game->gameplay.state = draw;
            EXPECT_STRNE(ENEMY_TABLE[PickEnemyKind(s, false)].name, "enemy boss 09");
        }
}

TEST_F(EnemiesTest, PickSquadronKindModes) {
    const int kind = 7;  // "enemy 07"
    game->gameplay.state = 5;
    EXPECT_EQ(PickSquadronKind(30, 0, kind), kind);
    EXPECT_EQ(game->gameplay.state, 5) << "mode 0 keeps the kind without drawing";
    game->gameplay.state = 0;  // seeded(3) = 0: a fresh kind, which draws seeded(6) = 0
    EXPECT_STREQ(ENEMY_TABLE[PickSquadronKind(30, 1, kind)].name, "enemy 06");
    game->gameplay.state = 2;  // seeded(3) = 2: the squadron's kind
    EXPECT_EQ(PickSquadronKind(30, 1, kind), kind);
    game->gameplay.state = 2;  // an invalid kind falls back to the first row
    EXPECT_EQ(PickSquadronKind(30, 1, 41), 0);
    game->gameplay.state = 6;
    EXPECT_STREQ(ENEMY_TABLE[PickSquadronKind(30, 2, kind)].name, "enemy 12");
    game->gameplay.state = 3;  // mode 0 with an invalid kind draws a fresh one
    EXPECT_STREQ(ENEMY_TABLE[PickSquadronKind(30, 0, -1)].name, "enemy 09");
    EXPECT_EQ(PickSquadronKind(30, 3, kind), 0);
}

TEST_F(EnemiesTest, PickPointFixedValuesDrawNothing) {
    game->gameplay.state = 4321;
    EXPECT_EQ(PickPoint(POINT_X, true, 40, SIDE_LEFT), -100);
    EXPECT_EQ(PickPoint(POINT_X, true, 40, SIDE_RIGHT), 1060);
    EXPECT_EQ(PickPoint(POINT_Y, true, 40, SIDE_TOP), -100);
    EXPECT_EQ(PickPoint(POINT_X, true, 40, 7), 0);
    EXPECT_EQ(PickPoint(POINT_Y, true, 40, 7), 0);
    EXPECT_EQ(game->gameplay.state, 4321);
    // Drawn values: state mod (n + 1) with n from the screen and the sector.
    game->gameplay.state = 1000;
    EXPECT_EQ(PickPoint(POINT_X, false, 40, 0), 1000 % 801 + 80);
    game->gameplay.state = 1000;
    EXPECT_EQ(PickPoint(POINT_Y, false, 40, 0), 1000 % 601 + 80);
    game->gameplay.state = 1000;
    EXPECT_EQ(PickPoint(POINT_X, true, 40, SIDE_TOP), 1000 % 1161 - 100);
    game->gameplay.state = 1000;
    EXPECT_EQ(PickPoint(POINT_Y, true, 40, SIDE_RIGHT), 1000 % 461 - 100);
}
