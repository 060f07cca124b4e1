// Translation of the desktop's keys, mouse buttons and typed text into the game's codes.
#pragma once

#include <cstdint>
#include <vector>

// Windows virtual-key code for an SDL key code (given as a plain integer so callers need no SDL
// header); 0 for keys the game has no code for.
int hgeVirtualKeyFromKeycode(int32_t keycode);

// Whether a key may type a character (letters, digits, punctuation, the blank, the keypad's
// digits and signs), so its text is worth waiting for; Backspace, Shift, arrows and the like
// type nothing.
bool hgeKeycodeMayType(int32_t keycode);

// Same as hgeVirtualKeyFromKeycode, for a key named as SDL names keys ("Left", "Return", "A",
// "Keypad 5").
int hgeVirtualKeyFromKeyName(const char* name);

// Virtual-key code of an SDL mouse button number (1 left, 2 middle, 3 right); 0 for others.
int hgeVirtualKeyFromMouseButton(int button);

// The Latin-1 characters (32..255) of a UTF-8 text, in order; characters outside that range and
// malformed bytes are dropped.
std::vector<int> hgeLatin1FromUtf8(const char* text);
