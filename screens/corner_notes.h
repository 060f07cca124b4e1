// The notes in the top corners over the game, running or stopped: the volume's level after a
// change, and the notice of a damaged settings file at start.
#pragma once

#include "engine/player_screens.h"

void DrawCornerNotes(HGE* hge, float width, const hgeCornerNotes& notes);
