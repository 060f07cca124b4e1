// The two bitmap fonts: their files in the graphics pack and the faces they are drawn from.
#pragma once

struct FONT_DEF {
    const char* fntName;   // game name of the font file, "graphics\\font.fnt"
    const char* pngName;   // game name of its atlas
    const char* faceFile;  // face the generator renders it from, under the system's font folder
    int maxLineHeight;     // what the font's line height may be at most
    int tracking;          // pixels added to every advance, to keep small letters apart
    // The face of the atlases for lines of smallFaceFrom to smallFaceTo screen pixels (none:
    // faceFile at every size).
    const char* smallFace = nullptr;
    int smallFaceFrom = 0, smallFaceTo = 0;
};

// The large font of dialogs and the HUD in Play, a squared face drawn for screens with the look
// of a ship's instruments; the small one of labels and panel texts in Play's bold, whose open
// shapes and firm strokes stay apart at ten pixels and when a small window scales them down.
inline constexpr FONT_DEF FONT_LARGE = {"graphics\\font.fnt", "graphics\\font.png",
                                        "truetype/play/Play-Bold.ttf", 20, 0};
inline constexpr FONT_DEF FONT_SMALL = {.fntName = "graphics\\fontsmall.fnt",
                                        .pngName = "graphics\\fontsmall.png",
                                        .faceFile = "truetype/play/Play-Bold.ttf",
                                        .maxLineHeight = 10,
                                        .tracking = 1,
                                        .smallFace = "truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
                                        .smallFaceFrom = 7,
                                        .smallFaceTo = 9};
