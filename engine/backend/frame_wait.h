// Waiting for a frame's deadline, the one part of the frame loop that differs in a web page.
#pragma once

#include <cstdint>

// Returns once SDL's performance counter has reached deadline (at once when it has already).
// On the desktop it sleeps to about a millisecond short and spins the rest, so intervals are
// even; in a web page it always sleeps, even for no time, as the page shows the picture and
// hands over input only while the game sleeps.
void hgeWaitUntil(uint64_t deadline);
