// Launching missiles, and the volleys of the ship's two weapon mounts.
#include <cmath>

#include "combat/missile_rules.h"
#include "combat/missiles.h"
#include "core/angles.h"
#include "engine/hge.h"
#include "scene/scene.h"
#include "world/game_state.h"
#include "world/ship_state.h"

using namespace missile_rules;

namespace {

// Headings of the shot patterns: straight up; 4 degrees either side of it, the left shot first;
// a ring of six from straight up, clockwise on the screen.
constexpr float STRAIGHT_UP = 4.712389f;
constexpr float V_LEFT = 4.6425757f;
constexpr float V_RIGHT = 4.7822022f;
// The secondary mount sits 20 pixels lower than the prime and 10 to one side.
constexpr float SECONDARY_DROP = 20.0f;
constexpr float SECONDARY_SIDE = 10.0f;

int ShotCount(int32_t pattern) {
    switch (pattern) {
        case WEAPON_V:
            return 2;
        case WEAPON_RING:
            return 6;
        default:
            return 1;
    }
}

float ShotHeading(int32_t pattern, int shot) {
    switch (pattern) {
        case WEAPON_V:
            return shot == 0 ? V_LEFT : V_RIGHT;
        case WEAPON_RING:
            return shot * HALF_TURN / 3.0f + 3.0f * HALF_TURN / 2.0f;
        default:
            return STRAIGHT_UP;
    }
}

}  // namespace

LIVE_MISSILE* LaunchMissile(std::string_view kind, float x, float y, float heading, bool enemyOwned,
                            bool rotate) {
    const MISSILE_DEF* row = FindMissileKind(kind);
    if (row == nullptr)
        return nullptr;
    QELT* scene = Scene();
    QELT_GRAPHICS* graphics = scene->FindGraphics(row->name);
    if (graphics == nullptr)
        return nullptr;
    LIVE_MISSILE* missile = AddMissile(*row);
    missile->heading = heading;
    missile->enemyOwned = enemyOwned ? 1 : 0;
    QELT_OBJECT* object = scene->AddObject(missile->name, graphics, x, y, 0);
    object->record = missile;
    if (rotate)
        object->rotation = heading + QUARTER_TURN;
    scene->SetDepth(object, LAYER_MISSILE);
    return missile;
}

void FireWeapon(int mount) {
    WEAPONS& weapons = game->weapons;
    const WEAPON_DEF* row = mount == 1 ? weapons.prime : mount == 2 ? weapons.secondary : nullptr;
    QELT_OBJECT* ship = game->playerShip;
    if (row == nullptr || ship == nullptr)
        return;
    int32_t& cooldown = mount == 1 ? weapons.primeCooldown : weapons.secondaryCooldown;
    if (cooldown >= 1 || game->ship.energy < row->energyPerShot)
        return;
    // A missing kind or picture fires nothing and costs nothing.
    const MISSILE_DEF* kind = FindMissileKind(row->missileName);
    if (kind == nullptr || Scene()->FindGraphics(kind->name) == nullptr)
        return;

    const QELT_GRAPHICS* shipGraphics = ship->Graphics();
    float shipWidth = shipGraphics != nullptr && shipGraphics->sprite != nullptr
                          ? shipGraphics->sprite->GetWidth()
                          : 0.0f;
    float x = ship->X();
    float y = ship->Y() - shipWidth;
    if (mount == 2) {
        // One side per volley, chosen by the engine's generator.
        int side = game->hge != nullptr ? game->hge->Random_Int(0, 1) : 0;
        x += side == 1 ? SECONDARY_SIDE : -SECONDARY_SIDE;
        y += SECONDARY_DROP;
    }
    int shots = ShotCount(row->pattern);
    for (int shot = 0; shot < shots; ++shot) {
        LIVE_MISSILE* missile =
            LaunchMissile(kind->name, x, y, ShotHeading(row->pattern, shot), false, true);
        if (missile != nullptr)
            game->ship.firedDamage += missile->damage;
    }
    cooldown = row->reload;
    // The free-energy assist: firing costs nothing.
    if (!game->assists.freeEnergy)
        game->ship.energy -= row->energyPerShot;
    PlaySoundAt(kind->launchSound, LAUNCH_VOLUME, ship->X());
}
