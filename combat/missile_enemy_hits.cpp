// What the ship's missiles do to enemies; neutral until the enemy record carries hit points and
// status: a hit only bursts the missile.
#include "combat/missile_rules.h"

namespace missile_rules {

bool DamageEnemy(QELT_OBJECT* object, ENEMY_DEF* enemy, float damage) {
    Credit(damage);
    return false;
}

void StrikeEnemiesWithMine(const QELT_OBJECT* object, const MISSILE_DEF* missile,
                           const std::vector<QELT_OBJECT*>& enemies) {}

void HitEnemy(QELT_OBJECT* object, MISSILE_DEF* missile, QELT_OBJECT* enemyObject,
              ENEMY_DEF* enemy) {
    DamageEnemy(enemyObject, enemy, missile->damage);
    Burst(object, missile);
}

}  // namespace missile_rules
