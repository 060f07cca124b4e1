// Drawing a scene: depth order, equal depths by id text, colours, view offset and animation.
#include <gtest/gtest.h>

#include "scene/scene.h"
#include "scene_fixture.h"

namespace {

// Colours are alpha, red, green and blue from the top byte down, the layout that Texture takes
// apart, so the same constant can paint a picture and check a pixel.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kBlack = 0xFF000000;

class SceneRender : public SceneFixture {
  protected:
    // The two zeros after the frame size give no sheet size, so the picture is a single still
    // cell. It covers 8 pixels from the object's position, and the tests sample a little inside
    // that.
    QELT_GRAPHICS* Solid(const char* name, uint32_t color) {
        return scene_->AddGraphics(name, Texture(8, 8, {color}), 0, 0, 8, 8, 0, 0, 0);
    }
    // A strip of three 4 x 4 cells: red, green, blue, animated as three columns.
    QELT_GRAPHICS* Strip() {
        // A 12 x 4 sheet cut into 4 x 4 cells gives three columns and one row. The band of 4 makes
        // the colour change exactly at each cell border.
        return scene_->AddGraphics("strip", Texture(12, 4, {kRed, kGreen, kBlue}, 4), 0, 0, 4, 4,
                                   12, 4, 0);
    }
};

// Both objects get depth 100 from their y, so their ids decide until the first is lifted to 101.
TEST_F(SceneRender, LowerDepthsAreDrawnFirst) {
    QELT_OBJECT* top = scene_->AddObject("a", Solid("red", kRed), 100, 100, 0);
    scene_->AddObject("b", Solid("green", kGreen), 100, 100, 0);
    Draw();
    EXPECT_EQ(Pixel(102, 102), kGreen);  // same depth: id "2" after id "1"
    scene_->SetDepth(top, 101);
    Draw();
    EXPECT_EQ(Pixel(102, 102), kRed);
    EXPECT_EQ(Pixel(99, 102), kBlack);
}

// Both depths are cut to 10, so 10.9 gives no lead over 10.0. The text "12" sorts before "5", and
// the object drawn later covers the other.
TEST_F(SceneRender, EqualDepthsDrawInTheOrderOfTheirIdsAsText) {
    QELT_OBJECT* twelve = scene_->AddObject("a", Solid("red", kRed), 50, 50, 12);
    QELT_OBJECT* five = scene_->AddObject("b", Solid("green", kGreen), 50, 50, 5);
    scene_->SetDepth(twelve, 10.0f);
    scene_->SetDepth(five, 10.9f);
    Draw();
    EXPECT_EQ(Pixel(52, 52), kGreen);  // id 12 first, id 5 over it
}

TEST_F(SceneRender, SetDepthKeepsTheObjectInItsTruncatedLayer) {
    QELT_OBJECT* layer15 = scene_->AddObject("enemy", Solid("red", kRed), 50, 50, 9);
    QELT_OBJECT* moved = scene_->AddObject("item", Solid("green", kGreen), 50, 50, 10);
    scene_->SetDepth(layer15, 15);
    scene_->SetDepth(moved, 15.7f);
    Draw();
    // Layer 15 for both: id "10" before id "9", so the enemy stays on top.
    EXPECT_EQ(Pixel(52, 52), kRed);
    // Reaching the next whole number is what changes the layer; 16 now comes after 15 whatever the
    // ids are.
    scene_->SetDepth(moved, 16);
    Draw();
    EXPECT_EQ(Pixel(52, 52), kGreen);
}

// The offset is added to the position: 100 + 20 and 100 - 10 put the corner at 120, 90.
TEST_F(SceneRender, TheViewOffsetAndInvisibilityApply) {
    QELT_OBJECT* o = scene_->AddObject("a", Solid("red", kRed), 100, 100, 0);
    scene_->viewX = 20;
    scene_->viewY = -10;
    Draw();
    EXPECT_EQ(Pixel(122, 92), kRed);
    EXPECT_EQ(Pixel(102, 102), kBlack);
    o->visible = false;
    Draw();
    EXPECT_EQ(Pixel(122, 92), kBlack);
}

TEST_F(SceneRender, AnObjectColourStaysOnTheSharedSprite) {
    QELT_GRAPHICS* white = Solid("white", 0xFFFFFFFF);
    QELT_OBJECT* tinted = scene_->AddObject("a", white, 10, 10, 0);
    scene_->AddObject("b", white, 30, 10, 0);
    tinted->useColor = true;
    tinted->color = kBlue;
    Draw();
    EXPECT_EQ(Pixel(12, 12), kBlue);
    // The second object sets no colour, so it shows the one the sprite was given last.
    EXPECT_EQ(Pixel(32, 12), kBlue);
}

// The sprite is shared and is left pointing at the blue cell here. Drawing has to set the
// rectangle again from the object's own cell, or blue would show.
TEST_F(SceneRender, WithoutAnimationEveryDrawShowsTheFirstCell) {
    QELT_GRAPHICS* strip = Strip();
    scene_->AddObject("a", strip, 10, 10, 0);
    strip->sprite->SetTextureRect(8, 0, 4, 4);
    Draw();
    EXPECT_EQ(Pixel(11, 11), kRed);
}

// The step is taken before the picture is drawn, on draws 2, 4 and 6. That is why the first red
// lasts one draw while later cells last two.
TEST_F(SceneRender, ALoopingAnimationAdvancesOneCellPerPeriodAndWraps) {
    QELT_OBJECT* o = scene_->AddObject("a", Strip(), 10, 10, 0);
    o->period = 2;
    o->flags = QELT_ANIM::Loop;
    const uint32_t expected[] = {kRed, kGreen, kGreen, kBlue, kBlue, kRed, kRed};
    for (uint32_t color : expected) {
        Draw();
        EXPECT_EQ(Pixel(11, 11), color);
    }
}

// With a period of 1 the first draw already shows cell 1. The end cells are not repeated on the
// turn: 2 is followed by 1, and 0 by 1.
TEST_F(SceneRender, PingPongBouncesAtBothEnds) {
    QELT_OBJECT* o = scene_->AddObject("a", Strip(), 10, 10, 0);
    o->period = 1;
    o->flags = QELT_ANIM::Loop | QELT_ANIM::PingPong;
    const int cells[] = {1, 2, 1, 0, 1, 2, 1};
    for (int cell : cells) {
        Draw();
        EXPECT_EQ(o->cell, cell);
    }
    EXPECT_EQ(Pixel(11, 11), kGreen);
}

// The hidden object still steps from 0 to 1 to 2, and reaching the stop cell sets its period to 0.
// The two later draws must leave it on cell 2.
TEST_F(SceneRender, ANonLoopingAnimationStopsOnItsStopCellEvenWhenInvisible) {
    QELT_OBJECT* o = scene_->AddObject("a", Strip(), 10, 10, 0);
    o->period = 1;
    o->stopCell = 2;
    o->visible = false;
    Draw();
    Draw();
    EXPECT_EQ(o->period, 0);
    o->visible = true;
    Draw();
    Draw();
    EXPECT_EQ(o->cell, 2);
    EXPECT_EQ(Pixel(11, 11), kBlue);
}

TEST_F(SceneRender, ARandomCellStaysOnTheSheet) {
    // The fixed seed makes runs repeatable, but the checks rely just on the range 0 to 2, since
    // the numbers drawn may differ between C libraries.
    std::srand(5);
    QELT_OBJECT* o = scene_->AddObject("a", Strip(), 10, 10, 0);
    o->period = 1;
    o->flags = QELT_ANIM::Loop | QELT_ANIM::RandomCell | QELT_ANIM::RandomTiming;
    for (int i = 0; i < 30; ++i) {
        Draw();
        EXPECT_GE(o->cell, 0);
        EXPECT_LT(o->cell, 3);
    }
}

// Row 1 lies below the sheet and -1 above it. Drawing writes the 0 back into the object, so the
// correction lasts beyond that frame.
TEST_F(SceneRender, ARowOffTheSheetStartsAgainAtTheTop) {
    QELT_OBJECT* o = scene_->AddObject("a", Strip(), 10, 10, 0);
    for (int row : {1, -1}) {
        o->row = row;  // the strip has one row only
        Draw();
        EXPECT_EQ(o->row, 0);
        EXPECT_EQ(Pixel(11, 11), kRed);
    }
}

// The ghost has the lower id at the same depth, so it comes first; the red object shows that
// drawing goes on after it.
TEST_F(SceneRender, ObjectsWithoutGraphicsAreSkipped) {
    scene_->AddObject("ghost", nullptr, 10, 10, 0);
    scene_->AddObject("a", Solid("red", kRed), 10, 10, 0);
    Draw();
    EXPECT_EQ(Pixel(11, 11), kRed);
}

}  // namespace
