// Neutral missile and weapon operations: until the catalogues exist nothing flies and no weapon
// can be mounted, so there is nothing to clear, move or reload.
#include "combat/missiles.h"

void ClearMissiles() {}

void DetonateMissiles(bool all) {}

void UpdateMissiles(float dt) {}

void TickWeaponCooldowns(float dt) {}

// No weapon name is in the (empty) catalogue, so putting fails; emptying a mount succeeds.
int MountWeapon(const char* name, int mount, bool put) {
    if (mount != 1 && mount != 2)
        return 0;
    return put ? 0 : 1;
}

void ResetWeapons() {}
