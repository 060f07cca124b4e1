// The missile and weapon operations: catalogues, launching, volleys, flight, hits and damage.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/missile_def.h"
#include "world/missiles_state.h"

class QELT_GRAPHICS;
class QELT_OBJECT;

// The catalogues fill themselves from the tables when the game state is made; these build them
// again. BuildMissiles also empties the missiles in flight; BuildWeapons empties both mounts and
// restarts every cooldown.
void BuildMissiles();
void BuildWeapons();

// The catalogue row of a kind (exact, case-sensitive), or null.
const MISSILE_DEF* FindMissileKind(std::string_view kind);
// A new missile in flight of the row's kind, named kind name, a blank and the sequence number
// (cut to 100 characters), with the row's damage and speed. Heading 0; the caller sets the
// owner. The row must outlive the missile (a row of the table in play).
LIVE_MISSILE* AddMissile(const MISSILE_DEF& row);
// Deletes a missile in flight by index or by record; an index out of range or a record that is
// not in flight is ignored. The scene object is the caller's to remove.
void RemoveMissile(int index);
void RemoveMissile(LIVE_MISSILE* record);
// Empties the missiles in flight and restarts their numbering at 0.
void ClearMissiles();

// Launches one missile of the kind at (x, y) with the heading and owner: a missile in flight
// made from the kind's row and its scene object on the missile layer, showing the graphics of the
// kind's name. With rotate the sprite faces the heading at once. Null (nothing launched) when the
// kind or its graphics are missing. No sound: launchers play the launch sound once per volley.
LIVE_MISSILE* LaunchMissile(std::string_view kind, float x, float y, float heading, bool enemyOwned,
                            bool rotate);

// One volley of mount 1 (prime) or 2 (secondary), when the mount holds a weapon, its cooldown
// is below 1 and the ship has the energy. Spends the energy, starts the cooldown, adds the damage
// to the ship's fired damage and plays the launch sound.
void FireWeapon(int mount);
// The weapon row of that name, or null.
const WEAPON_DEF* FindWeapon(std::string_view name);
// put: mounts the named weapon in mount 1 or 2 and restarts at its reload the cooldown of every
// mount that holds that kind; not put: empties mount 1 or 2. 1 when done, 0 otherwise (a known
// kind still restarts the mounts that hold it).
int MountWeapon(std::string_view name, int mount, bool put);
// Empties both mounts (a new run).
void ResetWeapons();
// One frame of the two mounts' reload (dt is not used: cooldowns count frames).
void TickWeaponCooldowns(float dt);

// One battle frame of every missile in flight (dt is not used).
void UpdateMissiles(float dt);
// Explodes the ship's missiles: every one with all, else only the stopped ones (mines).
void DetonateMissiles(bool all);
