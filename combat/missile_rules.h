// Shared steps of the missile rules: explosions, damage to the ship, removal
// during the flight pass, and the hits and splits the flight pass resolves.
#pragma once

#include <string_view>
#include <vector>

#include "data/enemy_def.h"
#include "world/missiles_state.h"

class QELT;
class QELT_OBJECT;
struct LIVE_ENEMY;

namespace missile_rules {

// Turn rates and spins, in radians per frame.
constexpr float DRONE_TURN = 0.034906585f;             // 2 degrees
constexpr float KAMIKAZE_TURN = 0.02617994f;           // 1.5 degrees
constexpr float ELECTRIC_STEP = 0.01721420632103996f;  // a whole step of 2 pi / 365
constexpr float DRAGON_SPIN = 0.20943951023931953f;    // pi / 15, 12 degrees
constexpr float EMP_MINE_SPIN = 0.08975979010256552f;  // pi / 35

// Volumes of the missile sounds.
constexpr int HIT_VOLUME = 70;
constexpr int LAUNCH_VOLUME = 35;

QELT* Scene();
// Starts the missile's explosion effect at the point.
void Explode(const LIVE_MISSILE& missile, float x, float y);
// Explodes the missile at its own place, plays its hit sound and removes it.
void Burst(QELT_OBJECT* object, LIVE_MISSILE* missile);
// Damages the ship and destroys it when its construction is gone. A ship that is no longer alive
// takes no damage: range searches also find the hidden wreck, and destroying it twice would
// repeat its death.
void DamageShip(float damage);
// The shield field lights up and rings when it is up.
void ShieldFlash();

// Takes the missile's object out of the scene and deletes its record. During the flight pass
// the object is also struck off the pass, so it is not moved again this frame.
void RemoveMissileObject(QELT_OBJECT* object, LIVE_MISSILE* missile);

// The objects of the prefix in range of the centre (the centre excluded, nearest first), copied
// out of the scene's hit list so that nothing done to them can overwrite the list while it is
// walked. Returns their count.
int CollectAround(const QELT_OBJECT* centre, std::string_view prefix, float range,
                  std::vector<QELT_OBJECT*>& out);

// A ship-owned mine's blast on every enemy in its reach (the mine itself bursts afterwards).
void StrikeEnemiesWithMine(const QELT_OBJECT* object, const LIVE_MISSILE* missile,
                           const std::vector<QELT_OBJECT*>& enemies);
// The hits of the flight pass; each removes the missile.
void HitEnemy(QELT_OBJECT* object, LIVE_MISSILE* missile, QELT_OBJECT* enemyObject,
              LIVE_ENEMY* enemy);
void HitShip(QELT_OBJECT* object, LIVE_MISSILE* missile);
void DestroyEachOther(QELT_OBJECT* object, LIVE_MISSILE* missile, QELT_OBJECT* otherObject,
                      LIVE_MISSILE* other);

// The splits; each returns true when it happened (and the parent was removed where it is).
bool SplitDeathStar(QELT_OBJECT* object, LIVE_MISSILE* missile);
bool BurstEmpMine(QELT_OBJECT* object, LIVE_MISSILE* missile);
void BreakUpNuclear(QELT_OBJECT* object, LIVE_MISSILE* missile);

}  // namespace missile_rules
