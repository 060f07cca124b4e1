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

// The live objects counted are the missiles in flight and the enemies on screen. The waves let
// five squadrons in at a time, which in the revenge of sector 99 is six to eight enemies, so the
// missiles make up the rest.
int MissilesFor(int objects) {
    int missiles = objects - EnemiesOnScreen();
    return missiles > 0 ? missiles : 0;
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
    const int missiles = MissilesFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        TopUpHeavySector(missiles, 40);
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
    TopUpHeavySector(MissilesFor(static_cast<int>(state.range(0))), 40);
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
