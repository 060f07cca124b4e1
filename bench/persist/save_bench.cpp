// Speed of a whole save: composing the file of a well-stocked game, writing it in place (with
// its flushes to the disk), and checking it as the title menu does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "combat/items.h"
#include "core/fields.h"
#include "persist/save_game.h"
#include "world/achi_state.h"
#include "world/game_state.h"
#include "world/items_state.h"

namespace {

// A game late in an area: 40 carried items and all 13 achievements earned.
void StockGame() {
    NewGameState();
    game->areaName = "ALPHA";
    game->sectorNumber = 42;
    // The index ends each name, so all 40 stay distinct, and the record carries the same name it
    // is filed under. valueA climbs in steps of 12.5, from 0 for item 0 to 487.5 for item 39, so
    // the records differ in content too.
    for (int i = 0; i < 40; ++i) {
        LIVE_ITEM* item = new LIVE_ITEM(*FindItemKind("item special drain tank 01"));
        std::string name = "mitem special drain tank 01 " + std::to_string(i);
        CopyName(item->name, name);
        item->valueA = 12.5f * i;
        item->valueB = 3;
        item->repairValue = 40;
        game->items.live.Add(name, item);
    }
    // Takes the first 13 rows by position without looking for the empty name that ends the table,
    // so the table must hold at least that many.
    for (int i = 0; i < 13; ++i) {
        EARNED_ACHI* a = new EARNED_ACHI{&ACHI_TABLE[i]};
        a->value = 100.0f + i;
        game->achi.earned.Add(ACHI_TABLE[i].name, a);
    }
}

std::string BenchFolder() {
    // The process id in the name keeps two runs at the same time out of each other's folder.
    std::string folder = (std::filesystem::temp_directory_path() /
                          ("kosmar-save-bench-" + std::to_string(::getpid())))
                             .string();
    std::filesystem::create_directories(folder);
    return folder;
}

void BM_ComposeSave(benchmark::State& state) {
    StockGame();
    // SaveRecordLines runs inside the loop, so gathering the records is timed together with
    // composing the text.
    for (auto _ : state) benchmark::DoNotOptimize(ComposeSaveFile(SaveRecordLines(), "ALPHA", 42));
    DeleteGameState();
}
BENCHMARK(BM_ComposeSave)->Unit(benchmark::kMicrosecond);

void BM_SaveGameToDisk(benchmark::State& state) {
    StockGame();
    const std::string folder = BenchFolder();
    const std::string target = JoinPath(folder, "Kosmar.sav");
    // Every pass writes to the same path, so passes after a successful save find a file already
    // there.
    for (auto _ : state) benchmark::DoNotOptimize(SaveGame(target));
    std::filesystem::remove_all(folder);
    DeleteGameState();
}
BENCHMARK(BM_SaveGameToDisk)->Unit(benchmark::kMillisecond);

void BM_CheckSave(benchmark::State& state) {
    StockGame();
    const std::string folder = BenchFolder();
    const std::string target = JoinPath(folder, "Kosmar.sav");
    // Saved once before the loop, so the timing covers only LoadGame.
    SaveGame(target);
    std::string area;
    int32_t sector = 0;
    for (auto _ : state) benchmark::DoNotOptimize(LoadGame(target, false, &area, &sector));
    std::filesystem::remove_all(folder);
    DeleteGameState();
}
BENCHMARK(BM_CheckSave)->Unit(benchmark::kMicrosecond);

}  // namespace
