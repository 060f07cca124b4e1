// Speed of the save codec: packing and unpacking throughput, and one record line end to end.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "persist/codec.h"

namespace {

// Record lines of the kind a save holds: a kind word, a quoted name, tab-separated numbers.
std::string SaveLikeText(std::size_t size) {
    static const char* const kinds[] = {"item", "weapon", "achi", "ship", "area"};
    static const char* const names[] = {"missile death ray II", "item special drain tank 01",
                                        "shield 02", "armour plate 03", "Combo kill"};
    // The fixed seed gives the same text on every call, so packing and unpacking are measured on
    // identical bytes from run to run.
    std::mt19937 gen(5);
    std::string text;
    while (text.size() < size) {
        text += kinds[gen() % 5];
        text += "\t\"";
        text += names[gen() % 5];
        text += "\"";
        for (int i = 0; i < 6; ++i) {
            text += '\t';
            text += std::to_string(gen() % 5000);
            text += '.';
            text += std::to_string(gen() % 100);
        }
        text += "\r\n";
    }
    // The loop stops after the first record that reaches the size, so the text usually overshoots.
    // The cut makes the length exact and may end it in the middle of a record.
    text.resize(size);
    return text;
}

void BM_Compress(benchmark::State& state) {
    const std::string text = SaveLikeText(1 << 20);
    const std::vector<uint8_t> input(text.begin(), text.end());
    std::vector<uint8_t> out;
    for (auto _ : state) {
        bool ok = Compress(input, 4 * input.size(), "T#0#L#E", out);
        benchmark::DoNotOptimize(ok);
    }
    // Counted in input bytes, not packed ones, so the figure compares directly with that of
    // BM_Expand.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
    // Unpacked size over packed size: 4 would mean the output takes a quarter of the space. It
    // reads what the last iteration left in out, which is why out is declared outside the loop.
    state.counters["ratio"] = static_cast<double>(input.size()) / static_cast<double>(out.size());
}
BENCHMARK(BM_Compress)->Unit(benchmark::kMillisecond);

void BM_Expand(benchmark::State& state) {
    const std::string text = SaveLikeText(1 << 20);
    const std::vector<uint8_t> input(text.begin(), text.end());
    std::vector<uint8_t> packed;
    // Packed once before the loop, so only Expand is timed. Both calls must be given the same text
    // argument.
    Compress(input, 4 * input.size(), "T#0#L#E", packed);
    std::vector<uint8_t> out;
    for (auto _ : state) {
        bool ok = Expand(packed, input.size(), "T#0#L#E", out);
        benchmark::DoNotOptimize(ok);
    }
    // Throughput counted in unpacked bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * input.size()));
}
BENCHMARK(BM_Expand)->Unit(benchmark::kMillisecond);

void BM_EncodeDecodeLine(benchmark::State& state) {
    // A record is at most 85 bytes long, so these 200 bytes hold at least two whole records.
    const std::string line = SaveLikeText(200);
    for (auto _ : state) {
        // SaveTag and SaveKey are called inside the loop, so their cost counts in the round trip.
        std::string hex = EncodeText(line, SaveTag(), SaveKey());
        std::string back = DecodeText(hex, SaveTag(), SaveKey());
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_EncodeDecodeLine)->Unit(benchmark::kMicrosecond);

}  // namespace
