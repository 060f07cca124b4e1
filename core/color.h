// Float colour used for fades, converted from and to 32-bit ARGB.
#pragma once

#include <cstdint>

// Four channels in 0..1. Converting to ARGB multiplies by 255 and truncates, so a fade that
// lowers alpha by small steps reaches 0 instead of hovering at 1.
struct COLOR_F {
    float r = 0, g = 0, b = 0, a = 0;
};

COLOR_F ColorFromArgb(uint32_t argb);
// Channels outside 0..1 are clamped first, so a fade that overshoots gives 0 or 255.
uint32_t ColorToArgb(const COLOR_F& color);
