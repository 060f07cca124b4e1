// The frame function: screens, dialogs and the per-frame updates of a sector.
#pragma once

#include "engine/frame_input.h"

// Called by the engine once per frame before the render function. True ends the loop (the
// player chose "menu quit").
bool FrameFunc();
// The frame with the input given: the engine's (FrameFunc) or a replay's frame played back. The
// game reads the frame's input from GAME_STATE::input alone.
bool GameFrame(const hgeFrameInput& input);
