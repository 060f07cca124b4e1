// Missiles and weapons: the catalogue lookups, launching, volleys, mounts, flight and hits.
#pragma once

#include <cstdint>

#include "data/missile_def.h"
#include "data/sounds.h"

// The catalogue row of the kind (exact, case-sensitive), or null.
MISSILE_DEF* FindMissileKind(const char* kindName);
// A new missile in flight with the given values, named kind name, a blank and the sequence
// number; the caller sets the heading and the owner.
MISSILE_DEF* AddMissile(const char* kindName, const char* displayName, float damage, float range,
                        float speed, SOUND_ID launchSound, SOUND_ID hitSound,
                        const char* explosionName, int32_t flags);
// Deletes a missile in flight; an index out of range or a record not listed is ignored.
void RemoveMissile(int index);
void RemoveMissile(MISSILE_DEF* record);
// Empties the missiles in flight and restarts their numbering.
void ClearMissiles();

// The weapon catalogue row of the name, or null.
WEAPON_DEF* FindWeapon(const char* name);
// Puts the named weapon into mount 1 (prime) or 2 (secondary), or empties it; 1 when done.
int MountWeapon(const char* name, int mount, bool put);
// Empties both mounts (a new run).
void ResetWeapons();
// One volley of mount 1 (prime) or 2 (secondary), when its cooldown and the energy allow.
void FireWeapon(int mount);
// One frame of the two mounts' reload.
void TickWeaponCooldowns(float dt);

// One frame of every missile in flight.
void UpdateMissiles(float dt);
// Explodes the ship's missiles: all of them, or only the stopped ones (mines).
void DetonateMissiles(bool all);
