// The volume's level at the top right and the damaged file's notice at the top left.
#include "screens/corner_notes.h"

#include <string>

#include "screens/overlay_font.h"
#include "screens/overlay_text.h"

namespace {

// Top of the level's box: below the game's top lines (the targets count at 5 and the squadron
// text at 25, in a font about 10 tall), so the level hides neither.
constexpr float kBadgeTop = 48;
// Alpha of the black behind the volume level.
constexpr uint32_t kDim = 0xA0000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

void DrawDamagedNotice(HGE* hge) {
    const std::string text = "SETTINGS FILE DAMAGED: DEFAULTS USED (F2)";
    constexpr int kScale = 2;
    DrawOverlayBox(hge, 8, 8, OverlayTextWidth(text.size(), kScale) + 24,
                   kOverlayGlyphHeight * kScale + 20, 0xA0000000);
    DrawOverlayText(hge, 20, 18, OverlayAlign::Left, kScale, text, kWhite);
}

void DrawVolumeLevel(HGE* hge, float width, const hgeVolumeSetting& volume) {
    const std::string text =
        volume.muted ? "SOUND OFF" : "VOLUME " + std::to_string(volume.level) + "%";
    constexpr int kScale = 3;
    const float textWidth = OverlayTextWidth(text.size(), kScale);
    const float right = width - 16;
    DrawOverlayBox(hge, right - textWidth - 12, kBadgeTop, textWidth + 24,
                   kOverlayGlyphHeight * kScale + 24, kDim);
    DrawOverlayText(hge, right, kBadgeTop + 12, OverlayAlign::Right, kScale, text, kWhite);
}

}  // namespace

void DrawCornerNotes(HGE* hge, float width, const hgeCornerNotes& notes) {
    if (notes.damagedFile)
        DrawDamagedNotice(hge);
    if (notes.volumeLevel)
        DrawVolumeLevel(hge, width, notes.volume);
}
