// Graphics records, collision circle lists and the direction of a vector.
#include "scene/graphics.h"

#include <cmath>
#include <new>

#include "core/angles.h"

float AngleOf(float y, float x) {
    // A vertical vector divides by a huge number instead of zero so that its sign survives.
    float r = x != 0.0f ? std::atan(y / x) : std::atan(y * 1e38f);
    if (x >= 0.0f && y >= 0.0f)
        return r;
    if (x < 0.0f && y >= 0.0f)
        return r + HALF_TURN;
    if (x < 0.0f && y < 0.0f)
        return r - HALF_TURN;
    return r + FULL_TURN;
}

int QELT_COLLISIONCIRCLE::AddCircle(float x, float y, float radius) {
    try {
        circles_.push_back(QELT_CIRCLE{x, y, radius});
        reachKnown_ = false;
        version_ += 1;
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return Count() - 1;
}

void QELT_COLLISIONCIRCLE::RemoveCircle(int index) {
    if (index < 0 || index >= Count())
        return;
    circles_.erase(circles_.begin() + index);
    reachKnown_ = false;
    version_ += 1;
}

void QELT_COLLISIONCIRCLE::ClearCircles() {
    circles_.clear();
    reachKnown_ = false;
    version_ += 1;
}

bool QELT_COLLISIONCIRCLE::TransformInto(float hotX, float hotY, float rotation, float x, float y,
                                         float scale, QELT_COLLISIONCIRCLE* out) const {
    if (out == nullptr || out == this)
        return false;
    out->circles_.clear();
    out->reachKnown_ = false;
    out->version_ += 1;
    try {
        out->circles_.reserve(circles_.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The offset from the hot spot is scaled and turned the way RenderEx turns the corners of the
    // picture. Rotation 0 has cosine 1 and sine 0 exactly, so an unturned circle lands exactly at
    // position + offset and two circles that only touch are found touching.
    float cs = std::cos(rotation), sn = std::sin(rotation);
    for (const QELT_CIRCLE& c : circles_) {
        float ox = (c.x - hotX) * scale;
        float oy = (c.y - hotY) * scale;
        out->circles_.push_back(
            QELT_CIRCLE{x + ox * cs - oy * sn, y + ox * sn + oy * cs, c.radius * scale});
    }
    return true;
}

bool QELT_COLLISIONCIRCLE::Reserve(int count) {
    try {
        circles_.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

QELT_COLLISIONCIRCLE* QELT_COLLISIONCIRCLE::TransformCircles(float hotX, float hotY, float rotation,
                                                             float x, float y, float scale) const {
    QELT_COLLISIONCIRCLE* out = new (std::nothrow) QELT_COLLISIONCIRCLE;
    if (out == nullptr)
        return nullptr;
    if (!TransformInto(hotX, hotY, rotation, x, y, scale, out)) {
        delete out;
        return nullptr;
    }
    return out;
}

bool QELT_COLLISIONCIRCLE::CirclesOverlap(const QELT_COLLISIONCIRCLE* other) const {
    if (other == nullptr)
        return false;
    for (const QELT_CIRCLE& a : circles_) {
        for (const QELT_CIRCLE& b : other->circles_) {
            float dx = a.x - b.x;
            float dy = a.y - b.y;
            if (a.radius + b.radius >= std::sqrt(dx * dx + dy * dy))
                return true;
        }
    }
    return false;
}

float QELT_COLLISIONCIRCLE::Reach(float hotX, float hotY) const {
    if (reachKnown_ && reachHotX_ == hotX && reachHotY_ == hotY)
        return reach_;
    float reach = 0;
    for (const QELT_CIRCLE& c : circles_) {
        float dx = hotX - c.x;
        float dy = hotY - c.y;
        float r = std::sqrt(dx * dx + dy * dy) + std::fabs(c.radius);
        if (r > reach)
            reach = r;
    }
    reachKnown_ = true;
    reachHotX_ = hotX;
    reachHotY_ = hotY;
    reach_ = reach;
    return reach;
}

QELT_GRAPHICS::QELT_GRAPHICS(std::string_view graphicsName, HTEXTURE texture, float x, float y,
                             float w, float h, QELT* ownerScene, float requestedSheetWidth,
                             float requestedSheetHeight, int32_t graphicsId)
    : name(graphicsName),
      id(graphicsId),
      sheetWidth(requestedSheetWidth > w ? requestedSheetWidth : w),
      sheetHeight(requestedSheetHeight > h ? requestedSheetHeight : h),
      owner(ownerScene) {
    sprite = new (std::nothrow) hgeSprite(texture, x, y, w, h);
    if (sprite != nullptr) {
        sprite->SetColor(0xFFFFFFFF, -1);
        sprite->SetBlendMode(hgeBlend::Default);
    }
}

QELT_GRAPHICS::~QELT_GRAPHICS() {
    // The sprite goes first, then the circles and the name with the members.
    delete sprite;
    sprite = nullptr;
}

namespace {
// Whole frames of the given size that fit the sheet; 0 without a frame size, and capped so that a
// nonsensical sheet cannot overflow the integer.
int FramesAcross(float sheet, float frame) {
    if (!(frame > 0.0f) || !(sheet > 0.0f))
        return 0;
    float n = std::floor(sheet / frame);
    return n < 1e9f ? static_cast<int>(n) : 1000000000;
}
}  // namespace

int QELT_GRAPHICS::Columns() const {
    return FramesAcross(sheetWidth, sprite != nullptr ? sprite->GetWidth() : 0.0f);
}

int QELT_GRAPHICS::Rows() const {
    return FramesAcross(sheetHeight, sprite != nullptr ? sprite->GetHeight() : 0.0f);
}
