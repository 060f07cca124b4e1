// Hook through which the helper classes add to the headless engine's logs.
#pragma once

#include "engine/hge.h"
#include "engine/hge_headless.h"

// Adds a line to the headless text log; does nothing for a windowed engine or a null one.
void hgeLogFontText(HGE* hge, hgeTextLogEntry entry);
