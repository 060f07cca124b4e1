// The render pass: credit links, the panel's bars and columns, the fading message.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/credits.h"
#include "app/flow.h"
#include "app/render.h"
#include "combat/missiles.h"
#include "data/maker.h"
#include "gui/dialog.h"
#include "tests/app/game_fixture.h"
#include "world/enemy_state.h"
#include "world/game_state.h"
#include "world/panel_state.h"
#include "world/ship_state.h"

namespace {

const hgeLineLogEntry* LineAt(hgeHeadless* head, float y, float x1) {
    for (const hgeLineLogEntry& l : head->LineLog())
        if (l.y1 == y && l.y2 == y && l.x1 == x1)
            return &l;
    return nullptr;
}

TEST_F(GameTest, TheCreditLinksOpenTheirPagesThroughTheEngine) {
    ASSERT_TRUE(Start());
    ReachTitle();
    struct LINK_CASE {
        float x;
        const char* text;
        const char* page;
    };
    for (LINK_CASE c : {LINK_CASE{50, KOSMAR_MAKER_HOST, KOSMAR_MAKER_PAGE},
                        LINK_CASE{900, ENGINE_LINK_TEXT, ENGINE_LINK_PAGE},
                        LINK_CASE{480, MUSIC_LINK_TEXT, MUSIC_LINK_PAGE}}) {
        head->ClearLogs();
        head->SetMousePos(c.x, 950);
        Step(20);
        const hgeTextLogEntry* link = FindText(c.text);
        ASSERT_NE(link, nullptr) << c.text;
        EXPECT_EQ(link->color, 0xD00080FFu);
        EXPECT_FLOAT_EQ(link->y, 945);
        ClickAt(c.x, 950);
        ASSERT_EQ(head->UrlLog().size(), 1u) << c.text;
        EXPECT_EQ(head->UrlLog()[0], c.page);
        EXPECT_TRUE(SoundPlayed("sound\\button.wav", 20));
    }
    // Held down, a link opens again every 17.5 frames.
    head->ClearLogs();
    head->SetKeyHeld(hgeKey::LeftButton, true);
    Step(40);
    head->SetKeyHeld(hgeKey::LeftButton, false);
    EXPECT_EQ(head->UrlLog().size(), 2u);
    head->SetMousePos(480, 700);
    head->ClearLogs();
    Step();
    EXPECT_EQ(FindText(ENGINE_LINK_TEXT)->color, 0xFFFFFFFFu);
    EXPECT_NE(LineAt(head, 958, 865), nullptr);  // the engine link's underline
}

TEST_F(GameTest, TheEngineCreditNamesWhatTheGameRunsOn) {
    EXPECT_STREQ(ENGINE_LINK_TEXT, "SDL2 libsdl.org");
    EXPECT_STREQ(ENGINE_LINK_PAGE, "https://www.libsdl.org/");
    std::string credits = CREDITS_TEXT;
    for (const char* part : {"SDL2", "SDL_mixer", "libzip", "Cairo", "FreeType", "LAME", "DejaVu"})
        EXPECT_NE(credits.find(part), std::string::npos) << part;
    EXPECT_EQ(credits.find("HGE"), std::string::npos);
    EXPECT_EQ(std::count(credits.begin(), credits.end(), '\n'), 10);  // eleven lines
}

TEST_F(GameTest, TheBarsShowArmourConstructionAndEnergy) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 1);
    game->ship.armor = 0;
    game->ship.construction = 30;
    game->ship.energy = game->ship.energyCapacity;
    head->ClearLogs();
    Step();
    // Armour 0 of 0: red label, red empty fill; construction below a third: red; energy full.
    auto label = [this](const char* text) -> uint32_t {
        for (const hgeTextLogEntry& e : head->TextLog())
            if (e.text == text && e.x == 5)
                return e.color;
        return 0;
    };
    EXPECT_EQ(label("Armor Shield"), 0xFFFF0000u);
    EXPECT_EQ(label("Construction"), 0x80FFFFFFu);
    const hgeLineLogEntry* construction = nullptr;
    const hgeLineLogEntry* energy = nullptr;
    for (const hgeLineLogEntry& l : head->LineLog()) {
        if (l.y1 == 945 && l.color != 0x40FFFFFF)
            construction = &l;
        if (l.y1 == 955 && l.color != 0x40FFFFFF)
            energy = &l;
    }
    ASSERT_NE(construction, nullptr);
    EXPECT_EQ(construction->color, 0xA0FF0000u);
    EXPECT_FLOAT_EQ(construction->x2, 80 + 0.3f * 140);
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(energy->color, 0xA000FF00u);
    EXPECT_FLOAT_EQ(energy->x2, 220);
    const hgeTextLogEntry* prime = FindText("Weapon Prime");
    ASSERT_NE(prime, nullptr);
    EXPECT_FLOAT_EQ(prime->x, 480 + 16);
    EXPECT_FLOAT_EQ(prime->y, 935);
}

// One render pass of a sector in battle, as the engine would run it after the frame function.
void RenderOnce(hgeHeadless* head) {
    head->ClearLogs();
    RenderFunc();
}

const hgeLineLogEntry* BarFill(hgeHeadless* head, float y) {
    for (const hgeLineLogEntry& l : head->LineLog())
        if (l.y1 == y && l.x1 == 80 && l.color != 0x40FFFFFFu)  // not the track
            return &l;
    return nullptr;
}

TEST_F(GameTest, ABarTurnsGreenOrOrangeOnlyAboveItsThreshold) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 1);
    constexpr uint32_t kGreen = 0xA000FF00, kOrange = 0xA0FF8000, kRed = 0xA0FF0000;
    enum BAR { ARMOR, CONSTRUCTION, ENERGY };
    const struct {
        BAR bar;
        float value, maximum;
        uint32_t fill;
    } cases[] = {
        {ENERGY, 425, 850, kOrange},  // exactly half is not above half
        {ENERGY, 426, 850, kGreen},
        {ENERGY, 212.5f, 850, kRed},  // exactly a quarter is not above a quarter
        {ENERGY, 213, 850, kOrange},
        {ARMOR, 50, 100, kOrange},
        {ARMOR, 51, 100, kGreen},
        {ARMOR, 25, 100, kRed},
        {ARMOR, 26, 100, kOrange},
        {CONSTRUCTION, 200, 300, kOrange},  // exactly two thirds
        {CONSTRUCTION, 201, 300, kGreen},
        {CONSTRUCTION, 100, 300, kRed},  // exactly a third
        {CONSTRUCTION, 101, 300, kOrange},
    };
    const float barY[] = {935, 945, 955};
    for (const auto& c : cases) {
        SHIP_STATE& s = game->ship;
        s.armor = s.armorCapacity = s.construction = s.constructionCapacity = 100;
        s.energy = s.energyCapacity = 850;
        float* value[] = {&s.armor, &s.construction, &s.energy};
        float* maximum[] = {&s.armorCapacity, &s.constructionCapacity, &s.energyCapacity};
        *value[c.bar] = c.value;
        *maximum[c.bar] = c.maximum;
        RenderOnce(head);
        const hgeLineLogEntry* fill = BarFill(head, barY[c.bar]);
        ASSERT_NE(fill, nullptr) << c.bar;
        EXPECT_EQ(fill->color, c.fill) << "bar " << c.bar << " at " << c.value << "/" << c.maximum;
        EXPECT_FLOAT_EQ(fill->x2, 80 + c.value / c.maximum * 140);
    }
}

TEST_F(GameTest, EachBarIsABandFourPixelsTallEndingOnItsLine) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 1);
    game->ship.energy = game->ship.energyCapacity;
    RenderOnce(head);
    auto green = [this](int y) { return int((head->PixelAt(150, y) >> 8) & 0xFF); };
    auto red = [this](int y) { return int((head->PixelAt(150, y) >> 16) & 0xFF); };
    // The full energy bar's line at 955 and the three rows above it, over whatever backdrop.
    for (int y = 952; y <= 955; ++y) {
        EXPECT_GT(green(y), 0x80) << y;
        EXPECT_GT(green(y), red(y) + 0x40) << y;
    }
    EXPECT_LT(green(951), 0x80);
}

TEST_F(GameTest, TheTargetsCountWarnsOfAnArrivalDueWithinFiveSeconds) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 1);
    game->dialogs[DIALOG_READY].visible = false;
    // The sector's own enemies are the targets counted.
    ASSERT_GT(game->enemy.live.Count(), 0);
    const std::string count = "TARGETS #" + std::to_string(game->enemy.live.Count());
    // c is the frames until the arrival. Within 0 < c < 250 the count is red when trunc(c / 8)
    // is odd and the radar sounds when trunc(c) is a multiple of 32; otherwise it blinks white
    // when trunc(frame / 25) is odd.
    const struct {
        float frame, arrival;
        uint32_t color;
        bool radar;
    } cases[] = {
        {110, 142, 0x80FFFFFF, true},      // c 32: trunc(4) is even
        {110, 118, 0xE0FF0000, false},     // c 8
        {110, 359.5f, 0xE0FF0000, false},  // c 249.5: trunc(31.2) is odd
        {110, 360, 0x80FFFFFF, false},     // c 250 is five seconds, no longer within them
        {110, 366, 0x80FFFFFF, false},     // c 256 is a multiple of 32 but too far
        {110, 110, 0x80FFFFFF, false},     // c 0: due now, no radar although 0 is a multiple of 32
        {110, 78, 0x80FFFFFF, false},      // c -32: already past
        {130, 0, 0xE0FFFFFF, false},       // no arrival pending: trunc(5.2) is odd
        {160, 0, 0x80FFFFFF, false},       // trunc(6.4) is even
    };
    for (const auto& c : cases) {
        game->frameCounter = c.frame;
        game->enemy.nextArrivalFrame = c.arrival;
        RenderOnce(head);
        const hgeTextLogEntry* targets = FindText(count);
        ASSERT_NE(targets, nullptr);
        EXPECT_EQ(targets->color, c.color) << "frame " << c.frame << " arrival " << c.arrival;
        EXPECT_EQ(SoundPlayed("sound\\radar.wav", 40), c.radar)
            << "frame " << c.frame << " arrival " << c.arrival;
    }
    game->dialogs[DIALOG_READY].visible = true;  // the ready phase never warns
    game->enemy.nextArrivalFrame = 142;
    game->frameCounter = 110;
    RenderOnce(head);
    EXPECT_EQ(FindText(count)->color, 0x80FFFFFFu);
    EXPECT_FALSE(SoundPlayed("sound\\radar.wav", 40));
}

TEST_F(GameTest, AWeaponMountedInTheOtherPlaceIsGreyedAndUnframed) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 1);
    // The row number of a weapon: bit 0 set when it is in the prime mount, bit 1 when in the
    // second. A row is framed in its own column and greyed in the other.
    const struct {
        int column, number;
        uint32_t color;
        bool framed;
    } cases[] = {
        {2, 1, 0x80FFFFFF, true},  {2, 2, 0x40FFFFFF, false}, {2, 0, 0x80FFFFFF, false},
        {3, 2, 0x80FFFFFF, true},  {3, 1, 0x40FFFFFF, false}, {3, 0, 0x80FFFFFF, false},
        {5, 1, 0x80FFFFFF, true},  // other columns frame any row whose number is not 0
        {5, 0, 0x80FFFFFF, false},
    };
    for (const auto& c : cases) {
        game->panel.selectedColumn = PanelIcon(c.column);
        game->panel.listCount = 1;
        game->panel.hoverRow = -1;
        game->messageLines[MESSAGE_OUTFITTING] =
            "weapon laser\t(20 W)\t" + std::to_string(c.number);
        RenderOnce(head);
        const hgeTextLogEntry* row = FindText("weapon laser");
        ASSERT_NE(row, nullptr);
        float p = PANEL_COLUMNS[c.column];
        EXPECT_FLOAT_EQ(row->x, p + 16);
        EXPECT_EQ(row->color, c.color) << "column " << c.column << " number " << c.number;
        const hgeLineLogEntry* top = LineAt(head, 960 - 50, p - 8);
        EXPECT_EQ(top != nullptr, c.framed) << "column " << c.column << " number " << c.number;
        if (top != nullptr) {
            EXPECT_EQ(top->color, c.color);
        }
    }
}

TEST_F(GameTest, AMessageFadesOutInRedOver85Frames) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 1);
    game->messageLines[MESSAGE_FADING] = "Error in save";
    head->ClearLogs();
    Step();
    const hgeTextLogEntry* first = FindText("Error in save");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->color, 0xFFFF0000u);
    EXPECT_FLOAT_EQ(first->y, 960 - 170 + 96);
    EXPECT_TRUE(game->messageLines[MESSAGE_FADING].empty());
    Step(84);
    head->ClearLogs();
    Step();
    EXPECT_FALSE(TextShown("Error in save"));
}

TEST(PercentUnescaped, TurnsDoublePercentsIntoOne) {
    EXPECT_EQ(PercentUnescaped("20 %% of tank"), "20 % of tank");
    EXPECT_EQ(PercentUnescaped("%%%%"), "%%");
    EXPECT_EQ(PercentUnescaped("50%"), "50%");
    EXPECT_EQ(PercentUnescaped("%s"), "%s");
}

}  // namespace

namespace {

// The picture's pixels near a game row, in one game column, at the picture's scale.
bool RowShows(hgeHeadless* head, float scale, float gameX, float gameY, bool (*shows)(uint32_t)) {
    const int x = int(gameX * scale), row = int((gameY + 0.5f) * scale);
    for (int y = row - 1; y <= row + 1; ++y)
        if (shows(head->PixelAt(x, y)))
            return true;
    return false;
}

bool Green(uint32_t argb) {
    const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return g > 0x60 && g > r + 0x30 && g > b + 0x30;
}

bool Grey(uint32_t argb) {
    const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return r > 0x30 && r == g && g == b;
}

bool White(uint32_t argb) {
    return ((argb >> 16) & 0xFF) > 0xC0 && ((argb >> 8) & 0xFF) > 0xC0 && (argb & 0xFF) > 0xC0;
}

// In a window smaller than the game's picture, every bar and credit underline still shows.
class SmallWindow : public GameTest {
  protected:
    void SetUp() override {
        hgeSetHeadlessPictureSize(736, 736);
        GameTest::SetUp();
    }
    void TearDown() override {
        GameTest::TearDown();
        hgeSetHeadlessPictureSize(0, 0);
    }
    static constexpr float kScale = 736.0f / 960.0f;
};

}  // namespace

TEST_F(SmallWindow, EachBarShowsItsRow) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 1);
    game->ship.armor = game->ship.armorCapacity;
    game->ship.construction = game->ship.constructionCapacity;
    game->ship.energy = game->ship.energyCapacity;
    Step();
    // The ship carries no armour: its bar is the bare track.
    for (float x : {85.0f, 150.0f, 215.0f}) {
        EXPECT_TRUE(RowShows(head, kScale, x, 935, Grey)) << "armour track, x " << x;
        for (float barY : {945.0f, 955.0f})
            EXPECT_TRUE(RowShows(head, kScale, x, barY, Green)) << "bar at " << barY << ", x " << x;
    }
}

TEST_F(SmallWindow, TheCreditLinksAreUnderlined) {
    ASSERT_TRUE(Start());
    ReachTitle();
    for (float x : {10.0f, 60.0f, 110.0f, 480.0f, 900.0f})
        EXPECT_TRUE(RowShows(head, kScale, x, 958, White)) << "underline at x " << x;
}

TEST_F(SmallWindow, EveryBeamAndTheBombShowBrightAndTheFirstLaserTwoPixelsWide) {
    ASSERT_TRUE(Start());
    EnterSector("ALPHA", 1);
    // Half transparent by the catalogue, a shot over black would peak near 0x80 without its
    // glow; the first laser, one game pixel wide, would light one picture column or none.
    struct CASE {
        const char* kind;
        bool enemyOwned;
        int leastColumns;
    } cases[] = {
        {"missile laser", false, 2},       {"missile laser", true, 2},
        {"missile laser 2", false, 2},     {"missile death ray", true, 2},
        {"missile death ray II", true, 3}, {"missile bomb", false, 2},
    };
    const float x = 200.5f, y = 600;
    for (const CASE& c : cases) {
        ClearMissiles();
        const float heading = c.enemyOwned ? 1.5707964f : 4.712389f;
        ASSERT_NE(LaunchMissile(c.kind, x, y, heading, c.enemyOwned, true), nullptr) << c.kind;
        RenderOnce(head);
        const int row = int(y * kScale), column = int(x * kScale);
        int bright = 0;
        for (int px = column - 6; px <= column + 6; ++px) {
            const uint32_t p = head->PixelAt(px, row);
            const int peak = std::max({int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)});
            bright += peak > 0xD0;
        }
        EXPECT_GE(bright, c.leastColumns) << c.kind << (c.enemyOwned ? ", an enemy's" : "");
    }
}
