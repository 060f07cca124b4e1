// The player's screens the game hands the engine; each screen is a file of this folder.
#pragma once

#include "engine/player_screens.h"

// The one set of screens; start-up hands it to the engine (hgeUsePlayerScreens) before the
// engine is made.
hgePlayerScreens& KosmarPlayerScreens();
