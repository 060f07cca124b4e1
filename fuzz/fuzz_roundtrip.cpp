// Fuzz target: whatever is packed unpacks to the same bytes, and every save line written reads
// back as the text it came from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persist/codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    std::vector<uint8_t> packed;
    // No code is longer than 3 bytes per input byte, so this room always suffices.
    if (!Compress(bytes, 4 * size + 64, "T#0#L#E", packed)) {
        std::abort();
    }
    std::vector<uint8_t> back;
    if (!Expand(packed, size, "T#0#L#E", back) || back != std::vector<uint8_t>(data, data + size)) {
        std::abort();
    }

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string hex = EncodeText(text, "T#0#L#E", "#T0LE#");
    if (hex.empty()) {
        // Allowed only for empty text or a line too tightly packed to be read back.
        if (size == 0) {
            return 0;
        }
        std::vector<uint8_t> line(data, data + size);
        line.insert(line.end(), {'T', '#', '0', '#', 'L', '#', 'E'});
        Scramble(line, "#T0LE#");
        if (!Compress(line, 4 * line.size() + 64, "T#0#L#E", packed) ||
            line.size() <= 10 * packed.size() + 10) {
            std::abort();
        }
        return 0;
    }
    if (DecodeText(hex, "T#0#L#E", "#T0LE#") != text) {
        std::abort();
    }
    return 0;
}
