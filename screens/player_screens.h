// The player's screens the game gives the engine: the pause, the key help, the corner notes and
// the settings screen, each in its own file of this folder.
#pragma once

#include "engine/player_screens.h"

// The one set of screens; start-up hands it to the engine (hgeUsePlayerScreens) before the
// engine is made.
hgePlayerScreens& KosmarPlayerScreens();
