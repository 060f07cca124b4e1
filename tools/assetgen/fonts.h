// The two bitmap fonts: FreeType glyphs of DejaVu packed into PNG atlases with .fnt files.
#pragma once

#include <string>

#include "tools/assetgen/assetgen.h"

struct FONT_SPEC {
    const char* fntName;   // game name of the font file, "graphics\\font.fnt"
    const char* pngName;   // game name of its atlas
    const char* faceFile;  // DejaVu face in the font folder
    int maxLineHeight;     // what GetHeight may return at most
};

// Renders Latin-1 32..255 at the largest pixel size whose letters, digits and common marks fit
// the line height, hinted so stems sit on whole pixels.
ASSET_RESULT MakeFont(const std::string& fontDir, const FONT_SPEC& spec);
