// The ship's frame among many drops and enemies, RecomputeShip over a full hold, and PickDrop.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "combat/items.h"
#include "core/sequence.h"
#include "engine/hge.h"
#include "scene/scene.h"
#include "ship/ship.h"
#include "world/game_state.h"

namespace {

// A fresh state on the headless engine with solid pictures for the ship, its field, an enemy and
// every item kind; the ship placed as a sector start places it.
struct BENCH_STATE {
    BENCH_STATE() {
        NewGameState();
        hgeUseHeadless(true, 0);
        hge = hgeCreate(HGE_VERSION);
        hge->System_Initiate();
        game->hge = hge;
        game->gameScene = new QELT;
        game->backgroundScene = new QELT;
        std::vector<uint8_t> rgba(64 * 64 * 4, 0xFF);
        texture = hge->Texture_Create(rgba.data(), 64, 64);
        Picture("ship", 64, 62, 32, 60, {{32, 41, 16}, {32, 15, 9}});
        Picture("shipfield", 114, 114, 57, 57, {{57, 57, 57}});
        Picture("enemy 01", 48, 48, 24, 24, {{24, 24, 20}});
        for (const ITEM_DEF* row = ITEM_TABLE; row->name[0] != '\0'; ++row)
            Picture(row->name, 24, 24, 12, 12, {{12, 12, 10}});
        QELT* scene = game->gameScene;
        game->playerShip = scene->AddObject("ship", scene->FindGraphics("ship"), 480, 896, 0);
        game->shipField =
            scene->AddObject("shipfield", scene->FindGraphics("shipfield"), 480, 896, 0);
        game->shipField->visible = game->shipField->active = false;
        game->frameCounter = 1;
    }
    ~BENCH_STATE() {
        DeleteGameState();
        hge->Texture_Free(texture);
        hge->System_Shutdown();
        hge->Release();
    }
    void Picture(const char* name, float w, float h, float hotX, float hotY,
                 std::vector<QELT_CIRCLE> circles) {
        QELT_GRAPHICS* g = game->gameScene->AddGraphics(name, texture, 0, 0, w, h, 0, 0, 0);
        g->sprite->SetHotSpot(hotX, hotY);
        for (const QELT_CIRCLE& c : circles) g->circles.AddCircle(c.x, c.y, c.radius);
    }
    // A carried, active item of the kind.
    void Carry(const char* kind) {
        LIVE_ITEM* r = SpawnItem(kind);
        CopyName(r->name, std::string("m") + r->name);
        r->active = 1;
        QELT_OBJECT* o =
            game->gameScene->AddObject(r->name, game->gameScene->FindGraphics(kind), -100, -100, 0);
        o->visible = false;
        o->record = r;
    }
    HGE* hge = nullptr;
    HTEXTURE texture = 0;
};

// One ship frame while the given number of drops fall above it (none touching) and as many
// enemies fly about: the two prefix collision searches dominate.
void BM_ShipFrameAmongDrops(benchmark::State& state) {
    BENCH_STATE s;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        DropItemAt(40.0f + (i * 37) % 880, 100.0f + (i * 53) % 500, "item armor 01");
        QELT_OBJECT* e = game->gameScene->AddObject(
            "enemy 01 " + std::to_string(i), game->gameScene->FindGraphics("enemy 01"),
            40.0f + (i * 71) % 880, 80.0f + (i * 29) % 400, 0);
        e->record = nullptr;
    }
    game->ship.energy = game->ship.energyCapacity = 1000;
    for (auto _ : state) {
        UpdateShip(SECONDS_PER_FRAME);
        game->frameCounter += 1;
    }
}
BENCHMARK(BM_ShipFrameAmongDrops)->Arg(0)->Arg(20)->Arg(200);

// Rebuilding the totals with the given number of carried items, which it does after every
// change of the hold.
void BM_RecomputeShip(benchmark::State& state) {
    BENCH_STATE s;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) s.Carry(ITEM_TABLE[i % 93].name);
    for (auto _ : state) {
        RecomputeShip();
        benchmark::DoNotOptimize(game->ship.weight);
    }
}
BENCHMARK(BM_RecomputeShip)->Arg(3)->Arg(30)->Arg(300);

// One drop draw over the whole table, made for every enemy when a sector is generated.
void BM_PickDrop(benchmark::State& state) {
    BENCH_STATE s;
    SeedFromText(game->gameplay, "50ALPHA50");
    for (auto _ : state) benchmark::DoNotOptimize(PickDrop(50));
}
BENCHMARK(BM_PickDrop);

}  // namespace

BENCHMARK_MAIN();
