// Start-up: assets from the packs, the failures the player is told about, the window, exit code.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/startup.h"
#include "core/build_password.h"
#include "engine/hge_particle.h"
#include "tests/app/game_fixture.h"
#include "world/game_state.h"

namespace {

namespace fs = std::filesystem;

// The folders the tests made; removed when the program ends, whether the tests passed or not.
class SCRATCH_FOLDERS : public ::testing::Environment {
  public:
    // The list is a local static, so it is built at the first call and does not depend on the
    // order in which the program's globals are initialised. FolderWith adds to it and TearDown
    // empties it.
    static std::vector<fs::path>& List() {
        static std::vector<fs::path> list;
        return list;
    }
    // The error_code overload keeps remove_all from throwing, so one folder that cannot be deleted
    // does not stop the loop from removing the others.
    void TearDown() override {
        std::error_code ignored;
        for (const fs::path& dir : List()) fs::remove_all(dir, ignored);
        List().clear();
    }
};
// GoogleTest takes ownership of the environment, so nothing here deletes it. The variable exists
// only so that the registration runs during static initialisation, before the tests start.
[[maybe_unused]] ::testing::Environment* const scratchFolders =
    ::testing::AddGlobalTestEnvironment(new SCRATCH_FOLDERS);

// A folder of its own holding links to the packs named, for start-ups that must miss one.
std::string FolderWith(const std::vector<std::string>& packs) {
    // The process id keeps test programs that run side by side apart, and the test name keeps the
    // tests of one program apart. Two calls within one test give the same path, and the second
    // would wipe the first one's folder.
    fs::path dir = fs::temp_directory_path() /
                   ("kosmar_app_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again, and create_symlink throws when the link is already there,
    // so leftovers go first.
    fs::remove_all(dir);
    // A parameterised test has a slash in its name, as in
    // SaysWhichLoadFailedAndDoesNotRun/GraphicsDamaged, so two levels may be new; create_directory
    // would make only the last.
    fs::create_directories(dir);
    // Noted before the links are made, so the folder is still removed if making one of them
    // throws.
    SCRATCH_FOLDERS::List().push_back(dir);
    // The packs are looked for beside the running test program, found through Linux's /proc, so
    // the current directory does not matter.
    fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    for (const std::string& pack : packs) fs::create_symlink(bin / pack, dir / pack);
    return dir.string();
}

// Exactly one message is wanted, so a start-up that went on after its first failure and complained
// again fails here. The ASSERT leaves only this helper, before log[0] is read from an empty log.
void ExpectOneError(hgeHeadless* head, const std::string& text, int style) {
    const auto& log = head->MessageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].caption, "Error");
    EXPECT_EQ(log[0].text, text);
    EXPECT_EQ(log[0].style, style);
}

TEST(PackPassword, IsFourCharactersOfTheAlphabetAtTheBuildPositions) {
    std::string password = BuildPackPassword();
    ASSERT_EQ(password.size(), 4u);
    for (char c : password) EXPECT_NE(std::string(PASSWORD_ALPHABET).find(c), std::string::npos);
}

TEST_F(GameTest, EveryAssetLoadsIntoItsScene) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(head->MessageBoxLog().empty());
    // 7 and 190 make the 197 rows the catalogue test counts, so a row that was skipped or put into
    // both scenes changes one of these numbers.
    EXPECT_EQ(game->backgroundScene->graphicsById.Count(), 7);
    EXPECT_EQ(game->gameScene->graphicsById.Count(), 190);
    // Backdrop graphics only in the background scene, the rest only in the game scene.
    EXPECT_NE(game->backgroundScene->FindGraphics("star nebula 02"), nullptr);
    EXPECT_EQ(game->gameScene->FindGraphics("star nebula 02"), nullptr);
    EXPECT_EQ(game->backgroundScene->FindGraphics("ship"), nullptr);
    // The logo is found by the maker's address, not by the name of its object.
    EXPECT_NE(game->gameScene->FindGraphics(game->makerAddress), nullptr);
    EXPECT_EQ(game->gameScene->FindGraphics("logo"), nullptr);

    QELT_GRAPHICS* ship = game->gameScene->FindGraphics("ship");
    ASSERT_NE(ship, nullptr);
    EXPECT_FLOAT_EQ(ship->sprite->GetWidth(), 64);
    EXPECT_FLOAT_EQ(ship->sprite->GetHeight(), 62);
    float hx = 0, hy = 0;
    ship->sprite->GetHotSpot(&hx, &hy);
    EXPECT_FLOAT_EQ(hx, 32);
    EXPECT_FLOAT_EQ(hy, 60);
    EXPECT_EQ(ship->circles.Count(), 4);
    EXPECT_EQ(ship->sprite->GetBlendMode(), hgeBlend::AlphaBlend);
    // White at alpha 0x20, which is 32 of 255, as in the catalogue's row for this picture.
    EXPECT_EQ(game->gameScene->FindGraphics("shipfield")->sprite->GetColor(2), 0x20FFFFFFu);

    for (HEFFECT s : game->sounds) EXPECT_NE(s, 0u);
    EXPECT_TRUE(game->font->IsLoaded());
    EXPECT_TRUE(game->smallFont->IsLoaded());
}

TEST_F(GameTest, TheLaserDefinitionIsLoadedTwiceIntoFieldsOfTheirOwn) {
    ASSERT_TRUE(Start());
    const hgeParticleSystemInfo& laser = game->particles[PARTICLE_MISSILE_LASER];
    // A reference, not a copy: the += below has to change the loaded field itself, or the last
    // check would pass even if both names led to the same storage.
    hgeParticleSystemInfo& spare = game->particles[PARTICLE_SPARE_LASER];
    EXPECT_EQ(spare.emission, laser.emission);
    EXPECT_FLOAT_EQ(spare.lifetime, laser.lifetime);
    spare.emission += 7;
    EXPECT_NE(spare.emission, laser.emission);
}

TEST_F(GameTest, TheAmbientSamplesAreTheLastSeventeenSoundsInOrder) {
    ASSERT_TRUE(Start());
    EXPECT_STREQ(SOUND_FILES[SND_EFFECT1], "sound\\effect1.wav");
    EXPECT_STREQ(SOUND_FILES[SND_EFFECT17], "sound\\effect17.wav");
    EXPECT_EQ(SOUND_COUNT, 70);
    // With 17 samples among 70 sounds, k = 0 must give sounds[53] and k = 16 sounds[69].
    for (int k = 0; k < AMBIENT_SAMPLE_COUNT; ++k)
        EXPECT_EQ(AmbientSample(k), game->sounds[SOUND_COUNT - AMBIENT_SAMPLE_COUNT + k]);
}

TEST_F(GameTest, TheExecutableFolderHasNoTrailingSeparator) {
    std::string folder = FolderWith({"Graphics.paq", "Sound.paq"});
    ASSERT_TRUE(Start(folder + "/"));
    EXPECT_EQ(game->executableFolder, folder);
}

TEST_F(GameTest, ASystemWideGameReadsThePacksOfTheSharedGamesFolder) {
    // Debian's layout for games: PREFIX/games/kosmar, its data in PREFIX/share/games/kosmar.
    fs::path prefix = FolderWith({});
    fs::path data = prefix / "share/games/kosmar";
    fs::create_directories(prefix / "games");
    fs::create_directories(data);
    fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    for (const char* pack : {"Graphics.paq", "Sound.paq"})
        fs::create_symlink(bin / pack, data / pack);
    // The folder given as the executable's holds no packs, so the start can succeed only by
    // finding them under share/games/kosmar.
    ASSERT_TRUE(Start((prefix / "games").string()));
    EXPECT_TRUE(head->MessageBoxLog().empty());
}

TEST_F(GameTest, AMissingGraphicsPackSaysSoAndDoesNotRun) {
    EXPECT_FALSE(Start(FolderWith({"Sound.paq"})));
    ExpectOneError(head, "Can't load graphics.", hgeMessageStyle::Error);
}

TEST_F(GameTest, AWrongPasswordCannotLoadTheGraphics) {
    std::string other = BuildPackPassword();
    // Swaps the first character for one that is sure to differ: A becomes B, anything else becomes
    // A. The length stays right, so only the content is wrong.
    other[0] = other[0] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(Start("", other));
    ExpectOneError(head, "Can't load graphics.", hgeMessageStyle::Error);
}

TEST_F(GameTest, AMissingSoundPackSaysSoAndDoesNotRun) {
    EXPECT_FALSE(Start(FolderWith({"Graphics.paq"})));
    ExpectOneError(head, "Can't load sounds.", hgeMessageStyle::Error);
}

// A pack spoilt on its way to the game: the load it serves fails as a missing pack's does.
struct BAD_PACK_CASE {
    const char* name;
    const char* pack;  // the spoilt one; the other is linked as built
    const char* said;
    // Takes the bytes by value, so each spoiler changes its own copy. The lambdas below capture
    // nothing, which lets them convert to this plain function pointer.
    std::string (*spoil)(std::string bytes);
};

// The damaged cases flip the lowest bit of one byte and keep the length; the comma operator then
// returns the changed string. The truncated cases cut off the end, where a zip keeps its central
// directory.
const BAD_PACK_CASE kBadPacks[] = {
    {"GraphicsDamaged", "Graphics.paq", "Can't load graphics.",
     [](std::string b) { return b[b.size() / 2] = char(b[b.size() / 2] ^ 1), b; }},
    {"GraphicsTruncated", "Graphics.paq", "Can't load graphics.",
     [](std::string b) { return b.substr(0, b.size() - 100); }},
    {"SoundDamaged", "Sound.paq", "Can't load sounds.",
     [](std::string b) { return b[b.size() / 3] = char(b[b.size() / 3] ^ 1), b; }},
    {"SoundTruncated", "Sound.paq", "Can't load sounds.",
     [](std::string b) { return b.substr(0, b.size() / 2); }},
};

class BadPackTest : public GameTest, public ::testing::WithParamInterface<BAD_PACK_CASE> {};

TEST_P(BadPackTest, SaysWhichLoadFailedAndDoesNotRun) {
    const BAD_PACK_CASE& c = GetParam();
    const std::string other = std::string(c.pack) == "Sound.paq" ? "Graphics.paq" : "Sound.paq";
    std::string dir = FolderWith({other});
    fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    std::ifstream in(bin / c.pack, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1000u);
    std::ofstream(fs::path(dir) / c.pack, std::ios::binary) << c.spoil(bytes);
    // The whole program: the player is told, and a launcher or a script sees it in the code.
    head->SetExecutableFolder(dir);
    EXPECT_EQ(RunGame(), GAME_EXIT_CANNOT_START);
    ExpectOneError(head, c.said, hgeMessageStyle::Error);
}

INSTANTIATE_TEST_SUITE_P(Packs, BadPackTest, ::testing::ValuesIn(kBadPacks),
                         [](const auto& c) { return std::string(c.param.name); });

struct WINDOW_CASE {
    const char* name;
    int left, top, wantLeft, wantTop;
};

class WindowTest : public GameTest, public ::testing::WithParamInterface<WINDOW_CASE> {};

TEST_P(WindowTest, AWindowAboveOrLeftOfTheDesktopIsMovedBackOnThatAxisOnly) {
    const WINDOW_CASE c = GetParam();
    // Set before Start, because the correction is part of start-up. For LeftOff the window spans
    // -50 to 910 across and must end up at 0 to 960.
    head->SetWindowRect(c.left, c.top, c.left + 960, c.top + 960);
    ASSERT_TRUE(Start());
    int l = 0, t = 0, r = 0, b = 0;
    ASSERT_TRUE(
        hge->System_GetWindowRect(hge->System_GetState(hgeState::WindowHandle), &l, &t, &r, &b));
    EXPECT_EQ(l, c.wantLeft);
    EXPECT_EQ(t, c.wantTop);
    // An unchanged size shows that the window was moved, not clipped at the desktop's edge.
    EXPECT_EQ(r - l, 960);
    EXPECT_EQ(b - t, 960);
}

INSTANTIATE_TEST_SUITE_P(Corners, WindowTest,
                         ::testing::Values(WINDOW_CASE{"LeftOff", -50, 20, 0, 20},
                                           WINDOW_CASE{"TopOff", 30, -8, 30, 0},
                                           WINDOW_CASE{"BothOff", -5, -5, 0, 0},
                                           WINDOW_CASE{"OnScreen", 40, 60, 40, 60}),
                         [](const auto& c) { return std::string(c.param.name); });

// The whole program in a child process, with the command line given: what it told the player
// goes to the error output, then it exits with its code. A scratch folder is removed before the
// exit, which skips the test program's own clean-up.
void RunGameIn(const std::string& folder, std::vector<const char*> args = {},
               bool scratch = false) {
    hgeUseHeadless(true, 3);
    HGE* engine = hgeCreate(HGE_VERSION);
    engine->Headless()->SetExecutableFolder(folder);
    args.insert(args.begin(), "kosmar");
    int code = RunGame(int(args.size()), args.data());
    for (const auto& box : engine->Headless()->MessageBoxLog())
        std::fprintf(stderr, "[%s] %s\n", box.caption.c_str(), box.text.c_str());
    if (scratch) {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    std::exit(code);
}

// A windowed game where no desktop can be reached: only SDL's X11 driver, and no X server named.
void RunWindowedWithoutADisplay() {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    hgeUseHeadless(false);
    std::exit(RunGame());
}

TEST(ExitCode, IsOneWhenTheGameCannotStart) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The death test runs this body again in a child process, which makes a folder of its own
    // and removes it before it exits.
    std::string folder = FolderWith({});
    EXPECT_EXIT(RunGameIn(folder, {}, true), ::testing::ExitedWithCode(GAME_EXIT_CANNOT_START),
                "\\[Error\\] Can't load graphics\\.");
    // The message stays as it is; without a display it can only be printed.
    EXPECT_EXIT(RunWindowedWithoutADisplay(), ::testing::ExitedWithCode(GAME_EXIT_CANNOT_START),
                "No display: ");
}

TEST(ExitCode, IsTwoWhenTheReplayOfTheCommandLineIsRefused) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string bin = fs::read_symlink("/proc/self/exe").parent_path().string();
    const std::string missing = bin + "/no-such-replay.kreplay";
    EXPECT_EXIT(RunGameIn(bin, {"--replay", missing.c_str()}),
                ::testing::ExitedWithCode(GAME_EXIT_REPLAY_REFUSED), "\\[Replay\\] ");
}

TEST(ExitCode, IsZeroAfterANormalRun) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string bin = fs::read_symlink("/proc/self/exe").parent_path().string();
    EXPECT_EXIT(RunGameIn(bin), ::testing::ExitedWithCode(GAME_EXIT_QUIT), "");
}

}  // namespace
