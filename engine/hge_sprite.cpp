// hgeSprite: a texture region placed about its hot spot, rotated, scaled, coloured, flipped.
#include "engine/hge_sprite.h"

#include <cmath>

#include "engine/hge.h"

// Grows a span about its middle: 10 to 10.5 with a least of 2 becomes 9.25 to 11.25. A span of 0
// is left alone, so a picture scaled to nothing stays invisible.
void hgeWidenToLeast(float* lo, float* hi, float least) {
    const float span = std::fabs(*hi - *lo);
    if (span == 0 || span >= least)
        return;
    const float middle = (*lo + *hi) * 0.5f;
    // A negative scale puts hi below lo. The negative half keeps them in that order, so the
    // picture stays mirrored.
    const float half = *hi > *lo ? least * 0.5f : -least * 0.5f;
    *lo = middle - half;
    *hi = middle + half;
}

hgeSprite::hgeSprite(HTEXTURE texture, float x, float y, float w, float h)
    : hge_(hgeCreate(HGE_VERSION)) {
    quad_.texture = texture;
    quad_.blend = hgeBlend::Default;
    for (hgeQuadVertex& v : quad_.v) v.color = 0xFFFFFFFF;
    texX_ = x;
    texY_ = y;
    width_ = regionW_ = w;
    height_ = regionH_ = h;
    // Comes last because it computes the texture coordinates from the region set above.
    SetTexture(texture);
}

// The copy takes an engine reference of its own, since each sprite's destructor releases one. The
// texture handle is simply shared.
hgeSprite::hgeSprite(const hgeSprite& other)
    : hge_(hgeCreate(HGE_VERSION)),
      quad_(other.quad_),
      texX_(other.texX_),
      texY_(other.texY_),
      width_(other.width_),
      height_(other.height_),
      regionW_(other.regionW_),
      regionH_(other.regionH_),
      texWidth_(other.texWidth_),
      texHeight_(other.texHeight_),
      hotX_(other.hotX_),
      hotY_(other.hotY_),
      flipX_(other.flipX_),
      flipY_(other.flipY_),
      flipHotSpot_(other.flipHotSpot_),
      leastWindowSize_(other.leastWindowSize_) {}

hgeSprite& hgeSprite::operator=(const hgeSprite& other) {
    if (this == &other)
        return *this;
    HGE* keep = hge_;  // the same engine; the reference we hold stays ours
    quad_ = other.quad_;
    texX_ = other.texX_;
    texY_ = other.texY_;
    width_ = other.width_;
    height_ = other.height_;
    regionW_ = other.regionW_;
    regionH_ = other.regionH_;
    texWidth_ = other.texWidth_;
    texHeight_ = other.texHeight_;
    hotX_ = other.hotX_;
    hotY_ = other.hotY_;
    flipX_ = other.flipX_;
    flipY_ = other.flipY_;
    flipHotSpot_ = other.flipHotSpot_;
    leastWindowSize_ = other.leastWindowSize_;
    hge_ = keep;
    return *this;
}

hgeSprite::~hgeSprite() {
    if (hge_ != nullptr)
        hge_->Release();
}

void hgeSprite::SetTexture(HTEXTURE texture) {
    quad_.texture = texture;
    // A size of 1 by 1 stands in when there is no texture or its size is unknown, which keeps
    // UpdateTexCoords from dividing by zero. The region and the drawn size are not changed by a
    // new texture.
    texWidth_ = 1;
    texHeight_ = 1;
    if (texture != 0 && hge_ != nullptr) {
        int w = hge_->Texture_GetWidth(texture);
        int h = hge_->Texture_GetHeight(texture);
        if (w > 0 && h > 0) {
            texWidth_ = float(w);
            texHeight_ = float(h);
        }
    }
    UpdateTexCoords();
}

// Without adjustSize the drawn size stays, and the new region is stretched or squeezed into it.
// The hot spot is kept in both cases.
void hgeSprite::SetTextureRect(float x, float y, float w, float h, bool adjustSize) {
    texX_ = x;
    texY_ = y;
    regionW_ = w;
    regionH_ = h;
    if (adjustSize) {
        width_ = w;
        height_ = h;
    }
    UpdateTexCoords();
}

void hgeSprite::GetTextureRect(float* x, float* y, float* w, float* h) const {
    if (x != nullptr)
        *x = texX_;
    if (y != nullptr)
        *y = texY_;
    if (w != nullptr)
        *w = regionW_;
    if (h != nullptr)
        *h = regionH_;
}

// Turns the region from texture pixels into fractions of the texture: x 32 and width 32 in a
// texture 128 wide give u 0.25 to 0.5, or 0.5 to 0.25 when flipped. Must run after any change to
// the region, the texture size or the flips. Corners go clockwise from the top left, the order
// RenderEx uses for positions.
void hgeSprite::UpdateTexCoords() {
    float u1 = texX_ / texWidth_, v1 = texY_ / texHeight_;
    float u2 = (texX_ + regionW_) / texWidth_, v2 = (texY_ + regionH_) / texHeight_;
    if (flipX_)
        std::swap(u1, u2);
    if (flipY_)
        std::swap(v1, v2);
    quad_.v[0].u = u1;
    quad_.v[0].v = v1;
    quad_.v[1].u = u2;
    quad_.v[1].v = v1;
    quad_.v[2].u = u2;
    quad_.v[2].v = v2;
    quad_.v[3].u = u1;
    quad_.v[3].v = v2;
}

// Corner -1 colours all four; any other number outside 0..3 is ignored.
void hgeSprite::SetColor(uint32_t color, int corner) {
    if (corner == -1) {
        for (hgeQuadVertex& v : quad_.v) v.color = color;
    } else if (corner >= 0 && corner < 4) {
        quad_.v[corner].color = color;
    }
}

// A corner outside 0..3, -1 included, reads corner 0, which speaks for the whole sprite only while
// its corners share one colour.
uint32_t hgeSprite::GetColor(int corner) const {
    return quad_.v[corner >= 0 && corner < 4 ? corner : 0].color;
}

void hgeSprite::GetHotSpot(float* x, float* y) const {
    if (x != nullptr)
        *x = hotX_;
    if (y != nullptr)
        *y = hotY_;
}

// The picture flips through its texture coordinates, while the hot spot's flip is worked out in
// RenderEx at each draw; the stored hot spot does not change.
void hgeSprite::SetFlip(bool x, bool y, bool flipHotSpot) {
    flipX_ = x;
    flipY_ = y;
    flipHotSpot_ = flipHotSpot;
    UpdateTexCoords();
}

void hgeSprite::GetFlip(bool* x, bool* y) const {
    if (x != nullptr)
        *x = flipX_;
    if (y != nullptr)
        *y = flipY_;
}

void hgeSprite::Render(float x, float y) {
    RenderEx(x, y, 0.0f, 1.0f, 1.0f);
}

void hgeSprite::RenderEx(float x, float y, float rotation, float hscale, float vscale) {
    if (hge_ == nullptr)
        return;
    // A vertical scale of 0 means the same as the horizontal one, so it cannot be used to flatten
    // a picture.
    if (vscale == 0.0f)
        vscale = hscale;
    // A mirrored picture with a mirrored hot spot turns about the same point of the picture.
    float hx = flipX_ && flipHotSpot_ ? width_ - hotX_ : hotX_;
    float hy = flipY_ && flipHotSpot_ ? height_ - hotY_ : hotY_;
    // Corners are measured from the hot spot, which makes it the centre of scaling and turning.
    // Width 32, hot spot 8 and scale 2 give -16 to 48; with picture and hot spot mirrored the hot
    // spot counts as 24, giving -48 to 16.
    float left = -hx * hscale, top = -hy * vscale;
    float right = (width_ - hx) * hscale, bottom = (height_ - hy) * vscale;
    if (leastWindowSize_ > 0) {
        // Along the picture's own sides, before turning: a shot's thickness stays its width.
        const float scale = hge_->Gfx_GetPixelGrid().scale;
        // The least size is in window pixels, so it is divided by the scale to get game units: 1
        // pixel at scale 0.5 needs 2 units. At scale 1 or more nothing is widened.
        if (scale < 1) {
            hgeWidenToLeast(&left, &right, leastWindowSize_ / scale);
            hgeWidenToLeast(&top, &bottom, leastWindowSize_ / scale);
        }
    }
    const float cx[4] = {left, right, right, left};
    const float cy[4] = {top, top, bottom, bottom};
    if (rotation != 0.0f) {
        // y grows downwards, so this turns the picture clockwise on screen.
        float c = std::cos(rotation), s = std::sin(rotation);
        // For a quarter turn the cosine is 0 and the sine 1, so a corner 10 to the right of the
        // hot spot lands 10 below it.
        for (int i = 0; i < 4; ++i) {
            quad_.v[i].x = x + cx[i] * c - cy[i] * s;
            quad_.v[i].y = y + cx[i] * s + cy[i] * c;
        }
    } else {
        for (int i = 0; i < 4; ++i) {
            quad_.v[i].x = x + cx[i];
            quad_.v[i].y = y + cy[i];
        }
    }
    // Each draw overwrites only the positions in quad_; texture coordinates, colours and blend
    // mode persist from the setters.
    hge_->Gfx_RenderQuad(&quad_);
}

// Gives the box of the picture at its plain size, without scale or rotation, and returns the
// caller's own rectangle.
hgeRect* hgeSprite::GetBoundingBox(float x, float y, hgeRect* rect) const {
    if (rect == nullptr)
        return nullptr;
    rect->Set(x - hotX_, y - hotY_, x - hotX_ + width_, y - hotY_ + height_);
    return rect;
}
