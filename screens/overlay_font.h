// A 5 x 7 pixel font of the screens' own: they show before or without the game's fonts.
#pragma once

#include <cstdint>

constexpr int kOverlayGlyphWidth = 5;
constexpr int kOverlayGlyphHeight = 7;

// The seven rows of a character, top first; bit 4 is the leftmost pixel. Lower case reads as
// upper case; characters the font lacks are blank.
const uint8_t* hgeOverlayGlyph(char c);
