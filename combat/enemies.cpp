// Neutral enemy operations: no sector is generated yet, so no enemy is ever alive.
#include "combat/enemies.h"

ENEMY_DEF* SpawnEnemy(const char* kindName, bool extra) {
    return nullptr;
}

void RemoveEnemy(ENEMY_DEF* record) {}

bool StepEnemy(QELT_OBJECT* object, ENEMY_DEF* record) {
    return false;
}

void DestroyEnemy(QELT_OBJECT* object, ENEMY_DEF* record, bool allowDrop) {}

void DrawEnemyLabels() {}
