// Neutral ship operations: the ship neither moves nor fights yet, and a sector never clears.
#include "ship/ship.h"

void UpdateShip(float dt) {}

float TakeDamage(float damage) {
    return 0;
}

void DestroyShip(bool pannedDeath) {}

void RepairShip(float points) {}

void ChangeArmor(float change) {}

bool SectorIsClear() {
    return false;
}

bool MountItem(SHIP_SLOT_SET slots, QELT_OBJECT* object, bool put) {
    return false;
}

bool MountEnergy(QELT_OBJECT* object, bool put, bool force) {
    return false;
}

void TurionBurst() {}

void PositronBurst() {}
