// Axis-aligned rectangle with an empty ("clean") state, used for boxes and hit tests.
#pragma once

class hgeRect {
  public:
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    hgeRect() = default;
    hgeRect(float left, float top, float right, float bottom);

    // Empties the rectangle; the next Encapsulate starts it at its point.
    void Clear() { clean_ = true; }
    bool IsClean() const { return clean_; }
    void Set(float left, float top, float right, float bottom);
    void SetRadius(float x, float y, float r) { Set(x - r, y - r, x + r, y + r); }
    // Grows the rectangle to hold the point (a clean rectangle becomes that point).
    void Encapsulate(float x, float y);
    // The point lies inside or on the edge.
    bool TestPoint(float x, float y) const;
    // Strict overlap: the centres are closer on each axis than the sum of the half-extents, so
    // rectangles that only touch do not intersect; a zero-size rectangle strictly inside does.
    bool Intersect(const hgeRect* other) const;

  private:
    bool clean_ = true;
};
