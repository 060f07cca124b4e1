// The busiest battle measured: the frame function and the render function of sector 99's
// revenge with five squadrons on screen, 300 missiles in flight and 40 effects, and how both grow
// with the number of live objects.
#include <benchmark/benchmark.h>

#include "app/frame.h"
#include "app/render.h"
#include "app/startup.h"
#include "bench/support/heavy_sector.h"
#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "world/game_state.h"

namespace {

struct STAGED {
    STAGED() {
        NewGameState();
        hgeUseHeadless(true, 0);
        hge = hgeCreate(HGE_VERSION);
        ready = StartUp() && StageHeavySector();
    }
    ~STAGED() {
        ShutDown();
        DeleteGameState();
        hge->Release();
    }
    HGE* hge;
    bool ready;
};

// Objects are enemies and missiles; a quarter are enemies, up to the sixty of five squadrons.
void Split(int objects, int* enemies, int* missiles) {
    *enemies = objects / 4 < 60 ? objects / 4 : 60;
    *missiles = objects - *enemies;
}

void Report(benchmark::State& state) {
    state.counters["enemies"] = EnemiesOnScreen();
    state.counters["missiles"] = MissilesInFlight();
    state.counters["effects"] = EffectsRunning();
}

void BM_HeavyFrameFunction(benchmark::State& state) {
    STAGED staged;
    if (!staged.ready) {
        state.SkipWithError("start-up or sector 99 failed (are the packs built?)");
        return;
    }
    int enemies = 0, missiles = 0;
    Split(static_cast<int>(state.range(0)), &enemies, &missiles);
    for (auto _ : state) {
        state.PauseTiming();
        TopUpHeavySector(enemies, missiles, 40);
        state.ResumeTiming();
        FrameFunc();
    }
    Report(state);
}
BENCHMARK(BM_HeavyFrameFunction)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(360)
    ->Arg(400)
    ->Unit(benchmark::kMicrosecond);

void BM_HeavyRenderFunction(benchmark::State& state) {
    STAGED staged;
    if (!staged.ready) {
        state.SkipWithError("start-up or sector 99 failed (are the packs built?)");
        return;
    }
    int enemies = 0, missiles = 0;
    Split(static_cast<int>(state.range(0)), &enemies, &missiles);
    TopUpHeavySector(enemies, missiles, 40);
    for (auto _ : state) RenderFunc();
    Report(state);
}
BENCHMARK(BM_HeavyRenderFunction)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(360)
    ->Arg(400)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
