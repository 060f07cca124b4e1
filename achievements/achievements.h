// Achievements: the catalogue, awards, the sector's counters, the earned list and its icons.
#pragma once

#include "world/achi_state.h"

// Fills the catalogue from the table (start-up), empties the earned list and the counters.
void BuildAchievements();
// Earns (or improves) the named achievement with the value when the value qualifies; a name
// missing from the catalogue, or without icon graphics, is ignored.
void AwardAchievement(const char* name, float value);
// One battle frame: the icons' flight and flash, the combo and damage windows, and the earned
// list's icons. The frame's delta time is not used.
void UpdateAchievements(float dt);
// The awards of a complete sector, from the sector's counters and the ship's state.
void EvaluateSector();
// Zeroes every counter of the sector.
void ResetAchievementCounters();
// Resets the counters and deletes every earned record (new game, loading a save).
void ClearAchievements();
// A new earned record of the catalogue row of the name (value and state 0, no icon), or null
// when the name is not in the catalogue. The save loader sets its value and state.
EARNED_ACHI* AddEarned(const char* name);
// Every earned record becomes an earlier one and gets a new icon at the ship (sector start).
void PrepareEarnedIcons();
// The earned record's value + 1, or 1 when not earned yet (boss, drone and veteran counts).
float NextAchievementValue(const char* name);
// Feeds the combo window with one destroyed enemy.
void CountKill();
// Feeds the run of destroyed enemies of one kind; a run that ends is awarded.
void CountSameEnemy(const char* kindName);
// Adds damage dealt to an enemy to the damage window (kept whole after each addition).
void CreditDamage(float damage);

// Whether the earned record is listed at the top left now: arrived this sector, or earned
// earlier while the ready, sector-failed, sector-complete or area-cleaned dialog is shown.
bool EarnedIsListed(const EARNED_ACHI& record);
// Shows the listed records' icons at their list places and hides those of the other earlier
// and hidden records. UpdateAchievements runs it last, so that the render pass only draws.
void PlaceEarnedIcons();
// Draws the earned list's lines at the top left of the sector screen; changes no game state.
void RenderEarnedAchievements();
