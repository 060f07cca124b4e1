// Particle definitions and systems: parsing, firing, ageing, stopping, moving, drawing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "engine/hge_particle.h"
#include "engine/hge_sprite.h"
#include "tests/engine/test_files.h"

namespace {

// Checks the particle text format and the systems that run on it. Parse turns a text into an info
// and reports a failure if it is refused; the system tests start from kBurst, change the fields
// they care about and add a sprite, which the text cannot supply. A system is then fired, advanced
// with Update in chosen time steps, and judged by its age, its live count and its bounding box, or
// by the picture it draws. An age of -2 means the emitter is not running, though particles may
// still be alive.
const char* kBurst =
    "kosmarpsi 1\n"
    "emission 200          # per second\n"
    "lifetime 0.1\n"
    "particle_life 0.2 0.3\n"
    "direction 4.712\n"
    "spread 6.283\n"
    "relative 0\n"
    "speed 40 160\n"
    "gravity 0 60\n"
    "radial 0 0\n"
    "tangential 0 0\n"
    "size 1.0 0.2 0.1\n"
    "spin 0 3 0.5\n"
    "color_start 1 0.9 0.6 1\n"
    "color_end 1 0.3 0 0\n"
    "color_var 0.1\n"
    "alpha_var 0\n"
    "blend 2\n";

hgeParticleSystemInfo Parse(const std::string& text) {
    hgeParticleSystemInfo info;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(hgeParseParticleInfo(text.data(), text.size(), &info)) << text;
    return info;
}

}  // namespace

TEST(ParticleInfo, ReadsEveryKey) {
    hgeSprite sprite(0, 0, 0, 4, 4);
    hgeParticleSystemInfo info;
    info.sprite = &sprite;
    ASSERT_TRUE(hgeParseParticleInfo(kBurst, std::strlen(kBurst), &info));
    EXPECT_EQ(info.sprite, &sprite);  // the file does not choose the sprite
    // This line of the text ends in a note after a # sign, which the parser has to skip.
    EXPECT_EQ(info.emission, 200);
    EXPECT_FLOAT_EQ(info.lifetime, 0.1f);
    EXPECT_FLOAT_EQ(info.particleLifeMax, 0.3f);
    EXPECT_FLOAT_EQ(info.direction, 4.712f);
    EXPECT_FLOAT_EQ(info.speedMin, 40);
    EXPECT_FLOAT_EQ(info.gravityMax, 60);
    EXPECT_FLOAT_EQ(info.sizeEnd, 0.2f);
    EXPECT_FLOAT_EQ(info.spinVar, 0.5f);
    EXPECT_FLOAT_EQ(info.colorStart.b, 0.6f);
    EXPECT_FLOAT_EQ(info.colorEnd.a, 0);
    EXPECT_FLOAT_EQ(info.colorVar, 0.1f);
    EXPECT_EQ(info.blend, 2);
}

TEST(ParticleInfo, MissingKeysKeepTheirDefaults) {
    hgeParticleSystemInfo info = Parse("kosmarpsi 1\nemission 5\n");
    EXPECT_EQ(info.emission, 5);
    EXPECT_EQ(info.sizeStart, 1);
    EXPECT_EQ(info.colorEnd.a, 1);
    EXPECT_EQ(info.blend, hgeBlend::Additive);
}

TEST(ParticleInfo, InvalidFilesLeaveTheInfoUntouched) {
    // Besides a bad header, the cases cover too few and too many numbers, an unknown key, a word
    // for a number, a negative life, a blend out of range and a NaN.
    const char* cases[] = {
        "",
        "kosmarpsi 2\nemission 5\n",
        "emission 5\n",
        "kosmarpsi 1\nemission\n",
        "kosmarpsi 1\nspeed 1\n",
        "kosmarpsi 1\nspeed 1 2 3\n",
        "kosmarpsi 1\nsparkle 1\n",
        "kosmarpsi 1\nlifetime one\n",
        "kosmarpsi 1\nparticle_life -1 2\n",
        "kosmarpsi 1\nblend 7\n",
        "kosmarpsi 1\nemission nan\n",
    };
    for (const char* text : cases) {
        hgeParticleSystemInfo info;
        // A marker value. Some of the refused texts contain a well-formed emission line, and its 5
        // must not get through.
        info.emission = 77;
        EXPECT_FALSE(hgeParseParticleInfo(text, std::strlen(text), &info)) << text;
        EXPECT_EQ(info.emission, 77) << text;
    }
    // The length is given because the string would otherwise end at the zero byte: 12 for the
    // first line, 10 for the second, then the zero and the line end make 24.
    std::string withZero("kosmarpsi 1\nemission 5\0\n", 24);
    hgeParticleSystemInfo info;
    EXPECT_FALSE(hgeParseParticleInfo(withZero.data(), withZero.size(), &info));
    EXPECT_FALSE(hgeParseParticleInfo(nullptr, 5, &info));
}

class ParticleSystemTest : public ::testing::Test {
  protected:
    // Declared before the sprite, so the engine is built first and destroyed last.
    HeadlessEngine hge_;
    hgeSprite sprite_{0, 0, 0, 4, 4};
};

TEST_F(ParticleSystemTest, FiresAgesStopsAndBurnsOut) {
    hgeParticleSystemInfo info = Parse(kBurst);
    info.sprite = &sprite_;
    hgeParticleSystem ps(&info);
    EXPECT_EQ(ps.GetAge(), -2.0f);  // not fired yet
    ps.FireAt(480, 480);
    EXPECT_EQ(ps.GetAge(), 0.0f);
    ps.Update(0.02f);
    EXPECT_NEAR(ps.GetAge(), 0.02f, 1e-6);
    EXPECT_EQ(ps.GetParticlesAlive(), 4);  // 200 per second for 0.02 s
    // Brings the total to 0.1 s, about 20 births at 200 a second. None has reached the shortest
    // life of 0.2 s, and the bound of 15 leaves room for rounding.
    for (int i = 0; i < 4; ++i) ps.Update(0.02f);
    EXPECT_GT(ps.GetParticlesAlive(), 15);
    ps.Update(0.02f);  // past the 0.1 s lifetime
    EXPECT_EQ(ps.GetAge(), -2.0f);
    int alive = ps.GetParticlesAlive();
    EXPECT_GT(alive, 0);  // stopping the emitter leaves its particles to live out
    ps.Update(0.02f);
    EXPECT_LE(ps.GetParticlesAlive(), alive);
    // Another 0.4 s, longer than the longest particle life of 0.3 s, so none can remain.
    for (int i = 0; i < 20; ++i) ps.Update(0.02f);
    EXPECT_EQ(ps.GetAge(), -2.0f);
    EXPECT_EQ(ps.GetParticlesAlive(), 0);
}

TEST_F(ParticleSystemTest, EndlessSystemsRunUntilStopped) {
    hgeParticleSystemInfo info = Parse(kBurst);
    info.lifetime = -1;
    info.emission = 10000;
    info.sprite = &sprite_;
    hgeParticleSystem ps(&info);
    ps.Fire();
    // Ten seconds in all. At 10000 a second each update asks for about 1000 births, which keeps
    // the system at its cap.
    for (int i = 0; i < 100; ++i) ps.Update(0.1f);
    EXPECT_GT(ps.GetAge(), 9.9f);
    EXPECT_EQ(ps.GetParticlesAlive(), hgeParticleSystem::MaxParticles);
    // Passing true removes the live particles as well; a plain Stop only ends the births.
    ps.Stop(true);
    EXPECT_EQ(ps.GetAge(), -2.0f);
    EXPECT_EQ(ps.GetParticlesAlive(), 0);
}

TEST_F(ParticleSystemTest, MoveToMovesLiveParticlesOnlyWhenAsked) {
    hgeParticleSystemInfo info = Parse(kBurst);
    info.gravityMin = info.gravityMax = 0;
    info.speedMin = info.speedMax = 0;  // particles stay where they are born
    info.sprite = &sprite_;
    hgeParticleSystem ps(&info);
    ps.FireAt(100, 100);
    ps.Update(0.05f);
    // Ends the births, so no new particle at the next position can stretch the box. Those alive
    // are 0.05 s old at most and outlast the test.
    ps.Stop();
    hgeRect before;
    ps.GetBoundingBox(&before);
    ASSERT_FALSE(before.IsClean());
    ps.MoveTo(500, 300);
    ps.Update(0.01f);
    hgeRect after;
    ps.GetBoundingBox(&after);
    EXPECT_EQ(after.x1, before.x1);
    EXPECT_EQ(after.y2, before.y2);
    float x, y;
    ps.GetPosition(&x, &y);
    EXPECT_EQ(x, 500);
    // The particles shift by the emitter's own move, from (500, 300) to (510, 320), which is 10
    // and 20, not by the distance from where they were born.
    ps.MoveTo(510, 320, true);
    ps.GetBoundingBox(&after);
    EXPECT_FLOAT_EQ(after.x1, before.x1 + 10);
    EXPECT_FLOAT_EQ(after.y1, before.y1 + 20);
}

TEST_F(ParticleSystemTest, FixedStepsAndSeedingRepeat) {
    hgeParticleSystemInfo info = Parse(kBurst);
    info.sprite = &sprite_;
    hgeRect boxes[2];
    for (hgeRect& box : boxes) {
        // Both rounds start from the same seed, so the random spread, speeds and lives must come
        // out alike.
        hge_->Random_Seed(9);
        hgeParticleSystem ps(&info, 50.0f);
        ps.FireAt(300, 300);
        ps.Update(0.01f);  // half a step: nothing happens yet
        EXPECT_EQ(ps.GetParticlesAlive(), 0);
        // At 50 steps a second one step is 0.02 s, so this is enough for at least two.
        ps.Update(0.05f);
        ps.GetBoundingBox(&box);
    }
    EXPECT_EQ(boxes[0].x1, boxes[1].x1);
    EXPECT_EQ(boxes[0].y2, boxes[1].y2);
}

TEST_F(ParticleSystemTest, RendersWithItsSpriteAndGivesTheSpriteBack) {
    hgeParticleSystemInfo info = Parse(kBurst);
    info.speedMin = info.speedMax = 0;
    info.gravityMin = info.gravityMax = 0;
    // Start and end are the same green and the variation is zero, so the colour does not depend on
    // a particle's age or on chance.
    info.colorStart = info.colorEnd = hgeColorF{0, 1, 0, 1};
    info.colorVar = 0;
    info.sprite = &sprite_;
    // The hot spot in the middle of the 4 x 4 sprite centres it on the particle, so the pixel read
    // below lies inside it.
    sprite_.SetHotSpot(2, 2);
    // Red, to tell the sprite's own colour from the particles' green: the picture must show green,
    // and the sprite must be red again afterwards.
    sprite_.SetColor(0xFFFF0000);
    hgeParticleSystem ps(&info);
    ps.FireAt(480, 480);
    ps.Update(0.02f);
    hge_->Gfx_BeginScene();
    hge_->Gfx_Clear(0);
    ps.Render();
    hge_->Gfx_EndScene();
    EXPECT_EQ(hge_.headless()->PixelAt(480, 480), 0xFF00FF00u);
    EXPECT_EQ(sprite_.GetColor(2), 0xFFFF0000u);
    EXPECT_EQ(sprite_.GetBlendMode(), hgeBlend::Default);

    info.sprite = nullptr;
    hgeParticleSystem bare(&info);
    bare.FireAt(0, 0);
    bare.Update(0.02f);
    bare.Render();  // no sprite: nothing drawn, nothing breaks
}
