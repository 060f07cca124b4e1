// Float colour conversions, names cut to their fixed fields, and safe formatting.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/color.h"
#include "core/text.h"

namespace {

// Checks two independent groups of pure helpers: packed 32-bit colours turned into float channels
// and back, and text copied into fixed fields or formatted to full length.
TEST(FloatColour, ChannelsAreBytesOver255) {
    COLOR_F c = ColorFromArgb(0x80FF3300);
    EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 51.0f / 255.0f);
    EXPECT_FLOAT_EQ(c.b, 0.0f);
}

TEST(FloatColour, EveryByteSurvivesTheRoundTrip) {
    for (uint32_t v = 0; v < 256; ++v) {
        // Each channel takes all 256 byte values over the loop, so a byte that truncation drops by
        // one in any channel fails here.
        uint32_t argb = (v << 24) | ((255 - v) << 16) | (v << 8) | (v ^ 0x5A);
        EXPECT_EQ(ColorToArgb(ColorFromArgb(argb)), argb) << v;
    }
}

TEST(FloatColour, ConversionToArgbTruncatesAndClamps) {
    // 0.5 * 255 = 127.5 truncates to 127; a fade below 0 or above 1 stops at the end.
    EXPECT_EQ(ColorToArgb({0.5f, 1.0f, 0.0f, 0.5f}), 0x7F7FFF00u);
    // 0.999 * 255 = 254.745, which truncates to 254 (FE).
    EXPECT_EQ(ColorToArgb({2.0f, -1.0f, 0.999f, -0.01f}), 0x00FF00FEu);
}

TEST(Contrast, RatiosFollowTheWcagFigures) {
    EXPECT_NEAR(ContrastRatio(0xFFFFFFFF, 0xFF000000), 21.0f, 1e-3f);
    EXPECT_NEAR(ContrastRatio(0xFF000000, 0xFFFFFFFF), 21.0f, 1e-3f);
    EXPECT_NEAR(ContrastRatio(0xFF777777, 0xFFFFFFFF), 4.48f, 0.01f);  // the known borderline grey
    EXPECT_NEAR(ContrastRatio(0x00123456, 0xFF123456), 1.0f, 1e-6f);   // alpha is not colour
}

// Every colour the game's small text is drawn in comes out opaque, at 4.5:1 or better on black,
// the dimmed one still darker than the bright one of the same hue.
TEST(Contrast, LegibleColoursAreOpaqueAndReadOnBlack) {
    const struct {
        uint32_t color, brighter;
    } cases[] = {
        {0x80FFFFFF, 0xFFFFFFFF}, {0x40FFFFFF, 0x80FFFFFF}, {0xA00080FF, 0xFF0080FF},
        {0x80FFFF00, 0xFFFFFF00}, {0x80FF0000, 0xFFFF0000}, {0x00000000, 0x00000000},
        {0xFF000080, 0xFF000080},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color);
        const uint32_t legible = LegibleOnBlack(c.color);
        EXPECT_EQ(legible >> 24, 0xFFu);
        EXPECT_GE(ContrastRatio(legible, 0xFF000000), 4.5f);
        EXPECT_LE(RelativeLuminance(legible), RelativeLuminance(LegibleOnBlack(c.brighter)));
    }
    EXPECT_EQ(LegibleOnBlack(0xFFFFFFFF), 0xFFFFFFFFu);
    EXPECT_EQ(LegibleOnBlack(0xFF0080FF), 0xFF0080FFu);  // 5.5:1 already: left as it is
}

TEST(TextHelpers, NamesAreCutToTheirFirst100Characters) {
    std::string longName(150, 'x');
    longName[99] = 'Y';
    EXPECT_EQ(CutName(longName), std::string(99, 'x') + "Y");
    EXPECT_EQ(CutName("missile laser 7"), "missile laser 7");

    char field[NAME_FIELD_SIZE];
    // Filling the field first exposes a missing terminator: strlen gives 100 only if CopyName
    // writes the zero after the last kept character.
    std::memset(field, '#', sizeof field);
    CopyName(field, longName);
    EXPECT_EQ(std::strlen(field), 100u);
    EXPECT_EQ(field[99], 'Y');
    CopyName(field, "");
    EXPECT_STREQ(field, "");

    char small[4];
    // Four bytes hold three characters and the terminator.
    CopyField(small, sizeof small, "abcdef");
    EXPECT_STREQ(small, "abc");
}

TEST(TextHelpers, FormattingGrowsToTheWholeResult) {
    EXPECT_EQ(FormatText("%s %d/%03d", "Sector", 7, 99), "Sector 7/099");
    std::string big(5000, 'q');
    EXPECT_EQ(FormatText("<%s>", big.c_str()), "<" + big + ">");
    EXPECT_EQ(FormatText("%s", ""), "");
}

}  // namespace
