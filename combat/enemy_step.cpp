// One frame of an enemy on screen: flight, shock, burn, EMP, firing, deflection, healing and
// reinforcement, and what happens when it leaves the screen.
#include <cmath>

#include "combat/enemies.h"
#include "combat/enemy_common.h"
#include "combat/waves.h"
#include "core/angles.h"
#include "core/sequence.h"
#include "scene/effects.h"
#include "scene/scene.h"
#include "world/game_state.h"
#include "world/object_names.h"

using namespace enemy_rules;

namespace {

constexpr float kShockSpin = 0.05235987755982988f;  // 3 degrees a frame while EMP-shocked
constexpr float kTurnRate = 0.03490658476948738f;   // 2 degrees a frame
constexpr float kBossTurnRate = 0.01745329238474369f;
constexpr float kSpinnerSpin = 0.06981317007977318f;  // 4 degrees a frame
constexpr float kHealReach = 200.0f;
constexpr float kHealShare = 0.2f;  // of the hit points missing
constexpr int32_t kHealChance = 80;
constexpr int32_t kReinforceChance = 50;
constexpr int32_t kEmpFlashBeat = 12;
constexpr float kBurnInterval = 25.0f;  // half a second between burn ticks
constexpr float kEmpWeakness = 1.5f;    // an EMP-shocked enemy fires and heals this much slower

int32_t Seeded(int32_t n) {
    return SequenceNext(game->gameplay, n);
}

bool InExtendedField(const QELT_OBJECT* o) {
    return o->X() >= -FIELD_MARGIN && o->X() <= SCREEN_WIDTH + FIELD_MARGIN &&
           o->Y() >= -FIELD_MARGIN && o->Y() <= SCREEN_HEIGHT + FIELD_MARGIN;
}

// The enemy's path is done or it flew beyond the extended playfield: it waits off screen and
// enters again later. A raid boss (outside the battle sectors) is gone for good.
void LeaveScreen(QELT_OBJECT* o, LIVE_ENEMY* e) {
    ENEMY& enemy = game->enemy;
    e->entryFrame = static_cast<int32_t>(e->reentryDelay + game->frameCounter);
    if (e->empShock > 0)
        e->entryFrame += static_cast<int32_t>(e->empShock);
    e->pathIndex = 0;
    game->gameScene->RemoveObject(o, false);
    if ((e->flags & ENEMY_BOSS) != 0 && !IsBossBattleSector(game->sectorNumber)) {
        enemy.targets -= 1;
        enemy.totalHitPoints -= e->hitPoints;
        RemoveEnemy(e);
        enemy.banner.clear();
    }
}

// The flight towards the current waypoint (turning at most the turn rate a frame; drifting and
// spinning while EMP-shocked), and the next waypoint once it is reached. Returns false when the
// enemy has left the screen.
bool Move(QELT_OBJECT* o, LIVE_ENEMY* e) {
    float px = e->pathX[e->pathIndex];
    float py = e->pathY[e->pathIndex];
    float d = QELT::Distance(o->X(), o->Y(), px, py);
    if (d >= e->speed || e->empShock > 0) {
        if (!InExtendedField(o)) {
            LeaveScreen(o, e);
            return false;
        }
        if (e->empShock > 0) {
            // Shocked: drifts on without steering, spinning.
            o->rotation += kShockSpin;
        } else {
            float target = AngleOf(o->Y() - py, o->X() - px);
            float diff = std::fabs(e->heading - target);
            while (diff >= FULL_TURN) diff -= FULL_TURN;
            float rate = (e->flags & ENEMY_BOSS) != 0 ? kBossTurnRate : kTurnRate;
            // The turn goes by the sign of the difference, not the shorter way round.
            if (diff >= rate)
                e->heading += e->heading <= target ? rate : -rate;
            else
                e->heading = target;
            if ((e->flags & ENEMY_SPINNER) != 0)
                o->rotation += kSpinnerSpin;
            else
                o->rotation = e->heading + HALF_TURN / 2;
        }
        o->SetX(o->X() - std::cos(e->heading) * e->speed);
        o->SetY(o->Y() - std::sin(e->heading) * e->speed);
        return true;
    }
    e->pathIndex += 1;
    if (e->pathIndex >= e->pathLength) {
        LeaveScreen(o, e);
        return false;
    }
    if (e->pathIndex == 1) {
        // Just entered: face the first waypoint; the flight starts next frame.
        e->heading = AngleOf(o->Y() - e->pathY[1], o->X() - e->pathX[1]);
    }
    return true;
}

// Electric damage taken last frame, half of it passed on to the nearest neighbour.
// Returns false when the enemy died of it.
bool DealShock(QELT_OBJECT* o, LIVE_ENEMY* e) {
    float s = e->pendingShock;
    if (s <= 0)
        return true;
    QELT* scene = game->gameScene;
    if (s > 1) {
        QELT_OBJECT* next = scene->FindNearObject(o, kEnemyPrefix, e->shockRange, true);
        if (next != nullptr && next->record != nullptr) {
            LIVE_ENEMY* n = AsEnemy(next);
            n->pendingShock += s * 0.5f;
            n->shockRange = e->shockRange;
            SpawnElectricShock(game->effects, o->X(), o->Y(), next->X(), next->Y());
        }
    }
    e->pendingShock = 0;
    SpawnEffect(game->effects, "explosion electric", o->X(), o->Y());
    PlaySoundAt(SND_ELECTRIC_SHOCK, 40, o->X(), 1.5f);
    return !DamageEnemy(o, e, s);
}

// A plasma burn halves at every tick until a tick would be below 1. Returns false when
// the enemy burnt up.
bool Burn(QELT_OBJECT* o, LIVE_ENEMY* e) {
    float b = e->burn;
    if (b <= 0)
        return true;
    e->burnTimer -= 1;
    if (e->burnTimer > 0)
        return true;
    e->burn = b * 0.5f < 1 ? 0 : b * 0.5f;
    SpawnEffect(game->effects, "explosion plasma", o->X(), o->Y());
    PlaySoundAt(SND_PLASMA_ATTACK, 15, o->X());
    if (DamageEnemy(o, e, b))
        return false;
    e->burnTimer = kBurnInterval;
    return true;
}

// An EMP shock wears off by a frame, flashing now and then. When it ends the enemy flies off
// wherever the spin left it.
void WearOffEmp(QELT_OBJECT* o, LIVE_ENEMY* e) {
    if (e->empShock <= 0)
        return;
    e->empShock -= 1;
    if (e->empShock > 0) {
        if (FrameNumber() % kEmpFlashBeat == 0)
            SpawnEffect(game->effects, "explosion emp", o->X(), o->Y());
    } else {
        e->heading = o->rotation;
    }
}

// Whether the object's enemy has lost hit points: a healer gives each such neighbour one heal
// draw.
bool IsDamaged(const QELT_OBJECT* o) {
    const LIVE_ENEMY* e = AsEnemy(o);
    return e != nullptr && e->hitPoints < e->maxHitPoints;
}

// Whether any other enemy within the healer's reach is damaged: walked in name order without
// building the sorted hit list, which is only needed (for the order of the draws) when one is.
bool DamagedNeighbourNear(QELT_OBJECT* o) {
    QELT* scene = game->gameScene;
    int cursor = 0;
    for (;;) {
        QELT_OBJECT* n =
            scene->FindNear(kEnemyPrefix, false, o->X(), o->Y(), kHealReach, &cursor, o);
        if (n != nullptr && IsDamaged(n))
            return true;
        if (cursor < 0)
            return false;
        cursor += 1;
    }
}

void Heal(QELT_OBJECT* o, float weakness) {
    if (!DamagedNeighbourNear(o))
        return;
    QELT* scene = game->gameScene;
    int count = scene->CollectNearObject(o, kEnemyPrefix, kHealReach, false);
    for (int i = 0; i < count; ++i) {
        QELT_OBJECT* no = scene->HitAt(i);
        if (no == nullptr || !IsDamaged(no))
            continue;
        LIVE_ENEMY* n = AsEnemy(no);
        if (Seeded(static_cast<int32_t>(kHealChance * weakness)) != 0)
            continue;
        float heal = kHealShare * (n->maxHitPoints - n->hitPoints);
        n->hitPoints += heal;
        SpawnEffect(game->effects, "explosion heal", no->X(), no->Y());
        PlaySoundAt(SND_HEAL, 65, no->X());
        game->enemy.totalHitPoints += heal;
    }
}

// Once the sector has lost enemies, a reinforcer now and then calls in a Shadow Bird
// that flies its path the other way round.
void Reinforce(QELT_OBJECT* o, LIVE_ENEMY* e) {
    ENEMY& enemy = game->enemy;
    if (!(enemy.live.Count() < enemy.targets))
        return;
    if (!(o->X() > FIELD_MARGIN && o->X() < SCREEN_WIDTH - FIELD_MARGIN && o->Y() > FIELD_MARGIN))
        return;
    if (Seeded(kReinforceChance) != 0)
        return;
    const char* kind = e->row->reinforcement;
    if (game->gameScene->FindGraphics(kind) == nullptr)
        return;
    LIVE_ENEMY* r = SpawnEnemy(kind, false);
    if (r == nullptr)
        return;
    r->entryFrame = e->entryFrame;
    r->reentryDelay = e->reentryDelay;
    r->pathLength = e->pathLength;
    r->pathIndex = e->pathIndex;
    for (int k = 0; k < ENEMY_PATH_POINTS; ++k) {
        r->pathX[k] = e->pathX[k];
        r->pathY[k] = e->pathY[k];
    }
    r->heading = e->heading + HALF_TURN;
    // It comes on screen where its caller is: an appearance, not an arrival still to come.
    r->appearances = 1;
    r->maxHitPoints = r->hitPoints;
    r->squadron = e->squadron;
    PlaceEnemy(r, o->X(), o->Y());
    enemy.targets += 1;
    enemy.totalHitPoints += r->hitPoints;
}

// The enemy's squadron joins the squadrons on screen (kept in order, each once).
void NoteSquadron(int32_t squadron) {
    std::vector<int32_t>& set = game->enemy.squadronsOnScreen;
    auto at = set.begin();
    while (at != set.end() && *at < squadron) ++at;
    if (at == set.end() || *at != squadron)
        set.insert(at, squadron);
}

}  // namespace

bool StepEnemy(QELT_OBJECT* object, LIVE_ENEMY* record) {
    if (object == nullptr || record == nullptr)
        return false;
    QELT_OBJECT* o = object;
    LIVE_ENEMY* e = record;
    if (!Move(o, e) || !DealShock(o, e) || !Burn(o, e))
        return false;
    WearOffEmp(o, e);
    bool shocked = e->empShock > 0;
    float weakness = e->empCount != 0 ? kEmpWeakness : 1.0f;
    if (ShipAlive() && !shocked)
        FireVolley(o, e, weakness);
    if ((e->flags & ENEMY_DEFLECTOR) != 0 && !shocked)
        DeflectShipMissiles(o);
    if ((e->flags & ENEMY_HEALER) != 0 && !shocked)
        Heal(o, weakness);
    if ((e->flags & ENEMY_REINFORCER) != 0 && ShipAlive() && !shocked)
        Reinforce(o, e);
    NoteSquadron(e->squadron);
    return true;
}
