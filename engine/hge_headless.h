// Controls and logs of the headless engine, used by tests to drive and observe the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct hgeSoundLogEntry {
    std::string file;  // the name the sound was loaded under, as given to Effect_Load
    int volume;
    int pan;
    float pitch;
    bool loop;
    int mixerVolume = 0;  // what the mixer was given, 0..128, after the master and group volumes
};

struct hgeLineLogEntry {
    float x1, y1, x2, y2;
    uint32_t color;
};

struct hgeTextLogEntry {
    std::string font;  // file name the font was read from; "(engine)" for the engine's overlays
    float x, y;
    int align;
    std::string text;
    uint32_t color;
    float width = 0;       // of the widest line, in game units (0 for the engine's overlays)
    float lineHeight = 0;  // in game units
    // The screen pixels the glyphs cover, right and bottom excluded (empty when none drawn).
    int drawnLeft = 0, drawnTop = 0, drawnRight = 0, drawnBottom = 0;
};

struct hgeMessageBoxLogEntry {
    std::string caption;
    std::string text;
    int style;
};

// Headless mode: an off-screen 960 x 960 software picture, no audio device unless asked for
// (sounds still load and decode; see hgeSetHeadlessMixing), frames stepped by the caller, input set
// by the caller. The engine's own keys (pause, key help, volume) work as in a window when given as
// a frame key.
class hgeHeadless {
  public:
    // Runs one frame: the frame function, then (unless it returned true) the render function.
    // Returns what the frame function returned. The frame's key and character are consumed.
    // While paused or showing the key help, neither function runs and the engine draws its
    // overlay instead.
    virtual bool StepFrame() = 0;
    // The delta time the next frames report (default 0.02 s).
    virtual void SetDelta(float seconds) = 0;

    virtual void SetMousePos(float x, float y) = 0;
    virtual void SetMouseOver(bool over) = 0;  // default true
    // The game's codes of the default layout (hgeInputOfGameKey: Ctrl is prime fire): the
    // player's bindings do not apply (SetDesktopKey is the keyboard through them).
    virtual void SetKeyHeld(int key, bool held) = 0;
    // Lets go of every key and button, the pads' too (as when the window loses focus).
    virtual void ReleaseAllKeys() = 0;
    // A desktop key (an SDL key code, as hgeKeycodeFromName gives) going down or up, through the
    // same translation as a window's keyboard: the player's bindings decide which action the
    // game reads, and the settings screen takes it while shown. Its press is the key of the next
    // frame that has none of its own set. It types nothing.
    virtual void SetDesktopKey(int32_t keycode, bool down) = 0;
    // Whether the settings screen is shown.
    virtual bool SettingsShown() const = 0;
    // The key (a game's code, as SetKeyHeld takes) and character of the next frame only (0 for
    // none).
    virtual void SetFrameKey(int key) = 0;
    virtual void SetFrameChar(int character) = 0;

    // Logs, oldest first, until cleared.
    virtual const std::vector<hgeSoundLogEntry>& SoundLog() const = 0;
    virtual int StopAllCount() const = 0;
    // Whether the engine has paused the sounds (while the game is paused or the help shows).
    virtual bool SoundsPaused() const = 0;
    virtual const std::vector<hgeLineLogEntry>& LineLog() const = 0;
    virtual const std::vector<hgeTextLogEntry>& TextLog() const = 0;
    virtual const std::vector<hgeMessageBoxLogEntry>& MessageBoxLog() const = 0;
    virtual const std::vector<std::string>& UrlLog() const = 0;
    virtual void ClearLogs() = 0;

    // The current picture: one pixel as 0xAARRGGBB (alpha 0xFF), and the whole frame as PNG.
    virtual uint32_t PixelAt(int x, int y) = 0;
    virtual bool SaveFrame(const char* pngPath) = 0;
    // Whether quads are drawn into the picture (default true). Long runs that never look at
    // pixels switch it off: software drawing is most of a headless frame's time. Clears, lines
    // and all logs go on as before.
    virtual void SetDrawQuads(bool draw) = 0;

    // Sets the executable folder reported to the game (default: the test executable's).
    virtual void SetExecutableFolder(const std::string& folder) = 0;
    // The rectangle System_GetWindowRect reports (default 0, 0, 960, 960); System_MoveWindow
    // changes it, so a test can check where the game put its window.
    virtual void SetWindowRect(int left, int top, int right, int bottom) = 0;

    // A gamepad, numbered by the test; buttons and axes as in hge_pad.h. A pad is plugged in
    // with its first event; unplugging it lets go of everything it held. Its presses become the
    // key of the next frames that have no key of their own set.
    virtual void SetPadButton(int pad, int button, bool down) = 0;
    virtual void SetPadAxis(int pad, int axis, int value) = 0;
    virtual void UnplugPad(int pad) = 0;

  protected:
    virtual ~hgeHeadless() = default;
};

// The size of the picture of headless engines initiated from now on: the game's screen drawn
// scaled into width x height, letterboxed, as in a window of that size. 0, 0 (the default):
// the game's own size. PixelAt and SaveFrame read the picture's pixels.
void hgeSetHeadlessPictureSize(int width, int height);
// Whether headless engines initiated from now on mix their sounds for real, through the audio
// driver SDL is given (its disk driver writes them to a file), instead of only logging them.
// Such an engine paces its frames by the mixer: frame n ends once n frame times of sound have
// gone out, so the sound of a run is what a window would have played. Off by default.
void hgeSetHeadlessMixing(bool mixing);
