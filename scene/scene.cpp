// Scene objects and scenes: the indexes, drawing with the animation step, and the queries.
#include "scene/scene.h"

#include <cmath>
#include <new>

#include "core/sequence.h"
#include "engine/hge_sprite.h"

std::string DepthKey(int32_t id, float value) {
    // Eleven digits hold every layer from -1000000000 to 98999999999; outside that the text
    // would gain a sign or a digit and stop sorting by value.
    int64_t n = 0;
    if (value >= 98999999999.0f)
        n = 98999999999LL;
    else if (value <= -1000000000.0f)
        n = -1000000000LL;
    else if (value == value)              // NaN counts as 0
        n = static_cast<int64_t>(value);  // truncates toward zero
    std::string digits = std::to_string(n + 1000000000LL);
    std::string key(digits.size() < 11 ? 11 - digits.size() : 0, '0');
    key += digits;
    key += std::to_string(id);
    return key;
}

QELT_OBJECT::QELT_OBJECT(std::string_view objectName, QELT_GRAPHICS* objectGraphics, float px,
                         float py, int32_t objectId, QELT* ownerScene)
    : x_(px),
      y_(py),
      name_(objectName),
      owner_(ownerScene),
      id_(objectId),
      graphics_(objectGraphics),
      depth_(py) {}

void QELT_OBJECT::Regrid() {
    owner_->grid_.Place(this);
}

void QELT_OBJECT::Rescaled() {
    owner_->grid_.NoteScale(this);
}

namespace {
// The id after the last one. Counting past the largest id wraps instead of overflowing; only a
// caller forcing huge ids could get there.
int32_t NextId(int32_t last) {
    return static_cast<int32_t>(static_cast<uint32_t>(last) + 1u);
}
}  // namespace

QELT::QELT() = default;
QELT::~QELT() = default;

QELT_GRAPHICS* QELT::AddGraphics(std::string_view name, HTEXTURE texture, float x, float y, float w,
                                 float h, float sheetWidth, float sheetHeight, int32_t id) {
    if (id <= 0 || graphicsById.Find(std::to_string(id)) >= 0)
        id = lastGraphicsId = NextId(lastGraphicsId);
    else if (id > lastGraphicsId)
        lastGraphicsId = id;
    QELT_GRAPHICS* g = new (std::nothrow)
        QELT_GRAPHICS(name, texture, x, y, w, h, this, sheetWidth, sheetHeight, id);
    if (g == nullptr)
        return nullptr;
    graphicsById.Add(std::to_string(id), g);
    graphicsByName.Add(name, g);
    return g;
}

QELT_GRAPHICS* QELT::FindGraphics(std::string_view name) const {
    return graphicsByName.At(graphicsByName.Find(name));
}

QELT_OBJECT* QELT::AddObject(std::string_view name, QELT_GRAPHICS* graphics, float x, float y,
                             int32_t id) {
    if (id <= 0)
        id = lastObjectId = NextId(lastObjectId);
    else if (id > lastObjectId)
        lastObjectId = id;
    QELT_OBJECT* o = new (std::nothrow) QELT_OBJECT(name, graphics, x, y, id, this);
    if (o == nullptr)
        return nullptr;
    objectsById.Add(std::to_string(id), o);
    objectsByName.Add(name, o);
    o->nameStamp_ = ++nameStamps_;
    drawOrder.Add(DepthKey(id, o->depth_), o);
    if (grid_.Takes(o->name_))
        grid_.Add(o);
    return o;
}

void QELT::RemoveObject(QELT_OBJECT* object, bool keep) {
    int at = objectsById.FindRecord(object);
    if (at < 0)
        return;
    objectsById.Take(at);
    grid_.Remove(object);
    objectsByName.Take(objectsByName.FindNamed(object->name_, object));
    drawOrder.Take(drawOrder.FindNamed(DepthKey(object->id_, object->depth_), object));
    // The entries stay so that a caller walking a result by index keeps its positions.
    for (int i = 0; i < selection.Count(); ++i)
        if (selection.At(i) == object)
            selection.Attach(i, nullptr);
    for (int i = 0; i < hitList.Count(); ++i)
        if (hitList.At(i) == object)
            hitList.Attach(i, nullptr);
    if (!keep)
        delete object;
}

void QELT::RemoveAllObjects(bool keep) {
    // The same as removing the first object by id until none is left, without the quadratic
    // cost: every non-null entry of the selection and the hit list is one of these objects.
    for (int i = 0; i < selection.Count(); ++i) selection.Attach(i, nullptr);
    for (int i = 0; i < hitList.Count(); ++i) hitList.Attach(i, nullptr);
    grid_.Reset();
    objectsByName.Clear();
    drawOrder.Clear();
    while (objectsById.Count() > 0) {
        QELT_OBJECT* o = objectsById.Take(objectsById.Count() - 1);
        if (!keep)
            delete o;
    }
    lastObjectId = 0;
}

QELT_OBJECT* QELT::FindObject(std::string_view name) const {
    return objectsByName.At(objectsByName.Find(name));
}

void QELT::SetDepth(QELT_OBJECT* object, float depth) {
    if (object == nullptr)
        return;
    int at = drawOrder.FindNamed(DepthKey(object->id_, object->depth_), object);
    if (at < 0)
        return;
    drawOrder.Take(at);
    object->depth_ = depth;
    drawOrder.Add(DepthKey(object->id_, depth), object);
}

void QELT::RenameObject(QELT_OBJECT* object, std::string_view name) {
    if (object == nullptr)
        return;
    int at = objectsByName.FindNamed(object->name_, object);
    if (at < 0)
        return;
    objectsByName.Take(at);
    object->name_ = std::string(name);
    objectsByName.Add(object->name_, object);
    object->nameStamp_ = ++nameStamps_;
    // The new name may take the object into the grid's run or out of it.
    if (grid_.Takes(object->name_))
        grid_.Add(object);
    else
        grid_.Remove(object);
}

void QELT::MoveObject(QELT_OBJECT* object, float x, float y) {
    if (object == nullptr)
        return;
    if (drawOrder.FindNamed(DepthKey(object->id_, object->depth_), object) < 0)
        return;
    object->SetX(x);
    object->SetY(y);
}

void QELT::StepAnimation(QELT_OBJECT* o) {
    const QELT_GRAPHICS* g = o->graphics_;
    float w = g->sprite->GetWidth();
    float h = g->sprite->GetHeight();
    int columns = g->Columns();
    int rows = g->Rows();
    if (o->period > 0) {
        if (o->flags & QELT_ANIM::RandomTiming)
            o->tick = RandomBelow(o->period) == 0 ? o->period : 0;
        else
            o->tick += 1;
        if (o->tick % o->period == 0) {
            o->tick = 0;
            if (o->flags & QELT_ANIM::RandomCell) {
                o->cell = RandomBelow(columns);
            } else {
                int last = columns - 1;
                if (o->direction == 0)
                    o->cell += 1;
                else if (o->direction == 1)
                    o->cell -= 1;
                if (o->flags & QELT_ANIM::PingPong) {
                    if (o->cell > last) {
                        o->cell = last - 1;
                        o->direction = o->direction == 0 ? 1 : 0;
                    } else if (o->cell < 0) {
                        o->cell = 1;
                        o->direction = o->direction == 0 ? 1 : 0;
                    }
                }
                if (o->cell > last)
                    o->cell = 0;
                if (o->cell < 0)
                    o->cell = last;
            }
            if (!(o->flags & QELT_ANIM::Loop) && o->cell == o->stopCell)
                o->period = 0;
        }
    }
    // A row off the sheet (rows run 0..rows-1) starts again at the top.
    if (o->row >= rows || o->row < 0)
        o->row = 0;
    g->sprite->SetTextureRect(static_cast<float>(o->cell) * w, static_cast<float>(o->row) * h, w,
                              h);
}

void QELT::Render() {
    for (int i = 0; i < drawOrder.Count(); ++i) {
        QELT_OBJECT* o = drawOrder.At(i);
        if (o == nullptr || o->graphics_ == nullptr || o->graphics_->sprite == nullptr)
            continue;
        StepAnimation(o);
        if (!o->visible)
            continue;
        hgeSprite* sprite = o->graphics_->sprite;
        // Objects of one picture share the sprite, so without its own colour an object shows
        // whatever colour the sprite was given last.
        if (o->useColor)
            sprite->SetColor(o->color, -1);
        sprite->RenderEx(o->x_ + viewX, o->y_ + viewY, o->rotation, o->scale, 0.0f);
    }
}

float QELT::Distance(float x1, float y1, float x2, float y2) {
    float dx = x1 - x2;
    float dy = y1 - y2;
    return std::sqrt(dx * dx + dy * dy);
}

int QELT::FirstOfRun(std::string_view prefix, const int* cursor) const {
    if (cursor != nullptr && *cursor > 0)
        return *cursor;
    return objectsByName.Insertion(prefix);
}

QELT_OBJECT* QELT::FindNear(std::string_view prefix, bool nearest, float x, float y, float radius,
                            int* cursor, const QELT_OBJECT* exclude) {
    float best = 3.4e38f;
    QELT_OBJECT* result = nullptr;
    for (int i = FirstOfRun(prefix, cursor); objectsByName.HasPrefix(i, prefix); ++i) {
        QELT_OBJECT* o = objectsByName.At(i);
        if (o == nullptr || o == exclude)
            continue;
        // The square test spares the root for most of the family.
        if (!(x - radius <= o->x_ && o->x_ <= x + radius && y - radius <= o->y_ &&
              o->y_ <= y + radius))
            continue;
        float d = Distance(x, y, o->x_, o->y_);
        if (!(d <= radius))
            continue;
        if (!nearest) {
            if (cursor != nullptr)
                *cursor = i;
            return o;
        }
        if (d < best) {
            best = d;
            result = o;
        }
    }
    // The nearest search always walks its run to the end.
    if (cursor != nullptr)
        *cursor = -1;
    return result;
}

QELT_OBJECT* QELT::FindNearObject(const QELT_OBJECT* object, std::string_view prefix, float radius,
                                  bool nearest, int* cursor) {
    if (object == nullptr)
        return nullptr;
    return FindNear(prefix, nearest, object->x_, object->y_, radius, cursor, object);
}

int QELT::CollectNear(std::string_view prefix, bool nearest, float x, float y, float radius,
                      const QELT_OBJECT* exclude) {
    hitList.Clear();
    int cursor = 0;
    for (;;) {
        QELT_OBJECT* r = FindNear(prefix, nearest, x, y, radius, &cursor, exclude);
        if (r != nullptr) {
            hitList.Add(DepthKey(r->id_, Distance(x, y, r->x_, r->y_)), r);
            if (nearest)
                break;
        }
        if (cursor < 0)
            break;
        cursor += 1;
    }
    return hitList.Count();
}

int QELT::CollectNearObject(const QELT_OBJECT* object, std::string_view prefix, float radius,
                            bool nearest) {
    if (object == nullptr) {
        hitList.Clear();
        return 0;
    }
    return CollectNear(prefix, nearest, object->x_, object->y_, radius, object);
}

bool QELT::ObjectBox(const QELT_OBJECT* object, hgeRect* box) {
    if (box == nullptr)
        return false;
    if (object == nullptr || object->graphics_ == nullptr || object->graphics_->sprite == nullptr) {
        box->Clear();
        return false;
    }
    object->graphics_->sprite->GetBoundingBox(object->x_, object->y_, box);
    return true;
}

// The object's circles on the screen; false when its picture has none.
bool QELT::ScreenCircles(const QELT_OBJECT* o, QELT_COLLISIONCIRCLE* out) const {
    const QELT_GRAPHICS* g = o->graphics_;
    if (g->circles.Count() == 0)
        return false;
    float hotX = 0, hotY = 0;
    g->sprite->GetHotSpot(&hotX, &hotY);
    return g->circles.TransformInto(hotX, hotY, o->rotation, o->x_, o->y_, o->scale, out);
}

namespace {
// How far an object's circles can reach from its position.
float ObjectReach(const QELT_OBJECT* o) {
    const QELT_GRAPHICS* g = o->Graphics();
    float hotX = 0, hotY = 0;
    g->sprite->GetHotSpot(&hotX, &hotY);
    return g->circles.Reach(hotX, hotY) * std::fabs(o->scale);
}
}  // namespace

bool QELT::BeginProbe(const QELT_OBJECT* object, PROBE* probe) {
    probe->object = object;
    if (!ObjectBox(object, &probe->box))
        return false;
    // Most searches meet nothing within reach, so the circles are placed only when a candidate
    // comes close; the room for them is made now, so that placing them then cannot fail.
    const QELT_COLLISIONCIRCLE& circles = object->graphics_->circles;
    probe->haveCircles = circles.Count() > 0 && mine_.Reserve(circles.Count());
    probe->placed = false;
    probe->reach = probe->haveCircles ? ObjectReach(object) : 0.0f;
    return true;
}

bool QELT::GatherCandidates(const PROBE& probe, std::string_view prefix, int* first, int* end) {
    if (!grid_.Indexes(prefix)) {
        *first = objectsByName.Insertion(prefix);
        *end = objectsByName.HasPrefix(*first, prefix) ? objectsByName.PrefixEnd(prefix) : *first;
        // A grid kept for a longer run stays: two prefixes asked in turn must not rebuild it at
        // every search.
        int run = *end - *first;
        if (run < kGridFrom || run <= grid_.Count())
            return false;
        grid_.Start(prefix);
        for (int i = *first; i < *end; ++i)
            if (QELT_OBJECT* o = objectsByName.At(i))
                grid_.Add(o);
    }
    candidates_.clear();
    const QELT_OBJECT* o = probe.object;
    if (grid_.Gather(o->x_, o->y_, CollisionExtent(o->graphics_, std::fabs(o->scale)),
                     &candidates_))
        return true;
    *first = objectsByName.Insertion(prefix);
    *end = objectsByName.HasPrefix(*first, prefix) ? objectsByName.PrefixEnd(prefix) : *first;
    return false;
}

bool QELT::Touches(PROBE& probe, const QELT_OBJECT* c) {
    const QELT_OBJECT* object = probe.object;
    if (probe.haveCircles && c->graphics_->circles.Count() > 0) {
        // Circles that cannot reach each other need no placing. The margin keeps rounding from
        // ever rejecting a pair that touches.
        float dx = object->x_ - c->x_, dy = object->y_ - c->y_;
        float reach = (probe.reach + ObjectReach(c)) * 1.001f + 0.01f;
        if (dx * dx + dy * dy > reach * reach)
            return false;
        if (!probe.placed) {
            ScreenCircles(object, &mine_);
            probe.placed = true;
        }
        return ScreenCircles(c, &theirs_) && mine_.CirclesOverlap(&theirs_);
    }
    hgeRect theirBox;
    ObjectBox(c, &theirBox);
    return probe.box.Intersect(&theirBox);
}

QELT_OBJECT* QELT::FindColliding(const QELT_OBJECT* object, std::string_view prefix, int* cursor) {
    PROBE probe;
    if (!BeginProbe(object, &probe)) {
        if (cursor != nullptr)
            *cursor = -1;
        return nullptr;
    }
    // The objects are sorted by name and the run cannot change during the walk, so its end is
    // found once rather than by comparing every name on the way.
    const int first = FirstOfRun(prefix, cursor);
    const int end =
        objectsByName.HasPrefix(first, prefix) ? objectsByName.PrefixEnd(prefix) : first;
    for (int i = first; i < end; ++i) {
        QELT_OBJECT* c = objectsByName.At(i);
        if (MayCollide(c, object) && Touches(probe, c)) {
            if (cursor != nullptr)
                *cursor = i;
            return c;
        }
    }
    if (cursor != nullptr)
        *cursor = -1;
    return nullptr;
}

int QELT::CollectByPrefix(std::string_view prefix, bool firstOnly, const QELT_OBJECT* exclude) {
    selection.Clear();
    for (int i = objectsByName.Insertion(prefix); objectsByName.HasPrefix(i, prefix); ++i) {
        QELT_OBJECT* o = objectsByName.At(i);
        if (o == nullptr || !o->active || o == exclude)
            continue;
        selection.Add(std::to_string(o->id_), o);
        if (firstOnly)
            break;
    }
    return selection.Count();
}

int QELT::CollectInRect(const hgeRect* rect, std::string_view prefix, const QELT_OBJECT* exclude,
                        bool firstOnly) {
    selection.Clear();
    if (rect == nullptr)
        return 0;
    for (int i = objectsByName.Insertion(prefix); objectsByName.HasPrefix(i, prefix); ++i) {
        QELT_OBJECT* o = objectsByName.At(i);
        if (o == nullptr || !o->active || o == exclude)
            continue;
        hgeRect box;
        if (!ObjectBox(o, &box))
            continue;
        // Strict on every side: a box that only touches the rectangle is outside it.
        if (rect->x2 > box.x1 && rect->y2 > box.y1 && rect->x1 < box.x2 && rect->y1 < box.y2) {
            selection.Add(std::to_string(o->id_), o);
            if (firstOnly)
                break;
        }
    }
    return selection.Count();
}
