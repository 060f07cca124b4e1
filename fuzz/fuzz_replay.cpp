// Fuzz target: any bytes given to the replay reader are refused with a reason or read whole, never
// a crash, a hang or a sanitizer report; what it reads writes back and reads the same. The frame
// reader is also fed directly (its first three bytes the frame count), past the file's checksum.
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

void CheckFrames(std::string_view bytes, uint32_t count) {
    std::vector<hgeFrameInput> frames;
    if (!DecodeReplayFrames(bytes, count, &frames)) {
        if (!frames.empty())
            std::abort();  // refused, yet half read
        return;
    }
    std::vector<hgeFrameInput> again;
    if (!DecodeReplayFrames(EncodeReplayFrames(frames), count, &again) || again != frames)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    REPLAY_FILE replay;
    std::string why;
    if (DecodeReplay(bytes, kVersion, kRules, &replay, &why)) {
        const std::string written = EncodeReplay(replay);
        REPLAY_FILE again;
        if (written.empty() || !DecodeReplay(written, kVersion, kRules, &again, &why) ||
            again.frames != replay.frames || again.save != replay.save ||
            again.areaName != replay.areaName || again.dialogStates != replay.dialogStates)
            std::abort();
    } else if (why.empty() || !replay.frames.empty() || !replay.save.empty()) {
        std::abort();  // a refusal says why and leaves nothing read
    }
    if (size >= 3) {
        // Up to a few thousand frames: enough for every kind of record, quick per input.
        const uint32_t count = (data[0] | (data[1] << 8) | (uint32_t(data[2]) << 16)) % 5000;
        CheckFrames(bytes.substr(3), count);
    }
    return 0;
}
