// A bitmap font read from a font file and its PNG atlases (format in docs/formats.md).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/hge_types.h"

class HGE;

// Alignment bits for Render and printf.
namespace hgeAlign {
constexpr int Left = 0;
constexpr int Right = 1;
constexpr int Center = 2;
constexpr int HorizontalMask = 3;
constexpr int Top = 0;
constexpr int Bottom = 4;
constexpr int Middle = 8;
constexpr int VerticalMask = 12;
}  // namespace hgeAlign

// Whether a pack entry is one of a font's atlases for a size other than its design size (named
// "font@15.png": lines of 15 screen pixels). These are loaded only when a window asks for them.
inline bool hgeIsSizedFontAtlas(const std::string& entry) {
    return entry.find('@') != std::string::npos;
}

// Text is measured and placed in game units, by the glyphs of the design size (the file's first
// atlas). Where the window shows the game larger or smaller, each line is drawn with the atlas made
// for the line's height in screen pixels, its glyphs on whole screen pixels, so that no glyph is
// scaled; the line still starts, and each of its words still begins, where the design size puts
// them.
class hgeFont {
  public:
    // Reads the font file through the engine (packs first). A file that is missing or damaged
    // gives a font that draws nothing, measures 0 wide and reports IsLoaded() false. The atlases
    // of other sizes are loaded when the window's scale first asks for them.
    explicit hgeFont(const char* filename);
    ~hgeFont();
    hgeFont(const hgeFont&) = delete;
    hgeFont& operator=(const hgeFont&) = delete;

    bool IsLoaded() const { return loaded_; }
    const std::string& FileName() const { return fileName_; }

    // Draws the text at (x, y); lines split at "\n" and stack GetHeight() apart.
    void Render(float x, float y, int align, const char* text);
    void printf(float x, float y, int align, const char* format, ...)
        __attribute__((format(printf, 5, 6)));

    // Draws and measures the text this many times its design size (1, the default): the line
    // height, the widths and the atlas chosen for a line's height on screen all follow, so a
    // layout that measures the font places the larger text as it placed the design size's.
    void SetTextScale(float scale) { scale_ = scale > 0 ? scale : 1.0f; }
    float GetTextScale() const { return scale_; }
    // The text with its lines broken again at blanks so that none is wider than maxWidth game
    // units; its own line breaks stay. A word wider than that keeps a line of its own.
    std::string Wrapped(const std::string& text, float maxWidth) const;

    void SetColor(uint32_t color) { color_ = color; }
    uint32_t GetColor() const { return color_; }
    // Width in game units of the widest line (of the first line only when multiline is false).
    float GetStringWidth(const char* text, bool multiline = true) const;
    // Height of one line in game units.
    float GetHeight() const { return height_ * scale_; }
    void SetBlendMode(int blend) { blend_ = blend; }
    // A colour laid under the drawn text, one box a screen pixel wider than its glyphs on
    // either side and as tall as its lines, so that small text over a busy backdrop keeps its
    // contrast; an alpha of 0 (the default) lays none. Drawing only: nothing measures it.
    void SetBacking(uint32_t color) { backing_ = color; }
    uint32_t GetBacking() const { return backing_; }

    // The line height in screen pixels of the atlas a line is drawn with on this grid: the one
    // nearest the line's height on screen (the design size at scale 1).
    int AtlasPixelsFor(const hgePixelGrid& grid) const;
    // The screen pixel columns where the glyphs of one line, starting at game x, are drawn on
    // this grid (one per character that has a glyph); for tests and measurements.
    std::vector<int> GlyphColumns(const hgePixelGrid& grid, float x, const char* text) const;

  private:
    struct Glyph {
        bool present = false;
        float x = 0, y = 0, w = 0, h = 0;  // atlas region
        float pre = 0, post = 0;           // spacing before and after the glyph
    };
    // One atlas: the design size (pixels == height) or one drawn for lines of that many screen
    // pixels, its regions and spacing in its own pixels.
    struct Atlas {
        int pixels = 0;
        std::string file;
        float tracking = 0;
        std::array<Glyph, 256> glyphs{};
        HTEXTURE texture = 0;
        bool tried = false;  // a load was attempted (it is not tried again when it failed)
        float textureW = 1, textureH = 1;
        float Advance(const Glyph& g) const { return g.pre + g.w + g.post + tracking; }
    };
    struct Placed {
        const Glyph* glyph;
        int x;     // left edge of the glyph's region, in screen pixels
        int line;  // the text's line it belongs to, from 0
    };
    float LineWidth(const char* begin, const char* end) const;
    const Atlas* AtlasFor(const hgePixelGrid& grid) const;
    // Where the glyphs of a line go on the grid, added to `placed` as line `line`: each word from
    // where the design size starts it (never closer to the word before than a narrow space), its
    // letters by the atlas's advances.
    void PlaceLine(const Atlas& atlas, const hgePixelGrid& grid, float zoom, float left,
                   const char* begin, const char* end, int line, std::vector<Placed>* placed) const;
    bool Ready(Atlas* atlas);
    // Where a line of the text starts in game units, by the alignment.
    float LineLeft(float x, int align, const char* begin, const char* end) const;
    // The backing under the glyphs placed for the text (placed_, lineTops_).
    void RenderBacking(const hgePixelGrid& grid, float zoom);

    HGE* hge_;
    std::string fileName_;
    bool loaded_ = false;
    std::vector<Atlas> atlases_;  // the design size first, then the others by pixels
    float height_ = 0;
    float scale_ = 1;
    uint32_t color_ = 0xFFFFFFFF;
    int blend_ = hgeBlend::Default;
    uint32_t backing_ = 0;
    // Kept between calls, to draw without allocating: the glyphs of every line of the text being
    // drawn, and each line's top on a whole screen pixel.
    std::vector<Placed> placed_;
    std::vector<float> lineTops_;
};
