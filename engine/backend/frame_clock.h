// The frame loop's clock: the monotonic time in nanoseconds and a sleep to a point of it.
#pragma once

#include <cstdint>

// Nanoseconds on the system's monotonic clock (the one a pacing measurement reads too).
int64_t hgeMonotonicNanoseconds();

// Sleeps until the monotonic clock reaches `deadline`, on a timer set to that point rather than
// for a length: a wake-up that comes late does not push the next frame's deadline, and the
// thread uses no processor while it waits. Returns at once for a deadline already passed.
void hgeSleepUntil(int64_t deadline);

// Asks the kernel to wake this thread on time rather than gather its wake-ups with others'
// (Linux lets a timer fire up to 50 us late by default to save power; a frame of 20 ms can spare
// that, but its interval should not wobble by it).
void hgeWakeOnTime();
