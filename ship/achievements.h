// Achievements: awards, the sector's counters, the earned list and its icons.
#pragma once

#include "data/achi_def.h"

// Earns (or improves) the named achievement with the value.
void AwardAchievement(const char* name, float value);
// One battle frame of the achievement notices and the timed counters.
void UpdateAchievements(float dt);
// The awards of a complete sector.
void EvaluateSector();
void ResetAchievementCounters();
// Resets the counters and deletes every earned record.
void ClearAchievements();
// A new earned record copied from the catalogue row of the name, or null.
ACHI_DEF* AddEarned(const char* name);
// The icons of the earned list for a new sector.
void PrepareEarnedIcons();
// The earned record's value + 1, or 1 when not earned.
float NextAchievementValue(const char* name);
// Feeds the combo counter with one destroyed enemy.
void CountKill();
// Feeds the same-kind line with one destroyed enemy of the kind.
void CountSameEnemy(const char* kindName);
// Adds damage dealt to an enemy (truncated after each addition).
void CreditDamage(float damage);
// The earned list at the top left of the sector screen.
void RenderEarnedAchievements();
