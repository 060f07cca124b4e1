// Neutral achievement operations: nothing is measured or earned yet.
#include "ship/achievements.h"

void AwardAchievement(const char* name, float value) {}

void UpdateAchievements(float dt) {}

void EvaluateSector() {}

void ResetAchievementCounters() {}

void ClearAchievements() {}

// The result is null for every name, so a caller has to test it before use.
ACHI_DEF* AddEarned(const char* name) {
    return nullptr;
}

void PrepareEarnedIcons() {}

// With no earned record to read, every name gets the not-earned answer of 1.
float NextAchievementValue(const char* name) {
    return 1;
}

void CountKill() {}

void CountSameEnemy(const char* kindName) {}

void CreditDamage(float damage) {}

void RenderEarnedAchievements() {}
