// The two bitmap fonts: FreeType glyphs packed into PNG atlases with .fnt files.
#pragma once

#include <string>
#include <vector>

#include "data/fonts.h"
#include "tools/assetgen/assetgen.h"

using FONT_SPEC = FONT_DEF;

// Renders Latin-1 32..255 at the largest pixel size whose letters, digits and common marks fit
// the line height, hinted so stems sit on whole pixels: once at the design line height, and
// once for every other line height of FontSizes, each atlas its own PNG.
ASSET_RESULT MakeFont(const std::string& fontDir, const FONT_SPEC& spec);

// The line heights in screen pixels that get an atlas of their own besides the design size:
// every whole pixel from half to two and a half times the design size (a window of 480 to 2400
// pixels); outside them the nearest is scaled.
std::vector<int> FontSizes(const FONT_SPEC& spec);
