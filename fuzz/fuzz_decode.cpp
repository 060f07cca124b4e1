// Fuzz target: any bytes, taken as a packed line or as a hex save line, must be refused or
// decoded without a crash, a sanitizer report or output beyond the decoder's capacity.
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
    const std::size_t capacity = 10 * size + 10;
    std::vector<uint8_t> out;
    for (std::string_view tag : {std::string_view("T#0#L#E"), std::string_view()}) {
        if (Expand(bytes, capacity, tag, out) && out.size() > capacity) {
            std::abort();
        }
        if (!Expand(bytes, capacity, tag, out) && !out.empty()) {
            std::abort();  // a failure leaves nothing half-written behind
        }
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string plain = DecodeText(text, "T#0#L#E", "#T0LE#");
    if (plain.size() > 10 * ((size + 1) / 2) + 10) {
        std::abort();
    }
    return 0;
}
