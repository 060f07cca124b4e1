// The frame function: screens, dialogs and the per-frame updates of a sector.
#pragma once

// Called by the engine once per frame before the render function. True ends the loop (the
// player chose "menu quit").
bool FrameFunc();
