// Save lines as outside input: line breaks and the length cap, checked numbers, the check line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "persist/save_lines.h"

namespace {

// Every line ReadSaveLine gives for the bytes, and whether any was cut.
std::vector<std::string> Lines(const std::string& bytes, int cap, bool* anyCut) {
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    std::vector<std::string> lines;
    std::string line;
    bool cut = false;
    *anyCut = false;
    while (ReadSaveLine(f, &line, &cut, cap) >= 0) {
        lines.push_back(line);
        *anyCut = *anyCut || cut;
    }
    std::fclose(f);
    return lines;
}

TEST(SaveLines, LineBreaksAndTheCap) {
    struct CASE {
        std::string bytes;
        int cap;
        std::vector<std::string> lines;
        bool cut;
    };
    const CASE cases[] = {
        {"ab\r\ncd\r\n\r\nef", 100, {"ab", "cd", "", "ef"}, false},
        {"ab\ncd\n\nef\n", 100, {"ab", "cd", "", "ef"}, false},
        {"ab\n\rcd\r\rx", 100, {"ab", "cd", "", "x"}, false},
        {std::string("a\0b\r\n", 5), 100, {"ab"}, false},
        {"", 100, {}, false},
        // A line beyond the cap keeps its first characters; the next line is read whole.
        {"abcdefgh\r\nij\r\n", 3, {"abc", "ij"}, true},
        {"abc\r\n", 3, {"abc"}, false},
        // NUL bytes are not stored but count against the cap like any byte taken.
        {std::string("\0\0\0abc\r\nd\r\n", 11), 3, {"", "d"}, true},
    };
    for (const CASE& c : cases) {
        bool cut = false;
        EXPECT_EQ(Lines(c.bytes, c.cap, &cut), c.lines) << c.bytes;
        EXPECT_EQ(cut, c.cut) << c.bytes;
    }
}

TEST(SaveLines, AFileWithoutLineBreaksIsCutAtTheDefaultCap) {
    bool cut = false;
    std::vector<std::string> lines =
        Lines(std::string(SAVE_LINE_CAP * 3, 'A'), SAVE_LINE_CAP, &cut);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), static_cast<std::size_t>(SAVE_LINE_CAP));
    EXPECT_TRUE(cut);
}

// A stream of NUL bytes that never ends, as /dev/zero gives; it stops only after eight times the
// bound of a save file, so a reader without the bound fails here instead of reading for ever.
struct ENDLESS_ZEROS {
    long given = 0;
    static ssize_t Read(void* cookie, char* buffer, size_t size) {
        auto* zeros = static_cast<ENDLESS_ZEROS*>(cookie);
        if (zeros->given >= 8 * SAVE_FILE_CAP)
            return 0;
        std::memset(buffer, 0, size);
        zeros->given += static_cast<long>(size);
        return static_cast<ssize_t>(size);
    }
};

TEST(SaveLines, AnEndlessRunOfNulBytesEndsAtTheBoundOfAFile) {
    ENDLESS_ZEROS zeros;
    std::FILE* f = fopencookie(&zeros, "rb", {ENDLESS_ZEROS::Read, nullptr, nullptr, nullptr});
    ASSERT_NE(f, nullptr);
    std::string line = "old";
    bool cut = false;
    // Alone, a line is bounded by the size of a file.
    EXPECT_EQ(ReadSaveLine(f, &line, &cut), -1);
    EXPECT_TRUE(cut);
    EXPECT_EQ(line, "");
    EXPECT_LE(zeros.given, 2 * SAVE_FILE_CAP) << "read on past the bound";
    // Lines read against the budget of one file: it is spent once, for all of them.
    long budget = 1000;
    EXPECT_EQ(ReadSaveLine(f, &line, &cut, SAVE_LINE_CAP, &budget), -1);
    EXPECT_TRUE(cut);
    EXPECT_EQ(budget, 0);
    EXPECT_EQ(ReadSaveLine(f, &line, &cut, SAVE_LINE_CAP, &budget), -1);
    EXPECT_LE(zeros.given, 3 * SAVE_FILE_CAP);
    std::fclose(f);
}

TEST(SaveLines, TheBudgetOfAFileCountsEveryByteLineBreaksIncluded) {
    std::FILE* f = std::tmpfile();
    const std::string bytes = "ab\r\ncd\r\nefgh\r\n";
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    long budget = 10;  // "ab\r\ncd\r\n" and two bytes of the third line
    std::string line;
    bool cut = false;
    EXPECT_EQ(ReadSaveLine(f, &line, &cut, SAVE_LINE_CAP, &budget), 2);
    EXPECT_EQ(ReadSaveLine(f, &line, &cut, SAVE_LINE_CAP, &budget), 2);
    EXPECT_FALSE(cut);
    EXPECT_EQ(ReadSaveLine(f, &line, &cut, SAVE_LINE_CAP, &budget), 2);
    EXPECT_EQ(line, "ef");
    EXPECT_TRUE(cut);
    EXPECT_EQ(ReadSaveLine(f, &line, &cut, SAVE_LINE_CAP, &budget), -1);
    std::fclose(f);
}

TEST(SaveLines, WholeNumbersReadLikeTheCConversionButChecked) {
    struct CASE {
        const char* text;
        int32_t value;
    };
    const CASE cases[] = {
        {"", 0},
        {"12", 12},
        {" 7x", 7},
        {"-3", -3},
        {"+4", 4},
        {"abc", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 0},
        {"-2147483649", 0},
        {"99999999999999999999999", 0},
        {"5.9", 5},
    };
    for (const CASE& c : cases) EXPECT_EQ(ParseSaveInt(c.text), c.value) << c.text;
}

TEST(SaveLines, FloatsReadFiniteOrZero) {
    struct CASE {
        const char* text;
        float value;
    };
    const CASE cases[] = {
        {"", 0},       {"1.500000", 1.5f}, {"-2.25", -2.25f}, {"12abc", 12},
        {"1e3", 1000}, {"nan", 0},         {"-inf", 0},       {"infinity", 0},
        {"1e39", 0},   {"-1e39", 0},       {"3e38", 3e38f},   {"x1", 0},
    };
    for (const CASE& c : cases) EXPECT_EQ(ParseSaveFloat(c.text), c.value) << c.text;
}

TEST(SaveLines, FloatsAreWrittenWithSixDecimalsAndReadBack) {
    EXPECT_EQ(FormatSaveFloat(1.5f), "1.500000");
    EXPECT_EQ(FormatSaveFloat(-0.25f), "-0.250000");
    for (float v : {0.0f, 850.0f, 123.456f, 3.0e38f, -77.125f})
        EXPECT_FLOAT_EQ(ParseSaveFloat(FormatSaveFloat(v)), v);
}

TEST(SaveLines, TheCheckLineMatchesOnlyTheSameLinesInTheSameOrder) {
    SAVE_CHECK written;
    for (const char* line : {"0A1B", "2C3D", "4E5F"}) written.AddLine(line);
    const std::string checkLine = written.CheckLine();
    ASSERT_FALSE(checkLine.empty());

    SAVE_CHECK same, changed, swapped, fewer;
    for (const char* line : {"0A1B", "2C3D", "4E5F"}) same.AddLine(line);
    for (const char* line : {"0A1B", "2C3E", "4E5F"}) changed.AddLine(line);
    for (const char* line : {"2C3D", "0A1B", "4E5F"}) swapped.AddLine(line);
    for (const char* line : {"0A1B", "2C3D"}) fewer.AddLine(line);
    EXPECT_TRUE(same.Matches(checkLine));
    EXPECT_FALSE(changed.Matches(checkLine));
    EXPECT_FALSE(swapped.Matches(checkLine));
    EXPECT_FALSE(fewer.Matches(checkLine));
    EXPECT_FALSE(same.Matches(""));
}

}  // namespace
