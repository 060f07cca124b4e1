// The engine's concrete class: one object serves both the windowed and the headless engine.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/pad_mapper.h"
#include "engine/backend/track_stream.h"
#include "engine/engine_log.h"
#include "engine/frame_input.h"
#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "engine/keymap.h"
#include "engine/packs.h"
#include "engine/player_screens.h"
#include "engine/settings_file.h"
#include "engine/sound_master.h"
#include "engine/volume_setting.h"
#include "engine/window_fit.h"

// How long the volume's level shows in the corner after a change, in seconds.
constexpr float kBadgeSeconds = 1.0f;

class HgeEngine final : public HGE, public hgeHeadless, public hgeSettingsAccess {
  public:
    explicit HgeEngine(bool headless, int framesInStart);
    ~HgeEngine() override;

    // Reference counting behind hgeCreate / Release.
    void AddRef() { ++refs_; }
    int Refs() const { return refs_; }
    // hgeUseHeadless after the engine exists: the mode changes only before initiation.
    void SetMode(bool headless, int framesInStart);

    // HGE
    void Release() override;
    bool System_Initiate() override;
    bool System_Start() override;
    const char* System_GetErrorMessage() override { return error_.c_str(); }
    void System_Shutdown() override;
    void System_SetState(int state, hgeCallback value) override;
    void System_SetState(int state, bool value) override;
    void System_SetState(int state, int value) override;
    void System_SetState(int state, const char* value) override;
    void* System_GetState(int state) override;
    std::string System_GetExecutableFolder() override;
    bool System_GetWindowRect(void* window, int* left, int* top, int* right, int* bottom) override;
    bool System_MoveWindow(void* window, int x, int y, int width, int height) override;
    void System_MessageBox(const char* caption, const char* text, int style) override;
    bool System_OpenURL(const char* url) override;

    bool Resource_AttachPack(const char* filename, const char* password) override;
    void Resource_PreparePack(const char* filename, const char* password) override;
    void Resource_RemoveAllPacks() override;
    void* Resource_Load(const char* filename, std::size_t* size) override;
    void Resource_Free(void* data) override;

    float Timer_GetDelta() override { return delta_; }
    float Timer_GetTime() override { return time_; }
    int Random_Int(int min, int max) override;
    float Random_Float(float min, float max) override;
    void Random_Seed(unsigned seed) override;

    HEFFECT Effect_Load(const char* filename, std::size_t size) override;
    void Effect_Free(HEFFECT effect) override;
    HCHANNEL Effect_PlayEx(HEFFECT effect, int volume, int pan, float pitch, bool loop) override;
    void Effect_SetGroup(HEFFECT effect, int group) override;
    float Effect_GetLength(HEFFECT effect) override;
    float Channel_GetLength(HCHANNEL channel) override;
    void Channel_StopAll() override;

    void Input_GetMousePos(float* x, float* y) override;
    bool Input_IsMouseOver() override { return mouseOver_; }
    bool Input_GetKeyState(int key) override;
    int Input_GetKey() override;
    int Input_GetChar() override { return frameChar_; }

    bool Gfx_BeginScene(HTARGET target) override;
    void Gfx_EndScene() override;
    void Gfx_Clear(uint32_t color) override;
    void Gfx_RenderLine(float x1, float y1, float x2, float y2, uint32_t color, float z) override;
    void Gfx_RenderQuad(const hgeQuad* quad) override;
    hgePixelGrid Gfx_GetPixelGrid() override;

    HTEXTURE Texture_Load(const char* filename, std::size_t size, bool mipmap) override;
    HTEXTURE Texture_Create(const uint8_t* rgba, int width, int height) override;
    void Texture_Free(HTEXTURE texture) override;
    int Texture_GetWidth(HTEXTURE texture) override;
    int Texture_GetHeight(HTEXTURE texture) override;

    hgeHeadless* Headless() override { return headless_ ? this : nullptr; }

    // hgeHeadless
    bool StepFrame() override;
    void SetDelta(float seconds) override;
    void SetMousePos(float x, float y) override;
    void SetMouseOver(bool over) override { mouseOver_ = over; }
    void SetKeyHeld(int key, bool held) override;
    void ReleaseAllKeys() override;
    void SetDesktopKey(int32_t keycode, bool down) override;
    bool SettingsShown() const override { return settingsShown_; }
    void SetFrameKey(int key) override { pendingKey_ = key; }
    void SetFrameChar(int character) override { pendingChar_ = character; }
    const std::vector<hgeSoundLogEntry>& SoundLog() const override { return soundLog_; }
    int StopAllCount() const override { return stopAllCount_; }
    bool SoundsPaused() const override { return soundsPaused_; }
    const std::vector<hgeLineLogEntry>& LineLog() const override { return lineLog_; }
    const std::vector<hgeTextLogEntry>& TextLog() const override { return textLog_; }
    const std::vector<hgeMessageBoxLogEntry>& MessageBoxLog() const override { return messageLog_; }
    const std::vector<std::string>& UrlLog() const override { return urlLog_; }
    void ClearLogs() override;
    uint32_t PixelAt(int x, int y) override;
    bool SaveFrame(const char* pngPath) override;
    void SetDrawQuads(bool draw) override { drawQuads_ = draw; }
    void SetExecutableFolder(const std::string& folder) override { exeFolder_ = folder; }
    void SetPadButton(int pad, int button, bool down) override;
    void SetPadAxis(int pad, int axis, int value) override;
    void UnplugPad(int pad) override;
    void SetWindowRect(int left, int top, int right, int bottom) override;

    // hgeSettingsAccess: what the settings screen asks of the engine (engine_settings.cpp,
    // the volume's in engine_comfort.cpp, the picture's in engine_core.cpp).
    hgeSettings Current() const override;
    bool FileDamaged() const override { return settingsDamaged_; }
    void StepSetting(const hgeSettingRow& row, int way) override;
    void SetBindings(const hgeKeyBindings& bindings) override;
    void ChangeVolume(int step) override;
    void ToggleMute() override;
    void ToggleFullscreen() override;
    void CloseSettings() override;

    // Called by hgeFont for the text log (headless, or windowed with a text log file).
    void LogText(hgeTextLogEntry entry);
    bool LogsText() const { return headless_ || !textLogFile_.empty(); }

    // The frame's input as the devices give it (engine_frame_input.cpp).
    hgeFrameInput FrameInput() const;
    std::string UserDataFolder();
    // The larger-text comfort (engine/larger_text.h).
    bool LargerText() const { return largerText_; }
    void SetLargerText(bool on) { largerText_ = on; }
    // The assists and hints (engine/assists.h; engine_settings.cpp).
    hgeAssists Assists() const { return settingsFolder_.empty() ? hgeAssists{} : assists_; }
    void SetPace(int percent);
    int Pace() const { return pace_; }
    bool HintsOn() const { return !settingsFolder_.empty() && hints_; }
    bool HintSeen(hgeHint hint) const { return hintSeen_[int(hint)]; }
    void NoteHintSeen(hgeHint hint);
    // The generator behind Random_Int and Random_Float, whole (engine_frame_input.cpp).
    uint64_t RandomState() const;
    void SetRandomState(uint64_t state);

    // What the mixer does to one channel's samples before adding them in (engine_sound.cpp):
    // its gain, a ramp up from silence at the start of a loop, and a ramp down to silence
    // when everything is silenced; for a long track, its decoder. Written by the game's thread
    // only while the mixer runs no effect of the channel, or through the atomics.
    struct ChannelShape {
        std::atomic<float> gain{1.0f};
        float current = 1.0f, glide = 1.0f;  // the gain now, and its share of a step a frame
        int channels = 2;
        int inPosition = 0, inLength = 0;
        int outPosition = 0, outLength = 1;
        std::atomic<bool> fadingOut{false};
        std::atomic<bool> faded{false};  // the ramp down has reached silence
        bool registered = false;         // the mixer runs the shape on the channel
        // A track's playing, decoded as the mixer asks for samples; null for a decoded sound.
        std::unique_ptr<hgeTrackReader> reader;
        bool loop = false;
        // A sound kept in one channel: its samples (null for any other sound), the step
        // through them a frame (its pitch), the frames of one playing and the frame reached.
        const int16_t* mono = nullptr;
        std::size_t monoFrames = 0, monoOutFrames = 0, monoAt = 0;
        double step = 1.0;
    };

  private:
    // The packs' decoder kinds: pictures (SDL surfaces) and sounds (mixer chunks).
    static constexpr int kPictureDecoder = 1, kSoundDecoder = 2;

    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    struct Effect {
        std::string file;
        int group = hgeSoundGroup::Effects;
        Mix_Chunk* chunk = nullptr;
        // A long track, kept as its file and decoded as it plays (chunk is null then).
        std::shared_ptr<const hgeStreamTrack> track;
        // A sound the same on both sides, kept once (chunk is null then): the mixer plays
        // silence of its length and the channel's first effect writes it in on both.
        std::vector<int16_t> mono;
        // Resampled copies by pitch in thousandths; the buffers are ours, not the mixer's.
        std::map<int, std::pair<Mix_Chunk*, std::vector<uint8_t>>> pitched;
    };
    struct VirtualChannel {
        float length = 0;
    };

    // The windowed engine's display: the video subsystem started on a driver that shows the
    // window; false with the reason in error_ when there is none.
    bool FindDisplay();
    // The window and its renderer (after FindDisplay), or the headless engine's picture.
    bool InitiateVideo();
    bool InitiateAudio();
    // The window's client area fitted with the given frame inside a display's usable bounds.
    hgeScreenRect FitOnDisplay(int display, const hgeWindowBorders& borders) const;
    // Fits the window again once the window manager's frame differs from the one last fitted.
    void RefitWhenFramed();
    void ShutdownNow();
    void RunWindowedLoop();
    bool RunFrame();
    void UpdateMouse();
    void HandleEvent(const SDL_Event& event);
    void PushKey(int key, bool mayType);
    void PushChar(int character);
    void TakeQueuedPress();
    void FitPictureToWindow();
    void FlushBatch();
    // Adds a quad to the batch (drawn whether or not quads are switched off for speed).
    void QueueQuad(const hgeQuad& quad);
    void ApplyFilter(SDL_Texture* texture) const;
    SDL_Texture* TextureOf(HTEXTURE handle) const;
    Mix_Chunk* ChunkFor(Effect& effect, float pitch);
    float ChunkSeconds(const Mix_Chunk* chunk) const;
    float EffectSeconds(const Effect& effect) const;
    // Keeps a decoded sound (a chunk or a track) under a new handle.
    HEFFECT AddEffect(const std::string& file, void* decodedSound);
    // Puts a track's decoder on the channel, ahead of its shape: the channel plays silence
    // looped and the decoder writes the track into it.
    bool StartTrack(int channel, const Effect& effect, bool loop);
    // The same for a sound kept in one channel, played at a pitch over the given silence.
    bool StartMono(int channel, const Effect& effect, float pitch, const Mix_Chunk* silence);
    // Silence for a sound kept in one channel at a pitch: a chunk of its length over
    // monoSilence_, kept with the effect's pitched copies; null when it is longer than that.
    Mix_Chunk* MonoSilenceFor(Effect& effect, int pitchKey);
    HTEXTURE AddTexture(SDL_Surface* surface);
    // The decoders that make pictures and sounds from pack entries on the packs' workers.
    void AddPictureDecoder();
    void AddSoundDecoder();
    // Puts the channel's shape on it through the mixer's effects (gain, and a ramp in for a
    // loop); false when it cannot.
    bool StartShape(int channel, int volume, int group, bool loop);
    // The gain a channel's samples get for the game's volume: the master volume, the player's
    // volume of the sound's group (music, effects) and the mix's headroom.
    float ChannelGain(int gameVolume, int group = hgeSoundGroup::Effects) const;
    // A playing channel follows a new master or group volume: through its shape, or the mixer's
    // volume.
    void SetChannelVolume(int channel, int gameVolume, int group = hgeSoundGroup::Effects);
    // Once per frame: stops the channels whose ramp down has reached silence, and the paused
    // sounds once the output has faded out; a headless engine that mixes for real then waits
    // for the mixer to catch up with the frame.
    void SettleSounds();
    // The stage after the mix and the channels' shapes, made when the mixer opens.
    void StartMasterStage();
    void StopMasterStage();

    // Player comfort: pause, key help and master volume (engine_comfort.cpp).
    // Takes a press (hgeInput) meant for the engine, or any press while the game is stopped;
    // true when the game must not see it.
    bool ComfortKey(int input, bool repeat);
    bool Stopped() const { return paused_ || helpShown_ || settingsShown_; }
    // A pause, the help or the settings asked for while the game runs start after the current
    // frame, whose picture is kept to show dimmed beneath the overlay.
    bool StopRequested() const { return pauseRequested_ || helpRequested_ || settingsRequested_; }
    void EnterRequestedStop();
    void LeaveStop();
    void CaptureStill();
    void ShowStoppedScreen(float seconds);
    // The volume's level and the damaged file's notice, while they last.
    void DrawCornerNotes(float seconds);
    // The black laid over the stopped game's picture.
    void DimPicture();
    int MixerVolume(int gameVolume, int group = hgeSoundGroup::Effects) const;
    void ApplyVolume();
    void ChooseSettingsFolder();
    // The player's screens hgeUsePlayerScreens gave last (engine_comfort.cpp).
    void ChooseScreens();

    // The settings screen and file (engine_settings.cpp).
    // The one translation of a desktop key, for a window's keyboard and a test's alike: the
    // settings screen takes it while shown; otherwise the bindings give the game's input.
    void DesktopKey(int32_t keycode, bool down, bool repeat, bool mayType);
    void LoadSettings();
    void SaveSettings();
    // The screen's own input, handed to the player's screens: a mouse button at the pointer (1
    // left, 2 right), and a key the game's codes name (a test's frame key).
    void SettingsClick(int button);
    void SettingsGameKey(int key);
    // The pad inputs that went down between two states of a pad's mapper.
    void SettingsPadPresses(const hgePadMapper& before, const hgePadMapper& after);
    void OpenSettings();
    void BindingsChanged();
    void ApplyWindowSide();
    // The window sides that fit the display, the largest that fits (0) last.
    std::vector<int> FittingWindowSides() const;

    // Lifetime and mode.
    int refs_ = 1;
    bool headless_;
    int framesInStart_;
    bool initiated_ = false;
    bool sdlStarted_ = false;
    bool shutdownPending_ = false;
    std::string error_;

    // States.
    hgeCallback frameFunc_ = nullptr;
    hgeCallback renderFunc_ = nullptr;
    std::string title_ = "Kosmar";
    int width_ = 960, height_ = 960;
    bool windowed_ = true;
    bool textureFilter_ = false;
    bool sound_ = true;
    int fixedFps_ = 0;
    bool keepRunning_ = false;
    bool hideMouse_ = false;

    // Video.
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* frame_ = nullptr;  // headless picture
    bool softwareRenderer_ = false;
    bool drawQuads_ = true;
    bool fullscreen_ = false;
    bool inScene_ = false;
    bool focused_ = true;
    hgeWindowBorders fittedBorders_;
    bool framed_ = false;           // a window manager has put a frame around the window
    bool ownFullscreen_ = false;    // the window covers the display by its own size, no manager
    SDL_Rect restore_{0, 0, 0, 0};  // the window before it covered the display by itself
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    SDL_Texture* batchTexture_ = nullptr;
    // Flat quads draw with this 1 x 1 white texture: SDL's software renderer ignores the blend
    // mode of untextured geometry.
    SDL_Texture* white_ = nullptr;
    int batchBlend_ = -1;
    std::map<HTEXTURE, Texture> textures_;
    HTEXTURE nextTexture_ = 1;

    // Audio.
    bool audioOpen_ = false;
    int audioFreq_ = 0, audioChannels_ = 0;
    uint16_t audioFormat_ = 0;
    std::map<HEFFECT, Effect> effects_;
    HEFFECT nextEffect_ = 1;
    VirtualChannel virtualChannels_[64];
    unsigned nextVirtualChannel_ = 0;
    // One shape per mixer channel: the mixer holds pointers into them.
    std::vector<ChannelShape> shapes_;
    // The silence a track's channel plays while its decoder writes the track in.
    std::vector<uint8_t> trackSilence_;
    Mix_Chunk* trackSilenceChunk_ = nullptr;
    // Silence as long as the longest sound kept in one channel may play, never written: its
    // pages stay the system's shared zero page however often the mixer reads them.
    uint8_t* monoSilence_ = nullptr;
    std::size_t monoSilenceBytes_ = 0;
    // The stage after the mix: limiter and pause fade; null when the mixer's format is not the
    // 16-bit one it works on.
    std::unique_ptr<hgeSoundMaster> master_;
    // Sounds are really played (always in a window; headless only when asked to mix).
    bool realSound_ = false;
    // A headless engine that mixes paces its frames by the mixer's clock (SettleSounds): the
    // frames of sound gone out at which the current frame may end.
    double mixDue_ = 0;
    bool mixStarted_ = false;
    int mixBufferFrames_ = 0;  // the mixer's buffer, in frames
    // A pause waits for the output to fade out before the sounds stop.
    bool pausePending_ = false;

    // Packs.
    hgePackSet packs_;

    // Time.
    float delta_ = 0, time_ = 0;
    float headlessDelta_ = 0.02f;
    uint64_t startCounter_ = 0;

    // Randomness: a 64-bit state of our own so seeded runs repeat on every platform.
    uint64_t random_ = 0x853C49E6748FEA9BULL;

    // Input.
    float mouseX_ = 0, mouseY_ = 0;
    bool mouseOver_ = true;
    // Inputs (hgeInput: plain keys and actions) held by the keyboard and the mouse.
    bool keys_[hgeInput::Count] = {};
    // Every change of an input's state goes through these, from SDL events or from a test.
    void KeyDown(int input);
    void KeyUp(int input);
    void ForgetFramePresses();
    // Held by a key, a pad or tapped within the frame.
    bool InputDown(int input) const;
    // Inputs that went down during this frame's events. A quick tap can go down and up between
    // two frames; it still counts as held for the frame that saw it, or the click is lost.
    bool pressedThisFrame_[hgeInput::Count] = {};
    // Presses waiting for a frame, oldest first: a key with the character it typed, so both
    // reach the game in the same frame. A key that may type waits for its text (which the
    // desktop sends just after the key); text without a key (an input method) comes alone.
    struct QueuedPress {
        int key = 0;        // hgeInput, 0 for text alone
        int character = 0;  // Latin-1, 0 for none
        bool awaitingText = false;
    };
    std::vector<QueuedPress> pressQueue_;
    int frameKey_ = 0, frameChar_ = 0;  // the frame's press (hgeInput) and character
    int pendingKey_ = 0, pendingChar_ = 0;

    // Gamepads by SDL instance id (or a test's number), mapped onto keys and the pointer
    // (engine_pads.cpp).
    struct Pad {
        hgePadMapper mapper;
        hgePadMapper::Keys held = {};              // what this pad held at the last change
        SDL_GameController* controller = nullptr;  // null for a test's pad
    };
    void StartPads();
    void OpenPad(int deviceIndex);
    void PadChanged(Pad& pad);
    void MovePadPointer(float seconds);
    void ClosePads();
    std::map<int, Pad> pads_;
    int padHolds_[hgeInput::Count] = {};  // how many pads hold each input
    bool padPointerMoving_ = false;
    float padPointerX_ = 0, padPointerY_ = 0;  // logical pixels, kept between frames

    // Comfort.
    bool paused_ = false, helpShown_ = false;
    bool pauseRequested_ = false, helpRequested_ = false;
    bool soundsPaused_ = false;
    bool swallowText_ = false;      // the text of a key the engine took is not typed either
    SDL_Texture* still_ = nullptr;  // the game's last picture before it stopped, window pixels
    float stoppedSeconds_ = 0;      // time spent stopped, left out of Timer_GetTime
    hgeVolumeSetting volume_;
    float badgeSeconds_ = 0;           // how much longer the volume level shows
    std::string settingsFolder_;       // where the settings file lives; empty for none
    std::vector<int> channelVolumes_;  // the game's volume of each mixer channel's sound
    std::vector<int> channelGroups_;   // and its group (hgeSoundGroup)

    // Settings.
    hgeKeyBindings bindings_ = hgeKeyBindings::Defaults();
    bool startFullscreen_ = false;  // the picture the settings file keeps (F11 is for one run)
    int windowSide_ = 0;            // 0: the largest window that fits
    std::map<int32_t, int> desktopHeld_;  // desktop keys down, and the input (hgeInput) each gave
    bool settingsShown_ = false, settingsRequested_ = false;
    // The pause's, the help's and the settings' screens and the corner notes; null for none.
    hgePlayerScreens* screens_ = nullptr;
    bool settingsDamaged_ = false;  // the file read at start was damaged, unreadable or partial
    float noticeSeconds_ = 0;       // how much longer the damaged file's notice shows

    // Headless extras.
    std::string exeFolder_;
    int windowRect_[4] = {0, 0, 960, 960};
    std::vector<hgeSoundLogEntry> soundLog_;
    int stopAllCount_ = 0;
    std::vector<hgeLineLogEntry> lineLog_;
    std::vector<hgeTextLogEntry> textLog_;
    // KOSMAR_TEXT_LOG names it in a window: each presented frame's texts and pixel grid are
    // written there, for measuring how the text reads on screen (scripts/measure-text.sh).
    std::string textLogFile_;
    bool largerText_ = false;
    // The settings' assists and hints (engine/assists.h), and the pace the game asked for.
    hgeAssists assists_;
    bool hints_ = true;
    bool hintSeen_[int(hgeHint::Count)] = {};
    int pace_ = 100;
    void WriteTextLog();
    std::vector<hgeMessageBoxLogEntry> messageLog_;
    std::vector<std::string> urlLog_;
};
