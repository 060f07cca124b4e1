// Putting a save in place: a save made to fail, or cut off, at any step keeps the old one whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "persist/save_file.h"
#include "tests/persist/save_fixture.h"

namespace {

// The steps of a save that can fail.
enum STEP { CREATE, WRITE, FLUSH, CLOSE, LINK, RENAME, STEP_COUNT };
const char* const kStepNames[STEP_COUNT] = {"create", "write", "flush", "close", "link", "rename"};

// Real files, except that the n-th call of one step fails. A failing write writes half its
// bytes first, as on a full disk.
class FAULTY_FILES : public SAVE_FILES {
  public:
    FAULTY_FILES(STEP step, int nth) : step_(step), nth_(nth) {}

    int Create(const std::string& path) override {
        return Fails(CREATE) ? -1 : SAVE_FILES::Create(path);
    }
    bool Write(int file, std::string_view bytes) override {
        if (Fails(WRITE)) {
            SAVE_FILES::Write(file, bytes.substr(0, bytes.size() / 2));
            return false;
        }
        return SAVE_FILES::Write(file, bytes);
    }
    bool Flush(int file) override { return !Fails(FLUSH) && SAVE_FILES::Flush(file); }
    bool Close(int file) override {
        bool closed = SAVE_FILES::Close(file);  // the file is released either way
        return !Fails(CLOSE) && closed;
    }
    bool Link(const std::string& from, const std::string& to) override {
        return !Fails(LINK) && SAVE_FILES::Link(from, to);
    }
    bool Rename(const std::string& from, const std::string& to) override {
        return !Fails(RENAME) && SAVE_FILES::Rename(from, to);
    }

  private:
    bool Fails(STEP step) { return step == step_ && ++calls_ == nth_; }
    STEP step_;
    int nth_;
    int calls_ = 0;
};

// Real files up to a crash: after `budget` calls nothing more reaches the disk and every call
// fails, as if the program had died there (the system still releases open files).
class CRASHING_FILES : public SAVE_FILES {
  public:
    explicit CRASHING_FILES(int budget) : budget_(budget) {}
    bool Crashed() const { return budget_ < 0; }

    int Create(const std::string& path) override { return Step() ? SAVE_FILES::Create(path) : -1; }
    bool Write(int file, std::string_view bytes) override {
        return Step() && SAVE_FILES::Write(file, bytes);
    }
    bool Flush(int file) override { return Step() && SAVE_FILES::Flush(file); }
    bool Close(int file) override {
        bool alive = Step();
        return SAVE_FILES::Close(file) && alive;
    }
    bool Link(const std::string& from, const std::string& to) override {
        return Step() && SAVE_FILES::Link(from, to);
    }
    bool Rename(const std::string& from, const std::string& to) override {
        return Step() && SAVE_FILES::Rename(from, to);
    }
    bool Remove(const std::string& path) override { return Step() && SAVE_FILES::Remove(path); }
    void FlushFolder(const std::string& folder) override {
        if (Step())
            SAVE_FILES::FlushFolder(folder);
    }

  private:
    bool Step() { return --budget_ >= 0; }
    int budget_;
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
        Write("Kosmar.sav", oldSav);
        Write("Kosmar.prv", oldPrv);
        std::filesystem::remove(Path("Kosmar.tmp"));
    }
    void ExpectSector(const std::string& name, int32_t sector) {
        std::string area;
        int32_t loaded = 0;
        EXPECT_EQ(Check(name, &area, &loaded), LOAD_OK) << name;
        EXPECT_EQ(area, "A");
        EXPECT_EQ(loaded, sector) << name;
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
    EXPECT_FALSE(Exists("Kosmar.tmp"));
}

TEST_F(SaveFileTest, AFailedStepLeavesTheOldSaveWholeAndDeletesTheTemporaryFile) {
    struct CASE {
        STEP step;
        int nth;
        int code;
    };
    // The link failing alone is no failure: the previous save is then copied. The copy's own
    // create is the second create of the save.
    const CASE cases[] = {
        {CREATE, 1, SAVE_NOT_CREATED}, {WRITE, 1, SAVE_NOT_CREATED},  {FLUSH, 1, SAVE_NOT_CREATED},
        {CLOSE, 1, SAVE_NOT_CREATED},  {RENAME, 1, SAVE_NOT_RENAMED}, {CREATE, 2, SAVE_WRITTEN},
        {LINK, 1, SAVE_WRITTEN},
    };
    for (const CASE& c : cases) {
        Restore();
        FAULTY_FILES files(c.step, c.nth);
        int code = SaveGame(SavPath(), files);
        SCOPED_TRACE(std::string(kStepNames[c.step]) + " #" + std::to_string(c.nth));
        EXPECT_EQ(code, c.code);
        EXPECT_FALSE(Exists("Kosmar.tmp"));
        if (code == SAVE_WRITTEN) {
            EXPECT_EQ(Read("Kosmar.sav"), newSav);
            EXPECT_EQ(Read("Kosmar.prv"), oldSav);
        } else {
            EXPECT_EQ(Read("Kosmar.sav"), oldSav);
            ExpectSector("Kosmar.sav", 4);
        }
    }
}

TEST_F(SaveFileTest, WithoutLinksThePreviousSaveIsACopyAndAFailedCopyStopsTheSave) {
    // Link and copy both failing: code 3, the old save stays, no half copy is left.
    for (STEP second : {CREATE, WRITE, FLUSH, CLOSE, RENAME}) {
        Restore();
        struct NO_LINKS : FAULTY_FILES {
            using FAULTY_FILES::FAULTY_FILES;
            bool Link(const std::string&, const std::string&) override { return false; }
        };
        // The copy's steps come after the temporary file's: the second call of each, but the
        // copy's rename comes first.
        NO_LINKS files(second, second == RENAME ? 1 : 2);
        SCOPED_TRACE(kStepNames[second]);
        EXPECT_EQ(SaveGame(SavPath(), files), SAVE_PREVIOUS_NOT_MADE);
        EXPECT_EQ(Read("Kosmar.sav"), oldSav);
        EXPECT_FALSE(Exists("Kosmar.tmp"));
        EXPECT_FALSE(Exists("Kosmar.prv"));
        EXPECT_FALSE(Exists("Kosmar.prv.tmp"));
    }
}

// Where links fail the previous save is a copy: a crash at any step of it leaves either no
// previous save or a whole one, never the start of a copy under its name.
TEST_F(SaveFileTest, ACrashDuringTheCopyOfThePreviousSaveLeavesNoPartOfOne) {
    struct NO_LINKS : CRASHING_FILES {
        using CRASHING_FILES::CRASHING_FILES;
        bool Link(const std::string&, const std::string&) override { return false; }
    };
    bool completed = false;
    for (int budget = 0; budget < 64 && !completed; ++budget) {
        Restore();
        NO_LINKS files(budget);
        int code = SaveGame(SavPath(), files);
        completed = !files.Crashed();
        SCOPED_TRACE("crash after " + std::to_string(budget) + " calls");
        const std::string sav = Read("Kosmar.sav");
        EXPECT_TRUE(sav == oldSav || sav == newSav);
        if (Exists("Kosmar.prv")) {
            std::string prv = Read("Kosmar.prv");
            EXPECT_TRUE(prv == oldPrv || prv == oldSav) << prv.size() << " bytes";
        }
        if (completed) {
            EXPECT_EQ(code, SAVE_WRITTEN);
            EXPECT_EQ(Read("Kosmar.prv"), oldSav);
            EXPECT_FALSE(Exists("Kosmar.prv.tmp"));
        }
    }
    EXPECT_TRUE(completed);
}

TEST_F(SaveFileTest, ACrashAtAnyStepLeavesTheOldOrTheNewSaveWhole) {
    bool completed = false;
    for (int budget = 0; budget < 64 && !completed; ++budget) {
        Restore();
        CRASHING_FILES files(budget);
        int code = SaveGame(SavPath(), files);
        completed = !files.Crashed();
        SCOPED_TRACE("crash after " + std::to_string(budget) + " calls");
        std::string sav = Read("Kosmar.sav");
        EXPECT_TRUE(sav == oldSav || sav == newSav);
        ExpectSector("Kosmar.sav", sav == newSav ? 5 : 4);
        if (completed) {
            EXPECT_EQ(code, SAVE_WRITTEN);
            EXPECT_EQ(sav, newSav);
        }
        // The previous save is gone for a moment at most, never damaged.
        if (Exists("Kosmar.prv")) {
            std::string prv = Read("Kosmar.prv");
            EXPECT_TRUE(prv == oldPrv || prv == oldSav);
        }
    }
    EXPECT_TRUE(completed);
}

TEST_F(SaveFileTest, TheRollbackPutsThePreviousSaveInPlaceInOneStep) {
    SAVE_PATHS paths{SavPath(), Path("Kosmar.tmp"), Path("Kosmar.prv")};
    FAULTY_FILES failing(RENAME, 1);
    EXPECT_FALSE(RestorePreviousSave(paths, failing));
    EXPECT_EQ(Read("Kosmar.sav"), oldSav);
    EXPECT_EQ(Read("Kosmar.prv"), oldPrv);

    EXPECT_TRUE(RestorePreviousSave(paths));
    EXPECT_EQ(Read("Kosmar.sav"), oldPrv);
    EXPECT_FALSE(Exists("Kosmar.prv"));
}

TEST(SaveFolder, TheFolderOfAPath) {
    EXPECT_EQ(FolderOf("/home/p/kosmar/Kosmar.sav"), "/home/p/kosmar");
    EXPECT_EQ(FolderOf("C:\\game\\Kosmar.sav"), "C:\\game");
    EXPECT_EQ(FolderOf("Kosmar.sav"), "");
    EXPECT_EQ(FolderOf("/Kosmar.sav"), "/");
}

}  // namespace
