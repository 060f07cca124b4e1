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
