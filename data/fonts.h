// The two bitmap fonts: their files in the graphics pack and the faces they are drawn from.
#pragma once

struct FONT_DEF {
    const char* fntName;   // game name of the font file, "graphics\\font.fnt"
    const char* pngName;   // game name of its atlas
    const char* faceFile;  // DejaVu face the generator renders it from
    int maxLineHeight;     // what the font's line height may be at most
};

// The large font of dialogs and the HUD, and the small one of labels and panel texts.
inline constexpr FONT_DEF FONT_LARGE = {"graphics\\font.fnt", "graphics\\font.png",
                                        "DejaVuSans-Bold.ttf", 20};
inline constexpr FONT_DEF FONT_SMALL = {"graphics\\fontsmall.fnt", "graphics\\fontsmall.png",
                                        "DejaVuSans.ttf", 10};
