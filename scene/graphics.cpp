// Graphics records, collision circle lists and the direction of a vector.
#include "scene/graphics.h"

#include <cmath>
#include <new>
#include <numbers>

float AngleOf(float y, float x) {
    constexpr float kPi = std::numbers::pi_v<float>;
    // A vertical vector divides by a huge number instead of zero so that its sign survives.
    float r = x != 0.0f ? std::atan(y / x) : std::atan(y * 1e38f);
    if (x >= 0.0f && y >= 0.0f) return r;
    if (x < 0.0f && y >= 0.0f) return r + kPi;
    if (x < 0.0f && y < 0.0f) return r - kPi;
    return r + 2.0f * kPi;
}

int QELT_COLLISIONCIRCLE::AddCircle(float x, float y, float radius) {
    QELT_CIRCLE* c = new (std::nothrow) QELT_CIRCLE{x, y, radius};
    if (c == nullptr) return -1;
    return circles_.Add("", c);
}

void QELT_COLLISIONCIRCLE::RemoveCircle(int index) { circles_.Delete(index); }

void QELT_COLLISIONCIRCLE::ClearCircles() {
    while (circles_.Count() > 0) circles_.Delete(0);
}

QELT_COLLISIONCIRCLE* QELT_COLLISIONCIRCLE::TransformCircles(float hotX, float hotY,
                                                             float rotation, float x, float y,
                                                             float scale) const {
    constexpr float kPi = std::numbers::pi_v<float>;
    QELT_COLLISIONCIRCLE* out = new (std::nothrow) QELT_COLLISIONCIRCLE;
    if (out == nullptr) return nullptr;
    out->circles_.Reserve(circles_.Count());
    for (int i = 0; i < circles_.Count(); ++i) {
        const QELT_CIRCLE* c = circles_.At(i);
        if (c == nullptr) continue;
        float dx = hotX - c->x;
        float dy = hotY - c->y;
        float d = std::sqrt(dx * dx + dy * dy);
        float phi = AngleOf(dy, dx) + rotation - kPi;
        out->AddCircle(x + std::cos(phi) * d * scale, y + std::sin(phi) * d * scale,
                       c->radius * scale);
    }
    return out;
}

bool QELT_COLLISIONCIRCLE::CirclesOverlap(const QELT_COLLISIONCIRCLE* other) const {
    if (other == nullptr) return false;
    for (int i = 0; i < circles_.Count(); ++i) {
        const QELT_CIRCLE* a = circles_.At(i);
        for (int j = 0; j < other->circles_.Count(); ++j) {
            const QELT_CIRCLE* b = other->circles_.At(j);
            float dx = a->x - b->x;
            float dy = a->y - b->y;
            if (a->radius + b->radius >= std::sqrt(dx * dx + dy * dy)) return true;
        }
    }
    return false;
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
    if (!(frame > 0.0f) || !(sheet > 0.0f)) return 0;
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
