// Where the things a player clicks on a dialog are.
#include "tests/support/dialog_buttons.h"

#include "gui/dialog.h"
#include "world/game_state.h"

// The outputs are written only when the answer is true. Item boxes are relative to the dialog, so
// its position is added.
bool ReplayButtonCentre(int slot, const std::string& item, float* x, float* y) {
    if (slot < 0 || slot >= DIALOG_SLOT_COUNT)
        return false;
    const QELTGUI& d = game->dialogs[slot];
    for (int i = 0; i < d.items.Count(); ++i) {
        const QELTGUI_ITEM* it = d.items.At(i);
        // A disabled item is passed over even if its name fits; a later one may still match.
        if (it == nullptr || !it->enabled)
            continue;
        bool named = it->name == item;
        for (int p = 0; p < it->parts.Count() && !named; ++p)
            named = it->parts.At(p) != nullptr && it->parts.At(p)->text == item;
        if (named) {
            *x = d.x + (it->box.x1 + it->box.x2) * 0.5f;
            *y = d.y + (it->box.y1 + it->box.y2) * 0.5f;
            return true;
        }
    }
    return false;
}
