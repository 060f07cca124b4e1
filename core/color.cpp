// Conversions between the float colour and 32-bit ARGB.
#include "core/color.h"

namespace {
// Unpacks a 32-bit ARGB value into four floats and packs them back, one byte per channel with
// alpha on top.
uint32_t ChannelByte(float value) {
    // The negated test also catches NaN, which fails every comparison and must not reach the cast.
    if (!(value > 0.0f))
        return 0;  // also NaN
    if (value >= 1.0f)
        return 255;
    // 0.5 gives 127.5, stored as 127.
    return static_cast<uint32_t>(value * 255.0f);
}
}  // namespace

COLOR_F ColorFromArgb(uint32_t argb) {
    COLOR_F c;
    c.a = static_cast<float>((argb >> 24) & 0xFF) / 255.0f;
    c.r = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
    c.g = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
    c.b = static_cast<float>(argb & 0xFF) / 255.0f;
    return c;
}

uint32_t ColorToArgb(const COLOR_F& color) {
    return (ChannelByte(color.a) << 24) | (ChannelByte(color.r) << 16) |
           (ChannelByte(color.g) << 8) | ChannelByte(color.b);
}
