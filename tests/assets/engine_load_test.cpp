// Every asset through the engine as the game loads it: pictures at their frame sizes, fonts
// within their line heights, particle definitions that parse and burn out, sounds that decode.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "data/graphics_def.h"
#include "engine/hge.h"
#include "engine/hge_font.h"
#include "engine/hge_headless.h"
#include "engine/hge_particle.h"
#include "tests/assets/asset_names.h"

namespace {

// One headless engine with both packs attached, shared by the tests of this file.
class AssetsThroughEngine : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        hgeUseHeadless(true);
        hge_ = hgeCreate(HGE_VERSION);
        ASSERT_NE(hge_, nullptr);
        ASSERT_TRUE(hge_->System_Initiate());
        std::string pw = PackPasswordForTests();
        ASSERT_TRUE(
            hge_->Resource_AttachPack((PackFolder() + "/Graphics.paq").c_str(), pw.c_str()));
        ASSERT_TRUE(hge_->Resource_AttachPack((PackFolder() + "/Sound.paq").c_str(), pw.c_str()));
    }
    static void TearDownTestSuite() {
        hge_->System_Shutdown();
        hge_->Release();
        hge_ = nullptr;
    }
    static HGE* hge_;
};
HGE* AssetsThroughEngine::hge_ = nullptr;

}  // namespace

TEST_F(AssetsThroughEngine, EveryPictureHasItsRecordsFrameSize) {
    int records = 0;
    for (const GRAPHICS_DEF* d = GRAPHICS_TABLE; d->name[0]; d++, records++) {
        HTEXTURE t = hge_->Texture_Load(d->file, 0, false);
        ASSERT_NE(t, 0u) << d->file;
        EXPECT_EQ(hge_->Texture_GetWidth(t), d->width) << d->name;
        EXPECT_EQ(hge_->Texture_GetHeight(t), d->height) << d->name;
        hge_->Texture_Free(t);
    }
    EXPECT_EQ(records, 197);
}

TEST_F(AssetsThroughEngine, FontsLoadWithinTheirLineHeights) {
    struct CASE {
        const char* file;
        float maxHeight;
    };
    for (const CASE& c : {CASE{"graphics\\font.fnt", 20}, CASE{"graphics\\fontsmall.fnt", 10}}) {
        hgeFont font(c.file);
        ASSERT_TRUE(font.IsLoaded()) << c.file;
        EXPECT_GT(font.GetHeight(), c.maxHeight * 0.7f) << c.file;  // as large as allowed
        EXPECT_LE(font.GetHeight(), c.maxHeight) << c.file;
        // Every Latin-1 letter the player can type takes space; "i" is narrower than "W".
        for (int code = 33; code <= 255; code++) {
            if (code >= 127 && code < 160)
                continue;
            char text[2] = {char(code), 0};
            EXPECT_GT(font.GetStringWidth(text), 0) << c.file << " code " << code;
        }
        EXPECT_LT(font.GetStringWidth("i"), font.GetStringWidth("W")) << c.file;
        EXPECT_GT(font.GetStringWidth(" "), 0) << c.file;
        // The HUD's longest small line fits the panel column it is drawn in.
        EXPECT_LT(font.GetStringWidth("Energy: 1750/1750 E"), 240) << c.file;
    }
}

TEST_F(AssetsThroughEngine, EveryParticleDefinitionParsesAndItsEffectEndsByItself) {
    for (const std::string& file : ParticleFiles()) {
        std::size_t size = 0;
        void* data = hge_->Resource_Load(file.c_str(), &size);
        ASSERT_NE(data, nullptr) << file;
        hgeParticleSystemInfo info;
        bool parsed = hgeParseParticleInfo(data, size, &info);
        hge_->Resource_Free(data);
        ASSERT_TRUE(parsed) << file;
        EXPECT_GT(info.lifetime, 0) << file;
        EXPECT_GT(info.emission, 0) << file;
        EXPECT_GT(info.particleLifeMax, 0) << file;
        // Run it as the effects list does, at 50 steps a second, until it is spent.
        auto* system = new hgeParticleSystem(&info);
        system->FireAt(480, 480);
        int steps = 0, peak = 0;
        while ((system->GetAge() > -2 || system->GetParticlesAlive() > 0) && steps < 50 * 10) {
            system->Update(0.02f);
            peak = std::max(peak, system->GetParticlesAlive());
            steps++;
        }
        EXPECT_LT(steps, 50 * 10) << file << " still burning after 10 s";
        EXPECT_GT(peak, 0) << file << " emitted nothing";
        delete system;
    }
}

TEST_F(AssetsThroughEngine, EverySoundDecodesWithALengthThatFitsItsUse) {
    for (const std::string& file : SoundFiles()) {
        HEFFECT e = hge_->Effect_Load(file.c_str(), 0);
        ASSERT_NE(e, 0u) << file;
        double lo, hi;
        LengthBounds(file, &lo, &hi);
        float length = hge_->Effect_GetLength(e);
        EXPECT_GE(length, lo) << file;
        EXPECT_LE(length, hi) << file;
        if (IsLoop(file)) {
            // Decoded as the game plays it, a loop is exactly its whole bars: the encoder's
            // delay and padding are gone, so nothing silent sits at the loop point.
            EXPECT_NEAR(length, 32.0, 0.001) << file;
        }
        hge_->Effect_Free(e);
    }
}

TEST_F(AssetsThroughEngine, ThePackedGraphicsFailToLoadWithAnotherPassword) {
    hge_->Resource_RemoveAllPacks();
    ASSERT_TRUE(hge_->Resource_AttachPack((PackFolder() + "/Graphics.paq").c_str(), "ZZZZ"));
    EXPECT_EQ(hge_->Texture_Load("graphics\\ship.png", 0, false), 0u);
    hgeFont font("graphics\\font.fnt");
    EXPECT_FALSE(font.IsLoaded());
    hge_->Resource_RemoveAllPacks();
    std::string pw = PackPasswordForTests();
    ASSERT_TRUE(hge_->Resource_AttachPack((PackFolder() + "/Graphics.paq").c_str(), pw.c_str()));
    ASSERT_TRUE(hge_->Resource_AttachPack((PackFolder() + "/Sound.paq").c_str(), pw.c_str()));
}
