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

// Relative luminance of an ARGB colour's red, green and blue (sRGB, as the WCAG define it), 0..1.
float RelativeLuminance(uint32_t argb);
// The WCAG contrast ratio of two colours' red, green and blue, 1 to 21, the lighter over the
// darker.
float ContrastRatio(uint32_t a, uint32_t b);
// The colour at full strength on black with at least 4.5:1 contrast (the WCAG figure for small
// text): opaque, a dimmer colour (a lower alpha) still darker than a brighter one, and mixed
// towards white only as far as the contrast needs.
uint32_t LegibleOnBlack(uint32_t argb);
