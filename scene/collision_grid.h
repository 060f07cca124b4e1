// The scene's collision grid: the objects of one name prefix binned by position, so that a
// collision search looks only at the cells within reach instead of walking the whole run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QELT_OBJECT;
class QELT_GRAPHICS;
class hgeSprite;

// How far from its position an object of the picture can touch anything: its unrotated,
// unscaled box (the box test) or its circles at the scale (the circle test), whichever reaches
// farther along either axis. 0 for a picture without a sprite, which touches nothing; NaN or
// infinity when the picture or the scale is nonsensical.
float CollisionExtent(const QELT_GRAPHICS* graphics, float absScale);

// Kept by a scene, which adds, removes and renames the objects through it. Objects report their
// own moves and scale changes (QELT_OBJECT::SetX, SetY and scale), so the grid is always current
// without being rebuilt. The pictures' hot spots, sizes and circles may change behind its back;
// the reach of every picture indexed is therefore worked out anew for each search.
class QELT_GRID {
  public:
    QELT_GRID() = default;
    QELT_GRID(const QELT_GRID&) = delete;
    QELT_GRID& operator=(const QELT_GRID&) = delete;

    // Whether the grid holds exactly the objects whose names begin with the prefix.
    bool Indexes(std::string_view prefix) const { return built_ && prefix == prefix_; }
    int Count() const { return count_; }
    // Forgets every object, then indexes nothing until the caller adds the objects of the new
    // prefix's run.
    void Start(std::string_view prefix);
    // Forgets every object and indexes nothing.
    void Reset();
    // Whether an object of this name belongs to the grid.
    bool Takes(std::string_view name) const { return built_ && name.starts_with(prefix_); }
    void Add(QELT_OBJECT* object);
    void Remove(QELT_OBJECT* object);
    // Moves an indexed object to the cell of its position.
    void Place(QELT_OBJECT* object);
    // Takes note of an indexed object's new scale.
    void NoteScale(const QELT_OBJECT* object);

    // Appends every indexed object that can touch an object at (x, y) reaching `reach`, in no
    // particular order. False (nothing appended) when no bound can be put on the search, because
    // a position, a scale or a picture is not finite: the caller walks the run instead.
    bool Gather(float x, float y, float reach, std::vector<QELT_OBJECT*>* out) const;

  private:
    // Cells of 32 pixels over the playfield and a good margin around it; objects outside (or at
    // no finite position) share one extra list that every search takes whole.
    static constexpr float kCell = 32.0f;
    static constexpr float kLeft = -512.0f, kTop = -512.0f;
    static constexpr int kColumns = 64, kRows = 56;
    static constexpr int kOutside = kColumns * kRows;

    static int CellOf(float x, float y);
    float FarthestReach() const;
    void Detach(QELT_OBJECT* object);
    void Attach(QELT_OBJECT* object, int cell);

    // What a picture's reach is worked out from. Compared bit for bit, so that even a value that
    // is not a number counts as unchanged when it stays the same.
    struct PICTURE_STATE {
        const hgeSprite* sprite;
        float hotX, hotY, width, height;
        uint32_t circlesVersion;
        uint32_t zero;  // fills the padding, so that no byte compared is left undefined
    };
    static_assert(sizeof(PICTURE_STATE) == sizeof(void*) + 6 * sizeof(float));
    // A picture shown by indexed objects, with its reach as last worked out: the search asks the
    // picture for its state each time and reuses the reach while nothing changed.
    struct GRAPHICS_USE {
        const QELT_GRAPHICS* graphics;
        int objects;             // indexed objects showing it
        float maxScale = 0;      // largest |scale| any of them had since the first was indexed
        bool scaleKnown = true;  // false once a scale was not a number
        bool known = false;      // state and reach hold what was last worked out
        PICTURE_STATE state{};
        float reach = 0;  // at maxScale
    };
    static PICTURE_STATE StateOf(const QELT_GRAPHICS* graphics);
    // The picture's reach at the largest scale of its objects, worked out again only when the
    // picture or that scale changed.
    float ReachOf(GRAPHICS_USE& use) const;
    GRAPHICS_USE* UseOf(const QELT_GRAPHICS* graphics);

    std::string prefix_;
    bool built_ = false;
    int count_ = 0;
    std::vector<std::vector<QELT_OBJECT*>> cells_;  // kOutside cells, then the outside list
    mutable std::vector<GRAPHICS_USE> graphics_;
};
