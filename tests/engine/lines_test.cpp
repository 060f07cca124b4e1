// Lines in the picture: one game pixel wide at full size, at least one picture pixel at any
// smaller size, so thin bars and underlines never vanish.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "tests/engine/test_files.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;

// A headless engine whose picture is size x size pixels for the game's 960 x 960.
class Lines : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        hgeSetHeadlessPictureSize(GetParam(), GetParam());
        engine_ = std::make_unique<HeadlessEngine>();
        ASSERT_TRUE((*engine_)->System_Initiate());
        scale_ = GetParam() / 960.0f;
    }
    void TearDown() override {
        engine_.reset();
        hgeSetHeadlessPictureSize(0, 0);
    }
    // Draws one line on black and counts the picture's white pixels in a column or row.
    void Draw(float x1, float y1, float x2, float y2) {
        HGE* hge = engine_->get();
        hge->Gfx_BeginScene(0);
        hge->Gfx_Clear(kBlack);
        hge->Gfx_RenderLine(x1, y1, x2, y2, kWhite, 0);
        hge->Gfx_EndScene();
    }
    int LitInColumn(int px) {
        int lit = 0;
        for (int y = 0; y < GetParam(); ++y) lit += engine_->headless()->PixelAt(px, y) == kWhite;
        return lit;
    }
    int LitInRow(int py) {
        int lit = 0;
        for (int x = 0; x < GetParam(); ++x) lit += engine_->headless()->PixelAt(x, py) == kWhite;
        return lit;
    }
    std::unique_ptr<HeadlessEngine> engine_;
    float scale_ = 1;
};

TEST_P(Lines, AHorizontalLineLightsOneOrTwoRowsWhereverItLies) {
    // Every row of the bottom panel, where the status bars and underlines are drawn.
    for (int y = 900; y < 960; ++y) {
        Draw(80, float(y), 220, float(y));
        const int column = int(150 * scale_);
        const int lit = LitInColumn(column);
        EXPECT_GE(lit, 1) << "line at y " << y;
        EXPECT_LE(lit, 2) << "line at y " << y;
        // The lit row is where the game pixel lies, give or take a row of rounding.
        const int row = int((y + 0.5f) * scale_);
        int near = 0;
        for (int r = row - 1; r <= row + 1; ++r)
            near += engine_->headless()->PixelAt(column, r) == kWhite;
        EXPECT_EQ(near, lit) << "line at y " << y;
    }
}

TEST_P(Lines, AVerticalLineLightsAtLeastOneColumn) {
    for (int x = 0; x < 60; ++x) {
        Draw(float(x), 100, float(x), 300);
        EXPECT_GE(LitInRow(int(200 * scale_)), 1) << "line at x " << x;
    }
}

TEST_P(Lines, ADiagonalLineLeavesNoGaps) {
    Draw(100, 100, 400, 250);
    for (int x = 110; x < 390; x += 7) {
        const int lit = LitInColumn(int(x * scale_));
        EXPECT_GE(lit, 1) << "column of x " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(PictureSizes, Lines, ::testing::Values(960, 736, 500),
                         [](const auto& c) { return std::to_string(c.param) + "px"; });

TEST(LinesAtFullSize, ALineCoversItsPixelsEndsIncludedAndNoMore) {
    HeadlessEngine hge;
    ASSERT_TRUE(hge->System_Initiate());
    hge->Gfx_BeginScene(0);
    hge->Gfx_Clear(kBlack);
    hge->Gfx_RenderLine(10, 20, 30, 20, kWhite, 0);
    hge->Gfx_EndScene();
    hgeHeadless* head = hge.headless();
    for (int x = 8; x <= 32; ++x) {
        const bool inside = x >= 10 && x <= 30;
        EXPECT_EQ(head->PixelAt(x, 20), inside ? kWhite : kBlack) << x;
        EXPECT_EQ(head->PixelAt(x, 19), kBlack) << x;
        EXPECT_EQ(head->PixelAt(x, 21), kBlack) << x;
    }
}

}  // namespace
