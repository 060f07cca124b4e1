// The effects list over the real particle definitions and explosion graphics.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/flow.h"
#include "gui/dialog.h"
#include "scene/effects.h"
#include "tests/app/game_fixture.h"
#include "world/game_state.h"

namespace {

// Gives the names in the list's own order, duplicates included, so a test can compare the whole
// order at once.
std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (int i = 0; i < game->effects.list.Count(); ++i)
        out.push_back(game->effects.list.NameAt(i));
    return out;
}

// Walks the table up to the row whose name is null. No update runs in between, so nothing burns
// out and the list must grow by exactly one for each row. The fixed total makes the test fail when
// a row is added or dropped, even if every spawn works.
TEST_F(GameTest, EveryCatalogueNameSpawnsAnEffect) {
    ASSERT_TRUE(Start());
    int rows = 0;
    for (const EFFECT_DEF* row = EFFECT_TABLE; row->name != nullptr; ++row) {
        SpawnEffect(game->effects, row->name, 100, 100);
        ++rows;
        ASSERT_EQ(game->effects.list.Count(), rows) << row->name;
        EXPECT_NE(game->effects.list.At(game->effects.list.Find(row->name))->system, nullptr);
    }
    EXPECT_EQ(rows, 25);
    ClearEffects(game->effects);
    EXPECT_EQ(game->effects.list.Count(), 0);
}

// The name has to match a table row exactly: a trailing space, a capital, a bare prefix or a
// missing space finds nothing. "explosion electric shock" is refused too, although
// SpawnElectricShock lists its effect under that very name, because it is not a row of the table.
TEST_F(GameTest, NearMissesOfACatalogueNameAddNothing) {
    ASSERT_TRUE(Start());
    for (const char* name : {"explosion laser ", "Explosion laser", "explosion", "",
                             "explosion electric shock", "explosionlaser"})
        SpawnEffect(game->effects, name, 10, 10);
    EXPECT_EQ(game->effects.list.Count(), 0);
}

TEST_F(GameTest, ALineEffectLastsFiveUpdatesAndIsDrawnMeanwhile) {
    ASSERT_TRUE(Start());
    SpawnMineShock(game->effects, 10, 20, 300, 400);
    // Drawing comes before the update in each round, so the line is seen five times: the count is
    // still 1 after updates one to four and drops to 0 after the fifth. The null ship shows that
    // this effect needs none.
    for (int update = 1; update <= 5; ++update) {
        head->ClearLogs();
        RenderEffects(game->effects);
        ASSERT_EQ(head->LineLog().size(), 1u) << update;
        EXPECT_EQ(head->LineLog()[0].color, 0xFFFF8000u);
        UpdateEffects(game->effects, nullptr);
        EXPECT_EQ(game->effects.list.Count(), update < 5 ? 1 : 0) << update;
    }
}

TEST_F(GameTest, TheShockBeamsAreDrawnInNineSegments) {
    ASSERT_TRUE(Start());
    SpawnDragonShock(game->effects, 0, 0, 100, 0);
    head->ClearLogs();
    RenderEffects(game->effects);
    const auto& lines = head->LineLog();
    ASSERT_EQ(lines.size(), 9u);
    // The beam grows more opaque along its way, by 18 a segment from 17 to 161. The alpha goes
    // into the top byte, so the first colour is 0x11FE4F4F. With the end point at x = 100 the
    // segments end at 10, 20 and so on up to 90; the last tenth is not drawn.
    const uint32_t alphas[9] = {17, 35, 53, 71, 89, 107, 125, 143, 161};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(lines[i].color, (alphas[i] << 24) | 0x00FE4F4Fu);
        EXPECT_FLOAT_EQ(lines[i].x2, 10.0f * (i + 1));
    }
    ClearEffects(game->effects);

    SpawnElectricShock(game->effects, 0, 0, 100, 50);
    head->ClearLogs();
    // Seeded directly before the drawing, because a rand() call in between would shift the
    // sequence that the loop below repeats.
    std::srand(4242);
    RenderEffects(game->effects);
    ASSERT_EQ(head->LineLog().size(), 9u);
    // Worked out from the rule with the C library generator seeded alike: segment i ends at the
    // i-th tenth of the way, (10 i, 5 i), moved by a jitter whose x is drawn before its y, each
    // rand() % 30 - 15; it starts where the previous segment ended, the first at the start point.
    std::srand(4242);
    // Holds the jitter of the previous segment's end; zero at first, since the beam starts exactly
    // at its start point.
    float px = 0, py = 0;
    for (int i = 1; i <= 9; ++i) {
        // Each jitter lies between -15 and 14. Segment 3 would end at (30, 15); with jitters of
        // -15 and 14 it ends at (15, 29), and segment 4 starts there. The two draws are separate
        // statements to keep x before y.
        float jx = static_cast<float>(std::rand() % 30 - 15);
        float jy = static_cast<float>(std::rand() % 30 - 15);
        const hgeLineLogEntry& l = head->LineLog()[static_cast<size_t>(i - 1)];
        EXPECT_EQ(l.color, 0xFFFFFFFFu);
        EXPECT_FLOAT_EQ(l.x1, 10.0f * (i - 1) + px) << i;
        EXPECT_FLOAT_EQ(l.y1, 5.0f * (i - 1) + py) << i;
        EXPECT_FLOAT_EQ(l.x2, 10.0f * i + jx) << i;
        EXPECT_FLOAT_EQ(l.y2, 5.0f * i + jy) << i;
        px = jx;
        py = jy;
    }
}

TEST_F(GameTest, EffectsAreDrawnInNameOrderTheNewestOfANameFirst) {
    ASSERT_TRUE(Start());
    // Spawned in reverse order of name, so the expected order can only come from sorting and not
    // from the order of spawning.
    SpawnElectricShock(game->effects, 0, 0, 1, 1);
    SpawnEffect(game->effects, "explosion bomb", 0, 0);
    SpawnEffect(game->effects, "explosion achi", 0, 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"explosion achi", "explosion bomb",
                                                 "explosion electric shock"}));
    SpawnEffect(game->effects, "explosion laser", 1, 1);
    // Kept as a pointer because the index does not last: the second effect of the same name goes
    // in front and moves this one back by one. Find gives the first of equal names, which is the
    // newest.
    EFFECT* older = game->effects.list.At(game->effects.list.Find("explosion laser"));
    SpawnEffect(game->effects, "explosion laser", 2, 2);
    int first = game->effects.list.Find("explosion laser");
    EXPECT_NE(game->effects.list.At(first), older);
    EXPECT_EQ(game->effects.list.At(first + 1), older);
}

TEST_F(GameTest, ParticleEffectsBurnOutAndAreRemoved) {
    ASSERT_TRUE(Start());
    SpawnEffect(game->effects, "explosion enemy", 300, 300);
    int updates = 0;
    // The limit of 3000 updates ends the loop for an effect that never burns out, and the check
    // for an empty list then fails instead of the test hanging.
    while (game->effects.list.Count() > 0 && updates < 50 * 60) {
        UpdateEffects(game->effects, nullptr);
        ++updates;
    }
    EXPECT_EQ(game->effects.list.Count(), 0);
    EXPECT_GT(updates, 1);
}

TEST_F(GameTest, TheAchievementSparkleFollowsTheShipAndItsTrailDoesNot) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 1);
    // Both effects start at (100, 100) and get the same update with the ship, so a difference in
    // position afterwards comes from the effect's name alone. The sparkle is set 16 above the
    // ship's position.
    SpawnEffect(game->effects, "explosion achi", 100, 100);
    SpawnEffect(game->effects, "explosion achifly", 100, 100);
    UpdateEffects(game->effects, game->playerShip);
    float x = 0, y = 0;
    game->effects.list.At(game->effects.list.Find("explosion achi"))->system->GetPosition(&x, &y);
    EXPECT_FLOAT_EQ(x, game->playerShip->X());
    EXPECT_FLOAT_EQ(y, game->playerShip->Y() - 16);
    game->effects.list.At(game->effects.list.Find("explosion achifly"))
        ->system->GetPosition(&x, &y);
    EXPECT_FLOAT_EQ(x, 100);
    EXPECT_FLOAT_EQ(y, 100);
}

}  // namespace

namespace {

TEST_F(GameTest, ExplosionsShowOverTheSector) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 1);
    game->dialogs[DIALOG_READY].visible = false;
    head->SetMousePos(480, 600);
    const char* names[] = {"explosion enemy", "explosion bomb", "explosion plasma",
                           "explosion nuclear", "explosion emp"};
    // Spread along one row at x = 160, 320, 480, 640 and 800, so the explosions stand side by side
    // in the picture, above the three beams.
    for (int i = 0; i < 5; ++i) SpawnEffect(game->effects, names[i], 160.0f + 160 * i, 300);
    SpawnElectricShock(game->effects, 100, 500, 400, 600);
    SpawnMineShock(game->effects, 500, 500, 800, 600);
    SpawnDragonShock(game->effects, 300, 700, 700, 700);
    // Four steps stay below the five updates after which a mine shock is gone. Eight effects were
    // spawned, so more than five left means that at least one beam is still listed beside the
    // explosions.
    Step(4);
    Snapshot("12_effects");
    EXPECT_GT(game->effects.list.Count(), 5);
}

}  // namespace
