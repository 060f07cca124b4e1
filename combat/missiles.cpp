// Neutral missile and weapon operations: until the catalogues exist nothing flies and no weapon
// can be mounted, so there is nothing to clear, move or reload.
#include "combat/missiles.h"

MISSILE_DEF* FindMissileKind(const char* kindName) {
    return nullptr;
}

MISSILE_DEF* AddMissile(const char* kindName, const char* displayName, float damage, float range,
                        float speed, SOUND_ID launchSound, SOUND_ID hitSound,
                        const char* explosionName, int32_t flags) {
    return nullptr;
}

void RemoveMissile(int index) {}

void RemoveMissile(MISSILE_DEF* record) {}

void ClearMissiles() {}

WEAPON_DEF* FindWeapon(const char* name) {
    return nullptr;
}

// No weapon name is in the (empty) catalogue, so putting fails; emptying a mount succeeds.
int MountWeapon(const char* name, int mount, bool put) {
    if (mount != 1 && mount != 2)
        return 0;
    return put ? 0 : 1;
}

void ResetWeapons() {}

void FireWeapon(int mount) {}

void TickWeaponCooldowns(float dt) {}

void UpdateMissiles(float dt) {}

void DetonateMissiles(bool all) {}
