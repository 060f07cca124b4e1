// Pushes SDL keyboard, text and game controller events into SDL's queue for tests of the
// windowed event path.
#include "engine/hge_desktop_events.h"

#include <SDL.h>

#include <cstring>
#include <map>
#include <vector>

namespace {

// The virtual pads attached here, by instance id, as opened to set their buttons.
std::map<int, SDL_Joystick*> g_virtualPads;

// Events held back, each with the passes of the window loop it waits yet.
struct DELAYED_EVENT {
    SDL_Event event;
    // An event queued with 1 is counted down to 0 in one delivery pass and pushed in the next, so
    // it arrives one pass after an event pushed at once.
    unsigned passes;
};
std::vector<DELAYED_EVENT> g_delayed;

// Returns whether SDL took the event. A held event reports true as soon as it is stored, since its
// push comes later and that result is not passed on.
bool Push(const SDL_Event& event, unsigned later) {
    if (later == 0)
        return SDL_PushEvent(const_cast<SDL_Event*>(&event)) == 1;
    g_delayed.push_back({event, later});
    return true;
}

}  // namespace

bool hgePushDesktopKey(const char* keyName, bool down, bool repeat, unsigned later) {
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
    // The scancode follows the current keyboard layout, so key code and scancode agree as they
    // would for a real press.
    event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    event.key.timestamp = SDL_GetTicks();
    return Push(event, later);
}

bool hgePushDesktopText(const char* utf8, unsigned later) {
    if (utf8 == nullptr || SDL_WasInit(SDL_INIT_EVENTS) == 0)
        return false;
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_TEXTINPUT;
    event.text.timestamp = SDL_GetTicks();
    // The zeroed event keeps its last byte 0, so longer text is cut but still terminated.
    std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
    return Push(event, later);
}

// Only an event is queued: the pad's own button state stays as it was, and pad is the instance id
// that SDL's button events carry.
bool hgePushDesktopPadButton(int pad, const char* buttonName, bool down, unsigned later) {
    if (buttonName == nullptr || SDL_WasInit(SDL_INIT_EVENTS) == 0)
        return false;
    SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(buttonName);
    if (button == SDL_CONTROLLER_BUTTON_INVALID)
        return false;
    SDL_Event event;
    SDL_zero(event);
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.which = pad;
    event.cbutton.button = Uint8(button);
    event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.cbutton.timestamp = SDL_GetTicks();
    return Push(event, later);
}

// Announces a removal without detaching anything; hgeDetachDesktopPad really takes a virtual pad
// away.
bool hgePushDesktopPadRemoved(int pad, unsigned later) {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0)
        return false;
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_CONTROLLERDEVICEREMOVED;
    event.cdevice.which = pad;
    event.cdevice.timestamp = SDL_GetTicks();
    return Push(event, later);
}

int hgeAttachDesktopPad() {
    if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0)
        return -1;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // One bit for each button or axis, all set: six axes give (1 << 6) - 1 = 0x3F.
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "Kosmar test pad";
    int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0)
        return -1;
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    if (joystick == nullptr) {
        SDL_JoystickDetachVirtual(device);
        return -1;
    }
    // Device indexes shift as pads come and go, while the instance id stays with this pad, so the
    // id is the key and what callers get.
    int id = int(SDL_JoystickInstanceID(joystick));
    g_virtualPads[id] = joystick;
    return id;
}

// Sets the virtual pad's state; SDL makes the button event itself at its next joystick update.
// False for an id not attached here.
bool hgeSetDesktopPadButton(int pad, int button, bool down) {
    auto it = g_virtualPads.find(pad);
    return it != g_virtualPads.end() &&
           SDL_JoystickSetVirtualButton(it->second, button, down ? 1 : 0) == 0;
}

// The value must fit SDL's axis range of -32768 to 32767, as the cast does not clamp.
bool hgeSetDesktopPadAxis(int pad, int axis, int value) {
    auto it = g_virtualPads.find(pad);
    return it != g_virtualPads.end() &&
           SDL_JoystickSetVirtualAxis(it->second, axis, Sint16(value)) == 0;
}

bool hgeDetachDesktopPad(int pad) {
    auto it = g_virtualPads.find(pad);
    if (it == g_virtualPads.end())
        return false;
    SDL_JoystickClose(it->second);
    g_virtualPads.erase(it);
    // SDL detaches by device index, so the index that has this instance id now is looked up.
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
        if (SDL_JoystickGetDeviceInstanceID(device) == pad)
            return SDL_JoystickDetachVirtual(device) == 0;
    }
    return false;
}

void hgeDeliverDelayedDesktopEvents() {
    for (std::size_t i = 0; i < g_delayed.size();) {
        if (g_delayed[i].passes > 0) {
            g_delayed[i].passes -= 1;
            ++i;
            continue;
        }
        SDL_PushEvent(&g_delayed[i].event);
        // The next event moves into slot i, so i stays put; events due in the same pass go out in
        // the order they were queued.
        g_delayed.erase(g_delayed.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
