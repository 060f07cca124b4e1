// The particle definition files and the rows of the explosion catalogue.
#pragma once

#include <cstdint>

// The particle definitions, in the order they are loaded from the graphics pack. The laser
// definition is loaded a second time as a spare of its own, which no effect uses.
enum PARTICLE_DEFINITION : int32_t {
    PARTICLE_MISSILE_LASER,
    PARTICLE_MISSILE_DEATH_RAY,
    PARTICLE_MISSILE_BOMB,
    PARTICLE_MISSILE_BOMB2,
    PARTICLE_ENEMY,
    PARTICLE_ITEM_COLLECT,
    PARTICLE_SHIP_SMOKE,
    PARTICLE_MISSILE_PHOTON,
    PARTICLE_MISSILE_PHOTON_FLY,
    PARTICLE_MISSILE_ELECTRIC,
    PARTICLE_DRAIN_TANK,
    PARTICLE_MISSILE_DRON,
    PARTICLE_MISSILE_DEATH_STAR,
    PARTICLE_MISSILE_PLASMA,
    PARTICLE_MISSILE_MINE,
    PARTICLE_MISSILE_POSITRON,
    PARTICLE_MISSILE_POSITRON_FLY,
    PARTICLE_TURION,
    PARTICLE_HEAL,
    PARTICLE_MORF,
    PARTICLE_MISSILE_EMP,
    PARTICLE_MISSILE_DRAGON,
    PARTICLE_MISSILE_NUCLEAR,
    PARTICLE_ACHI,
    PARTICLE_ACHI_FLY,
    PARTICLE_SPARE_LASER,
    PARTICLE_COUNT
};

// File of each definition, indexed by PARTICLE_DEFINITION.
extern const char* const PARTICLE_FILES[PARTICLE_COUNT];

// One row of the explosion catalogue: effect name, explosion graphics, particle definition.
struct EFFECT_DEF {
    const char* name;
    const char* graphics;
    int32_t definition;
};
// The catalogue, ending with a row whose name is null.
extern const EFFECT_DEF EFFECT_TABLE[];
