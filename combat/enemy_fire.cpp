// The enemies' missiles, neutral until the missile flight and launching exist: nothing is fired.
#include "combat/enemy_common.h"

void FireVolley(QELT_OBJECT* object, ENEMY_DEF* enemy, float weakness) {}

void DeflectShipMissiles(QELT_OBJECT* object) {}

void ReleaseDrones(QELT_OBJECT* object, const ENEMY_DEF* enemy) {}

void FireKamikaze(QELT_OBJECT* object) {}
