// Encoding, decoding and digesting of save lines.
#include "persist/codec.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Seeds and weight of the digest. They are part of the save format: changing them makes every
// existing save fail its check.
constexpr uint32_t HASH_FIRST_SEED = 0x13579BDFu;
constexpr uint32_t HASH_SECOND_SEED = 0x2468ACE1u;
// The weight stays odd (odd start, even step), so a changed character always moves the first
// sum.
constexpr uint32_t HASH_WEIGHT_START = 0x9E3779B1u;
constexpr uint32_t HASH_WEIGHT_STEP = 0x7F4A7C16u;

// Magnitude of a 32-bit two's-complement value, taken in 64 bits so the smallest value works.
long long Magnitude(uint32_t value) {
    int64_t v = static_cast<int32_t>(value);
    return static_cast<long long>(v < 0 ? -v : v);
}

}  // namespace

std::string EncodeText(std::string_view plain, std::string_view tag, std::string_view key) {
    if (plain.empty()) {
        return {};
    }
    std::vector<uint8_t> bytes(plain.begin(), plain.end());
    bytes.insert(bytes.end(), tag.begin(), tag.end());
    Scramble(bytes, key);
    std::vector<uint8_t> packed;
    if (!Compress(bytes, tag.size() + 10 * bytes.size() + 10, tag, packed)) {
        return {};
    }
    // DecodeText gives the unpacked line ten times the packed size plus ten bytes; a line
    // packed tighter than that could be written but never read, so it counts as a failure.
    if (bytes.size() > 10 * packed.size() + 10) {
        return {};
    }
    return EncodeHex(packed);
}

std::string DecodeText(std::string_view hex, std::string_view tag, std::string_view key) {
    if (hex.empty()) {
        return {};
    }
    std::vector<uint8_t> packed = DecodeHex(hex);
    std::vector<uint8_t> bytes;
    if (!Expand(packed, 10 * packed.size() + 10, tag, bytes)) {
        return {};
    }
    Unscramble(bytes, key);
    if (tag.size() >= bytes.size()) {
        return {};
    }
    std::size_t textLength = bytes.size() - tag.size();
    for (std::size_t i = 0; i < tag.size(); ++i) {
        if (bytes[textLength + i] != static_cast<uint8_t>(tag[i])) {
            return {};
        }
    }
    return std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(textLength));
}

std::string HashText(std::string_view text) {
    // long long, not long: the digest is the same on a 32-bit build (the web page's) as on
    // the desktop's, where long is 64 bits too.
    static_assert(sizeof(long long) >= 8, "the digest prints 64-bit magnitudes");
    // Two's-complement 32-bit arithmetic, done unsigned so it wraps without overflow.
    uint32_t first = HASH_FIRST_SEED;
    uint32_t second = HASH_SECOND_SEED;
    uint32_t weight = HASH_WEIGHT_START;
    for (char ch : text) {
        // Characters count as signed bytes, so texts above 127 digest the same on every build.
        uint32_t c = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(ch)));
        weight += HASH_WEIGHT_STEP;
        first += c * weight;
        second = c * second + weight;
    }
    char digest[48];
    std::snprintf(digest, sizeof(digest), "%lld-%lld", Magnitude(first), Magnitude(second));
    return digest;
}
