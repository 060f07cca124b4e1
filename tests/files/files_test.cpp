// The file module: reads refuse what is no regular file without waiting, writes never follow a
// link nor leave part of a file under its name, stale temporary files go, faults are reported.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "files/file_calls.h"
#include "files/files.h"
#include "tests/support/file_faults.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own. The process number and the test's name are both in
// the folder's name, so tests run side by side in separate processes do not meet.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder_ =
            fs::temp_directory_path() / ("kosmar-files-" + std::to_string(::getpid()) + "-" + test);
        // A killed run skips TearDown, and process numbers come round again; what it left would
        // otherwise show up in Names().
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    void Put(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string Get(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The names in the folder, sorted.
    std::vector<std::string> Names() const { return FolderNames(folder_.string()); }
    // Builds the form the file module gives its temporary files: process 42 and number 3 give
    // settings.txt.42-3.tmp in the test's folder.
    std::string Temporary(long pid, int n) const {
        return Path("settings.txt." + std::to_string(pid) + "-" + std::to_string(n) + ".tmp");
    }

    fs::path folder_;
};

TEST_F(FilesTest, AReadTakesARegularFileWholeAndRefusesEveryOtherKindWithoutWaiting) {
    Put("plain", "twelve bytes");
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0644), 0);  // no writer: a blocking open waits
    fs::create_symlink(Path("plain"), Path("link"));
    // An endless device: without a check of the kind, a read would reach the cap and say TooLarge.
    fs::create_symlink("/dev/zero", Path("zero"));
    // A link to itself cannot be resolved, yet something stands under the name, so the answer is
    // NotRegular and not Missing.
    fs::create_symlink(Path("loop"), Path("loop"));
    fs::create_directory(Path("folder"));
    struct CASE {
        const char* name;
        FILE_READ result;
        const char* bytes;
    };
    const CASE cases[] = {
        {"plain", FILE_READ::Read, "twelve bytes"},
        {"link", FILE_READ::Read, "twelve bytes"},  // a link to a regular file is followed
        {"pipe", FILE_READ::NotRegular, ""},
        {"zero", FILE_READ::NotRegular, ""},
        {"loop", FILE_READ::NotRegular, ""},
        {"folder", FILE_READ::NotRegular, ""},
        {"none", FILE_READ::Missing, ""},
        {"plain/below", FILE_READ::Missing, ""},
    };
    for (const CASE& c : cases) {
        // Filled beforehand, so the check below also shows that a refused read empties the string.
        std::string bytes = "left over";
        EXPECT_EQ(ReadRegularFile(Path(c.name), 100, &bytes), c.result) << c.name;
        EXPECT_EQ(bytes, c.bytes) << c.name;
    }
}

TEST_F(FilesTest, AReadStopsAtTheCapWhateverTheFileSays) {
    Put("plain", "twelve bytes");
    std::string bytes;
    // The cap itself is allowed, so 12 bytes pass at 12. At 11 the file is TooLarge and the string
    // keeps the first 11 bytes; a caller must go by the result, not by the text.
    EXPECT_EQ(ReadRegularFile(Path("plain"), 12, &bytes), FILE_READ::Read);
    EXPECT_EQ(ReadRegularFile(Path("plain"), 11, &bytes), FILE_READ::TooLarge);
    EXPECT_EQ(bytes, "twelve byte");
    EXPECT_EQ(ReadRegularFile(Path("plain"), 0, &bytes), FILE_READ::TooLarge);
    EXPECT_EQ(bytes, "");
}

TEST_F(FilesTest, AReadThatFailsForNowIsNeitherMissingNorDamaged) {
    Put("plain", "twelve bytes");
    // Nine pairs of call and error. Failed tells the caller that the file may well be there and
    // whole, so it is not to be taken for an absent one.
    for (FILE_CALL call : {FILE_CALL::Open, FILE_CALL::Stat, FILE_CALL::Read}) {
        for (int error : {EMFILE, EIO, EACCES}) {
            FAULTY_FILE_CALLS faults;
            faults.Fail(call, 1, error);
            SCOPED_FILE_CALLS seam(faults);
            std::string bytes;
            EXPECT_EQ(ReadRegularFile(Path("plain"), 100, &bytes), FILE_READ::Failed)
                << FileCallName(call) << " " << error;
            EXPECT_EQ(bytes, "");
        }
    }
}

TEST_F(FilesTest, AWriteReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    Put("settings.txt", "old");
    EXPECT_TRUE(WriteFileReplacing(Path("settings.txt"), "new text"));
    EXPECT_EQ(Get("settings.txt"), "new text");
    EXPECT_EQ(Names(), std::vector<std::string>{"settings.txt"});
}

// What stands under the names of temporary files is never written through, never opened and
// never waited on: a link to another file, a named pipe.
TEST_F(FilesTest, AWriteNeverFollowsALinkNorOpensAPipeLeftUnderATemporaryName) {
    Put("elsewhere", "not the game's");
    Put("settings.txt", "old");
    fs::create_symlink(Path("elsewhere"), Path("settings.txt.tmp"));  // an older version's name
    // The links take the numbers 0 to 19 and the pipe takes 20, so a writer that began at 0 and
    // opened what it found would spoil the other file or wait.
    for (int n = 0; n < 20; ++n)  // this process's own names, as a failed write could leave them
        fs::create_symlink(Path("elsewhere"), Temporary(::getpid(), n));
    ASSERT_EQ(::mkfifo(Temporary(::getpid(), 20).c_str(), 0644), 0);
    EXPECT_TRUE(WriteFileReplacing(Path("settings.txt"), "new text"));
    EXPECT_EQ(Get("elsewhere"), "not the game's");
    EXPECT_EQ(Get("settings.txt"), "new text");
    // symlink_status looks at the name itself; a check that followed links would also accept a
    // link to a regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Path("settings.txt"))));
    // The write also clears away what stood under the temporary names, links and pipe alike.
    EXPECT_EQ(Names(), (std::vector<std::string>{"elsewhere", "settings.txt"}));
}

TEST_F(FilesTest, OnlyTemporaryFilesNoWriteOwnsAreStale) {
    // A process number no system gives (beyond the kernel's largest), and the test's parent,
    // which runs.
    const long gone = 1L << 23;
    const long running = ::getppid();
    Put("settings.txt", "old");
    std::ofstream(Temporary(gone, 3)) << "killed";
    // This process is alive, but it has no write under way here, so a file with its number is a
    // leftover and goes.
    std::ofstream(Temporary(::getpid(), 99)) << "failed";
    std::ofstream(Temporary(running, 4)) << "under way";
    // Near misses, which must stay: no numbers at all, letters for the process number, no second
    // number, another file's name.
    for (const char* other : {"settings.txt.bak", "settings.txt.x-1.tmp", "settings.txt.1-.tmp",
                              "other.txt.5-5.tmp", "settings.txt.old.tmp"})
        std::ofstream(Path(other)) << "the player's";
    RemoveStaleTemporaries(Path("settings.txt"));
    EXPECT_EQ(Names(), (std::vector<std::string>{
                           "other.txt.5-5.tmp", "settings.txt", "settings.txt.1-.tmp",
                           "settings.txt." + std::to_string(running) + "-4.tmp", "settings.txt.bak",
                           "settings.txt.old.tmp", "settings.txt.x-1.tmp"}));
}

// A full disk, EIO or a failing close at any call: the old file stands, nothing is left.
TEST_F(FilesTest, AWriteFailingAtAnyCallKeepsTheOldFileAndLeavesNothing) {
    // Sync and Close count as much as Write: an error there can be the first word that the bytes
    // did not reach the disk, so the old file must not be replaced.
    for (FILE_CALL call : {FILE_CALL::Open, FILE_CALL::Write, FILE_CALL::Sync, FILE_CALL::Close,
                           FILE_CALL::Rename}) {
        for (int error : {ENOSPC, EIO}) {
            Put("settings.txt", "old");
            FAULTY_FILE_CALLS faults;
            faults.Fail(call, 1, error);
            SCOPED_FILE_CALLS seam(faults);
            SCOPED_TRACE(std::string(FileCallName(call)) + " " + std::to_string(error));
            EXPECT_FALSE(WriteFileReplacing(Path("settings.txt"), std::string(5000, 'n')));
            EXPECT_EQ(Get("settings.txt"), "old");
            EXPECT_EQ(Names(), std::vector<std::string>{"settings.txt"});
        }
    }
}

TEST_F(FilesTest, AWriteKilledAtAnyCallLeavesTheOldOrTheNewFileAndTheNextWriteClearsUp) {
    bool completed = false;
    // Each round lets one more call through before the crash, until the write gets to its end; so
    // a crash is tried at each call it makes.
    for (int budget = 0; !completed; ++budget) {
        ASSERT_LT(budget, 64);
        Put("settings.txt", "old");
        {
            FAULTY_FILE_CALLS faults;
            faults.CrashAfter(budget);
            SCOPED_FILE_CALLS seam(faults);
            WriteFileReplacing(Path("settings.txt"), "new text");
            // Read before the block ends, which destroys the faults and puts the real calls back
            // for the checks and the next write.
            completed = !faults.Crashed();
        }
        SCOPED_TRACE("killed after " + std::to_string(budget) + " calls");
        const std::string after = Get("settings.txt");
        EXPECT_TRUE(after == "old" || after == "new text") << after;
        EXPECT_TRUE(WriteFileReplacing(Path("settings.txt"), "again"));
        EXPECT_EQ(Names(), std::vector<std::string>{"settings.txt"});
    }
}

TEST_F(FilesTest, ACopyIsWholeOrNotThere) {
    Put("from", std::string(100000, 'c'));
    EXPECT_FALSE(CopyFileReplacing(Path("from"), Path("to"), 99999));  // larger than the cap
    EXPECT_FALSE(fs::exists(Path("to")));
    FAULTY_FILE_CALLS faults;
    faults.Fail(FILE_CALL::Write, 1, ENOSPC);
    {
        SCOPED_FILE_CALLS seam(faults);
        EXPECT_FALSE(CopyFileReplacing(Path("from"), Path("to"), 100000));
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"from"});
    // The seam ended with its block, so this copy runs on the real calls; a file as large as the
    // cap is accepted.
    EXPECT_TRUE(CopyFileReplacing(Path("from"), Path("to"), 100000));
    EXPECT_EQ(Get("to"), Get("from"));
}

TEST_F(FilesTest, FoldersAreMadeWithTheirParents) {
    EXPECT_TRUE(MakeFolders(Path("a/b/c")));
    EXPECT_TRUE(fs::is_directory(Path("a/b/c")));
    // A folder that is already there counts as made; a file in its place, or on the way to it,
    // does not.
    EXPECT_TRUE(MakeFolders(Path("a/b/c")));
    Put("file", "x");
    EXPECT_FALSE(MakeFolders(Path("file")));
    EXPECT_FALSE(MakeFolders(Path("file/below")));
}

TEST(FolderOf, TheFolderPartOfAPath) {
    // Both kinds of slash divide. A name alone gives an empty folder, while /Kosmar.sav keeps its
    // slash, which tells the root from no folder.
    EXPECT_EQ(FolderOf("/home/p/kosmar/Kosmar.sav"), "/home/p/kosmar");
    EXPECT_EQ(FolderOf("C:\\game\\Kosmar.sav"), "C:\\game");
    EXPECT_EQ(FolderOf("Kosmar.sav"), "");
    EXPECT_EQ(FolderOf("/Kosmar.sav"), "/");
}

}  // namespace
