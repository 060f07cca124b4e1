// The game's own seeded random sequence, the clock-seeded choice and stereo placement.
#pragma once

#include <cstdint>
#include <string_view>

// One sequence: after seeding and after every draw the state lies in 0..100018, or is the seed
// itself until the first draw. The same seed always gives the same draws, which is what makes an
// area replayable.
struct SEQUENCE {
    int32_t state = 0;
};

// n < 0: seeds the state with -n and returns n. n = 0: returns the state unchanged (so a seed of 0
// cannot be set). n > 0: returns a value in 0..n, both ends included, and advances the state.
int32_t SequenceNext(SEQUENCE& sequence, int32_t n);

// Seeds the sequence from a text, its characters taken as signed 8-bit values.
void SeedFromText(SEQUENCE& sequence, std::string_view text);

// The C library's rand() modulo n, in 0..n-1; 0 without drawing when n is 0. For choices that
// need not repeat. A negative n gives rand() % n, which lies in 0..-n-1.
int32_t RandomBelow(int32_t n);

// Stereo pan for a sound made at screen x: -95 at the left edge, 0 in the middle, +95 at the
// right edge and beyond outside the window. Callers truncate it to an integer.
float PanFromX(float x);
