// The two bitmap fonts: their files in the graphics pack and the faces they are drawn from.
#pragma once

struct FONT_DEF {
    const char* fntName;   // game name of the font file, "graphics\\font.fnt"
    const char* pngName;   // game name of its atlas
    const char* faceFile;  // face the generator renders it from, under the system's font folder
    int maxLineHeight;     // what the font's line height may be at most
    int tracking;          // pixels added to every advance, to keep small letters apart
};

// The large font of dialogs and the HUD in Play, a squared face drawn for screens with the look
// of a ship's instruments; the small one of labels and panel texts in Play's bold, whose open
// shapes and firm strokes stay apart at ten pixels and when a small window scales them down.
inline constexpr FONT_DEF FONT_LARGE = {"graphics\\font.fnt", "graphics\\font.png",
                                        "truetype/play/Play-Bold.ttf", 20, 0};
inline constexpr FONT_DEF FONT_SMALL = {"graphics\\fontsmall.fnt", "graphics\\fontsmall.png",
                                        "truetype/play/Play-Bold.ttf", 10, 1};
