// The outfitting panel along the bottom of the battle screen: one column per item family.
#pragma once

// One frame of the panel while the ship lives, just before UpdateShip: opens the column under the
// pointer, lists its carried items, switches (left click) or sells (right click) the item under
// the pointer, and writes the list, the item's details and any refusal into the message lines.
// The frame's delta time is not used.
void UpdateOutfitting(float dt);
// Closes the open column: hides its items, forgets the list and hides the drop dialog.
void CloseOutfitting();
