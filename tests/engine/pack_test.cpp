// Packs: password-protected zips searched before the file system; failures stay clean.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/hge.h"
#include "engine/hge_font.h"
#include "tests/engine/test_files.h"

namespace {

class PackTest : public ::testing::Test {
  protected:
    void SetUp() override {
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
        std::size_t size = 99;
        void* data = hge_->Resource_Load(name.c_str(), &size);
        if (data == nullptr) {
            EXPECT_EQ(size, 0u);
            return "<null>";
        }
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
    EXPECT_EQ(Load("graphics\\readme.txt"), "inside the pack");
    EXPECT_EQ(Load("graphics/readme.txt"), "inside the pack");
    EXPECT_EQ(Load("graphics\\missing.txt"), "<null>");
    HTEXTURE t = hge_->Texture_Load("graphics\\font.png", 0, false);
    EXPECT_NE(t, 0u);
    EXPECT_EQ(hge_->Texture_GetWidth(t), 32);
    hgeFont font("graphics\\font.fnt");
    EXPECT_TRUE(font.IsLoaded());
    EXPECT_EQ(font.GetStringWidth("AA"), 18);  // 8 + 1 twice, no tracking
}

TEST_F(PackTest, AWrongPasswordMakesLoadsFail) {
    ASSERT_TRUE(hge_->Resource_AttachPack(pack_.c_str(), "KOSN"));
    EXPECT_EQ(Load("graphics\\readme.txt"), "<null>");
    EXPECT_EQ(hge_->Texture_Load("graphics\\font.png", 0, false), 0u);
    hgeFont font("graphics\\font.fnt");
    EXPECT_FALSE(font.IsLoaded());
}

TEST_F(PackTest, MissingOrDamagedPacksCannotBeAttached) {
    EXPECT_FALSE(hge_->Resource_AttachPack(dir_.File("Sound.paq").c_str(), "KOSM"));
    std::string junk = dir_.Write("junk.paq", "PK\x03\x04 but not really a zip");
    EXPECT_FALSE(hge_->Resource_AttachPack(junk.c_str(), "KOSM"));
    EXPECT_FALSE(hge_->Resource_AttachPack(nullptr, "KOSM"));
    EXPECT_EQ(Load("graphics\\readme.txt"), "<null>");
}

TEST_F(PackTest, ADamagedEntryFailsCleanly) {
    // Flip bytes in the middle of the archive, inside the encrypted data.
    std::string bytes;
    {
        std::size_t size = 0;
        void* data = hge_->Resource_Load(pack_.c_str(), &size);
        ASSERT_NE(data, nullptr);
        bytes.assign(static_cast<const char*>(data), size);
        hge_->Resource_Free(data);
    }
    std::size_t at = bytes.find("graphics/font.png");
    ASSERT_NE(at, std::string::npos);
    for (std::size_t i = at + 60; i < at + 100; ++i) bytes[i] = char(bytes[i] ^ 0x5A);
    std::string damaged = dir_.Write("damaged.paq", bytes);
    ASSERT_TRUE(hge_->Resource_AttachPack(damaged.c_str(), "KOSM"));
    EXPECT_EQ(hge_->Texture_Load("graphics\\font.png", 0, false), 0u);
}

TEST_F(PackTest, FilesOutsidePacksAreFoundByPathAfterThePacks) {
    std::string outside = dir_.Write("graphics/outside.txt", "on disk");
    EXPECT_EQ(Load(outside), "on disk");  // absolute names are read as they are
    std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dir_.Path());
    EXPECT_EQ(Load("graphics\\outside.txt"), "on disk");
    ASSERT_TRUE(hge_->Resource_AttachPack(pack_.c_str(), "KOSM"));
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
    ASSERT_TRUE(WriteZip(pack_, {{"graphics/readme.txt", "a newer pack"}}, "KOSM"));
    ASSERT_TRUE(hge_->Resource_AttachPack(pack_.c_str(), "KOSM"));
    EXPECT_EQ(Load("graphics\\readme.txt"), "a newer pack");
    hge_->Resource_RemoveAllPacks();
    // A password that failed before still fails, and the right one still works.
    ASSERT_TRUE(hge_->Resource_AttachPack(pack_.c_str(), "XXXX"));
    EXPECT_EQ(Load("graphics\\readme.txt"), "<null>");
    hge_->Resource_RemoveAllPacks();
    ASSERT_TRUE(hge_->Resource_AttachPack(pack_.c_str(), "KOSM"));
    EXPECT_EQ(Load("graphics\\readme.txt"), "a newer pack");
}
