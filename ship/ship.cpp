// Neutral ship operations: the ship neither moves nor fights yet, and a sector never clears.
#include "ship/ship.h"

void UpdateShip(float dt) {}

bool SectorIsClear() {
    return false;
}

void RecomputeShip() {}

bool MountItem(SHIP_SLOT_SET slots, QELT_OBJECT* object, bool put) {
    return false;
}

bool MountEnergy(QELT_OBJECT* object, bool put, bool force) {
    return false;
}
