// The enemies' missiles: volleys, the bending of the ship's missiles, a
// carrier's ring of drones and a kamikaze's last shot.
#include "achievements/events.h"
#include "combat/enemy_common.h"
#include "combat/missiles.h"
#include "core/angles.h"
#include "core/sequence.h"
#include "scene/scene.h"
#include "world/game_state.h"
#include "world/object_names.h"

namespace {

constexpr float kFanStep = 0.06981317007977318f;  // 4 degrees between the shots of a fan
constexpr int32_t kRetaliationBeat = 25;  // an avenger strikes back on these frames at the latest
constexpr int32_t kDroneChance = 8;       // a drone launcher's shot is a drone one time in nine
// Deflection bends a passing missile outwards, a little harder on the right.
constexpr float kBendRight = 0.039269908169872414f;  // 2.25 degrees
constexpr float kBendLeft = 0.03490658503988659f;    // 2 degrees
constexpr float kDeflectReach = 1.25f;               // times the enemy sprite's width
constexpr int32_t kMostDrones = 20;
constexpr float kKamikazeOffset = HALF_TURN / 5;  // it never flies straight at the ship
constexpr const char* kDrone = "missile dron";
constexpr const char* kKamikaze = "missile kamikadze";

// The row of a kind the enemy can launch now: the kind and its graphics exist.
const MISSILE_DEF* LaunchableKind(const char* kind) {
    const MISSILE_DEF* row = FindMissileKind(kind);
    if (row == nullptr || game->gameScene->FindGraphics(kind) == nullptr)
        return nullptr;
    return row;
}

LIVE_MISSILE* Launch(const char* kind, float x, float y, float heading) {
    return LaunchMissile(kind, x, y, heading, true, true);
}

}  // namespace

namespace enemy_rules {

void FireVolley(QELT_OBJECT* o, LIVE_ENEMY* e, float weakness) {
    bool fires =
        SequenceNext(game->gameplay, static_cast<int32_t>(e->row->fireInterval * weakness)) == 0 ||
        (e->retaliation != 0 && FrameNumber() % kRetaliationBeat == 0);
    if (!fires)
        return;
    bool drone = (e->flags & ENEMY_DRONES) != 0 && SequenceNext(game->gameplay, kDroneChance) == 0;
    const char* kind = drone ? kDrone : e->row->missileName;
    const MISSILE_DEF* row = LaunchableKind(kind);
    if (row == nullptr)
        return;  // the retaliation stays due
    int shots = (e->flags & ENEMY_TRIPLE) != 0 || e->retaliation != 0 ? 3 : 1;
    // A drone flies off along the enemy's heading, a shot at the ship.
    float heading = drone ? e->heading : HeadingAtShip(o->X(), o->Y());
    const float fan[3] = {0, kFanStep, -kFanStep};
    for (int k = 0; k < shots; ++k) {
        LIVE_MISSILE* m = Launch(kind, o->X(), o->Y(), heading + fan[k]);
        // An enemy that has been EMP-shocked hits a third softer for the rest of
        // its life.
        if (m != nullptr && e->empCount != 0)
            m->damage = m->damage * 2 / 3;
    }
    NoteEnemyShots(shots);
    PlaySoundAt(row->launchSound, 20, o->X());
    e->retaliation = 0;
}

void DeflectShipMissiles(QELT_OBJECT* o) {
    const QELT_GRAPHICS* g = o->Graphics();
    if (g == nullptr || g->sprite == nullptr)
        return;
    QELT* scene = game->gameScene;
    const float reach = kDeflectReach * g->sprite->GetWidth();
    // Each missile is bent on its own, so the name order of the walk serves (no
    // sorted hit list).
    int cursor = 0;
    for (;;) {
        QELT_OBJECT* mo = scene->FindNear(kMissilePrefix, false, o->X(), o->Y(), reach, &cursor, o);
        if (mo != nullptr && mo->record != nullptr) {
            LIVE_MISSILE* m = AsMissile(mo);
            if (m->enemyOwned == 0) {
                bool below = mo->Y() > o->Y();
                bool right = mo->X() > o->X();
                if (below)
                    m->heading += right ? kBendRight : -kBendLeft;
                else
                    m->heading += right ? -kBendRight : kBendLeft;
            }
        }
        if (cursor < 0)
            return;
        cursor += 1;
    }
}

void ReleaseDrones(QELT_OBJECT* o, const LIVE_ENEMY* e) {
    const MISSILE_DEF* drone = LaunchableKind(kDrone);
    if (drone == nullptr)
        return;
    // One drone for every half drone's damage of the carrier's hit points, and
    // one more.
    int32_t n = kMostDrones;
    if (drone->damage > 0) {
        float count = e->maxHitPoints * 2 / drone->damage + 1;
        if (count < kMostDrones)
            n = static_cast<int32_t>(count);
    }
    if (n < 1)
        n = 1;
    for (int32_t k = 0; k < n; ++k) Launch(kDrone, o->X(), o->Y(), k * 2 * HALF_TURN / n);
    NoteEnemyShots(n);
    PlaySoundAt(SND_DRON, 80, o->X());
}

void FireKamikaze(QELT_OBJECT* o) {
    if (LaunchableKind(kKamikaze) == nullptr)
        return;
    float heading = HeadingAtShip(o->X(), o->Y());
    heading += SequenceNext(game->gameplay, 1) == 1 ? -kKamikazeOffset : kKamikazeOffset;
    Launch(kKamikaze, o->X(), o->Y(), heading);
    NoteEnemyShots(1);
    PlaySoundAt(SND_KAMIKADZE, 100, o->X());
}

}  // namespace enemy_rules
