// Pieces the ship's rule files share: the field state, the pan of the ship and the steps of the
// ship update that have files of their own.
#pragma once

#include "core/sequence.h"
#include "scene/scene.h"
#include "world/game_state.h"

// The energy-shield field is up: its object is shown (and collides).
inline bool ShipFieldUp() {
    return game->shipField != nullptr && game->shipField->visible;
}

// Stereo pan of a sound made at screen x, truncated as the mixer takes it.
inline int PanAt(float x) {
    return static_cast<int>(PanFromX(x));
}

// Step of the ship update: an enemy touching the ship (or its field) is rammed.
void RamEnemy();
// Step of the ship update: the first falling item touching the ship is collected.
void CollectItem();
