// Where the saves live: beside a game whose folder the player can write, else in the player's
// data folder; and saves found beside a read-only game are continued from.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/flow.h"
#include "files/file_calls.h"
#include "persist/save_game.h"
#include "tests/app/game_fixture.h"
#include "tests/support/file_faults.h"
#include "tests/support/test_folder.h"
#include "world/game_state.h"

namespace {

namespace fs = std::filesystem;

// The unprivileged user a root test runs the player's side as: root may write any folder.
constexpr uid_t kNobody = 65534;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SaveFolderTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Start());
        scratch = TestFolderName("kosmar_savefolder_");
        fs::remove_all(scratch);
        fs::create_directories(scratch / "game");
        fs::create_directories(scratch / "home");
        // The player's side may make its folders anywhere in here, and only read the game's.
        fs::permissions(scratch, fs::perms::all);
        fs::permissions(scratch / "home", fs::perms::all);
        game->executableFolder = (scratch / "game").string();
        game->areaName = "Tarnwillow";
        game->sectorNumber = 1;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(scratch / "game", fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(scratch, ignored);
        GameTest::TearDown();
    }

    // Runs the player's side with the environment given and, unless the game folder is to stay
    // writable, unable to write it: as root the process takes an unprivileged user's ids for
    // the while (the saved id keeps the way back), otherwise the folder is made read-only. No
    // child process: a fork of a process whose other threads may hold a lock (the allocator's,
    // the engine's) can leave the child waiting for ever. The check returns what went wrong, or
    // nothing.
    std::string AsPlayer(bool gameFolderWritable, const char* dataHome, const char* home,
                         const std::function<std::string()>& check) {
        const bool drop = !gameFolderWritable && geteuid() == 0;
        if (!gameFolderWritable && !drop)
            fs::permissions(scratch / "game", fs::perms::owner_write, fs::perm_options::remove);
        // The real ids are what access() asks about, so they change too.
        if (drop && (setresgid(kNobody, kNobody, 0) != 0 || setresuid(kNobody, kNobody, 0) != 0))
            return "cannot become an unprivileged user";
        const std::string oldDataHome = Env("XDG_DATA_HOME"), oldHome = Env("HOME");
        const bool hadDataHome = std::getenv("XDG_DATA_HOME") != nullptr;
        const bool hadHome = std::getenv("HOME") != nullptr;
        Put("XDG_DATA_HOME", dataHome);
        Put("HOME", home);
        std::string failure = check();
        Put("XDG_DATA_HOME", hadDataHome ? oldDataHome.c_str() : nullptr);
        Put("HOME", hadHome ? oldHome.c_str() : nullptr);
        if (drop && (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0))
            failure += " (cannot become root again)";
        fs::permissions(scratch / "game", fs::perms::owner_write, fs::perm_options::add);
        return failure;
    }

    static std::string Env(const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? value : "";
    }
    static void Put(const char* name, const char* value) {
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }

    std::string Home() const { return (scratch / "home").string(); }

    fs::path scratch;
};

// Saves, then checks the save lies where expected, loads from there and is nowhere else.
std::string SaveAndFind(const fs::path& expected, const fs::path& elsewhere) {
    const std::string path = SavePath(game->saveFileName);
    if (path != expected.string())
        return "the save path is " + path;
    SaveGameAndReport();
    if (!game->messageLines[MESSAGE_FADING].empty())
        return "the game said: " + game->messageLines[MESSAGE_FADING];
    std::string area;
    int32_t sector = 0;
    if (LoadGame(path, false, &area, &sector) != LOAD_OK || area != "Tarnwillow" || sector != 1)
        return "the save does not load back";
    if (fs::exists(elsewhere))
        return "a save appeared at " + elsewhere.string();
    return "";
}

TEST_F(SaveFolderTest, AReadOnlyGameSavesInTheDataFolderTheEnvironmentNames) {
    struct CASE {
        const char* what;
        const char* dataHome;  // XDG_DATA_HOME ("@" stands for the scratch folder); null: unset
        const char* expected;  // the save folder under the scratch folder
    };
    const CASE cases[] = {
        {"XDG_DATA_HOME names the data folder", "@/data", "data/kosmar"},
        {"without it, the home's .local/share", nullptr, "home/.local/share/kosmar"},
        {"a relative XDG_DATA_HOME is ignored", "data", "home/.local/share/kosmar"},
    };
    for (const CASE& c : cases) {
        std::string dataHome = c.dataHome != nullptr ? c.dataHome : "";
        if (dataHome.starts_with("@"))
            dataHome = scratch.string() + dataHome.substr(1);
        EXPECT_EQ(
            AsPlayer(false, c.dataHome != nullptr ? dataHome.c_str() : nullptr, Home().c_str(),
                     [&] {
                         return SaveAndFind(scratch / c.expected / "Kosmar.sav",
                                            scratch / "game/Kosmar.sav");
                     }),
            "")
            << c.what;
        fs::remove_all(scratch / "data");
        fs::remove_all(scratch / "home/.local");
    }
}

TEST_F(SaveFolderTest, AWritableGameKeepsItsSavesBesideIt) {
    const std::string dataHome = (scratch / "data").string();
    EXPECT_EQ(AsPlayer(true, dataHome.c_str(), Home().c_str(),
                       [&] {
                           return SaveAndFind(scratch / "game/Kosmar.sav",
                                              scratch / "data/kosmar/Kosmar.sav");
                       }),
              "");
}

TEST_F(SaveFolderTest, ASystemWideGameNeverSavesIntoTheGamesFolder) {
    // Debian's layout, which root can write: the packs in share/games/kosmar mark the install.
    fs::create_directories(scratch / "usr/games");
    fs::create_directories(scratch / "usr/share/games/kosmar");
    std::ofstream(scratch / "usr/share/games/kosmar/Graphics.paq") << "pack";
    game->executableFolder = (scratch / "usr/games").string();
    const std::string dataHome = (scratch / "data").string();
    EXPECT_EQ(AsPlayer(true, dataHome.c_str(), Home().c_str(),
                       [&] {
                           return SaveAndFind(scratch / "data/kosmar/Kosmar.sav",
                                              scratch / "usr/games/Kosmar.sav");
                       }),
              "");
}

TEST_F(SaveFolderTest, TheDataFolderKeepsThePreviousSaveToo) {
    const std::string dataHome = (scratch / "data").string();
    EXPECT_EQ(AsPlayer(false, dataHome.c_str(), Home().c_str(),
                       [&]() -> std::string {
                           SaveGameAndReport();
                           const std::string first = ReadFile(SavePath("Kosmar.sav"));
                           game->sectorNumber = 2;
                           SaveGameAndReport();
                           const fs::path folder = scratch / "data/kosmar";
                           if (ReadFile(folder / "Kosmar.prv") != first)
                               return "the save of sector 1 did not become the previous one";
                           if (!game->messageLines[MESSAGE_FADING].empty())
                               return "the game said: " + game->messageLines[MESSAGE_FADING];
                           return "";
                       }),
              "");
    EXPECT_FALSE(fs::exists(scratch / "game/Kosmar.prv"));
}

TEST_F(SaveFolderTest, SavesBesideAReadOnlyGameAreContinuedFrom) {
    // Sector 4 saved while the folder could be written, and the one before it.
    game->sectorNumber = 3;
    SaveGameAndReport();
    game->sectorNumber = 4;
    SaveGameAndReport();
    const std::string saved = ReadFile(scratch / "game/Kosmar.sav");
    const std::string previous = ReadFile(scratch / "game/Kosmar.prv");
    ASSERT_FALSE(saved.empty());
    ASSERT_FALSE(previous.empty());
    const std::string dataHome = (scratch / "data").string();
    EXPECT_EQ(AsPlayer(false, dataHome.c_str(), Home().c_str(),
                       [&]() -> std::string {
                           std::string area;
                           int32_t sector = 0;
                           if (LoadGame(SavePath("Kosmar.sav"), false, &area, &sector) != LOAD_OK ||
                               sector != 4)
                               return "the save beside the game is not read";
                           // The next sector's save goes to the data folder and the one read
                           // becomes its previous save; the game's folder is left as it was.
                           game->sectorNumber = 5;
                           SaveGameAndReport();
                           const fs::path folder = scratch / "data/kosmar";
                           if (LoadGame((folder / "Kosmar.sav").string(), false, &area, &sector) !=
                                   LOAD_OK ||
                               sector != 5)
                               return "the next save is not in the data folder";
                           if (ReadFile(folder / "Kosmar.prv") != saved)
                               return "the save read did not become the previous one";
                           return "";
                       }),
              "");
    EXPECT_EQ(ReadFile(scratch / "game/Kosmar.sav"), saved);
    EXPECT_EQ(ReadFile(scratch / "game/Kosmar.prv"), previous);
}

TEST_F(SaveFolderTest, SavesOfTheDataFolderWinOverOnesLeftBesideTheGame) {
    // The data folder holds sector 2's save, the game's folder an older install's sector 7.
    game->sectorNumber = 2;
    SaveGameAndReport();
    const fs::path folder = scratch / "data/kosmar";
    fs::create_directories(folder);
    fs::copy_file(scratch / "game/Kosmar.sav", folder / "Kosmar.sav");
    game->sectorNumber = 7;
    SaveGameAndReport();
    const std::string dataHome = (scratch / "data").string();
    EXPECT_EQ(AsPlayer(false, dataHome.c_str(), Home().c_str(),
                       [&]() -> std::string {
                           std::string area;
                           int32_t sector = 0;
                           LoadGame(SavePath("Kosmar.sav"), false, &area, &sector);
                           return sector == 2 ? "" : "read sector " + std::to_string(sector);
                       }),
              "");
}

}  // namespace

namespace {

// A full disk for the process while it lives: writes past `bytes` into any file fail (EFBIG),
// the signal such a write raises ignored. Real to every way of writing, not only the game's own.
class FULL_DISK {
  public:
    explicit FULL_DISK(rlim_t bytes) {
        old_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &limit_);
        rlimit small = limit_;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FULL_DISK() {
        ::setrlimit(RLIMIT_FSIZE, &limit_);
        std::signal(SIGXFSZ, old_);
    }

  private:
    rlimit limit_;
    void (*old_)(int);
};

bool TemporaryFileIn(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().filename().string().ends_with(".tmp"))
            return true;
    return false;
}

}  // namespace

// The saves beside a read-only game copied into the data folder on a full disk: no empty or cut
// "Kosmar.sav" nor "Kosmar.prv" is left there (the title would say "Error in save" and the next
// save would overwrite the good one), and the copy is made again once there is room.
TEST_F(SaveFolderTest, ACopyIntoTheDataFolderOnAFullDiskIsTriedAgainAndNeverLeftHalfDone) {
    game->sectorNumber = 3;
    SaveGameAndReport();
    game->sectorNumber = 4;
    SaveGameAndReport();
    const std::string saved = ReadFile(scratch / "game/Kosmar.sav");
    const std::string previous = ReadFile(scratch / "game/Kosmar.prv");
    const std::string dataHome = (scratch / "data").string();
    const fs::path folder = scratch / "data/kosmar";
    EXPECT_EQ(AsPlayer(false, dataHome.c_str(), Home().c_str(),
                       [&]() -> std::string {
                           std::string area;
                           int32_t sector = 0;
                           {
                               FULL_DISK full(16);
                               LoadGame(SavePath("Kosmar.sav"), false, &area, &sector);
                           }
                           for (const char* name : {"Kosmar.sav", "Kosmar.prv"})
                               if (fs::exists(folder / name))
                                   return std::string("a part of ") + name + " was left";
                           if (TemporaryFileIn(folder))
                               return "a temporary file was left";
                           if (LoadGame(SavePath("Kosmar.sav"), false, &area, &sector) != LOAD_OK ||
                               sector != 4)
                               return "the copy was not made again";
                           if (ReadFile(folder / "Kosmar.prv") != previous)
                               return "the previous save was not copied";
                           return "";
                       }),
              "");
    EXPECT_EQ(ReadFile(folder / "Kosmar.sav"), saved);
}

// The same copy failing at any one of its file calls (a write cut short, EIO), or killed at any
// call: every file in the data folder is whole or not there, and the next time the copy is
// asked for it ends with both saves in place and nothing else.
TEST_F(SaveFolderTest, ACopyIntoTheDataFolderFailedOrKilledAtAnyCallIsWholeOrTriedAgain) {
    game->sectorNumber = 3;
    SaveGameAndReport();
    game->sectorNumber = 4;
    SaveGameAndReport();
    const std::string saved = ReadFile(scratch / "game/Kosmar.sav");
    const std::string previous = ReadFile(scratch / "game/Kosmar.prv");
    const std::string dataHome = (scratch / "data").string();
    const fs::path folder = scratch / "data/kosmar";
    // One copy under the faults, then one without; what either left, or why not.
    auto copyTwice = [&](FAULTY_FILE_CALLS& faults, const std::string& what) -> std::string {
        fs::remove_all(scratch / "data");
        {
            SCOPED_FILE_CALLS seam(faults);
            SavePath("Kosmar.sav");
        }
        for (const auto& [name, bytes] : {std::pair{"Kosmar.sav", saved}, {"Kosmar.prv", previous}})
            if (fs::exists(folder / name) && ReadFile(folder / name) != bytes)
                return what + ": a part of " + name + " was left";
        SavePath("Kosmar.sav");
        if (ReadFile(folder / "Kosmar.sav") != saved || ReadFile(folder / "Kosmar.prv") != previous)
            return what + ": the copy was not made again";
        if (TemporaryFileIn(folder))
            return what + ": a temporary file was left";
        return "";
    };
    EXPECT_EQ(AsPlayer(false, dataHome.c_str(), Home().c_str(),
                       [&]() -> std::string {
                           for (FILE_CALL call :
                                {FILE_CALL::Open, FILE_CALL::Read, FILE_CALL::Stat,
                                 FILE_CALL::Write, FILE_CALL::Sync, FILE_CALL::Close,
                                 FILE_CALL::Rename, FILE_CALL::Unlink, FILE_CALL::MakeFolder}) {
                               for (int nth = 1; nth < 50; ++nth) {
                                   FAULTY_FILE_CALLS faults;
                                   faults.Fail(call, nth, call == FILE_CALL::Write ? ENOSPC : EIO);
                                   const std::string failure =
                                       copyTwice(faults, std::string(FileCallName(call)) + " #" +
                                                             std::to_string(nth) + " failing");
                                   if (!failure.empty())
                                       return failure;
                                   if (faults.Calls(call) < nth)
                                       break;
                               }
                           }
                           for (int budget = 0; budget < 100; ++budget) {
                               FAULTY_FILE_CALLS faults;
                               faults.CrashAfter(budget);
                               const std::string failure = copyTwice(
                                   faults, "killed after " + std::to_string(budget) + " calls");
                               if (!failure.empty())
                                   return failure;
                               if (!faults.Crashed())
                                   return "";
                           }
                           return "the copy never ended";
                       }),
              "");
}
