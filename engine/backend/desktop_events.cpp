// Pushes SDL keyboard and text events into SDL's queue for tests of the windowed event path.
#include "engine/hge_desktop_events.h"

#include <SDL.h>

#include <cstring>

bool hgePushDesktopKey(const char* keyName, bool down, bool repeat) {
    if (keyName == nullptr || SDL_WasInit(SDL_INIT_EVENTS) == 0)
        return false;
    SDL_Keycode code = SDL_GetKeyFromName(keyName);
    if (code == SDLK_UNKNOWN)
        return false;
    SDL_Event event;
    SDL_zero(event);
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = code;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    event.key.timestamp = SDL_GetTicks();
    return SDL_PushEvent(&event) == 1;
}

bool hgePushDesktopText(const char* utf8) {
    if (utf8 == nullptr || SDL_WasInit(SDL_INIT_EVENTS) == 0)
        return false;
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_TEXTINPUT;
    event.text.timestamp = SDL_GetTicks();
    std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
    return SDL_PushEvent(&event) == 1;
}
