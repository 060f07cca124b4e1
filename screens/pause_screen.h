// The pause: what it says over the stopped game's picture.
#pragma once

class HGE;

void DrawPauseScreen(HGE* hge, float width, float height);
