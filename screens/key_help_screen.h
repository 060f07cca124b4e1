// The key help (F1): the keys and pad buttons and what they do, and what energy pays for.
#pragma once

class HGE;

void DrawKeyHelpScreen(HGE* hge, float width, float height);
