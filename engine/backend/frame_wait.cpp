// Waiting for a frame's deadline: sleep, then spin the rest.
#include "engine/backend/frame_wait.h"

#include <SDL.h>

void hgeWaitUntil(uint64_t deadline) {
    const uint64_t now = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
    // Every frame gives the browser its turn (SDL_Delay yields to the page through Asyncify),
    // late or not. The page's timers wake to about a millisecond too, so the spin stays short.
    const double left = now < deadline ? double(deadline - now) : 0.0;
    SDL_Delay(Uint32(left * 1000.0 / double(SDL_GetPerformanceFrequency())));
#else
    if (now >= deadline)
        return;
    // Sleeping is only good to about a millisecond: it stops short, the spin makes the
    // interval even.
    const double ms =
        (double(deadline) - double(now)) * 1000.0 / double(SDL_GetPerformanceFrequency());
    if (ms > 2.0)
        SDL_Delay(Uint32(ms - 1.5));
#endif
    while (SDL_GetPerformanceCounter() < deadline) {
    }
}
