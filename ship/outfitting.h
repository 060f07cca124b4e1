// The outfitting panel along the bottom of the battle screen.
#pragma once

// One frame of the panel while the ship lives (before UpdateShip).
void UpdateOutfitting(float dt);
// Closes the open column's list.
void CloseOutfitting();
