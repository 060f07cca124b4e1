// Time of one whole generation (every picture, font, particle file and sound, both packs) and
// the sizes of the packs it writes. Run under `taskset -c 0,1` for the two-core figure.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

static void BM_GenerateAllAssets(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / "kosmar_assets_bench";
    fs::create_directories(dir);
    std::string command = std::string("\"") + KOSMAR_BENCH_GENERATOR + "\" \"" + dir.string() +
                          "\" /usr/share/fonts/truetype/dejavu > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the generator failed");
            break;
        }
    }
    std::error_code ec;
    double graphics = double(fs::file_size(dir / "Graphics.paq", ec));
    double sound = double(fs::file_size(dir / "Sound.paq", ec));
    state.counters["graphics_MB"] = graphics / 1e6;
    state.counters["sound_MB"] = sound / 1e6;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_GenerateAllAssets)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();
