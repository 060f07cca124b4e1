// hgeFont: widths and heights from the file, aligned multi-line drawing, damaged files.
#include <gtest/gtest.h>

#include "engine/hge.h"
#include "engine/hge_font.h"
#include "engine/hge_headless.h"
#include "tests/engine/test_files.h"

namespace {

// 'A' draws 8 wide with 1 before and 2 after, 'B' 6 wide with 1 after; tracking 1.
std::string FontText(const std::string& atlas) {
    // A glyph line holds the code, the x and y in the atlas, width, height, and the space before
    // and after. The comments, the blank line and the one \r\n ending are there to be skipped by
    // the reader. The text ends with a line break so that tests can append further lines to it.
    return "kosmarfont 1\n"
           "# a test font\n"
           "texture " +
           atlas +
           "   # the atlas\n"
           "height 18\n"
           "tracking 1\n"
           "\n"
           "glyph 65 0 0 8 14 1 2\n"
           "glyph 66 8 0 6 14 0 1\r\n";
}

// Every glyph is cut from a solid white atlas, so it draws as a plain box in the font's colour and
// its edges can be checked pixel by pixel. The atlas is written before the font file because its
// path goes into that file. The scene stays open, and pixels are read while it is.
class FontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        atlas_ = dir_.Write("atlas.png", PngBytes(32, 16, SolidRgba(32, 16, 0xFFFFFFFF)));
        fontFile_ = dir_.Write("test.fnt", FontText(atlas_));
        hge_->Gfx_BeginScene();
        hge_->Gfx_Clear(0);
    }
    bool Red(int x, int y) { return hge_.headless()->PixelAt(x, y) == 0xFFFF0000u; }
    // Opaque black is what Gfx_Clear(0) leaves, so this means nothing was drawn there.
    bool Black(int x, int y) { return hge_.headless()->PixelAt(x, y) == 0xFF000000u; }

    HeadlessEngine hge_;
    TempFolder dir_;
    std::string atlas_, fontFile_;
};

}  // namespace

TEST_F(FontTest, WidthAndHeightFollowTheFile) {
    hgeFont font(fontFile_.c_str());
    ASSERT_TRUE(font.IsLoaded());
    EXPECT_EQ(font.GetHeight(), 18);
    // Tracking counts only between glyphs, and without multiline the measuring stops at the first
    // line break, so "A\nAB" gives 11 instead of 19.
    const struct {
        const char* text;
        bool multiline;
        float width;
    } cases[] = {
        {"", true, 0},        {"A", true, 11},  // 1 + 8 + 2
        {"AB", true, 19},                       // 12 + 8 less the last tracking
        {"AZB", true, 19},                      // no glyph for Z: no space
        {"A\nAB", true, 19},                    // the widest line
        {"A\nAB", false, 11},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(font.GetStringWidth(c.text, c.multiline), c.width) << c.text;
    }
}

TEST_F(FontTest, AlignmentPlacesTheGlyphs) {
    hgeFont font(fontFile_.c_str());
    font.SetColor(0xFFFF0000);
    // The box starts 1 right of x, after the space before 'A': columns 101 to 108, rows 100 to
    // 113. The checks take its corners and the pixels just outside.
    font.Render(100, 100, hgeAlign::Left, "A");
    EXPECT_TRUE(Red(101, 100));
    EXPECT_TRUE(Red(108, 113));
    EXPECT_TRUE(Black(100, 105));
    EXPECT_TRUE(Black(109, 105));
    EXPECT_TRUE(Black(104, 114));

    // The space after the glyph counts too: the text starts at 300 - 11 = 289, so the box covers
    // 290 to 297.
    font.Render(300, 100, hgeAlign::Right, "A");  // ends 11 left of x
    EXPECT_TRUE(Red(290, 105));
    EXPECT_TRUE(Red(297, 105));
    EXPECT_TRUE(Black(289, 105));
    EXPECT_TRUE(Black(298, 105));

    // Half of 19 puts the start at 490.5, drawn from 490. 'A' covers 491 to 498, and 'B' starts 12
    // further on, at 502, and ends at 507; column 500 lies in the gap.
    font.Render(500, 100, hgeAlign::Center, "AB");  // 19 wide, starts at 490
    EXPECT_TRUE(Red(491, 105));
    EXPECT_TRUE(Black(500, 105));
    EXPECT_TRUE(Red(502, 105));
    EXPECT_TRUE(Black(508, 105));
}

TEST_F(FontTest, LinesStackAndVerticalAlignmentLifts) {
    hgeFont font(fontFile_.c_str());
    font.SetColor(0xFFFF0000);
    // Lines are 18 apart but the box is 14 high, so the boxes cover rows 264 to 277 and 282 to
    // 295, and rows 280 and 297 stay black.
    font.Render(100, 300, hgeAlign::Left | hgeAlign::Bottom, "A\nA");  // 36 high, top at 264
    EXPECT_TRUE(Black(102, 263));
    EXPECT_TRUE(Red(102, 264));
    EXPECT_TRUE(Black(102, 280));
    EXPECT_TRUE(Red(102, 282));
    EXPECT_TRUE(Black(102, 297));
    // Half the line height of 18 is taken off: 400 - 9 = 391, and the box ends at 404.
    font.Render(200, 400, hgeAlign::Left | hgeAlign::Middle, "A");  // top at 391
    EXPECT_TRUE(Black(202, 390));
    EXPECT_TRUE(Red(202, 391));
    EXPECT_TRUE(Red(202, 404));
    EXPECT_TRUE(Black(202, 405));
}

TEST_F(FontTest, PrintedTextsAreLogged) {
    hgeFont font(fontFile_.c_str());
    font.SetColor(0x80FFFFFF);
    font.printf(480, 5, hgeAlign::Center, "SECTOR #%d", 7);
    // The log keeps the position and alignment as passed, not the aligned left edge, and the text
    // after formatting.
    const auto& log = hge_.headless()->TextLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].font, fontFile_);
    EXPECT_EQ(log[0].x, 480);
    EXPECT_EQ(log[0].y, 5);
    EXPECT_EQ(log[0].align, hgeAlign::Center);
    EXPECT_EQ(log[0].text, "SECTOR #7");
    EXPECT_EQ(log[0].color, 0x80FFFFFFu);
}

TEST_F(FontTest, DamagedFilesGiveAnEmptyFont) {
    // Cases that append one bad line to this valid text show that a single bad line spoils the
    // whole font.
    const std::string good = FontText(atlas_);
    const struct {
        const char* what;
        // A std::string because the binary case contains a zero byte, where a plain C string would
        // end. Its length is given as 15: 13 for the first line with its break, then the two
        // bytes.
        std::string text;
    } cases[] = {
        {"wrong first line", "kosmarfont 2\ntexture " + atlas_ + "\nheight 18\n"},
        {"no texture", "kosmarfont 1\nheight 18\nglyph 65 0 0 8 14 1 2\n"},
        {"no height", "kosmarfont 1\ntexture " + atlas_ + "\n"},
        {"height 0", "kosmarfont 1\ntexture " + atlas_ + "\nheight 0\n"},
        {"short glyph line", good + "glyph 67 0 0 8 14 1\n"},
        {"glyph code 256", good + "glyph 256 0 0 8 14 1 2\n"},
        {"not a number", good + "glyph 67 0 0 8x 14 1 2\n"},
        {"unknown key", good + "kerning 65 66 -1\n"},
        {"missing atlas", "kosmarfont 1\ntexture " + dir_.File("none.png") + "\nheight 18\n"},
        {"atlas not a picture", "kosmarfont 1\ntexture " + fontFile_ + "\nheight 18\n"},
        {"binary", std::string("kosmarfont 1\n\0\xFF", 15)},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        std::string file = dir_.Write("bad.fnt", c.text);
        hgeFont font(file.c_str());
        EXPECT_FALSE(font.IsLoaded()) << c.what;
        EXPECT_EQ(font.GetStringWidth("AB"), 0) << c.what;
        font.Render(10, 10, 0, "AB");  // draws nothing, does not crash
    }
    hgeFont missing(dir_.File("missing.fnt").c_str());
    EXPECT_FALSE(missing.IsLoaded());
    hgeFont none(nullptr);
    EXPECT_FALSE(none.IsLoaded());
    // An 'A' drawn by any of the Render calls above would cover columns 11 to 18 and rows 10 to
    // 23, and so this pixel.
    EXPECT_TRUE(Black(12, 12));
}
