// The packs as archives: every file once, named with slashes, encrypted, unreadable without the
// password, identical from one run of the generator to the next, never half written.
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tests/assets/asset_names.h"

namespace fs = std::filesystem;

namespace {

struct ENTRY_INFO {
    zip_uint64_t size;
    zip_uint16_t method;
};

// The entries inside a pack's lock; count is -1 when it cannot be unlocked.
std::map<std::string, ENTRY_INFO> Entries(const std::string& pack, int* count) {
    std::map<std::string, ENTRY_INFO> entries;
    *count = -1;
    std::vector<unsigned char> inner;
    if (!UnlockPack(pack, PackPasswordForTests(), &inner, nullptr))
        return entries;
    zip_t* zip = OpenInner(inner);
    if (!zip)
        return entries;
    *count = int(zip_get_num_entries(zip, 0));
    for (int i = 0; i < *count; i++) {
        zip_stat_t st;
        zip_stat_index(zip, i, 0, &st);
        entries[st.name] = {st.size, st.comp_method};
    }
    zip_discard(zip);
    return entries;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Graphics() {
    return PackFolder() + "/Graphics.paq";
}
std::string Sound() {
    return PackFolder() + "/Sound.paq";
}

}  // namespace

TEST(Packs, HoldEveryFileTheGameLoadsOnceEachAndEncrypted) {
    struct CASE {
        std::string pack;
        std::vector<std::string> files;
    };
    std::vector<std::string> graphics = CatalogueFiles();
    graphics.insert(graphics.end(), ParticleFiles().begin(), ParticleFiles().end());
    graphics.push_back("graphics\\font.fnt");
    graphics.push_back("graphics\\fontsmall.fnt");
    // Each font file names its atlases: the design size's, and one for each other line size.
    std::vector<std::string> atlases;
    for (const char* font : {"graphics/font.fnt", "graphics/fontsmall.fnt"}) {
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(ReadEntry(Graphics(), font, PackPasswordForTests(), &bytes)) << font;
        std::istringstream lines(std::string(bytes.begin(), bytes.end()));
        std::string key, line;
        int sizes = 0;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            words >> key;
            std::string name;
            if (key == "texture") {
                words >> name;
            } else if (key == "size") {
                int pixels = 0;
                words >> pixels >> name;
                sizes++;
            }
            if (!name.empty())
                atlases.push_back(name);
        }
        EXPECT_GE(sizes, 20) << font;  // from half to two and a half times the design size
    }
    graphics.insert(graphics.end(), atlases.begin(), atlases.end());
    for (const CASE& c : {CASE{Graphics(), graphics}, CASE{Sound(), SoundFiles()}}) {
        int count = 0;
        auto entries = Entries(c.pack, &count);
        ASSERT_GE(count, 0) << c.pack;
        // Names are unique in a zip's directory here, so the count shows no file twice.
        EXPECT_EQ(size_t(count), entries.size()) << c.pack;
        EXPECT_EQ(entries.size(), c.files.size()) << c.pack;
        for (const std::string& f : c.files) {
            auto it = entries.find(Entry(f));
            ASSERT_NE(it, entries.end()) << f << " missing from " << c.pack;
            EXPECT_GT(it->second.size, 0u) << f;
        }
        for (const auto& [name, info] : entries) {
            EXPECT_EQ(name.find('\\'), std::string::npos) << name;
            // Pictures and MP3s are compressed already; the rest is deflated.
            const bool compressed = name.ends_with(".png") || name.ends_with(".mp3");
            EXPECT_EQ(info.method, compressed ? ZIP_CM_STORE : ZIP_CM_DEFLATE) << name;
        }
        // Without the password the pack shows one stored entry, AES-256 encrypted: one key
        // derivation opens all of it, and not even the names show.
        std::vector<unsigned char> inner;
        LOCK_INFO lock;
        ASSERT_TRUE(UnlockPack(c.pack, PackPasswordForTests(), &inner, &lock)) << c.pack;
        EXPECT_EQ(lock.entries, 1) << c.pack;
        EXPECT_EQ(lock.name, "contents.zip") << c.pack;
        EXPECT_EQ(lock.encryption, ZIP_EM_AES_256) << c.pack;
        EXPECT_EQ(lock.method, ZIP_CM_STORE) << c.pack;
    }
    // Three records share the small star's picture; it is there once.
    EXPECT_EQ(CatalogueFiles().size(), 197u - 2u);
}

TEST(Packs, CannotBeReadWithAnotherPassword) {
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(ReadEntry(Graphics(), "graphics/ship.png", PackPasswordForTests(), &bytes));
    std::string right = PackPasswordForTests();
    std::string near = right;
    near[3] = near[3] == 'A' ? 'B' : 'A';
    std::string lower = right;
    for (char& ch : lower) ch = char(std::tolower(ch));
    for (const std::string& wrong :
         {std::string(""), near, lower, right + "X", std::string("0000")}) {
        for (const auto& [pack, entry] : {std::pair{Graphics(), "graphics/ship.png"},
                                          {Graphics(), "graphics/font.fnt"},
                                          {Sound(), "sound/laser.mp3"},
                                          {Sound(), "sound/logo.wav"}}) {
            EXPECT_FALSE(ReadEntry(pack, entry, wrong, &bytes)) << entry << " with " << wrong;
        }
    }
}

// A path between double quotes for a shell command line (built by appending: g++ 12 warns
// wrongly about a literal joined to a string).
static std::string Quoted(const std::string& path) {
    std::string q(1, '"');
    q.append(path);
    q.push_back('"');
    return q;
}

// Removes the folder when the test ends, also when an assertion ends it early.
struct SCRATCH_FOLDER {
    explicit SCRATCH_FOLDER(fs::path p) : path(std::move(p)) { fs::create_directories(path); }
    ~SCRATCH_FOLDER() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

TEST(Packs, TwoRunsOfTheGeneratorGiveTheSameBytes) {
    SCRATCH_FOLDER scratch(fs::temp_directory_path() /
                           ("kosmar_assets_" + std::to_string(getpid())));
    const fs::path& dir = scratch.path;
    std::string command = Quoted(GeneratorPath()) + " " + Quoted(dir.string()) + " " +
                          Quoted(KOSMAR_TEST_FONTS_ROOT) + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* name : {"Graphics.paq", "Sound.paq", "assets_listing.txt"}) {
        std::string fresh = ReadFile(dir / name);
        ASSERT_FALSE(fresh.empty()) << name;
        EXPECT_TRUE(fresh == ReadFile(fs::path(PackFolder()) / name)) << name << " differs";
    }
}

TEST(Generator, FailsNamingTheAssetAndLeavesTheOldPacksInPlace) {
    SCRATCH_FOLDER scratch(fs::temp_directory_path() /
                           ("kosmar_badfonts_" + std::to_string(getpid())));
    const fs::path& dir = scratch.path;
    for (const char* name : {"Graphics.paq", "Sound.paq"}) {
        std::ofstream(dir / name) << "the packs of the last good build";
    }
    std::string log = (dir / "log.txt").string();
    std::string command = Quoted(GeneratorPath()) + " " + Quoted(dir.string()) +
                          " /nonexistent/fonts > " + Quoted(log) + " 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
    std::string said = ReadFile(log);
    EXPECT_NE(said.find("graphics\\font.fnt"), std::string::npos) << said;
    EXPECT_NE(said.find("Play-Bold.ttf"), std::string::npos) << said;
    for (const char* name : {"Graphics.paq", "Sound.paq"}) {
        EXPECT_EQ(ReadFile(dir / name), "the packs of the last good build") << name;
        EXPECT_FALSE(fs::exists(dir / (std::string(name) + ".tmp"))) << name;
    }
}

TEST(Generator, WritesAContactSheetAndAListingOfEveryEntry) {
    std::string listing = ReadFile(fs::path(PackFolder()) / "assets_listing.txt");
    int count = 0, soundCount = 0;
    Entries(Graphics(), &count);
    Entries(Sound(), &soundCount);
    int lines = 0;
    std::istringstream in(listing);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        lines++;
        // A sound's line also gives its loudness and peak.
        const bool sound = line.rfind("Sound.paq\t", 0) == 0;
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), sound ? 5 : 3) << line;
        if (sound) {
            std::istringstream fields(line);
            std::string field;
            for (int i = 0; i < 5; i++) std::getline(fields, field, '\t');
            double lufs = 0, peak = 0;
            fields >> peak;
            lufs = std::stod(field);
            EXPECT_LT(lufs, -5) << line;
            EXPECT_GT(lufs, -30) << line;
            EXPECT_LE(peak, -1) << line;
        }
    }
    EXPECT_EQ(lines, count + soundCount);
    EXPECT_NE(listing.find("Sound.paq\tsound/musictitle.mp3\t"), std::string::npos);
    std::string sheet = ReadFile(fs::path(PackFolder()) / "assets_sheet.png");
    ASSERT_GT(sheet.size(), 8u);
    EXPECT_EQ(sheet.substr(1, 3), "PNG");
}
