// The waves of a sector: generating squadrons and bosses, and the battle frame of the enemies.
#pragma once

// Deletes every live enemy and, with generate, builds the sector's waves.
void ResetEnemies(bool generate);
// Draws the sector's squadrons, bosses and drops from the gameplay sequence.
void GenerateSector();
// One battle frame of the waves and of every enemy on screen.
void UpdateEnemies(float dt);
