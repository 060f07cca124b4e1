// Fuzz target: any bytes given to the replay reader are refused with a reason or read whole, never
// a crash, a hang or a sanitizer report; what it reads writes back and reads the same. Each input
// is also read with its last eight bytes replaced by the right check, so the fields behind the
// checksum are reached, and fed to the frame reader directly (its first three bytes the count).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/replay_file.h"

namespace {

// The fuzzer's own version and rules, which its seeds in fuzz/corpus/fuzz_replay carry.
constexpr char kVersion[] = "1.0";
constexpr char kRules[] = "fuzz";

// The file's check, as the writer makes it (FNV-1a, 64 bits, little-endian at the end).
std::string WithCheck(std::string_view body) {
    uint64_t h = 0xCBF29CE484222325ULL;
    for (unsigned char c : body) {
        h ^= c;
        h *= 0x100000001B3ULL;
    }
    std::string out(body);
    for (int k = 0; k < 8; ++k) out += static_cast<char>((h >> (8 * k)) & 0xFF);
    return out;
}

void CheckFile(std::string_view bytes) {
    REPLAY_FILE replay;
    std::string why;
    if (DecodeReplay(bytes, kVersion, kRules, &replay, &why)) {
        const std::string written = EncodeReplay(replay);
        REPLAY_FILE again;
        if (written.empty() || !DecodeReplay(written, kVersion, kRules, &again, &why) ||
            again.frames != replay.frames || again.save != replay.save ||
            again.areaName != replay.areaName || again.dialogStates != replay.dialogStates ||
            again.libraryState != replay.libraryState || again.engineState != replay.engineState ||
            !(again.carried == replay.carried))
            std::abort();
    } else if (why.empty() || !replay.frames.empty() || !replay.save.empty()) {
        std::abort();  // a refusal says why and leaves nothing read
    }
}

void CheckFrames(std::string_view bytes, uint32_t count) {
    std::vector<hgeFrameCodes> frames;
    if (!DecodeReplayFrames(bytes, count, &frames)) {
        if (!frames.empty())
            std::abort();  // refused, yet half read
        return;
    }
    std::vector<hgeFrameCodes> again;
    if (!DecodeReplayFrames(EncodeReplayFrames(frames), count, &again) || again != frames)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckFile(bytes);
    if (size >= 8)
        CheckFile(WithCheck(bytes.substr(0, size - 8)));
    if (size >= 3) {
        // Up to a few thousand frames: enough for every kind of record, quick per input.
        const uint32_t count = (data[0] | (data[1] << 8) | (uint32_t(data[2]) << 16)) % 5000;
        CheckFrames(bytes.substr(3), count);
    }
    return 0;
}
