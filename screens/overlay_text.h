// Boxes and overlay-font text drawn through HGE, in the game's units: what every screen is made of.
#pragma once

#include <cstdint>
#include <string>

class HGE;

// Horizontal alignment of a text at its x.
enum class OverlayAlign { Left = 0, Right = 1, Centre = 2 };

// A filled box, alpha blended (colour 0xAARRGGBB).
void DrawOverlayBox(HGE* hge, float x, float y, float w, float h, uint32_t color);

// A line of the overlay font with each of its dots scale units square. A headless engine logs it
// (font "(engine)") where it was asked for, before the alignment.
void DrawOverlayText(HGE* hge, float x, float y, OverlayAlign align, int scale,
                     const std::string& text, uint32_t color);

// How wide a text of that many characters is at the scale.
float OverlayTextWidth(std::size_t characters, int scale);
