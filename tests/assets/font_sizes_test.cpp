// The packed fonts at the window sizes players have: each line drawn with the atlas made for it
// and as long on screen as its width in game units says, so layouts made at 960 hold.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/fonts.h"
#include "engine/hge.h"
#include "engine/hge_font.h"
#include "engine/hge_headless.h"
#include "tests/assets/asset_names.h"

namespace {

// Texts of the HUD, the panel and the story as the game prints them.
const char* const kTexts[] = {
    "Energy Supply",
    "600/600 E (16 W)",
    "0 E 0 A (0 W)",
    "Damage: 5 Energy, Rate: 0.30 s, Fuel: 5 Energy, Weight 1",
    "of construction or armor spaceship)",
    "Help stop the invasion force and restore order in the different galactic sectors.",
    "TARGETS #12",
    "WANTED: volunteers to help save our native galaxy...",
};

class PackedFontsAtWindowSizes : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        hgeSetHeadlessPictureSize(GetParam(), GetParam());
        hgeUseHeadless(true);
        hge_ = hgeCreate(HGE_VERSION);
        ASSERT_NE(hge_, nullptr);
        ASSERT_TRUE(hge_->System_Initiate());
        ASSERT_TRUE(hge_->Resource_AttachPack((PackFolder() + "/Graphics.paq").c_str(),
                                              PackPasswordForTests().c_str()));
        hge_->Gfx_BeginScene();
    }
    void TearDown() override {
        hge_->Gfx_EndScene();
        hge_->System_Shutdown();
        hge_->Release();
        hgeSetHeadlessPictureSize(0, 0);
    }
    HGE* hge_ = nullptr;
};

}  // namespace

TEST_P(PackedFontsAtWindowSizes, LinesKeepTheirLengthAndTheirAtlasSize) {
    const float scale = float(GetParam()) / 960.0f;
    for (const FONT_DEF& def : {FONT_SMALL, FONT_LARGE}) {
        hgeFont font(def.fntName);
        ASSERT_TRUE(font.IsLoaded()) << def.fntName;
        const float onScreen = font.GetHeight() * scale;
        const int pixels = font.AtlasPixelsFor(hge_->Gfx_GetPixelGrid());
        EXPECT_LE(std::fabs(pixels - onScreen), 0.5f) << def.fntName;
        // The small face keeps a pixel between letters, which its lines pay for in length.
        const bool smallFace =
            def.smallFace != nullptr && pixels >= def.smallFaceFrom && pixels <= def.smallFaceTo;
        const float longer = smallFace ? 0.10f : 0.03f;
        for (const char* text : kTexts) {
            hge_->Headless()->ClearLogs();
            font.Render(100, 300, hgeAlign::Left, text);
            ASSERT_EQ(hge_->Headless()->TextLog().size(), 1u);
            const hgeTextLogEntry& e = hge_->Headless()->TextLog()[0];
            const float wanted = e.width * scale;
            const int drawn = e.drawnRight - e.drawnLeft;
            // Within a pixel or two, and a few in a hundred on the longest lines.
            EXPECT_LE(std::fabs(float(drawn) - wanted), 2.0f + wanted * longer)
                << def.fntName << " at " << GetParam() << ": " << text;
            // The line starts on the pixel where x 100 falls, its first glyph's bearing after.
            EXPECT_GE(e.drawnLeft, int(std::floor(100 * scale))) << text;
            EXPECT_LE(e.drawnLeft, int(std::floor(100 * scale)) + 2) << text;
            EXPECT_GE(e.drawnBottom - e.drawnTop, int(onScreen)) << text;
            EXPECT_LE(e.drawnBottom - e.drawnTop, int(onScreen) + 2) << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Laptop, PackedFontsAtWindowSizes, ::testing::Values(743, 960, 1440));
