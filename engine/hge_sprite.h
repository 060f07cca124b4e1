// A textured region drawn as a quad, with a hot spot, corner colours, flips and blend mode.
#pragma once

#include <cstdint>

#include "engine/hge_rect.h"
#include "engine/hge_types.h"

class HGE;

// Widens the span lo..hi (either way round) about its middle to at least least; a span already
// that long, or of no length at all (a sprite drawn at scale 0 stays hidden), is left alone.
void hgeWidenToLeast(float* lo, float* hi, float least);

class hgeSprite {
  public:
    // A region (x, y, w, h) in pixels of the texture; texture 0 draws a flat-coloured quad.
    hgeSprite(HTEXTURE texture, float x, float y, float w, float h);
    hgeSprite(const hgeSprite& other);
    hgeSprite& operator=(const hgeSprite& other);
    ~hgeSprite();

    // Draws with the hot spot at (x, y).
    void Render(float x, float y);
    // Draws rotated (radians, clockwise on screen) and scaled about the hot spot. A vertical
    // scale of 0 means "the same as the horizontal".
    void RenderEx(float x, float y, float rotation, float hscale = 1.0f, float vscale = 0.0f);

    void SetTexture(HTEXTURE texture);
    HTEXTURE GetTexture() const { return quad_.texture; }
    void SetTextureRect(float x, float y, float w, float h, bool adjustSize = true);
    void GetTextureRect(float* x, float* y, float* w, float* h) const;
    // Corner 0..3 clockwise from the top left; -1 sets all four.
    void SetColor(uint32_t color, int corner = -1);
    uint32_t GetColor(int corner = 0) const;
    void SetHotSpot(float x, float y) {
        hotX_ = x;
        hotY_ = y;
    }
    void GetHotSpot(float* x, float* y) const;
    void SetBlendMode(int blend) { quad_.blend = blend; }
    int GetBlendMode() const { return quad_.blend; }
    // Mirrors the picture; with flipHotSpot the hot spot mirrors with it.
    void SetFlip(bool x, bool y, bool flipHotSpot = false);
    void GetFlip(bool* x, bool* y) const;
    // While the window shows the game's picture smaller than its own size, the drawn quad is
    // never narrower nor shorter than this many window pixels: it is widened about its middle
    // and the texture stretched over it, so a one-pixel picture does not thin out to a flicker.
    // 0 (the default) draws the quad as the scale gives it. At full size nothing changes, and
    // the bounding box stays the picture's own.
    void SetLeastWindowSize(float pixels) { leastWindowSize_ = pixels; }
    float GetLeastWindowSize() const { return leastWindowSize_; }
    float GetWidth() const { return width_; }
    float GetHeight() const { return height_; }
    // The unrotated, unscaled box of the sprite drawn at (x, y): (x - hot x, y - hot y) to
    // (x - hot x + w, y - hot y + h). Returns rect.
    hgeRect* GetBoundingBox(float x, float y, hgeRect* rect) const;

  private:
    void UpdateTexCoords();

    HGE* hge_;
    hgeQuad quad_;
    float texX_ = 0, texY_ = 0, width_ = 0, height_ = 0;
    float regionW_ = 0, regionH_ = 0;  // texture region; differs from the size after
                                       // SetTextureRect without adjustSize
    float texWidth_ = 1, texHeight_ = 1;
    float hotX_ = 0, hotY_ = 0;
    bool flipX_ = false, flipY_ = false, flipHotSpot_ = false;
    float leastWindowSize_ = 0;
};
