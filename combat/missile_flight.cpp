// The flight pass of the missiles: moving, turning, fading, slowing, homing, proximity triggers
// and collisions, once per battle frame; and the detonation of the ship's missiles.
#include <cmath>
#include <cstddef>
#include <vector>

#include "combat/missile_rules.h"
#include "combat/missiles.h"
#include "core/angles.h"
#include "core/sequence.h"
#include "scene/effects.h"
#include "scene/graphics.h"
#include "scene/scene.h"
#include "world/game_state.h"
#include "world/object_names.h"

using namespace missile_rules;

namespace {

// Damage the fading kinds lose per frame.
constexpr float EMP_FADE = 0.1f;
constexpr float PSHIELD_FADE = 0.05f;
// Speed the mines lose per frame until they stop.
constexpr float MINE_BRAKE = 0.05f;
// Homing missiles of the enemies aim this far above the ship's point.
constexpr float SHIP_AIM_RISE = 16.0f;
// The drone hum sounds on about one frame in 81.
constexpr int32_t DRONE_HUM_ODDS = 80;
constexpr int DRONE_HUM_VOLUME = 40;
// Ship-owned mines look for enemies on about one frame in five.
constexpr int32_t MINE_SEARCH_ODDS = 5;
// A photon leaves a trail on every 4th frame.
constexpr int PHOTON_TRAIL_EVERY = 4;

MISSILE_PASS& Pass() {
    return game->missiles.pass;
}

void GatherPass() {
    QELT* scene = Scene();
    int count = scene->CollectByPrefix(kMissilePrefix, false);
    std::vector<QELT_OBJECT*>& pass = Pass().objects;
    pass.clear();
    pass.reserve(count);
    for (int i = 0; i < count; ++i) pass.push_back(scene->SelectedAt(i));
}

// Sets the sprite's alpha to the share of the damage left; false when nothing is left.
bool Fade(QELT_OBJECT* object, LIVE_MISSILE* missile, float step) {
    missile->damage -= step;
    if (missile->damage <= 0)
        return false;
    auto alpha = static_cast<uint32_t>(255.0f * missile->damage / missile->row->damage);
    object->useColor = true;
    object->color = (alpha << 24) | 0x00FFFFFFu;
    return true;
}

bool OutsidePlayfield(const QELT_OBJECT* object) {
    return object->Y() < -FIELD_MARGIN || object->X() < -FIELD_MARGIN ||
           object->Y() > SCREEN_HEIGHT + FIELD_MARGIN || object->X() > SCREEN_WIDTH + FIELD_MARGIN;
}

// Heading from the missile towards a point, in the game's angle convention.
float HeadingTowards(const QELT_OBJECT* object, float x, float y) {
    return AngleOf(object->Y() - y, object->X() - x) - HALF_TURN;
}

void Home(QELT_OBJECT* object, LIVE_MISSILE* missile) {
    float target = missile->heading;
    if (missile->enemyOwned) {
        const QELT_OBJECT* ship = game->playerShip;
        target = HeadingTowards(object, ship->X(), ship->Y() - SHIP_AIM_RISE);
    } else {
        QELT_OBJECT* enemy =
            Scene()->FindNearObject(object, kEnemyPrefix, missile->row->range, true);
        if (enemy != nullptr)
            target = HeadingTowards(object, enemy->X(), enemy->Y());
    }
    // One correction each way only: a difference beyond 3 pi is not brought to the short turn.
    float diff = missile->heading - target;
    if (diff > HALF_TURN)
        diff -= FULL_TURN;
    if (diff < -HALF_TURN)
        diff += FULL_TURN;
    float rate = (missile->row->flags & MISSILE_KAMIKAZE) ? KAMIKAZE_TURN : DRONE_TURN;
    if (std::fabs(diff) > rate)
        missile->heading += diff > 0 ? -rate : rate;
    else
        missile->heading = target;
    object->rotation = missile->heading + QUARTER_TURN;
    if ((missile->row->flags & MISSILE_DRONE) && SequenceNext(game->gameplay, DRONE_HUM_ODDS) == 0)
        PlaySoundAt(SND_DRON, DRONE_HUM_VOLUME, object->X());
}

// An enemy-owned mine bursts on the ship; a ship-owned one, when it looks, on every enemy in
// reach. True when the mine is gone.
bool TriggerMine(QELT_OBJECT* object, LIVE_MISSILE* missile) {
    static std::vector<QELT_OBJECT*> around;
    if (missile->enemyOwned) {
        if (CollectAround(object, "ship", missile->row->range, around) == 0)
            return false;
        const QELT_OBJECT* ship = game->playerShip;
        float shipX = ship != nullptr ? ship->X() : around[0]->X();
        float shipY = ship != nullptr ? ship->Y() : around[0]->Y();
        DamageShip(missile->damage);
        SpawnMineShock(game->effects, object->X(), object->Y(), shipX, shipY);
        Explode(*missile, shipX, shipY);
        Burst(object, missile);
        ShieldFlash();
        return true;
    }
    if (RandomBelow(MINE_SEARCH_ODDS) != 0)
        return false;
    if (CollectAround(object, kEnemyPrefix, missile->row->range, around) == 0)
        return false;
    StrikeEnemiesWithMine(object, missile, around);
    Burst(object, missile);
    return true;
}

void Collide(QELT_OBJECT* object, LIVE_MISSILE* missile) {
    if (!missile->enemyOwned) {
        // Only enemies with a record can be hit; the scene asks before placing their circles.
        QELT_OBJECT* enemyObject = Scene()->FindCollidingWhere(
            object, kEnemyPrefix, [](const QELT_OBJECT* o) { return o->record != nullptr; });
        if (enemyObject != nullptr) {
            HitEnemy(object, missile, enemyObject, AsEnemy(enemyObject));
            return;
        }
    } else if (Scene()->FindColliding(object, "ship") != nullptr) {
        HitShip(object, missile);
        return;
    }
    uint8_t owner = missile->enemyOwned;
    // Missiles of the same side pass through each other, so they are turned away before any
    // geometry.
    QELT_OBJECT* otherObject =
        Scene()->FindCollidingWhere(object, kMissilePrefix, [owner](const QELT_OBJECT* o) {
            auto* other = AsMissile(o);
            return other != nullptr && other->enemyOwned != owner;
        });
    if (otherObject != nullptr)
        DestroyEachOther(object, missile, otherObject, AsMissile(otherObject));
}

// One missile's turn; returns as soon as the missile is gone.
void Fly(QELT_OBJECT* object, LIVE_MISSILE* missile) {
    object->SetX(object->X() + std::cos(missile->heading) * missile->speed);
    object->SetY(object->Y() + std::sin(missile->heading) * missile->speed);

    if (missile->row->flags & MISSILE_ELECTRIC)
        object->rotation = RandomBelow(365) * ELECTRIC_STEP;
    else if (missile->row->flags & MISSILE_DRAGON)
        object->rotation += DRAGON_SPIN;
    else if (missile->row->flags & MISSILE_EMP_MINE)
        object->rotation += EMP_MINE_SPIN;
    else
        object->rotation = missile->heading + QUARTER_TURN;

    // Faded away: gone without a sound.
    if ((missile->row->flags & MISSILE_EMP) && !Fade(object, missile, EMP_FADE)) {
        RemoveMissileObject(object, missile);
        return;
    }
    if ((missile->row->flags & MISSILE_PSHIELD) && !Fade(object, missile, PSHIELD_FADE)) {
        RemoveMissileObject(object, missile);
        return;
    }
    if ((missile->row->flags & (MISSILE_MINE | MISSILE_EMP_MINE)) && missile->speed > 0) {
        missile->speed -= MINE_BRAKE;
        if (missile->speed < 0)
            missile->speed = 0;
    }
    if (OutsidePlayfield(object)) {
        RemoveMissileObject(object, missile);
        return;
    }
    if ((missile->row->flags & (MISSILE_DRONE | MISSILE_KAMIKAZE)) && ShipAlive())
        Home(object, missile);
    if ((missile->row->flags & MISSILE_DEATH_STAR) && ShipAlive() &&
        SplitDeathStar(object, missile))
        return;
    if ((missile->row->flags & MISSILE_MINE) && TriggerMine(object, missile))
        return;
    if ((missile->row->flags & MISSILE_EMP_MINE) && BurstEmpMine(object, missile))
        return;
    if ((missile->row->flags & MISSILE_PHOTON) &&
        static_cast<int32_t>(game->frameCounter) % PHOTON_TRAIL_EVERY == 0)
        SpawnEffect(game->effects, "explosion photonfly", object->X(), object->Y());
    // Mines never collide; they go off by proximity only.
    if (missile->row->flags & MISSILE_MINE)
        return;
    Collide(object, missile);
}

}  // namespace

void missile_rules::RemoveMissileObject(QELT_OBJECT* object, LIVE_MISSILE* missile) {
    MISSILE_PASS& pass = Pass();
    if (pass.running) {
        for (std::size_t i = pass.next; i < pass.objects.size(); ++i) {
            if (pass.objects[i] == object) {
                pass.objects[i] = nullptr;
                break;
            }
        }
    }
    Scene()->RemoveObject(object, false);
    RemoveMissile(missile);
}

void UpdateMissiles(float dt) {
    GatherPass();
    MISSILE_PASS& pass = Pass();
    pass.running = true;
    for (std::size_t i = 0; i < pass.objects.size(); ++i) {
        QELT_OBJECT* object = pass.objects[i];
        pass.next = i + 1;
        if (object == nullptr || object->record == nullptr)
            continue;
        Fly(object, AsMissile(object));
    }
    pass.running = false;
    pass.objects.clear();
}

void DetonateMissiles(bool all) {
    GatherPass();
    MISSILE_PASS& pass = Pass();
    pass.running = true;
    for (std::size_t i = 0; i < pass.objects.size(); ++i) {
        QELT_OBJECT* object = pass.objects[i];
        pass.next = i + 1;
        auto* missile = AsMissile(object);
        if (missile == nullptr || missile->enemyOwned || (!all && missile->speed > 0))
            continue;
        Burst(object, missile);
    }
    pass.running = false;
    pass.objects.clear();
}
