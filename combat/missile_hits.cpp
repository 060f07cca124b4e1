// What a missile does when it strikes the ship or a missile of the other side.
#include "achievements/events.h"
#include "combat/missile_rules.h"
#include "combat/missiles.h"

namespace missile_rules {

void HitShip(QELT_OBJECT* object, MISSILE_DEF* missile) {
    DamageShip(missile->damage);
    Burst(object, missile);
    ShieldFlash();
}

void DestroyEachOther(QELT_OBJECT* object, MISSILE_DEF* missile, QELT_OBJECT* otherObject,
                      MISSILE_DEF* other) {
    auto enemyDrone = [](const MISSILE_DEF* m) {
        return m->enemyOwned && (m->flags & MISSILE_DRONE);
    };
    NoteMissilesCollided(enemyDrone(missile) || enemyDrone(other));
    Burst(otherObject, other);
    Burst(object, missile);
}

}  // namespace missile_rules
