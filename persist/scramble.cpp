// Scrambling of save lines under a key: all arithmetic on bytes, wrapping at 256.
#include "persist/scramble.h"

namespace {

// Odd, so the running byte never collapses to 0 unless it starts there.
constexpr unsigned SCRAMBLE_MULTIPLIER = 167;

// The part of a byte's mask that does not depend on the data before it.
uint8_t Mask(unsigned s, std::string_view key, std::size_t j, std::size_t n) {
    unsigned k = static_cast<uint8_t>(key[j % key.size()]);
    unsigned position = static_cast<unsigned>((j + 1) & 0xFF);
    return static_cast<uint8_t>(s + k * position + static_cast<unsigned>(n & 0xFF));
}

}  // namespace

uint8_t KeyDigest(std::string_view key) {
    unsigned digest = 0;
    unsigned length = static_cast<unsigned>(key.size() & 0xFF);
    for (std::size_t i = 0; i < key.size(); ++i) {
        unsigned c = static_cast<uint8_t>(key[i]);
        unsigned factor = (3 * static_cast<unsigned>(i + 1) + digest + 5 * length) & 0xFF;
        // Even positions pull the digest down, odd ones push it up.
        if (i % 2 == 0) {
            digest = (digest - c * factor) & 0xFF;
        } else {
            digest = (digest + c * factor) & 0xFF;
        }
    }
    return static_cast<uint8_t>(digest);
}

void Scramble(std::span<uint8_t> bytes, std::string_view key) {
    if (key.empty()) {
        return;
    }
    unsigned s = KeyDigest(key);
    const std::size_t n = bytes.size();
    for (std::size_t j = 0; j < n; ++j) {
        unsigned v = static_cast<unsigned>(Mask(s, key, j, n)) + bytes[j];
        if (j > 0) {
            v += bytes[j - 1];  // already scrambled
        }
        bytes[j] = static_cast<uint8_t>(v);
        s = (s * SCRAMBLE_MULTIPLIER) & 0xFF;
    }
}

void Unscramble(std::span<uint8_t> bytes, std::string_view key) {
    if (key.empty()) {
        return;
    }
    unsigned s = KeyDigest(key);
    const std::size_t n = bytes.size();
    unsigned before = 0;  // scrambled value of the previous byte
    for (std::size_t j = 0; j < n; ++j) {
        unsigned c = bytes[j];
        unsigned v = c;
        if (j > 0) {
            v -= before;
        }
        v -= Mask(s, key, j, n);
        bytes[j] = static_cast<uint8_t>(v);
        before = c;
        s = (s * SCRAMBLE_MULTIPLIER) & 0xFF;
    }
}
