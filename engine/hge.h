// The engine interface the game talks to: window, frame loop, drawing, sound, input, packs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/hge_types.h"

class hgeHeadless;

// Called once per frame by the engine loop; the frame function returning true ends the loop.
using hgeCallback = bool (*)();

// State numbers the game sets by number. The values are fixed by the game's start-up; the names
// are ours.
namespace hgeState {
constexpr int FrameFunction = 1;   // hgeCallback
constexpr int RenderFunction = 2;  // hgeCallback
constexpr int Title = 7;           // text
constexpr int ScreenWidth = 8;     // int
constexpr int ScreenHeight = 9;    // int
constexpr int BitsPerPixel = 10;   // int
constexpr int Windowed = 11;       // bool
constexpr int ZBuffer = 12;        // bool
constexpr int TextureFilter = 13;  // bool
constexpr int Sound = 18;          // bool
constexpr int FixedFps = 23;       // int
constexpr int KeepRunning = 24;    // bool: keep running without focus
constexpr int HideMouse = 25;      // bool
constexpr int WindowHandle = 26;   // read only: opaque native window pointer
}  // namespace hgeState

// Sound groups, each with a volume of its own under the master: the music tracks, and the rest.
namespace hgeSoundGroup {
constexpr int Effects = 0;
constexpr int Music = 1;
}  // namespace hgeSoundGroup

// Message box styles; combine with |.
namespace hgeMessageStyle {
constexpr int Plain = 0x0000;
constexpr int Error = 0x0010;
constexpr int SystemModal = 0x1000;
}  // namespace hgeMessageStyle

// Key codes are Windows virtual-key codes, since the game's rules are written with them. The
// engine keeps a few keys for itself and the game never sees them: F1 (key help), F2 (settings),
// Pause and F3 (pause), F7, F8 and F9 (volume down, up, mute), F11 (fullscreen). Which desktop
// key or pad button gives which code is the player's choice on the settings screen
// (engine/keymap.h); the game reads the codes alone.
namespace hgeKey {
constexpr int LeftButton = 0x01;
constexpr int RightButton = 0x02;
constexpr int Backspace = 0x08;
constexpr int Enter = 0x0D;
constexpr int Shift = 0x10;
constexpr int Ctrl = 0x11;
constexpr int Pause = 0x13;
constexpr int Escape = 0x1B;
constexpr int Space = 0x20;
constexpr int Left = 0x25;
constexpr int Up = 0x26;
constexpr int Right = 0x27;
constexpr int Down = 0x28;
constexpr int Digit0 = 0x30;   // 0x30..0x39
constexpr int LetterA = 0x41;  // 0x41..0x5A
constexpr int F1 = 0x70;       // 0x70..0x7B for F1..F12
constexpr int F2 = 0x71;
constexpr int F3 = 0x72;
constexpr int F7 = 0x76;
constexpr int F8 = 0x77;
constexpr int F9 = 0x78;
constexpr int F11 = 0x7A;
constexpr int Minus = 0xBD;
constexpr int Period = 0xBE;
constexpr int Count = 256;
}  // namespace hgeKey

// The engine. Obtained with hgeCreate and given back with Release; all calls come from the
// thread that created it. Nothing here throws: failures are 0, null, false or empty.
class HGE {
  public:
    virtual void Release() = 0;

    // Life.
    virtual bool System_Initiate() = 0;
    virtual bool System_Start() = 0;
    virtual const char* System_GetErrorMessage() = 0;
    virtual void System_Shutdown() = 0;

    // Configuration, by the state numbers above. A value of the wrong kind for a state is
    // ignored.
    virtual void System_SetState(int state, hgeCallback value) = 0;
    virtual void System_SetState(int state, bool value) = 0;
    virtual void System_SetState(int state, int value) = 0;
    virtual void System_SetState(int state, const char* value) = 0;
    // Only hgeState::WindowHandle answers; it is null before initiation and in headless mode.
    virtual void* System_GetState(int state) = 0;

    // What the game would otherwise ask of the operating system.
    // Folder of the running executable, without a trailing separator.
    virtual std::string System_GetExecutableFolder() = 0;
    // The window's rectangle in desktop coordinates; false when there is no window.
    virtual bool System_GetWindowRect(void* window, int* left, int* top, int* right,
                                      int* bottom) = 0;
    virtual bool System_MoveWindow(void* window, int x, int y, int width, int height) = 0;
    virtual void System_MessageBox(const char* caption, const char* text, int style) = 0;
    // Opens a web address in the desktop's browser; never goes through a shell.
    virtual bool System_OpenURL(const char* url) = 0;

    // Packs: later loads by relative name look inside the pack. A missing pack or a wrong
    // password makes those loads fail. Returns false when the pack cannot be opened.
    virtual bool Resource_AttachPack(const char* filename, const char* password) = 0;
    // Starts unlocking and decoding a pack in the background, before it is attached (even
    // before System_Initiate), so that it is ready by the time the loads come. Attaching the
    // same file with the same password later takes it over; nothing else changes.
    virtual void Resource_PreparePack(const char* filename, const char* password) = 0;
    virtual void Resource_RemoveAllPacks() = 0;
    // Raw bytes of a file (packs first, then the file system); null on failure. The block is
    // the caller's until Resource_Free. A terminating zero byte follows the data.
    virtual void* Resource_Load(const char* filename, std::size_t* size) = 0;
    virtual void Resource_Free(void* data) = 0;

    // Time and randomness.
    virtual float Timer_GetDelta() = 0;            // seconds since the previous frame
    virtual float Timer_GetTime() = 0;             // seconds since System_Initiate
    virtual int Random_Int(int min, int max) = 0;  // both ends included
    virtual float Random_Float(float min, float max) = 0;
    virtual void Random_Seed(unsigned seed) = 0;

    // Sound. Volume 0..100, pan -100..100, pitch 1.0 plays as recorded.
    // WAV or MP3, decoded at once; 0 on failure. With size 0 the file is read through
    // Resource_Load; with a size, filename points to that many bytes of the file in memory.
    virtual HEFFECT Effect_Load(const char* filename, std::size_t size) = 0;
    virtual void Effect_Free(HEFFECT effect) = 0;
    virtual HCHANNEL Effect_PlayEx(HEFFECT effect, int volume = 100, int pan = 0,
                                   float pitch = 1.0f, bool loop = false) = 0;
    // Puts a loaded sound in a group (hgeSoundGroup); every sound is an effect until then.
    virtual void Effect_SetGroup(HEFFECT effect, int group) = 0;
    // Length of a decoded sound in seconds at pitch 1 (0 for no sound).
    virtual float Effect_GetLength(HEFFECT effect) = 0;
    // Length in seconds of what a channel was given to play, after resampling for its pitch
    // (0 for an unknown or finished channel).
    virtual float Channel_GetLength(HCHANNEL channel) = 0;
    virtual void Channel_StopAll() = 0;

    // Input, as of the current frame. The game reads its input as one value instead
    // (hgeReadFrameInput, engine/frame_input.h), in actions; these name keys by the game's codes
    // of the default layout (hgeInputOfGameKey), so that a code of an action's default key
    // answers for the action whichever key the player bound to it.
    virtual void Input_GetMousePos(float* x, float* y) = 0;  // logical pixels
    virtual bool Input_IsMouseOver() = 0;
    virtual bool Input_GetKeyState(int key) = 0;
    virtual int Input_GetKey() = 0;   // key pressed this frame (mouse clicks too), 0 for none
    virtual int Input_GetChar() = 0;  // Latin-1 character typed this frame, 0 for none

    // Drawing; one scene per render call.
    virtual bool Gfx_BeginScene(HTARGET target = 0) = 0;
    virtual void Gfx_EndScene() = 0;
    // Clears to the colour's red, green and blue; the alpha byte is ignored.
    virtual void Gfx_Clear(uint32_t color) = 0;
    virtual void Gfx_RenderLine(float x1, float y1, float x2, float y2, uint32_t color = 0xFFFFFFFF,
                                float z = 0.5f) = 0;
    virtual void Gfx_RenderQuad(const hgeQuad* quad) = 0;
    // Where the game's picture lies on the window's pixels as it is now (the scale 1 grid
    // before the window is open); its scale, window pixels per game pixel, is below 1 while
    // the window shows the picture smaller than its own size.
    virtual hgePixelGrid Gfx_GetPixelGrid() = 0;

    // Textures: PNG files from the packs or the file system; 0 on failure. As for Effect_Load,
    // a size other than 0 means filename points to the file's bytes in memory.
    virtual HTEXTURE Texture_Load(const char* filename, std::size_t size = 0,
                                  bool mipmap = false) = 0;
    // A texture made from RGBA pixels (row-major, width * height * 4 bytes); 0 on failure.
    virtual HTEXTURE Texture_Create(const uint8_t* rgba, int width, int height) = 0;
    virtual void Texture_Free(HTEXTURE texture) = 0;
    virtual int Texture_GetWidth(HTEXTURE texture) = 0;
    virtual int Texture_GetHeight(HTEXTURE texture) = 0;

    // The headless controls, or null in windowed mode.
    virtual hgeHeadless* Headless() = 0;

  protected:
    virtual ~HGE() = default;
};

// The engine interface version the game was written for.
constexpr int HGE_VERSION = 0x160;

// Returns the engine, created on the first call; each call takes a reference that Release gives
// back. Null when the version is not HGE_VERSION.
HGE* hgeCreate(int version);

// Makes the next engine created by hgeCreate headless (see hge_headless.h). The game executable
// never calls it. framesInStart is how many frames System_Start runs before returning.
void hgeUseHeadless(bool headless, int framesInStart = 0);

// The folder where engines created afterwards remember the player's settings (keys, volumes,
// picture; docs/formats.md).
// Null restores the default: the user's configuration folder for a windowed engine, none for a
// headless one. An empty folder means none: nothing is read or written.
void hgeUseSettingsFolder(const char* folder);
