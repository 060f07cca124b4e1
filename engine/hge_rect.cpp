// hgeRect: setting, growing and testing axis-aligned rectangles.
#include "engine/hge_rect.h"

#include <cmath>

hgeRect::hgeRect(float left, float top, float right, float bottom) {
    Set(left, top, right, bottom);
}

void hgeRect::Set(float left, float top, float right, float bottom) {
    x1 = left;
    y1 = top;
    x2 = right;
    y2 = bottom;
    clean_ = false;
}

void hgeRect::Encapsulate(float x, float y) {
    if (clean_) {
        Set(x, y, x, y);
        return;
    }
    if (x < x1)
        x1 = x;
    if (x > x2)
        x2 = x;
    if (y < y1)
        y1 = y;
    if (y > y2)
        y2 = y;
}

bool hgeRect::TestPoint(float x, float y) const {
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

bool hgeRect::Intersect(const hgeRect* other) const {
    if (other == nullptr)
        return false;
    // Twice the centre distance against the sum of the extents: the same test as centre
    // distance against the half-extents, without the halving.
    float dx = std::fabs((x1 + x2) - (other->x1 + other->x2));
    float dy = std::fabs((y1 + y2) - (other->y1 + other->y2));
    return dx < std::fabs(x2 - x1) + std::fabs(other->x2 - other->x1) &&
           dy < std::fabs(y2 - y1) + std::fabs(other->y2 - other->y1);
}
