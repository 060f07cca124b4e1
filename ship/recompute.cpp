// Neutral totals: without an item catalogue no carried item changes the ship.
#include "ship/items_catalogue.h"

void RecomputeShip() {}
