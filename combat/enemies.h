// Enemies: spawning a kind, one frame of an enemy on screen, its death, and the labels.
#pragma once

#include "data/enemy_def.h"

class QELT_OBJECT;

// A new live enemy of the kind from the main or the extra catalogue, or null when not found.
ENEMY_DEF* SpawnEnemy(const char* kindName, bool extra);
// Deletes the live enemy record; a record not listed is ignored.
void RemoveEnemy(ENEMY_DEF* record);
// One frame of an enemy on screen; false once it has left the screen or died.
bool StepEnemy(QELT_OBJECT* object, ENEMY_DEF* record);
// The enemy's death: effects, sounds, morphs, minions, and (allowDrop) its drop.
void DestroyEnemy(QELT_OBJECT* object, ENEMY_DEF* record, bool allowDrop);
// Name and health bar over every enemy (while Q is held).
void DrawEnemyLabels();
