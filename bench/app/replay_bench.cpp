// Replay files: the size and the time to write and to read three minutes of a player's input,
// and what recording costs a frame (reading every key the game may ask for).
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/replay_file.h"
#include "engine/frame_input.h"
#include "engine/hge.h"
#include "engine/hge_headless.h"

namespace {

// Three minutes at 50 frames a second of a player who steers with the mouse in a window 740
// pixels high (so the pointer moves in fractions of the picture's pixels), holds fire in
// stretches and the arrows now and then, clicks every 8 seconds; jitter: the frame time differs
// every frame by up to half a millisecond.
REPLAY_FILE ThreeMinutes(bool jitter) {
    REPLAY_FILE r;
    r.gameVersion = "1.0";
    r.rulesIdentity = "0123456789abcdef";
    r.start = REPLAY_START_CARRIED;
    r.areaName = "Tarnwillow";
    r.sectorNumber = 30;
    r.save = std::string(2200, 'A');  // a save of a dozen carried items is about this long
    r.dialogStates.assign(REPLAY_DIALOG_SLOTS, {});
    const float scale = 960.0f / 740.0f;
    hgeFrameCodes in;
    for (int k = 0; k < 9000; ++k) {
        const int wx = 370 + static_cast<int>(300 * std::sin(k / 47.0) + 20 * std::sin(k / 5.3));
        const int wy = 600 + static_cast<int>(80 * std::sin(k / 61.0));
        in.mouseX = wx * scale;
        in.mouseY = wy * scale;
        in.held[hgeKey::Ctrl] = (k / 90) % 3 != 0;
        in.held[hgeKey::Left] = (k / 37) % 5 == 1;
        in.held[hgeKey::Right] = (k / 41) % 5 == 3;
        in.key = k % 400 == 0 ? hgeKey::LeftButton : 0;
        in.delta = jitter ? 0.0195f + 0.001f * static_cast<float>((k * 7919) % 1000) / 1000 : 0.02f;
        r.frames.push_back(in);
    }
    return r;
}

void BM_WriteThreeMinutes(benchmark::State& state) {
    const REPLAY_FILE r = ThreeMinutes(state.range(0) != 0);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string file = EncodeReplay(r);
        bytes = file.size();
        benchmark::DoNotOptimize(file);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteThreeMinutes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReadThreeMinutes(benchmark::State& state) {
    const REPLAY_FILE r = ThreeMinutes(state.range(0) != 0);
    const std::string file = EncodeReplay(r);
    for (auto _ : state) {
        REPLAY_FILE read;
        std::string why;
        benchmark::DoNotOptimize(DecodeReplay(file, r.gameVersion, r.rulesIdentity, &read, &why));
    }
    state.counters["file_bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_ReadThreeMinutes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RecordOneFrame(benchmark::State& state) {
    hgeUseHeadless(true, 0);
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_Initiate();
    for (auto _ : state) benchmark::DoNotOptimize(hgeReadFrameInput(hge));
    hge->System_Shutdown();
    hge->Release();
}
BENCHMARK(BM_RecordOneFrame);

}  // namespace

BENCHMARK_MAIN();
