// The death of an enemy: boss marks, morphs and minions, plain kills with their drop, the drones
// of a carrier and the last shot of a kamikaze.
#include <cmath>

#include "achievements/events.h"
#include "combat/enemies.h"
#include "combat/enemy_common.h"
#include "combat/items.h"
#include "combat/waves.h"
#include "core/angles.h"
#include "core/sequence.h"
#include "scene/effects.h"
#include "scene/scene.h"
#include "world/game_state.h"

using namespace enemy_rules;

namespace {

// A minion taking over the dead enemy's path, placed where it died.
LIVE_ENEMY* Minion(const char* kind, bool extra, QELT_OBJECT* o, const LIVE_ENEMY* e, float heading,
                   bool half) {
    LIVE_ENEMY* m = SpawnEnemy(kind, extra);
    if (m == nullptr)
        return nullptr;
    if (half)
        m->hitPoints *= 0.5f;
    m->entryFrame = e->entryFrame;
    m->reentryDelay = e->reentryDelay;
    m->pathLength = e->pathLength;
    m->pathIndex = e->pathIndex;
    for (int k = 0; k < ENEMY_PATH_POINTS; ++k) {
        m->pathX[k] = e->pathX[k];
        m->pathY[k] = e->pathY[k];
    }
    m->appearances = e->appearances;
    m->heading = heading;
    m->maxHitPoints = m->hitPoints;
    m->squadron = e->squadron;
    PlaceEnemy(m, o->X(), o->Y());
    game->enemy.totalHitPoints += m->hitPoints;
    return m;
}

// Returns true when the enemy is one that morphs (whether or not its minions could appear).
bool Morph(QELT_OBJECT* o, const LIVE_ENEMY* e) {
    const ENEMY_MORPH& morph = e->row->morph;
    if (morph.minion[0] == '\0')
        return false;
    // Without the minion's picture the morph does not happen at all: the enemy just vanishes.
    if (game->gameScene->FindGraphics(morph.minion) == nullptr)
        return true;
    ENEMY& enemy = game->enemy;
    for (int k = 0; k < morph.count; ++k) {
        LIVE_ENEMY* m = Minion(morph.minion, morph.extra, o, e, e->heading + k * morph.turn,
                               morph.halfHitPoints);
        if (m == nullptr)
            continue;
        if (k == 0)
            CopyName(m->dropName, e->dropName);
        if (morph.countsTargets)
            enemy.targets += 1;
    }
    if (morph.star[0] != '\0' && game->gameScene->FindGraphics(morph.star) != nullptr) {
        if (Minion(morph.star, false, o, e, e->heading + morph.starTurn, false) != nullptr)
            enemy.targets += 1;
    }
    SpawnEffect(game->effects, "explosion morf", o->X(), o->Y());
    PlaySoundAt(SND_MORF, 100, o->X());
    return true;
}

void DiePlainly(QELT_OBJECT* o, const LIVE_ENEMY* e, bool allowDrop) {
    if (allowDrop && e->dropName[0] != '\0')
        DropItemAt(o->X(), o->Y(), e->dropName);
    SpawnEffect(game->effects, "explosion enemy", o->X(), o->Y());
    PlaySoundAt(SND_ENEMY_KILL, 80, o->X(), 0.5f + 0.02f * RandomBelow(10));
    NoteKill(e->row->name);
}

}  // namespace

bool DamageEnemy(QELT_OBJECT* object, LIVE_ENEMY* record, float damage,
                 ENEMY_DAMAGE_SOURCE source) {
    const bool rammed = source == DAMAGE_BY_RAM;
    if (!rammed)
        NoteDamageDealt(damage);
    record->hitPoints -= damage;
    if (record->hitPoints > 0)
        return false;
    DestroyEnemy(object, record, !rammed);
    return true;
}

void DestroyEnemy(QELT_OBJECT* object, LIVE_ENEMY* record, bool allowDrop) {
    if (object == nullptr || record == nullptr)
        return;
    LIVE_ENEMY* e = record;
    int32_t sector = game->sectorNumber;
    if ((e->flags & ENEMY_BOSS) != 0) {
        // A raid boss killed early: its battle sector will bring no boss.
        if (!IsBossBattleSector(sector)) {
            game->enemy.banner.clear();
            NoteBossKill();
        }
        game->bossBeatenMark = BossBattleSectorOf(sector);
    }
    if (!Morph(object, e))
        DiePlainly(object, e, allowDrop);
    if ((e->flags & ENEMY_CARRIER) != 0)
        ReleaseDrones(object, e);
    if ((e->flags & ENEMY_KAMIKAZE) != 0)
        FireKamikaze(object);
    game->gameScene->RemoveObject(object, false);
    RemoveEnemy(e);
}
