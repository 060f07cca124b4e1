// hgeSprite drawn headless: hot spot, rotation, scales, corner colours, flips and blending.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "engine/hge_sprite.h"
#include "tests/engine/test_files.h"

namespace {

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
    void SetUp() override {
        hge_->Gfx_BeginScene();
        hge_->Gfx_Clear(0);
    }
    uint32_t Pixel(int x, int y) { return hge_.headless()->PixelAt(x, y); }
    bool Lit(int x, int y) { return Pixel(x, y) != 0xFF000000u; }

    HeadlessEngine hge_;
};

}  // namespace

TEST_F(SpriteDrawing, RenderPutsTheHotSpotAtThePoint) {
    hgeSprite s(0, 0, 0, 20, 10);
    s.SetColor(0xFFFF0000);
    s.SetHotSpot(10, 5);
    s.Render(100, 100);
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
    s.RenderEx(500, 300, 0, 2.0f);  // 40 x 20
    EXPECT_TRUE(Lit(500, 292));
    EXPECT_TRUE(Lit(482, 308));
    EXPECT_FALSE(Lit(500, 288));
    EXPECT_FALSE(Lit(500, 312));
}

TEST_F(SpriteDrawing, CornerColoursShadeTheQuad) {
    hgeSprite s(0, 0, 0, 64, 64);
    s.SetColor(0xFFFFFFFF);
    s.SetColor(0xFFFF0000, 0);
    s.SetColor(0xFF00FF00, 1);
    s.SetColor(0xFF0000FF, 2);
    EXPECT_EQ(s.GetColor(1), 0xFF00FF00u);
    EXPECT_EQ(s.GetColor(3), 0xFFFFFFFFu);
    s.Render(300, 500);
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
    ASSERT_NE(t, 0u);
    hgeSprite s(t, 0, 0, 20, 10);
    s.Render(600, 600);
    EXPECT_EQ(Pixel(603, 605), 0xFFFF0000u);
    EXPECT_EQ(Pixel(616, 605), 0xFF0000FFu);
    s.SetFlip(true, false);
    s.Render(600, 650);
    EXPECT_EQ(Pixel(603, 655), 0xFF0000FFu);
    EXPECT_EQ(Pixel(616, 655), 0xFFFF0000u);
    // Only the right half of the texture, stretched over the sprite's size when not adjusted.
    s.SetFlip(false, false);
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
    EXPECT_EQ(Pixel(710, 110), 0xFFFFFF00u);

    hgeSprite half(0, 0, 0, 20, 20);
    half.SetColor(0x80FFFFFF);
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
    float x, y;
    copy.GetHotSpot(&x, &y);
    EXPECT_EQ(x, 5);
}

TEST_F(SpriteDrawing, QuadsCanBeLeftOutOfThePicture) {
    hgeSprite s(0, 0, 0, 10, 10);
    hge_.headless()->SetDrawQuads(false);
    s.Render(50, 50);
    EXPECT_FALSE(Lit(55, 55));
    hge_.headless()->SetDrawQuads(true);
    s.Render(50, 50);
    EXPECT_TRUE(Lit(55, 55));
}
