// The pause's words, centred on the picture.
#include "screens/pause_screen.h"

#include "screens/overlay_text.h"

namespace {
// Places three centred lines around the middle of the picture, keeping no state.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGrey = 0xFFB0B0B0;
}  // namespace

void DrawPauseScreen(HGE* hge, float w, float h) {
    // Scale 8 makes glyphs 56 tall, so this ends 4 above the middle.
    DrawOverlayText(hge, w / 2, h / 2 - 60, OverlayAlign::Centre, 8, "PAUSED", kWhite);
    DrawOverlayText(hge, w / 2, h / 2 + 30, OverlayAlign::Centre, 3, "PRESS PAUSE OR F3 TO RESUME",
                    kWhite);
    DrawOverlayText(hge, w / 2, h / 2 + 70, OverlayAlign::Centre, 3, "F1: KEYS", kGrey);
}
