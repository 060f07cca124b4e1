// One flight pass of the missiles over a busy screen: the ship's and the enemies' missiles
// spread out below a block of enemies, each missile testing for hits every frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "combat/missiles.h"
#include "data/graphics_def.h"
#include "engine/hge.h"
#include "scene/effects.h"
#include "scene/scene.h"
#include "world/enemy_state.h"
#include "world/game_state.h"

namespace {

constexpr float UP = 4.712389f;
constexpr float DOWN = 1.5707964f;

HGE* Engine() {
    static HGE* hge = [] {
        hgeUseHeadless(true);
        HGE* h = hgeCreate(HGE_VERSION);
        if (h == nullptr || !h->System_Initiate())
            std::abort();
        return h;
    }();
    return hge;
}

// A fresh state with every game-scene picture of the catalogue as a solid block of its frame
// size, with its real hot spot and circles.
void FreshState() {
    NewGameState();
    HGE* hge = Engine();
    game->hge = hge;
    game->gameScene = new QELT;
    game->backgroundScene = new QELT;
    game->effects.Attach(hge, game->gameScene, game->particles, SECONDS_PER_FRAME);
    static std::vector<uint8_t> white(256 * 256 * 4, 0xFF);
    static HTEXTURE texture = hge->Texture_Create(white.data(), 256, 256);
    for (const GRAPHICS_DEF* d = GRAPHICS_TABLE; d->name[0] != '\0'; ++d) {
        if (d->scene != GRAPHICS_SCENE_GAME)
            continue;
        QELT_GRAPHICS* g = game->gameScene->AddGraphics(d->name, texture, 0, 0, float(d->width),
                                                        float(d->height), 0, 0, 0);
        g->sprite->SetHotSpot(d->hotX, d->hotY);
        for (int c = 0; c < d->circleCount; ++c)
            g->circles.AddCircle(d->circles[c].x, d->circles[c].y, d->circles[c].radius);
    }
}

// Enemies in a block at the top; missiles on a grid below, far enough apart that none meet, so
// every frame finds the same screen: two in three are the ship's lasers, the rest the enemies'
// shots. Parked (speed 0) so that none leaves.
void FillScreen(int missiles, int enemies) {
    QELT* scene = game->gameScene;
    QELT_GRAPHICS* enemyPicture = scene->FindGraphics("enemy 01");
    for (int i = 0; i < enemies; ++i) {
        auto* e = new LIVE_ENEMY(ENEMY_TABLE[0]);
        CopyName(e->name, "enemy 01 " + std::to_string(i));
        game->enemy.live.Add(e->name, e);
        float x = 60.0f + (i % 12) * 75.0f, y = 60.0f + (i / 12) * 70.0f;
        QELT_OBJECT* o = scene->AddObject("enemy 01", enemyPicture, x, y, 0);
        o->record = e;
        scene->SetDepth(o, LAYER_ENEMY);
    }
    const int columns = 20;
    const float rowGap = 450.0f / ((missiles + columns - 1) / columns);
    for (int i = 0; i < missiles; ++i) {
        bool ours = i % 3 != 2;
        float x = 30.0f + (i % columns) * 45.0f, y = 480.0f + (i / columns) * rowGap;
        LIVE_MISSILE* m = LaunchMissile(ours ? "missile laser" : "missile death ray", x, y,
                                        ours ? UP : DOWN, !ours, true);
        m->speed = 0;
    }
}

void BM_UpdateMissiles(benchmark::State& state) {
    FreshState();
    FillScreen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        UpdateMissiles(SECONDS_PER_FRAME);
        game->frameCounter += 1;
    }
    if (game->missiles.live.Count() != state.range(0))
        state.SkipWithError("missiles met: the screen changed between frames");
    state.SetLabel(std::to_string(game->missiles.live.Count()) + " missiles");
    DeleteGameState();
}
BENCHMARK(BM_UpdateMissiles)
    ->Args({300, 60})
    ->Args({100, 60})
    ->Args({600, 60})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
