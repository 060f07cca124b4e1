// Achievements: the catalogue, the earned list and the counters of a sector.
#pragma once

#include <cstdint>
#include <string>

#include "core/namelist.h"
#include "core/text.h"

class QELT_OBJECT;

struct ACHI_DEF {
    char name[NAME_FIELD_SIZE] = {};
    char text[NAME_FIELD_SIZE] = {};
    uint8_t flags = 0;
    float value = 0;
    int32_t state = 0;
    int32_t noticePending = 0;
    QELT_OBJECT* icon = nullptr;
};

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

void ClearAchievements();
void PrepareEarnedIcons();
void ResetAchievementCounters();
// One battle frame of the achievement notices.
void UpdateAchievements(float dt);
// The awards of a complete sector.
void EvaluateSector();
void AwardAchievement(const char* name, float value);
// The earned list at the top left of the sector screen.
void RenderEarnedAchievements();
