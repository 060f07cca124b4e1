// The particle definitions of every effect, written in the engine's text format.
#pragma once

#include "tools/assetgen/assetgen.h"

// The 25 distinct definition files; each emitter runs for a finite time and every particle dies.
ASSET_RESULT MakeParticles();
