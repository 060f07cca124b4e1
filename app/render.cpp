// The render function: scenes and effects, dialogs, the heads-up display, bars and panel of a
// sector, the credit links, the title hints and the story text.
#include "app/render.h"

#include <algorithm>
#include <cstdlib>

#include "achievements/achievements.h"
#include "app/assist_notes.h"
#include "app/credits.h"
#include "app/first_battle_hints.h"
#include "app/flow.h"
#include "app/replay_playback.h"
#include "combat/enemies.h"
#include "combat/items.h"
#include "combat/missiles.h"
#include "combat/waves.h"
#include "core/color.h"
#include "core/fields.h"
#include "data/maker.h"
#include "engine/hge.h"
#include "engine/hge_font.h"
#include "engine/larger_text.h"
#include "gui/dialog.h"
#include "scene/effects.h"
#include "scene/scene.h"
#include "ship/outfitting.h"
#include "ship/ship.h"
#include "world/game_state.h"
#include "world/panel_state.h"

namespace {

constexpr float W = SCREEN_WIDTH;
constexpr float H = SCREEN_HEIGHT;
constexpr uint32_t kDim = 0x80FFFFFF;
constexpr uint32_t kWhite = 0xFFFFFFFF;
// Under the small labels of the sector and the story: black, two thirds opaque.
constexpr uint32_t kSmallTextBacking = 0xA8000000;

// The larger-text comfort (engine/larger_text.h), the player's choice. The small font is drawn
// 1.75 times its design size: lines of 17.5 game units, drawn in a 743-pixel window (a
// 1366x768 screen) with the atlas for lines of 14 pixels, whose capitals stand 10 pixels tall;
// at 1.5 to 1.7 the atlases of 12 and 13 give 8. Every small text then lies on an opaque
// backing in its colour at full strength (LegibleOnBlack), 4.5:1 or better, and the texts that no
// longer fit are laid out again: the story and the credits wrap, the panel takes rows of the
// larger line and shorter words.
constexpr float kLargerTextScale = 1.75f;
constexpr uint32_t kLargerTextBacking = 0xFF000000;
// The room of a panel column's texts, from 16 right of its icon's centre to the next column.
constexpr float kColumnTextWidth = PANEL_COLUMN_SPACING - 16;
// The item information's width: left of the first column's open list.
constexpr float kItemInfoWidth = PANEL_COLUMNS[0] + 8;

bool LargerText() {
    return hgeLargerText(game->hge);
}

// The assists' mark and the hints' text: amber, apart from the game's own whites and blues.
constexpr uint32_t kAssistColor = 0xFFFFC040;

// While hints are on, the construction's and the energy's bars show their figures.
bool BarFigures() {
    return hgeHintsOn(game->hge);
}

std::string BarFigure(float value, float maximum) {
    return FormatText("%0.0f/%0.0f", value, maximum);
}

std::string Field(const std::string& line, int index) {
    return GetField(line, FIELD_DELIMITER, index, FIELD_QUOTE);
}

void Print(hgeFont* font, float x, float y, int align, uint32_t color, const std::string& text) {
    if (font == game->smallFont && LargerText())
        color = LegibleOnBlack(color);
    font->SetColor(color);
    font->printf(x, y, align, "%s", text.c_str());
}

// One line of the small font in game units, as it is drawn now.
float SmallRow() {
    return game->smallFont->GetHeight();
}

// The step between two texts stacked under larger text: a unit more than the line, whose atlas
// may be a pixel taller on screen than the line is.
float LargerRow() {
    return SmallRow() + 1;
}

// The beams and the bomb, both sides' shots, are half transparent by design, and over the dark
// field of a window smaller than the game's picture that leaves a grey streak the eye loses.
// Each gets two copies of itself added under it: a halo at least four window pixels across at
// a third of its colour, and a core at full colour, so on black the shot shows at full
// brightness in a faint sheath, and over a ship or a blast it still shows through. Drawing
// only: nothing of the rules reads a sprite's quad.
constexpr uint32_t kHaloAlpha = 0x55000000;
constexpr float kHaloWindowPixels = 4;
constexpr const char* kGlowingShots[] = {"missile laser", "missile laser 2", "missile death ray",
                                         "missile death ray II", "missile bomb"};

bool Glows(const QELT_GRAPHICS* graphics) {
    if (graphics == nullptr)
        return false;
    for (const char* name : kGlowingShots)
        if (graphics->name == name)
            return true;
    return false;
}

void RenderShotGlows(const QELT& scene) {
    for (int i = 0; i < scene.ObjectCount(); ++i) {
        const QELT_OBJECT* o = scene.ObjectAt(i);
        if (o == nullptr || !o->visible || !Glows(o->Graphics()) ||
            o->Graphics()->sprite == nullptr)
            continue;
        hgeSprite* sprite = o->Graphics()->sprite;
        // The sprite is shared with the shot's own drawing: its colour, blend and least size go
        // back after.
        const int blend = sprite->GetBlendMode();
        const float least = sprite->GetLeastWindowSize();
        uint32_t corners[4];
        for (int c = 0; c < 4; ++c) corners[c] = sprite->GetColor(c);
        const uint32_t rgb = (o->useColor ? o->color : corners[0]) & 0x00FFFFFFu;
        const float x = o->X() + scene.viewX, y = o->Y() + scene.viewY;
        sprite->SetBlendMode(hgeBlend::Additive);
        sprite->SetLeastWindowSize(std::max(least, kHaloWindowPixels));
        sprite->SetColor(rgb | kHaloAlpha, -1);
        sprite->RenderEx(x, y, o->rotation, o->scale, 0.0f);
        sprite->SetLeastWindowSize(least);
        sprite->SetColor(rgb | 0xFF000000u, -1);
        sprite->RenderEx(x, y, o->rotation, o->scale, 0.0f);
        sprite->SetBlendMode(blend);
        for (int c = 0; c < 4; ++c) sprite->SetColor(corners[c], c);
    }
}

void Outline(float x1, float y1, float x2, float y2, uint32_t color) {
    HGE* hge = game->hge;
    hge->Gfx_RenderLine(x1, y1, x2, y1, color, 0);
    hge->Gfx_RenderLine(x2, y1, x2, y2, color, 0);
    hge->Gfx_RenderLine(x2, y2, x1, y2, color, 0);
    hge->Gfx_RenderLine(x1, y2, x1, y1, color, 0);
}

void RenderTopHud() {
    hgeFont* font = game->font;
    const ENEMY& enemy = game->enemy;
    Print(font, 5, 5, hgeAlign::Left, kDim, "AREA #" + game->areaName);
    Print(font, W * 0.5f, 5, hgeAlign::Center, kDim,
          "SECTOR #" + std::to_string(game->sectorNumber));

    // The targets count blinks; red and with the radar while an arrival is due within 5 s.
    uint32_t color = kDim;
    int alive = enemy.live.Count();
    if (!game->dialogs[DIALOG_READY].visible && !game->dialogs[DIALOG_FAILED].visible &&
        alive > 0) {
        float c = enemy.nextArrivalFrame - game->frameCounter;
        if (c > 0 && c < FRAMES_PER_SECOND * 5) {
            if (static_cast<int>(c * 0.125f) % 2 != 0)
                color = 0xE0FF0000;
            if (static_cast<int>(c) % 32 == 0)
                PlaySound(SND_RADAR, 40);
        } else if (static_cast<int>(game->frameCounter * 0.04f) % 2 != 0) {
            color = 0xE0FFFFFF;
        }
    }
    Print(font, W - 5, 5, hgeAlign::Right, color, "TARGETS #" + std::to_string(alive));

    // Told, not hidden: a battle under an assist says so.
    const std::string mark = AssistMark(game->assists);
    if (!mark.empty())
        Print(game->smallFont, 5, 25, hgeAlign::Left, kAssistColor, mark);
    Print(game->smallFont, W * 0.5f, 25, hgeAlign::Center, kDim, enemy.banner);
    Print(game->smallFont, W - 5, 25, hgeAlign::Right, kDim, enemy.squadronLine);
    RenderEarnedAchievements();
}

// A bar's line, thickened upwards beside its label: one pixel of line is under one pixel of
// screen in a small window, too thin to see a hit take its share.
constexpr float kBarThickening = 3;

void RenderBarLine(float x2, float y, uint32_t color) {
    if (x2 > 80) {
        hgeQuad band;
        band.blend = hgeBlend::AlphaBlend;
        const float corners[4][2] = {
            {80, y - kBarThickening}, {x2 + 1, y - kBarThickening}, {x2 + 1, y}, {80, y}};
        for (int i = 0; i < 4; ++i) {
            band.v[i].x = corners[i][0];
            band.v[i].y = corners[i][1];
            band.v[i].color = color;
        }
        game->hge->Gfx_RenderQuad(&band);
    }
    game->hge->Gfx_RenderLine(80, y, x2, y, color, 0);
}

void RenderBar(const char* label, float labelY, float barY, float value, float maximum, float green,
               float orange, bool figure) {
    float ratio = maximum > 0 ? value / maximum : 0;
    Print(game->smallFont, 5, labelY, hgeAlign::Left, ratio > 0 ? kDim : 0xFFFF0000, label);
    if (figure)
        Print(game->smallFont, 220, labelY, hgeAlign::Right, kDim, BarFigure(value, maximum));
    RenderBarLine(220, barY, 0x40FFFFFF);
    uint32_t fill = ratio > green ? 0xA000FF00 : ratio > orange ? 0xA0FF8000 : 0xA0FF0000;
    RenderBarLine(80 + ratio * 140, barY, fill);
}

// The three bars under larger text: a row of the larger line each, the bars shorter, from right
// of the widest label to the first column's icon.
void RenderLargerBars() {
    const SHIP_STATE& s = game->ship;
    const struct {
        const char* label;
        float value, maximum, green, orange;
        bool figure;
    } bars[] = {
        {"Armor Shield", s.armor, s.armorCapacity, 0.5f, 0.25f, false},
        {"Construction", s.construction, s.constructionCapacity, 2.0f / 3.0f, 1.0f / 3.0f,
         BarFigures()},
        {"Energy Supply", s.energy, s.energyCapacity, 0.5f, 0.25f, BarFigures()},
    };
    float left = 0;
    for (const auto& bar : bars)
        left = std::max(left, 5 + game->smallFont->GetStringWidth(bar.label) + 6);
    const float right = PANEL_COLUMNS[0] - 16;
    const float row = LargerRow();
    for (int k = 0; k < 3; ++k) {
        const auto& bar = bars[k];
        const float top = H - 3 * row + k * row;
        const float ratio = bar.maximum > 0 ? bar.value / bar.maximum : 0;
        Print(game->smallFont, 5, top, hgeAlign::Left, ratio > 0 ? kDim : 0xFFFF0000, bar.label);
        if (bar.figure)
            Print(game->smallFont, right, top, hgeAlign::Right, kDim,
                  BarFigure(bar.value, bar.maximum));
        const float y = top + SmallRow() - 3;
        game->hge->Gfx_RenderLine(left, y, right, y, 0x40FFFFFF, 0);
        const uint32_t fill = ratio > bar.green    ? 0xA000FF00
                              : ratio > bar.orange ? 0xA0FF8000
                                                   : 0xA0FF0000;
        for (float dy = 0; dy <= kBarThickening; dy += 1)
            game->hge->Gfx_RenderLine(left, y - dy, left + ratio * (right - left), y - dy, fill, 0);
    }
}

void RenderColumns() {
    const SHIP_STATE& s = game->ship;
    static const char* const kTitles[PANEL_COLUMN_COUNT] = {"Energy Shield", "Armor Shield",
                                                            "Weapon Prime",  "Weapon Second",
                                                            "Energy Supply", "Special Items"};
    std::string details[PANEL_COLUMN_COUNT] = {
        FormatText("%0.0f E %0.0f A (%0.0f W)", s.shieldDefense, s.shieldAbsorb, s.shieldWeight),
        FormatText("%0.0f/%0.0f E (%0.0f W)", s.armor, s.armorCapacity, s.armorWeight),
        FormatText("(%0.0f W)", s.weaponWeight),
        FormatText("(%0.0f W)", s.weaponWeight),
        FormatText("%0.0f/%0.0f E (%0.0f W)", s.energy, s.energyCapacity, s.energyWeight),
        FormatText("(%0.0f W)", s.specialWeight)};
    // Under larger text a column's title is one word, its figures take the rows they need
    // under it, and an open column shows its list in their place.
    static const char* const kShortTitles[PANEL_COLUMN_COUNT] = {"Shield", "Armor",  "Prime",
                                                                 "Second", "Supply", "Special"};
    const bool larger = LargerText();
    if (larger) {
        // The figures on one row and the weight on the next.
        for (std::string& d : details) {
            const std::size_t weight = d.find('(');
            if (weight != std::string::npos && weight > 0)
                d = game->smallFont->Wrapped(d.substr(0, weight - 1), kColumnTextWidth) + "\n" +
                    d.substr(weight);
        }
    }
    for (int k = 0; k < PANEL_COLUMN_COUNT; ++k) {
        float x = PANEL_COLUMNS[k] + 16;
        bool selected = PanelIcon(k) != nullptr && PanelIcon(k) == game->panel.selectedColumn;
        uint32_t color = selected ? kWhite : kDim;
        if (!larger) {
            Print(game->smallFont, x, H - 25, hgeAlign::Left, color, kTitles[k]);
            Print(game->smallFont, x, H - 15, hgeAlign::Left, color, details[k]);
            continue;
        }
        if (selected)
            continue;
        const float row = LargerRow();
        Print(game->smallFont, x, H - 3 * row, hgeAlign::Left, color, kShortTitles[k]);
        Print(game->smallFont, x, H - 2 * row, hgeAlign::Left, color, details[k]);
    }
}

// The carried items of the open column, listed upwards from above its icon.
void RenderItemList() {
    const OUTFITTING_PANEL& panel = game->panel;
    int k = -1;
    for (int c = 0; c < PANEL_COLUMN_COUNT; ++c)
        if (PanelIcon(c) != nullptr && PanelIcon(c) == panel.selectedColumn)
            k = c;
    if (k < 0)
        return;
    const std::string& list = game->messageLines[MESSAGE_OUTFITTING];
    float p = PANEL_COLUMNS[k];
    float x = p + 16;
    for (int r = 0; r < panel.listCount; ++r) {
        std::string name = Field(list, 3 * r);
        std::string detail = Field(list, 3 * r + 1);
        int number = std::atoi(Field(list, 3 * r + 2).c_str());
        bool hovered = r == panel.hoverRow;
        uint32_t color = hovered ? kWhite : kDim;
        if (k == 1 && std::atoi(detail.c_str()) < 1)
            color = hovered ? 0xFFFF0000 : 0x80FF0000;
        // A weapon mounted in the other place is greyed in this column.
        if ((k == 2 && (number & 2) != 0) || (k == 3 && (number & 1) != 0))
            color = 0x40FFFFFF;
        float y = H - 50 - 25 * r;
        if (LargerText()) {
            // The row is the panel's 25 units, room for one larger line in its middle: the name,
            // or on the hovered row, whose name heads the item information, its figures (the
            // weight stands there too).
            const std::string figures = detail.substr(0, detail.find(" ("));
            Print(game->smallFont, x, y + (25 - SmallRow()) * 0.5f, hgeAlign::Left, color,
                  PercentUnescaped(hovered ? figures : name));
        } else {
            Print(game->smallFont, x, y, hgeAlign::Left, color, PercentUnescaped(name));
            Print(game->smallFont, x, y + 10, hgeAlign::Left, color, PercentUnescaped(detail));
        }
        bool framed = k == 2 ? (number & 1) != 0 : k == 3 ? (number & 2) != 0 : number != 0;
        if (framed)
            Outline(p - 8, y, p + 120, y + 25, color);
    }
}

void RenderItemInfo() {
    const std::string& info = game->messageLines[MESSAGE_ITEM_INFO];
    if (info.empty())
        return;
    float y = H - 170;
    // Title, figures, special, repair, then the three hints.
    static const int kOrder[] = {1, 6, 2, 3, 4, 5};
    if (LargerText()) {
        // Each line wrapped left of the first column's list, stacked up from above the row of
        // the fading message.
        std::string lines[7];
        int rows = 0;
        for (int i = 0; i < 7; ++i) {
            lines[i] = game->smallFont->Wrapped(
                PercentUnescaped(Field(info, i == 0 ? 0 : kOrder[i - 1])), kItemInfoWidth);
            rows += 1 + static_cast<int>(std::count(lines[i].begin(), lines[i].end(), '\n'));
        }
        const float row = SmallRow();
        y = H - 4 * LargerRow() - rows * row - 7;
        for (int i = 0; i < 7; ++i) {
            Print(game->smallFont, 8, y, hgeAlign::Left, i == 0 ? kWhite : kDim, lines[i]);
            y += 1 +
                 row * (1 + static_cast<float>(std::count(lines[i].begin(), lines[i].end(), '\n')));
        }
        return;
    }
    Print(game->smallFont, 8, y, hgeAlign::Left, kWhite, PercentUnescaped(Field(info, 0)));
    for (int i = 0; i < 6; ++i)
        Print(game->smallFont, 8, y + 12 * (i + 1), hgeAlign::Left, kDim,
              PercentUnescaped(Field(info, kOrder[i])));
}

void RenderFadingMessage() {
    std::string& line = game->messageLines[MESSAGE_FADING];
    if (!line.empty()) {
        game->fadingMessage = line;
        game->fadeLevel = 255;
        line.clear();
    }
    if (game->fadeLevel <= 0)
        return;
    COLOR_F red{1, 0, 0, game->fadeLevel / 255.0f};
    // Under larger text it fades by its alpha alone, on the row above the bars.
    if (LargerText()) {
        game->smallFont->SetColor(LegibleOnBlack(0xFFFF0000) &
                                  ColorToArgb(COLOR_F{1, 1, 1, red.a}));
        game->smallFont->Render(8, H - 4 * LargerRow(), hgeAlign::Left,
                                game->fadingMessage.c_str());
    } else {
        Print(game->smallFont, 8, H - 170 + 96, hgeAlign::Left, ColorToArgb(red),
              game->fadingMessage);
    }
    game->fadeLevel -= 3;
}

void RenderBottomPanel() {
    const SHIP_STATE& s = game->ship;
    if (LargerText()) {
        RenderLargerBars();
    } else {
        RenderBar("Armor Shield", H - 35, H - 25, s.armor, s.armorCapacity, 0.5f, 0.25f, false);
        RenderBar("Construction", H - 25, H - 15, s.construction, s.constructionCapacity,
                  2.0f / 3.0f, 1.0f / 3.0f, BarFigures());
        RenderBar("Energy Supply", H - 15, H - 5, s.energy, s.energyCapacity, 0.5f, 0.25f,
                  BarFigures());
    }
    RenderColumns();
    RenderItemList();
    RenderItemInfo();
    RenderFadingMessage();
    if (game->dialogs[DIALOG_COMPLETE].visible)
        Print(game->smallFont, W * 0.5f, H * 0.5f, hgeAlign::Center, 0x80FFFF00,
              game->messageLines[MESSAGE_STATISTICS]);
}

struct LINK {
    const char* text;
    float x;
    int align;
    float left, right;             // the pointer's x range (exclusive)
    float underline1, underline2;  // x range of the underline
    const char* page;
};

// The first battle's hint, over the field's upper middle on a dark backing.
void RenderHint() {
    const std::string hint = HintToShow();
    if (!hint.empty())
        Print(game->smallFont, W * 0.5f, H * 0.3f, hgeAlign::Center, kAssistColor, hint);
}

void RenderCreditLinks(float mx, float my) {
    HGE* hge = game->hge;
    const LINK links[] = {
        {KOSMAR_MAKER_HOST, 5, hgeAlign::Left, -1e30f, 120, 5, 117, KOSMAR_MAKER_PAGE},
        {ENGINE_LINK_TEXT, W - 5, hgeAlign::Right, W - 100, 1e30f, W - 95, W - 5, ENGINE_LINK_PAGE},
        {MUSIC_LINK_TEXT, W * 0.5f, hgeAlign::Center, W * 0.5f - 105, W * 0.5f + 106,
         W * 0.5f - 105, W * 0.5f + 106, MUSIC_LINK_PAGE},
    };
    bool onLine = my > H - 20;
    for (const LINK& link : links) {
        bool inArea = onLine && mx > link.left && mx < link.right;
        bool over = inArea && game->input.mouseOver;
        // A larger line ends above the underline too.
        const float y = LargerText() ? H - SmallRow() - 3 : H - 15;
        Print(game->smallFont, link.x, y, link.align, over ? 0xD00080FF : kWhite, link.text);
        hge->Gfx_RenderLine(link.underline1, H - 2, link.underline2, H - 2, kWhite, 0);
        if (inArea && game->input.KeyHeld(hgeKey::LeftButton) &&
            game->inputHoldOff < game->frameCounter) {
            hge->System_OpenURL(link.page);
            game->inputHoldOff = game->frameCounter + HOLD_OFF_LENGTH;
            PlaySound(SND_BUTTON, 20);
        }
    }
}

void RenderTitleHints() {
    const QELT_OBJECT* hovered = game->hoveredMenu;
    if (hovered == nullptr)
        return;
    if (hovered->Name() == game->menuContinueName)
        Print(game->smallFont, W * 0.5f, 510, hgeAlign::Center, 0xFF0080FF,
              game->messageLines[MESSAGE_TITLE_HINT]);
    else if (hovered->Name() == game->menuQuitName)
        Print(game->smallFont, W * 0.5f, 680, hgeAlign::Center, 0xFF0080FF,
              LargerText() ? game->smallFont->Wrapped(CREDITS_TEXT, W - 40) : CREDITS_TEXT);
}

}  // namespace

std::string PercentUnescaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%')
            ++i;
    }
    return out;
}

bool RenderFunc() {
    HGE* hge = game->hge;
    const float mx = game->input.mouseX, my = game->input.mouseY;
    hge->Gfx_BeginScene(0);
    // White behind the maker's logo while it is pending, black afterwards.
    hge->Gfx_Clear(game->logoPending ? 0x00FFFFFF : 0x00000000);

    game->backgroundScene->Render();
    RenderShotGlows(*game->gameScene);
    game->gameScene->Render();
    RenderEffects(game->effects);

    if (game->input.ActionHeld(hgeAction::EnemyLabels)) {
        // The enemies' names are small text too, larger on their backing when the player
        // chose so.
        if (LargerText()) {
            game->smallFont->SetTextScale(kLargerTextScale);
            game->smallFont->SetBacking(kLargerTextBacking);
        }
        DrawEnemyLabels();
        game->smallFont->SetTextScale(1);
        game->smallFont->SetBacking(0);
    }

    static const int kDialogOrder[] = {DIALOG_EXIT,      DIALOG_COMPLETE, DIALOG_FAILED,
                                       DIALOG_CLEANED,   DIALOG_READY,    DIALOG_DROP,
                                       DIALOG_AREA_NAME, DIALOG_START};
    for (int slot : kDialogOrder)
        if (game->dialogs[slot].visible)
            game->dialogs[slot].RenderDialog();

    const SCREEN screen = CurrentScreen();
    // Larger text is a drawing comfort of this pass alone: the dialogs above, and every layout the
    // frame function measures, keep the design size.
    const bool larger = LargerText();
    if (larger)
        game->smallFont->SetTextScale(kLargerTextScale);
    const uint32_t backing = larger ? kLargerTextBacking : kSmallTextBacking;
    // The HUD's and the panel's small labels lie over the drifting field and are dim by design:
    // a dark backing under each line keeps them readable whatever passes behind.
    game->smallFont->SetBacking(backing);
    if (screen == SCREEN_SECTOR) {
        RenderTopHud();
        RenderHint();
    }
    if (game->playerShip != nullptr && game->playerShip->visible)
        RenderBottomPanel();
    // The panel is gone while the ship lies destroyed, but a one-shot message (a "Try again"
    // whose save cannot be read) must still show there, not at the start of the next sector.
    if (game->playerShip != nullptr && !game->playerShip->visible)
        RenderFadingMessage();
    game->smallFont->SetBacking(larger ? backing : 0);
    if ((game->playerShip == nullptr || !game->playerShip->visible) && game->logoObject == nullptr)
        RenderCreditLinks(mx, my);

    RenderTitleHints();

    // The story lies over a backdrop drawn at random, some bright: it gets the backing too.
    if (screen == SCREEN_AREA_NAME) {
        game->smallFont->SetBacking(backing);
        Print(game->smallFont, W * 0.5f, H * 0.25f - 40, hgeAlign::Center, 0xA00080FF,
              larger ? game->smallFont->Wrapped(STORY_TEXT, W - 40) : STORY_TEXT);
        game->smallFont->SetBacking(0);
    }
    game->smallFont->SetBacking(0);
    game->smallFont->SetTextScale(1);

    RenderReplayBadge();
    hge->Gfx_EndScene();
    return false;
}
