// The item table as transcribed, and the catalogue built from it.
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "combat/items.h"
#include "data/graphics_def.h"
#include "data/missile_def.h"
#include "ship/items_catalogue.h"
#include "tests/support/rules_fixture.h"

namespace {

// Checks the item table row by row and the catalogue that the game builds from it. TableRows
// counts up to the first row with an empty name, and the table tests take their loop bounds from
// it. WEAPON_TABLE and GRAPHICS_TABLE end the same way and are searched for the names the items
// refer to. The catalogue tests need the rules fixture's game, the table tests only the constant
// data.
int TableRows() {
    int n = 0;
    while (ITEM_TABLE[n].name[0] != '\0') ++n;
    return n;
}

TEST(ItemTableTest, NinetyThreeRowsEndedByAnEmptyRow) {
    // A fatal check, because the next line reads row 93 as the end row.
    ASSERT_EQ(TableRows(), 93);
    const ITEM_DEF& end = ITEM_TABLE[93];
    EXPECT_EQ(end.displayName[0], '\0');
    EXPECT_EQ(end.valueA, 0);
    EXPECT_EQ(end.level, 0);
    EXPECT_EQ(end.spread, 0);
}

TEST(ItemTableTest, ColumnsAddUpToTheSumsOfTheList) {
    // Sums and text lengths of the whole list: a digit or a letter copied wrong changes them.
    double a = 0, b = 0, repair = 0;
    long level = 0, spread = 0;
    std::size_t characters = 0;
    for (int i = 0; i < TableRows(); ++i) {
        const ITEM_DEF& r = ITEM_TABLE[i];
        a += r.valueA;
        b += r.valueB;
        repair += r.repairValue;
        level += r.level;
        spread += r.spread;
        characters += std::strlen(r.name) + std::strlen(r.displayName) + std::strlen(r.text);
    }
    // Fractions such as 0.01f are not exact in binary, so this sum gets a tolerance. Rows that
    // change places leave the sums as they are; the test of telling rows pins positions.
    EXPECT_NEAR(a, 48081.25, 1e-3);
    EXPECT_DOUBLE_EQ(b, 7548);
    EXPECT_DOUBLE_EQ(repair, 12225);
    EXPECT_EQ(level, 4108);
    EXPECT_EQ(spread, 1151);
    EXPECT_EQ(characters, 3888u);
}

TEST(ItemTableTest, TellingRows) {
    const ITEM_DEF* t = ITEM_TABLE;
    EXPECT_STREQ(t[0].name, "item shield 01");
    EXPECT_STREQ(t[0].displayName, "Small");
    EXPECT_STREQ(t[33].name, "item weapon bomb 3");
    EXPECT_STREQ(t[33].text, "weapon bomb chisel");
    EXPECT_STREQ(t[33].displayName, "");
    EXPECT_STREQ(t[50].name, "item energy base");
    // Spread 0 makes the drop weight 0 at every level, which keeps this kind out of the drops.
    EXPECT_EQ(t[50].spread, 0);
    // The f matters: 0.01f and the double 0.01 are different numbers, and this compare is exact.
    EXPECT_EQ(t[79].valueA, 0.01f);
    // Both percent signs are stored in the text and count as two characters in the length sum.
    EXPECT_STREQ(t[90].text, "Drain tank 5-10 %% Energy");
    EXPECT_STREQ(t[92].name, "item special drain tank 03");
    EXPECT_EQ(t[92].level, 42);
    EXPECT_EQ(t[92].spread, 12);
    // The table is not in name order: the drop draw walks it as listed.
    EXPECT_STREQ(t[74].name, "item energy catch3 01");
    EXPECT_STREQ(t[75].name, "item energy catch2 04");
}

TEST(ItemTableTest, EveryKindHasAFamilyItsNameSaysAndPicturesOfItsName) {
    const struct {
        const char* words;
        ITEM_FAMILY family;
    } families[] = {{"item shield ", ITEM_FAMILY_SHIELD},
                    {"item armor ", ITEM_FAMILY_ARMOR},
                    {"item weapon ", ITEM_FAMILY_WEAPON},
                    {"item energy ", ITEM_FAMILY_ENERGY},
                    {"item special ", ITEM_FAMILY_SPECIAL}};
    for (int i = 0; i < TableRows(); ++i) {
        // The family check below works both ways: a name must begin with the words of its own
        // family and with those of no other.
        const ITEM_DEF& r = ITEM_TABLE[i];
        EXPECT_NE(r.family, ITEM_FAMILY_NONE) << r.name;
        // The carried objects of a panel column are found by the family's words.
        for (const auto& f : families)
            EXPECT_EQ(std::string_view(r.name).starts_with(f.words), r.family == f.family)
                << r.name;
        // A weapon item names a weapon kind; no other item does.
        bool weapon = false;
        for (const WEAPON_DEF* w = WEAPON_TABLE; w->name[0] != '\0'; ++w)
            weapon = weapon || std::strcmp(w->name, r.text) == 0;
        EXPECT_EQ(r.family == ITEM_FAMILY_WEAPON, weapon) << r.name;
        bool pictured = false;
        for (const GRAPHICS_DEF* g = GRAPHICS_TABLE; g->name[0] != '\0'; ++g)
            pictured = pictured || std::strcmp(g->name, r.name) == 0;
        EXPECT_TRUE(pictured) << r.name;
    }
}

using ItemCatalogueTest = RulesTest;

TEST_F(ItemCatalogueTest, AFreshStateKnowsEveryKindAndNoLiveItem) {
    EXPECT_EQ(game->items.catalogue.Count(), 93);
    EXPECT_EQ(game->items.live.Count(), 0);
    const ITEM_DEF* laser = FindItemKind("item weapon laser");
    ASSERT_NE(laser, nullptr);
    // The catalogue hands out the table's own row and no copy, so rows can be compared by address.
    EXPECT_EQ(laser, &ITEM_TABLE[24]);
    EXPECT_EQ(FindItemKind("item weapon Laser"), nullptr);  // case counts
    EXPECT_EQ(FindItemKind(nullptr), nullptr);
    // Gives the rebuild a live item to clear; the catalogue must come out at 93 again and not at
    // 186.
    SpawnItem("item shield 01");
    BuildItems();
    EXPECT_EQ(game->items.catalogue.Count(), 93);
    EXPECT_EQ(game->items.live.Count(), 0);
}

}  // namespace
