// The engine's life, states, frame loop, input, time, randomness, resources and desktop calls.
#include <SDL_image.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

#include "engine/backend/box_signals.h"
#include "engine/backend/engine_impl.h"
#include "engine/backend/frame_clock.h"
#include "engine/hge_desktop_events.h"
#include "engine/keymap.h"
#include "engine/window_fit.h"
#include "files/files.h"

namespace {

HgeEngine* g_engine = nullptr;
bool g_useHeadless = false;
int g_framesInStart = 0;
int g_headlessPictureW = 0, g_headlessPictureH = 0;  // 0: the game's size
bool g_headlessMixing = false;
void (*g_startupWatch)(hgeStartupStep) = nullptr;

void Watched(hgeStartupStep step) {
    if (g_startupWatch != nullptr)
        g_startupWatch(step);
}

// Resource files larger than this are refused rather than read into memory.
constexpr long kMaxResourceBytes = 256L * 1024 * 1024;

// Room left for the window manager's frame before it tells its real size: a title bar.
constexpr hgeWindowBorders kGuessedBorders{32, 0, 0, 0};

// Enough mixer channels for a busy battle: every shot, hit and explosion has its own sound.
constexpr int kMixerChannels = 128;

// Presses the engine may queue for later frames; a burst beyond it is dropped.
constexpr std::size_t kMaxQueued = 32;

uint64_t SplitMix(uint64_t* state) {
    uint64_t z = (*state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// SDL's video drivers that draw into memory only.
bool IsInvisibleVideoDriver(const char* name) {
    return SDL_strcasecmp(name, "offscreen") == 0 || SDL_strcasecmp(name, "dummy") == 0;
}

// Whether the player named this driver in SDL_VIDEODRIVER (one name or a comma-separated list).
bool PlayerChoseVideoDriver(const char* name) {
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (chosen == nullptr)
        return false;
    std::string list = chosen;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t comma = std::min(list.find(',', start), list.size());
        if (SDL_strcasecmp(list.substr(start, comma - start).c_str(), name) == 0)
            return true;
        start = comma + 1;
    }
    return false;
}

}  // namespace

HGE* hgeCreate(int version) {
    if (version != HGE_VERSION)
        return nullptr;
    if (g_engine == nullptr) {
        g_engine = new HgeEngine(g_useHeadless, g_framesInStart);
    } else {
        g_engine->AddRef();
    }
    return g_engine;
}

void hgeUseHeadless(bool headless, int framesInStart) {
    g_useHeadless = headless;
    g_framesInStart = std::max(0, framesInStart);
    // An engine made early (a sprite built before the test chose headless mode) or still alive
    // from an earlier test follows the new choice.
    if (g_engine != nullptr)
        g_engine->SetMode(headless, g_framesInStart);
}

void hgeSetHeadlessPictureSize(int width, int height) {
    const bool valid = width > 0 && height > 0 && width <= 8192 && height <= 8192;
    g_headlessPictureW = valid ? width : 0;
    g_headlessPictureH = valid ? height : 0;
}

void hgeSetHeadlessMixing(bool mixing) {
    g_headlessMixing = mixing;
}

void hgeWatchStartup(void (*watch)(hgeStartupStep step)) {
    g_startupWatch = watch;
}

void hgeLogFontText(HGE* hge, hgeTextLogEntry entry) {
    // Only the one engine there is implements the interface.
    if (hge != nullptr && static_cast<HgeEngine*>(hge)->LogsText()) {
        static_cast<HgeEngine*>(hge)->LogText(std::move(entry));
    }
}

HgeEngine::HgeEngine(bool headless, int framesInStart)
    : headless_(headless), framesInStart_(framesInStart) {
    AddPictureDecoder();
    // Windowed runs differ from run to run; headless runs repeat unless a test seeds them.
    if (!headless_) {
        Random_Seed(unsigned(std::chrono::steady_clock::now().time_since_epoch().count()));
    } else {
        Random_Seed(0);
    }
}

void HgeEngine::SetMode(bool headless, int framesInStart) {
    framesInStart_ = framesInStart;
    if (initiated_ || headless == headless_)
        return;
    headless_ = headless;
    if (headless_)
        Random_Seed(0);
}

HgeEngine::~HgeEngine() {
    ShutdownNow();
}

void HgeEngine::Release() {
    if (--refs_ > 0)
        return;
    if (g_engine == this)
        g_engine = nullptr;
    delete this;
}

// ---- life -------------------------------------------------------------------------------

bool HgeEngine::System_Initiate() {
    if (const char* file = SDL_getenv("KOSMAR_TEXT_LOG"); file != nullptr && !headless_)
        textLogFile_ = file;
    if (const char* on = SDL_getenv("KOSMAR_LARGER_TEXT"); on != nullptr && !headless_)
        largerText_ = std::string(on) == "1";
    if (initiated_) {
        shutdownPending_ = false;
        return true;
    }
    error_.clear();
    if (SDL_Init(0) != 0) {
        error_ = std::string("SDL could not start: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // The display is known first: without one the game says so and nothing else, not even the
    // sound libraries' complaints about a missing device. Then sound, before the window. Without
    // a sound device the game still runs: sounds load and decode, silently.
    if (!headless_ && !FindDisplay()) {
        ShutdownNow();
        return false;
    }
    const bool decodeSounds = InitiateAudio();
    channelVolumes_.assign(audioOpen_ ? std::size_t(Mix_AllocateChannels(-1)) : 0, 100);
    channelGroups_.assign(channelVolumes_.size(), hgeSoundGroup::Effects);
    // The settings before the window: they hold its size and whether it fills the screen.
    ChooseSettingsFolder();
    ChooseScreens();
    LoadSettings();
    if (!InitiateVideo()) {
        ShutdownNow();
        return false;
    }
    SDL_RendererInfo info;
    softwareRenderer_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    const Uint32 whitePixel = 0xFFFFFFFF;
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Uint32*>(&whitePixel), 1, 1,
                                                            32, 4, SDL_PIXELFORMAT_ARGB8888);
    if (white != nullptr) {
        white_ = SDL_CreateTextureFromSurface(renderer_, white);
        SDL_FreeSurface(white);
    }
    IMG_Init(IMG_INIT_PNG);
    Watched(hgeStartupStep::WindowMade);
    // The packs' workers decode sounds into the mixer's format only from here on, while the game
    // loads its pictures: a decode reads SDL's global state (its list of hints above all), which
    // making the window, its renderer and the pads changes without a lock, a race a windowed
    // start under ThreadSanitizer shows. The packs are unlocked and read out meanwhile.
    if (decodeSounds) {
        AddSoundDecoder();
        Watched(hgeStartupStep::SoundDecodingBegun);
    }
    startCounter_ = SDL_GetPerformanceCounter();
    time_ = 0;
    delta_ = 0;
    initiated_ = true;
    return true;
}

bool HgeEngine::FindDisplay() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error_ = std::string("No display: ") + SDL_GetError();
        return false;
    }
    // With no display to reach SDL falls back to drivers that show nothing; a game started
    // over a terminal without one would run unseen. They serve only a player who asks for them.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && IsInvisibleVideoDriver(driver) && !PlayerChoseVideoDriver(driver)) {
        error_ =
            "No display: the game needs a desktop to open its window on (DISPLAY is unset "
            "or names no X server).";
        return false;
    }
    return true;
}

bool HgeEngine::InitiateVideo() {
    if (headless_) {
        const bool scaled = g_headlessPictureW > 0;
        const int w = scaled ? g_headlessPictureW : width_,
                  h = scaled ? g_headlessPictureH : height_;
        frame_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (frame_ != nullptr)
            renderer_ = SDL_CreateSoftwareRenderer(frame_);
        if (renderer_ == nullptr) {
            error_ = std::string("Off-screen picture could not be made: ") + SDL_GetError();
            return false;
        }
        if (scaled)
            SDL_RenderSetLogicalSize(renderer_, width_, height_);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        return true;
    }
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // Where OpenGL is Mesa's software rasteriser, it starts a drawing thread per core by
    // default, and a frame's handing out among them costs more than the game's picture gains:
    // four draw the busiest battle as evenly and take half the processor on the title. A
    // player's own setting stands; a graphics card's driver never reads it.
    setenv("LP_NUM_THREADS", "4", 0);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, textureFilter_ ? "1" : "0");
    // The frame is unknown until the window manager has framed the window: the first fit leaves
    // room for a common title bar, and the window is fitted again when the real frame arrives.
    fittedBorders_ = kGuessedBorders;
    const hgeScreenRect fit = FitOnDisplay(0, fittedBorders_);
    const bool full = !windowed_ || startFullscreen_;
    Uint32 flags = SDL_WINDOW_RESIZABLE | (full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // A new window is placed by its frame's corner, a framed one by its client area's. It is
    // made for OpenGL at once: the OpenGL renderer would otherwise destroy it and make it
    // again, which the player sees as a later first picture. Without OpenGL it is made plain.
    window_ = SDL_CreateWindow(title_.c_str(), fit.x - fittedBorders_.left,
                               fit.y - fittedBorders_.top, fit.w, fit.h, flags | SDL_WINDOW_OPENGL);
    if (window_ == nullptr)
        window_ = SDL_CreateWindow(title_.c_str(), fit.x - fittedBorders_.left,
                                   fit.y - fittedBorders_.top, fit.w, fit.h, flags);
    if (window_ == nullptr) {
        error_ = std::string("The window could not be opened: ") + SDL_GetError();
        return false;
    }
    fullscreen_ = full;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ == nullptr)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        error_ = std::string("No renderer for the window: ") + SDL_GetError();
        return false;
    }
    SDL_RenderSetLogicalSize(renderer_, width_, height_);
    SDL_ShowCursor(hideMouse_ ? SDL_DISABLE : SDL_ENABLE);
    SDL_StartTextInput();
    StartPads();
    focused_ = true;
    return true;
}

hgeScreenRect HgeEngine::FitOnDisplay(int display, const hgeWindowBorders& borders) const {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(std::max(display, 0), &usable) != 0)
        usable = SDL_Rect{0, 0, 0, 0};
    // A window side the player chose keeps the picture's shape at that height, when it fits.
    const int pictureH = windowSide_ > 0 ? windowSide_ : height_;
    const int pictureW = windowSide_ > 0 ? std::max(1, width_ * windowSide_ / height_) : width_;
    return hgeFitWindow({usable.x, usable.y, usable.w, usable.h}, borders, pictureW, pictureH);
}

void HgeEngine::RefitWhenFramed() {
    if (window_ == nullptr || fullscreen_)
        return;
    hgeWindowBorders now;
    if (SDL_GetWindowBordersSize(window_, &now.top, &now.left, &now.bottom, &now.right) != 0)
        return;  // not known yet
    if (now.top != 0 || now.left != 0 || now.bottom != 0 || now.right != 0)
        framed_ = true;
    if (now.top == fittedBorders_.top && now.left == fittedBorders_.left &&
        now.bottom == fittedBorders_.bottom && now.right == fittedBorders_.right)
        return;
    fittedBorders_ = now;
    const hgeScreenRect fit = FitOnDisplay(SDL_GetWindowDisplayIndex(window_), now);
    SDL_SetWindowSize(window_, fit.w, fit.h);
    SDL_SetWindowPosition(window_, fit.x, fit.y);
}

#ifdef __EMSCRIPTEN__
// SDL's silent driver mixes on a thread of its own, which a page without threads cannot start;
// the page's own driver stands in (its output goes to the page's audio, which a test page mutes
// by never starting it).
constexpr const char* kSilentAudioDriver = "emscripten";
#else
constexpr const char* kSilentAudioDriver = "dummy";
#endif

bool HgeEngine::InitiateAudio() {
    // Headless runs and sound switched off use SDL's silent driver so that sounds still decode
    // into the mixer's format and report their lengths.
    realSound_ = !headless_ || g_headlessMixing;
    bool silent = !realSound_ || !sound_;
    for (int attempt = 0; attempt < 2 && !audioOpen_; ++attempt) {
        if (silent || attempt == 1) {
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, kSilentAudioDriver, SDL_HINT_OVERRIDE);
        } else {
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            continue;
        // The silent driver sleeps a buffer at a time; a short buffer makes shutdown quick.
        mixBufferFrames_ = silent ? 256 : 1024;
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, mixBufferFrames_) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            continue;
        }
        audioOpen_ = true;
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!audioOpen_)
        return false;
    Mix_Init(MIX_INIT_MP3);
    Mix_AllocateChannels(kMixerChannels);
    Mix_QuerySpec(&audioFreq_, &audioFormat_, &audioChannels_);
    StartMasterStage();
    return true;
}

bool HgeEngine::System_Start() {
    if (!initiated_) {
        error_ = "System_Start called before System_Initiate";
        return false;
    }
    if (frameFunc_ == nullptr) {
        error_ = "No frame function";
        return false;
    }
    if (headless_) {
        for (int i = 0; i < framesInStart_; ++i) {
            if (StepFrame())
                break;
        }
        return true;
    }
#ifdef __GLIBC__
    // The loads are over: the memory the packs' workers freed goes back to the system rather
    // than staying in their allocator arenas.
    malloc_trim(0);
#endif
    RunWindowedLoop();
    return true;
}

void HgeEngine::System_Shutdown() {
    // A headless engine still held by a test keeps its picture, textures and logs until the
    // last reference goes, so the test can look at what the game did before it shut down.
    if (headless_ && refs_ > 1) {
        shutdownPending_ = true;
        return;
    }
    ShutdownNow();
}

void HgeEngine::ShutdownNow() {
    // The packs' workers stop first: they may be decoding into the mixer's format.
    packs_.RemoveAll();
    packs_.StopDecoder(kSoundDecoder);
    for (auto& [handle, effect] : effects_) {
        for (auto& [key, copy] : effect.pitched) Mix_FreeChunk(copy.first);
        Mix_FreeChunk(effect.chunk);
    }
    effects_.clear();
    for (auto& [handle, texture] : textures_) SDL_DestroyTexture(texture.texture);
    textures_.clear();
    if (white_ != nullptr)
        SDL_DestroyTexture(white_);
    white_ = nullptr;
    if (still_ != nullptr)
        SDL_DestroyTexture(still_);
    still_ = nullptr;
    paused_ = helpShown_ = pauseRequested_ = helpRequested_ = false;
    settingsShown_ = settingsRequested_ = false;
    desktopHeld_.clear();
    soundsPaused_ = pausePending_ = false;
    mixStarted_ = false;
    stoppedSeconds_ = 0;
    badgeSeconds_ = 0;
    batchVertices_.clear();
    batchIndices_.clear();
    batchTexture_ = nullptr;
    if (renderer_ != nullptr)
        SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (frame_ != nullptr)
        SDL_FreeSurface(frame_);
    frame_ = nullptr;
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (audioOpen_) {
        Mix_HaltChannel(-1);
        StopMasterStage();
        Mix_CloseAudio();
        Mix_Quit();
        audioOpen_ = false;
    }
    ClosePads();
    if (sdlStarted_) {
        IMG_Quit();
        SDL_Quit();
        sdlStarted_ = false;
    }
    initiated_ = false;
    shutdownPending_ = false;
    inScene_ = false;
}

// ---- states -----------------------------------------------------------------------------

void HgeEngine::System_SetState(int state, hgeCallback value) {
    if (state == hgeState::FrameFunction)
        frameFunc_ = value;
    if (state == hgeState::RenderFunction)
        renderFunc_ = value;
}

void HgeEngine::System_SetState(int state, bool value) {
    switch (state) {
        case hgeState::Windowed:
            windowed_ = value;
            if (window_ != nullptr && fullscreen_ == value)
                ToggleFullscreen();
            break;
        case hgeState::ZBuffer:
            break;  // drawing order is the game's; no depth buffer
        case hgeState::TextureFilter:
            textureFilter_ = value;
            for (auto& [handle, texture] : textures_) ApplyFilter(texture.texture);
            break;
        case hgeState::Sound:
            sound_ = value;
            break;
        case hgeState::KeepRunning:
            keepRunning_ = value;
            break;
        case hgeState::HideMouse:
            hideMouse_ = value;
            if (window_ != nullptr)
                SDL_ShowCursor(value ? SDL_DISABLE : SDL_ENABLE);
            break;
        default:
            break;
    }
}

void HgeEngine::System_SetState(int state, int value) {
    switch (state) {
        case hgeState::ScreenWidth:
            if (!initiated_ && value > 0 && value <= 8192)
                width_ = value;
            break;
        case hgeState::ScreenHeight:
            if (!initiated_ && value > 0 && value <= 8192)
                height_ = value;
            break;
        case hgeState::BitsPerPixel:
            break;  // always 32
        case hgeState::FixedFps:
            fixedFps_ = std::max(0, value);
            break;
        // An integer given for a switch reads as on when it is not 0.
        case hgeState::Windowed:
        case hgeState::ZBuffer:
        case hgeState::TextureFilter:
        case hgeState::Sound:
        case hgeState::KeepRunning:
        case hgeState::HideMouse:
            System_SetState(state, value != 0);
            break;
        default:
            break;
    }
}

void HgeEngine::System_SetState(int state, const char* value) {
    if (state != hgeState::Title)
        return;
    title_ = value != nullptr ? value : "";
    if (window_ != nullptr)
        SDL_SetWindowTitle(window_, title_.c_str());
}

void* HgeEngine::System_GetState(int state) {
    if (state == hgeState::WindowHandle)
        return window_;
    return nullptr;
}

// ---- frame loop -------------------------------------------------------------------------

bool HgeEngine::RunFrame() {
    bool quit = frameFunc_ != nullptr ? frameFunc_() : false;
    if (!quit && renderFunc_ != nullptr)
        renderFunc_();
    if (inScene_)
        Gfx_EndScene();
    frameKey_ = 0;
    frameChar_ = 0;
    return quit;
}

bool HgeEngine::StepFrame() {
    int key = pendingKey_, character = pendingChar_;
    pendingKey_ = 0;
    pendingChar_ = 0;
    if (key != 0 && settingsShown_) {
        SettingsGameKey(key);
        key = character = 0;
    }
    key = hgeInputOfGameKey(key);  // a test's frame key is the game's code of the default layout
    if (key != 0 && ComfortKey(key, false))
        key = character = 0;
    if (Stopped()) {
        ShowStoppedScreen(headlessDelta_);
        ForgetFramePresses();
        SettleSounds();
        return false;
    }
    // The pads' presses wait in the queue, as they do in a window.
    if (key == 0 && character == 0 && !pressQueue_.empty()) {
        TakeQueuedPress();
        key = frameKey_;
        character = frameChar_;
    }
    MovePadPointer(headlessDelta_);
    delta_ = headlessDelta_;
    time_ += delta_;
    frameKey_ = key;
    frameChar_ = character;
    bool quit = RunFrame();
    EnterRequestedStop();
    ForgetFramePresses();  // presses made before the next step count for that step
    SettleSounds();
    return quit;
}

void HgeEngine::RunWindowedLoop() {
    const double frequency = double(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    int64_t deadline = hgeMonotonicNanoseconds();
    bool quitRequested = false;
    hgeWakeOnTime();
    // The first frame is drawn at once, as if one period had passed: the player waits for no
    // empty period before the first picture; the pace is kept from it on.
    bool first = fixedFps_ > 0;
    if (first)
        last -= uint64_t(frequency / fixedFps_);
    while (!quitRequested) {
        if (first) {
            first = false;
        } else if (fixedFps_ > 0) {
            // Each frame's deadline is one period after the last one's, and the loop sleeps on
            // a timer set to it: a wake-up a few microseconds late does not move the next.
            // The assist's pace runs fewer frames a second; each frame is the same.
            const int64_t period = int64_t(1e9 * hgePacedPeriod(fixedFps_, pace_));
            deadline += period;
            const int64_t now = hgeMonotonicNanoseconds();
            if (now > deadline + period)
                deadline = now;  // far behind (a stall): start afresh rather than rush
            // At once for a deadline already passed; a web page still gets its turn.
            hgeSleepUntil(deadline);
        }
        uint64_t now = SDL_GetPerformanceCounter();
        delta_ = float(double(now - last) / frequency);
        last = now;
        time_ = float(double(now - startCounter_) / frequency) - stoppedSeconds_;

        ForgetFramePresses();
        hgeDeliverDelayedDesktopEvents();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT ||
                (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
                quitRequested = true;
            }
            HandleEvent(event);
        }
        if (quitRequested)
            break;
        RefitWhenFramed();
        UpdateMouse();
        SettleSounds();
        if (!focused_ && !keepRunning_) {
            SDL_Delay(10);
            continue;
        }
        if (Stopped()) {
            // Neither game function runs; the next frame's delta is one loop's, not the pause.
            stoppedSeconds_ += delta_;
            ShowStoppedScreen(delta_);
            if (fixedFps_ == 0)
                SDL_Delay(10);
            continue;
        }
        MovePadPointer(delta_);
        TakeQueuedPress();
        if (RunFrame())
            break;
        EnterRequestedStop();
    }
}

void HgeEngine::UpdateMouse() {
    // The pointer in the game's 960 x 960 picture, whatever the window's size and letterbox.
    int wx = 0, wy = 0;
    SDL_GetMouseState(&wx, &wy);
    float lx = 0, ly = 0;
    SDL_RenderWindowToLogical(renderer_, wx, wy, &lx, &ly);
    mouseX_ = lx;
    mouseY_ = ly;
    mouseOver_ = SDL_GetMouseFocus() == window_ && lx >= 0 && ly >= 0 && lx < float(width_) &&
                 ly < float(height_);
}

void HgeEngine::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            DesktopKey(event.key.keysym.sym, event.type == SDL_KEYDOWN, event.key.repeat != 0,
                       hgeKeycodeMayType(event.key.keysym.sym));
            break;
        case SDL_MOUSEBUTTONDOWN: {
            int key = hgeVirtualKeyFromMouseButton(event.button.button);
            if (settingsShown_) {
                // Where the button went down (SDL gives it in the logical picture's pixels): a
                // pointer move in the same batch of events is not in the pointer's position yet.
                mouseX_ = float(event.button.x);
                mouseY_ = float(event.button.y);
                if (key == hgeKey::LeftButton || key == hgeKey::RightButton)
                    SettingsClick(key == hgeKey::RightButton ? 2 : 1);
                break;
            }
            if (ComfortKey(key, false) || key == 0)
                break;
            KeyDown(key);
            PushKey(key, false);
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            int key = hgeVirtualKeyFromMouseButton(event.button.button);
            if (key != 0)
                KeyUp(key);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            OpenPad(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            UnplugPad(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            SetPadButton(event.cbutton.which, event.cbutton.button,
                         event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            SetPadAxis(event.caxis.which, event.caxis.axis, event.caxis.value);
            break;
        case SDL_TEXTINPUT:
            if (swallowText_ || Stopped()) {
                swallowText_ = false;
                break;
            }
            for (int c : hgeLatin1FromUtf8(event.text.text)) PushChar(c);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                focused_ = false;
                ReleaseAllKeys();  // key-up events are lost while another window has focus
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                focused_ = true;
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                FitPictureToWindow();
            }
            break;
        default:
            break;
    }
}

void HgeEngine::PushKey(int key, bool mayType) {
    if (pressQueue_.size() < kMaxQueued)
        pressQueue_.push_back({key, 0, mayType});
}

void HgeEngine::PushChar(int character) {
    if (!pressQueue_.empty() && pressQueue_.back().awaitingText) {
        pressQueue_.back().character = character;
        pressQueue_.back().awaitingText = false;
        return;
    }
    if (pressQueue_.size() < kMaxQueued)
        pressQueue_.push_back({0, character, false});
}

void HgeEngine::TakeQueuedPress() {
    frameKey_ = 0;
    frameChar_ = 0;
    if (pressQueue_.empty())
        return;
    frameKey_ = pressQueue_.front().key;
    frameChar_ = pressQueue_.front().character;
    pressQueue_.erase(pressQueue_.begin());
}

void HgeEngine::ToggleFullscreen() {
    if (window_ == nullptr)
        return;
    fullscreen_ = !fullscreen_;
    if (fullscreen_ && !framed_) {
        // No window manager has framed the window, so none would act on a request for the
        // whole screen: the window covers the display itself, without a frame.
        SDL_GetWindowPosition(window_, &restore_.x, &restore_.y);
        SDL_GetWindowSize(window_, &restore_.w, &restore_.h);
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) != 0) {
            fullscreen_ = false;
            return;
        }
        ownFullscreen_ = true;
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
    } else if (!fullscreen_ && ownFullscreen_) {
        ownFullscreen_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, restore_.w, restore_.h);
        SDL_SetWindowPosition(window_, restore_.x, restore_.y);
    } else {
        SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    FitPictureToWindow();
}

void HgeEngine::FitPictureToWindow() {
    // The letterbox and the mouse mapping follow the window's size as it is now.
    if (renderer_ != nullptr)
        SDL_RenderSetLogicalSize(renderer_, width_, height_);
}

// ---- input ------------------------------------------------------------------------------

void HgeEngine::Input_GetMousePos(float* x, float* y) {
    if (x != nullptr)
        *x = mouseX_;
    if (y != nullptr)
        *y = mouseY_;
}

bool HgeEngine::InputDown(int input) const {
    return input >= 0 && input < hgeInput::Count &&
           (keys_[input] || padHolds_[input] > 0 || pressedThisFrame_[input]);
}

bool HgeEngine::Input_GetKeyState(int key) {
    return key >= 0 && key < hgeKey::Count && InputDown(hgeInputOfGameKey(key));
}

int HgeEngine::Input_GetKey() {
    const int action = hgeInput::ActionOf(frameKey_);
    return action != hgeAction::None ? hgeGameKeyOfAction(action) : frameKey_;
}

void HgeEngine::SetDelta(float seconds) {
    if (seconds >= 0 && seconds < 10)
        headlessDelta_ = seconds;
}

void HgeEngine::SetMousePos(float x, float y) {
    mouseX_ = x;
    mouseY_ = y;
}

void HgeEngine::SetKeyHeld(int key, bool held) {
    if (key < 0 || key >= hgeKey::Count)
        return;
    if (held)
        KeyDown(hgeInputOfGameKey(key));
    else
        KeyUp(hgeInputOfGameKey(key));
}

void HgeEngine::KeyDown(int input) {
    keys_[input] = true;
    pressedThisFrame_[input] = true;
}

void HgeEngine::KeyUp(int input) {
    keys_[input] = false;
}

void HgeEngine::ForgetFramePresses() {
    std::fill(std::begin(pressedThisFrame_), std::end(pressedThisFrame_), false);
}

void HgeEngine::ReleaseAllKeys() {
    for (bool& k : keys_) k = false;
    desktopHeld_.clear();
    // The pads let go too: their releases would not arrive while another window has focus.
    for (auto& [id, pad] : pads_) {
        pad.mapper.LetGo();
        PadChanged(pad);
    }
    ForgetFramePresses();
}

// ---- randomness -------------------------------------------------------------------------

void HgeEngine::Random_Seed(unsigned seed) {
    random_ = 0x853C49E6748FEA9BULL ^ uint64_t(seed);
}

int HgeEngine::Random_Int(int min, int max) {
    if (min > max)
        std::swap(min, max);
    uint64_t range = uint64_t(int64_t(max) - int64_t(min)) + 1;
    return int(int64_t(min) + int64_t(SplitMix(&random_) % range));
}

float HgeEngine::Random_Float(float min, float max) {
    // 24 random bits: every value is exact in a float and below 1.
    float unit = float(SplitMix(&random_) >> 40) / 16777216.0f;
    return min + (max - min) * unit;
}

// ---- resources --------------------------------------------------------------------------

bool HgeEngine::Resource_AttachPack(const char* filename, const char* password) {
    return packs_.Attach(filename, password);
}

void HgeEngine::Resource_PreparePack(const char* filename, const char* password) {
    packs_.Prepare(filename, password);
}

void HgeEngine::Resource_RemoveAllPacks() {
    packs_.RemoveAll();
}

void* HgeEngine::Resource_Load(const char* filename, std::size_t* size) {
    if (size != nullptr)
        *size = 0;
    if (filename == nullptr || *filename == 0)
        return nullptr;
    std::string name = filename;
    std::vector<unsigned char> bytes;
    bool fromPack = false;
    if (name[0] != '/') {
        bool found = false;
        if (packs_.Read(name, &bytes, &found)) {
            fromPack = true;
        } else if (found) {
            return nullptr;  // in a pack but unreadable: wrong password or damaged
        }
    }
    if (!fromPack) {
        std::string path = name;
        for (char& c : path) {
            if (c == '\\')
                c = '/';
        }
        try {
            std::string read;
            if (ReadRegularFile(path, kMaxResourceBytes, &read) != FILE_READ::Read)
                return nullptr;
            bytes.assign(read.begin(), read.end());
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    // One byte more, always zero, so text formats can be read as C strings.
    unsigned char* block = static_cast<unsigned char*>(std::malloc(bytes.size() + 1));
    if (block == nullptr)
        return nullptr;
    if (!bytes.empty())
        std::memcpy(block, bytes.data(), bytes.size());
    block[bytes.size()] = 0;
    if (size != nullptr)
        *size = bytes.size();
    return block;
}

void HgeEngine::Resource_Free(void* data) {
    std::free(data);
}

// ---- desktop ----------------------------------------------------------------------------

std::string HgeEngine::System_GetExecutableFolder() {
    if (!exeFolder_.empty())
        return exeFolder_;
    char path[PATH_MAX + 1];
    ssize_t n = readlink("/proc/self/exe", path, PATH_MAX);
    if (n <= 0)
        return ".";
    path[n] = 0;
    std::string full(path);
    std::size_t slash = full.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return full.substr(0, slash);
}

bool HgeEngine::System_GetWindowRect(void* window, int* left, int* top, int* right, int* bottom) {
    int rect[4];
    if (headless_) {
        std::copy(windowRect_, windowRect_ + 4, rect);
    } else {
        if (window_ == nullptr || (window != nullptr && window != window_))
            return false;
        int x, y, w, h, bt = 0, bl = 0, bb = 0, br = 0;
        SDL_GetWindowPosition(window_, &x, &y);
        SDL_GetWindowSize(window_, &w, &h);
        // The rectangle includes the frame, as the desktop measures windows.
        SDL_GetWindowBordersSize(window_, &bt, &bl, &bb, &br);
        rect[0] = x - bl;
        rect[1] = y - bt;
        rect[2] = x + w + br;
        rect[3] = y + h + bb;
    }
    if (left != nullptr)
        *left = rect[0];
    if (top != nullptr)
        *top = rect[1];
    if (right != nullptr)
        *right = rect[2];
    if (bottom != nullptr)
        *bottom = rect[3];
    return true;
}

bool HgeEngine::System_MoveWindow(void* window, int x, int y, int width, int height) {
    if (headless_) {
        SetWindowRect(x, y, x + width, y + height);
        return true;
    }
    if (window_ == nullptr || (window != nullptr && window != window_))
        return false;
    int bt = 0, bl = 0, bb = 0, br = 0;
    SDL_GetWindowBordersSize(window_, &bt, &bl, &bb, &br);
    int w = width - bl - br, h = height - bt - bb;
    int cw, ch;
    SDL_GetWindowSize(window_, &cw, &ch);
    if (w > 0 && h > 0 && (w != cw || h != ch))
        SDL_SetWindowSize(window_, w, h);
    SDL_SetWindowPosition(window_, x + bl, y + bt);
    return true;
}

void HgeEngine::SetWindowRect(int left, int top, int right, int bottom) {
    windowRect_[0] = left;
    windowRect_[1] = top;
    windowRect_[2] = right;
    windowRect_[3] = bottom;
}

void HgeEngine::System_MessageBox(const char* caption, const char* text, int style) {
    const char* c = caption != nullptr ? caption : "";
    const char* t = text != nullptr ? text : "";
    if (headless_) {
        messageLog_.push_back({c, t, style});
        return;
    }
    Uint32 flags =
        (style & hgeMessageStyle::Error) != 0 ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    // A player (or a script's timeout) who ends the game while the box waits is obeyed.
    hgeBoxSignals endOnSignal;
    if (SDL_ShowSimpleMessageBox(flags, c, t, nullptr) != 0) {
        std::fprintf(stderr, "%s: %s\n", c, t);  // no display to show it on
    }
}

bool HgeEngine::System_OpenURL(const char* url) {
    if (url == nullptr || *url == 0)
        return false;
    if (headless_) {
        urlLog_.push_back(url);
        return true;
    }
    return SDL_OpenURL(url) == 0;
}

void HgeEngine::ClearLogs() {
    soundLog_.clear();
    stopAllCount_ = 0;
    lineLog_.clear();
    textLog_.clear();
    messageLog_.clear();
    urlLog_.clear();
}

void HgeEngine::LogText(hgeTextLogEntry entry) {
    textLog_.push_back(std::move(entry));
}

void HgeEngine::WriteTextLog() {
    // One line for the grid, then one a text: font, x, y, alignment, width, line height, colour,
    // the screen box its glyphs cover (left top right bottom) and the text with its line breaks
    // as "\n". Written beside and renamed over: a reader never sees half a frame.
    const std::string temp = textLogFile_ + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (f != nullptr) {
        const hgePixelGrid grid = Gfx_GetPixelGrid();
        std::fprintf(f, "grid\t%.6f\t%.3f\t%.3f\n", double(grid.scale), double(grid.x0),
                     double(grid.y0));
        for (const hgeTextLogEntry& e : textLog_) {
            std::string text;
            for (char c : e.text) {
                if (c == '\n')
                    text += "\\n";
                else if (c == '\\')
                    text += "\\\\";
                else
                    text += c == '\t' ? ' ' : c;
            }
            std::fprintf(f, "text\t%s\t%.2f\t%.2f\t%d\t%.2f\t%.2f\t%08X\t%d %d %d %d\t%s\n",
                         e.font.c_str(), double(e.x), double(e.y), e.align, double(e.width),
                         double(e.lineHeight), unsigned(e.color), e.drawnLeft, e.drawnTop,
                         e.drawnRight, e.drawnBottom, text.c_str());
        }
        if (std::fclose(f) == 0)
            std::rename(temp.c_str(), textLogFile_.c_str());
    }
    textLog_.clear();
}
