// Direction of a vector, circle lists, their transform and overlap, and graphics sheets.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "scene/graphics.h"
#include "scene_fixture.h"

namespace {

// Checks the geometry that collisions rest on and the graphics records that carry it. The tests of
// angles and circle lists work on plain values and need no scene, while the last two take their
// graphics from the scene of SceneFixture. Several tests run a table of inputs and expected
// results, and print the inputs when a case fails.
constexpr float kPi = std::numbers::pi_v<float>;

// The arguments come y first, as with atan2, but the range differs: straight along negative y
// gives 3pi/2 where atan2 gives -pi/2, and only the quadrant with both negative stays below zero.
TEST(AngleOf, FollowsTheQuadrantRules) {
    const struct {
        float y, x, angle;
    } cases[] = {
        {0, 0, 0},
        {1, 0, kPi / 2},
        {-1, 0, 3 * kPi / 2},
        {0, -1, kPi},
        {-1, -1, -3 * kPi / 4},  // the third quadrant comes out negative
        {-1, 1, 7 * kPi / 4},    // the fourth above 3pi/2
        {1, 1, kPi / 4},
        {1, -1, 3 * kPi / 4},
        {0, 5, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(AngleOf(c.y, c.x), c.angle, 1e-5f) << "y " << c.y << " x " << c.x;
}

TEST(CollisionCircles, IndexesFollowInsertionAndBadIndexesAreIgnored) {
    QELT_COLLISIONCIRCLE list;
    EXPECT_EQ(list.AddCircle(1, 2, 3), 0);
    EXPECT_EQ(list.AddCircle(4, 5, 6), 1);
    EXPECT_EQ(list.AddCircle(7, 8, 9), 2);
    list.RemoveCircle(-1);
    list.RemoveCircle(3);
    EXPECT_EQ(list.Count(), 3);
    // Taking out the middle circle moves the later one down, so index 1 now holds the circle added
    // third, and index 2 is past the end and reads as null.
    list.RemoveCircle(1);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.CircleAt(1)->x, 7);
    EXPECT_EQ(list.CircleAt(2), nullptr);
    list.ClearCircles();
    EXPECT_EQ(list.Count(), 0);
}

TEST(CollisionCircles, CirclesThatTouchOverlapAndEmptyListsNever) {
    QELT_COLLISIONCIRCLE a, b, empty;
    a.AddCircle(0, 0, 5);
    a.AddCircle(100, 0, 1);
    b.AddCircle(10, 0, 5);  // touches the first circle of a
    // The centres are 10 apart and the radii add up to 10: exact contact counts, from either side.
    EXPECT_TRUE(a.CirclesOverlap(&b));
    EXPECT_TRUE(b.CirclesOverlap(&a));
    QELT_COLLISIONCIRCLE apart;
    // 10.01 is just over the 10 of the two radii, and the second circle of a is far away.
    apart.AddCircle(10.01f, 0, 5);
    EXPECT_FALSE(a.CirclesOverlap(&apart));
    QELT_COLLISIONCIRCLE late;
    // The distance to the circle at 100 is 1.5, within the radii's sum of 2, so the search must go
    // on after the first circle misses.
    late.AddCircle(101.5f, 0, 1);  // only the second circle of a reaches it
    EXPECT_TRUE(a.CirclesOverlap(&late));
    EXPECT_FALSE(a.CirclesOverlap(&empty));
    EXPECT_FALSE(empty.CirclesOverlap(&a));
    EXPECT_FALSE(a.CirclesOverlap(nullptr));
}

TEST(CollisionCircles, TransformFollowsPositionRotationAndScale) {
    QELT_COLLISIONCIRCLE list;
    // The offset (-2, -1) is scaled, turned and added to (100, 100). Scale 2 gives (96, 98) with
    // radius 4; a quarter turn makes the offset (1, -2), which gives (101, 98).
    list.AddCircle(3, 4, 2);  // 2 left of and 1 above the hot spot (5, 5)
    const struct {
        float rotation, scale, x, y, radius, tolerance;
    } cases[] = {
        // Unturned circles land exactly, so circles that only touch are found touching.
        {0, 1, 98, 99, 2, 0},
        {0, 2, 96, 98, 4, 0},
        {0, 0.5f, 99, 99.5f, 1, 0},
        {kPi / 2, 1, 101, 98, 2, 1e-4f},  // a quarter turn clockwise on screen
        {kPi, 1, 102, 101, 2, 1e-4f},
        {kPi, 2, 104, 102, 4, 1e-4f},
    };
    for (const auto& c : cases) {
        // The transformed list is a new object that the caller must delete, hence the unique_ptr.
        std::unique_ptr<QELT_COLLISIONCIRCLE> out(
            list.TransformCircles(5, 5, c.rotation, 100, 100, c.scale));
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(out->Count(), 1);
        EXPECT_NEAR(out->CircleAt(0)->x, c.x, c.tolerance) << c.rotation << " " << c.scale;
        EXPECT_NEAR(out->CircleAt(0)->y, c.y, c.tolerance) << c.rotation << " " << c.scale;
        EXPECT_FLOAT_EQ(out->CircleAt(0)->radius, c.radius);
    }
    QELT_COLLISIONCIRCLE none;
    // An empty list still yields a list, not null.
    std::unique_ptr<QELT_COLLISIONCIRCLE> empty(none.TransformCircles(0, 0, 1, 2, 3, 4));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Count(), 0);
}

using GraphicsRecord = SceneFixture;

TEST_F(GraphicsRecord, TheSheetIsAtLeastOneFrame) {
    HTEXTURE t = Texture(32, 16, {0xFFFFFFFF});
    const struct {
        float sheetW, sheetH;
        int columns, rows;
    } cases[] = {{0, 0, 1, 1}, {4, 2, 1, 1}, {24, 8, 3, 1}, {31, 16, 3, 2}, {32, 16, 4, 2}};
    // Only whole frames of 8 by 8 count: a sheet 31 wide has 3 columns, 32 has 4. A size of 0 or
    // one below a frame is raised to a single frame.
    for (const auto& c : cases) {
        QELT_GRAPHICS* g = scene_->AddGraphics("sheet", t, 0, 0, 8, 8, c.sheetW, c.sheetH, 0);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->Columns(), c.columns) << c.sheetW;
        EXPECT_EQ(g->Rows(), c.rows) << c.sheetH;
        EXPECT_GE(g->sheetWidth, 8);
    }
}

TEST_F(GraphicsRecord, StartsWhiteWithTheDefaultBlendAndNoCircles) {
    QELT_GRAPHICS* g = Square("ship", 8);
    ASSERT_NE(g->sprite, nullptr);
    EXPECT_EQ(g->name, "ship");
    EXPECT_EQ(g->owner, scene_.get());
    for (int corner = 0; corner < 4; ++corner) EXPECT_EQ(g->sprite->GetColor(corner), 0xFFFFFFFF);
    EXPECT_EQ(g->sprite->GetBlendMode(), 2);
    EXPECT_EQ(g->sprite->GetWidth(), 8);
    // Starting from -1 shows that the zeros really come from GetHotSpot.
    float hx = -1, hy = -1;
    g->sprite->GetHotSpot(&hx, &hy);
    EXPECT_EQ(hx, 0);
    EXPECT_EQ(hy, 0);
    EXPECT_EQ(g->circles.Count(), 0);
}

}  // namespace
