// Short-lived visual effects drawn over the scenes: particle explosions and three line beams.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/namelist.h"
#include "data/effect_def.h"
#include "engine/hge_particle.h"

class HGE;
class QELT;
class QELT_OBJECT;

// Line effects carry a kind code instead of a particle system.
constexpr int32_t EFFECT_ELECTRIC_SHOCK = -1;
constexpr int32_t EFFECT_MINE_SHOCK = -2;
constexpr int32_t EFFECT_DRAGON_SHOCK = -3;
// A line effect is drawn on this many updates.
constexpr float EFFECT_LINE_FRAMES = 5.0f;

// A live effect: a particle system, or (system null) a line beam between two points.
struct EFFECT {
    EFFECT() = default;
    EFFECT(const EFFECT&) = delete;
    EFFECT& operator=(const EFFECT&) = delete;
    ~EFFECT() { delete system; }

    hgeParticleSystem* system = nullptr;  // owned
    int32_t kind = 0;                     // EFFECT_*_SHOCK for a line effect
    float framesLeft = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The effects list and what spawning needs: the explosion graphics of the game scene and the
// loaded particle definitions. Until Attach is called nothing can be spawned.
class EFFECTS {
  public:
    EFFECTS() = default;
    EFFECTS(const EFFECTS&) = delete;
    EFFECTS& operator=(const EFFECTS&) = delete;

    // hge draws the lines; scene holds the explosion graphics; definitions points to
    // PARTICLE_COUNT definitions (kept by the caller for the whole run); step is the fixed time of
    // one update in seconds.
    void Attach(HGE* hge, QELT* scene, hgeParticleSystemInfo* definitions, float step);

    // Sorted by name; a new effect goes in front of older ones of the same name. Owns its effects.
    NAMELIST<EFFECT> list{true, true};

    HGE* hge = nullptr;
    QELT* scene = nullptr;
    hgeParticleSystemInfo* definitions = nullptr;
    float step = 0.02f;
};

// Fires the named catalogue effect at (x, y). A name outside the catalogue (exact and
// case-sensitive) or a missing explosion graphics adds nothing.
void SpawnEffect(EFFECTS& effects, std::string_view name, float x, float y);
void SpawnElectricShock(EFFECTS& effects, float x1, float y1, float x2, float y2);
void SpawnMineShock(EFFECTS& effects, float x1, float y1, float x2, float y2);
void SpawnDragonShock(EFFECTS& effects, float x1, float y1, float x2, float y2);
// Advances every effect by one fixed step and removes the finished ones. The drain-tank and
// achievement effects follow the ship (may be null: they then stay where they are).
void UpdateEffects(EFFECTS& effects, const QELT_OBJECT* ship);
// Draws every effect in list order.
void RenderEffects(EFFECTS& effects);
// Destroys the effect at the index; out of range ignored.
void RemoveEffect(EFFECTS& effects, int index);
void ClearEffects(EFFECTS& effects);
