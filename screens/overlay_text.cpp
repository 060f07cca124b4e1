// Drawing the overlay font's dots and boxes as flat quads.
#include "screens/overlay_text.h"

#include "engine/engine_log.h"
#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "screens/overlay_font.h"

// Draws overlay text without a texture: a string breaks into glyphs, a glyph into its set bits,
// and every set bit becomes one square box. The box is a single quad, its corners running
// clockwise from the top left, all in one colour.
void DrawOverlayBox(HGE* hge, float x, float y, float w, float h, uint32_t color) {
    hgeQuad quad;
    const float corners[4][2] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    for (int i = 0; i < 4; ++i) {
        quad.v[i].x = corners[i][0];
        quad.v[i].y = corners[i][1];
        quad.v[i].color = color;
    }
    quad.blend = hgeBlend::AlphaBlend;
    hge->Gfx_RenderQuad(&quad);
}

// The blank column after the last character is left out: 4 characters at scale 3 give (4 * 6 - 1)
// * 3 = 69.
float OverlayTextWidth(std::size_t characters, int scale) {
    return float(characters * (kOverlayGlyphWidth + 1) - 1) * float(scale);
}

void DrawOverlayText(HGE* hge, float x, float y, OverlayAlign align, int scale,
                     const std::string& text, uint32_t color) {
    if (hge->Headless() != nullptr)
        hgeLogFontText(hge, {"(engine)", x, y, int(align), text, color});
    const float pixel = float(scale);
    const float advance = pixel * (kOverlayGlyphWidth + 1);
    const float width = advance * float(text.size()) - pixel;
    // From here x is the text's left edge, whatever the alignment.
    if (align == OverlayAlign::Right)
        x -= width;
    else if (align == OverlayAlign::Centre)
        x -= width / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Column 0 tests bit 4, so a row of 0x11 lights columns 0 and 4.
        const uint8_t* rows = hgeOverlayGlyph(text[i]);
        for (int row = 0; row < kOverlayGlyphHeight; ++row)
            for (int col = 0; col < kOverlayGlyphWidth; ++col)
                if ((rows[row] >> (kOverlayGlyphWidth - 1 - col)) & 1)
                    DrawOverlayBox(hge, x + advance * float(i) + pixel * float(col),
                                   y + pixel * float(row), pixel, pixel, color);
    }
}
