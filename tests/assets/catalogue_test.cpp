// The graphics catalogue: load order, scenes, the rows the game's rules depend on.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "data/graphics_def.h"
#include "data/maker.h"

namespace {
// Walks the table up to its empty-named last row and returns a pointer into it, or null for an
// unknown name. The test below shows names to be unique, so the first match is the only one.
const GRAPHICS_DEF* Find(const char* name) {
    for (const GRAPHICS_DEF* d = GRAPHICS_TABLE; d->name[0]; d++) {
        if (!std::strcmp(d->name, name))
            return d;
    }
    return nullptr;
}
}  // namespace

TEST(Catalogue, HasEveryRecordOnceWithSevenInTheBackground) {
    int count = 0, background = 0;
    std::set<std::string> names;
    // The count moves with d, so it ends as the index of the closing row, and count - 1 is the
    // last real record, 196.
    for (const GRAPHICS_DEF* d = GRAPHICS_TABLE; d->name[0]; d++, count++) {
        EXPECT_TRUE(names.insert(d->name).second) << d->name;
        // The name decides the scene: whatever begins with "star" belongs to the background, and
        // nothing else does.
        bool star = std::strncmp(d->name, "star", 4) == 0;
        EXPECT_EQ(d->scene, star ? GRAPHICS_SCENE_BACKGROUND : GRAPHICS_SCENE_GAME) << d->name;
        background += d->scene == GRAPHICS_SCENE_BACKGROUND;
        // The prefix is 9 characters long, eight letters and one backslash.
        EXPECT_EQ(std::strncmp(d->file, "graphics\\", 9), 0) << d->file;
    }
    EXPECT_EQ(count, 197);
    EXPECT_EQ(background, 7);
    // The logo comes first and is found by the maker's address.
    EXPECT_STREQ(GRAPHICS_TABLE[0].name, KOSMAR_MAKER_ADDRESS);
    EXPECT_STREQ(GRAPHICS_TABLE[count - 1].name, "achi veteran");
}

TEST(Catalogue, TellingRowsAreExact) {
    struct CASE {
        const char* name;
        int w, h;
        uint32_t color;
        float hotX, hotY;
        int circles;
        // Only the first circle is compared, and only when the row has some; the rows without
        // circles leave it zeroed.
        GRAPHICS_CIRCLE_DEF first;
    };
    const CASE cases[] = {
        {KOSMAR_MAKER_ADDRESS, 306, 100, 0xFFFFFFFF, 153, 50, 0, {}},
        {"star small2", 3, 3, 0xD0FF80FF, 1, 1, 0, {}},
        {"star nebula 01", 300, 247, 0x40FFFFFF, 150, 124, 0, {}},
        {"star nebula 03", 250, 250, 0x60FFFFFF, 125, 125, 0, {}},
        {"title", 219, 41, 0xE0FFFFFF, 109, 20, 0, {}},
        {"menu continue", 288, 41, 0x80FFFFFF, 144, 20, 0, {}},
        {"menu quit", 132, 51, 0x80FFFFFF, 66, 20, 0, {}},
        {"ship", 64, 62, 0xFFFFFFFF, 32, 60, 4, {32, 41, 16}},
        {"shipfield", 114, 114, 0x20FFFFFF, 57, 57, 1, {57, 57, 57}},
        {"missile laser", 1, 10, 0x80FFFFFF, 0, 5, 1, {1, 5, 2}},
        {"missile photon", 9, 9, 0xD0FFFFFF, 5, 5, 1, {5, 5, 4}},
        {"missile electric", 12, 12, 0xD0FFFFFF, 6, 6, 1, {6, 6, 5}},
        {"missile kamikadze", 18, 24, 0xFFFFFFFF, 9, 12, 1, {9, 14, 9}},
        {"enemy 01", 64, 56, 0xFFFFFFFF, 32, 36, 4, {32, 35, 14}},
        {"enemy boss 03", 160, 96, 0xFFFFFFFF, 80, 48, 8, {80, 25, 25}},
        {"enemy boss 09x", 210, 198, 0xFFFFFFFF, 105, 88, 3, {58, 63, 55}},
        {"explosion9", 32, 32, 0xFFFFFFFF, 16, 16, 0, {}},
        {"item shield", 13, 16, 0xFFFFFFFF, 6, 8, 0, {}},
        {"item shield 01", 13, 16, 0xFFFFFFFF, 6, 8, 1, {6, 8, 6}},
        {"achi speed", 10, 10, 0xFFFFFFFF, 5, 5, 1, {5, 5, 5}},
    };
    for (const CASE& c : cases) {
        const GRAPHICS_DEF* d = Find(c.name);
        ASSERT_NE(d, nullptr) << c.name;
        EXPECT_EQ(d->width, c.w) << c.name;
        EXPECT_EQ(d->height, c.h) << c.name;
        EXPECT_EQ(d->color, c.color) << c.name;
        // Exact comparison of floats is fine here, since small whole numbers are stored without
        // rounding.
        EXPECT_EQ(d->hotX, c.hotX) << c.name;
        EXPECT_EQ(d->hotY, c.hotY) << c.name;
        // An ASSERT, so that circles[0] is read only once the row is known to have the circles the
        // case expects.
        ASSERT_EQ(d->circleCount, c.circles) << c.name;
        if (c.circles > 0) {
            EXPECT_EQ(d->circles[0].x, c.first.x) << c.name;
            EXPECT_EQ(d->circles[0].y, c.first.y) << c.name;
            EXPECT_EQ(d->circles[0].radius, c.first.radius) << c.name;
        }
    }
    // The snake boss's largest circle is its head.
    const GRAPHICS_DEF* snake = Find("enemy boss 03");
    // Starts at 1 because the case above already fixes circle 0 at radius 25. With the others
    // strictly smaller, the head is the one largest circle.
    for (int i = 1; i < snake->circleCount; i++) {
        EXPECT_LT(snake->circles[i].radius, 25) << i;
    }
}

TEST(Catalogue, CircleCountsFollowTheKindOfPicture) {
    for (const GRAPHICS_DEF* d = GRAPHICS_TABLE; d->name[0]; d++) {
        std::string n = d->name;
        // Names that match no branch below keep 0 to 0, so pictures such as "title" or
        // "explosion9" must have no circles at all.
        int lo = 0, hi = 0;
        // These six are compared by their full names, since they differ from the other items only
        // in the ending: "item shield" must have no circle, "item shield 01" exactly one.
        bool panel = n == "item shield" || n == "item armor" || n == "item 1" || n == "item 2" ||
                     n == "item energy" || n == "item special";
        // Tested before the plain "enemy" prefix, which bosses share. In the other order "enemy
        // boss 03" with its 8 circles would be held to at most 5.
        if (n.rfind("enemy boss", 0) == 0) {
            lo = 1, hi = 8;
        } else if (n.rfind("enemy", 0) == 0) {
            lo = 3, hi = 5;
        } else if (n.rfind("missile", 0) == 0 || n.rfind("achi", 0) == 0 ||
                   (n.rfind("item", 0) == 0 && !panel)) {
            lo = hi = 1;
        } else if (n == "ship") {
            // The full name is compared, because "shipfield" also begins with "ship" but has one
            // circle, not four.
            lo = hi = 4;
        } else if (n == "shipfield") {
            lo = hi = 1;
        }
        EXPECT_GE(d->circleCount, lo) << n;
        EXPECT_LE(d->circleCount, hi) << n;
        for (int i = 0; i < d->circleCount; i++) {
            const GRAPHICS_CIRCLE_DEF& c = d->circles[i];
            // Only the centre has to lie within the picture, edges included; the circle may reach
            // outside. "missile laser" is 1 wide with its centre at x = 1 and radius 2, and
            // passes.
            EXPECT_TRUE(c.radius > 0 && c.x >= 0 && c.y >= 0 && c.x <= d->width && c.y <= d->height)
                << n << " circle " << i;
        }
    }
}
