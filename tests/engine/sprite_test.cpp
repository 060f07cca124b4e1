// hgeSprite drawn headless: hot spot, rotation, scales, corner colours, flips and blending.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "engine/hge_sprite.h"
#include "tests/engine/test_files.h"

namespace {

// Draws sprites into a headless engine's picture and checks them by reading single pixels back as
// 0xAARRGGBB. One fixture opens and clears a scene once per test, so whatever a test draws adds up
// and separate draws need separate places. The other builds its engine anew for each picture size
// and clears before each count, which lets it compare how many pixels a thin sprite covers. Probes
// lie a pixel or more away from computed edges, so that edge rounding does not decide a result.
uint8_t Red(uint32_t c) {
    return uint8_t(c >> 16);
}
uint8_t Green(uint32_t c) {
    return uint8_t(c >> 8);
}
uint8_t Blue(uint32_t c) {
    return uint8_t(c);
}

class SpriteDrawing : public ::testing::Test {
  protected:
    // The scene stays open for the whole test: pixels are read straight after a draw, with no
    // Gfx_EndScene in between.
    void SetUp() override {
        hge_->Gfx_BeginScene();
        hge_->Gfx_Clear(0);
    }
    uint32_t Pixel(int x, int y) { return hge_.headless()->PixelAt(x, y); }
    // A picture cleared with 0 reads back as opaque black, hence the full alpha here. A sprite
    // drawn in pure black would count as unlit.
    bool Lit(int x, int y) { return Pixel(x, y) != 0xFF000000u; }

    HeadlessEngine hge_;
};

}  // namespace

TEST_F(SpriteDrawing, RenderPutsTheHotSpotAtThePoint) {
    hgeSprite s(0, 0, 0, 20, 10);
    s.SetColor(0xFFFF0000);
    s.SetHotSpot(10, 5);
    s.Render(100, 100);
    // With the hot spot at (10, 5) the 20 x 10 sprite covers x 90 to 110 and y 95 to 105.
    EXPECT_EQ(Pixel(91, 96), 0xFFFF0000u);
    EXPECT_EQ(Pixel(108, 103), 0xFFFF0000u);
    EXPECT_FALSE(Lit(88, 100));
    EXPECT_FALSE(Lit(111, 100));
    EXPECT_FALSE(Lit(100, 93));
    EXPECT_FALSE(Lit(100, 106));
    hgeRect box;
    s.GetBoundingBox(100, 100, &box);
    EXPECT_EQ(box.x1, 90);
    EXPECT_EQ(box.y1, 95);
    EXPECT_EQ(box.x2, 110);
    EXPECT_EQ(box.y2, 105);
}

TEST_F(SpriteDrawing, RenderExTurnsClockwiseAndScalesAboutTheHotSpot) {
    hgeSprite s(0, 0, 0, 20, 10);
    s.SetColor(0xFF00FF00);
    // A quarter turn with scale 2: the 40-long side points down, the 20-long side left.
    s.RenderEx(200, 200, float(M_PI / 2), 2.0f);
    // The hot spot was not set and is the top left corner. The far corner (20, 10) scales to (40,
    // 20) and turns to (-20, 40), so the quad covers x 180 to 200 and y 200 to 240.
    EXPECT_TRUE(Lit(182, 202));
    EXPECT_TRUE(Lit(198, 237));
    EXPECT_FALSE(Lit(203, 220));
    EXPECT_FALSE(Lit(177, 220));
    EXPECT_FALSE(Lit(190, 197));
    EXPECT_FALSE(Lit(190, 243));
}

TEST_F(SpriteDrawing, VerticalScaleZeroMeansTheHorizontalOne) {
    hgeSprite s(0, 0, 0, 20, 10);
    s.SetColor(0xFFFFFFFF);
    s.SetHotSpot(10, 5);
    s.RenderEx(500, 100, 0, 2.0f, 3.0f);  // 40 x 30 about (500, 100)
    EXPECT_TRUE(Lit(482, 87));
    EXPECT_TRUE(Lit(517, 113));
    EXPECT_FALSE(Lit(477, 100));
    EXPECT_FALSE(Lit(500, 83));
    EXPECT_FALSE(Lit(500, 117));
    // Drawn 200 lower, clear of the first quad, which is still in the picture. Rows 292 and 308
    // tell the scales apart: a vertical scale of 1 would reach from 295 to 305 and miss both.
    s.RenderEx(500, 300, 0, 2.0f);  // 40 x 20
    EXPECT_TRUE(Lit(500, 292));
    EXPECT_TRUE(Lit(482, 308));
    EXPECT_FALSE(Lit(500, 288));
    EXPECT_FALSE(Lit(500, 312));
}

TEST_F(SpriteDrawing, CornerColoursShadeTheQuad) {
    hgeSprite s(0, 0, 0, 64, 64);
    // Without an index the colour goes to all four corners, so this call must come before the
    // indexed ones or it would wipe them. Corner 3 keeps this white.
    s.SetColor(0xFFFFFFFF);
    s.SetColor(0xFFFF0000, 0);
    s.SetColor(0xFF00FF00, 1);
    s.SetColor(0xFF0000FF, 2);
    EXPECT_EQ(s.GetColor(1), 0xFF00FF00u);
    EXPECT_EQ(s.GetColor(3), 0xFFFFFFFFu);
    s.Render(300, 500);
    // Corners count clockwise from the top left. The samples lie just inside the 64 x 64 quad,
    // where the neighbouring corners already mix in slightly, so the checks use limits instead of
    // exact colours.
    uint32_t topLeft = Pixel(301, 501), topRight = Pixel(362, 501);
    uint32_t bottomRight = Pixel(362, 562), bottomLeft = Pixel(301, 562);
    EXPECT_GT(Red(topLeft), 220);
    EXPECT_LT(Green(topLeft), 40);
    EXPECT_GT(Green(topRight), 220);
    EXPECT_LT(Red(topRight), 40);
    EXPECT_GT(Blue(bottomRight), 220);
    EXPECT_LT(Green(bottomRight), 40);
    EXPECT_GT(Red(bottomLeft), 220);
    EXPECT_GT(Green(bottomLeft), 220);
    EXPECT_GT(Blue(bottomLeft), 220);
}

TEST_F(SpriteDrawing, TextureRegionAndFlipChooseThePixels) {
    // Left half red, right half blue.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            uint32_t c = x < 10 ? 0xFFFF0000 : 0xFF0000FF;
            rgba.insert(rgba.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 0xFF});
        }
    }
    HTEXTURE t = hge_->Texture_Create(rgba.data(), 20, 10);
    // Texture 0 draws a plain coloured quad, as the other tests use it, so going on without a
    // texture would check the wrong thing.
    ASSERT_NE(t, 0u);
    hgeSprite s(t, 0, 0, 20, 10);
    s.Render(600, 600);
    EXPECT_EQ(Pixel(603, 605), 0xFFFF0000u);
    EXPECT_EQ(Pixel(616, 605), 0xFF0000FFu);
    s.SetFlip(true, false);
    s.Render(600, 650);
    // Column 3 of the flipped sprite shows texture column 16, which is blue.
    EXPECT_EQ(Pixel(603, 655), 0xFF0000FFu);
    EXPECT_EQ(Pixel(616, 655), 0xFFFF0000u);
    // Only the right half of the texture, stretched over the sprite's size when not adjusted.
    s.SetFlip(false, false);
    // The call also makes the sprite 10 wide: it now covers x 600 to 610, which leaves 612 black.
    s.SetTextureRect(10, 0, 10, 10);
    EXPECT_EQ(s.GetWidth(), 10);
    s.Render(600, 700);
    EXPECT_EQ(Pixel(603, 705), 0xFF0000FFu);
    EXPECT_FALSE(Lit(612, 705));
    hge_->Texture_Free(t);
}

TEST_F(SpriteDrawing, FlippedHotSpotMirrorsWithThePicture) {
    hgeSprite s(0, 0, 0, 20, 10);
    s.SetColor(0xFFFFFFFF);
    s.SetHotSpot(0, 0);
    s.SetFlip(true, false, true);  // the hot spot moves to the right edge
    s.Render(400, 800);
    // The mirrored hot spot is at x 20, so the sprite covers 380 to 400. Had it stayed at 0, the
    // sprite would cover 400 to 420 and both checks would fail.
    EXPECT_TRUE(Lit(385, 805));
    EXPECT_FALSE(Lit(402, 805));
}

TEST_F(SpriteDrawing, AdditiveBlendAddsAlphaBlendMixes) {
    hgeSprite red(0, 0, 0, 20, 20);
    red.SetColor(0xFFFF0000);
    red.Render(700, 100);
    hgeSprite green(0, 0, 0, 20, 20);
    green.SetColor(0xFF00FF00);
    green.SetBlendMode(hgeBlend::Additive);
    green.Render(700, 100);
    // Red and green add up to yellow. Green is fully opaque, so alpha blending would have left
    // green alone.
    EXPECT_EQ(Pixel(710, 110), 0xFFFFFF00u);

    hgeSprite half(0, 0, 0, 20, 20);
    half.SetColor(0x80FFFFFF);
    // Needs a spot that is still black: alpha 0x80 is 128 of 255, so white over black gives about
    // 128 in each channel.
    half.Render(750, 100);
    uint32_t grey = Pixel(760, 110);
    EXPECT_NEAR(Red(grey), 128, 3);
    EXPECT_EQ(Red(grey), Blue(grey));
}

TEST_F(SpriteDrawing, CopiesDrawLikeTheOriginal) {
    hgeSprite s(0, 0, 0, 10, 10);
    s.SetColor(0xFF0000FF);
    s.SetHotSpot(5, 5);
    hgeSprite copy(s);
    copy.Render(850, 850);
    EXPECT_EQ(Pixel(850, 850), 0xFF0000FFu);
    // The pixel alone does not prove that the hot spot was copied, since a sprite with its hot
    // spot at (0, 0) would cover (850, 850) too.
    float x, y;
    copy.GetHotSpot(&x, &y);
    EXPECT_EQ(x, 5);
}

TEST_F(SpriteDrawing, QuadsCanBeLeftOutOfThePicture) {
    hgeSprite s(0, 0, 0, 10, 10);
    hge_.headless()->SetDrawQuads(false);
    // Both draws use the same place, so the pixel that stays black here and lights up below
    // depends on the switch alone.
    s.Render(50, 50);
    EXPECT_FALSE(Lit(55, 55));
    hge_.headless()->SetDrawQuads(true);
    s.Render(50, 50);
    EXPECT_TRUE(Lit(55, 55));
}

TEST(SpriteLeastSize, ASpanShorterThanTheLeastWidensAboutItsMiddle) {
    struct CASE {
        float lo, hi, least, wantLo, wantHi;
        const char* what;
    } cases[] = {
        {0, 1, 2.6f, -0.8f, 1.8f, "a one-pixel laser at 743 of 960"},
        {1, 0, 2.6f, 1.8f, -0.8f, "mirrored by a negative scale: the order stays"},
        {-0.5f, 0.5f, 4, -2, 2, "about a middle hot spot"},
        {-2, 1, 3, -2, 1, "exactly the least: untouched"},
        {-4.5f, 4.5f, 2.6f, -4.5f, 4.5f, "a bomb, wide enough already"},
        {3, 3, 2.6f, 3, 3, "scale 0 stays hidden"},
    };
    for (const CASE& c : cases) {
        float lo = c.lo, hi = c.hi;
        // Widens in place, hence the local copies. In the first case the middle is 0.5 and half
        // the least is 1.3, which gives -0.8 and 1.8.
        hgeWidenToLeast(&lo, &hi, c.least);
        EXPECT_FLOAT_EQ(lo, c.wantLo) << c.what;
        EXPECT_FLOAT_EQ(hi, c.wantHi) << c.what;
    }
}

namespace {

// A headless picture of size x size for the game's 960 x 960, and a one-pixel-wide upright
// sprite like the first laser (hot spot at its left edge, half way down).
class SpriteLeastWindowSize : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        // The size has to be set before the engine that is to use it is built.
        hgeSetHeadlessPictureSize(GetParam(), GetParam());
        engine_ = std::make_unique<HeadlessEngine>();
        ASSERT_TRUE((*engine_)->System_Initiate());
        scale_ = GetParam() / 960.0f;
    }
    void TearDown() override {
        // The size is set by a free function, not on the engine, so it is put back here to keep it
        // from later tests.
        engine_.reset();
        hgeSetHeadlessPictureSize(0, 0);
    }
    // Draws the sprite on black at (x, y) and counts the lit picture pixels along the picture's
    // row (or column) through that game point.
    int LitAcross(hgeSprite& s, float x, float y, float rotation, bool alongRow) {
        HGE* hge = engine_->get();
        hge->Gfx_BeginScene(0);
        hge->Gfx_Clear(0);
        s.RenderEx(x, y, rotation, 1.0f);
        hge->Gfx_EndScene();
        int lit = 0;
        // Turns the game coordinate into a picture pixel: 400 becomes 309 in a picture of 743 and
        // 200 in one of 480.
        const int fixed = int((alongRow ? y : x) * scale_);
        for (int i = 0; i < GetParam(); ++i) {
            const uint32_t p = alongRow ? engine_->headless()->PixelAt(i, fixed)
                                        : engine_->headless()->PixelAt(fixed, i);
            lit += p != 0xFF000000u;
        }
        return lit;
    }
    std::unique_ptr<HeadlessEngine> engine_;
    float scale_ = 1;
};

}  // namespace

TEST_P(SpriteLeastWindowSize, AThinSpriteCoversTwoWindowPixelsWhateverItsPlace) {
    hgeSprite s(0, 0, 0, 1, 10);
    s.SetColor(0xFFFFFFFF);
    s.SetHotSpot(0, 5);
    s.SetLeastWindowSize(2.5f);
    const bool smaller = GetParam() < 960;
    // Steps of an eighth are exact in a float and move the sprite through 16 positions relative to
    // the pixel grid.
    for (float x = 400; x < 402; x += 0.125f) {
        // Upright, and turned a quarter so that its thin side lies along a column.
        const int across = LitAcross(s, x, 400, 0, true);
        const int turned = LitAcross(s, 400, x, float(M_PI / 2), false);
        // The sprite is 0.5 picture pixels wide at 480 and about 0.77 at 743, so the least of 2.5
        // applies. A span of 2.5 covers two or three pixel centres wherever it starts.
        if (smaller) {
            EXPECT_GE(across, 2) << "at x " << x;
            EXPECT_LE(across, 3) << "at x " << x;
            EXPECT_GE(turned, 2) << "at y " << x;
            EXPECT_LE(turned, 3) << "at y " << x;
        } else {
            EXPECT_EQ(across, 1) << "at x " << x;  // the game's own size: drawn as it is
        }
    }
    // Drawing never moves the box that collisions and hovering read.
    hgeRect box;
    s.GetBoundingBox(400, 400, &box);
    EXPECT_EQ(box.x1, 400);
    EXPECT_EQ(box.x2, 401);
}

TEST_P(SpriteLeastWindowSize, ASpriteWideEnoughOrWithoutALeastIsDrawnAsTheScaleGivesIt) {
    hgeSprite wide(0, 0, 0, 9, 13);
    wide.SetColor(0xFFFFFFFF);
    wide.SetHotSpot(4, 6);
    const int plain = LitAcross(wide, 400.5f, 400, 0, true);
    wide.SetLeastWindowSize(2.5f);
    EXPECT_EQ(LitAcross(wide, 400.5f, 400, 0, true), plain);
    // The expected widths are 4.5, about 7 and 9 pixels. All exceed the least of 2.5, so setting
    // it must not change the count; the margin of 1 allows for where the edges fall.
    EXPECT_NEAR(plain, 9 * scale_, 1);

    hgeSprite thin(0, 0, 0, 1, 10);
    thin.SetColor(0xFFFFFFFF);
    thin.SetHotSpot(0, 5);
    // May be 0 as well: a sprite narrower than a pixel can fall between two pixel centres.
    EXPECT_LE(LitAcross(thin, 400, 400, 0, true), 1);
    // A copy keeps the least size.
    thin.SetLeastWindowSize(2.5f);
    hgeSprite copy(thin);
    EXPECT_GE(LitAcross(copy, 400, 400, 0, true), GetParam() < 960 ? 2 : 1);
}

// 960 is the game's own scale, 480 exactly half of it, and 743 a scale that puts edges at uneven
// fractions of a pixel.
INSTANTIATE_TEST_SUITE_P(Windows, SpriteLeastWindowSize, ::testing::Values(743, 480, 960));
