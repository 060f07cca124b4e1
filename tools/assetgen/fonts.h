// The two bitmap fonts: FreeType glyphs packed into PNG atlases with .fnt files.
#pragma once

#include <string>

#include "data/fonts.h"
#include "tools/assetgen/assetgen.h"

using FONT_SPEC = FONT_DEF;

// Renders Latin-1 32..255 at the largest pixel size whose letters, digits and common marks fit
// the line height, hinted so stems sit on whole pixels.
ASSET_RESULT MakeFont(const std::string& fontDir, const FONT_SPEC& spec);
