// hgeRect: the strict overlap rule, points on edges, growing from the clean state.
#include <gtest/gtest.h>

#include "engine/hge_rect.h"

namespace {

// Pins down the edge rules of hgeRect with a table of box pairs and a few direct checks. Intersect
// does not count touching edges, while TestPoint does, and Encapsulate starts a cleared box from
// the new point instead of growing the old one.
struct OverlapCase {
    const char* what;
    hgeRect a, b;
    bool overlaps;
};

}  // namespace

TEST(Rect, IntersectIsStrict) {
    const OverlapCase cases[] = {
        {"overlapping boxes", {0, 0, 10, 10}, {5, 5, 15, 15}, true},
        {"boxes touching at an edge", {0, 0, 10, 10}, {10, 0, 20, 10}, false},
        {"boxes touching at a corner", {0, 0, 10, 10}, {10, 10, 20, 20}, false},
        {"box inside box", {0, 0, 10, 10}, {2, 2, 3, 3}, true},
        {"point strictly inside", {0, 0, 10, 10}, {4, 6, 4, 6}, true},
        {"point on the edge", {0, 0, 10, 10}, {10, 5, 10, 5}, false},
        {"apart on y only", {0, 0, 10, 10}, {0, 11, 10, 20}, false},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(c.a.Intersect(&c.b), c.overlaps) << c.what;
        // Swapping the pair also puts the boxes of zero size on the calling side.
        EXPECT_EQ(c.b.Intersect(&c.a), c.overlaps) << c.what << " (swapped)";
    }
    hgeRect a(0, 0, 1, 1);
    EXPECT_FALSE(a.Intersect(nullptr));
}

TEST(Rect, TestPointIncludesEdges) {
    hgeRect r(0, 0, 10, 10);
    EXPECT_TRUE(r.TestPoint(0, 0));
    EXPECT_TRUE(r.TestPoint(10, 10));
    EXPECT_FALSE(r.TestPoint(10.01f, 5));
    EXPECT_FALSE(r.TestPoint(5, -0.01f));
}

TEST(Rect, EncapsulateStartsFromThePointWhenClean) {
    hgeRect r(100, 100, 200, 200);
    // Drops the old extent; otherwise adding (5, 7) would give a box reaching to 200.
    r.Clear();
    EXPECT_TRUE(r.IsClean());
    r.Encapsulate(5, 7);
    EXPECT_FALSE(r.IsClean());
    EXPECT_EQ(r.x1, 5);
    EXPECT_EQ(r.x2, 5);
    // Moves only the left and bottom sides, so y1 stays at 7 and x2 at 5.
    r.Encapsulate(-1, 20);
    EXPECT_EQ(r.x1, -1);
    EXPECT_EQ(r.y1, 7);
    EXPECT_EQ(r.x2, 5);
    EXPECT_EQ(r.y2, 20);
}
