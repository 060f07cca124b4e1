// The notes in the top corners over the game: the volume's level, the damaged settings file.
#pragma once

#include "engine/player_screens.h"

void DrawCornerNotes(HGE* hge, float width, const hgeCornerNotes& notes);
