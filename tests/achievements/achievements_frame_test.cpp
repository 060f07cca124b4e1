// Tests of the achievements' battle frame and sector end: the combo and damage windows, the
// icons' flight, the earned list and the sector's awards.
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "achievements/achievements.h"
#include "engine/hge_font.h"
#include "gui/dialog.h"
#include "scene/effects.h"
#include "tests/support/rules_fixture.h"
#include "world/achi_state.h"
#include "world/enemy_state.h"
#include "world/ship_state.h"

namespace {

// Runs the achievements frame by frame and through a sector's end, checking records, icon
// positions, sounds, effects and the list lines as drawn. Frames sets the counter, updates the
// achievements and then lets the test act, so something done in frame f is first seen by the
// update of frame f + 1. The sector fixture builds on this one, fills in the ship and enemy
// totals, and has EvaluateSector turn the counters into awards without running frames.
class AchiFrame : public RulesTest {
  protected:
    void SetUp() override {
        RulesTest::SetUp();
        AddCatalogueGraphics();
        PlaceShip(400, 800);
        game->smallFont = new hgeFont("font small.fnt");  // draws nothing, but logs its texts
    }

    static EARNED_ACHI* Earned(const char* name) {
        return game->achi.earned.At(game->achi.earned.Find(name));
    }

    // Runs frames from..to of the achievements as the frame function orders them: the update
    // first, then what the enemies and missiles of that frame do.
    template <typename LATER>
    void Frames(int from, int to, LATER later) {
        // Both ends are included, and the counter is set rather than advanced, so consecutive
        // calls must carry the numbering on themselves.
        for (int f = from; f <= to; ++f) {
            game->frameCounter = static_cast<float>(f);
            UpdateAchievements(0);
            later(f);
        }
    }

    // The lines of the earned list drawn by the render pass.
    std::vector<hgeTextLogEntry> ListLines() {
        // Cleared first, so that only the lines of this one render are returned.
        head->ClearLogs();
        RenderEarnedAchievements();
        return head->TextLog();
    }

    int EffectsNamed(const char* name) const {
        int n = 0;
        // Counts every match, because the list can hold several effects of one name and a lookup
        // could not tell one from two.
        for (int i = 0; i < game->effects.list.Count(); ++i)
            n += game->effects.list.NameAt(i) == name ? 1 : 0;
        return n;
    }
};

TEST_F(AchiFrame, TheComboWindowIsJudgedFourFramesAfterItsFirstKill) {
    // The kill at 104 is not reached by the first run, which stops at 103; the separate run below
    // makes it.
    const std::set<int> kills = {100, 102, 103, 104};
    Frames(99, 103, [&](int f) {
        if (kills.count(f))
            CountKill();
    });
    // Three kills already pass the threshold of 2, but the window opened at 100 is judged only at
    // 104.
    EXPECT_EQ(Earned("achi combo"), nullptr);
    EXPECT_EQ(game->achi.comboCount, 3);
    Frames(104, 104, [&](int f) { CountKill(); });  // judged first, then a new window opens
    ASSERT_NE(Earned("achi combo"), nullptr);
    // The kill of frame 104 comes after that frame's update, so it is left out of the 3 and counts
    // as the first of the new window.
    EXPECT_EQ(Earned("achi combo")->value, 3);
    EXPECT_EQ(game->achi.comboCount, 1);
    EXPECT_EQ(game->achi.comboStart, 104);
}

TEST_F(AchiFrame, ASingleKillIsNoCombo) {
    Frames(10, 20, [](int f) {
        if (f == 10)
            CountKill();
    });
    EXPECT_EQ(Earned("achi combo"), nullptr);
    // The window closed at frame 14 and was emptied although it earned nothing.
    EXPECT_EQ(game->achi.comboCount, 0);
}

TEST_F(AchiFrame, TheDamageWindowCollectsFourFramesOfHits) {
    struct CASE {
        float perFrame;  // damage in each of frames 50 to 53
        bool earned;
        float value;
    };
    // Each hit is added and cut to a whole number: 24.75 runs 24, 48, 72, 96 and misses 100, while
    // 30.9 runs 30, 60, 90, 120 instead of reaching 123.
    const CASE cases[] = {{24.75f, false, 0}, {25, true, 100}, {30.9f, true, 120}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.perFrame);
        ClearAchievements();
        Frames(49, 53, [&](int f) {
            if (f >= 50)
                CreditDamage(c.perFrame);
        });
        // All four hits are in, but the window that began at 50 is not judged before frame 54.
        EXPECT_EQ(game->achi.earned.Count(), 0);
        Frames(54, 54, [](int) {});
        EARNED_ACHI* damage = Earned("achi damage");
        ASSERT_EQ(damage != nullptr, c.earned);
        if (damage != nullptr) {
            EXPECT_EQ(damage->value, c.value);
        }
        // The sum starts over whether or not the window earned anything.
        EXPECT_EQ(game->achi.damageDealt, 0);
    }
}

TEST_F(AchiFrame, AnIconAppearsAtTheShipFliesToTheCornerAndJoinsTheList) {
    AwardAchievement("achi boss", 1);
    EARNED_ACHI* boss = Earned("achi boss");
    QELT_OBJECT* icon = boss->icon;
    EXPECT_FALSE(icon->visible);  // until the first frame places it

    head->ClearLogs();
    Frames(0, 0, [](int) {});
    EXPECT_EQ(boss->state, ACHI_STATE_FLYING);
    EXPECT_TRUE(icon->visible);
    EXPECT_EQ(icon->X(), 400);
    // The first frame places the icon 35 pixels above the ship.
    EXPECT_EQ(icon->Y(), 800 - 35);
    EXPECT_TRUE(Played(SND_ACHI, 90));
    EXPECT_EQ(EffectsNamed("explosion achi"), 1);
    EXPECT_EQ(boss->noticePending, 0);

    // 10 pixels a frame towards (20, 20), sparkles on even frames.
    float x = icon->X(), y = icon->Y();
    Frames(1, 2, [](int) {});
    // Two steps of 10 in one straight line make 20; the tolerance covers float rounding.
    float step = std::hypot(icon->X() - x, icon->Y() - y);
    EXPECT_NEAR(step, 20, 1e-3);
    // Only frame 2 is even here, and the frame that placed the icon left no sparkle.
    EXPECT_EQ(EffectsNamed("explosion achifly"), 1);

    for (int f = 3; boss->state == ACHI_STATE_FLYING && f < 500; ++f) Frames(f, f, [](int) {});
    ASSERT_EQ(boss->state, ACHI_STATE_ARRIVED);
    EXPECT_TRUE(icon->visible);
    // On arrival the icon jumps from its flight target to its place in the list, 7 pixels below
    // the y of its text line.
    EXPECT_EQ(icon->X(), 10);
    EXPECT_EQ(icon->Y(), 25 + 7);

    std::vector<hgeTextLogEntry> lines = ListLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Boss Killer 1");
    EXPECT_EQ(lines[0].x, 20);
    EXPECT_EQ(lines[0].y, 25);
    EXPECT_EQ(lines[0].color, 0xB0AF8B2Bu);
}

TEST_F(AchiFrame, EarlierAchievementsAreListedOnlyWhileADialogIsShown) {
    for (const char* name : {"achi boss", "achi kami", "achi shield"}) AddEarned(name)->value = 40;
    // A fraction shows that the list prints the value rounded to a whole number.
    Earned("achi shield")->value = 31.4f;
    // Makes the records count as earned in an earlier sector; fresh ones would fly and be listed
    // without a dialog.
    PrepareEarnedIcons();
    UpdateAchievements(0);
    EXPECT_TRUE(ListLines().empty());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(game->achi.earned.At(i)->icon->visible);

    const int dialogs[] = {DIALOG_READY, DIALOG_FAILED, DIALOG_COMPLETE, DIALOG_CLEANED};
    for (int slot : dialogs) {
        SCOPED_TRACE(slot);
        game->dialogs[slot].visible = true;
        UpdateAchievements(0);
        std::vector<hgeTextLogEntry> lines = ListLines();
        // In the earned list's name order.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].text, "Boss Killer 40");
        EXPECT_EQ(lines[1].text, "Crazy Kamikaze 40");
        EXPECT_EQ(lines[2].text, "Shield defender 31 % of tank");
        // Rows are 15 pixels apart, so the third one lies 30 below the first.
        EXPECT_EQ(lines[2].y, 25 + 30);
        EXPECT_EQ(lines[2].color, 0x80FFFFFFu);
        QELT_OBJECT* icon = Earned("achi shield")->icon;
        EXPECT_TRUE(icon->visible);
        EXPECT_EQ(icon->Y(), 25 + 30 + 7);
        // Hidden again so that each dialog is shown to open the list on its own.
        game->dialogs[slot].visible = false;
    }
}

TEST_F(AchiFrame, TheDroneListShowsWholeFifties) {
    struct CASE {
        float value;
        const char* line;  // null: not listed
    };
    // The shown number is rounded down to a multiple of 50, so 99 still reads 50.
    const CASE cases[] = {
        {49, nullptr}, {50, "Dron Killer 50"}, {99, "Dron Killer 50"}, {100, "Dron Killer 100"}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.value);
        ClearAchievements();
        EARNED_ACHI* dron = AddEarned("achi dron");
        dron->value = c.value;
        // The state is set by hand to skip the flight; an arrived record is listed with no dialog
        // up.
        dron->state = c.value < 50 ? ACHI_STATE_HIDDEN : ACHI_STATE_ARRIVED;
        std::vector<hgeTextLogEntry> lines = ListLines();
        ASSERT_EQ(lines.size(), c.line != nullptr ? 1u : 0u);
        if (c.line != nullptr) {
            EXPECT_EQ(lines[0].text, c.line);
        }
    }
}

// The sector end: the ship's state and the sector's counters at "Sector complete!".
class AchiSector : public AchiFrame {
  protected:
    // A neutral start: 5 seconds per target is too slow for "achi speed", and the sound armour and
    // ample energy rule out "achi veteran". Each test changes just what it measures.
    void SetUp() override {
        AchiFrame::SetUp();
        SHIP_STATE& s = game->ship;
        s.armor = 150;
        s.armorCapacity = 200;
        s.construction = 100;
        s.constructionCapacity = 100;
        s.energy = 500;
        s.energyCapacity = 600;
        game->enemy.targets = 20;
        game->enemy.totalHitPoints = 1000;
        game->battleFrames = 50 * 20 * 5;  // 5 seconds per target
    }
};

TEST_F(AchiSector, EachRatioIsMeasuredAgainstItsBase) {
    ACHI& a = game->achi;
    // 50 frames a second for 20 targets at 2.5 seconds each, 2500 frames in all.
    game->battleFrames = 50 * 20 * 2.5f;
    a.caughtEnergy = 300;
    // A run still open at the sector's end is awarded here, with no other kind of enemy needed to
    // end it.
    a.lineCount = 6;
    a.shieldEnergy = 240;
    a.enemyShots = 40;
    a.missilesDestroyed = 10;
    a.repairAmount = 120;
    a.masterDamage = 800;
    EvaluateSector();
    struct CASE {
        const char* name;
        float value;
    };
    // Caught and shield energy are measured against the energy capacity (300 and 240 of 600),
    // destroyed missiles against enemy shots (10 of 40), repair against the armour capacity (120
    // of 200) and master damage against the total hit points (800 of 1000).
    const CASE cases[] = {{"achi speed", 2.5f}, {"achi catcher", 50}, {"achi line", 6},
                          {"achi shield", 40},  {"achi shot", 25},    {"achi repair", 60},
                          {"achi master", 80}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Earned(c.name), nullptr);
        EXPECT_FLOAT_EQ(Earned(c.name)->value, c.value);
    }
    EXPECT_EQ(Earned("achi veteran"), nullptr);
}

TEST_F(AchiSector, FewEnemyShotsAreNotMeasured) {
    // Ten of ten would be a perfect 100, so it is the small number of shots that prevents the
    // award.
    game->achi.enemyShots = 10;
    game->achi.missilesDestroyed = 10;
    EvaluateSector();
    EXPECT_EQ(Earned("achi shot"), nullptr);
    game->achi.enemyShots = 11;
    EvaluateSector();
    ASSERT_NE(Earned("achi shot"), nullptr);
    // 10 of 11 shots is 90.909 percent.
    EXPECT_NEAR(Earned("achi shot")->value, 90.909f, 1e-3);
}

TEST_F(AchiSector, NoArmourRepairedWithoutArmourIsNoRatio) {
    // 0 / 0 is not a number and qualifies for nothing; 0 targets give an infinite interval.
    game->ship.armorCapacity = 0;
    game->ship.armor = 0;
    game->enemy.targets = 0;
    // Makes the master ratio 0 / 0 as well, so it fails just as the repair ratio does.
    game->enemy.totalHitPoints = 0;
    EvaluateSector();
    EXPECT_EQ(Earned("achi repair"), nullptr);
    EXPECT_EQ(Earned("achi master"), nullptr);
    EXPECT_EQ(Earned("achi speed"), nullptr);
}

TEST_F(AchiSector, AVeteranWinsBatteredAndFast) {
    struct CASE {
        const char* what;
        float armor, armorCapacity, construction, energy, secondsPerTarget;
        bool veteran;
    };
    // The first row sits just inside the limits, and each later row breaks one condition: 10
    // armour of 200 instead of 9, hull 34 of 100 instead of 33, energy 100 instead of 99, or 8
    // seconds instead of 7.9. A ship with no armour capacity does not count as battered.
    const CASE cases[] = {
        {"battered and fast", 9, 200, 33, 99, 7.9f, true},
        {"no armour at all", 0, 0, 20, 50, 2, false},
        {"armour left", 10, 200, 20, 50, 2, false},
        {"hull above a third", 0, 200, 34, 50, 2, false},
        {"energy left", 0, 200, 20, 100, 2, false},
        {"slow", 0, 200, 20, 50, 8, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        ClearAchievements();
        SHIP_STATE& s = game->ship;
        s.armor = c.armor;
        s.armorCapacity = c.armorCapacity;
        s.construction = c.construction;
        s.energy = c.energy;
        game->battleFrames = 50 * 20 * c.secondsPerTarget;
        EvaluateSector();
        EXPECT_EQ(Earned("achi veteran") != nullptr, c.veteran);
    }
    // A second veteran sector counts on.
    SHIP_STATE& s = game->ship;
    // The last row earned nothing after its clear, so the two evaluations below count 1 and then
    // 2.
    s.armor = 0;
    s.armorCapacity = 100;
    s.construction = 10;
    s.energy = 0;
    game->battleFrames = 50 * 20;
    EvaluateSector();
    EvaluateSector();
    EXPECT_EQ(Earned("achi veteran")->value, 2);
}

}  // namespace
