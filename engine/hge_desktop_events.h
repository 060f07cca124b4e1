// Desktop events put into the window system's queue, so tests can drive the windowed engine's own
// event path (under SDL's dummy video driver) rather than the headless injection.
#pragma once

// A key going down or up as the desktop sends it, named as the desktop names keys ("Backspace",
// "Left Shift", "A"). A repeat is an auto-repeated key-down. False when the name is unknown or
// the windowed engine is not running.
bool hgePushDesktopKey(const char* keyName, bool down, bool repeat = false);

// Text typed (UTF-8, up to 31 bytes), as the desktop sends just after the key-down that typed it,
// or alone from an input method.
bool hgePushDesktopText(const char* utf8);
