// The effects list: spawning catalogue explosions and line beams, updating and drawing them.
#include "scene/effects.h"

#include <new>
#include <string>

#include "core/sequence.h"
#include "engine/hge.h"
#include "scene/scene.h"

namespace {

// Names of the line effects; they are keys of the list like any other effect.
constexpr const char* kElectricShock = "explosion electric shock";
constexpr const char* kMineShock = "explosion mine shock";
constexpr const char* kDragonShock = "explosion dragon shock";

// Walks the table until the row whose name is null, so that end row must stay last; the first
// exact match wins.
const EFFECT_DEF* FindEffectDef(std::string_view name) {
    for (const EFFECT_DEF* row = EFFECT_TABLE; row->name != nullptr; ++row)
        if (name == row->name)
            return row;
    return nullptr;
}

// Leaves the effect's system null, which is how updating and drawing tell a beam from a particle
// effect. The kind picks the drawing, while the name only sets its place in the list. When memory
// runs out the beam is silently dropped.
void AddLine(EFFECTS& effects, const char* name, int32_t kind, float x1, float y1, float x2,
             float y2) {
    EFFECT* effect = new (std::nothrow) EFFECT;
    if (effect == nullptr)
        return;
    effect->kind = kind;
    effect->framesLeft = EFFECT_LINE_FRAMES;
    effect->x1 = x1;
    effect->y1 = y1;
    effect->x2 = x2;
    effect->y2 = y2;
    effects.list.Add(name, effect);
}

// These two follow the ship: the drain tank's glow and the sparkle of a fresh achievement.
bool FollowsShip(const std::string& name) {
    return name.starts_with("explosion drain tank") || name == "explosion achi";
}

void RenderLine(HGE* hge, const EFFECT& e) {
    // One tenth of the beam on each axis; a beam from x 100 to 200 advances 10 per segment.
    float dx = (e.x2 - e.x1) / 10, dy = (e.y2 - e.y1) / 10;
    if (e.kind == EFFECT_ELECTRIC_SHOCK) {
        // Nine jagged segments with fresh jitter every frame, ending near nine tenths of the way.
        float px = 0, py = 0;
        for (int i = 1; i <= 9; ++i) {
            float jx = static_cast<float>(RandomBelow(30) - 15);
            float jy = static_cast<float>(RandomBelow(30) - 15);
            hge->Gfx_RenderLine(e.x1 + (i - 1) * dx + px, e.y1 + (i - 1) * dy + py,
                                e.x1 + i * dx + jx, e.y1 + i * dy + jy, 0xFFFFFFFF, 0);
            // The jitter of this segment's end becomes that of the next one's start, which keeps
            // the bolt joined up. It starts at zero, so the bolt leaves exactly from (x1, y1).
            px = jx;
            py = jy;
        }
    } else if (e.kind == EFFECT_MINE_SHOCK) {
        hge->Gfx_RenderLine(e.x1, e.y1, e.x2, e.y2, 0xFFFF8000, 0);
    } else if (e.kind == EFFECT_DRAGON_SHOCK) {
        // Red segments growing more opaque toward the end point.
        float px = e.x1, py = e.y1;
        for (int i = 1; i <= 9; ++i) {
            float cx = px + dx, cy = py + dy;
            // Integer division gives alpha 17 for the first segment (4590 / 256) and 161 for the
            // ninth (41310 / 256), so the beam never becomes fully opaque.
            uint32_t alpha = static_cast<uint32_t>(255 * i * 18 / 256);
            hge->Gfx_RenderLine(px, py, cx, cy, hgeArgb(alpha, 254, 79, 79), 0);
            px = cx;
            py = cy;
        }
    }
}

}  // namespace

// Only the pointers are kept and nothing here frees them, so all three must outlive their use by
// spawning and drawing.
void EFFECTS::Attach(HGE* engine, QELT* gameScene, hgeParticleSystemInfo* loaded, float frameStep) {
    hge = engine;
    scene = gameScene;
    definitions = loaded;
    step = frameStep;
}

void SpawnEffect(EFFECTS& effects, std::string_view name, float x, float y) {
    const EFFECT_DEF* row = FindEffectDef(name);
    if (row == nullptr || effects.scene == nullptr || effects.definitions == nullptr)
        return;
    QELT_GRAPHICS* g = effects.scene->FindGraphics(row->graphics);
    if (g == nullptr)
        return;
    hgeParticleSystemInfo& info = effects.definitions[row->definition];
    // The definition is shared by every spawn that uses this row, so its sprite is set before the
    // particle system is built from it.
    info.sprite = g->sprite;
    EFFECT* effect = new (std::nothrow) EFFECT;
    if (effect == nullptr)
        return;
    effect->system = new (std::nothrow) hgeParticleSystem(&info, 0.0f);
    if (effect->system == nullptr) {
        delete effect;
        return;
    }
    effect->system->FireAt(x, y);
    // Filed under the table's own name, a terminated string, which the caller's view need not be.
    effects.list.Add(row->name, effect);
}

void SpawnElectricShock(EFFECTS& effects, float x1, float y1, float x2, float y2) {
    AddLine(effects, kElectricShock, EFFECT_ELECTRIC_SHOCK, x1, y1, x2, y2);
}

void SpawnMineShock(EFFECTS& effects, float x1, float y1, float x2, float y2) {
    AddLine(effects, kMineShock, EFFECT_MINE_SHOCK, x1, y1, x2, y2);
}

void SpawnDragonShock(EFFECTS& effects, float x1, float y1, float x2, float y2) {
    AddLine(effects, kDragonShock, EFFECT_DRAGON_SHOCK, x1, y1, x2, y2);
}

void UpdateEffects(EFFECTS& effects, const QELT_OBJECT* ship) {
    for (int i = 0; i < effects.list.Count(); ++i) {
        EFFECT* e = effects.list.At(i);
        if (e == nullptr)
            continue;
        if (e->system == nullptr) {
            e->framesLeft -= 1;
            // Starting from 5, the count reaches 0 on the fifth update and the beam is deleted
            // then.
            if (!(e->framesLeft > 0)) {
                effects.list.Delete(i);
                // Deleting moves the next effect into this slot; stepping back makes the loop
                // visit it instead of skipping it.
                --i;
            }
            continue;
        }
        // An emitter that has stopped reports age -2; it lives on while particles remain.
        if (e->system->GetAge() > -2.0f || e->system->GetParticlesAlive() > 0) {
            e->system->Update(effects.step);
            if (ship != nullptr && FollowsShip(effects.list.NameAt(i)))
                e->system->MoveTo(ship->X(), ship->Y() - 16, false);
        } else {
            effects.list.Delete(i);
            --i;
        }
    }
}

// Drawing ages nothing, so lifetimes depend on UpdateEffects alone. Without an engine the beams
// are skipped, but particle systems still draw.
void RenderEffects(EFFECTS& effects) {
    for (int i = 0; i < effects.list.Count(); ++i) {
        EFFECT* e = effects.list.At(i);
        if (e == nullptr)
            continue;
        if (e->system != nullptr)
            e->system->Render();
        else if (effects.hge != nullptr)
            RenderLine(effects.hge, *e);
    }
}

// Later effects move down by one, and a spawn can shift positions too, so an index should not be
// kept across either.
void RemoveEffect(EFFECTS& effects, int index) {
    effects.list.Delete(index);
}

// The attached engine, scene and definitions stay in place, so spawning can go on afterwards.
void ClearEffects(EFFECTS& effects) {
    while (effects.list.Count() > 0) effects.list.Delete(0);
}
