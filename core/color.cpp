// Conversions between the float colour and 32-bit ARGB, and the contrast of two colours.
#include "core/color.h"

#include <algorithm>
#include <cmath>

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

namespace {

float Linear(uint32_t channel) {
    const float c = static_cast<float>(channel & 0xFF) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The WCAG's least contrast of small text.
constexpr float kLeastContrast = 4.5f;

}  // namespace

float RelativeLuminance(uint32_t argb) {
    return 0.2126f * Linear(argb >> 16) + 0.7152f * Linear(argb >> 8) + 0.0722f * Linear(argb);
}

float ContrastRatio(uint32_t a, uint32_t b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

uint32_t LegibleOnBlack(uint32_t argb) {
    // Half the colour's strength is kept whatever its alpha, so that a dimmed label stays apart
    // from a bright one without fading into the black.
    const float strength = 0.5f + 0.5f * static_cast<float>(argb >> 24) / 255.0f;
    float rgb[3] = {static_cast<float>((argb >> 16) & 0xFF) * strength,
                    static_cast<float>((argb >> 8) & 0xFF) * strength,
                    static_cast<float>(argb & 0xFF) * strength};
    auto pack = [&rgb] {
        uint32_t out = 0xFF000000u;
        for (int k = 0; k < 3; ++k)
            out |= static_cast<uint32_t>(std::lround(std::clamp(rgb[k], 0.0f, 255.0f)))
                   << (16 - 8 * k);
        return out;
    };
    // Towards white a twentieth at a time: white itself has 21:1.
    for (int step = 0; step < 20 && ContrastRatio(pack(), 0xFF000000u) < kLeastContrast; ++step)
        for (float& c : rgb) c += (255.0f - c) * 0.05f;
    return ContrastRatio(pack(), 0xFF000000u) < kLeastContrast ? 0xFFFFFFFFu : pack();
}
