// The pictures: one drawing per graphics file, chosen by the first record that names the file.
#pragma once

#include <cairo.h>

#include <string>

#include "tools/assetgen/paint.h"

// Draws the craft of a graphics name ("ship", "enemy 07", "enemy boss 03"); false if none.
bool DrawCraft(const std::string& name, cairo_t* cr, int width, int height);
// Missiles, items, achievements, explosions and stars; false if the name has no drawing.
bool DrawSmall(const std::string& name, cairo_t* cr, int width, int height);
// Logo, nebulae, title and menu texts; false if the name has no drawing or a face is missing.
bool DrawScenery(const std::string& name, cairo_t* cr, int width, int height,
                 const std::string& fontDir);

// The palettes of the enemy families, darkening as the game goes on.
PALETTE SteelPalette();
PALETTE AmberPalette();
PALETTE VioletPalette();
PALETTE ShadowPalette();
