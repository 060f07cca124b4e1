// The larger-text comfort, the player's choice: the game's small text drawn larger and at full
// strength on an opaque backing. Off by default; the game's layout and colours are its design.
#pragma once

class HGE;

// Whether the player chose larger text. The settings screen's row sets it; a windowed game
// started with KOSMAR_LARGER_TEXT=1 starts with it on, for looking at it.
void hgeSetLargerText(HGE* hge, bool on);
bool hgeLargerText(HGE* hge);
