#include "engine/backend/frame_clock.h"

#include <cerrno>
#include <ctime>

#ifdef __linux__
#include <sys/prctl.h>
#endif

int64_t hgeMonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void hgeSleepUntil(int64_t deadline) {
    timespec at{};
    at.tv_sec = time_t(deadline / 1000000000);
    at.tv_nsec = long(deadline % 1000000000);
    // A signal handled on this thread ends the sleep early; the deadline stays where it was.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

void hgeWakeOnTime() {
#ifdef __linux__
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
}
