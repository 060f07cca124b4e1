// Dialog widgets: parts, items and dialogs, their layouts, input handling and drawing.
#include "gui/dialog.h"

#include <cmath>
#include <new>

#include "engine/hge_font.h"

namespace {
// Text dialogs form a tree: a QELTGUI owns items, an item owns text parts, and positions add up
// from part to item to dialog. Input enters through UpdateDialog, which hands each item the key,
// mouse and character; the item tests its stored box, moves its state on and edits its focused
// parts. Sizes flow the other way: Measure sets a part's size, Box aligns it and RecomputeBox
// joins the boxes, so a change of text, font or position must repeat those steps before the next
// hit test.
constexpr int kKeyLeftButton = 1;
constexpr int kKeyRightButton = 2;
constexpr int kKeyBackspace = 8;
// How far an empty box reaches out on each side so that an empty edit line can still be clicked.
constexpr float kWiden = 5.0f;

bool IsTrimmed(char c) {
    // Where char is signed, codes above 127 are negative and would pass as blanks without this
    // cast.
    unsigned char u = static_cast<unsigned char>(c);
    return u <= 32 || u == 127;
}

std::string_view Trim(std::string_view line) {
    while (!line.empty() && IsTrimmed(line.front())) line.remove_prefix(1);
    while (!line.empty() && IsTrimmed(line.back())) line.remove_suffix(1);
    return line;
}

bool IsPressKey(int key) {
    return key == kKeyLeftButton || key == kKeyRightButton;
}
}  // namespace

QELTGUI_PART::QELTGUI_PART() {
    allowed.reserve(224);
    for (int c = 32; c <= 255; ++c) allowed += static_cast<char>(c);
}

void QELTGUI_PART::SetPartText(float px, float py, std::string_view newText, hgeFont* newFont,
                               int32_t newAlignment, uint32_t newNormal, uint32_t newHighlight) {
    if (newFont == nullptr)
        return;
    x = px;
    y = py;
    text = std::string(newText);
    font = newFont;
    alignment = newAlignment;
    normalColor = newNormal;
    highlightColor = newHighlight;
    hovered = false;
    editable = false;
    focused = false;
    Measure();
}

// Each pass ends a line at a break or at the end of the text. "one\r\ntwo" counts two lines, as
// the LF after the CR is skipped; "a\n\nb" counts three, because two equal characters are two
// breaks.
void QELTGUI_PART::Measure() {
    if (font == nullptr)
        return;
    float widest = 0;
    int lines = 1;
    std::size_t begin = 0;
    std::string line;
    for (std::size_t i = 0;; ++i) {
        // The index runs one past the last character so that the last line is measured too; empty
        // text therefore still counts as one line.
        bool end = i >= text.size();
        if (!end && text[i] != '\r' && text[i] != '\n')
            continue;
        line.assign(Trim(std::string_view(text).substr(begin, i - begin)));
        float w = font->GetStringWidth(line.c_str());
        if (w > widest)
            widest = w;
        if (end)
            break;
        ++lines;
        // CR LF and LF CR are one break.
        if (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n') &&
            text[i + 1] != text[i])
            ++i;
        begin = i + 1;
    }
    width = widest;
    height = font->GetHeight() * static_cast<float>(lines);
}

hgeRect QELTGUI_PART::Box() const {
    if (font == nullptr)
        return hgeRect(0, 0, 0, 0);
    float left = x, top = y;
    // Right wins over centre, and bottom over middle, when both bits are set. With x = 0, width
    // 100 and alignment 2 the box runs from -50 to 50.
    if (alignment & 1)
        left -= width;
    else if (alignment & 2)
        left -= width / 2;
    if (alignment & 4)
        top -= height;
    else if (alignment & 8)
        top -= height / 2;
    return hgeRect(left, top, left + width, top + height);
}

void QELTGUI_PART::RenderPart(float offsetX, float offsetY) const {
    if (font == nullptr)
        return;
    float px = x + offsetX;
    float py = y + offsetY;
    font->SetColor(hovered || (editable && focused) ? highlightColor : normalColor);
    // The text goes through "%s" so that a percent sign the player typed is not read as a format.
    font->printf(px, py, alignment, "%s", text.c_str());
    if (editable && text.empty()) {
        // Placeholder dots show where the empty line is.
        font->printf(px - 3, py, alignment, "%s", ".");
        font->printf(px, py, alignment, "%s", ".");
        font->printf(px + 3, py, alignment, "%s", ".");
    }
}

// The name survives a reset, while the parts are destroyed, so pointers from AddTextPart must not
// be used afterwards.
void QELTGUI_ITEM::ResetItem() {
    x = 0;
    y = 0;
    enabled = true;
    state = 0;
    parts.Clear();
    box = hgeRect();
}

// Writing x and y directly would leave the box at the old place, and clicks would be tested there.
void QELTGUI_ITEM::SetItemPosition(float px, float py) {
    x = px;
    y = py;
    RecomputeBox();
}

QELTGUI_PART* QELTGUI_ITEM::AddTextPart(float px, float py, std::string_view partText,
                                        hgeFont* partFont, int32_t partAlignment, uint32_t normal,
                                        uint32_t highlight) {
    QELTGUI_PART* part = new (std::nothrow) QELTGUI_PART;
    if (part == nullptr)
        return nullptr;
    part->SetPartText(px, py, partText, partFont, partAlignment, normal, highlight);
    parts.Add("", part);
    RecomputeBox();
    return part;
}

void QELTGUI_ITEM::RemovePart(int index) {
    parts.Delete(index);
    RecomputeBox();
}

void QELTGUI_ITEM::RecomputeBox() {
    box = hgeRect();
    for (int i = 0; i < parts.Count(); ++i) {
        const QELTGUI_PART* part = parts.At(i);
        if (part == nullptr)
            continue;
        // A part without a font gives a zero box, which still stretches the union to the item's
        // own position.
        hgeRect b = part->Box();
        box.Encapsulate(b.x1 + x, b.y1 + y);
        box.Encapsulate(b.x2 + x, b.y2 + y);
    }
}

// The mouse test sets the state first, then typing may override it with Typed. Hover and focus
// belong to the whole item: its parts light up together, and a press focuses all its editable
// parts.
int32_t QELTGUI_ITEM::UpdateItem(int key, float mouseX, float mouseY, float dialogX, float dialogY,
                                 int character) {
    if (!enabled)
        return state;
    bool over = false;
    if (!box.IsClean()) {
        // The tested rectangle is copied before the growth below, so the growth counts only from
        // the next update.
        hgeRect test(box.x1 + dialogX, box.y1 + dialogY, box.x2 + dialogX, box.y2 + dialogY);
        // An empty box grows for the next update, so a line with no text stays clickable.
        if (box.x1 >= box.x2) {
            // The grown box is no longer empty, so this happens once: a zero width at 100 becomes
            // 95 to 105 and stays so until RecomputeBox rebuilds the box.
            box.x1 -= kWiden;
            box.x2 += kWiden;
        }
        if (box.y1 >= box.y2) {
            box.y1 -= kWiden;
            box.y2 += kWiden;
        }
        hgeRect point(mouseX, mouseY, mouseX, mouseY);
        over = test.Intersect(&point);
    }
    if (over) {
        // Entered needs a previous state of 0; an item that was just Left or Typed goes straight
        // to Over.
        state = state == 0 ? QELTGUI_STATE::Entered : QELTGUI_STATE::Over;
        for (int i = 0; i < parts.Count(); ++i) parts.At(i)->hovered = true;
        if (IsPressKey(key)) {
            state = QELTGUI_STATE::Pressed;
            for (int i = 0; i < parts.Count(); ++i)
                if (parts.At(i)->editable)
                    parts.At(i)->focused = true;
        }
    } else {
        // Left lasts one update and then falls to Idle. An item that was only Entered, or was
        // Typed, goes to Idle without reporting Left.
        state = state == QELTGUI_STATE::Over || state == QELTGUI_STATE::Pressed
                    ? QELTGUI_STATE::Left
                    : QELTGUI_STATE::Idle;
        for (int i = 0; i < parts.Count(); ++i) parts.At(i)->hovered = false;
        // A click elsewhere takes the focus away.
        if (IsPressKey(key))
            for (int i = 0; i < parts.Count(); ++i)
                if (parts.At(i)->editable)
                    parts.At(i)->focused = false;
    }
    if ((character < 32 || character > 255) && key != kKeyBackspace)
        return state;
    for (int i = 0; i < parts.Count(); ++i) {
        QELTGUI_PART* part = parts.At(i);
        if (!part->editable || !part->focused)
            continue;
        // The range is checked before the cast because a backspace gets here with any character
        // code, and 321, for one, would narrow to 'A'.
        bool allowed = character >= 1 && character <= 255 &&
                       part->allowed.find(static_cast<char>(character)) != std::string::npos;
        if (allowed) {
            // The limit counts bytes and stops typing only; a backspace takes the other branch and
            // still works on a full line.
            if (part->maxLength > 0 &&
                part->text.size() >= static_cast<std::size_t>(part->maxLength))
                continue;
            part->text += static_cast<char>(character);
        } else if (key == kKeyBackspace) {
            if (!part->text.empty())
                part->text.pop_back();
        } else {
            continue;
        }
        // Measure must come first, since RecomputeBox reads the new width through Box.
        part->Measure();
        RecomputeBox();
        state = QELTGUI_STATE::Typed;
    }
    return state;
}

void QELTGUI_ITEM::RenderItem(float offsetX, float offsetY) const {
    for (int i = 0; i < parts.Count(); ++i) {
        const QELTGUI_PART* part = parts.At(i);
        if (part != nullptr)
            part->RenderPart(x + offsetX, y + offsetY);
    }
}

// The setup methods only append, so reusing a dialog without this call would leave a second "Head"
// that FindItem does not reach.
void QELTGUI::ResetDialog() {
    x = 0;
    y = 0;
    visible = false;
    items.Clear();
}

namespace {
// Builds an item with one centred part; null when either cannot be allocated.
QELTGUI_ITEM* NewTextItem(std::string_view name, bool enabled, float py, std::string_view text,
                          hgeFont* font, uint32_t normal, uint32_t highlight) {
    QELTGUI_ITEM* item = new (std::nothrow) QELTGUI_ITEM(name);
    if (item == nullptr)
        return nullptr;
    item->enabled = enabled;
    item->SetItemPosition(0, py);
    // Alignment 2 around x = 0 makes the dialog's x the centre line of its texts.
    if (item->AddTextPart(0, 0, text, font, 2, normal, highlight) == nullptr) {
        // No list owns the item yet, so it is freed here.
        delete item;
        return nullptr;
    }
    return item;
}

float PartHeight(const QELTGUI_ITEM* item) {
    const QELTGUI_PART* part = item->parts.At(0);
    return part != nullptr ? part->height : 0.0f;
}
}  // namespace

// Each offset follows from the height of the item above. With a font height of 20 and one-line
// texts, the title is at 0 and the buttons at 40, 70 and 100; trunc keeps the offsets whole.
int QELTGUI::SetupButtonDialog(float px, float py, std::string_view title, std::string_view button1,
                               std::string_view button2, std::string_view button3, hgeFont* font,
                               uint32_t normal, uint32_t highlight) {
    if (font == nullptr)
        return 1;
    x = px;
    y = py;
    float s = 0;
    QELTGUI_ITEM* made[4] = {};
    made[0] = NewTextItem("Head", false, 0, title, font, highlight, highlight);
    if (made[0] != nullptr)
        s = std::trunc(font->GetHeight() + PartHeight(made[0]) + s);
    const std::string_view names[3] = {"Button1", "Button2", "Button3"};
    const std::string_view texts[3] = {button1, button2, button3};
    for (int i = 0; i < 3 && made[i] != nullptr; ++i) {
        // An empty button keeps its line but never reacts.
        made[i + 1] =
            NewTextItem(names[i], !texts[i].empty(), s, texts[i], font, normal, highlight);
        if (made[i + 1] != nullptr)
            s = std::trunc(font->GetHeight() * 0.5f + PartHeight(made[i + 1]) + s);
    }
    // The loop stops at the first failure, so a null last entry stands for a failure at any step.
    // Nothing has been added yet, and deleting the null entries does nothing.
    if (made[3] == nullptr) {
        for (QELTGUI_ITEM* item : made) delete item;
        return 0;
    }
    for (QELTGUI_ITEM* item : made) AddItem(item);
    return 1;
}

int QELTGUI::SetupEditDialog(float px, float py, std::string_view title, std::string_view initial,
                             hgeFont* font, uint32_t titleColor, uint32_t editColor,
                             std::string_view allowedChars, int32_t maxLength) {
    if (font == nullptr)
        return 1;
    x = px;
    y = py;
    float s = 0;
    QELTGUI_ITEM* head = NewTextItem("Head", false, 0, title, font, titleColor, titleColor);
    if (head == nullptr)
        return 0;
    s = std::trunc(font->GetHeight() + PartHeight(head) + s);
    QELTGUI_ITEM* edit = NewTextItem("Edit", true, s, initial, font, editColor, editColor);
    if (edit == nullptr) {
        delete head;
        return 0;
    }
    QELTGUI_PART* part = edit->parts.At(0);
    part->SetEditable(true);
    // Typing works at once without a click, until a press outside the item takes the focus away.
    part->SetFocused(true);
    if (!allowedChars.empty())
        part->allowed = std::string(allowedChars);
    // This limits typing only; a longer initial text is kept whole.
    part->maxLength = maxLength;
    AddItem(head);
    AddItem(edit);
    return 1;
}

void QELTGUI::AddItem(QELTGUI_ITEM* item) {
    if (item != nullptr)
        items.Add(item->name, item);
}

void QELTGUI::RemoveItem(int index) {
    items.Delete(index);
}

QELTGUI_ITEM* QELTGUI::FindItem(std::string_view itemName) const {
    return items.At(items.Find(itemName));
}

// An empty result does not tell a missing item from one whose editable text is empty or that has
// no editable part.
std::string QELTGUI::ItemText(std::string_view itemName) const {
    std::string out;
    const QELTGUI_ITEM* item = FindItem(itemName);
    if (item == nullptr)
        return out;
    for (int i = 0; i < item->parts.Count(); ++i) {
        const QELTGUI_PART* part = item->parts.At(i);
        if (part != nullptr && part->editable)
            out += part->text;
    }
    return out;
}

int32_t QELTGUI::UpdateDialog(int key, int mouseX, int mouseY, std::string* itemName,
                              int character) {
    // Cleared before the visibility test, so a caller never sees the name from an earlier update.
    if (itemName != nullptr)
        itemName->clear();
    // The items of a hidden dialog get no input and keep their state, hover and focus for when it
    // is shown again.
    if (!visible)
        return 0;
    int32_t result = 0;
    // The loop goes on after a hit, since the other items must still drop their hover and focus.
    // Moving from a hovered Button2 up to Button1 makes Button1 Entered and Button2 Left, and the
    // later Button2 is reported; the next update reports Button1 as Over.
    for (int i = 0; i < items.Count(); ++i) {
        QELTGUI_ITEM* item = items.At(i);
        if (item == nullptr)
            continue;
        int32_t s = item->UpdateItem(key, static_cast<float>(mouseX), static_cast<float>(mouseY), x,
                                     y, character);
        if (s != 0) {
            result = s;
            if (itemName != nullptr)
                *itemName = item->name;
        }
    }
    return result;
}

// The position passed down gains the item's and then the part's own, the same sum the hit test
// uses, so what is drawn and what is clicked match.
void QELTGUI::RenderDialog() const {
    if (!visible)
        return;
    for (int i = 0; i < items.Count(); ++i) {
        const QELTGUI_ITEM* item = items.At(i);
        if (item != nullptr)
            item->RenderItem(x, y);
    }
}
