// The missile and weapon catalogues, the list of missiles in flight and the weapon mounts.
#include "combat/missiles.h"

#include <string>

#include "world/game_state.h"
#include "world/object_names.h"

void BuildMissiles() {
    game->missiles.FillCatalogue();
    ClearMissiles();
}

void BuildWeapons() {
    game->weapons.FillCatalogue();
}

const MISSILE_DEF* FindMissileKind(std::string_view kind) {
    const NAMELIST<const MISSILE_DEF>& catalogue = game->missiles.catalogue;
    // A kind that is not listed comes out as null, which LaunchMissile and FireWeapon test for
    // before they use the row.
    return catalogue.At(catalogue.Find(kind));
}

LIVE_MISSILE* AddMissile(const MISSILE_DEF& row) {
    MISSILES& missiles = game->missiles;
    auto* missile = new LIVE_MISSILE;
    missile->row = &row;
    CopyName(missile->name, SequencedName(row.name, missiles.sequence));
    missile->damage = row.damage;
    missile->speed = row.speed;
    missile->heading = 0;
    missiles.live.Add(missile->name, missile);
    missiles.sequence += 1;
    return missile;
}

void RemoveMissile(int index) {
    game->missiles.live.Delete(index);
}

void RemoveMissile(LIVE_MISSILE* record) {
    if (record == nullptr)
        return;
    NAMELIST<LIVE_MISSILE>& live = game->missiles.live;
    // A record in flight is listed under its own name, so only that run is searched.
    live.Delete(live.FindNamed(record->name, record));
}

// Numbering can start again at 0 because the list is emptied with it. Scene objects are not
// touched here.
void ClearMissiles() {
    MISSILES& missiles = game->missiles;
    missiles.sequence = 0;
    missiles.live.Clear();
}

const WEAPON_DEF* FindWeapon(std::string_view name) {
    const NAMELIST<const WEAPON_DEF>& catalogue = game->weapons.catalogue;
    return catalogue.At(catalogue.Find(name));
}

// Returns 1 when the mount was changed, 0 for an unknown weapon or mount number. When put is false
// the name is ignored and the cooldown stays as it was.
int MountWeapon(std::string_view name, int mount, bool put) {
    WEAPONS& weapons = game->weapons;
    if (!put) {
        if (mount == 1)
            weapons.prime = nullptr;
        else if (mount == 2)
            weapons.secondary = nullptr;
        else
            return 0;
        return 1;
    }
    const WEAPON_DEF* row = FindWeapon(name);
    if (row == nullptr)
        return 0;
    if (mount == 1)
        weapons.prime = row;
    else if (mount == 2)
        weapons.secondary = row;
    // Mounting a kind restarts the reload of every mount that holds it, the other one too when
    // it holds the same kind.
    if (weapons.prime == row)
        weapons.primeCooldown = row->reload;
    if (weapons.secondary == row)
        weapons.secondaryCooldown = row->reload;
    return mount == 1 || mount == 2 ? 1 : 0;
}

void ResetWeapons() {
    game->weapons.prime = nullptr;
    game->weapons.secondary = nullptr;
}

// Counts calls and not time, as dt is not used: after a volley with a reload of 3, FireWeapon
// refuses until the third call has brought the cooldown to 0. An empty mount's cooldown stands
// still.
void TickWeaponCooldowns(float dt) {
    WEAPONS& weapons = game->weapons;
    if (weapons.prime != nullptr && weapons.primeCooldown > 0)
        weapons.primeCooldown -= 1;
    if (weapons.secondary != nullptr && weapons.secondaryCooldown > 0)
        weapons.secondaryCooldown -= 1;
}
