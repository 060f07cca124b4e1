// The heaviest sector played for 800 frames, one line of state a frame: two builds that must
// behave alike print the same text. Usage: kosmar_heavy_sector_dump > FILE (run beside the packs).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/frame.h"
#include "app/startup.h"
#include "bench/support/heavy_sector.h"
#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "scene/scene.h"
#include "world/game_state.h"
#include "world/ship_state.h"

namespace {

constexpr int kFrames = 800;
// The battle is topped up every 40 frames: to 350 missiles for the first half, then to 120.
constexpr int kTopUpEvery = 40;

// FNV-1a over the bits of a value.
uint64_t Mix(uint64_t hash, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return (hash ^ bits) * 1099511628211ull;
}

// Position, turn and id of every object, in name order.
uint64_t SceneHash(const QELT* scene) {
    uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < scene->objectsByName.Count(); ++i) {
        const QELT_OBJECT* o = scene->objectsByName.At(i);
        if (o == nullptr)
            continue;
        hash = Mix(hash, o->X());
        hash = Mix(hash, o->Y());
        hash = Mix(hash, o->rotation);
        hash = Mix(hash, static_cast<float>(o->Id()));
    }
    return hash;
}

}  // namespace

int main() {
    NewGameState();
    hgeUseHeadless(true, 0);
    HGE* hge = hgeCreate(HGE_VERSION);
    if (!StartUp()) {
        std::fprintf(stderr, "start-up failed (are the packs beside the program?)\n");
        return 1;
    }
    std::srand(12345);  // start-up seeds from the clock
    if (!StageHeavySector()) {
        std::fprintf(stderr, "sector 99 could not be entered\n");
        return 1;
    }
    for (int frame = 0; frame < kFrames; ++frame) {
        if (frame % kTopUpEvery == 0)
            TopUpHeavySector(frame < kFrames / 2 ? 350 : 120, 40);
        FrameFunc();
        std::printf("%d: %d missiles, %d enemies, %d effects, ship %.3f %.3f, scene %016llx\n",
                    frame, MissilesInFlight(), EnemiesOnScreen(), EffectsRunning(),
                    game->ship.construction, game->ship.energy,
                    static_cast<unsigned long long>(SceneHash(game->gameScene)));
    }
    ShutDown();
    DeleteGameState();
    hge->Release();
    return 0;
}
