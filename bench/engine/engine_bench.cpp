// Engine benchmarks: frame pacing in a real window, and a crowded frame drawn headless.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "engine/hge_particle.h"
#include "engine/hge_sprite.h"
#include "engine/sound_master.h"

extern char** environ;

namespace {

// A private X server for machines without a display; stopped when the program ends.
class PrivateDisplay {
  public:
    PrivateDisplay() {
        if (std::getenv("DISPLAY") != nullptr)
            return;
        for (int number = 91; number < 99 && pid_ == 0; ++number) {
            // Built in steps: g++ 12 warns falsely about one concatenation here.
            std::string socket = "/tmp/.X11-unix/X";
            socket += std::to_string(number);
            struct stat st;
            if (stat(socket.c_str(), &st) == 0)
                continue;  // taken by another server
            std::string display = ":";
            display += std::to_string(number);
            const char* argv[] = {"Xvfb",         display.c_str(), "-screen", "0",
                                  "1280x1024x24", "-nolisten",     "tcp",     nullptr};
            pid_t pid = 0;
            if (posix_spawnp(&pid, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) !=
                0) {
                return;
            }
            for (int wait = 0; wait < 100 && stat(socket.c_str(), &st) != 0; ++wait) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            pid_ = pid;
            setenv("DISPLAY", display.c_str(), 1);
        }
    }
    ~PrivateDisplay() {
        if (pid_ == 0)
            return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        unsetenv("DISPLAY");
    }

  private:
    pid_t pid_ = 0;
};

std::vector<double> g_frameTimes;  // seconds, steady clock, one per frame function call
std::size_t g_framesWanted = 0;
HGE* g_hge = nullptr;
hgeSprite* g_sprite = nullptr;

bool PacingFrame() {
    g_frameTimes.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
    return g_frameTimes.size() >= g_framesWanted;
}

bool PacingRender() {
    // A modest picture so the frame does real work: a clear and 500 sprites.
    g_hge->Gfx_BeginScene();
    g_hge->Gfx_Clear(0);
    for (int i = 0; i < 500; ++i) {
        g_sprite->RenderEx(float(i * 37 % 960), float(i * 91 % 960), float(i) * 0.1f, 1.0f);
    }
    g_hge->Gfx_EndScene();
    return false;
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    std::size_t at = std::min(values.size() - 1, std::size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

void BM_WindowedFramePacing(benchmark::State& state) {
    PrivateDisplay display;
    for (auto _ : state) {
        hgeUseHeadless(false);
        g_hge = hgeCreate(HGE_VERSION);
        g_hge->System_SetState(hgeState::FrameFunction, PacingFrame);
        g_hge->System_SetState(hgeState::RenderFunction, PacingRender);
        g_hge->System_SetState(hgeState::Title, "Kosmar frame pacing");
        g_hge->System_SetState(hgeState::Windowed, true);
        g_hge->System_SetState(hgeState::Sound, false);
        g_hge->System_SetState(hgeState::FixedFps, 50);
        g_hge->System_SetState(hgeState::KeepRunning, true);
        g_hge->System_SetState(hgeState::TextureFilter, true);
        if (!g_hge->System_Initiate()) {
            state.SkipWithError(g_hge->System_GetErrorMessage());
            g_hge->Release();
            return;
        }
        std::vector<uint8_t> white(16 * 16 * 4, 0xFF);
        HTEXTURE texture = g_hge->Texture_Create(white.data(), 16, 16);
        g_sprite = new hgeSprite(texture, 0, 0, 16, 16);
        g_frameTimes.clear();
        g_framesWanted = std::size_t(state.range(0));
        g_hge->System_Start();
        delete g_sprite;
        g_hge->System_Shutdown();
        g_hge->Release();
    }
    std::vector<double> intervals;
    // The first frames include the window appearing; they are not the steady rhythm.
    for (std::size_t i = 6; i < g_frameTimes.size(); ++i) {
        intervals.push_back((g_frameTimes[i] - g_frameTimes[i - 1]) * 1000.0);
    }
    if (intervals.empty())
        return;
    state.counters["median_ms"] = Percentile(intervals, 0.5);
    state.counters["p01_ms"] = Percentile(intervals, 0.01);
    state.counters["p99_ms"] = Percentile(intervals, 0.99);
    state.counters["max_ms"] = Percentile(intervals, 1.0);
    state.counters["frames"] = double(intervals.size());
}
BENCHMARK(BM_WindowedFramePacing)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);

// 5,000 sprites and 50 particle systems of 500 live particles each: the heaviest frame the
// engine is asked for, drawn into the headless software picture.
void BM_HeadlessCrowdedFrame(benchmark::State& state) {
    hgeUseHeadless(true);
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_Initiate();
    std::vector<uint8_t> pixels(32 * 32 * 4, 0xFF);
    HTEXTURE texture = hge->Texture_Create(pixels.data(), 32, 32);
    {
        hgeSprite sprite(texture, 0, 0, 32, 32);
        sprite.SetHotSpot(16, 16);
        hgeSprite spark(texture, 0, 0, 8, 8);
        spark.SetHotSpot(4, 4);
        hgeParticleSystemInfo info;
        info.sprite = &spark;
        info.emission = 5000;
        info.lifetime = -1;
        info.particleLifeMin = 5;
        info.particleLifeMax = 6;
        info.spread = 6.283f;
        info.speedMin = 10;
        info.speedMax = 40;
        info.colorStart = hgeColorF{1, 0.8f, 0.3f, 1};
        info.colorEnd = hgeColorF{1, 0.2f, 0, 0.2f};
        std::vector<std::unique_ptr<hgeParticleSystem>> systems;
        for (int i = 0; i < 50; ++i) {
            systems.push_back(std::make_unique<hgeParticleSystem>(&info));
            systems.back()->FireAt(float(100 + (i % 10) * 80), float(100 + (i / 10) * 160));
            systems.back()->Update(0.2f);  // full: 500 live particles
        }
        const bool drawSprites = state.range(0) != 0;
        for (auto _ : state) {
            hge->Gfx_BeginScene();
            hge->Gfx_Clear(0);
            if (drawSprites) {
                for (int i = 0; i < 5000; ++i) {
                    sprite.RenderEx(float(i * 37 % 960), float(i * 91 % 960), float(i) * 0.01f,
                                    1.0f);
                }
            }
            for (auto& ps : systems) {
                ps->Update(0.02f);
                ps->Render();
            }
            hge->Gfx_EndScene();
        }
        state.counters["live_particles"] = double(systems.size()) * systems[0]->GetParticlesAlive();
    }
    hge->Texture_Free(texture);
    hge->System_Shutdown();
    hge->Release();
}
BENCHMARK(BM_HeadlessCrowdedFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

bool QuietFrame() {
    return false;
}

// A frame while the game is stopped: the kept picture dimmed and the engine's own text over it
// (range 0 the pause, 1 the key help), in the headless software picture.
void BM_HeadlessStoppedScreen(benchmark::State& state) {
    hgeUseHeadless(true);
    hgeUseSettingsFolder("");
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_Initiate();
    hge->System_SetState(hgeState::FrameFunction, QuietFrame);
    hgeHeadless* head = hge->Headless();
    head->SetFrameKey(state.range(0) == 0 ? hgeKey::Pause : hgeKey::F1);
    head->StepFrame();
    for (auto _ : state) head->StepFrame();
    hge->System_Shutdown();
    hge->Release();
    hgeUseSettingsFolder(nullptr);
}
BENCHMARK(BM_HeadlessStoppedScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The particle systems' own work, without drawing: what the game's update pays per frame.
void BM_ParticleUpdateOnly(benchmark::State& state) {
    hgeUseHeadless(true);
    HGE* hge = hgeCreate(HGE_VERSION);
    {
        hgeParticleSystemInfo info;
        info.emission = 5000;
        info.lifetime = -1;
        info.particleLifeMin = 5;
        info.particleLifeMax = 6;
        info.spread = 6.283f;
        info.speedMin = 10;
        info.speedMax = 40;
        info.radialAccelMax = 5;
        std::vector<std::unique_ptr<hgeParticleSystem>> systems;
        for (int i = 0; i < 50; ++i) {
            systems.push_back(std::make_unique<hgeParticleSystem>(&info));
            systems.back()->FireAt(480, 480);
            systems.back()->Update(0.2f);
        }
        for (auto _ : state) {
            for (auto& ps : systems) ps->Update(0.02f);
        }
    }
    hge->Release();
}
BENCHMARK(BM_ParticleUpdateOnly)->Unit(benchmark::kMicrosecond);

// The stage after the mix on one of the mixer's buffers (1024 stereo frames, 23 ms of sound):
// range 0 music well under the ceiling, 1 a sum the limiter holds down. It runs in the mixer's
// thread, which has the whole buffer's time for everything.
void BM_MasterStageBuffer(benchmark::State& state) {
    hgeSoundMaster master(44100, 2);
    const double amplitude = state.range(0) == 0 ? 0.05 : 0.9;
    std::vector<int16_t> buffer(2 * 1024);
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < buffer.size(); ++i)
            buffer[i] = int16_t(32767 * amplitude * std::sin(double(i) * 0.07));
        state.ResumeTiming();
        master.Process(buffer.data(), 1024, 1.0f / kMixHeadroom);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_MasterStageBuffer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
