// Graphics records: one shared sprite per picture, its animation sheet and collision circles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/hge_sprite.h"
#include "engine/hge_types.h"

class QELT;

// Direction of the vector (x, y) in radians, y pointing down the screen. The third quadrant comes
// out negative (-pi..-pi/2) and the fourth above 3pi/2; both name the right direction for sine,
// cosine and sprite rotation, but a caller comparing two angles must allow for both forms.
float AngleOf(float y, float x);

// One circle: centre and radius in pixels. In a graphics record the centre is measured from the
// top-left corner of the sprite's frame; in a transformed list it is a screen position.
struct QELT_CIRCLE {
    float x = 0, y = 0, radius = 0;
};

// An ordered list of circles, in insertion order; it owns its entries.
class QELT_COLLISIONCIRCLE {
  public:
    QELT_COLLISIONCIRCLE() = default;
    QELT_COLLISIONCIRCLE(const QELT_COLLISIONCIRCLE&) = delete;
    QELT_COLLISIONCIRCLE& operator=(const QELT_COLLISIONCIRCLE&) = delete;

    // Index of the new circle, or -1 when its entry cannot be allocated.
    int AddCircle(float x, float y, float radius);
    // An index below 0 or not below the count is ignored.
    void RemoveCircle(int index);
    void ClearCircles();
    int Count() const { return static_cast<int>(circles_.size()); }
    // Circle at the index, or null when out of range.
    const QELT_CIRCLE* CircleAt(int index) const {
        return index >= 0 && index < Count() ? &circles_[static_cast<std::size_t>(index)] : nullptr;
    }

    // The circles placed for an object drawn at (x, y), turned by the rotation about the hot spot
    // and scaled, the way RenderEx places the sprite. The caller owns and deletes the new list;
    // null only when it cannot be allocated.
    QELT_COLLISIONCIRCLE* TransformCircles(float hotX, float hotY, float rotation, float x, float y,
                                           float scale) const;
    // The same placement written into an existing list (its old circles are dropped), so that a
    // caller testing many objects can reuse one list. Returns false when memory runs out.
    bool TransformInto(float hotX, float hotY, float rotation, float x, float y, float scale,
                       QELT_COLLISIONCIRCLE* out) const;
    // Room for this many circles, so that placing as many into the list cannot run out of memory
    // later. False when the room cannot be had.
    bool Reserve(int count);
    // True when any circle of this list touches or overlaps any circle of the other; false for a
    // null or empty list.
    bool CirclesOverlap(const QELT_COLLISIONCIRCLE* other) const;
    // How far the circles reach from the hot spot at scale 1: no transformed circle lies beyond
    // this distance times the scale from the object's position. 0 for an empty list.
    float Reach(float hotX, float hotY) const;
    // Changes whenever the circles do, so that a caller may keep what it worked out from them.
    uint32_t Version() const { return version_; }

  private:
    std::vector<QELT_CIRCLE> circles_;
    // Reach is asked for every candidate of every collision test; the last answer is kept until
    // the circles or the hot spot change.
    mutable bool reachKnown_ = false;
    mutable float reachHotX_ = 0, reachHotY_ = 0, reach_ = 0;
    uint32_t version_ = 0;
};

// A picture: created and registered only by QELT::AddGraphics, found by QELT::FindGraphics, and
// shared by every object that shows it. Lives until the program ends.
class QELT_GRAPHICS {
  public:
    // The sprite is cut from the texture region (x, y, w, h); its colour starts white on all four
    // corners, its blend mode the engine default and its hot spot (0, 0). The sheet is at least
    // one frame in each direction. The record does not own the texture.
    QELT_GRAPHICS(std::string_view name, HTEXTURE texture, float x, float y, float w, float h,
                  QELT* owner, float sheetWidth, float sheetHeight, int32_t id);
    ~QELT_GRAPHICS();
    QELT_GRAPHICS(const QELT_GRAPHICS&) = delete;
    QELT_GRAPHICS& operator=(const QELT_GRAPHICS&) = delete;

    // Animation cells across and down the sheet (floor of sheet size / frame size; 0 when the
    // frame has no size).
    int Columns() const;
    int Rows() const;

    std::string name;
    int32_t id = 0;
    hgeSprite* sprite = nullptr;  // owned; null when it could not be built
    QELT_COLLISIONCIRCLE circles;
    float sheetWidth = 0;
    float sheetHeight = 0;
    QELT* owner = nullptr;  // the scene that registered the record; not owned
};
