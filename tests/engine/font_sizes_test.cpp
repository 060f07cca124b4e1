// hgeFont at other window sizes: the atlas chosen per scale, glyphs on whole screen pixels,
// words where the design size puts them, and metrics in game units that never change.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/hge.h"
#include "engine/hge_font.h"
#include "engine/hge_headless.h"
#include "tests/engine/test_files.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u, kBlack = 0xFF000000u;

// Design size: lines of 10, 'A' 6 wide with 1 after, the blank 3; an atlas for lines of 8 with
// 'A' 4 wide and 1 after, the blank 2; one for lines of 15. Every atlas is solid white, so a
// drawn glyph is a solid box. The large atlas's 'A' runs wider than the design's at 1.5.
std::string SizedFont(const std::string& design, const std::string& eight,
                      const std::string& fifteen) {
    return "kosmarfont 1\n"
           "texture " +
           design +
           "\n"
           "height 10\n"
           "tracking 0\n"
           "glyph 32 0 0 3 10 0 0\n"
           "glyph 65 4 0 6 10 0 1\n"
           "glyph 66 12 0 6 10 0 1\n"
           "size 8 " +
           eight +
           "\n"
           "tracking 0\n"
           "glyph 32 0 0 2 8 0 0\n"
           "glyph 65 3 0 4 8 0 1\n"
           "size 15 " +
           fifteen +
           "\n"
           "glyph 32 0 0 4 15 0 0\n"
           "glyph 65 5 0 11 15 0 1\n"
           "glyph 66 15 0 9 15 0 1\n";
}

class FontSizes : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string atlas =
            dir_.Write("atlas.png", PngBytes(32, 16, SolidRgba(32, 16, 0xFFFFFFFF)));
        file_ = dir_.Write("sized.fnt", SizedFont(atlas, atlas, atlas));
    }
    // An engine whose picture is width x height for the game's 960 x 960.
    void Open(int width, int height) {
        hgeSetHeadlessPictureSize(width, height);
        engine_ = std::make_unique<HeadlessEngine>();
        ASSERT_TRUE((*engine_)->System_Initiate());
        (*engine_)->Gfx_BeginScene();
        (*engine_)->Gfx_Clear(0);
    }
    void TearDown() override {
        engine_.reset();
        hgeSetHeadlessPictureSize(0, 0);
    }
    uint32_t Pixel(int x, int y) { return engine_->headless()->PixelAt(x, y); }

    TempFolder dir_;
    std::string file_;
    std::unique_ptr<HeadlessEngine> engine_;
};

}  // namespace

TEST_F(FontSizes, TheAtlasNearestTheLineOnScreenIsChosen) {
    Open(960, 960);
    hgeFont font(file_.c_str());
    ASSERT_TRUE(font.IsLoaded());
    const struct {
        float scale;
        int pixels;
    } cases[] = {
        {1.0f, 10},         // the design size at the design scale
        {743.0f / 960, 8},  // a laptop: 7.7 pixels a line
        {0.85f, 8},         // 8.5
        {1.1f, 10},         // 11
        {1.25f, 15},        // 12.5: the larger of two as near
        {1.5f, 15},         // a large screen
        {0.3f, 8},          // past the smallest: the smallest, scaled
        {3.0f, 15},         // past the largest: the largest, scaled
    };
    for (const auto& c : cases) {
        EXPECT_EQ(font.AtlasPixelsFor(hgePixelGrid{c.scale, 0, 0}), c.pixels) << c.scale;
    }
}

TEST_F(FontSizes, GlyphsSitOnWholePixelsAndWordsWhereTheDesignPutsThem) {
    Open(960, 960);
    hgeFont font(file_.c_str());
    const hgePixelGrid laptop{743.0f / 960, 3, 0};
    // "AA AA" in design units: A at 0 and 7, the blank at 14, A at 17 and 24. On the grid the
    // line starts at floor(3 + 100 * 0.774) = 80; letters follow the small atlas's advance of
    // 5; the second word starts where the design's 17 falls, 80 + round(13.2) = 93.
    EXPECT_EQ(font.GlyphColumns(laptop, 100, "AA AA"), (std::vector<int>{80, 85, 90, 93, 98}));
    // At the design scale every glyph is where the design size puts it.
    EXPECT_EQ(font.GlyphColumns(hgePixelGrid{}, 100, "AA AA"),
              (std::vector<int>{100, 107, 114, 117, 124}));
    // A blank gives up at most a third of its width to bring the next word back: the large
    // atlas's four A run to 48 where the design's end at 42, the blank takes 48 to 52, and
    // the next word starts at 51, not at the design's 47.
    EXPECT_EQ(font.GlyphColumns(hgePixelGrid{1.5f, 0, 0}, 0, "AAAA A"),
              (std::vector<int>{0, 12, 24, 36, 48, 51}));
}

TEST_F(FontSizes, MetricsStayInGameUnitsAtEverySize) {
    for (int size : {743, 960, 1440}) {
        Open(size, size);
        hgeFont font(file_.c_str());
        EXPECT_EQ(font.GetHeight(), 10) << size;
        EXPECT_EQ(font.GetStringWidth("AA AA"), 31) << size;  // 7 + 7 + 3 + 7 + 7
        EXPECT_EQ(font.GetStringWidth("AB"), 14) << size;     // no B at 8 pixels: still measured
        engine_.reset();
    }
}

TEST_F(FontSizes, AGlyphOfTheSizedAtlasCoversWholeScreenPixels) {
    // 743 pixels wide and 1000 high: the picture is letterboxed, 128 rows above and below.
    Open(743, 1000);
    hgeFont font(file_.c_str());
    font.SetColor(0xFFFF0000);
    font.Render(100, 200, hgeAlign::Left, "A");
    // x from floor(100 * 0.774) = 77, 4 wide; y from floor(128 + 200 * 0.774) = 282, 8 high.
    const int top = 128 + int(std::floor(200 * 743.0f / 960));
    for (int y = top; y < top + 8; ++y) {
        for (int x = 77; x < 81; ++x) EXPECT_EQ(Pixel(x, y), kRed) << x << "," << y;
        EXPECT_EQ(Pixel(76, y), kBlack) << y;
        EXPECT_EQ(Pixel(81, y), kBlack) << y;
    }
    EXPECT_EQ(Pixel(78, top - 1), kBlack);
    EXPECT_EQ(Pixel(78, top + 8), kBlack);
}

TEST_F(FontSizes, AMissingOrDamagedSizeFallsBackOrSpoilsTheFile) {
    Open(743, 743);
    const std::string atlas =
        dir_.Write("atlas.png", PngBytes(32, 16, SolidRgba(32, 16, 0xFFFFFFFF)));
    // The atlas for 8 pixels is missing: the design size is drawn scaled, the font still works.
    hgeFont missing(
        dir_.Write("missing.fnt", SizedFont(atlas, dir_.File("none.png"), atlas)).c_str());
    ASSERT_TRUE(missing.IsLoaded());
    missing.SetColor(0xFFFF0000);
    missing.Render(100, 100, hgeAlign::Left, "A");
    EXPECT_EQ(Pixel(79, 80), kRed);
    for (const char* bad : {"size 0 x.png\n", "size 8\n", "size eight x.png\n"}) {
        hgeFont font(dir_.Write("bad.fnt", SizedFont(atlas, atlas, atlas) + bad).c_str());
        EXPECT_FALSE(font.IsLoaded()) << bad;
    }
}

TEST_F(FontSizes, ABackingLiesUnderTheLineAPixelWiderThanItsGlyphs) {
    Open(743, 1000);
    hgeFont font(file_.c_str());
    font.SetColor(0xFFFF0000);
    font.SetBacking(0xFF0000FF);
    // The glyph covers columns 77 to 80 and rows top to top + 7, as above; the backing one more
    // column on either side and the same rows, under the glyph, not over it.
    font.Render(100, 200, hgeAlign::Left, "A");
    const int top = 128 + int(std::floor(200 * 743.0f / 960));
    for (int y = top; y < top + 8; ++y) {
        EXPECT_EQ(Pixel(78, y), kRed) << y;
        EXPECT_EQ(Pixel(76, y), 0xFF0000FFu) << y;
        EXPECT_EQ(Pixel(81, y), 0xFF0000FFu) << y;
        EXPECT_EQ(Pixel(75, y), kBlack) << y;
        EXPECT_EQ(Pixel(82, y), kBlack) << y;
    }
    EXPECT_EQ(Pixel(78, top - 1), kBlack);
    EXPECT_EQ(Pixel(78, top + 8), kBlack);
}

TEST_F(FontSizes, ABlankLineBetweenTwoIsBackedToo) {
    Open(743, 1000);
    hgeFont font(file_.c_str());
    font.SetColor(0xFFFF0000);
    font.SetBacking(0xFF0000FF);
    // Lines at game y 300, 310 and 320 start on rows 360, 367 and 375; the last ends at 383.
    font.Render(100, 300, hgeAlign::Left, "A\n\nA");
    for (int y = 360; y < 383; ++y) EXPECT_EQ(Pixel(76, y), 0xFF0000FFu) << y;
    EXPECT_EQ(Pixel(78, 370), 0xFF0000FFu);  // the blank line, where no glyph is
    EXPECT_EQ(Pixel(78, 378), kRed);
    EXPECT_EQ(Pixel(76, 359), kBlack);
    EXPECT_EQ(Pixel(76, 383), kBlack);
}

// A text scale measures and draws as a larger design: 1.5 at the design scale is the atlas of
// 15 pixels with its glyphs where 1.5 times the design's advances put them.
TEST_F(FontSizes, ATextScaleMeasuresAndDrawsTheTextThatMuchLarger) {
    Open(960, 960);
    hgeFont font(file_.c_str());
    font.SetTextScale(1.5f);
    EXPECT_EQ(font.GetHeight(), 15);
    EXPECT_EQ(font.GetStringWidth("AA AA"), 46.5f);
    EXPECT_EQ(font.AtlasPixelsFor(hgePixelGrid{}), 15);
    EXPECT_EQ(font.AtlasPixelsFor(hgePixelGrid{743.0f / 960, 0, 0}), 10);  // 11.6 pixels a line
    EXPECT_EQ(font.GlyphColumns(hgePixelGrid{}, 0, "AAAA A"),
              (std::vector<int>{0, 12, 24, 36, 48, 51}));
    font.SetTextScale(0);  // no scale at all is none
    EXPECT_EQ(font.GetHeight(), 10);
    EXPECT_EQ(font.GetStringWidth("AA AA"), 31);
}

TEST_F(FontSizes, WrappingBreaksAtBlanksWithinTheWidthAndKeepsTheTextsOwnBreaks) {
    Open(960, 960);
    hgeFont font(file_.c_str());
    // "AA" is 14 wide, "AA AA" 31, "AA AA AA" 48.
    const struct {
        const char* text;
        float width;
        const char* wrapped;
    } cases[] = {
        {"AA AA AA", 48, "AA AA AA"},
        {"AA AA AA", 47, "AA AA\nAA"},
        {"AA AA AA", 20, "AA\nAA\nAA"},
        {"AAAA AA", 20, "AAAA\nAA"},  // a long word stays whole
        {"AA\n\nAA AA", 20, "AA\n\nAA\nAA"},
        {"", 20, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(font.Wrapped(c.text, c.width), c.wrapped) << c.text << " in " << c.width;
}
