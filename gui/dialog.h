// Non-blocking text dialogs: a title with buttons or with an edit line, fed input every frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/namelist.h"
#include "engine/hge_rect.h"
#include "gui/dialog_slots.h"

class hgeFont;

// States an item reports from UpdateItem and UpdateDialog.
namespace QELTGUI_STATE {
constexpr int32_t Idle = 0;     // not over, and neither hovering nor pressed at the last update
constexpr int32_t Entered = 1;  // the mouse has just come over the item
constexpr int32_t Over = 2;
constexpr int32_t Pressed = 3;  // a mouse button (key 1 or 2) went down over the item
constexpr int32_t Left = 4;     // the mouse has just left after hovering or pressing
constexpr int32_t Typed = 5;    // the text of a focused editable part changed
}  // namespace QELTGUI_STATE

// One piece of text of an item, optionally editable.
class QELTGUI_PART {
  public:
    QELTGUI_PART();

    // Sets every field given and measures the text; clears hovered, editable and focused. Does
    // nothing when the font is null.
    void SetPartText(float px, float py, std::string_view newText, hgeFont* newFont,
                     int32_t newAlignment, uint32_t newNormal, uint32_t newHighlight);
    void SetEditable(bool value) { editable = value; }
    void SetFocused(bool value) { focused = value; }
    // Measures the text: the widest line (blanks and control characters trimmed) and the font
    // height times the number of lines. Leaves the size alone without a font.
    void Measure();
    // The box relative to the item, moved by the alignment; (0, 0, 0, 0) without a font.
    hgeRect Box() const;
    void RenderPart(float offsetX, float offsetY) const;

    float x = 0, y = 0;
    bool hovered = false;
    bool editable = false;
    bool focused = false;
    int32_t alignment = 0;  // hgeAlign bits: 0 left, 1 right, 2 centre; 4 bottom, 8 middle
    uint32_t normalColor = 0x80FFFFFF;
    uint32_t highlightColor = 0xFFFFFFFF;
    std::string text;
    hgeFont* font = nullptr;  // not owned; null draws nothing
    float width = 0, height = 0;
    std::string allowed;    // characters typing may add; every code 32..255 at creation
    int32_t maxLength = 0;  // 0: no limit
};

// A clickable group of parts.
class QELTGUI_ITEM {
  public:
    QELTGUI_ITEM() = default;
    explicit QELTGUI_ITEM(std::string_view itemName) : name(itemName) {}
    QELTGUI_ITEM(const QELTGUI_ITEM&) = delete;
    QELTGUI_ITEM& operator=(const QELTGUI_ITEM&) = delete;

    void ResetItem();
    void SetItemPosition(float px, float py);
    // Appends a new part and returns it (null when it cannot be allocated).
    QELTGUI_PART* AddTextPart(float px, float py, std::string_view partText, hgeFont* partFont,
                              int32_t partAlignment, uint32_t normal, uint32_t highlight);
    // Destroys the part at the index; out of range ignored.
    void RemovePart(int index);
    // The union of the parts' boxes moved by the item's position; cleared with no parts.
    void RecomputeBox();
    // Feeds one frame of input (dialogX, dialogY: the dialog's position) and returns the state.
    int32_t UpdateItem(int key, float mouseX, float mouseY, float dialogX, float dialogY,
                       int character);
    void RenderItem(float offsetX, float offsetY) const;

    float x = 0, y = 0;
    std::string name;
    hgeRect box;          // relative to the dialog
    bool enabled = true;  // a disabled item is drawn but never reacts
    int32_t state = 0;
    NAMELIST<QELTGUI_PART> parts{false, true};  // empty keys, insertion order; owned
};

// A dialog: a list of items placed from (x, y).
class QELTGUI {
  public:
    QELTGUI() = default;
    QELTGUI(const QELTGUI&) = delete;
    QELTGUI& operator=(const QELTGUI&) = delete;

    // x = y = 0, hidden, every item destroyed.
    void ResetDialog();
    // Adds "Head", "Button1", "Button2", "Button3": the title centred at the top and the buttons
    // stacked below; an empty button is disabled but keeps its line. Does not reset first.
    // Returns 1, or 0 when an item cannot be allocated (then none is added); with a null font
    // nothing is added and the result is 1.
    int SetupButtonDialog(float px, float py, std::string_view title, std::string_view button1,
                          std::string_view button2, std::string_view button3, hgeFont* font,
                          uint32_t normal, uint32_t highlight);
    // Adds "Head" and "Edit": the title and one focused edit line below it. An empty set of
    // allowed characters keeps the default set; a maximum length of 0 means no limit.
    int SetupEditDialog(float px, float py, std::string_view title, std::string_view initial,
                        hgeFont* font, uint32_t titleColor, uint32_t editColor,
                        std::string_view allowedChars, int32_t maxLength);
    // Appends the item under its name and takes ownership; null ignored.
    void AddItem(QELTGUI_ITEM* item);
    // Destroys the item at the index; out of range ignored.
    void RemoveItem(int index);
    // First item with exactly this name, or null.
    QELTGUI_ITEM* FindItem(std::string_view itemName) const;
    // The texts of the item's editable parts joined in order; empty text for no such item.
    std::string ItemText(std::string_view itemName) const;
    // Feeds one frame of input to every item. Returns the state of the last item in order whose
    // state is not 0, and its name in *itemName (may be null); 0 and empty text when hidden.
    int32_t UpdateDialog(int key, int mouseX, int mouseY, std::string* itemName, int character);
    void RenderDialog() const;

    float x = 0, y = 0;
    bool visible = false;
    NAMELIST<QELTGUI_ITEM> items{false, true};  // key = item name, insertion order; owned
};
