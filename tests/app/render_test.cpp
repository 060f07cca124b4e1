// The render pass: credit links, the panel's bars and columns, the fading message.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/credits.h"
#include "app/flow.h"
#include "app/render.h"
#include "data/maker.h"
#include "tests/app/game_fixture.h"
#include "world/game_state.h"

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
