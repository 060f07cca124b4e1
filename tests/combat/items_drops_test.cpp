// Which item an enemy carries, dropping it where the enemy died, and its fall.
#include <string>

#include "combat/items.h"
#include "core/sequence.h"
#include "tests/support/rules_fixture.h"

namespace {

// Checks the weight that decides how likely an item kind is at a level, the draw that uses it, and
// the life of a dropped item. DropWeight needs no game, while the other tests run on the rules
// fixture's game. PickDrop draws from game->gameplay, so a test seeds that first. DropItemAt lists
// a record in game->items.live and shows it as a scene object, and UpdateDrops moves that object
// and takes both away.
TEST(DropWeightTest, WeightsFollowTheLevelBand) {
    struct CASE {
        int level, itemLevel, spread, weight;
    } cases[] = {
        {1, 1, 2, 6},                  // at the level: 3 x spread
        {3, 1, 2, 12},                 // below the level: (L - a + 1) x spread x 2
        {2, 1, 2, 8},  {1, 3, 2, 36},  // above the level: (a - L + 1) x spread x 6
        {4, 1, 2, 0},                  // beyond the band
        {0, 3, 2, 0},                  // before the band
        {1, 1, 0, 0},                  // spread 0 never drops
        {5, 5, -3, 0}, {107, 95, 24, 13 * 24 * 2},
    };
    // The band is closed at both ends: with spread 2, item level 1 still weighs 12 at level 3 and
    // nothing at level 4, and item level 3 weighs 36 at level 1 and nothing at level 0.
    for (const CASE& c : cases)
        EXPECT_EQ(DropWeight(c.level, c.itemLevel, c.spread), c.weight)
            << c.level << " " << c.itemLevel << " " << c.spread;
}

using DropTest = RulesTest;

TEST_F(DropTest, ALevelOutsideEveryBandDropsNothing) {
    SeedFromText(game->gameplay, "1ALPHA1");
    // No candidate gives an empty name, which a caller has to test for before looking the kind up.
    for (int level : {-10, -2, 200, 1000}) EXPECT_EQ(PickDrop(level), "") << level;
}

TEST_F(DropTest, TheBaseSupplyIsNeverDroppedAndEveryDropFitsItsLevel) {
    int drops = 0;
    for (int sector = 1; sector <= 107; sector += 3) {
        SeedFromText(game->gameplay, std::to_string(sector) + "ALPHA" + std::to_string(sector));
        for (int i = 0; i < 20; ++i) {
            std::string kind = PickDrop(sector);
            if (kind.empty())
                continue;
            ++drops;
            EXPECT_NE(kind, "item energy base");
            const ITEM_DEF* row = FindItemKind(kind.c_str());
            ASSERT_NE(row, nullptr) << kind;
            EXPECT_GT(DropWeight(sector, row->level, row->spread), 0) << kind << " " << sector;
        }
    }
    // An empty pick is skipped above, so without this count the test would pass even if nothing
    // was ever dropped.
    EXPECT_GT(drops, 0);
}

TEST_F(DropTest, TheSameSequenceGivesTheSameDrops) {
    std::string first, second;
    SeedFromText(game->gameplay, "3ALPHA3");
    // The semicolon ends each pick, so an empty one leaves a mark too and the two strings match
    // only pick by pick.
    for (int i = 0; i < 10; ++i) first += PickDrop(3) + ";";
    SeedFromText(game->gameplay, "3ALPHA3");
    for (int i = 0; i < 10; ++i) second += PickDrop(3) + ";";
    EXPECT_EQ(first, second);
}

TEST_F(DropTest, ADropLandsOnTheItemLayerShowingItsKind) {
    AddGraphics("item armor 01", 20, 20);
    DropItemAt(300, 400, "item armor 01");
    QELT_OBJECT* o = game->gameScene->FindObject("item armor 01 0");
    ASSERT_NE(o, nullptr);
    EXPECT_FLOAT_EQ(o->X(), 300);
    EXPECT_FLOAT_EQ(o->Y(), 400);
    EXPECT_FLOAT_EQ(o->Depth(), LAYER_ITEM);
    EXPECT_EQ(o->Graphics(), game->gameScene->FindGraphics("item armor 01"));
    auto* r = static_cast<LIVE_ITEM*>(o->record);
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->row->name, "item armor 01");
    EXPECT_FLOAT_EQ(r->valueA, 20);
    // The object's record is the listed one and not a copy, found at index 0.
    EXPECT_EQ(game->items.live.FindRecord(r), 0);
}

TEST_F(DropTest, AKindWithoutPicturesOrCatalogueRowIsNotDropped) {
    DropItemAt(300, 400, "item armor 02");  // no graphics added
    DropItemAt(300, 400, "item that does not exist");
    DropItemAt(300, 400, "");
    DropItemAt(300, 400, nullptr);
    EXPECT_EQ(game->items.live.Count(), 0);
    EXPECT_EQ(game->gameScene->ObjectCount(), 0);
    // A refused drop uses up no number, so the next item that does land is still numbered 0.
    EXPECT_EQ(game->items.sequence, 0);
}

TEST_F(DropTest, DropsFallAPixelAFrameAndGoOnceBelowTheMargin) {
    AddGraphics("item shield 01", 20, 20);
    DropItemAt(300, 1059, "item shield 01");
    QELT_OBJECT* o = game->gameScene->FindObject("item shield 01 0");
    UpdateDrops(SECONDS_PER_FRAME);
    // Comparing the pointer first shows the object is still there, so its position may be read.
    ASSERT_EQ(game->gameScene->FindObject("item shield 01 0"), o);
    EXPECT_FLOAT_EQ(o->Y(), 1060);  // at the edge, not beyond it
    EXPECT_FLOAT_EQ(o->X(), 300);
    // This step would take the item to 1061, past the edge at 1060. From here on o may be gone, so
    // the object is looked up by name.
    UpdateDrops(SECONDS_PER_FRAME);
    EXPECT_EQ(game->gameScene->FindObject("item shield 01 0"), nullptr);
    EXPECT_EQ(game->items.live.Count(), 0);
}

TEST_F(DropTest, CarriedItemsAndPanelIconsDoNotFall) {
    AddGraphics("item shield 01", 20, 20);
    QELT_OBJECT* carried = game->gameScene->AddObject("mitem shield 01 0", nullptr, -100, -100, 0);
    QELT_OBJECT* icon = game->gameScene->AddObject("xitem shield", nullptr, 240, 930, 0);
    // Both names contain "item" but do not begin with it; a fall would show as -99 and 931.
    UpdateDrops(SECONDS_PER_FRAME);
    EXPECT_FLOAT_EQ(carried->Y(), -100);
    EXPECT_FLOAT_EQ(icon->Y(), 930);
}

}  // namespace
