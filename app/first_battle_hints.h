// The first battle's hints: what firing costs and what recharges it, then how to repair. A
// drawing alone: they never hold the battle nor touch a rule, so a battle with hints plays as one
// without. Each is shown once for a player (the settings file remembers it), never while a
// replay plays, and not at all for an engine without a settings folder (the tests).
#pragma once

#include <string>

// How long a hint stays, in the battle's frames.
constexpr float HINT_FRAMES = 6 * 50;

// The hint to draw over this frame's picture, empty for none. Called by the render pass; the
// first frame of a hint tells the engine it has been seen.
std::string HintToShow();

// The hints' texts, in hgeHint's order.
const char* HintText(int hint);
