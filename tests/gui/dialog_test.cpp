// Dialog widgets: layouts, hover and press states, the edit line, and what they draw.
#include "gui/dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/hge.h"
#include "engine/hge_font.h"
#include "engine/hge_headless.h"

namespace {

constexpr uint32_t kNormal = 0x80FFFFFF;
constexpr uint32_t kHighlight = 0xFFFFFFFF;
constexpr uint32_t kTitle = 0xFFFFCC00;

// Every printable character is 6 pixels wide and the line is 10 high, so boxes are easy to
// work out: "Yes" centred at x 480 spans 471..489.
class Dialogs : public ::testing::Test {
  protected:
    void SetUp() override {
        hgeUseHeadless(true);
        hge_ = hgeCreate(HGE_VERSION);
        ASSERT_NE(hge_, nullptr);
        ASSERT_TRUE(hge_->System_Initiate());
        std::string folder =
            (std::filesystem::temp_directory_path() / "kosmar-gui-XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        folder_ = folder;
        // The atlas is any white picture; the headless frame serves.
        ASSERT_TRUE(hge_->Gfx_BeginScene(0));
        hge_->Gfx_Clear(0xFFFFFFFF);
        hge_->Gfx_EndScene();
        ASSERT_TRUE(hge_->Headless()->SaveFrame((folder_ + "/atlas.png").c_str()));
        std::string text = "kosmarfont 1\ntexture " + folder_ + "/atlas.png\nheight 10\n";
        // The 95 codes 32..126 share one 6 by 10 cell of the white picture; the tests look at
        // logged texts, places and colours, not at pixels.
        for (int c = 32; c < 127; ++c) text += "glyph " + std::to_string(c) + " 0 0 6 10 0 0\n";
        std::FILE* f = std::fopen((folder_ + "/test.fnt").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        font_ = std::make_unique<hgeFont>((folder_ + "/test.fnt").c_str());
        ASSERT_TRUE(font_->IsLoaded());
        ASSERT_EQ(font_->GetStringWidth("Yes"), 18);
    }
    // Runs even when SetUp stopped half way, hence the null check on the engine. The font goes
    // while the engine still stands, and the files go before the folder, since remove takes a
    // folder only when it is empty.
    void TearDown() override {
        font_.reset();
        std::remove((folder_ + "/test.fnt").c_str());
        std::remove((folder_ + "/atlas.png").c_str());
        std::remove(folder_.c_str());
        if (hge_ != nullptr) {
            hge_->System_Shutdown();
            hge_->Release();
        }
    }

    // The exit question: "Yes" on line 320..330, no second button, "No" on line 350..360.
    void ExitDialog(QELTGUI* d, const char* title = "Exit from sector?") {
        // The title's line is 10 high and 10 more are left below it, so the first button is at
        // 320; the next follow 15 apart, at 335 and 350.
        ASSERT_EQ(d->SetupButtonDialog(480, 300, title, "Yes", "", "No", font_.get(), kNormal,
                                       kHighlight),
                  1);
        d->visible = true;
    }

    // Renders once and gives back what that wrote. The reference is to the engine's own log, which
    // the next call clears, so read it before calling again.
    const std::vector<hgeTextLogEntry>& Drawn(const QELTGUI& d) {
        hge_->Headless()->ClearLogs();
        d.RenderDialog();
        return hge_->Headless()->TextLog();
    }

    HGE* hge_ = nullptr;
    std::string folder_;
    std::unique_ptr<hgeFont> font_;
};

// One call of UpdateDialog and its expected answer. Keys 1 and 2 are the mouse buttons, 8 is
// Backspace. States: 0 nothing, 1 the mouse has come over the item, 2 it is still over it, 3
// pressed, 4 it has left, 5 the text has changed.
struct UPDATE {
    int key, x, y, character;
    int32_t state;
    const char* name;
};

// The steps run on one dialog and build on each other, as a state depends on the update before.
// The name starts as "stale" to show that an update with nothing to report empties it.
void Play(QELTGUI* d, const std::vector<UPDATE>& steps) {
    int n = 0;
    for (const UPDATE& u : steps) {
        std::string name = "stale";
        EXPECT_EQ(d->UpdateDialog(u.key, u.x, u.y, &name, u.character), u.state) << "step " << n;
        EXPECT_EQ(name, u.name) << "step " << n;
        ++n;
    }
}

TEST_F(Dialogs, TheButtonsStackBelowTheTitle) {
    QELTGUI d;
    ExitDialog(&d);
    ASSERT_EQ(d.items.Count(), 4);
    const struct {
        float y;
        const char* text;
        uint32_t color;
    } expected[] = {{300, "Exit from sector?", kHighlight},
                    {320, "Yes", kNormal},
                    {335, "", kNormal},
                    {350, "No", kNormal}};
    const auto& log = Drawn(d);
    ASSERT_EQ(log.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(log[i].x, 480);
        EXPECT_EQ(log[i].y, expected[i].y) << i;
        EXPECT_EQ(log[i].text, expected[i].text);
        EXPECT_EQ(log[i].align, 2);
        EXPECT_EQ(log[i].color, expected[i].color) << i;
    }
    EXPECT_FALSE(d.FindItem("Head")->enabled);
    EXPECT_FALSE(d.FindItem("Button2")->enabled);
    EXPECT_TRUE(d.FindItem("Button3")->enabled);
}

TEST_F(Dialogs, ATwoLineTitlePushesTheButtonsDownOneLine) {
    QELTGUI d;
    ExitDialog(&d, "CONGRATULATION!\nArea cleaned.");
    const auto& log = Drawn(d);
    ASSERT_EQ(log.size(), 4u);
    // 300 plus two lines of 10 plus the gap of 10; with a title of one line it is 320.
    EXPECT_EQ(log[1].y, 330);
    EXPECT_EQ(log[3].y, 360);
    EXPECT_EQ(d.FindItem("Head")->parts.At(0)->height, 20);
}

TEST_F(Dialogs, HoverPassesFromOneButtonToTheNext) {
    QELTGUI d;
    ASSERT_EQ(d.SetupButtonDialog(480, 300, "Ready?", "Go", "Wait", "Quit", font_.get(), kNormal,
                                  kHighlight),
              1);
    d.visible = true;
    // An update reports one item, the last in order that has something to say. Moving up from
    // Button2 to Button1 therefore hides Button1's 1 behind Button2's 4, and the next report on
    // Button1 is already 2: a caller that waits for 1 would miss it.
    Play(&d, {
                 {0, 480, 325, 0, 1, "Button1"},
                 {0, 480, 325, 0, 2, "Button1"},
                 {0, 480, 340, 0, 1, "Button2"},  // Button1 says 4, the later item wins
                 {0, 480, 340, 0, 2, "Button2"},
                 {0, 480, 325, 0, 4, "Button2"},  // Button1 says 1, Button2 says 4
                 {0, 480, 325, 0, 2, "Button1"},
                 {0, 480, 500, 0, 4, "Button1"},
                 {0, 480, 500, 0, 0, ""},
             });
}

TEST_F(Dialogs, EitherMouseButtonPressesAndTheHoveredTextLightsUp) {
    QELTGUI d;
    ExitDialog(&d);
    Play(&d, {
                 {1, 480, 325, 0, 3, "Button1"},
                 {2, 480, 355, 0, 3, "Button3"},
                 {0, 480, 355, 0, 2, "Button3"},
             });
    EXPECT_EQ(d.FindItem("Button1")->state, 0);  // it had been pressed, then said 4, now 0
    const auto& log = Drawn(d);
    EXPECT_EQ(log[1].color, kNormal);
    EXPECT_EQ(log[3].color, kHighlight);
}

TEST_F(Dialogs, AnEmptyButtonKeepsItsLineButNeverReacts) {
    QELTGUI d;
    ExitDialog(&d);
    Play(&d, {
                 {1, 480, 340, 0, 0, ""},
                 {1, 480, 340, 0, 0, ""},
             });
    EXPECT_EQ(d.FindItem("Button2")->state, 0);
}

TEST_F(Dialogs, TheEdgeOfABoxIsNotOverIt) {
    // "Yes" is 18 wide and spans 471 to 489 with both ends outside, so the whole pixels 472..488
    // hit, and 321..329 down the screen.
    const struct {
        int x, y;
        int32_t state;
    } cases[] = {{471, 325, 0}, {472, 325, 1}, {489, 325, 0}, {488, 325, 1},
                 {480, 320, 0}, {480, 321, 1}, {480, 330, 0}, {480, 329, 1}};
    for (const auto& c : cases) {
        // Each case needs a new dialog: after a hit, a second hit would say 2 and a miss would say
        // 4.
        QELTGUI d;
        ExitDialog(&d);
        std::string name;
        EXPECT_EQ(d.UpdateDialog(0, c.x, c.y, &name, 0), c.state) << c.x << "," << c.y;
    }
}

TEST_F(Dialogs, AHiddenDialogNeitherAnswersNorDraws) {
    QELTGUI d;
    ExitDialog(&d);
    d.visible = false;
    Play(&d, {{1, 480, 325, 0, 0, ""}});
    EXPECT_TRUE(Drawn(d).empty());
    d.ResetDialog();
    EXPECT_EQ(d.items.Count(), 0);
    EXPECT_EQ(d.x, 0);
}

TEST_F(Dialogs, WithoutAFontNothingIsAdded) {
    QELTGUI d;
    // The set-up returns 1 even so; the missing items, not the result, show that the font was
    // null.
    EXPECT_EQ(d.SetupButtonDialog(1, 2, "t", "a", "b", "c", nullptr, kNormal, kHighlight), 1);
    EXPECT_EQ(d.SetupEditDialog(1, 2, "t", "", nullptr, kTitle, kNormal, "", 0), 1);
    EXPECT_EQ(d.items.Count(), 0);
    EXPECT_EQ(d.FindItem("Head"), nullptr);
    EXPECT_EQ(d.ItemText("Edit"), "");
    d.RemoveItem(0);
    d.AddItem(nullptr);
}

class EditLine : public Dialogs {
  protected:
    // The area-name question: the edit line is at y 420..430, centred on x 480.
    void SetUpEdit(const char* initial, const char* allowed, int32_t maxLength) {
        ASSERT_EQ(d_.SetupEditDialog(480, 400, "Name of area:", initial, font_.get(), kTitle,
                                     kHighlight, allowed, maxLength),
                  1);
        d_.visible = true;
    }
    std::string Text() { return d_.ItemText("Edit"); }
    QELTGUI d_;
};

TEST_F(EditLine, TypingAppendsAllowedCharactersUpToTheMaximum) {
    SetUpEdit("AB", "", 4);
    // No click comes first: the line has the focus from its set-up, so typing counts with the
    // mouse at 0,0.
    Play(&d_, {
                  {0, 0, 0, 'C', 5, "Edit"},
                  {0, 0, 0, 'D', 5, "Edit"},
                  {0, 0, 0, 'E', 0, ""},          // full: the mouse is away, so state 0
                  {0, 480, 425, 'E', 1, "Edit"},  // full: the hover state, not 5
                  {0, 480, 425, 300, 2, "Edit"},  // not a character
                  {0, 480, 425, 31, 2, "Edit"},
              });
    EXPECT_EQ(Text(), "ABCD");
}

TEST_F(EditLine, OnlyTheGivenCharactersAreAccepted) {
    // A maximum of 0 sets no limit, and an empty list of characters, as in the other tests, lets
    // letters through. A refused character gives the same answer as no character.
    SetUpEdit("", "XY", 0);
    Play(&d_, {
                  {0, 0, 0, 'X', 5, "Edit"},
                  {0, 0, 0, 'Z', 0, ""},
                  {0, 0, 0, 'Y', 5, "Edit"},
              });
    EXPECT_EQ(Text(), "XY");
    EXPECT_EQ(d_.FindItem("Edit")->parts.At(0)->allowed, "XY");
}

TEST_F(EditLine, BackspaceOnEmptyTextStillReportsAChange) {
    SetUpEdit("Q", "", 0);
    // Key 8 alone deletes, as the second step has no character. It finds the text empty and still
    // gives 5, so 5 does not prove that the text differs.
    Play(&d_, {
                  {8, 0, 0, 8, 5, "Edit"},
                  {8, 0, 0, 0, 5, "Edit"},
              });
    EXPECT_EQ(Text(), "");
}

TEST_F(EditLine, AnEmptyLineShowsThreeDotsAndGrowsToBeClickable) {
    SetUpEdit("", "", 0);
    const auto& log = Drawn(d_);
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[1].text, "");
    const float dotsX[] = {477, 480, 483};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(log[2 + i].text, ".");
        EXPECT_EQ(log[2 + i].x, dotsX[i]);
        EXPECT_EQ(log[2 + i].y, 420);
        EXPECT_EQ(log[2 + i].color, kHighlight);  // focused
    }
    Play(&d_, {
                  {1, 0, 0, 0, 0, ""},          // a click elsewhere takes the focus
                  {0, 0, 0, 'A', 0, ""},        // so typing does nothing
                  {1, 483, 425, 0, 3, "Edit"},  // inside the widened box: focus again
                  {0, 483, 425, 'A', 5, "Edit"},
              });
    EXPECT_EQ(Text(), "A");
}

TEST_F(EditLine, TheWideningTakesEffectOnlyFromTheNextUpdate) {
    SetUpEdit("", "", 0);
    // The box is as wide as the text, 0 at first. The first update misses and then widens it for
    // the dots, so the same click hits on the second.
    Play(&d_, {
                  {1, 480, 425, 0, 0, ""},  // a zero-width box has no inside
                  {1, 480, 425, 0, 3, "Edit"},
              });
}

TEST_F(Dialogs, PartsMeasureEveryKindOfLineBreakAndTrimTheirLines) {
    QELTGUI_PART part;
    // Four breaks make five lines, abc, de, x, an empty one and y, at 10 each. The width is that
    // of the longest line, 3 times 6.
    part.SetPartText(0, 0, " abc \t\r\nde\n\rx\r\ry", font_.get(), 0, kNormal, kHighlight);
    EXPECT_EQ(part.width, 18);   // "abc": the blanks and the tab do not count
    EXPECT_EQ(part.height, 50);  // CR LF and LF CR are one break each, CR CR two
    part.SetPartText(0, 0, "", font_.get(), 0, kNormal, kHighlight);
    EXPECT_EQ(part.width, 0);
    EXPECT_EQ(part.height, 10);
}

TEST_F(Dialogs, APartBoxFollowsItsAlignment) {
    // The alignment is made of bits: 1 right, 2 centred across, 4 bottom, 8 centred down, so 10 is
    // 2 + 8. With a text of 24 by 10 at 100,50, right alignment puts the left edge at 100 - 24 =
    // 76, and 8 puts the top at 50 - 5 = 45.
    const struct {
        int32_t alignment;
        float left, top;
    } cases[] = {{0, 100, 50}, {1, 76, 50}, {2, 88, 50}, {4, 100, 40}, {8, 100, 45}, {10, 88, 45}};
    for (const auto& c : cases) {
        QELTGUI_PART part;
        part.SetPartText(100, 50, "abcd", font_.get(), c.alignment, kNormal, kHighlight);
        hgeRect box = part.Box();
        EXPECT_EQ(box.x1, c.left) << c.alignment;
        EXPECT_EQ(box.y1, c.top) << c.alignment;
        EXPECT_EQ(box.x2, c.left + 24) << c.alignment;
        EXPECT_EQ(box.y2, c.top + 10) << c.alignment;
    }
    QELTGUI_PART fontless;
    fontless.SetPartText(100, 50, "abcd", nullptr, 0, kNormal, kHighlight);
    // Without a font the text is dropped and the box stays at zero, not at 100,50.
    EXPECT_EQ(fontless.text, "");
    EXPECT_EQ(fontless.Box().x2, 0);
}

TEST_F(Dialogs, AnItemBoxIsTheUnionOfItsPartsMovedByTheItem) {
    QELTGUI_ITEM item("Info");
    item.AddTextPart(0, 0, "ab", font_.get(), 0, kNormal, kHighlight);
    item.AddTextPart(20, 30, "abc", font_.get(), 0, kNormal, kHighlight);
    item.SetItemPosition(5, 7);
    // The parts cover 0,0..12,10 and 20,30..38,40; their union 0,0..38,40 moved by 5,7 gives
    // 5,7..43,47. Without the second part the right edge is 12 + 5 = 17.
    EXPECT_EQ(item.box.x1, 5);
    EXPECT_EQ(item.box.y1, 7);
    EXPECT_EQ(item.box.x2, 43);
    EXPECT_EQ(item.box.y2, 47);
    item.RemovePart(1);
    EXPECT_EQ(item.box.x2, 17);
    item.RemovePart(0);
    EXPECT_TRUE(item.box.IsClean());
    // There is no part 3 to remove, and an item without parts has no box to hit, so a click on its
    // own position gives 0.
    item.RemovePart(3);
    EXPECT_EQ(item.UpdateItem(1, 5, 7, 0, 0, 0), 0);
}

TEST(DialogSlots, EightSlotsStartHiddenAndEmpty) {
    DIALOG_SLOTS slots;
    ASSERT_EQ(slots.size(), 8u);
    for (const QELTGUI& d : slots) {
        EXPECT_FALSE(d.visible);
        EXPECT_EQ(d.items.Count(), 0);
    }
}

}  // namespace
