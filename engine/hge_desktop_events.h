// Desktop events put into the window system's queue, so tests can drive the windowed engine's own
// event path (under SDL's dummy video driver) rather than the headless injection.
#pragma once

// A key going down or up as the desktop sends it, named as the desktop names keys ("Backspace",
// "Left Shift", "A"). A repeat is an auto-repeated key-down. False when the name is unknown or
// the windowed engine is not running. The event is read by the window loop's next pass, or with
// a delay `later` passes after that one. The loop passes while paused too (without calling the
// game), so a delayed event can reach a paused engine; counted in passes rather than time, the
// event meets the same frame however busy the machine is.
bool hgePushDesktopKey(const char* keyName, bool down, bool repeat = false, unsigned later = 0);

// Text typed (UTF-8, up to 31 bytes), as the desktop sends just after the key-down that typed it,
// or alone from an input method; a delay as for keys.
bool hgePushDesktopText(const char* utf8, unsigned later = 0);

// A gamepad's button going down or up, the button named as SDL's game controllers name them
// ("a", "b", "x", "y", "back", "start", "dpleft"); pad is the controller's instance number.
bool hgePushDesktopPadButton(int pad, const char* buttonName, bool down, unsigned later = 0);

// A gamepad unplugged.
bool hgePushDesktopPadRemoved(int pad, unsigned later = 0);

// Called by the window loop at the start of each pass, before it reads the queue: puts the
// delayed events that are due into it.
void hgeDeliverDelayedDesktopEvents();

// A gamepad plugged in as SDL's virtual game controller with every button and axis; its
// instance number (as in the two calls above), or -1 when there is no joystick support. Its
// buttons and axes (hge_pad.h numbering) are set below and reach the engine as a real pad's do.
int hgeAttachDesktopPad();
bool hgeSetDesktopPadButton(int pad, int button, bool down);
bool hgeSetDesktopPadAxis(int pad, int axis, int value);
// Unplugs a pad made by hgeAttachDesktopPad.
bool hgeDetachDesktopPad(int pad);
