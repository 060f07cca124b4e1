// Frame pacing in the real window with the screen full: sector 99's revenge with five squadrons,
// 300 missiles and 40 effects, run by the engine's own loop for 1,000 frames. Prints the frame
// intervals' median, 99th percentile and worst. Run under a display (scripts/measure-pacing.sh
// starts one with Xvfb). KOSMAR_PACING_PACE=70 flies it under the game-speed assist at 70 %: the
// intervals grow to 20 / 0.7 ms while the game's time of each frame stays 20 ms.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/frame.h"
#include "app/startup.h"
#include "bench/support/heavy_sector.h"
#include "engine/hge.h"
#include "world/game_state.h"

namespace {

constexpr int kFrames = 1000;
std::vector<double> intervals, gameDeltas;
std::chrono::steady_clock::time_point last;

bool MeasuredFrame() {
    auto now = std::chrono::steady_clock::now();
    if (!intervals.empty() || last.time_since_epoch().count() != 0)
        intervals.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
    TopUpHeavySector(300, 40);
    FrameFunc();
    gameDeltas.push_back(game->input.delta * 1000.0);
    return static_cast<int>(intervals.size()) >= kFrames;
}

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * (v.size() - 1))];
}

}  // namespace

int main() {
    NewGameState();
    if (!StartUp() || !StageHeavySector()) {
        std::fprintf(stderr, "pacing: start-up or sector 99 failed\n");
        return 1;
    }
    if (const char* pace = std::getenv("KOSMAR_PACING_PACE"); pace != nullptr)
        game->assists.pace = std::atoi(pace);
    game->hge->System_SetState(hgeState::FrameFunction, MeasuredFrame);
    RunLoop();
    std::printf(
        "pacing: %zu frames with %d enemies, %d missiles, %d effects: interval median %.2f "
        "ms, 99th percentile %.2f ms, worst %.2f ms; pace %d %%, the game's time of a frame "
        "median %.2f ms\n",
        intervals.size(), EnemiesOnScreen(), MissilesInFlight(), EffectsRunning(),
        Percentile(intervals, 0.5), Percentile(intervals, 0.99),
        *std::max_element(intervals.begin(), intervals.end()), game->assists.pace,
        Percentile(gameDeltas, 0.5));
    ShutDown();
    DeleteGameState();
#ifdef __EMSCRIPTEN__
    // In a page something of the windowed run still holds the runtime alive once main returns,
    // so the page would never hear that the measurement ended: end it outright.
    emscripten_force_exit(0);
#endif
    return 0;
}
