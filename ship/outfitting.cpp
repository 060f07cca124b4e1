// The outfitting panel's frame: which column is open, the list of its carried items, the clicks
// on them and the texts the render pass shows.
#include "ship/outfitting.h"

#include <string>
#include <vector>

#include "combat/items.h"
#include "combat/missiles.h"
#include "combat/waves.h"
#include "core/fields.h"
#include "engine/hge.h"
#include "gui/dialog.h"
#include "scene/scene.h"
#include "ship/outfitting_rules.h"
#include "ship/outfitting_texts.h"
#include "ship/ship.h"
#include "world/game_state.h"
#include "world/object_names.h"
#include "world/panel_state.h"

namespace {

constexpr float H = SCREEN_HEIGHT;
// List rows are 25 pixels high, counted upwards from 25 pixels above the bottom edge.
constexpr float kRowHeight = 25.0f;
constexpr float kRowsPerPixel = 1.0f / kRowHeight;
constexpr uint32_t kIconDim = 0x80FFFFFF;
constexpr uint32_t kIconLit = 0xFFFFFFFF;

// Item detail fields: the render pass shows them in the order 0, 1, 6, 2, 3, 4, 5.
enum DETAIL_FIELD : int {
    DETAIL_TITLE = 0,
    DETAIL_FIGURES = 1,
    DETAIL_REPAIR = 2,
    DETAIL_HINT_ACTIVATE = 3,
    DETAIL_HINT_SELL = 4,
    DETAIL_HINT_SELL_MORE = 5,
    DETAIL_SPECIAL = 6,
};

void SetText(int line, int field, const std::string& value) {
    std::string& text = game->messageLines[line];
    text = SetField(text, FIELD_DELIMITER, value, field, FIELD_QUOTE);
}

// The item list is written row by row in field order, so its fields are appended rather than set
// one by one (which would read the growing line again for every field). A row that writes no
// texts leaves its three fields empty.
struct LIST_WRITER {
    std::string* line;
    int fields = 0;  // fields the line holds

    void Put(int index, const std::string& value) {
        for (; fields <= index; ++fields) {
            if (fields > 0)
                *line += FIELD_DELIMITER;
            if (fields == index)
                *line += QuoteField(value, FIELD_DELIMITER, FIELD_QUOTE);
        }
    }
};

void PlayHover() {
    PlaySound(SND_BUTTON, 15);
}

void SetIconColor(QELT_OBJECT* icon, uint32_t color) {
    icon->useColor = true;
    icon->color = color;
}

float IconWidth(const QELT_OBJECT* icon) {
    const QELT_GRAPHICS* g = icon->Graphics();
    return g != nullptr && g->sprite != nullptr ? g->sprite->GetWidth() : 0.0f;
}

// The column's hover box reaches from its icon to the next column and, while it is open, up over
// its list. The pointer must lie strictly inside.
bool PointedAt(int column, const QELT_OBJECT* icon, float mx, float my) {
    const OUTFITTING_PANEL& panel = game->panel;
    float x = PANEL_COLUMNS[column];
    float left = x - IconWidth(icon) * 0.5f;
    float right = x + PANEL_COLUMN_SPACING;
    float top = H - kRowHeight;
    if (panel.selectedColumn == icon)
        top -= kRowHeight * panel.listCount;
    return mx > left && mx < right && my > top && my < H;
}

// The list row under the pointer, or -1 in the bottom 25 pixels.
int RowAt(float my) {
    if (!(H - kRowHeight > my))
        return -1;
    return static_cast<int>((H - my - kRowHeight) * kRowsPerPixel);
}

void WriteTexts(int i, const PANEL_ROW& row, bool hovered, LIST_WRITER* list) {
    ITEM_TEXTS t = DescribeItem(row.column, *row.record, row.weapon);
    list->Put(3 * i, t.displayName);
    list->Put(3 * i + 1, t.summary);
    list->Put(3 * i + 2, t.state);
    if (!hovered)
        return;
    SetText(MESSAGE_ITEM_INFO, DETAIL_TITLE, t.title);
    SetText(MESSAGE_ITEM_INFO, DETAIL_FIGURES, t.figures);
    SetText(MESSAGE_ITEM_INFO, DETAIL_REPAIR, t.repair);
    SetText(MESSAGE_ITEM_INFO, DETAIL_SPECIAL, t.special);
}

struct FRAME_RESULT {
    bool acted = false;
    PANEL_ROW sold;  // object and record null when nothing was sold
};

// The open column: its carried items listed upwards above the icon, the click on the row under
// the pointer, and the texts of every row.
void ListColumn(int column, float my, FRAME_RESULT* result) {
    OUTFITTING_PANEL& panel = game->panel;
    QELT* scene = game->gameScene;

    int row = RowAt(my);
    if (row != panel.hoverRow) {
        PlayHover();
        panel.hoverRow = row;
    }

    // A copy of the selection: the switch and the sale must not depend on it staying untouched.
    int count = scene->CollectByPrefix(CarriedName(ColumnFamily(column)), false);
    std::vector<QELT_OBJECT*> listed;
    listed.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) listed.push_back(scene->SelectedAt(i));
    game->messageLines[MESSAGE_OUTFITTING].clear();
    LIST_WRITER list{&game->messageLines[MESSAGE_OUTFITTING]};
    panel.listCount = count;

    float x = PANEL_COLUMNS[column];
    for (int i = 0; i < count; ++i) {
        QELT_OBJECT* object = listed[static_cast<std::size_t>(i)];
        if (object == nullptr)
            continue;
        object->visible = true;
        scene->MoveObject(object, x, H - 40 - kRowHeight * i);
        scene->SetDepth(object, LAYER_PANEL);
        // An item without a record, or a weapon whose kind is unknown, is shown but inert.
        PANEL_ROW item{column, object, AsItem(object), nullptr};
        if (item.record == nullptr)
            continue;
        if (IsWeaponColumn(column)) {
            item.weapon = FindWeapon(item.record->row->text);
            if (item.weapon == nullptr)
                continue;
        }

        if (i == panel.hoverRow && game->inputHoldOff < game->frameCounter) {
            if (game->input.KeyHeld(hgeKey::LeftButton)) {
                SwitchItem(item);
                result->acted = true;
                game->inputHoldOff = game->frameCounter + HOLD_OFF_LENGTH;
                game->dialogs[DIALOG_DROP].visible = false;
            } else if (game->input.KeyHeld(hgeKey::RightButton)) {
                if (SellItem(item))
                    result->sold = item;
                result->acted = true;
                game->inputHoldOff = game->frameCounter + HOLD_OFF_LENGTH;
            }
        }
        WriteTexts(i, item, i == panel.hoverRow, &list);
    }
}

// Removes the item sold this frame, after the list walk.
void RemoveSold(const PANEL_ROW& sold) {
    OUTFITTING_PANEL& panel = game->panel;
    if (sold.object == nullptr)
        return;
    // A drop question still open about this very item would otherwise point at a deleted one.
    if (panel.pendingDropObject == sold.object || panel.pendingDropRecord == sold.record) {
        panel.pendingDropObject = nullptr;
        panel.pendingDropRecord = nullptr;
        game->dialogs[DIALOG_DROP].visible = false;
    }
    game->gameScene->RemoveObject(sold.object, false);
    RemoveItemRecord(sold.record);
}

void WriteHints() {
    SetText(MESSAGE_ITEM_INFO, DETAIL_HINT_ACTIVATE, "(Left click activate item)");
    if (SectorIsClear() || game->battleHold.beforeGo) {
        SetText(MESSAGE_ITEM_INFO, DETAIL_HINT_SELL, "(Right click sell and then repair");
        SetText(MESSAGE_ITEM_INFO, DETAIL_HINT_SELL_MORE, "of construction or armor spaceship)");
    } else {
        SetText(MESSAGE_ITEM_INFO, DETAIL_HINT_SELL, "(In battle can not be repaired spaceship)");
    }
}

}  // namespace

void UpdateOutfitting(float dt) {
    OUTFITTING_PANEL& panel = game->panel;
    const float mx = game->input.mouseX, my = game->input.mouseY;
    for (int k = 0; k < PANEL_COLUMN_COUNT; ++k)
        if (PanelIcon(k) != nullptr)
            SetIconColor(PanelIcon(k), kIconDim);
    // The fading message is left alone: the render pass takes and empties it, and a message the
    // frame put there before the panel ran ("Error in save") must still reach the screen.
    game->messageLines[MESSAGE_ITEM_INFO].clear();

    FRAME_RESULT result;
    bool handled = false;
    for (int k = 0; k < PANEL_COLUMN_COUNT && !handled; ++k) {
        QELT_OBJECT* icon = PanelIcon(k);
        if (icon == nullptr || !PointedAt(k, icon, mx, my))
            continue;
        SetIconColor(icon, kIconLit);
        if (panel.selectedColumn != icon && !game->input.KeyHeld(hgeKey::LeftButton) &&
            !game->input.KeyHeld(hgeKey::RightButton)) {
            if (panel.selectedColumn != nullptr)
                CloseOutfitting();
            PlayHover();
            panel.selectedColumn = icon;
        }
        if (panel.selectedColumn == icon)
            ListColumn(k, my, &result);
        handled = true;
    }

    RemoveSold(result.sold);
    if (result.acted)
        RecomputeShip();

    const bool asking = game->dialogs[DIALOG_DROP].visible;
    if ((handled || asking) && panel.hoverRow >= 0)
        WriteHints();
    else if (!handled && !asking)
        CloseOutfitting();
}

void CloseOutfitting() {
    OUTFITTING_PANEL& panel = game->panel;
    if (panel.selectedColumn != nullptr && game->gameScene != nullptr) {
        QELT* scene = game->gameScene;
        int count = scene->CollectByPrefix(kCarriedPrefix, false);
        for (int i = 0; i < count; ++i)
            if (QELT_OBJECT* object = scene->SelectedAt(i))
                object->visible = false;
    }
    panel.listCount = 0;
    panel.hoverRow = -1;
    panel.selectedColumn = nullptr;
    game->dialogs[DIALOG_DROP].visible = false;
}
