#include "engine/backend/frame_clock.h"

#include <cerrno>
#include <ctime>

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#endif

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/prctl.h>
#endif

int64_t hgeMonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void hgeSleepUntil(int64_t deadline) {
#ifdef __EMSCRIPTEN__
    // Every frame gives the browser its turn (SDL_Delay yields to the page through Asyncify),
    // late or not: the page shows the picture and hands over input only while the game sleeps.
    const int64_t left = deadline - hgeMonotonicNanoseconds();
    SDL_Delay(Uint32(left > 0 ? left / 1000000 : 0));
#else
    timespec at{};
    at.tv_sec = time_t(deadline / 1000000000);
    at.tv_nsec = long(deadline % 1000000000);
    // A signal handled on this thread ends the sleep early; the deadline stays where it was.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
#endif
}

void hgeWakeOnTime() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
}
