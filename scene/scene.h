// Scene objects and the scene container: indexes by id, name and depth, drawing and queries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/namelist.h"
#include "engine/hge_rect.h"
#include "engine/hge_types.h"
#include "scene/collision_grid.h"
#include "scene/graphics.h"
#include "scene/object_record.h"

class QELT;
class QELT_OBJECT;

// The drawing and collision scale of an object, about its hot spot. It reads as a float; setting
// it tells the scene's collision grid, which bounds its searches by the largest scale of each
// picture.
class QELT_SCALE {
  public:
    explicit QELT_SCALE(QELT_OBJECT* object) : object_(object) {}
    QELT_SCALE(const QELT_SCALE&) = delete;
    QELT_SCALE& operator=(const QELT_SCALE& other) { return *this = static_cast<float>(other); }
    inline QELT_SCALE& operator=(float value);
    QELT_SCALE& operator*=(float factor) { return *this = value_ * factor; }
    QELT_SCALE& operator+=(float step) { return *this = value_ + step; }
    QELT_SCALE& operator-=(float step) { return *this = value_ - step; }
    operator float() const { return value_; }

  private:
    float value_ = 1.0f;
    QELT_OBJECT* object_;  // the object it belongs to
};

// Animation flags of a scene object.
namespace QELT_ANIM {
constexpr uint32_t Loop = 1;        // keep going past the stop cell
constexpr uint32_t PingPong = 2;    // bounce at the ends of the row instead of wrapping
constexpr uint32_t RandomCell = 4;  // jump to a random column at each advance
constexpr uint32_t RandomTiming = 8;
}  // namespace QELT_ANIM

// Key of the drawing order and the hit list: the value truncated toward zero to n, the text of
// n + 1000000000 padded with "0" to 11 characters, then the decimal id. Keys order by the
// truncated value, then by the id compared as text (id 12 before id 5). Values below
// -1000000000 count as -1000000000 so that the key stays a plain run of digits.
std::string DepthKey(int32_t id, float value);

// A named, positioned instance of one graphics record, created by QELT::AddObject. The fields
// without accessors are set directly by the rule or screen that placed the object.
class QELT_OBJECT {
  public:
    QELT_OBJECT(std::string_view name, QELT_GRAPHICS* graphics, float x, float y, int32_t id,
                QELT* owner);
    QELT_OBJECT(const QELT_OBJECT&) = delete;
    QELT_OBJECT& operator=(const QELT_OBJECT&) = delete;

    // Position of the sprite's hot spot on the screen. An object in the scene's collision grid
    // tells the grid; nothing else of the scene depends on the position.
    void SetX(float value) {
        x_ = value;
        if (gridCell_ >= 0)
            Regrid();
    }
    void SetY(float value) {
        y_ = value;
        if (gridCell_ >= 0)
            Regrid();
    }
    float X() const { return x_; }
    float Y() const { return y_; }
    const std::string& Name() const { return name_; }
    QELT* Owner() const { return owner_; }
    int32_t Id() const { return id_; }
    QELT_GRAPHICS* Graphics() const { return graphics_; }
    float Depth() const { return depth_; }

  private:
    friend class QELT;
    friend class QELT_GRID;
    friend class QELT_SCALE;
    void Regrid();
    void Rescaled();
    float x_, y_;

  public:
    int32_t tick = 0;       // draws since the last cell advance
    int32_t stopCell = 0;   // cell where a non-looping animation stops; set it when enabling one
    int32_t direction = 0;  // 0 steps cells forward, 1 backward

  private:
    std::string name_;
    QELT* owner_;
    int32_t id_;

  public:
    QELT_RECORD record;  // the game record shown, with its kind (see AsEnemy and the rest)
    bool visible = true;
    bool active = true;  // only active objects collide and are collected
    float rotation = 0;  // radians, clockwise on screen, about the hot spot
    QELT_SCALE scale{this};
    bool useColor = false;
    uint32_t color = 0xFFFFFFFF;

  private:
    QELT_GRAPHICS* graphics_;  // shared, not owned; may be null
    float depth_;              // lower depths are drawn first
    int32_t gridCell_ = -1;    // cell of the owner's collision grid holding it; -1: not indexed
    int32_t gridSlot_ = 0;     // its place in that cell's list
    // When the object took its name: among equal names the scene's name index puts the newest
    // first, so the name and this order objects exactly as that index does.
    uint64_t nameStamp_ = 0;

  public:
    int32_t row = 0;
    int32_t cell = 0;
    int32_t period = 0;  // draws per cell advance; 0: not animated
    uint32_t flags = 0;  // QELT_ANIM bits
};

QELT_SCALE& QELT_SCALE::operator=(float value) {
    value_ = value;
    if (object_->gridCell_ >= 0)
        object_->Rescaled();
    return *this;
}

// The object's record when it is of that kind; null for a null object, one without a record or
// one showing another kind. Every rule reads a record through these.
inline LIVE_ENEMY* AsEnemy(const QELT_OBJECT* object) {
    return object != nullptr ? object->record.Enemy() : nullptr;
}
inline LIVE_MISSILE* AsMissile(const QELT_OBJECT* object) {
    return object != nullptr ? object->record.Missile() : nullptr;
}
inline LIVE_ITEM* AsItem(const QELT_OBJECT* object) {
    return object != nullptr ? object->record.Item() : nullptr;
}
inline EARNED_ACHI* AsAchievement(const QELT_OBJECT* object) {
    return object != nullptr ? object->record.Achievement() : nullptr;
}

// A scene. Owns its graphics records and its objects; does not own the records objects point to.
class QELT {
  public:
    QELT();
    // Destroys the objects and graphics records still in the scene.
    ~QELT();
    QELT(const QELT&) = delete;
    QELT& operator=(const QELT&) = delete;

    // A new graphics record registered under its id and name. An id of 0 or below, or one whose
    // text is already a key of the graphics, takes last graphics id + 1.
    QELT_GRAPHICS* AddGraphics(std::string_view name, HTEXTURE texture, float x, float y, float w,
                               float h, float sheetWidth, float sheetHeight, int32_t id);
    // Earliest graphics record with exactly this name, or null.
    QELT_GRAPHICS* FindGraphics(std::string_view name) const;

    // A new object (graphics may be null) at depth y. An id of 0 or below takes last object
    // id + 1; a positive id is used as given (it may repeat) and raises last object id.
    QELT_OBJECT* AddObject(std::string_view name, QELT_GRAPHICS* graphics, float x, float y,
                           int32_t id);
    // Takes the object out of every index, leaving null entries in the selection and the hit
    // list so a caller walking them by index may go on, and destroys it unless keep (then the
    // caller owns it). Nothing happens for null or an object not in this scene.
    void RemoveObject(QELT_OBJECT* object, bool keep);
    // Removes every object, then restarts object ids at 1.
    void RemoveAllObjects(bool keep);
    // Object with exactly this name (the newest of equals), or null.
    QELT_OBJECT* FindObject(std::string_view name) const;
    int ObjectCount() const { return objectsById.Count(); }
    // Object at the index in creation order, or null out of range.
    QELT_OBJECT* ObjectAt(int index) const { return objectsById.At(index); }

    // Each does nothing for null or an object not in the index it checks.
    void SetDepth(QELT_OBJECT* object, float depth);
    void RenameObject(QELT_OBJECT* object, std::string_view name);
    void MoveObject(QELT_OBJECT* object, float x, float y);

    // Draws the objects in depth order, stepping their animations.
    void Render();

    static float Distance(float x1, float y1, float x2, float y2);

    // Cursors: a value above 0 resumes at that position of the by-name index; 0, below 0 or no
    // cursor starts at the prefix's run. On return the cursor holds the position of the object
    // returned, or -1 when the run was searched to its end. Pass the position + 1 for the next.

    // An object of the prefix within the radius of (x, y) (inactive ones too): the first met in
    // name order, or with nearest the closest (ties: the first in name order). Null when none.
    QELT_OBJECT* FindNear(std::string_view prefix, bool nearest, float x, float y, float radius,
                          int* cursor = nullptr, const QELT_OBJECT* exclude = nullptr);
    // FindNear around the object, excluding it; null for a null object.
    QELT_OBJECT* FindNearObject(const QELT_OBJECT* object, std::string_view prefix, float radius,
                                bool nearest, int* cursor = nullptr);
    // Fills the hit list with the objects FindNear finds (only the nearest with nearest), ordered
    // by truncated distance, then id text. Returns its count.
    int CollectNear(std::string_view prefix, bool nearest, float x, float y, float radius,
                    const QELT_OBJECT* exclude = nullptr);
    // CollectNear around the object, excluding it; 0 for a null object.
    int CollectNearObject(const QELT_OBJECT* object, std::string_view prefix, float radius,
                          bool nearest);
    int HitCount() const { return hitList.Count(); }
    // Object at the index of the hit list; null out of range or where an object was removed.
    QELT_OBJECT* HitAt(int index) const { return hitList.At(index); }

    // First active object of the prefix colliding with the object: by circles when both have
    // them, else by strictly overlapping boxes. Null when none, or for an object without a sprite.
    QELT_OBJECT* FindColliding(const QELT_OBJECT* object, std::string_view prefix,
                               int* cursor = nullptr);
    // FindColliding with the caller's test put to each candidate before any geometry: the first
    // active object of the prefix in name order that passes the test and collides, or null. The
    // test takes a QELT_OBJECT* and must not change the scene; a cheap test (which side a missile
    // is on) spares the placing of every candidate it turns away. A long run is searched
    // through the collision grid (see kGridFrom), which finds the same object as the walk.
    template <typename TEST>
    QELT_OBJECT* FindCollidingWhere(const QELT_OBJECT* object, std::string_view prefix, TEST test);
    // Fills the selection with the active objects of the prefix, in name order. Returns its count.
    int CollectByPrefix(std::string_view prefix, bool firstOnly,
                        const QELT_OBJECT* exclude = nullptr);
    // Fills the selection with the active objects of the prefix whose box strictly overlaps the
    // rectangle; 0 for a null rectangle. Returns its count.
    int CollectInRect(const hgeRect* rect, std::string_view prefix,
                      const QELT_OBJECT* exclude = nullptr, bool firstOnly = false);
    int SelectedCount() const { return selection.Count(); }
    // Object at the index of the selection; null out of range or where an object was removed.
    QELT_OBJECT* SelectedAt(int index) const { return selection.At(index); }

    // The object's unrotated, unscaled box at its position; false (box cleared) for a null object
    // or one without a graphics record or sprite.
    static bool ObjectBox(const QELT_OBJECT* object, hgeRect* box);

    NAMELIST<QELT_OBJECT> objectsById{false, true};  // creation order, key = decimal id; owns
    NAMELIST<QELT_OBJECT> objectsByName{true, false};
    NAMELIST<QELT_OBJECT> drawOrder{true, false};       // key = DepthKey(id, depth)
    NAMELIST<QELT_OBJECT> hitList{true, false};         // key = DepthKey(id, distance)
    NAMELIST<QELT_OBJECT> selection{false, false};      // key = decimal id, in finding order
    NAMELIST<QELT_GRAPHICS> graphicsById{false, true};  // creation order; owns
    NAMELIST<QELT_GRAPHICS> graphicsByName{false, false};
    int32_t lastObjectId = 0;
    int32_t lastGraphicsId = 0;
    float viewX = 0, viewY = 0;  // added to every object's position when drawing

    // A run of at least this many objects is searched for collisions through the grid; below it
    // the walk costs less than keeping the cells.
    static constexpr int kGridFrom = 32;

  private:
    friend class QELT_OBJECT;
    void StepAnimation(QELT_OBJECT* object);
    int FirstOfRun(std::string_view prefix, const int* cursor) const;
    bool ScreenCircles(const QELT_OBJECT* object, QELT_COLLISIONCIRCLE* out) const;

    // What a collision search needs of the object searching, worked out once per search.
    struct PROBE {
        const QELT_OBJECT* object = nullptr;
        hgeRect box;
        bool haveCircles = false;  // it has circles, and mine_ has room for them
        bool placed = false;       // they are placed in mine_
        float reach = 0;           // how far they reach from its position
    };
    // False (nothing can collide) for an object without a sprite.
    bool BeginProbe(const QELT_OBJECT* object, PROBE* probe);
    // Whether a candidate that has a sprite collides with the probe's object.
    bool Touches(PROBE& probe, const QELT_OBJECT* candidate);
    // The candidate is neither null nor the object searching, is active and has a sprite.
    static bool MayCollide(const QELT_OBJECT* candidate, const QELT_OBJECT* object) {
        return candidate != nullptr && candidate != object && candidate->active &&
               candidate->graphics_ != nullptr && candidate->graphics_->sprite != nullptr;
    }

    // Whether a comes before b in the name index.
    static bool NameOrderBefore(const QELT_OBJECT* a, const QELT_OBJECT* b) {
        int order = a->name_.compare(b->name_);
        return order < 0 || (order == 0 && a->nameStamp_ > b->nameStamp_);
    }
    // Fills candidates_ from the grid for a search of the prefix's run, indexing the run first
    // when it is long enough and the grid holds no longer one. False when the run is to be
    // walked: then [first, end) is the run.
    bool GatherCandidates(const PROBE& probe, std::string_view prefix, int* first, int* end);

    // Reused by FindColliding so that testing a family allocates nothing once warmed up.
    QELT_COLLISIONCIRCLE mine_;
    QELT_COLLISIONCIRCLE theirs_;
    QELT_GRID grid_;
    std::vector<QELT_OBJECT*> candidates_;
    uint64_t nameStamps_ = 0;  // the last name stamp given
};

template <typename TEST>
QELT_OBJECT* QELT::FindCollidingWhere(const QELT_OBJECT* object, std::string_view prefix,
                                      TEST test) {
    PROBE probe;
    if (!BeginProbe(object, &probe))
        return nullptr;
    int first = 0, end = 0;
    if (GatherCandidates(probe, prefix, &first, &end)) {
        // The grid hands out the objects within reach in no order: the earliest in name order
        // that passes is the one the walk would have met first. Candidates after the best so far
        // need no testing.
        QELT_OBJECT* best = nullptr;
        for (QELT_OBJECT* c : candidates_)
            if ((best == nullptr || NameOrderBefore(c, best)) && MayCollide(c, object) && test(c) &&
                Touches(probe, c))
                best = c;
        return best;
    }
    for (int i = first; i < end; ++i) {
        QELT_OBJECT* c = objectsByName.At(i);
        if (MayCollide(c, object) && test(c) && Touches(probe, c))
            return c;
    }
    return nullptr;
}
