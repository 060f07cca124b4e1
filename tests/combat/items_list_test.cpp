// Live item records: their names, numbering, removal and clearing.
#include <string>

#include "combat/items.h"
#include "tests/support/rules_fixture.h"

namespace {

using ItemListTest = RulesTest;

TEST_F(ItemListTest, ASpawnedItemCopiesItsKindUnderANumberedName) {
    ITEM_DEF* laser = SpawnItem("item weapon laser");
    ASSERT_NE(laser, nullptr);
    EXPECT_STREQ(laser->name, "item weapon laser 0");
    EXPECT_STREQ(laser->kindName, "item weapon laser");
    EXPECT_STREQ(laser->text, "weapon laser");
    EXPECT_FLOAT_EQ(laser->repairValue, 10);
    EXPECT_EQ(laser->level, 2);
    EXPECT_EQ(laser->spread, 3);
    EXPECT_EQ(laser->active, 0);
    EXPECT_EQ(laser->secondary, 0);
    ITEM_DEF* supply = SpawnItem("item energy base");
    EXPECT_STREQ(supply->name, "item energy base 1");
    EXPECT_STREQ(supply->displayName, "Base");
    EXPECT_EQ(game->items.live.Find("item energy base 1"), game->items.live.FindRecord(supply));
    // An unknown kind takes no number, so the two items spawned leave the sequence at 2.
    EXPECT_EQ(SpawnItem("item that does not exist"), nullptr);
    EXPECT_EQ(game->items.sequence, 2);
}

TEST_F(ItemListTest, LongNamesAreCutTo100Characters) {
    const std::string kind(99, 'k');
    ITEM_DEF* r = AddItemRecord(kind.c_str(), std::string(150, 'd').c_str(), 1, 2, 3,
                                std::string(120, 't').c_str(), 4, 5);
    // 99 letters, a blank and the digit 0 make 101 characters, one more than fits.
    EXPECT_EQ(std::string(r->name), kind + " ");  // the number falls off
    EXPECT_EQ(std::string(r->displayName).size(), 100u);
    EXPECT_EQ(std::string(r->text).size(), 100u);
    EXPECT_EQ(std::string(r->kindName), kind);
    // Null texts become empty strings. The number is 1 because the record before it used up 0
    // although its name lost the digit.
    ITEM_DEF* empty = AddItemRecord("x", nullptr, 0, 0, 0, nullptr, 0, 0);
    EXPECT_STREQ(empty->displayName, "");
    EXPECT_STREQ(empty->name, "x 1");
}

TEST_F(ItemListTest, RemovingIgnoresWhatIsNotListedAndClearingRestartsTheNumbers) {
    ITEM_DEF* a = SpawnItem("item shield 01");
    SpawnItem("item shield 02");
    // This record lives on the stack and was never listed, so removal has to leave it alone:
    // deleting it would be undefined behaviour.
    ITEM_DEF stranger;
    RemoveItemRecord(&stranger);
    RemoveItemRecord(static_cast<ITEM_DEF*>(nullptr));
    RemoveItemRecord(7);
    RemoveItemRecord(-1);
    EXPECT_EQ(game->items.live.Count(), 2);
    RemoveItemRecord(a);
    EXPECT_EQ(game->items.live.Count(), 1);
    // A literal 0 is an index here, not a null pointer. The remaining shield moved down to index 0
    // when the first was removed.
    RemoveItemRecord(0);
    EXPECT_EQ(game->items.live.Count(), 0);
    SpawnItem("item shield 03");
    ClearItems();
    EXPECT_EQ(game->items.live.Count(), 0);
    EXPECT_EQ(game->items.sequence, 0);
    // Without the restart this name would end in 3, as three items were spawned before the
    // clearing.
    EXPECT_STREQ(SpawnItem("item armor 01")->name, "item armor 01 0");
}

}  // namespace
