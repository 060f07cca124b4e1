// A bitmap font read from a font file and its PNG atlas (format in docs/formats.md).
#pragma once

#include <cstdint>
#include <string>

#include "engine/hge_types.h"

class HGE;
class hgeSprite;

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

class hgeFont {
  public:
    // Reads the font file through the engine (packs first). A file that is missing or damaged
    // gives a font that draws nothing, measures 0 wide and reports IsLoaded() false.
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

    void SetColor(uint32_t color) { color_ = color; }
    uint32_t GetColor() const { return color_; }
    // Width in pixels of the widest line (of the first line only when multiline is false).
    float GetStringWidth(const char* text, bool multiline = true) const;
    // Height of one line in pixels.
    float GetHeight() const { return height_; }
    void SetBlendMode(int blend) { blend_ = blend; }

  private:
    struct Glyph {
        bool present = false;
        float x = 0, y = 0, w = 0, h = 0;  // atlas region
        float pre = 0, post = 0;           // spacing before and after the glyph
    };
    float LineWidth(const char* begin, const char* end) const;
    void RenderLine(float x, float y, const char* begin, const char* end);

    HGE* hge_;
    std::string fileName_;
    bool loaded_ = false;
    HTEXTURE texture_ = 0;
    hgeSprite* sprite_ = nullptr;
    Glyph glyphs_[256];
    float height_ = 0;
    float tracking_ = 0;
    uint32_t color_ = 0xFFFFFFFF;
    int blend_ = hgeBlend::Default;
};
