// SaveGame and LoadGame: the previous save, the check line, every result code, the fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "achievements/achievements.h"
#include "combat/items.h"
#include "persist/codec.h"
#include "persist/save_key.h"
#include "persist/save_lines.h"
#include "tests/persist/save_fixture.h"
#include "world/achi_state.h"
#include "world/ship_state.h"

namespace {

// A plain header line with the fields given (the rest as a fresh game writes them).
std::string Header(const std::string& area, const std::string& sector,
                   const std::string& items = "0", const std::string& achievements = "0",
                   const std::string& armor = "5.000000",
                   const std::string& construction = "100.000000",
                   const std::string& energy = "850.000000", const std::string& boss = "0") {
    // The argument order differs from the field order: the achievement count comes right after the
    // item count as a parameter but is the last field of the line, behind the boss mark.
    std::vector<std::string> fields = {SAVE_MAGIC, "maker",      area,   sector, items,
                                       armor,      construction, energy, boss,   achievements};
    std::string line;
    // Each value goes in through SetField at its own index, so a value holding the delimiter is
    // quoted instead of shifting the fields after it.
    for (int i = 0; i < static_cast<int>(fields.size()); ++i)
        line = SetField(line, FIELD_DELIMITER, fields[i], i, FIELD_QUOTE);
    return line;
}

// Puts a record straight into the live list under a name the test picks, so that sort order and
// flags are known beforehand. A name starting with "m" counts as carried, any other as still
// falling.
LIVE_ITEM* AddLiveItem(const std::string& name, const std::string& kind, bool active,
                       bool secondary, float a, float b, float repair) {
    // The kind must be in the catalogue, because the row found is dereferenced at once; the record
    // keeps that row, and the kind's name in a save line comes from it.
    LIVE_ITEM* record = new LIVE_ITEM(*FindItemKind(kind.c_str()));
    CopyName(record->name, name);
    record->active = active;
    record->secondary = secondary;
    record->valueA = a;
    record->valueB = b;
    record->repairValue = repair;
    game->items.live.Add(name, record);
    return record;
}

// Adds an earned achievement with nothing but its value set. The name must be one of the
// catalogue's, since the index found is used to fetch the row without a test.
EARNED_ACHI* AddEarnedRecord(const std::string& name, float value) {
    const NAMELIST<const ACHI_DEF>& catalogue = game->achi.catalogue;
    EARNED_ACHI* record = new EARNED_ACHI{catalogue.At(catalogue.Find(name))};
    record->value = value;
    game->achi.earned.Add(name, record);
    return record;
}

class SaveGameTest : public SaveTest {
  protected:
    // A save file made of these plain lines, encoded and checked as the game writes them.
    void WriteSave(const std::string& name, const std::vector<std::string>& plain) {
        // The "A" and 1 need not match the header in the plain lines: they serve the trailer,
        // which a load does not compare, so a header with sector 99 still loads.
        Write(name, ComposeSaveFile(plain, "A", 1));
    }
    // Two earned achievements and three live items, one of them still falling.
    void FillGame() {
        // Both lists are filled against their sort order (speed before boss, laser before shield
        // before energy), so a save that wrote them in order of adding would show.
        AddEarnedRecord("achi speed", 12.5f);
        AddEarnedRecord("achi boss", 2);
        AddLiveItem("mitem weapon laser", "item weapon laser", true, false, 0, 0, 10);
        AddLiveItem("mitem shield 01 3", "item shield 01", false, false, 20, 1.5f, 30);
        AddLiveItem("item energy 02 7", "item energy 02", false, false, 400, 4, 50);
    }
};

TEST_F(SaveGameTest, ThePreviousSaveIsKeptOnlyForTheSameAreaOneSectorOn) {
    struct CASE {
        const char* savedArea;
        int32_t savedSector;
        const char* area;
        int32_t sector;
        bool becomesPrevious;
    };
    // The row order matters, since the first save of a row lands on the file the row before left.
    // Those steps are A 5 to A 5, A 5 to B 7, A 1 to A 4 and A 6 to A 4; none is one sector on, so
    // the marker in "Kosmar.prv" lasts until the second save. "AA" after "A" catches a comparison
    // of only the first characters.
    const CASE cases[] = {
        {"A", 4, "A", 5, true},   // the save of the sector before
        {"A", 5, "A", 5, false},  // the same sector saved again
        {"B", 7, "A", 1, false},  // a new area
        {"A", 4, "A", 6, false},  // a sector skipped
        {"A", 4, "AA", 5, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.savedArea) + std::to_string(c.savedSector) + " -> " + c.area +
                     std::to_string(c.sector));
        // A text no save could produce, which tells an untouched previous save from a replaced
        // one.
        Write("Kosmar.prv", "an older save");
        ASSERT_EQ(SaveAs(c.savedArea, c.savedSector), SAVE_WRITTEN);
        // Read before the second save replaces it; the previous save must equal these bytes
        // exactly, not just load with the same sector.
        const std::string old = Read("Kosmar.sav");
        ASSERT_EQ(SaveAs(c.area, c.sector), SAVE_WRITTEN);
        EXPECT_EQ(Read("Kosmar.prv"), c.becomesPrevious ? old : "an older save");
        std::string area;
        int32_t sector = 0;
        EXPECT_EQ(Check("Kosmar.sav", &area, &sector), LOAD_OK);
        EXPECT_EQ(area, c.area);
        EXPECT_EQ(sector, c.sector);
    }
}

TEST_F(SaveGameTest, ASecondSaveOfTheSameSectorLeavesThePreviousSaveAlone) {
    ASSERT_EQ(SaveAs("A", 4), SAVE_WRITTEN);
    ASSERT_EQ(SaveAs("A", 5), SAVE_WRITTEN);
    const std::string previous = Read("Kosmar.prv");
    // Gives the third save other contents than the second, so it is a real change of the file and
    // not the same bytes written again.
    game->ship.armor = 33;
    ASSERT_EQ(SaveAs("A", 5), SAVE_WRITTEN);
    EXPECT_EQ(Read("Kosmar.prv"), previous);
    int32_t sector = 0;
    EXPECT_EQ(Check("Kosmar.prv", nullptr, &sector), LOAD_OK);
    // Had the third save pushed the second one into "Kosmar.prv", this would be 5.
    EXPECT_EQ(sector, 4);
}

TEST_F(SaveGameTest, TheCheckLoadOfTheOldSaveLeavesTheGamesAreaAndSector) {
    // The old save differs from the game in both area and sector. Saving compares the two, and if
    // reading the old file stored its values in the game, A 3 would turn into B 7.
    ASSERT_EQ(SaveAs("B", 7), SAVE_WRITTEN);
    game->areaName = "A";
    game->sectorNumber = 3;
    ASSERT_EQ(SaveGame(SavPath()), SAVE_WRITTEN);
    EXPECT_EQ(game->areaName, "A");
    EXPECT_EQ(game->sectorNumber, 3);
}

TEST_F(SaveGameTest, TheRecordLinesHoldTheGameInFileOrder) {
    game->ship.armor = 12.5f;
    game->ship.construction = 80;
    game->ship.energy = 600.25f;
    game->bossBeatenMark = 2;
    // The tab is also the field delimiter, so the name must be written in quotes to stay one
    // field; without them every field after it would move up by one.
    game->areaName = "Red\tDwarf";
    game->sectorNumber = 9;
    FillGame();
    const std::vector<std::string> lines = SaveRecordLines();
    // In the header, 9 is the sector, 3 the item count, the first 2 the boss mark and the last 2
    // the achievement count. An item line holds the carried flag, the kind, active, secondary,
    // valueA, valueB and the repair value. It names the kind, not the live name, so "mitem shield
    // 01 3" is saved as "item shield 01".
    const std::vector<std::string> expected = {
        "KOSMAR\t" + game->makerAddress +
            "\t\"Red\tDwarf\"\t9\t3\t12.500000\t80.000000\t600.250000\t2\t2",
        // The earned list is sorted by name.
        "achi boss\t2.000000",
        "achi speed\t12.500000",
        // Live items in list order (sorted by their names at creation); the falling one is 0.
        "0\titem energy 02\t0\t0\t400.000000\t4.000000\t50.000000",
        "1\titem shield 01\t0\t0\t20.000000\t1.500000\t30.000000",
        "1\titem weapon laser\t1\t0\t0.000000\t0.000000\t10.000000",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(SaveGameTest, TheFileIsEncodedLinesACheckLineAnEmptyLineAndTheTrailer) {
    FillGame();
    ASSERT_EQ(SaveAs("Orion", 12), SAVE_WRITTEN);
    const std::vector<std::string> lines = SplitLines(Read("Kosmar.sav"));
    const std::vector<std::string> plain = SaveRecordLines();
    // Six record lines here (header, two achievements, three items) make nine in the file: the
    // check line at index 6, the empty line at 7 and the trailer at 8.
    ASSERT_EQ(lines.size(), plain.size() + 3);
    // The check covers the encoded text, not the plain text: the hashes of the encoded lines are
    // joined in file order, and the hash of that string is what the check line holds.
    std::string chain;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(DecodeText(lines[i], SaveTag(), SaveKey()), plain[i]);
        chain += HashText(lines[i]);
    }
    EXPECT_EQ(DecodeText(lines[plain.size()], SaveTag(), SaveKey()), HashText(chain));
    EXPECT_EQ(lines[plain.size() + 1], "");
    // The trailer gives the sector plus one: a save of sector 12 says 13.
    EXPECT_EQ(lines[plain.size() + 2], "KOSMAR #Orion #13 - " + game->makerAddress);
}

TEST_F(SaveGameTest, OneChangedCharacterInAnyLineIsFound) {
    FillGame();
    ASSERT_EQ(SaveAs("A", 5), SAVE_WRITTEN);
    const std::vector<std::string> lines = SplitLines(Read("Kosmar.sav"));
    // The last three lines are the check line, the empty line and the trailer; the loop stops at
    // the check line because the other two are not checked.
    const std::size_t checkLine = lines.size() - 3;
    // Hex digits of the packed header's time stamp: never read, and the check line itself is not
    // in the chain, so there they change nothing.
    const std::size_t stampFrom = 2 * (SaveTag().size() + 4), stampTo = stampFrom + 8;
    for (std::size_t i = 0; i <= checkLine; ++i) {
        // A step of three keeps the test short and, being odd, still hits both the first and the
        // second hex digit of bytes.
        for (std::size_t at = 0; at < lines[i].size(); at += 3) {
            // Only the check line is excused. In a record line a changed time stamp still counts,
            // because the chain hashes the encoded characters themselves.
            if (i == checkLine && at >= stampFrom && at < stampTo)
                continue;
            std::vector<std::string> damaged = lines;
            // Another hex digit (not the same digit in the other case, which reads alike).
            char& c = damaged[i][at];
            c = c == '0' ? '7' : '0';
            Write("Kosmar.sav", JoinLines(damaged));
            int code = Check("Kosmar.sav");
            SCOPED_TRACE("line " + std::to_string(i) + " at " + std::to_string(at));
            // The header is decoded before the chain can be compared, and its counts decide which
            // line is taken for the check line, so damage there can surface at several stages.
            // Behind an intact header the counts hold and only the comparison can fail.
            if (i == 0) {
                // The header may fail to decode, or decode to other counts or numbers.
                EXPECT_TRUE(code == LOAD_BAD_MAGIC || code == LOAD_CHECK_FAILED ||
                            code == LOAD_NO_AREA || code == LOAD_BAD_SECTOR ||
                            code == LOAD_FEW_ITEMS || code == LOAD_FEW_ACHIEVEMENTS)
                    << code;
            } else {
                EXPECT_EQ(code, LOAD_CHECK_FAILED);
            }
        }
    }
}

TEST_F(SaveGameTest, TheTrailerAndTheEmptyLineChangeNothing) {
    ASSERT_EQ(SaveAs("A", 5), SAVE_WRITTEN);
    std::vector<std::string> lines = SplitLines(Read("Kosmar.sav"));
    lines.back() = "anything at all";
    Write("Kosmar.sav", JoinLines(lines));
    EXPECT_EQ(Check("Kosmar.sav"), LOAD_OK);
    // Takes off the trailer and then the empty line, so the file ends right after the check line.
    lines.pop_back();
    lines.pop_back();
    Write("Kosmar.sav", JoinLines(lines));
    EXPECT_EQ(Check("Kosmar.sav"), LOAD_OK);
}

TEST_F(SaveGameTest, EveryResultCodeOfACheck) {
    const std::string item = "1\titem weapon laser\t1\t0\t0.000000\t0.000000\t10.000000";
    struct CASE {
        const char* what;
        std::vector<std::string> plain;  // encoded and checked as the game writes them
        int code;
    };
    // 4294967301 is 2^32 + 5 and would pass as sector 5 if cut to 32 bits. With 3 items counted
    // and one present, the check line is taken as the second and the empty line ends the reading:
    // too few items. With 2 counted, the check line fills the second place and the empty line
    // stands where the check is expected: no check. With 1 counted and two present, the second
    // item is taken for the check line and does not match.
    const CASE cases[] = {
        {"fine", {Header("A", "5")}, LOAD_OK},
        {"sector 1", {Header("A", "1")}, LOAD_OK},
        {"sector 99", {Header("A", "99")}, LOAD_OK},
        {"no magic", {"KOSMOS\tmaker\tA\t5"}, LOAD_BAD_MAGIC},
        {"empty area", {Header("", "5")}, LOAD_NO_AREA},
        {"sector 0", {Header("A", "0")}, LOAD_BAD_SECTOR},
        {"sector 100", {Header("A", "100")}, LOAD_BAD_SECTOR},
        {"sector empty", {Header("A", "")}, LOAD_BAD_SECTOR},
        {"sector too large", {Header("A", "4294967301")}, LOAD_BAD_SECTOR},
        // The check line and the trailer are read as record lines; the empty line ends them.
        {"item lines short", {Header("A", "5", "3"), item}, LOAD_FEW_ITEMS},
        {"achievement lines short", {Header("A", "5", "0", "2")}, LOAD_FEW_ACHIEVEMENTS},
        {"one item line short", {Header("A", "5", "2"), item}, LOAD_NO_CHECK},
        {"negative counts read as 0", {Header("A", "5", "-5", "-1")}, LOAD_OK},
        {"more lines than counted", {Header("A", "5", "1"), item, item}, LOAD_CHECK_FAILED},
    };
    for (const CASE& c : cases) {
        // The check line is right for whatever the lines say, so a refusal comes from the contents
        // and not from damage.
        WriteSave("Kosmar.sav", c.plain);
        EXPECT_EQ(Check("Kosmar.sav"), c.code) << c.what;
    }
}

TEST_F(SaveGameTest, DamagedFilesGiveTheirCodes) {
    ASSERT_EQ(SaveAs("A", 5), SAVE_WRITTEN);
    // A fresh game has no achievements or items, so lines[0] is the header and lines[1] the check
    // line; the cases below build on that.
    const std::vector<std::string> lines = SplitLines(Read("Kosmar.sav"));
    struct CASE {
        const char* what;
        std::string bytes;
        int code;
    };
    const CASE cases[] = {
        {"empty file", "", LOAD_NO_HEADER},
        {"empty first line", "\r\n" + JoinLines(lines), LOAD_NO_HEADER},
        {"not a save", "hello\r\n", LOAD_BAD_MAGIC},
        {"header alone", lines[0] + "\r\n", LOAD_NO_CHECK},
        {"header, no line break", lines[0], LOAD_NO_CHECK},
        {"check line empty", lines[0] + "\r\n\r\n" + lines[1] + "\r\n", LOAD_NO_CHECK},
        {"check line of another save", lines[0] + "\r\n" + lines[0] + "\r\n", LOAD_CHECK_FAILED},
        // Bytes after a packed line's end do not stop it from decoding; the chain finds them.
        {"header beyond the line cap",
         lines[0] + std::string(SAVE_LINE_CAP, '0') + "\r\n" + lines[1] + "\r\n",
         LOAD_CHECK_FAILED},
        {"garbage after the header", lines[0] + "00\r\n" + lines[1] + "\r\n", LOAD_CHECK_FAILED},
        {"check line beyond the cap",
         lines[0] + "\r\n" + lines[1] + std::string(SAVE_LINE_CAP, '0'), LOAD_CHECK_FAILED},
    };
    for (const CASE& c : cases) {
        Write("Kosmar.sav", c.bytes);
        EXPECT_EQ(Check("Kosmar.sav"), c.code) << c.what;
    }
    // A file that is not there has its own code, apart from the empty file's LOAD_NO_HEADER.
    EXPECT_EQ(Check("no such file"), LOAD_MISSING);
}

TEST_F(SaveGameTest, AnAreaNameWithATabAndQuotesComesBackUnchanged) {
    const std::string name = "Red\tDwarf \"9\"";
    ASSERT_EQ(SaveAs(name, 4), SAVE_WRITTEN);
    std::string area;
    EXPECT_EQ(Check("Kosmar.sav", &area), LOAD_OK);
    EXPECT_EQ(area, name);
}

TEST_F(SaveGameTest, LfLineEndsLoadLikeCrLf) {
    FillGame();
    ASSERT_EQ(SaveAs("A", 8), SAVE_WRITTEN);
    // Only the line breaks change. The hashes are taken over lines without their breaks, so the
    // check line still fits.
    Write("lf.sav", JoinLines(SplitLines(Read("Kosmar.sav")), "\n"));
    std::string area;
    int32_t sector = 0;
    EXPECT_EQ(Check("lf.sav", &area, &sector), LOAD_OK);
    EXPECT_EQ(area, "A");
    EXPECT_EQ(sector, 8);
}

TEST_F(SaveGameTest, ACheckChangesNothingInTheGame) {
    game->ship.armor = 3;
    ASSERT_EQ(SaveAs("A", 8), SAVE_WRITTEN);
    // Set after the save, so the game and the file disagree and a check that stored anything would
    // bring back the 3.
    game->ship.armor = 44;
    game->bossBeatenMark = 9;
    EXPECT_EQ(Check("Kosmar.sav"), LOAD_OK);
    EXPECT_EQ(game->ship.armor, 44);
    EXPECT_EQ(game->bossBeatenMark, 9);
    EXPECT_EQ(game->areaName, "A");
}

TEST_F(SaveGameTest, AFullLoadTakesTheShipValuesAndRaisesNegativesToZero) {
    struct CASE {
        std::string armor, construction, energy, boss;
        float wantArmor, wantConstruction, wantEnergy;
        int32_t wantBoss;
    };
    // The last row holds text that gives no usable number: nan, inf, a value beyond the range of a
    // float, and an empty field. Each loads as 0 and the load still succeeds.
    const CASE cases[] = {
        {"12.500000", "80.000000", "600.250000", "3", 12.5f, 80, 600.25f, 3},
        {"-1.000000", "-80.000000", "-0.5", "-2", 0, 0, 0, 0},
        {"nan", "inf", "1e99", "", 0, 0, 0, 0},
    };
    for (const CASE& c : cases) {
        WriteSave("Kosmar.sav",
                  {Header("A", "5", "0", "0", c.armor, c.construction, c.energy, c.boss)});
        ASSERT_EQ(LoadGame(SavPath(), true, nullptr, nullptr), LOAD_OK);
        EXPECT_EQ(game->ship.armor, c.wantArmor) << c.armor;
        EXPECT_EQ(game->ship.construction, c.wantConstruction) << c.construction;
        EXPECT_EQ(game->ship.energy, c.wantEnergy) << c.energy;
        EXPECT_EQ(game->bossBeatenMark, c.wantBoss) << c.boss;
    }
}

TEST_F(SaveGameTest, AFullLoadRefusesKindsTheCataloguesDoNotKnow) {
    // The check line is valid and the count is right, so the unknown name is the only thing left
    // to refuse. A check of the same file passes, which means LOAD_OK from a check does not
    // promise that a full load will succeed.
    WriteSave("Kosmar.sav", {Header("A", "5", "0", "1"), "achi nonsense\t5.000000"});
    EXPECT_EQ(LoadGame(SavPath(), true, nullptr, nullptr), LOAD_UNKNOWN_ACHIEVEMENT);
    EXPECT_EQ(Check("Kosmar.sav"), LOAD_OK);  // a check does not look the names up
    WriteSave("Kosmar.sav", {Header("A", "5", "1"), "1\titem nonsense\t1\t0\t0\t0\t0"});
    EXPECT_EQ(LoadGame(SavPath(), true, nullptr, nullptr), LOAD_UNKNOWN_ITEM);
    EXPECT_EQ(Check("Kosmar.sav"), LOAD_OK);
}

// A live item of a real kind, picked up (carried) or still falling.
LIVE_ITEM* Spawn(const char* kind, bool carried) {
    LIVE_ITEM* record = SpawnItem(kind);
    // Only the record's own name gets the "m"; the list keeps the name it was added under, so the
    // order does not change.
    if (record != nullptr && carried)
        CopyName(record->name, std::string("m") + record->name);
    return record;
}

TEST_F(SaveGameTest, AFullLoadBringsBackTheCarriedItemsWithTheirState) {
    LIVE_ITEM* laser = Spawn("item weapon laser", true);
    LIVE_ITEM* shield = Spawn("item shield 02", true);
    LIVE_ITEM* armor = Spawn("item armor 01", true);
    ASSERT_TRUE(laser != nullptr && shield != nullptr && armor != nullptr);
    ASSERT_NE(Spawn("item energy base", false), nullptr);  // falling when the sector ended
    laser->active = 1;
    laser->secondary = 1;
    shield->active = 1;
    // Values set by hand, so that a load which filled them from the catalogue row would be
    // noticed.
    armor->valueA = 17.25f;  // armour stored in the plate, changed by battle
    armor->repairValue = 3.5f;
    // Copied now, so that nothing after ClearItems needs the old records.
    const float shieldA = shield->valueA, shieldRepair = shield->repairValue;
    const float laserRepair = laser->repairValue;
    ASSERT_EQ(SaveAs("A", 6), SAVE_WRITTEN);

    ClearItems();
    ASSERT_EQ(LoadGame(SavPath(), true, nullptr, nullptr), LOAD_OK);
    const NAMELIST<LIVE_ITEM>& live = game->items.live;
    // Four items were saved, but the falling one, written with a carried flag of 0, does not come
    // back.
    ASSERT_EQ(live.Count(), 3);
    struct WANT {
        const char* kind;
        uint8_t active, secondary;
        float valueA, repair;
    };
    const WANT want[] = {{"item armor 01", 0, 0, 17.25f, 3.5f},
                         {"item shield 02", 1, 0, shieldA, shieldRepair},
                         {"item weapon laser", 1, 1, 0, laserRepair}};
    for (const WANT& w : want) {
        // Searched by the kind in the row, because the live names are made anew by the load and
        // only their beginning is known: "m" and the kind.
        const LIVE_ITEM* found = nullptr;
        for (int i = 0; i < live.Count(); ++i)
            if (std::string_view(live.At(i)->row->name) == w.kind)
                found = live.At(i);
        ASSERT_NE(found, nullptr) << w.kind;
        EXPECT_TRUE(std::string_view(found->name).starts_with(std::string("m") + w.kind))
            << found->name;
        EXPECT_EQ(found->active, w.active) << w.kind;
        EXPECT_EQ(found->secondary, w.secondary) << w.kind;
        EXPECT_FLOAT_EQ(found->valueA, w.valueA) << w.kind;
        EXPECT_FLOAT_EQ(found->repairValue, w.repair) << w.kind;
        // The rest comes from the catalogue row.
        EXPECT_EQ(found->row, FindItemKind(w.kind)) << w.kind;
    }
}

TEST_F(SaveGameTest, AFullLoadEmptiesTheItemsFirstEvenWhenItFails) {
    ASSERT_NE(Spawn("item weapon laser", true), nullptr);
    // The file cannot even be opened, so the list must have been emptied before the load tried to
    // read it.
    EXPECT_EQ(LoadGame(Path("no such file"), true, nullptr, nullptr), LOAD_MISSING);
    EXPECT_EQ(game->items.live.Count(), 0);
    ASSERT_NE(Spawn("item weapon laser", true), nullptr);
    EXPECT_EQ(Check("no such file"), LOAD_MISSING);
    EXPECT_EQ(game->items.live.Count(), 1);  // a check leaves them
}

TEST_F(SaveGameTest, AFullLoadBringsBackTheEarnedAchievementsAsListedOnes) {
    EARNED_ACHI* speed = AddEarned("achi speed");
    EARNED_ACHI* boss = AddEarned("achi boss");
    ASSERT_TRUE(speed != nullptr && boss != nullptr);
    speed->value = 1.75f;
    boss->value = 4;
    // These two must not return: an achievement line holds only the name and the value, so the
    // load sets state 3 and no pending notice itself.
    speed->state = 1;  // still flying to its corner when the sector ended
    speed->noticePending = 1;
    ASSERT_EQ(SaveAs("A", 3), SAVE_WRITTEN);

    ClearAchievements();
    ASSERT_EQ(LoadGame(SavPath(), true, nullptr, nullptr), LOAD_OK);
    const NAMELIST<EARNED_ACHI>& earned = game->achi.earned;
    ASSERT_EQ(earned.Count(), 2);
    struct WANT {
        const char* name;
        float value;
    };
    for (WANT w : {WANT{"achi boss", 4}, WANT{"achi speed", 1.75f}}) {
        const EARNED_ACHI* record = earned.At(earned.Find(w.name));
        ASSERT_NE(record, nullptr) << w.name;
        EXPECT_FLOAT_EQ(record->value, w.value) << w.name;
        EXPECT_EQ(record->state, 3) << w.name;
        EXPECT_EQ(record->noticePending, 0) << w.name;
        EXPECT_EQ(record->icon, nullptr) << w.name;
        // The row is compared by its text with the catalogue's own, which shows that the load
        // looked the name up again.
        const ACHI_DEF* row = game->achi.catalogue.At(game->achi.catalogue.Find(w.name));
        EXPECT_STREQ(record->row->text, row->text) << w.name;
    }
}

TEST_F(SaveGameTest, AFullLoadEmptiesTheEarnedListFirstEvenWhenItFails) {
    ASSERT_NE(AddEarned("achi speed"), nullptr);
    // As with the items, emptying comes before opening the file, so a failed full load leaves the
    // earned list empty and not as it was.
    EXPECT_EQ(LoadGame(Path("no such file"), true, nullptr, nullptr), LOAD_MISSING);
    EXPECT_EQ(game->achi.earned.Count(), 0);
}

}  // namespace
