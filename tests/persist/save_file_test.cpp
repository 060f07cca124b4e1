// Putting a save in place: a save made to fail, cut short or killed at any file call keeps a
// loadable save and never loses the save of the sector before.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "files/file_calls.h"
#include "persist/save_file.h"
#include "tests/persist/save_fixture.h"
#include "tests/support/file_faults.h"

namespace {

// The calls of a save that can fail; each is tried at every place it comes in a save.
constexpr FILE_CALL kCalls[] = {FILE_CALL::Open,  FILE_CALL::Read,   FILE_CALL::Stat,
                                FILE_CALL::Write, FILE_CALL::Sync,   FILE_CALL::Close,
                                FILE_CALL::Link,  FILE_CALL::Rename, FILE_CALL::Unlink};

// A file system without hard links: the previous save is a copy.
class NO_LINKS : public FAULTY_FILE_CALLS {
  public:
    int Link(const std::string&, const std::string&) override {
        errno = EPERM;
        return -1;
    }
};

class SaveFileTest : public SaveTest {
  protected:
    // "Kosmar.prv" holds sector 3 of area "A" and "Kosmar.sav" sector 4; the game stands at
    // sector 5, so the next save keeps sector 4 as the previous save.
    void SetUp() override {
        SaveTest::SetUp();
        ASSERT_EQ(SaveAs("A", 3), SAVE_WRITTEN);
        ASSERT_EQ(SaveAs("A", 4), SAVE_WRITTEN);
        oldSav = Read("Kosmar.sav");
        oldPrv = Read("Kosmar.prv");
        game->sectorNumber = 5;
        newSav = ComposeSaveFile(SaveRecordLines(), "A", 5);
    }
    void Restore() {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Write("Kosmar.sav", oldSav);
        Write("Kosmar.prv", oldPrv);
    }
    void ExpectSector(const std::string& name, int32_t sector) {
        std::string area;
        int32_t loaded = 0;
        EXPECT_EQ(Check(name, &area, &loaded), LOAD_OK) << name;
        EXPECT_EQ(area, "A");
        EXPECT_EQ(loaded, sector) << name;
    }
    // What every outcome must leave: the old save or the new one, whole, and the save of the
    // sector before (4) under one of the two names: once "Kosmar.sav" holds sector 5, "Kosmar.prv"
    // holds 4. A previous save that is there is whole.
    void ExpectNothingLost() {
        const std::string sav = Read("Kosmar.sav");
        ASSERT_TRUE(sav == oldSav || sav == newSav) << sav.size() << " bytes";
        ExpectSector("Kosmar.sav", sav == newSav ? 5 : 4);
        if (sav == newSav)
            EXPECT_EQ(Read("Kosmar.prv"), oldSav);
        else if (Exists("Kosmar.prv"))
            EXPECT_TRUE(Read("Kosmar.prv") == oldPrv || Read("Kosmar.prv") == oldSav);
    }
    // Whether any temporary file stands in the folder.
    bool TemporaryLeft() const {
        for (const std::string& name : FolderNames(folder))
            if (name.ends_with(".tmp"))
                return true;
        return false;
    }

    std::string oldSav, oldPrv, newSav;
};

TEST_F(SaveFileTest, TheFixtureSavesStandWhereTheyShould) {
    ExpectSector("Kosmar.sav", 4);
    ExpectSector("Kosmar.prv", 3);
    ASSERT_EQ(SaveGame(SavPath()), SAVE_WRITTEN);
    ExpectSector("Kosmar.sav", 5);
    ExpectSector("Kosmar.prv", 4);
    EXPECT_EQ(Read("Kosmar.sav"), newSav);
    EXPECT_FALSE(TemporaryLeft());
}

// Only a save that is missing or damaged is no old save. One whose open or read fails for now
// (too many open files, EIO) fails the save: were it taken for none, the new save would replace
// it without keeping it as the previous save, and "Try again" would lose sector 4.
TEST_F(SaveFileTest, AnOldSaveThatCannotBeReadForNowFailsTheSaveAndKeepsBothFiles) {
    for (FILE_CALL call : {FILE_CALL::Open, FILE_CALL::Read, FILE_CALL::Stat}) {
        for (int error : {EMFILE, EIO}) {
            Restore();
            FAULTY_FILE_CALLS faults;
            faults.Fail(call, 1, error, "Kosmar.sav");
            SCOPED_FILE_CALLS seam(faults);
            SCOPED_TRACE(std::string(FileCallName(call)) + " " + std::to_string(error));
            EXPECT_EQ(SaveGame(SavPath()), SAVE_OLD_UNREADABLE);
            EXPECT_EQ(Read("Kosmar.sav"), oldSav);
            EXPECT_EQ(Read("Kosmar.prv"), oldPrv);
            EXPECT_FALSE(TemporaryLeft());
        }
    }
}

TEST_F(SaveFileTest, AMissingOrDamagedOldSaveIsReplacedWithoutAPreviousSave) {
    // null: no old save at all; else the old save's bytes.
    for (const char* damage : {static_cast<const char*>(nullptr), "", "garbage\r\n"}) {
        Restore();
        std::filesystem::remove(SavPath());
        if (damage != nullptr)
            Write("Kosmar.sav", damage);
        SCOPED_TRACE(damage == nullptr ? "missing" : "damaged");
        EXPECT_EQ(SaveGame(SavPath()), SAVE_WRITTEN);
        EXPECT_EQ(Read("Kosmar.sav"), newSav);
        EXPECT_EQ(Read("Kosmar.prv"), oldPrv);
    }
}

// Every call of the save failing in turn, each at every place it comes (a write cut short, as
// on a full disk), with links and without: the save is written or refused, never half done.
TEST_F(SaveFileTest, AFailedCallAnywhereKeepsALoadableSaveAndTheSectorBefore) {
    for (bool links : {true, false}) {
        for (FILE_CALL call : kCalls) {
            for (int nth = 1;; ++nth) {
                Restore();
                NO_LINKS noLinks;
                FAULTY_FILE_CALLS withLinks;
                FAULTY_FILE_CALLS& faults = links ? withLinks : noLinks;
                faults.Fail(call, nth, call == FILE_CALL::Write ? ENOSPC : EIO);
                int code;
                {
                    SCOPED_FILE_CALLS seam(faults);
                    code = SaveGame(SavPath());
                }
                SCOPED_TRACE(std::string(links ? "" : "no links, ") + FileCallName(call) + " #" +
                             std::to_string(nth) + " fails: code " + std::to_string(code));
                ExpectNothingLost();
                EXPECT_FALSE(TemporaryLeft());
                if (code == SAVE_WRITTEN)
                    EXPECT_EQ(Read("Kosmar.sav"), newSav);
                else
                    EXPECT_EQ(Read("Kosmar.sav"), oldSav);
                if (faults.Calls(call) < nth)
                    break;  // the save made fewer calls of this kind: none failed
                ASSERT_LT(nth, 50);
            }
        }
    }
}

// The process killed at any call of a save, with links and without: the save on disk is the old
// or the new one, whole, the sector before stays, and the next save clears what was left.
TEST_F(SaveFileTest, AKillAtAnyCallKeepsALoadableSaveAndTheNextSaveClearsUp) {
    for (bool links : {true, false}) {
        bool completed = false;
        for (int budget = 0; !completed; ++budget) {
            ASSERT_LT(budget, 100);
            Restore();
            NO_LINKS noLinks;
            FAULTY_FILE_CALLS withLinks;
            FAULTY_FILE_CALLS& faults = links ? withLinks : noLinks;
            faults.CrashAfter(budget);
            int code;
            {
                SCOPED_FILE_CALLS seam(faults);
                code = SaveGame(SavPath());
            }
            completed = !faults.Crashed();
            SCOPED_TRACE(std::string(links ? "" : "no links, ") + "killed after " +
                         std::to_string(budget) + " calls");
            ExpectNothingLost();
            if (completed)
                EXPECT_EQ(code, SAVE_WRITTEN);
            // The game started again saves the same sector: it ends with the new save and the
            // sector before as its previous one, and no temporary file.
            const bool savedAlready = Read("Kosmar.sav") == newSav;
            EXPECT_EQ(SaveGame(SavPath()), SAVE_WRITTEN);
            EXPECT_EQ(Read("Kosmar.sav"), newSav);
            if (!savedAlready)
                EXPECT_EQ(Read("Kosmar.prv"), oldSav);
            EXPECT_FALSE(TemporaryLeft());
        }
    }
}

TEST_F(SaveFileTest, TheRollbackPutsThePreviousSaveInPlaceInOneStep) {
    SAVE_PATHS paths{SavPath(), Path("Kosmar.prv")};
    {
        FAULTY_FILE_CALLS faults;
        faults.Fail(FILE_CALL::Rename, 1, EIO);
        SCOPED_FILE_CALLS seam(faults);
        EXPECT_FALSE(RestorePreviousSave(paths));
    }
    EXPECT_EQ(Read("Kosmar.sav"), oldSav);
    EXPECT_EQ(Read("Kosmar.prv"), oldPrv);

    EXPECT_TRUE(RestorePreviousSave(paths));
    EXPECT_EQ(Read("Kosmar.sav"), oldPrv);
    EXPECT_FALSE(Exists("Kosmar.prv"));
}

}  // namespace
