// Neutral enemy operations: no sector is generated yet, so no enemy is ever alive.
#include "combat/enemies.h"

int32_t bossBeatenMark = 0;

void ResetEnemies(bool generate) {}

void UpdateEnemies(float dt) {}

void DrawEnemyLabels() {}
