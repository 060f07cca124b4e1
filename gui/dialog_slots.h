// The game's eight dialog slots as a type, for a holder that only names them (gui/dialog.h has
// the dialog itself).
#pragma once

#include <array>

class QELTGUI;

// The eight dialogs of the game: 0 exit, 1 sector complete, 2 sector failed, 3 area cleaned,
// 4 ready, 5 area name, 6 start, 7 drop. The game state owns the one instance.
constexpr int DIALOG_SLOT_COUNT = 8;
using DIALOG_SLOTS = std::array<QELTGUI, DIALOG_SLOT_COUNT>;
