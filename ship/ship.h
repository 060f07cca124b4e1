// The ship's systems: movement, firing, charging, damage, repair, pick-ups, mounting and death.
#pragma once

#include "ship/items_catalogue.h"
#include "world/ship_state.h"

class QELT_OBJECT;

// One battle frame of the ship while it lives.
void UpdateShip(float dt);
// UpdateShip in its two halves, with the application's turn between them: steering, charging
// and repair, movement, fire, ramming and the pick-up; then the field, the bursts and the
// warnings.
void UpdateShipContacts(float dt);
void FinishShipFrame();
// Passes a hit through the shield and armour; returns the damage the ship took.
float TakeDamage(float damage);
// The ship's death; pannedDeath plays its sound at the ship's x rather than in the middle.
void DestroyShip(bool pannedDeath);
// Repairs armour and construction by the points (selling an item).
void RepairShip(float points);
// Adds to the armour (negative: damages it).
void ChangeArmor(float change);
// The starting kit of sector 1 (ship/carried_items.cpp): two basic energy supplies and a laser in
// the prime mount.
void GiveStartingKit();
// Later sectors: the carried items get their hidden objects back and the active ones are
// mounted again; items that were lying in the field are forgotten.
void RestoreCarriedItems();
// Puts the item object into (or takes it out of) a free slot of the set.
bool MountItem(SHIP_SLOT_SET slots, QELT_OBJECT* object, bool put);
bool MountEnergy(QELT_OBJECT* object, bool put, bool force);
// The turion armour's shock ring around the ship.
void TurionBurst();
// The positron shield's fan of missiles.
void PositronBurst();
// Frames between two positron bursts with this many positron shields: 25 for one, 16 for two,
// 12 for three, and never below 1.
int PositronPeriod(float positronCount);

// Whether a pick-up found the sector clear since the last call, and forgets it: such a pick-up
// asks for a save, which the rules cannot write (the save files are above them), so the
// application takes the request between the ship's two halves and saves, unless a replay plays.
bool TakeSaveRequest();
