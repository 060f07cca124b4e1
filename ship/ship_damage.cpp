// Damage, repair and the armour bookkeeping of the ship, and its destruction.
#include <algorithm>

#include "achievements/events.h"
#include "core/sequence.h"
#include "data/item_def.h"
#include "scene/effects.h"
#include "scene/scene.h"
#include "ship/ship.h"
#include "ship/ship_parts.h"
#include "world/items_state.h"

float TakeDamage(float damage) {
    SHIP_STATE& s = game->ship;
    const float given = damage;
    float d = damage;
    // The shields' absorb takes its share off every hit for nothing while any energy is left.
    if (d > 0 && s.energy > 0 && s.shieldAbsorb > 0) {
        d -= s.energy >= s.shieldAbsorb ? s.shieldAbsorb : s.energy;
        d = std::max(d, 0.0f);
    }
    // The field turns up to its defence of the hit into energy loss.
    if (d > 0 && ShipFieldUp() && s.shieldDefense > 0) {
        float t = std::min({d, s.shieldDefense, s.energy});
        s.energy -= t;
        d -= t;
        NoteShieldEnergy(t);
    }
    if (d > 0 && s.armor > 0) {
        // Nuclear armour returns a share of the damage as it reaches the armour.
        if (s.nuclearPercent > 0)
            s.energy = std::min(s.energy + d * s.nuclearPercent * 0.01f, s.energyCapacity);
        float t = std::min(d, s.armor);
        ChangeArmor(-t);
        d -= t;
        // An emptied armour has no turion left to answer with.
        if (s.armor > 0 && s.turionAbsorb > 0)
            s.turionPending = 1;
    }
    if (d > 0 && s.construction > 0) {
        // The hull assist: the construction loses half of what reaches it (the whole hit still
        // counts as taken).
        const float share = game->assists.halfDamage ? 0.5f : 1.0f;
        float t = std::min(d, s.construction / share);
        s.construction = std::max(s.construction - t * share, 0.0f);
        d -= t;
    }
    // Whatever is left beyond the construction is lost.
    return given - d;
}

void ChangeArmor(float change) {
    SHIP_STATE& s = game->ship;
    // A repair fills the emptiest armour fastest (by room left), damage drains the fullest
    // fastest (by energy held).
    LIVE_ITEM* items[SHIP_SLOT_COUNT] = {};
    float weights[SHIP_SLOT_COUNT] = {};
    float sum = 0;
    for (int k = 0; k < SHIP_SLOT_COUNT; ++k) {
        QELT_OBJECT* o = s.armorSlots[k];
        items[k] = o != nullptr ? AsItem(o) : nullptr;
        if (items[k] == nullptr)
            continue;
        weights[k] = change >= 0 ? items[k]->valueB - items[k]->valueA : items[k]->valueA;
        sum += weights[k];
    }
    for (int k = 0; k < SHIP_SLOT_COUNT && sum > 0; ++k) {
        if (weights[k] <= 0)
            continue;
        LIVE_ITEM& item = *items[k];
        item.valueA += change * weights[k] / sum;
        item.valueA = std::max(std::min(item.valueA, item.valueB), 0.0f);
    }
    // The total moves by the whole change; the next recompute sets it to the items' sum again.
    s.armor = std::min(std::max(s.armor + change, 0.0f), s.armorCapacity);
}

void RepairShip(float points) {
    SHIP_STATE& s = game->ship;
    float p = points;
    if (p > 0 && s.construction < s.constructionCapacity) {
        float gap = s.constructionCapacity - s.construction;
        if (p < gap) {
            s.construction += p;
            p = 0;
        } else {
            s.construction = s.constructionCapacity;
            p -= gap;
        }
    }
    if (p > 0)
        ChangeArmor(p);
}

void DestroyShip(bool pannedDeath) {
    QELT_OBJECT* ship = game->playerShip;
    if (ship == nullptr)
        return;
    SpawnEffect(game->effects, "explosion enemy", ship->X(), ship->Y());
    int pan = PanAt(ship->X());
    PlaySoundAt(SND_ENEMY_KILL, 80, ship->X(), 0.5f + 0.02f * RandomBelow(10));
    PlaySound(SND_DEATH, 70, pannedDeath ? pan : 0);
    // The frame function sees the hidden ship next frame and shows the sector-failed dialog.
    ship->visible = false;
    ship->active = false;
}
