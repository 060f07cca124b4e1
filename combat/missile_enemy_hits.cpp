// What the ship's missiles do to enemies: direct damage, splash, jump, burn, EMP shock, dragon
// area, break-up, drone credit, retaliation, and a mine's blast.
#include <algorithm>
#include <vector>

#include "achievements/events.h"
#include "combat/enemies.h"
#include "combat/missile_rules.h"
#include "combat/missiles.h"
#include "scene/effects.h"
#include "scene/scene.h"
#include "world/game_state.h"
#include "world/object_names.h"

using namespace missile_rules;

namespace {

// Shock and burn.
constexpr float ELECTRIC_SHARE = 0.5f;       // of the damage, split among the enemies around
constexpr float LEAST_SHOCK_PASSED = 1.0f;   // a share must be above this to pass at all
constexpr float BURN_SHARE = 0.5f;           // of the damage, burnt after the timer
constexpr float BURN_DELAY = 25.0f;          // frames to the first burn tick: half a second
constexpr float EMP_FRAMES_PER_DAMAGE = 50;  // a second of shock for every point left
constexpr float EMP_LEAST_FRAMES = 100;      // two seconds at least
constexpr int EMP_HIT_VOLUME = 50;
constexpr int DRAGON_JUMP_VOLUME = 80;

void Splash(const QELT_OBJECT* enemyObject, const LIVE_MISSILE* missile) {
    static std::vector<QELT_OBJECT*> around;
    if (CollectAround(enemyObject, kEnemyPrefix, missile->row->range, around) == 0)
        return;
    float splash = missile->damage / 3.0f;
    for (QELT_OBJECT* other : around) {
        auto* enemy = AsEnemy(other);
        if (enemy == nullptr)
            continue;
        SpawnEffect(game->effects, "explosion bomb 2", other->X(), other->Y());
        DamageEnemy(other, enemy, splash);
    }
}

// Half the damage jumps to the enemies around as pending shock, which their own update deals
// and passes on.
void Jump(const QELT_OBJECT* enemyObject, const LIVE_MISSILE* missile) {
    static std::vector<QELT_OBJECT*> around;
    int count = CollectAround(enemyObject, kEnemyPrefix, missile->row->range, around);
    if (count == 0)
        return;
    float share = missile->damage * ELECTRIC_SHARE / count;
    if (share <= LEAST_SHOCK_PASSED)
        return;
    for (QELT_OBJECT* other : around) {
        auto* enemy = AsEnemy(other);
        if (enemy == nullptr)
            continue;
        enemy->pendingShock += share;
        enemy->shockRange = missile->row->range;
        SpawnElectricShock(game->effects, enemyObject->X(), enemyObject->Y(), other->X(),
                           other->Y());
    }
}

void Burn(LIVE_ENEMY* enemy, const LIVE_MISSILE* missile) {
    enemy->burn += missile->damage * BURN_SHARE;
    enemy->burnTimer = BURN_DELAY;
}

// The shock lasts by the damage the missile has left; then the missile strikes with its full
// damage again. Bosses are not shocked.
void EmpShock(const QELT_OBJECT* object, LIVE_MISSILE* missile, LIVE_ENEMY* enemy) {
    float shock = EMP_FRAMES_PER_DAMAGE * missile->damage;
    if (!(enemy->flags & ENEMY_BOSS) && enemy->empShock < shock) {
        enemy->empShock = std::max(shock, EMP_LEAST_FRAMES);
        enemy->empCount += 1;
    }
    missile->damage = missile->row->damage;
    PlaySoundAt(SND_EMP_ATTACK, EMP_HIT_VOLUME, object->X());
}

void DragonArea(const QELT_OBJECT* object, const QELT_OBJECT* enemyObject,
                const LIVE_MISSILE* missile) {
    static std::vector<QELT_OBJECT*> around;
    if (CollectAround(enemyObject, kEnemyPrefix, missile->row->range, around) == 0)
        return;
    for (QELT_OBJECT* other : around) {
        auto* enemy = AsEnemy(other);
        if (enemy == nullptr)
            continue;
        float x = other->X(), y = other->Y();
        SpawnEffect(game->effects, "explosion dragon", x, y);
        SpawnDragonShock(game->effects, object->X(), object->Y(), x, y);
        DamageEnemy(other, enemy, missile->damage);
    }
    PlaySoundAt(SND_DRAGON_ATTACK_JUMP, DRAGON_JUMP_VOLUME, object->X());
}

}  // namespace

namespace missile_rules {

void StrikeEnemiesWithMine(const QELT_OBJECT* object, const LIVE_MISSILE* missile,
                           const std::vector<QELT_OBJECT*>& enemies) {
    for (QELT_OBJECT* target : enemies) {
        auto* enemy = AsEnemy(target);
        if (enemy == nullptr)
            continue;
        float x = target->X(), y = target->Y();
        SpawnMineShock(game->effects, object->X(), object->Y(), x, y);
        Explode(*missile, x, y);
        DamageEnemy(target, enemy, missile->damage);
    }
}

void HitEnemy(QELT_OBJECT* object, LIVE_MISSILE* missile, QELT_OBJECT* enemyObject,
              LIVE_ENEMY* enemy) {
    // The enemy struck takes only the direct damage; splash, jump and area go to those around.
    if (missile->row->flags & MISSILE_BOMB)
        Splash(enemyObject, missile);
    if (missile->row->flags & MISSILE_ELECTRIC)
        Jump(enemyObject, missile);
    if (missile->row->flags & MISSILE_PLASMA)
        Burn(enemy, missile);
    if (missile->row->flags & MISSILE_EMP)
        EmpShock(object, missile, enemy);
    if (missile->row->flags & MISSILE_DRAGON)
        DragonArea(object, enemyObject, missile);
    if (missile->row->flags & MISSILE_NUCLEAR)
        BreakUpNuclear(object, missile);
    if (missile->row->flags & MISSILE_DRONE)
        NoteDroneDamage(std::min(missile->damage, enemy->hitPoints));
    if (enemy->flags & ENEMY_AVENGER)
        enemy->retaliation = 1;
    DamageEnemy(enemyObject, enemy, missile->damage);
    Burst(object, missile);
}

}  // namespace missile_rules
