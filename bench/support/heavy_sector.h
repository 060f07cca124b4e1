// The heaviest battle the game knows, staged for measuring: sector 99 with the boss beaten up to
// 99 (the revenge), every squadron on screen, hundreds of missiles in flight and dozens of effects.
#pragma once

// Starts sector 99 of the area in battle (the ready dialog answered), with the boss-beaten mark
// at 99, and brings the waiting enemies in until five squadrons are on screen. The game must be
// started (StartUp) first. False when the sector could not be entered.
bool StageHeavySector(const char* area = "Tarnwillow");
// Tops the scene up to the given numbers of missiles in flight (half the ship's, half the
// enemies', of every kind in turn) and effects (the newest beyond the number are ended). The
// enemies on screen are as many as the waves allow (five squadrons), made nearly indestructible so
// that they stay; the ship is kept alive.
void TopUpHeavySector(int missiles, int effects);
// Live enemies on screen, missiles in flight and effects now.
int EnemiesOnScreen();
int MissilesInFlight();
int EffectsRunning();
