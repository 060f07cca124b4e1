// Names lists: sorted and insertion order, equal names, prefix runs, ownership, bad indexes.
#include "core/namelist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Exercises the names list through small records whose destructor adds to a counter of the test,
// so ownership shows up as a number. The list's first argument selects sorted or insertion order,
// the second whether it deletes its records. Records on the stack go only into lists that do not
// own them; the owning list gets records from new. Positions shift as entries are added and
// deleted, so the tests look indexes up again or adjust them.
struct RECORD {
    explicit RECORD(int v, int* deaths = nullptr) : value(v), deaths_(deaths) {}
    ~RECORD() {
        if (deaths_ != nullptr)
            ++*deaths_;
    }
    int value;
    int* deaths_;
};

// Copies the names out by index, so a whole order can be compared in one expectation.
std::vector<std::string> Names(const NAMELIST<RECORD>& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(list.NameAt(i));
    return out;
}

TEST(NameList, SortedListPutsANewEntryInFrontOfEqualNamesAndFindsItFirst) {
    RECORD older(1), newer(2), other(3);
    NAMELIST<RECORD> list(true);
    list.Add("enemy 01", &older);
    list.Add("ship", &other);
    // The new entry takes index 0 and pushes the older one to 1. Deleting it later uncovers the
    // older record again, so equal names behave like a stack.
    int at = list.Add("enemy 01", &newer);
    EXPECT_EQ(at, 0);
    EXPECT_EQ(list.Find("enemy 01"), 0);
    EXPECT_EQ(list.At(0), &newer);
    EXPECT_EQ(list.At(1), &older);
    list.Delete(0);
    EXPECT_EQ(list.At(list.Find("enemy 01")), &older);
}

TEST(NameList, UnsortedListKeepsInsertionOrderAndFindsTheEarliest) {
    RECORD first(1), second(2);
    NAMELIST<RECORD> list(false);
    EXPECT_EQ(list.Add("b", &first), 0);
    EXPECT_EQ(list.Add("a"), 1);
    EXPECT_EQ(list.Add("b", &second), 2);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"b", "a", "b"}));
    EXPECT_EQ(list.At(list.Find("b")), &first);
    EXPECT_EQ(list.Find("c"), -1);
}

TEST(NameList, NamesCompareCaseSensitivelyInByteOrder) {
    NAMELIST<RECORD> list(true);
    for (const char* n : {"item", "Item", "\xE9toile", "zeta", "a"}) list.Add(n);
    // Bytes compare unsigned: the Latin-1 letter sorts after every ASCII name.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Item", "a", "item", "zeta", "\xE9toile"}));
    EXPECT_EQ(list.Find("ITEM"), -1);
    EXPECT_EQ(list.Find("Item"), 0);
}

TEST(NameList, APrefixRunStartsWhereThePrefixWouldBeInserted) {
    NAMELIST<RECORD> list(true);
    // Added out of order on purpose. A space sorts before X, so "enemy 2" comes before "enemyX",
    // and "enemy 10" before "enemy 2" because 1 is below 2. "enem" is shorter than the prefix and
    // sorts just before the run.
    for (const char* n :
         {"item 3", "enemy 2", "enem", "enemy", "enemy 10", "enemyX", "f", "ship", "enemy 1"})
        list.Add(n);
    struct CASE {
        const char* prefix;
        std::vector<std::string> run;
    };
    const CASE cases[] = {
        {"enemy", {"enemy", "enemy 1", "enemy 10", "enemy 2", "enemyX"}},
        {"enemy 1", {"enemy 1", "enemy 10"}},
        {"item", {"item 3"}},
        {"missile", {}},
        {"zzz", {}},
    };
    for (const CASE& c : cases) {
        std::vector<std::string> run;
        // HasPrefix also ends the loop past the last entry: "zzz" would go in at 9, the count, and
        // gives an empty run. For "enemy" the run covers indexes 1 to 5 and stops at "f".
        for (int i = list.Insertion(c.prefix); list.HasPrefix(i, c.prefix); ++i)
            run.push_back(list.NameAt(i));
        EXPECT_EQ(run, c.run) << c.prefix;
        // The run's end, found by halving, is one past its last name.
        EXPECT_EQ(list.PrefixEnd(c.prefix), list.Insertion(c.prefix) + int(c.run.size()))
            << c.prefix;
    }
    EXPECT_EQ(list.Insertion(""), 0);
    EXPECT_TRUE(list.HasPrefix(0, ""));
}

TEST(NameList, FindNamedLooksForTheRecordAmongEqualNames) {
    RECORD a(1), b(2), c(3);
    NAMELIST<RECORD> list(true);
    list.Add("x", &a);
    list.Add("x", &b);
    list.Add("y", &c);
    // The record b was added last and stands first, so finding a means going on past an equal
    // name.
    EXPECT_EQ(list.At(list.FindNamed("x", &a)), &a);
    EXPECT_EQ(list.At(list.FindNamed("x", &b)), &b);
    // The record c is in the list, but under "y": the name and the record must both match.
    // FindRecord ignores the name.
    EXPECT_EQ(list.FindNamed("x", &c), -1);
    EXPECT_EQ(list.FindNamed("x", nullptr), -1);
    EXPECT_EQ(list.FindRecord(&c), 2);
}

TEST(NameList, AnOwningListDeletesItsRecordsAndANonOwningOneDoesNot) {
    int deaths = 0;
    {
        NAMELIST<RECORD> list(false, true);
        list.Add("a", new RECORD(1, &deaths));
        list.Add("b", new RECORD(2, &deaths));
        int c = list.Add("c", new RECORD(3, &deaths));
        list.Delete(0);
        EXPECT_EQ(deaths, 1);
        // The index c was 2 when "c" was added; deleting entry 0 moved it down to 1.
        list.Attach(c - 1, new RECORD(4, &deaths));  // replaces "c"'s record
        EXPECT_EQ(deaths, 2);
        // Take removes the entry and hands the record over undeleted, so the caller must delete
        // it.
        RECORD* taken = list.Take(0);
        EXPECT_EQ(deaths, 2);
        delete taken;
        EXPECT_EQ(deaths, 3);
    }
    // The list still held the fourth record and deleted it at the end of the block.
    EXPECT_EQ(deaths, 4);
    // Declared after deaths, so the counter still exists when this record's destructor runs at the
    // end of the test.
    RECORD kept(5, &deaths);
    {
        NAMELIST<RECORD> list(true, false);
        list.Add("k", &kept);
        list.Delete(0);
        list.Add("k", &kept);
    }
    EXPECT_EQ(deaths, 4);
}

TEST(NameList, IndexesOutOfRangeAreHarmless) {
    RECORD r(1);
    NAMELIST<RECORD> list(true, false);
    list.Add("a", &r);
    // Index 1 equals the count, the first position past the end.
    for (int bad : {-1, 1, 1000}) {
        EXPECT_EQ(list.At(bad), nullptr);
        EXPECT_EQ(list.NameAt(bad), "");
        // The empty prefix fits any name, so false here comes from the index alone.
        EXPECT_FALSE(list.HasPrefix(bad, ""));
        EXPECT_EQ(list.Take(bad), nullptr);
        list.Delete(bad);
        list.Attach(bad, &r);
    }
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.At(0), &r);
}

}  // namespace
