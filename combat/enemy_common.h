// Helpers the enemy rule files share: frame number, the ship, sounds, objects and the shots.
#pragma once

#include <cstdint>

#include "data/sounds.h"
#include "world/enemy_state.h"

class QELT_OBJECT;

namespace enemy_rules {

// The battle frame as the whole number the "every n-th frame" rules test.
int32_t FrameNumber();
// Heading of a shot from (x, y) at the point 16 pixels above the ship's centre, so that shots
// meet the hull rather than the nose. Straight down when there is no ship object.
float HeadingAtShip(float x, float y);
// The scene object of a live enemy coming on screen at (x, y): named by its kind, with the
// graphics of that name, on the enemy layer, designating the record. Null when the graphics are
// missing.
QELT_OBJECT* PlaceEnemy(LIVE_ENEMY* enemy, float x, float y);

// The shots (combat/enemy_fire.cpp). Firing: the fire draw of the frame and, when it hits or a
// retaliation is due, a volley; weakness is 1.5 once the enemy has been EMP-shocked.
void FireVolley(QELT_OBJECT* object, LIVE_ENEMY* enemy, float weakness);
// Bends the ship's missiles passing the deflector's object.
void DeflectShipMissiles(QELT_OBJECT* object);
// A dying carrier's ring of drones.
void ReleaseDrones(QELT_OBJECT* object, const LIVE_ENEMY* enemy);
// A dying kamikaze's missile, aimed off the ship by a fifth of a half turn.
void FireKamikaze(QELT_OBJECT* object);

}  // namespace enemy_rules
