// Missiles that become others: the death star's split near a target, the EMP mine's burst and
// the nuclear needle's break-up on a hit. A missing kind or picture stops the split, and the
// parent goes on as it was.
#include <cmath>
#include <vector>

#include "achievements/events.h"
#include "combat/missile_rules.h"
#include "combat/missiles.h"
#include "core/angles.h"
#include "core/sequence.h"
#include "scene/scene.h"
#include "world/game_state.h"
#include "world/object_names.h"

using namespace missile_rules;

namespace {

constexpr const char* DEATH_STAR = "missile death star";
constexpr const char* EMP = "missile emp";
constexpr const char* NUCLEAR = "missile nuclear";
constexpr float DEATH_STAR_SPREAD = HALF_TURN / 20.0f;  // 9 degrees
constexpr int EMP_BURST_COUNT = 8;
constexpr float NUCLEAR_SPREAD = HALF_TURN / 9.0f;  // 20 degrees
constexpr float NUCLEAR_OFFSET = 48.0f;             // pixels ahead of the parent along each heading
// Ship-owned EMP mines look for enemies on about one frame in five.
constexpr int32_t MINE_SEARCH_ODDS = 5;

// Whether the kind can be launched at all: its row and its picture exist.
bool CanLaunch(const char* kind) {
    return FindMissileKind(kind) != nullptr && Scene()->FindGraphics(kind) != nullptr;
}

// The objects a missile of this owner goes for.
const char* TargetPrefix(const LIVE_MISSILE* missile) {
    return missile->enemyOwned ? game->shipName.c_str() : kEnemyPrefix;
}

}  // namespace

namespace missile_rules {

bool SplitDeathStar(QELT_OBJECT* object, LIVE_MISSILE* missile) {
    static std::vector<QELT_OBJECT*> around;
    if (CollectAround(object, TargetPrefix(missile), missile->row->range, around) == 0 ||
        !CanLaunch(DEATH_STAR))
        return false;
    const float headings[3] = {missile->heading, missile->heading + DEATH_STAR_SPREAD,
                               missile->heading - DEATH_STAR_SPREAD};
    bool enemyOwned = missile->enemyOwned != 0;
    for (float heading : headings)
        LaunchMissile(DEATH_STAR, object->X(), object->Y(), heading, enemyOwned, true);
    if (enemyOwned)
        NoteEnemyShots(2);
    // The parent vanishes into its children: no explosion, no sound.
    RemoveMissileObject(object, missile);
    return true;
}

bool BurstEmpMine(QELT_OBJECT* object, LIVE_MISSILE* missile) {
    static std::vector<QELT_OBJECT*> around;
    int count = 0;
    if (missile->enemyOwned)
        count = CollectAround(object, game->shipName, missile->row->range, around);
    else if (RandomBelow(MINE_SEARCH_ODDS) == 0)
        count = CollectAround(object, kEnemyPrefix, missile->row->range, around);
    if (count == 0 || !CanLaunch(EMP))
        return false;
    bool enemyOwned = missile->enemyOwned != 0;
    for (int k = 0; k < EMP_BURST_COUNT; ++k)
        LaunchMissile(EMP, object->X(), object->Y(), k * HALF_TURN / 4.0f, enemyOwned, false);
    if (enemyOwned)
        NoteEnemyShots(7);
    PlaySoundAt(FindMissileKind(EMP)->launchSound, LAUNCH_VOLUME, object->X());
    Burst(object, missile);
    return true;
}

void BreakUpNuclear(QELT_OBJECT* object, LIVE_MISSILE* missile) {
    // Each generation halves the damage; the one at 1 or below no longer breaks up.
    if (missile->damage <= 1 || !CanLaunch(NUCLEAR))
        return;
    const float headings[2] = {missile->heading - NUCLEAR_SPREAD,
                               missile->heading + NUCLEAR_SPREAD};
    bool enemyOwned = missile->enemyOwned != 0;
    for (float heading : headings) {
        float x = object->X() + std::cos(heading) * NUCLEAR_OFFSET;
        float y = object->Y() + std::sin(heading) * NUCLEAR_OFFSET;
        LIVE_MISSILE* child = LaunchMissile(NUCLEAR, x, y, heading, enemyOwned, false);
        child->damage = missile->damage * 0.5f;
    }
    if (enemyOwned)
        NoteEnemyShots(1);
}

}  // namespace missile_rules
