// Neutral outfitting operations: the panel never opens a column yet.
#include "ship/outfitting.h"

void UpdateOutfitting(float dt) {}

void CloseOutfitting() {}
