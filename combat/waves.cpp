// Neutral waves: no sector is generated yet.
#include "combat/waves.h"

void ResetEnemies(bool generate) {}

void GenerateSector() {}

void UpdateEnemies(float dt) {}
