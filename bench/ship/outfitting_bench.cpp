// One frame of the outfitting panel over an open column, and one frame of the achievements with
// every icon in flight.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "achievements/achievements.h"
#include "core/text.h"
#include "data/item_def.h"
#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "scene/scene.h"
#include "ship/outfitting.h"
#include "world/achi_state.h"
#include "world/game_state.h"
#include "world/items_state.h"

namespace {

// A fresh game state on the headless engine with one 16 x 16 picture per name.
struct BENCH_STATE {
    // The game state comes first because the engine and both scenes are stored in it. The list of
    // pictures must include "ship", which the player's ship is built from.
    explicit BENCH_STATE(const std::vector<std::string>& pictures) {
        NewGameState();
        hgeUseHeadless(true);
        game->hge = hgeCreate(HGE_VERSION);
        if (game->hge == nullptr || !game->hge->System_Initiate())
            std::abort();
        game->gameScene = new QELT;
        game->backgroundScene = new QELT;
        // 16 x 16 pixels of four bytes make 1,024 bytes, all 0xFF: solid white. Every picture
        // shares this one texture, so the destructor has a single one to free.
        std::vector<uint8_t> rgba(16 * 16 * 4, 0xFF);
        texture = game->hge->Texture_Create(rgba.data(), 16, 16);
        for (const std::string& name : pictures)
            game->gameScene->AddGraphics(name, texture, 0, 0, 16, 16, 0, 0, 0);
        QELT* scene = game->gameScene;
        game->playerShip = scene->AddObject("ship", scene->FindGraphics("ship"), 480, 896, 0);
    }
    ~BENCH_STATE() {
        // Copied out first, because game cannot be read once DeleteGameState has run. The texture
        // is then freed while the engine is still up, before the shutdown and the release.
        HGE* hge = game->hge;
        DeleteGameState();
        hge->Texture_Free(texture);
        hge->System_Shutdown();
        hge->Release();
    }
    HTEXTURE texture = 0;
};

// The shield column open over `items` carried shields, the pointer on its sixth row.
void BM_OutfittingFrameOpenColumn(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    BENCH_STATE s({"ship", "item shield", "item armor", "item 1", "item 2", "item energy",
                   "item special", "item shield 02"});
    QELT* scene = game->gameScene;
    const char* icons[PANEL_COLUMN_COUNT] = {"item shield", "item armor",  "item 1",
                                             "item 2",      "item energy", "item special"};
    for (int k = 0; k < PANEL_COLUMN_COUNT; ++k)
        PanelIcon(k) = scene->AddObject(std::string("x") + icons[k], scene->FindGraphics(icons[k]),
                                        PANEL_COLUMNS[k], SCREEN_HEIGHT - 13, 0);
    ITEM_DEF kind;
    CopyName(kind.name, "item shield 02");
    CopyName(kind.displayName, "Base");
    kind.valueA = 4;
    kind.valueB = 1;
    kind.repairValue = 10;
    kind.family = ITEM_FAMILY_SHIELD;
    std::vector<LIVE_ITEM> records;
    records.reserve(static_cast<std::size_t>(items));  // the objects keep pointers to them
    for (int i = 0; i < items; ++i) {
        LIVE_ITEM& r = records.emplace_back(kind);
        CopyName(r.name, "mitem shield 02 " + std::to_string(i));
        QELT_OBJECT* o =
            scene->AddObject(r.name, scene->FindGraphics("item shield 02"), -100, -100, 0);
        o->record = &r;
    }
    // The panel reads the pointer from the frame's input, as the frame function gives it.
    game->hge->Headless()->SetMousePos(PANEL_COLUMNS[0], SCREEN_HEIGHT - 10);
    game->input = hgeReadFrameInput(game->hge);
    UpdateOutfitting(0);  // opens the column
    game->hge->Headless()->SetMousePos(PANEL_COLUMNS[0], SCREEN_HEIGHT - 25 - 25 * 5 - 12);
    game->input = hgeReadFrameInput(game->hge);
    for (auto _ : state) {
        UpdateOutfitting(0);
        benchmark::DoNotOptimize(game->messageLines[MESSAGE_OUTFITTING].data());
    }
    state.SetItemsProcessed(state.iterations() * items);
}
BENCHMARK(BM_OutfittingFrameOpenColumn)->Arg(10)->Arg(40);

// Every achievement earned and its icon flying; each iteration puts them back in flight.
void BM_AchievementsFrameAllFlying(benchmark::State& state) {
    std::vector<std::string> pictures = {"ship"};
    for (const ACHI_DEF* row = ACHI_TABLE; row->name[0] != '\0'; ++row)
        pictures.push_back(row->name);
    BENCH_STATE s(pictures);
    for (const ACHI_DEF* row = ACHI_TABLE; row->name[0] != '\0'; ++row)
        AwardAchievement(row->name, 1000);
    UpdateAchievements(0);
    for (auto _ : state) {
        for (int i = 0; i < game->achi.earned.Count(); ++i) {
            EARNED_ACHI* r = game->achi.earned.At(i);
            r->state = ACHI_STATE_FLYING;
            game->gameScene->MoveObject(r->icon, 480, 860);
        }
        UpdateAchievements(0);
    }
}
BENCHMARK(BM_AchievementsFrameAllFlying);

}  // namespace

BENCHMARK_MAIN();
