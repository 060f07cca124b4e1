// The bursts of the ship's special armour and shield: the turion shock and the positron fan.
#include <algorithm>
#include <cmath>

#include "combat/missiles.h"
#include "core/angles.h"
#include "scene/effects.h"
#include "scene/scene.h"
#include "ship/ship.h"
#include "ship/ship_parts.h"
#include "world/object_names.h"

namespace {

constexpr float kPositronBurstCost = 2.0f;
constexpr const char* kPositronMissile = "missile pshield";

}  // namespace

int PositronPeriod(float positronCount) {
    // One shield fires every 25 frames, two every 16, three every 12. However many shields an
    // edited save claims, the period stays at least one frame.
    int period = static_cast<int>(FRAMES_PER_SECOND / (1 + positronCount));
    return std::max(period, 1);
}

void TurionBurst() {
    SHIP_STATE& s = game->ship;
    if (s.turionAbsorb <= 0)
        return;
    QELT* scene = game->gameScene;
    QELT_OBJECT* ship = game->playerShip;
    int count =
        scene->CollectNear(kMissilePrefix, false, ship->X(), ship->Y(), SHIP_STATE::turionRadius);
    for (int i = 0; i < count; ++i) {
        QELT_OBJECT* object = scene->HitAt(i);
        if (object == nullptr || object->record == nullptr)
            continue;
        auto* missile = AsMissile(object);
        if (missile->enemyOwned != 1)
            continue;
        missile->damage -= s.turionAbsorb;
        if (missile->damage <= 0) {
            SpawnEffect(game->effects, missile->row->explosionName, object->X(), object->Y());
            scene->RemoveObject(object, false);
            RemoveMissile(missile);
        }
    }
    // The shock shows and sounds even with nothing to absorb.
    SpawnEffect(game->effects, "explosion turion", ship->X(), ship->Y() - SHIP_STATE::fieldOffset);
    PlaySoundAt(SND_TURION, 100, ship->X());
}

void PositronBurst() {
    SHIP_STATE& s = game->ship;
    if (!ShipAlive() || s.positronCount <= 0 || s.energy < kPositronBurstCost)
        return;
    if (static_cast<int>(game->frameCounter) % PositronPeriod(s.positronCount) != 0)
        return;
    const MISSILE_DEF* kind = FindMissileKind(kPositronMissile);
    QELT_GRAPHICS* graphics = game->gameScene->FindGraphics(kPositronMissile);
    if (kind == nullptr || graphics == nullptr)
        return;
    QELT_OBJECT* ship = game->playerShip;
    QELT_GRAPHICS* shipGraphics = ship->Graphics();
    float shipWidth = shipGraphics != nullptr && shipGraphics->sprite != nullptr
                          ? shipGraphics->sprite->GetWidth()
                          : 0;
    const float x = ship->X();
    const float y = ship->Y() - shipWidth + 20;
    // A fan over the upper half circle, from left to right.
    const int n = SHIP_STATE::positronMissilesPerBurst;
    for (int j = 0; j < n; ++j) {
        LIVE_MISSILE* missile =
            LaunchMissile(kPositronMissile, x, y, HALF_TURN + j * HALF_TURN / (n - 1), false, true);
        if (missile != nullptr)
            s.firedDamage += missile->damage;
    }
    if (!game->assists.freeEnergy)
        s.energy -= kPositronBurstCost;
    PlaySoundAt(SND_POSITRON, 5, x);
}
