// The larger-text comfort at a 743-pixel window (a 1366x768 screen): the story, the statistics
// line and the panel measured by their pixels, capitals at least 9 pixels tall and every text at
// 4.5:1 or better on its backing, laid out so that no two texts of the panel overlap.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/render.h"
#include "core/color.h"
#include "engine/keymap.h"
#include "engine/larger_text.h"
#include "gui/dialog.h"
#include "tests/app/game_fixture.h"
#include "world/enemy_state.h"
#include "world/game_state.h"

namespace {

constexpr int kWindow = 743;

class LargerText : public GameTest {
  protected:
    void SetUp() override {
        hgeSetHeadlessPictureSize(kWindow, kWindow);
        GameTest::SetUp();
    }
    void TearDown() override {
        GameTest::TearDown();
        hgeSetHeadlessPictureSize(0, 0);
    }

    // The small font's texts of one drawn frame.
    std::vector<hgeTextLogEntry> SmallTexts() {
        head->ClearLogs();
        RenderFunc();
        std::vector<hgeTextLogEntry> texts;
        for (const hgeTextLogEntry& t : head->TextLog())
            if (t.font == game->smallFont->FileName() && t.drawnRight > t.drawnLeft)
                texts.push_back(t);
        return texts;
    }

    // Capitals with a flat top and a flat foot: a round one overshoots its line and a pointed
    // one ends in a pixel half lit.
    static bool FlatCapital(char c) {
        return c != 0 && std::strchr("BDEFHIKLMNPRTZ", c) != nullptr;
    }

    struct MEASURED {
        int capitals = 0;   // the tallest capital's rows, of every line that has one
        int shortest = 99;  // the shortest of those
        float contrast = 0;
    };

    // Cap height and contrast of a drawn text, from the picture: the backing is the pixel left of
    // its glyphs, the text's colour its brightest pixel; a capital's rows are those where some
    // pixel of its columns is nearer that colour than the backing.
    MEASURED Measure(const hgeTextLogEntry& t) {
        MEASURED m;
        const hgePixelGrid grid = hge->Gfx_GetPixelGrid();
        const uint32_t backing = head->PixelAt(t.drawnLeft - 1, t.drawnTop);
        uint32_t brightest = backing;
        for (int y = t.drawnTop; y < t.drawnBottom; ++y)
            for (int x = t.drawnLeft; x < t.drawnRight; ++x)
                if (RelativeLuminance(head->PixelAt(x, y)) > RelativeLuminance(brightest))
                    brightest = head->PixelAt(x, y);
        m.contrast = ContrastRatio(brightest, backing);
        const float middle = (RelativeLuminance(brightest) + RelativeLuminance(backing)) * 0.5f;
        // The font as it drew the text: its line height says how much larger.
        hgeFont* font = game->smallFont;
        font->SetTextScale(1);
        font->SetTextScale(t.lineHeight / font->GetHeight());
        std::size_t begin = 0;
        for (int line = 0;; ++line) {
            const std::size_t end = std::min(t.text.find('\n', begin), t.text.size());
            const std::string text = t.text.substr(begin, end - begin);
            float left = t.x;
            if ((t.align & hgeAlign::HorizontalMask) == hgeAlign::Right)
                left -= font->GetStringWidth(text.c_str());
            else if ((t.align & hgeAlign::HorizontalMask) == hgeAlign::Center)
                left -= font->GetStringWidth(text.c_str()) * 0.5f;
            const std::vector<int> columns = font->GlyphColumns(grid, left, text.c_str());
            std::size_t best = text.size();
            for (std::size_t k = 0; k < text.size() && k < columns.size() && best == text.size();
                 ++k)
                if (FlatCapital(text[k]))
                    best = k;
            if (best < text.size()) {
                const int x1 = columns[best];
                const int x2 = best + 1 < columns.size() ? columns[best + 1] : t.drawnRight;
                const int top = int(std::floor(grid.y0 + (t.y + line * t.lineHeight) * grid.scale +
                                               1.0f / 1024.0f));
                int rows = 0;
                for (int y = top; y < top + int(std::ceil(t.lineHeight * grid.scale)) + 1; ++y) {
                    bool lit = false;
                    for (int x = x1; x < x2; ++x)
                        lit = lit || RelativeLuminance(head->PixelAt(x, y)) > middle;
                    rows += lit;
                }
                m.capitals = std::max(m.capitals, rows);
                m.shortest = std::min(m.shortest, rows);
            }
            if (end >= t.text.size())
                break;
            begin = end + 1;
        }
        font->SetTextScale(1);
        return m;
    }

    void ExpectLegible(const std::vector<hgeTextLogEntry>& texts) {
        ASSERT_FALSE(texts.empty());
        for (const hgeTextLogEntry& t : texts) {
            SCOPED_TRACE(t.text);
            const MEASURED m = Measure(t);
            if (m.capitals > 0)
                EXPECT_GE(m.shortest, 9) << "capitals in screen pixels";
            EXPECT_GE(m.contrast, 4.5f);
            // Within the picture, the backing's pixel beside the glyphs included.
            EXPECT_GE(t.drawnLeft, 1);
            EXPECT_LE(t.drawnRight, kWindow - 1);
            EXPECT_LE(t.drawnBottom, kWindow);
        }
    }
};

bool Overlap(const hgeTextLogEntry& a, const hgeTextLogEntry& b) {
    return a.drawnLeft < b.drawnRight + 1 && b.drawnLeft < a.drawnRight + 1 &&
           a.drawnTop < b.drawnBottom && b.drawnTop < a.drawnBottom;
}

}  // namespace

TEST_F(LargerText, TheStoryWrapsAndReadsAtNinePixels) {
    ASSERT_TRUE(Start());
    ReachAreaName();
    hgeSetLargerText(hge, true);
    std::vector<hgeTextLogEntry> story;
    for (const hgeTextLogEntry& t : SmallTexts())
        if (t.text.find("Our galaxy") != std::string::npos)
            story.push_back(t);
    ASSERT_EQ(story.size(), 1u);
    ExpectLegible(story);
    Snapshot("larger-text-story");
    EXPECT_GE(Measure(story[0]).capitals, 9);
    // Off, the design's picture: the same story stands 5 pixels tall.
    hgeSetLargerText(hge, false);
    for (const hgeTextLogEntry& t : SmallTexts())
        if (t.text.find("Our galaxy") != std::string::npos)
            EXPECT_LT(Measure(t).capitals, 9);
}

TEST_F(LargerText, TheStatisticsAndThePanelReadAtNinePixelsAndNoTwoTextsOverlap) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 1);
    PressGo();
    hgeSetLargerText(hge, true);
    game->messageLines[MESSAGE_STATISTICS] =
        "Hit Accuracy Shots 76.9 %\nInterval Destroy Targets 4.28 seconds";
    game->dialogs[DIALOG_COMPLETE].visible = true;
    const std::vector<hgeTextLogEntry> texts = SmallTexts();
    ExpectLegible(texts);
    bool statistics = false;
    int panel = 0;
    for (const hgeTextLogEntry& t : texts) {
        statistics = statistics || t.text.find("Hit Accuracy") != std::string::npos;
        panel += t.y > SCREEN_HEIGHT - 60;
    }
    EXPECT_TRUE(statistics);
    EXPECT_GE(panel, 3 + 2 * PANEL_COLUMN_COUNT) << "the bars' labels and every column's texts";
    for (std::size_t a = 0; a < texts.size(); ++a)
        for (std::size_t b = a + 1; b < texts.size(); ++b)
            EXPECT_FALSE(Overlap(texts[a], texts[b])) << texts[a].text << " / " << texts[b].text;
    Snapshot("larger-text-sector");
}

TEST_F(LargerText, AnOpenColumnsListAndAnItemsInformationReadAtNinePixels) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 1);
    PressGo();
    hgeSetLargerText(hge, true);
    // The prime weapon's column opened, the pointer on its first row, as a player does.
    head->SetMousePos(500, SCREEN_HEIGHT - 12);
    Step(5);
    head->SetMousePos(500, SCREEN_HEIGHT - 40);
    Step(5);
    ASSERT_FALSE(game->messageLines[MESSAGE_ITEM_INFO].empty());
    const std::vector<hgeTextLogEntry> texts = SmallTexts();
    ExpectLegible(texts);
    for (std::size_t a = 0; a < texts.size(); ++a)
        for (std::size_t b = a + 1; b < texts.size(); ++b)
            EXPECT_FALSE(Overlap(texts[a], texts[b])) << texts[a].text << " / " << texts[b].text;
    Snapshot("larger-text-panel");
}

TEST_F(LargerText, TheEnemiesNamesReadAtNinePixels) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 1);
    PressGo();
    for (int k = 0; k < 600 && game->enemy.live.Count() == 0; ++k) Step();
    ASSERT_GT(game->enemy.live.Count(), 0);
    hgeSetLargerText(hge, true);
    head->SetKeyHeld(hgeGameKeyOfAction(hgeAction::EnemyLabels), true);
    // Until the squadron has flown into the field, below the HUD.
    std::vector<hgeTextLogEntry> names;
    for (int k = 0; k < 40 && names.empty(); ++k) {
        Step(10);
        for (const hgeTextLogEntry& t : SmallTexts())
            if (t.y < SCREEN_HEIGHT - 200 && t.y > 60)  // neither the HUD nor the panel
                names.push_back(t);
    }
    head->SetKeyHeld(hgeGameKeyOfAction(hgeAction::EnemyLabels), false);
    ExpectLegible(names);
}
