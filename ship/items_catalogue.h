// The ship's totals rebuilt from the carried items of each family.
#pragma once

// Rebuilds the ship's weights, capacities and rates from the carried items.
void RecomputeShip();
