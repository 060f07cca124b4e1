// Neutral achievement operations: nothing is measured or earned yet.
#include "ship/achievements.h"

void ClearAchievements() {}

void PrepareEarnedIcons() {}

void ResetAchievementCounters() {}

void UpdateAchievements(float dt) {}

void EvaluateSector() {}

void AwardAchievement(const char* name, float value) {}

void RenderEarnedAchievements() {}
