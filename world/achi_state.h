// Achievements in play: the catalogue, the earned list and the counters of a sector.
#pragma once

#include <cstdint>
#include <string>

#include "core/namelist.h"
#include "data/achi_def.h"

struct ACHI {
    NAMELIST<ACHI_DEF> catalogue{true, false};
    NAMELIST<ACHI_DEF> earned{true, true};
    int32_t comboCount = 0;
    float comboStart = 0;
    float caughtEnergy = 0;
    int32_t lineCount = 0;
    std::string lineName;
    float shieldEnergy = 0;
    int32_t enemyShots = 0;
    int32_t missilesDestroyed = 0;
    float repairAmount = 0;
    float masterDamage = 0;
    int32_t kamikazeCount = 0;
    int32_t damageDealt = 0;
    float damageStart = 0;
};
