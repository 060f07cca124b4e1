// The seeded sequence, the clock-seeded choice and the stereo pan.
#include "core/sequence.h"

#include <cstdlib>

namespace {
// Remainder with the sign of the dividend, as the sequence's rules are written.
int32_t Remainder(int64_t a, int64_t b) {
    return static_cast<int32_t>(a % b);
}

// 32-bit two's-complement product that wraps on overflow, done in unsigned arithmetic.
int32_t WrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
// |v| of a 32-bit value; the most negative value stays itself, as it does in 32 bits.
int64_t Abs32(int32_t v) {
    int64_t w = v;
    if (w < 0)
        w = -w;
    return static_cast<int32_t>(static_cast<uint32_t>(w));
}
}  // namespace

int32_t SequenceNext(SEQUENCE& sequence, int32_t n) {
    if (n < 0) {
        // -n of the most negative value wraps to itself in 32 bits.
        sequence.state = static_cast<int32_t>(0u - static_cast<uint32_t>(n));
        return n;
    }
    if (n == 0)
        return sequence.state;
    int32_t r = Remainder(sequence.state, static_cast<int64_t>(n) + 1);
    sequence.state = Remainder(Abs32(WrapMul(sequence.state, 2879)), 100019);
    return r;
}

void SeedFromText(SEQUENCE& sequence, std::string_view text) {
    int32_t a = 1, b = 1, m = 1;
    for (char ch : text) {
        int32_t c = static_cast<signed char>(ch);
        m = WrapAdd(WrapMul(m, 2), 1);
        a = Remainder(WrapAdd(a, WrapMul(c, m)), 100000000);
        b = Remainder(WrapAdd(WrapAdd(c, b), m), 100000000);
    }
    int32_t d = static_cast<int32_t>(
        Abs32(WrapAdd(static_cast<int32_t>(Abs32(a)), static_cast<int32_t>(Abs32(b)))));
    SequenceNext(sequence, static_cast<int32_t>(0u - static_cast<uint32_t>(d)));
}

int32_t RandomBelow(int32_t n) {
    if (n == 0)
        return 0;
    return std::rand() % n;
}

float PanFromX(float x) {
    constexpr float kHalfWidth = 480.0f;
    return (x - kHalfWidth) * 95.0f / kHalfWidth;
}
