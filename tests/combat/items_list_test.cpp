// Live item records: their names, numbering, removal and clearing.
#include <string>

#include "combat/items.h"
#include "tests/support/rules_fixture.h"

namespace {

using ItemListTest = RulesTest;

// Checks how live item records are made, numbered, removed and cleared. SpawnItem looks a kind up
// by name and AddItemRecord takes the row directly; both list a record in game->items.live that
// points at its row and is named from the kind and game->items.sequence. RemoveItemRecord takes a
// record or an index, and ClearItems empties the list.
TEST_F(ItemListTest, ASpawnedItemReadsItsKindUnderANumberedName) {
    LIVE_ITEM* laser = SpawnItem("item weapon laser");
    ASSERT_NE(laser, nullptr);
    EXPECT_STREQ(laser->name, "item weapon laser 0");
    EXPECT_EQ(laser->row, FindItemKind("item weapon laser"));
    EXPECT_STREQ(laser->row->text, "weapon laser");
    EXPECT_FLOAT_EQ(laser->repairValue, 10);
    EXPECT_EQ(laser->row->level, 2);
    EXPECT_EQ(laser->row->spread, 3);
    EXPECT_EQ(laser->active, 0);
    EXPECT_EQ(laser->secondary, 0);
    LIVE_ITEM* supply = SpawnItem("item energy base");
    EXPECT_STREQ(supply->name, "item energy base 1");
    EXPECT_STREQ(supply->row->displayName, "Base");
    EXPECT_EQ(game->items.live.Find("item energy base 1"), game->items.live.FindRecord(supply));
    EXPECT_EQ(SpawnItem("item that does not exist"), nullptr);
    EXPECT_EQ(game->items.sequence, 2);
}

TEST_F(ItemListTest, ARecordStartsWithItsRowsValuesAndItsNameIsCutTo100Characters) {
    ITEM_DEF kind;
    CopyName(kind.name, std::string(99, 'k'));
    kind.valueA = 1;
    kind.valueB = 2;
    kind.repairValue = 3;
    LIVE_ITEM* r = AddItemRecord(kind);
    EXPECT_EQ(std::string(r->name), std::string(99, 'k') + " ");  // the number falls off
    EXPECT_EQ(r->row, &kind);
    EXPECT_FLOAT_EQ(r->valueA, 1);
    EXPECT_FLOAT_EQ(r->valueB, 2);
    EXPECT_FLOAT_EQ(r->repairValue, 3);
    // The record's values are its own: writing them leaves the row as it is.
    r->valueA = 7;
    EXPECT_FLOAT_EQ(kind.valueA, 1);
    // The first record used up number 0 although its name had no room to show it, so this one is
    // numbered 1.
    CopyName(kind.name, "x");
    EXPECT_STREQ(AddItemRecord(kind)->name, "x 1");
    ClearItems();  // the row ends with the test, its records go first
}

TEST_F(ItemListTest, RemovingIgnoresWhatIsNotListedAndClearingRestartsTheNumbers) {
    LIVE_ITEM* a = SpawnItem("item shield 01");
    SpawnItem("item shield 02");
    // It shares its row with a listed record but is not in the list itself, so a match must go by
    // the record's address. It lives on the stack and must never be deleted by the list.
    LIVE_ITEM stranger(*FindItemKind("item shield 01"));
    RemoveItemRecord(&stranger);
    RemoveItemRecord(static_cast<LIVE_ITEM*>(nullptr));
    RemoveItemRecord(7);
    RemoveItemRecord(-1);
    EXPECT_EQ(game->items.live.Count(), 2);
    RemoveItemRecord(a);
    EXPECT_EQ(game->items.live.Count(), 1);
    // A literal 0 is an int, so this removes by index; the second item moved up to index 0 when
    // the first one went.
    RemoveItemRecord(0);
    EXPECT_EQ(game->items.live.Count(), 0);
    SpawnItem("item shield 03");
    ClearItems();
    EXPECT_EQ(game->items.live.Count(), 0);
    EXPECT_EQ(game->items.sequence, 0);
    EXPECT_STREQ(SpawnItem("item armor 01")->name, "item armor 01 0");
}

}  // namespace
