// Start-up time and memory on the real packs, and the cost of one frame of the title screen and
// of an empty sector (frame function, render function, and both through the headless engine).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "app/flow.h"
#include "app/frame.h"
#include "app/render.h"
#include "app/startup.h"
#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "gui/dialog.h"
#include "world/game_state.h"

namespace {

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

// A started game on the headless engine; the bench's own engine reference keeps it alive.
struct RUNNING {
    RUNNING() {
        NewGameState();
        hgeUseHeadless(true, 0);
        hge = hgeCreate(HGE_VERSION);
        started = StartUp();
    }
    ~RUNNING() {
        ShutDown();
        DeleteGameState();
        hge->Release();
    }
    HGE* hge;
    bool started;
};

void BM_StartUpToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        RUNNING run;
        if (!run.started) {
            state.SkipWithError("start-up failed (are the packs built?)");
            break;
        }
        run.hge->Headless()->StepFrame();
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// The title screen, with the pointer on "menu new".
void TitleScreen(RUNNING& run) {
    game->logoPending = 0;
    GoToTitle();
    run.hge->Headless()->SetMousePos(480, 380);
    run.hge->Headless()->StepFrame();
}

// Sector 1 of an area in battle, with no enemy (the waves come with their own issue).
void EmptySector(RUNNING& run) {
    game->logoPending = 0;
    game->areaName = "ALPHA";
    game->sectorNumber = 1;
    StartSector(false, false);
    game->dialogs[DIALOG_READY].visible = false;
    run.hge->Headless()->SetMousePos(480, 700);
    run.hge->Headless()->StepFrame();
}

template <void (*SCREEN)(RUNNING&)>
void BM_FrameFunction(benchmark::State& state) {
    RUNNING run;
    if (!run.started)
        return state.SkipWithError("start-up failed");
    SCREEN(run);
    for (auto _ : state) {
        benchmark::DoNotOptimize(FrameFunc());
        run.hge->Headless()->ClearLogs();
    }
}

template <void (*SCREEN)(RUNNING&)>
void BM_RenderFunction(benchmark::State& state) {
    RUNNING run;
    if (!run.started)
        return state.SkipWithError("start-up failed");
    SCREEN(run);
    for (auto _ : state) {
        benchmark::DoNotOptimize(RenderFunc());
        run.hge->Headless()->ClearLogs();
    }
}

// What one engine frame costs in all: the game's two functions and the software picture.
template <void (*SCREEN)(RUNNING&)>
void BM_WholeFrame(benchmark::State& state) {
    RUNNING run;
    if (!run.started)
        return state.SkipWithError("start-up failed");
    SCREEN(run);
    for (auto _ : state) {
        run.hge->Headless()->StepFrame();
        run.hge->Headless()->ClearLogs();
    }
}

BENCHMARK(BM_FrameFunction<TitleScreen>)->Name("TitleFrameFunction")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderFunction<TitleScreen>)
    ->Name("TitleRenderFunction")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeFrame<TitleScreen>)->Name("TitleWholeFrame")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameFunction<EmptySector>)
    ->Name("SectorFrameFunction")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderFunction<EmptySector>)
    ->Name("SectorRenderFunction")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeFrame<EmptySector>)->Name("SectorWholeFrame")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
