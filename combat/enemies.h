// Enemies: the catalogues, live records, one frame of an enemy on screen, its death, the labels.
#pragma once

#include <cstdint>

#include "data/enemy_def.h"
#include "world/enemy_state.h"

class QELT_OBJECT;

// Fills both catalogues from the tables afresh and empties the live list (ResetEnemies without
// generating). A fresh game state has its catalogues already.
void BuildEnemies();
// A new live enemy of the row's kind, named kind name, a blank and the sequence number, and
// listed. It waits off screen at (-100, -100) with no path until the waves give it one. The row
// must outlive the record (the catalogues' rows do).
LIVE_ENEMY* AddEnemy(const ENEMY_DEF& row);
// A new live enemy of the kind from the main or the extra catalogue, or null when not found.
LIVE_ENEMY* SpawnEnemy(const char* kindName, bool extra);
// Deletes the live enemy record; a record not listed is ignored. Its scene object, if any, is
// the caller's to remove.
void RemoveEnemy(LIVE_ENEMY* record);
// One frame of an enemy on screen; false once it has left the screen or died (the record may
// then be deleted). Both may not be null.
bool StepEnemy(QELT_OBJECT* object, LIVE_ENEMY* record);
// Who hurt an enemy. The ship's weapons (missiles, splash, shock, burn, mines) are credited to
// the damage achievements and a kill leaves its drop; a ram is not credited and leaves nothing.
enum ENEMY_DAMAGE_SOURCE : int32_t { DAMAGE_BY_WEAPON = 0, DAMAGE_BY_RAM = 1 };
// The one path of damage to an enemy: credit (weapons only), hit points taken off, and at 0 or
// below its death through DestroyEnemy. True when it died: the record is then deleted.
bool DamageEnemy(QELT_OBJECT* object, LIVE_ENEMY* record, float damage,
                 ENEMY_DAMAGE_SOURCE source = DAMAGE_BY_WEAPON);
// The enemy's death: boss marks, morphs and minions, or a plain kill with its drop (allowDrop;
// a rammed enemy leaves nothing), a carrier's drones, a kamikaze's shot. The object is removed
// and the record deleted.
void DestroyEnemy(QELT_OBJECT* object, LIVE_ENEMY* record, bool allowDrop);
// Name and health bar over every enemy (while Q is held).
void DrawEnemyLabels();
