// The sweep's rule checks on hand-made sectors: a sound one passes, and each broken rule is
// named.
#include <gtest/gtest.h>

#include <functional>

#include "data/enemy_def.h"
#include "tests/sectors/sector_rules.h"

namespace {

// Every hand-made sector here starts from this member, whose path of 3 points, speed of 2 and 50
// hit points fit sector 5. SoundSector and Boss build on it, and Revenge on Boss; the generation
// cases then change such a sector and hand it to CheckGeneration, while the battle cases feed
// made-up frames to a SECTOR_WATCH. Changing a default here moves the sums those cases rely on.
SECTOR_ENEMY Member(const char* name, int32_t squadron, int32_t entry, float hp = 50) {
    SECTOR_ENEMY e;
    e.name = name;
    e.kind = "enemy 01";
    e.squadron = squadron;
    e.entryFrame = entry;
    e.pathLength = 3;
    e.hitPoints = hp;
    e.speed = 2;
    return e;
}

// Sector 5 of area A under mark 0, worked out by hand: no boss event (5, 6 and 7 are no
// multiples of 11); a budget of 5 × 200 / (95 / 15 + 1) = 136.4 spent by three members of 50;
// at most one waypoint (truncate(5 × 0.0625 + 1) = 1), so paths of 3 points; squadron 1 enters
// after squadron 0's two members at truncate((8 − 5 / 15) × 50 × 2) = 766.
SECTOR_PLAN SoundSector() {
    SECTOR_PLAN plan;
    plan.area = "A";
    plan.sector = 5;
    plan.mark = 0;
    // Squadron 0's two members share entry frame 0. The third member is needed for the budget as
    // well: two of 50 give 100, short of 136.4, and three give 150.
    plan.enemies = {Member("enemy 01 1", 0, 0), Member("enemy 01 2", 0, 0),
                    Member("enemy 01 3", 1, 766)};
    plan.totalHitPoints = 150;
    plan.targets = 3;
    return plan;
}

// Starts from Member and replaces what must differ. The kind has to be set again because Member
// fills in an ordinary one, and squadron -1 keeps the boss out of the numbered squadrons.
SECTOR_ENEMY Boss(float hp = 1000) {
    SECTOR_ENEMY e = Member("enemy boss 01 0", -1, SECTOR_BOSS_ENTRY_FRAME, hp);
    e.kind = "enemy boss 01";
    e.flags = ENEMY_BOSS;
    e.pathLength = 4;
    return e;
}

// Sector 99, boss beaten: the revenge, whose boss carries drones.
SECTOR_PLAN Revenge() {
    SECTOR_PLAN plan;
    plan.sector = 99;
    plan.mark = 99;
    plan.banner = "Enemy boss revenge";
    SECTOR_ENEMY boss = Boss(100000);
    // Added to the flags, not assigned, so that ENEMY_BOSS stays set beside it.
    boss.flags |= ENEMY_CARRIER;
    plan.enemies = {boss};
    // The boss is the whole sector here, so its hit points are the total and it is the one target.
    plan.totalHitPoints = 100000;
    plan.targets = 1;
    return plan;
}

TEST(SectorRules, TheBossEventsFollowTheSectorAndTheMark) {
    struct CASE {
        int32_t sector, mark;
        const char* event;
    };
    // A mark of 11 takes the battle from sector 11, while sector 99 keeps its battle up to mark 98
    // and turns to the revenge at 99. Sectors 9, 10 and 97 lie one or two before a multiple of 11,
    // where a raid is left to the sequence; 8 and 12 lie just outside.
    const CASE cases[] = {
        {11, 0, "battle"},   {11, 11, "none"}, {10, 0, "raid?"},  {9, 0, "raid?"},
        {8, 0, "none"},      {12, 11, "none"}, {99, 0, "battle"}, {99, 98, "battle"},
        {99, 99, "revenge"}, {98, 99, "none"}, {97, 0, "raid?"},  {1, 0, "none"},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(ExpectedBossEvent(c.sector, c.mark), c.event) << c.sector << " " << c.mark;
    // The budget divides in floating point: sector 1 gives 200 / (99 / 15 + 1) = 200 / 7.6 = 26.3.
    // Whole-number division would give 200 / 7 = 28.6 and miss the tolerance.
    EXPECT_NEAR(SectorBudget(1), 26.3f, 0.05f);
    EXPECT_NEAR(SectorBudget(11), 317.3f, 0.05f);
}

TEST(SectorRules, EachBrokenGenerationRuleIsNamed) {
    struct CASE {
        const char* what;
        std::function<SECTOR_PLAN()> make;
        const char* fault;  // part of a fault expected; null: none
    };
    // Each case builds a fresh sector, so one change cannot leak into the next. Totals and targets
    // are adjusted along with the enemies where a case adds or removes some, to keep the
    // bookkeeping rules out of the result.
    const CASE cases[] = {
        {"sound", SoundSector, nullptr},
        {"revenge", Revenge, nullptr},
        {"beaten boss, no event",
         [] {
             SECTOR_PLAN p = SoundSector();
             p.sector = 11;
             p.mark = 11;
             // A budget of 317.3; squadron 1 after truncate((8 − 11 / 15) × 50 × 2) = 726.
             for (SECTOR_ENEMY& e : p.enemies) e.hitPoints = 110;
             // Three members of 110 make 330, just over the budget; two would stop at 220.
             p.totalHitPoints = 330;
             p.enemies.back().entryFrame = 726;
             return p;
         },
         nullptr},
        {"a gap in the numbers",
         [] {
             SECTOR_PLAN p = SoundSector();
             p.enemies[2].squadron = 2;
             return p;
         },
         "follows squadron"},
        {"a member late",
         [] {
             SECTOR_PLAN p = SoundSector();
             p.enemies[1].entryFrame = 5;
             return p;
         },
         "its squadron 0 at 0"},
        {"entry times off the rule",
         [] {
             SECTOR_PLAN p = SoundSector();
             p.enemies[2].entryFrame = 700;
             return p;
         },
         "the entry times give 766"},
        {"a long path",
         [] {
             SECTOR_PLAN p = SoundSector();
             p.enemies[2].pathLength = 5;
             return p;
         },
         "3 to 3 in sector 5"},
        {"a member at its own pace",
         [] {
             SECTOR_PLAN p = SoundSector();
             p.enemies[1].speed = 3;
             return p;
         },
         "flies at 3"},
        {"a boss without an event",
         [] {
             SECTOR_PLAN p = SoundSector();
             p.enemies.push_back(Boss());
             // The total becomes 1150 and the targets 4, matching the added boss, so the missing
             // event is what remains wrong.
             p.totalHitPoints += 1000;
             p.targets = 4;
             return p;
         },
         "without a boss event"},
        {"a boss kind in a squadron",
         [] {
             SECTOR_PLAN p = SoundSector();
             // Kind and squadron stay those of an ordinary member, so the flag alone has to give
             // the boss away.
             p.enemies[0].flags = ENEMY_BOSS;
             return p;
         },
         "a boss kind among the squadrons"},
        {"budget not spent",
         [] {
             SECTOR_PLAN p = SoundSector();
             for (SECTOR_ENEMY& e : p.enemies) e.hitPoints = 10;
             p.totalHitPoints = 30;
             return p;
         },
         "of a budget of 136.4"},
        {"budget overspent",
         [] {
             SECTOR_PLAN p = SoundSector();
             // A last pass adds at most one member to each of the two plans: 100.
             for (const char* name : {"enemy 01 4", "enemy 01 5", "enemy 01 6"})
                 p.enemies.push_back(Member(name, 1, 766));
             // Six members of 50 make 300, which is 163.6 over the budget and so beyond the 100
             // allowed.
             p.totalHitPoints = 300;
             p.targets = 6;
             return p;
         },
         "more than a last pass"},
        {"targets miscounted",
         [] {
             SECTOR_PLAN p = SoundSector();
             p.targets = 2;
             return p;
         },
         "targets 2 for 3 enemies"},
        {"total hit points off",
         [] {
             SECTOR_PLAN p = SoundSector();
             p.totalHitPoints = 100;
             return p;
         },
         "total hit points 100.0"},
        {"the battle without its boss",
         [] {
             SECTOR_PLAN p = Revenge();
             // With mark 0 sector 99 calls for the battle instead of the revenge, so the banner
             // changes too.
             p.mark = 0;
             p.banner = "Enemy boss battle";
             p.enemies.clear();
             p.totalHitPoints = 0;
             p.targets = 0;
             return p;
         },
         "no boss for the battle"},
        {"the revenge without drones",
         [] {
             SECTOR_PLAN p = Revenge();
             // Assigning replaces both flags and so drops ENEMY_CARRIER.
             p.enemies[0].flags = ENEMY_BOSS;
             return p;
         },
         "carries no drones"},
        {"an early boss",
         [] {
             SECTOR_PLAN p = Revenge();
             p.enemies[0].entryFrame = 999;
             return p;
         },
         "the boss enters at frame 999"},
        {"a wrong banner",
         [] {
             SECTOR_PLAN p = Revenge();
             p.banner = "Enemy boss raid";
             return p;
         },
         "the boss events give \"Enemy boss revenge\""},
    };
    for (const CASE& c : cases) {
        std::vector<std::string> faults = CheckGeneration(c.make());
        if (c.fault == nullptr) {
            EXPECT_TRUE(faults.empty()) << c.what << ": " << (faults.empty() ? "" : faults[0]);
            continue;
        }
        bool named = false;
        // One matching text is enough; further faults from the same change are accepted.
        for (const std::string& f : faults) named = named || f.find(c.fault) != std::string::npos;
        EXPECT_TRUE(named) << c.what << ": " << testing::PrintToString(faults);
    }
}

// The ready dialog is down and the ship alive unless the caller changes the result. The entered
// values are indexes into the plan's enemies, not squadron numbers.
SECTOR_FRAME Frame(int32_t frame, std::vector<int32_t> squadrons, std::vector<int> entered = {}) {
    SECTOR_FRAME f;
    f.frame = frame;
    f.squadronsInScene = std::move(squadrons);
    f.entered = std::move(entered);
    return f;
}

TEST(SectorRules, EachBrokenBattleRuleIsNamed) {
    // The boss lands at index 3, after the members at 0 to 2. This plan is not put through
    // CheckGeneration, which would object to a boss in sector 5. It must outlive each watch below,
    // since SECTOR_WATCH keeps a reference to it.
    const SECTOR_PLAN plan = [] {
        SECTOR_PLAN p = SoundSector();
        p.enemies.push_back(Boss());
        return p;
    }();
    struct CASE {
        const char* what;
        std::vector<SECTOR_FRAME> frames;
        const char* fault;
    };
    SECTOR_FRAME ready = Frame(40, {0});
    ready.ready = true;
    // Enemy 2 was due at 766, so at frame 900 its entry is wrong for the destroyed ship alone.
    SECTOR_FRAME dead = Frame(900, {1}, {2});
    dead.shipAlive = false;
    // The cases sit on both sides of each limit: entries 25 frames apart pass and 24 fail, the
    // boss passes at 1000 and fails at 999. Squadrons count by distinct number, so six objects
    // numbered 0 to 4 pass as five, and the boss's -1 makes a sixth.
    const CASE cases[] = {
        {"sound",
         {Frame(0, {0}, {0}), Frame(25, {0, 0}, {1}), Frame(766, {0, 1}, {2}),
          Frame(1000, {-1, 0, 1}, {3})},
         nullptr},
        {"five squadrons and the boss", {Frame(10, {-1, 0, 1, 2, 3, 4, 4})}, "6 squadrons"},
        {"five squadrons", {Frame(10, {0, 1, 2, 3, 4, 4})}, nullptr},
        {"an enemy while ready", {ready}, "while the ready dialog shows"},
        {"an early member", {Frame(765, {1}, {2})}, "before its entry frame 766"},
        {"an early boss", {Frame(999, {-1}, {3})}, "before its entry frame 1000"},
        {"two entries close together", {Frame(0, {0}, {0}), Frame(24, {0}, {1})}, "24 frames"},
        {"an entry over a destroyed ship", {dead}, "while the ship is destroyed"},
    };
    for (const CASE& c : cases) {
        // Faults and the last entry pile up in a watch, so each case needs its own.
        SECTOR_WATCH watch(plan);
        for (const SECTOR_FRAME& f : c.frames) watch.Frame(f);
        if (c.fault == nullptr) {
            EXPECT_TRUE(watch.Faults().empty())
                << c.what << ": " << (watch.Faults().empty() ? "" : watch.Faults()[0]);
            continue;
        }
        // Stricter than the generation cases: exactly one fault, so a frame that trips a second
        // rule fails too. The assertion stops the test here, which keeps the index below within
        // bounds.
        ASSERT_EQ(watch.Faults().size(), 1u) << c.what;
        EXPECT_NE(watch.Faults()[0].find(c.fault), std::string::npos)
            << c.what << ": " << watch.Faults()[0];
    }
    SECTOR_WATCH watch(plan);
    watch.Frame(Frame(0, {0}, {0}));
    // The boss comes 13 frames after its planned 1000, which shows that the watch reports the
    // frame seen and not the one planned.
    watch.Frame(Frame(1013, {-1, 0}, {3}));
    EXPECT_EQ(watch.BossEntryFrame(), 1013);
    EXPECT_EQ(watch.Entries(), 2);
    EXPECT_EQ(watch.MostSquadrons(), 2);
}

}  // namespace
