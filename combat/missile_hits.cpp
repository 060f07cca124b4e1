// What a missile does when it strikes the ship or a missile of the other side.
#include "achievements/events.h"
#include "combat/missile_rules.h"
#include "combat/missiles.h"

namespace missile_rules {

void HitShip(QELT_OBJECT* object, LIVE_MISSILE* missile) {
    DamageShip(missile->damage);
    Burst(object, missile);
    ShieldFlash();
}

void DestroyEachOther(QELT_OBJECT* object, LIVE_MISSILE* missile, QELT_OBJECT* otherObject,
                      LIVE_MISSILE* other) {
    auto enemyDrone = [](const LIVE_MISSILE* m) {
        return m->enemyOwned && (m->row->flags & MISSILE_DRONE);
    };
    NoteMissilesCollided(enemyDrone(missile) || enemyDrone(other));
    Burst(otherObject, other);
    Burst(object, missile);
}

}  // namespace missile_rules
