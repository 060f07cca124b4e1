// Handle and vertex types shared by the engine interface and its helper classes.
#pragma once

#include <cstdint>

// Opaque handles; 0 means none or failure.
using HTEXTURE = uintptr_t;
using HEFFECT = uintptr_t;
using HCHANNEL = uintptr_t;
using HTARGET = uintptr_t;

// Blend modes of sprites, quads and particle systems. Bit 1 set: the colour multiplies the
// texture and alpha blends normally (the default, value 2). Bit 1 clear: additive blending,
// for glowing particles. Bit 0 set: the colour is added to the texture instead of multiplying.
namespace hgeBlend {
constexpr int ColorAdd = 1;
constexpr int AlphaBlend = 2;
constexpr int Additive = 0;
constexpr int Default = AlphaBlend;
}  // namespace hgeBlend

// One corner of a textured quad: screen position, ARGB colour, texture coordinates 0..1.
struct hgeQuadVertex {
    float x = 0, y = 0;
    uint32_t color = 0xFFFFFFFF;
    float u = 0, v = 0;
};

// A textured (or, with texture 0, flat) quad; corners clockwise from the top left.
struct hgeQuad {
    hgeQuadVertex v[4];
    HTEXTURE texture = 0;
    int blend = hgeBlend::Default;
};

// How the game's units meet the screen's pixels: a point (x, y) of the game lands on the screen
// pixel grid at (x0 + x * scale, y0 + y * scale). Text is drawn on that grid so that each glyph
// is made for the size it is shown at.
struct hgePixelGrid {
    float scale = 1;
    float x0 = 0, y0 = 0;
};

// A colour as four floats 0..1, for particle definitions.
struct hgeColorF {
    float r = 1, g = 1, b = 1, a = 1;
};

inline uint32_t hgeArgb(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
    return (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}
