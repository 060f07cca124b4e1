// The scene's collision grid: binning by position, keeping the cells current, and the search.
#include "scene/collision_grid.h"

#include <cmath>
#include <cstring>

#include "scene/graphics.h"
#include "scene/scene.h"

namespace {
// The larger of two reaches; NaN when either is, so that a nonsensical picture is never hidden.
float Wider(float a, float b) {
    return (a > b || a != a) ? a : b;
}
}  // namespace

namespace {
// The box runs from the position less the hot spot to that plus the size.
float BoxReach(float hotX, float hotY, float w, float h) {
    return Wider(Wider(std::fabs(hotX), std::fabs(w - hotX)),
                 Wider(std::fabs(hotY), std::fabs(h - hotY)));
}
}  // namespace

float CollisionExtent(const QELT_GRAPHICS* g, float absScale) {
    if (g == nullptr || g->sprite == nullptr)
        return 0.0f;
    float hotX = 0, hotY = 0;
    g->sprite->GetHotSpot(&hotX, &hotY);
    float e = BoxReach(hotX, hotY, g->sprite->GetWidth(), g->sprite->GetHeight());
    if (g->circles.Count() > 0)
        e = Wider(e, g->circles.Reach(hotX, hotY) * absScale);
    return e;
}

QELT_GRID::PICTURE_STATE QELT_GRID::StateOf(const QELT_GRAPHICS* g) {
    PICTURE_STATE state{};
    state.sprite = g->sprite;
    g->sprite->GetHotSpot(&state.hotX, &state.hotY);
    state.width = g->sprite->GetWidth();
    state.height = g->sprite->GetHeight();
    state.circlesVersion = g->circles.Version();
    return state;
}

float QELT_GRID::ReachOf(GRAPHICS_USE& use) const {
    const QELT_GRAPHICS* g = use.graphics;
    if (g == nullptr || g->sprite == nullptr)
        return 0.0f;
    PICTURE_STATE now = StateOf(g);
    if (use.known && std::memcmp(&now, &use.state, sizeof now) == 0)
        return use.reach;
    use.known = true;
    use.state = now;
    use.reach = BoxReach(now.hotX, now.hotY, now.width, now.height);
    if (g->circles.Count() > 0)
        use.reach = use.scaleKnown
                        ? Wider(use.reach, g->circles.Reach(now.hotX, now.hotY) * use.maxScale)
                        : NAN;
    return use.reach;
}

void QELT_GRID::Reset() {
    for (std::vector<QELT_OBJECT*>& cell : cells_) {
        for (QELT_OBJECT* o : cell) o->gridCell_ = -1;
        cell.clear();
    }
    graphics_.clear();
    prefix_.clear();
    built_ = false;
    count_ = 0;
}

void QELT_GRID::Start(std::string_view prefix) {
    Reset();
    cells_.resize(kOutside + 1);
    prefix_ = std::string(prefix);
    built_ = true;
}

int QELT_GRID::CellOf(float x, float y) {
    // Multiplying by a power of two and flooring keep the order of positions, so an object
    // within a search's span always lies in a cell the search takes.
    float column = std::floor((x - kLeft) * (1.0f / kCell));
    float row = std::floor((y - kTop) * (1.0f / kCell));
    if (!(column >= 0.0f && column < kColumns && row >= 0.0f && row < kRows))
        return kOutside;  // NaN lands here too
    return static_cast<int>(row) * kColumns + static_cast<int>(column);
}

void QELT_GRID::Attach(QELT_OBJECT* o, int cell) {
    std::vector<QELT_OBJECT*>& list = cells_[static_cast<std::size_t>(cell)];
    o->gridCell_ = cell;
    o->gridSlot_ = static_cast<int32_t>(list.size());
    list.push_back(o);
}

void QELT_GRID::Detach(QELT_OBJECT* o) {
    std::vector<QELT_OBJECT*>& list = cells_[static_cast<std::size_t>(o->gridCell_)];
    QELT_OBJECT* last = list.back();
    list[static_cast<std::size_t>(o->gridSlot_)] = last;
    last->gridSlot_ = o->gridSlot_;
    list.pop_back();
    o->gridCell_ = -1;
}

void QELT_GRID::Add(QELT_OBJECT* o) {
    if (!built_ || o->gridCell_ >= 0)
        return;
    Attach(o, CellOf(o->x_, o->y_));
    count_ += 1;
    GRAPHICS_USE* use = UseOf(o->graphics_);
    if (use != nullptr) {
        use->objects += 1;
    } else {
        graphics_.push_back(GRAPHICS_USE{.graphics = o->graphics_, .objects = 1});
    }
    NoteScale(o);
}

QELT_GRID::GRAPHICS_USE* QELT_GRID::UseOf(const QELT_GRAPHICS* graphics) {
    for (GRAPHICS_USE& use : graphics_)
        if (use.graphics == graphics)
            return &use;
    return nullptr;
}

void QELT_GRID::Remove(QELT_OBJECT* o) {
    if (o->gridCell_ < 0)
        return;
    Detach(o);
    count_ -= 1;
    for (std::size_t i = 0; i < graphics_.size(); ++i) {
        if (graphics_[i].graphics == o->graphics_) {
            if (--graphics_[i].objects == 0) {
                graphics_[i] = graphics_.back();
                graphics_.pop_back();
            }
            return;
        }
    }
}

void QELT_GRID::Place(QELT_OBJECT* o) {
    int cell = CellOf(o->x_, o->y_);
    if (o->gridCell_ < 0 || cell == o->gridCell_)
        return;
    Detach(o);
    Attach(o, cell);
}

void QELT_GRID::NoteScale(const QELT_OBJECT* o) {
    GRAPHICS_USE* use = UseOf(o->graphics_);
    if (use == nullptr)
        return;
    float s = std::fabs(static_cast<float>(o->scale));
    if (s != s)
        use->scaleKnown = false;
    else if (s > use->maxScale)
        use->maxScale = s;
    else
        return;
    use->known = false;  // the reach grows with the scale
}

float QELT_GRID::FarthestReach() const {
    float farthest = 0;
    for (GRAPHICS_USE& use : graphics_) farthest = Wider(farthest, ReachOf(use));
    return farthest;
}

bool QELT_GRID::Gather(float x, float y, float reach, std::vector<QELT_OBJECT*>* out) const {
    // Two objects touch only when each axis of their distance is within the sum of their
    // reaches; the share and the pixel on top keep rounding from ever losing a pair that
    // touches. Far beyond the playfield the bound is worth nothing, and the caller walks.
    float span = (reach + FarthestReach()) * 1.01f + 1.0f;
    if (!(span < 1.0e6f) || !std::isfinite(x) || !std::isfinite(y))
        return false;
    auto clamp = [](float v, int n) {
        return v < 0.0f ? 0 : v >= static_cast<float>(n) ? n - 1 : static_cast<int>(v);
    };
    int c0 = clamp(std::floor((x - span - kLeft) * (1.0f / kCell)), kColumns);
    int c1 = clamp(std::floor((x + span - kLeft) * (1.0f / kCell)), kColumns);
    int r0 = clamp(std::floor((y - span - kTop) * (1.0f / kCell)), kRows);
    int r1 = clamp(std::floor((y + span - kTop) * (1.0f / kCell)), kRows);
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            const std::vector<QELT_OBJECT*>& cell =
                cells_[static_cast<std::size_t>(r * kColumns + c)];
            out->insert(out->end(), cell.begin(), cell.end());
        }
    }
    const std::vector<QELT_OBJECT*>& outside = cells_[kOutside];
    out->insert(out->end(), outside.begin(), outside.end());
    return true;
}
