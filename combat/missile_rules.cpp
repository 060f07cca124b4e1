// Shared steps of the missile rules: explosions, the shield's flash and the damage to the ship.
#include "combat/missile_rules.h"

#include "combat/missiles.h"
#include "core/sequence.h"
#include "scene/effects.h"
#include "scene/scene.h"
#include "ship/ship.h"
#include "world/game_state.h"

namespace missile_rules {

namespace {
// The field's colour right after a hit: half opacity, faded back by the ship's update.
constexpr uint32_t SHIELD_FLASH_COLOR = 0x80FFFFFF;
constexpr int SHIELD_FLASH_VOLUME = 40;
constexpr float SHIELD_FLASH_PITCH = 1.2f;
}  // namespace

QELT* Scene() {
    return game->gameScene;
}

// The point is passed separately because a mine's blast shows the explosion at each target, not
// where the mine lies.
void Explode(const LIVE_MISSILE& missile, float x, float y) {
    SpawnEffect(game->effects, missile.row->explosionName, x, y);
}

// Removal comes last: the effect and the sound still read the row and the position, and the record
// is deleted with the object. Callers must not touch the missile after this.
void Burst(QELT_OBJECT* object, LIVE_MISSILE* missile) {
    Explode(*missile, object->X(), object->Y());
    PlaySoundAt(missile->row->hitSound, HIT_VOLUME, object->X());
    RemoveMissileObject(object, missile);
}

void DamageShip(float damage) {
    if (!ShipAlive())
        return;
    TakeDamage(damage);
    if (game->ship.construction <= 0)
        DestroyShip(false);
}

void ShieldFlash() {
    QELT_OBJECT* field = game->shipField;
    if (field == nullptr || !field->visible)
        return;
    QELT_GRAPHICS* graphics = field->Graphics();
    // Without a sprite only the colour change is skipped; the sound still plays.
    if (graphics != nullptr && graphics->sprite != nullptr)
        graphics->sprite->SetColor(SHIELD_FLASH_COLOR);
    float x = game->playerShip != nullptr ? game->playerShip->X() : field->X();
    PlaySoundAt(SND_SHIELD_ATTACK, SHIELD_FLASH_VOLUME, x, SHIELD_FLASH_PITCH);
}

int CollectAround(const QELT_OBJECT* centre, std::string_view prefix, float range,
                  std::vector<QELT_OBJECT*>& out) {
    // Callers pass static vectors that still hold the previous search's pointers, so these must go
    // first.
    out.clear();
    QELT* scene = Scene();
    int count = scene->CollectNearObject(centre, prefix, range, false);
    for (int i = 0; i < count; ++i) {
        QELT_OBJECT* object = scene->HitAt(i);
        if (object != nullptr)
            out.push_back(object);
    }
    // Counts what was copied, not what the scene reported, as null hits are skipped. Jump divides
    // its damage by this number.
    return static_cast<int>(out.size());
}

}  // namespace missile_rules
