// The key help (F1): what to press and what it does, on the keyboard and the pad, and what the
// ship's energy pays for.
#pragma once

class HGE;

void DrawKeyHelpScreen(HGE* hge, float width, float height);
