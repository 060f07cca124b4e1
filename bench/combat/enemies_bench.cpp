// Sector generation for the last sector, and one battle frame with five squadrons on screen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "combat/enemies.h"
#include "combat/missiles.h"
#include "combat/waves.h"
#include "core/sequence.h"
#include "data/graphics_def.h"
#include "engine/hge.h"
#include "scene/effects.h"
#include "scene/scene.h"
#include "world/game_state.h"

namespace {

// A game state on a headless engine with every picture of the catalogue as a solid texture of
// its frame size, hot spot and circles, and the ship on screen. Built once for the process.
void MakeState() {
    static bool made = false;
    if (made)
        return;
    made = true;
    NewGameState();
    hgeUseHeadless(true);
    HGE* hge = hgeCreate(HGE_VERSION);
    if (hge == nullptr || !hge->System_Initiate())
        std::abort();
    game->hge = hge;
    game->gameScene = new QELT;
    game->backgroundScene = new QELT;
    game->effects.Attach(hge, game->gameScene, game->particles, SECONDS_PER_FRAME);
    for (const GRAPHICS_DEF* d = GRAPHICS_TABLE; d->name[0] != '\0'; ++d) {
        std::vector<uint8_t> rgba(static_cast<std::size_t>(d->width) * d->height * 4, 0xFF);
        HTEXTURE t = hge->Texture_Create(rgba.data(), d->width, d->height);
        QELT* scene =
            d->scene == GRAPHICS_SCENE_BACKGROUND ? game->backgroundScene : game->gameScene;
        QELT_GRAPHICS* g =
            scene->AddGraphics(d->name, t, 0, 0, float(d->width), float(d->height), 0, 0, 0);
        g->sprite->SetHotSpot(d->hotX, d->hotY);
        for (int c = 0; c < d->circleCount; ++c)
            g->circles.AddCircle(d->circles[c].x, d->circles[c].y, d->circles[c].radius);
    }
    BuildEnemies();
    QELT* scene = game->gameScene;
    game->playerShip = scene->AddObject("ship", scene->FindGraphics("ship"), 480, 896, 0);
}

void SeedSector(const char* area, int sector) {
    game->sectorNumber = sector;
    const std::string s = std::to_string(sector);
    SeedFromText(game->gameplay, s + area + s);
}

// The whole of sector 99: about ninety enemies in fifteen squadrons and the boss.
void BM_GenerateSector99(benchmark::State& state) {
    MakeState();
    for (auto _ : state) {
        SeedSector("ALPHA", 99);
        ResetEnemies(true);
        benchmark::DoNotOptimize(game->enemy.live.Count());
    }
    state.counters["enemies"] = game->enemy.live.Count();
}
BENCHMARK(BM_GenerateSector99)->Unit(benchmark::kMicrosecond);

// Sixty of sector 98's enemies put on screen at once in five squadrons, each somewhere along its
// path, every other one at half its hit points: deflectors, healers and spinners of the last
// sectors among them.
int PutFiveSquadrons() {
    QELT* scene = game->gameScene;
    scene->RemoveAllObjects(false);
    game->playerShip = scene->AddObject("ship", scene->FindGraphics("ship"), 480, 896, 0);
    ClearMissiles();
    SeedSector("ALPHA", 98);
    ResetEnemies(true);
    int placed = 0;
    NAMELIST<LIVE_ENEMY>& live = game->enemy.live;
    for (int i = 0; i < live.Count() && placed < 60; ++i) {
        LIVE_ENEMY* e = live.At(i);
        if (e->squadron < 0)
            continue;
        e->squadron = placed % 5;
        e->pathIndex = 1;
        e->heading = 4.712389f;
        float x = e->pathX[1];
        float y = 100 + (placed * 13) % 500;
        QELT_OBJECT* o = scene->AddObject(e->row->name, scene->FindGraphics(e->row->name), x, y, 0);
        o->record = e;
        scene->SetDepth(o, LAYER_ENEMY);
        e->appearances = 1;
        if (placed % 2 == 1)
            e->hitPoints *= 0.5f;  // half of them hit, so the healers have work
        ++placed;
    }
    return placed;
}

void BM_UpdateEnemiesFiveSquadrons(benchmark::State& state) {
    MakeState();
    int placed = PutFiveSquadrons();
    int frames = 0;
    for (auto _ : state) {
        UpdateEnemies(SECONDS_PER_FRAME);
        game->frameCounter += 1;
        // Every 100 frames the squadrons are put back, so the measured frames keep about sixty
        // enemies on screen (and the enemy shots in flight stay few).
        if (++frames % 100 == 0) {
            state.PauseTiming();
            placed = PutFiveSquadrons();
            state.ResumeTiming();
        }
    }
    state.counters["enemies"] = placed;
}
BENCHMARK(BM_UpdateEnemiesFiveSquadrons)->Unit(benchmark::kMicrosecond);

}  // namespace
