// What the ship touches: enemies it rams and falling items it collects.
#include <string>

#include "achievements/events.h"
#include "combat/enemies.h"
#include "combat/items.h"
#include "combat/waves.h"
#include "core/sequence.h"
#include "scene/effects.h"
#include "scene/scene.h"
#include "ship/items_catalogue.h"
#include "ship/ship.h"
#include "ship/ship_parts.h"
#include "world/object_names.h"

namespace {

// A rammed enemy costs the ship twice its full strength, whatever it has left.
constexpr float kRamFactor = 2.0f;
// The field flashes at this colour when something hits it.
constexpr uint32_t kFieldFlash = 0x80FFFFFF;

// A drain tank turns part of a collected energy supply into energy: the percentage minus a draw
// of 0..5, of the supply's capacity.
void DrainSupply(const QELT_OBJECT& object, const LIVE_ITEM& item) {
    SHIP_STATE& s = game->ship;
    if (s.drainPercent <= 0 || item.row->family != ITEM_FAMILY_ENERGY)
        return;
    int r = SequenceNext(game->gameplay, 5);
    float q = r + s.drainPercent - 5;
    if (q <= 0)
        return;
    s.energy = std::min(s.energy + q * item.valueA * 0.01f, s.energyCapacity);
    SpawnEffect(game->effects, "explosion drain tank", object.X(), object.Y());
    PlaySoundAt(SND_DRAIN_TANK, 50, object.X());
}

}  // namespace

void RamEnemy() {
    QELT_OBJECT* ship = game->playerShip;
    QELT* scene = game->gameScene;
    const bool fieldUp = ShipFieldUp();
    QELT_OBJECT* enemy = scene->FindColliding(fieldUp ? game->shipField : ship, kEnemyPrefix);
    if (enemy == nullptr || enemy->record == nullptr)
        return;
    SHIP_STATE& s = game->ship;
    auto* record = AsEnemy(enemy);
    const int pan = PanAt(ship->X());
    float armorBefore = s.armor;
    float taken = TakeDamage(kRamFactor * record->maxHitPoints);
    if (s.armor != armorBefore)
        PlaySound(SND_ARMOR, 80, pan);
    // Rammed to death, the enemy leaves nothing behind. Ramming goes on every frame of contact.
    DamageEnemy(enemy, record, taken, DAMAGE_BY_RAM);
    if (s.construction <= 0)
        DestroyShip(true);
    if (fieldUp) {
        QELT_GRAPHICS* g = game->shipField->Graphics();
        if (g != nullptr && g->sprite != nullptr)
            g->sprite->SetColor(kFieldFlash, -1);
        PlaySound(SND_SHIELD_ATTACK, 40, pan, false, 1.2f);
    }
    NoteRam();
}

void CollectItem() {
    QELT* scene = game->gameScene;
    // Only the ship's own body collects, never the field; one item a frame.
    QELT_OBJECT* object = scene->FindColliding(game->playerShip, kFallingItemPrefix);
    if (object == nullptr || object->record == nullptr)
        return;
    auto* item = AsItem(object);
    DrainSupply(*object, *item);
    // Carried from now on: the carried name keeps the falling and the pick-up from finding it
    // again.
    CopyName(item->name, CarriedName(item->name));
    scene->RenameObject(object, CarriedName(object->Name()));
    object->visible = false;
    RecomputeShip();
    SpawnEffect(game->effects, "explosion item collect", object->X(), object->Y());
    PlaySoundAt(SND_ITEM_COLLECT, 100, object->X());
    if (SectorIsClear())
        game->ship.saveRequested = true;
}
