// What the rules tell the achievements: one call per event of the battle. The rules include
// this header alone; the awards, windows and counters behind it are the achievements' own.
#pragma once

#include <cstdint>

// An enemy of the kind died without breaking into others (shot or rammed): the combo window
// and the run of one kind.
void NoteKill(const char* kindName);
// A boss was killed outside its battle sector (a raid boss killed early).
void NoteBossKill();
// Damage the ship's weapons dealt to an enemy.
void NoteDamageDealt(float damage);
// Damage the ship's drone missiles dealt (at most the hit points the enemy had left).
void NoteDroneDamage(float damage);
// Two missiles of opposite sides destroyed each other; one of them was an enemy drone.
void NoteMissilesCollided(bool enemyDrone);
// The enemies launched shots.
void NoteEnemyShots(int32_t count);
// The energy supplies caught energy; the armorbots repaired armour.
void NoteEnergyCaught(float energy);
void NoteArmorRepaired(float armor);
// The energy shield turned damage into energy loss.
void NoteShieldEnergy(float energy);
// The ship rammed an enemy this frame.
void NoteRam();
