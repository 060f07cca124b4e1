// Packs: password-protected zips searched before the file system; failures stay clean.
#include <gtest/gtest.h>
#include <zip.h>

#include <cstring>
#include <filesystem>

#include "engine/hge.h"
#include "engine/hge_font.h"
#include "tests/engine/test_files.h"

namespace {

// Checks how the engine finds files in attached packs and on disk. The fixture writes a pack
// locked with KOSM into a temporary folder before each test; tests attach it, or variants of it,
// and read entries back with Load, which turns a failed load into a marker text. A table of ways
// to spoil a pack drives BadPackTest, which gives each case the good pack's bytes to work from.
// Other tests cover packs prepared ahead, packs rewritten under the same path, and the order of
// packs and disk. Attached packs stay in force until Resource_RemoveAllPacks, so tests clear them
// before trying another attachment.
class PackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Kept in a member so that a later test can compare the loaded entry with it byte for
        // byte.
        png_ = PngBytes(32, 16, SolidRgba(32, 16, 0xFFFFFFFF));
        pack_ = dir_.File("Graphics.paq");
        ASSERT_TRUE(WriteZip(pack_,
                             {{"graphics/readme.txt", "inside the pack"},
                              {"graphics/font.png", png_},
                              {"graphics/font.fnt",
                               "kosmarfont 1\ntexture graphics\\font.png\nheight 12\n"
                               "glyph 65 0 0 8 12 0 1\n"}},
                             "KOSM"));
    }
    std::string Load(const std::string& name) {
        // Starts at a value other than zero, so a failed load that leaves the size alone is caught
        // by the check below.
        std::size_t size = 99;
        void* data = hge_->Resource_Load(name.c_str(), &size);
        if (data == nullptr) {
            EXPECT_EQ(size, 0u);
            return "<null>";
        }
        // Built from the explicit size, because PNG and WAV data contain zero bytes that would cut
        // a plain C string short.
        std::string text(static_cast<const char*>(data), size);
        EXPECT_EQ(static_cast<const char*>(data)[size], 0);  // a zero byte follows the data
        hge_->Resource_Free(data);
        return text;
    }

    HeadlessEngine hge_;
    TempFolder dir_;
    std::string png_, pack_;
};

}  // namespace

TEST_F(PackTest, TheRightPasswordOpensEntriesByBackslashNames) {
    ASSERT_TRUE(hge_->Resource_AttachPack(pack_.c_str(), "KOSM"));
    // The pack stores its names with forward slashes; both spellings must reach the same entry.
    EXPECT_EQ(Load("graphics\\readme.txt"), "inside the pack");
    EXPECT_EQ(Load("graphics/readme.txt"), "inside the pack");
    EXPECT_EQ(Load("graphics\\missing.txt"), "<null>");
    HTEXTURE t = hge_->Texture_Load("graphics\\font.png", 0, false);
    EXPECT_NE(t, 0u);
    EXPECT_EQ(hge_->Texture_GetWidth(t), 32);
    // The font is handed no engine, yet it must see the pack attached through hge_. Its
    // description in turn names graphics\font.png as the texture.
    hgeFont font("graphics\\font.fnt");
    EXPECT_TRUE(font.IsLoaded());
    // Code 65 is the letter A, the only glyph this font defines.
    EXPECT_EQ(font.GetStringWidth("AA"), 18);  // 8 + 1 twice, no tracking
}

TEST_F(PackTest, AWrongPasswordMakesLoadsFail) {
    // Attaching succeeds even with the wrong password; the mistake only shows when an entry is
    // loaded.
    ASSERT_TRUE(hge_->Resource_AttachPack(pack_.c_str(), "KOSN"));
    EXPECT_EQ(Load("graphics\\readme.txt"), "<null>");
    EXPECT_EQ(hge_->Texture_Load("graphics\\font.png", 0, false), 0u);
    hgeFont font("graphics\\font.fnt");
    EXPECT_FALSE(font.IsLoaded());
}

TEST_F(PackTest, MissingOrDamagedPacksCannotBeAttached) {
    EXPECT_FALSE(hge_->Resource_AttachPack(dir_.File("Sound.paq").c_str(), "KOSM"));
    // The junk opens with the signature of a zip's local file header, so looking at the first four
    // bytes is not enough to accept a pack.
    std::string junk = dir_.Write("junk.paq", "PK\x03\x04 but not really a zip");
    EXPECT_FALSE(hge_->Resource_AttachPack(junk.c_str(), "KOSM"));
    EXPECT_FALSE(hge_->Resource_AttachPack(nullptr, "KOSM"));
    // The refused packs must leave nothing behind that could answer this load.
    EXPECT_EQ(Load("graphics\\readme.txt"), "<null>");
}

namespace {

// Ways of making a pack wrong, each failing its loads as a wrong password does.
struct BAD_PACK_CASE {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    // Makes the pack from the good one's bytes and the test's folder; returns its path.
    std::string (*make)(const std::string& good, const TempFolder& dir);
    // The password given when attaching, which need not be the one the pack was written with.
    const char* password;
    bool attaches;  // a file that is no zip at all is refused at once
};

// Takes the bytes by value, so the caller's good copy survives. XOR with a value other than zero
// changes the byte whatever it was; the position must lie inside the string.
std::string Flip(std::string bytes, std::size_t at) {
    bytes[at] = char(bytes[at] ^ 0x5A);
    return bytes;
}

// Where the zip's central directory starts: the locked entry's last byte lies just before.
std::size_t DirectoryAt(const std::string& bytes) {
    // These four bytes open each record of a zip's central directory, and the search stops at the
    // first one.
    return bytes.find(std::string("PK\x01\x02", 4));
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// the struct; what they need arrives as arguments. A case that still has a readable zip directory
// attaches and fails later, at loading.
const BAD_PACK_CASE kBadPacks[] = {
    // name               make                                                    password attaches
    {"WrongPassword",
     [](const std::string& good, const TempFolder& dir) { return dir.Write("p.paq", good); },
     "KOSN", true},
    {"NoPassword",
     [](const std::string& good, const TempFolder& dir) { return dir.Write("p.paq", good); }, "",
     true},
    {"DamagedData",
     [](const std::string& good, const TempFolder& dir) {
         // Lands about halfway through the locked entry and leaves the directory whole, so the
         // pack still attaches.
         return dir.Write("p.paq", Flip(good, DirectoryAt(good) / 2));
     },
     "KOSM", true},
    {"DamagedCode",
     [](const std::string& good, const TempFolder& dir) {
         // Changes only the entry's closing byte, just before the directory, and the load must
         // fail all the same.
         return dir.Write("p.paq", Flip(good, DirectoryAt(good) - 1));
     },
     "KOSM", true},
    {"Truncated",
     [](const std::string& good, const TempFolder& dir) {
         // A zip keeps its directory at the end, so dropping the second half leaves nothing to
         // open.
         return dir.Write("p.paq", good.substr(0, good.size() / 2));
     },
     "KOSM", false},
    {"EmptyFile", [](const std::string&, const TempFolder& dir) { return dir.Write("p.paq", ""); },
     "KOSM", false},
    {"NotLocked",
     [](const std::string&, const TempFolder& dir) {
         std::string path = dir.File("p.paq");
         WriteLockedZip(path, {{"contents.zip", InnerZip({{"graphics/readme.txt", "x"}})}}, "",
                        ZIP_CM_STORE);
         return path;
     },
     "KOSM", true},
    {"LockedCompressed",
     [](const std::string&, const TempFolder& dir) {
         std::string path = dir.File("p.paq");
         // The password and entry name match the inner.paq test further down, whose pack can be
         // read; what differs is that contents.zip is deflated here and stored there.
         WriteLockedZip(path, {{"contents.zip", InnerZip({{"graphics/readme.txt", "x"}})}}, "KOSM",
                        ZIP_CM_DEFLATE);
         return path;
     },
     "KOSM", true},
    {"EveryEntryLocked",
     [](const std::string&, const TempFolder& dir) {
         std::string path = dir.File("p.paq");
         // The password is right and the wanted names exist, but they sit directly in the locked
         // zip instead of inside a contents.zip, so they must not be served.
         WriteLockedZip(path, {{"graphics/readme.txt", "x"}, {"graphics/font.fnt", "y"}}, "KOSM",
                        ZIP_CM_STORE);
         return path;
     },
     "KOSM", true},
    {"LockedJunk",
     [](const std::string&, const TempFolder& dir) {
         std::string path = dir.File("p.paq");
         // The outer layer is in order and attaches; the trouble is one layer down, where
         // contents.zip holds plain text.
         WriteLockedZip(path, {{"contents.zip", "not a zip inside"}}, "KOSM", ZIP_CM_STORE);
         return path;
     },
     "KOSM", true},
};

// Uses WithParamInterface rather than TestWithParam, because the latter would bring in a second
// testing::Test base beside the one from PackTest.
class BadPackTest : public PackTest, public ::testing::WithParamInterface<BAD_PACK_CASE> {};

}  // namespace

TEST_P(BadPackTest, AttachesOrNotAndEveryLoadFromItFails) {
    const BAD_PACK_CASE& c = GetParam();
    std::string good;
    {
        std::size_t size = 0;
        // No pack is attached yet, so this reads the pack file itself from disk as plain bytes.
        void* data = hge_->Resource_Load(pack_.c_str(), &size);
        ASSERT_NE(data, nullptr);
        good.assign(static_cast<const char*>(data), size);
        hge_->Resource_Free(data);
    }
    std::string bad = c.make(good, dir_);
    // Read ahead or attached at once: the same failures.
    for (bool prepared : {false, true}) {
        if (prepared)
            hge_->Resource_PreparePack(bad.c_str(), c.password);
        // Preparing must not change the verdict: a file refused without preparation is refused
        // after it too.
        EXPECT_EQ(hge_->Resource_AttachPack(bad.c_str(), c.password), c.attaches) << prepared;
        EXPECT_EQ(Load("graphics\\readme.txt"), "<null>");
        EXPECT_EQ(hge_->Texture_Load("graphics\\font.png", 0, false), 0u);
        hgeFont font("graphics\\font.fnt");
        EXPECT_FALSE(font.IsLoaded());
        // Without this the first round's pack would still be attached during the second.
        hge_->Resource_RemoveAllPacks();
    }
}

// The name function gives readable names such as
// Packs/BadPackTest.AttachesOrNotAndEveryLoadFromItFails/Truncated in place of an index.
INSTANTIATE_TEST_SUITE_P(Packs, BadPackTest, ::testing::ValuesIn(kBadPacks),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(PackTest, ADamagedEntryInsideFailsAloneAndMissingEntriesAreNotFound) {
    std::string inner = InnerZip(
        {{"graphics/readme.txt", "inside the pack"}, {"graphics/other.txt", "still readable"}});
    // The text can be found only if the inner zip stores it uncompressed, which the next check
    // guards.
    std::size_t at = inner.find("inside the pack");
    ASSERT_NE(at, std::string::npos);
    // The byte changes before the inner zip is locked, so the outer entry is sound and only this
    // one inner file is bad.
    inner[at] = 'X';  // its CRC no longer matches
    std::string path = dir_.File("inner.paq");
    ASSERT_TRUE(WriteLockedZip(path, {{"contents.zip", inner}}, "KOSM", ZIP_CM_STORE));
    ASSERT_TRUE(hge_->Resource_AttachPack(path.c_str(), "KOSM"));
    EXPECT_EQ(Load("graphics\\readme.txt"), "<null>");
    EXPECT_EQ(Load("graphics\\other.txt"), "still readable");
    EXPECT_EQ(Load("graphics\\missing.txt"), "<null>");
    // A name no pack holds is looked for on disk after the packs.
    std::filesystem::path old = std::filesystem::current_path();
    // Relative names are looked up from the working directory. That belongs to the whole process,
    // so it is put back at the end of the test.
    std::filesystem::current_path(dir_.Path());
    dir_.Write("graphics/missing.txt", "on disk");
    // The same name failed a moment ago, so an earlier miss must not be remembered.
    EXPECT_EQ(Load("graphics\\missing.txt"), "on disk");
    std::filesystem::current_path(old);
}

TEST_F(PackTest, PicturesDecodedAheadLoadAgainAndTheirBytesStayReadable) {
    hge_->Resource_PreparePack(pack_.c_str(), "KOSM");
    ASSERT_TRUE(hge_->Resource_AttachPack(pack_.c_str(), "KOSM"));
    // One load could be served by the picture decoded ahead; the repeats show that later loads
    // work as well.
    for (int i = 0; i < 3; ++i) {
        HTEXTURE t = hge_->Texture_Load("graphics\\font.png", 0, false);
        ASSERT_NE(t, 0u) << i;
        EXPECT_EQ(hge_->Texture_GetWidth(t), 32);
        EXPECT_EQ(hge_->Texture_GetHeight(t), 16);
    }
    // Decoding ahead must not replace the entry: the raw PNG is still there to read.
    EXPECT_EQ(Load("graphics\\font.png"), png_);
}

TEST_F(PackTest, SoundsDecodedAheadLoadAgainFromTheLockedPack) {
    std::string wav = WavBytes(22050, 1, 0.5), mp3 = Mp3Bytes(44100, 0.5);
    std::string path = dir_.File("Sound.paq");
    ASSERT_TRUE(WriteZip(path, {{"sound/tone.wav", wav}, {"sound/tone.mp3", mp3}}, "KOSM"));
    hge_->Resource_PreparePack(path.c_str(), "KOSM");
    ASSERT_TRUE(hge_->Resource_AttachPack(path.c_str(), "KOSM"));
    for (const char* name : {"sound\\tone.wav", "sound\\tone.mp3"}) {
        // The first load takes the samples decoded ahead; the second decodes the file, which
        // is read out of the pack again.
        float lengths[2] = {0, 0};
        for (float& length : lengths) {
            HEFFECT e = hge_->Effect_Load(name, 0);
            ASSERT_NE(e, 0u) << name;
            length = hge_->Effect_GetLength(e);
        }
        // An MP3 frame of 1152 samples at 44100 a second lasts about 0.026 s, so the margin of 0.1
        // has room for three.
        EXPECT_NEAR(lengths[0], 0.5, 0.1) << name;  // MP3 adds a frame's padding
        // Compared exactly, since both ways of loading must yield the same number of samples.
        EXPECT_EQ(lengths[0], lengths[1]) << name;
    }
    EXPECT_EQ(Load("sound\\tone.wav"), wav);
}

TEST_F(PackTest, APreparedPackAttachedWithAnotherPasswordOrAfterARewriteIsOpenedAfresh) {
    hge_->Resource_PreparePack(pack_.c_str(), "KOSM");
    // The contents were already opened with the right password, but they must not be handed to a
    // caller who gives another.
    ASSERT_TRUE(hge_->Resource_AttachPack(pack_.c_str(), "XXXX"));
    EXPECT_EQ(Load("graphics\\readme.txt"), "<null>");
    hge_->Resource_RemoveAllPacks();

    // The other way round: a preparation that failed must not spoil an attachment with the right
    // password.
    hge_->Resource_PreparePack(pack_.c_str(), "XXXX");
    ASSERT_TRUE(hge_->Resource_AttachPack(pack_.c_str(), "KOSM"));
    EXPECT_EQ(Load("graphics\\readme.txt"), "inside the pack");
    hge_->Resource_RemoveAllPacks();

    hge_->Resource_PreparePack(pack_.c_str(), "KOSM");
    // Rewritten with another size, so the file is plainly not the one prepared.
    ASSERT_TRUE(WriteZip(pack_, {{"graphics/readme.txt", "a newer pack, longer"}}, "KOSM"));
    ASSERT_TRUE(hge_->Resource_AttachPack(pack_.c_str(), "KOSM"));
    EXPECT_EQ(Load("graphics\\readme.txt"), "a newer pack, longer");
}

TEST_F(PackTest, PacksPreparedAndNeverAttachedAreDroppedQuietly) {
    hge_->Resource_PreparePack(pack_.c_str(), "KOSM");
    // Preparing returns no result to check; a missing file or a null name simply must do no harm.
    hge_->Resource_PreparePack(dir_.File("missing.paq").c_str(), "KOSM");
    hge_->Resource_PreparePack(nullptr, "KOSM");
    EXPECT_EQ(Load("graphics\\readme.txt"), "<null>");  // prepared is not attached
    hge_->Resource_RemoveAllPacks();
}

TEST_F(PackTest, FilesOutsidePacksAreFoundByPathAfterThePacks) {
    std::string outside = dir_.Write("graphics/outside.txt", "on disk");
    EXPECT_EQ(Load(outside), "on disk");  // absolute names are read as they are
    std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dir_.Path());
    EXPECT_EQ(Load("graphics\\outside.txt"), "on disk");
    ASSERT_TRUE(hge_->Resource_AttachPack(pack_.c_str(), "KOSM"));
    // The name now exists both in the pack and on disk. The pack wins while attached, and the disk
    // copy shows once it is removed.
    dir_.Write("graphics/readme.txt", "on disk too");
    EXPECT_EQ(Load("graphics\\readme.txt"), "inside the pack");
    hge_->Resource_RemoveAllPacks();
    EXPECT_EQ(Load("graphics\\readme.txt"), "on disk too");
    std::filesystem::current_path(old);
    EXPECT_EQ(Load(""), "<null>");
}

TEST_F(PackTest, APackRewrittenInPlaceIsReadAfresh) {
    ASSERT_TRUE(hge_->Resource_AttachPack(pack_.c_str(), "KOSM"));
    EXPECT_EQ(Load("graphics\\readme.txt"), "inside the pack");
    hge_->Resource_RemoveAllPacks();
    // The path and password stay the same, so only the file itself can tell the engine that its
    // contents are new.
    ASSERT_TRUE(WriteZip(pack_, {{"graphics/readme.txt", "a newer pack"}}, "KOSM"));
    ASSERT_TRUE(hge_->Resource_AttachPack(pack_.c_str(), "KOSM"));
    EXPECT_EQ(Load("graphics\\readme.txt"), "a newer pack");
    hge_->Resource_RemoveAllPacks();
    // A password that failed before still fails, and the right one still works.
    ASSERT_TRUE(hge_->Resource_AttachPack(pack_.c_str(), "XXXX"));
    // The right password opened this very file just before; that success must not carry over to
    // another password, nor this failure to the next attachment.
    EXPECT_EQ(Load("graphics\\readme.txt"), "<null>");
    hge_->Resource_RemoveAllPacks();
    ASSERT_TRUE(hge_->Resource_AttachPack(pack_.c_str(), "KOSM"));
    EXPECT_EQ(Load("graphics\\readme.txt"), "a newer pack");
}
