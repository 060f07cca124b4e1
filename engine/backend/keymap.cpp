// Key, button and text translation tables; pure functions so they can be tested as tables.
#include "engine/keymap.h"

#include <SDL.h>

int hgeVirtualKeyFromKeycode(int32_t keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z)
        return 0x41 + (keycode - SDLK_a);
    if (keycode >= SDLK_0 && keycode <= SDLK_9)
        return 0x30 + (keycode - SDLK_0);
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12)
        return 0x70 + (keycode - SDLK_F1);
    if (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9)
        return 0x61 + (keycode - SDLK_KP_1);
    switch (keycode) {
        case SDLK_BACKSPACE:
            return 0x08;
        case SDLK_TAB:
            return 0x09;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
            return 0x0D;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return 0x10;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return 0x11;
        case SDLK_PAUSE:
            return 0x13;
        case SDLK_ESCAPE:
            return 0x1B;
        case SDLK_SPACE:
            return 0x20;
        case SDLK_LEFT:
            return 0x25;
        case SDLK_UP:
            return 0x26;
        case SDLK_RIGHT:
            return 0x27;
        case SDLK_DOWN:
            return 0x28;
        case SDLK_DELETE:
            return 0x2E;
        case SDLK_KP_0:
            return 0x60;
        case SDLK_KP_MINUS:
            return 0x6D;
        case SDLK_KP_PERIOD:
            return 0x6E;
        case SDLK_MINUS:
            return 0xBD;
        case SDLK_PERIOD:
            return 0xBE;
        default:
            return 0;
    }
}

bool hgeKeycodeMayType(int32_t keycode) {
    // Keys that stand for a character carry it as their code; the others are marked as scan
    // codes, except for the few control characters below the blank and Delete.
    if ((keycode & SDLK_SCANCODE_MASK) == 0)
        return keycode >= SDLK_SPACE && keycode != SDLK_DELETE;
    return (keycode >= SDLK_KP_DIVIDE && keycode <= SDLK_KP_PLUS) ||
           (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_PERIOD);
}

int hgeVirtualKeyFromKeyName(const char* name) {
    if (name == nullptr)
        return 0;
    SDL_Keycode code = SDL_GetKeyFromName(name);
    return code == SDLK_UNKNOWN ? 0 : hgeVirtualKeyFromKeycode(code);
}

int hgeVirtualKeyFromMouseButton(int button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0x01;
        case SDL_BUTTON_RIGHT:
            return 0x02;
        case SDL_BUTTON_MIDDLE:
            return 0x04;
        default:
            return 0;
    }
}

std::vector<int> hgeLatin1FromUtf8(const char* text) {
    std::vector<int> out;
    if (text == nullptr)
        return out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        unsigned c = *p;
        int extra = 0;
        uint32_t code = 0;
        if (c < 0x80) {
            code = c;
        } else if ((c & 0xE0) == 0xC0) {
            code = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            code = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            code = c & 0x07;
            extra = 3;
        } else {
            ++p;  // a stray continuation byte or an invalid lead byte
            continue;
        }
        ++p;
        bool ok = true;
        for (int i = 0; i < extra; ++i) {
            if ((*p & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            code = (code << 6) | (*p & 0x3F);
            ++p;
        }
        // Overlong two-byte forms of ASCII (0xC0 0x80..0xC1 0xBF) are not text.
        if (ok && extra == 1 && code < 0x80)
            ok = false;
        if (ok && code >= 32 && code <= 255)
            out.push_back(int(code));
    }
    return out;
}
