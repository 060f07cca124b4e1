// Delimited fields, line reading over mixed line ends, and joining folders and names.
#include "core/fields.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Writes T for the tab and Q for the quote, so the cases read like the rules.
std::string Tq(std::string s) {
    // Every capital T and Q is replaced, so a case cannot use either as an ordinary letter.
    // "QxTyQTz" becomes a quoted x, tab, y, then a delimiter and z.
    for (char& c : s) {
        if (c == 'T')
            c = '\t';
        if (c == 'Q')
            c = '"';
    }
    return s;
}

// The line and the expected field are both in the T and Q notation and go through Tq before the
// comparison.
struct GET_CASE {
    const char* line;
    int index;
    const char* field;
};

TEST(Fields, GetFieldUnquotesAndRespectsQuotedDelimiters) {
    // An index before the first field or past the last gives an empty string. Inside a quoted
    // field a doubled quote stands for one: in "Qsay QQhiQQQ" the last three quotes are a doubled
    // one and the closing one. Quotes in the middle of an unquoted field stay as they are.
    const GET_CASE cases[] = {
        {"aTbTc", 1, "b"},
        {"aTbTc", 5, ""},
        {"QxTyQTz", 0, "xTy"},
        {"QxTyQTz", 1, "z"},
        {"Qsay QQhiQQQ", 0, "say QhiQ"},
        {"aTbTc", -1, ""},
        {"", 0, ""},
        {"aTTc", 1, ""},
        {"aTTc", 2, "c"},
        {"Q", 0, "Q"},  // one quote alone is not a quoted field
        {"QQ", 0, ""},  // an empty quoted field
        {"aQbQc", 0, "aQbQc"},
    };
    for (const GET_CASE& c : cases)
        EXPECT_EQ(GetField(Tq(c.line), '\t', c.index, '"'), Tq(c.field))
            << c.line << " [" << c.index << "]";
}

TEST(Fields, GetFieldReportsWhereTheFieldStarts) {
    // The start value is one that no field can have, so a call that leaves it unwritten shows up.
    // In "aTbbTc" the third field starts at offset 5; a missing field reports the line's length,
    // 6.
    int start = -7;
    GetField(Tq("aTbbTc"), '\t', 2, '"', &start);
    EXPECT_EQ(start, 5);
    GetField(Tq("aTbbTc"), '\t', 9, '"', &start);
    EXPECT_EQ(start, 6);
}

struct SET_CASE {
    const char* line;
    int index;
    const char* value;
    const char* result;
};

TEST(Fields, SetFieldReplacesAddsAndTrimsFields) {
    // Setting a field past the end pads with delimiters, and delimiters left at the end of the
    // line are trimmed, so clearing a field of "TTT" leaves nothing. A negative index changes
    // nothing. Neighbours keep their quoting: in "QxTyQTc" the quoted tab is not counted, so index
    // 1 is the c.
    const SET_CASE cases[] = {
        {"a", 2, "c", "aTTc"},
        {"aTbTc", 2, "", "aTb"},
        {"aTb", 1, "xTy", "aTQxTyQ"},
        {"aTb", -1, "x", "aTb"},
        {"aTbTc", 0, "z", "zTbTc"},
        {"aTbTc", 1, "say QhiQ", "aTQsay QQhiQQQTc"},
        {"QxTyQTc", 1, "d", "QxTyQTd"},
        {"TTT", 1, "", ""},
        {"", 0, "", ""},
        {"", 3, "v", "TTTv"},
    };
    for (const SET_CASE& c : cases)
        EXPECT_EQ(SetField(Tq(c.line), '\t', Tq(c.value), c.index, '"'), Tq(c.result))
            << c.line << " [" << c.index << "] = " << c.value;
}

TEST(Fields, AStoredValueReadsBackUnchanged) {
    const char* values[] = {"plain", "with\ttab", "say \"hi\"", "\"", "\t", "\"\"x\t"};
    std::string line;
    // Index i is one past the last field stored so far, so each pass appends, and must step over
    // the quoted tabs and quotes of the earlier values.
    for (int i = 0; i < 6; ++i) line = SetField(line, '\t', values[i], i, '"');
    for (int i = 0; i < 6; ++i) EXPECT_EQ(GetField(line, '\t', i, '"'), values[i]) << i;
}

TEST(Fields, QuoteFieldQuotesOnlyWhenNeeded) {
    EXPECT_EQ(QuoteField("abc", '\t', '"'), "abc");
    EXPECT_EQ(QuoteField(Tq("aTb"), '\t', '"'), Tq("QaTbQ"));
    // A quote in the value forces quoting and is itself doubled: opening quote, two for the one
    // inside, the a, closing quote.
    EXPECT_EQ(QuoteField(Tq("Qa"), '\t', '"'), Tq("QQQaQ"));
    EXPECT_EQ(QuoteField("", '\t', '"'), "");
}

// Collects the lines and, in counts, each result of ReadLine including the final negative one. The
// guard ends the loop after 100 calls should the end never be reported.
std::vector<std::string> ReadAll(const std::string& bytes, std::vector<int>* counts) {
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    // A stream that was just written must be repositioned before it is read, and reading has to
    // start at the first byte.
    std::rewind(f);
    std::vector<std::string> lines;
    std::string text;
    for (int guard = 0; guard < 100; ++guard) {
        int n = ReadLine(f, &text);
        counts->push_back(n);
        if (n < 0)
            break;
        lines.push_back(text);
    }
    std::fclose(f);
    return lines;
}

TEST(Fields, ReadLineTakesEveryKindOfLineEnd) {
    struct CASE {
        std::string bytes;
        std::vector<std::string> lines;
        std::vector<int> counts;
    };
    // Two different end characters in a row make one line end, two equal ones make two:
    // "a\n\rb\r\rc" has an empty line only before the c. A zero byte is dropped and not counted;
    // its string needs the explicit length 5, or it would stop at that byte. A final line end does
    // not open another line.
    const CASE cases[] = {
        {"ab\r\ncd\n\nef", {"ab", "cd", "", "ef"}, {2, 2, 0, 2, -1}},
        {"a\n\rb\r\rc", {"a", "b", "", "c"}, {1, 1, 0, 1, -1}},
        {std::string("x\0y\r\n", 5), {"xy"}, {2, -1}},
        {"", {}, {-1}},
        {"\n", {""}, {0, -1}},
        {"end\r", {"end"}, {3, -1}},
    };
    for (const CASE& c : cases) {
        std::vector<int> counts;
        EXPECT_EQ(ReadAll(c.bytes, &counts), c.lines);
        EXPECT_EQ(counts, c.counts);
    }
    // The old text must be cleared even when there is no file to read.
    std::string text = "stale";
    EXPECT_EQ(ReadLine(nullptr, &text), -1);
    EXPECT_EQ(text, "");
}

TEST(Fields, JoinPathAddsTheFolderOwnSeparator) {
    // An absolute name, whether it starts with a slash, a drive letter or a double backslash,
    // replaces the folder. "1:x" is no drive, so it is joined. A folder that already ends in its
    // separator gets no second one, and an empty folder adds none.
    const struct {
        const char* folder;
        const char* name;
        const char* path;
    } cases[] = {
        {"C:\\game", "save.txt", "C:\\game\\save.txt"},
        {"", "save.txt", "save.txt"},
        {"C:\\game\\", "D:\\x", "D:\\x"},
        {"/home/p/kosmar", "Kosmar.sav", "/home/p/kosmar/Kosmar.sav"},
        {"/home/p/kosmar/", "Kosmar.sav", "/home/p/kosmar/Kosmar.sav"},
        {"/home/p", "/etc/kosmar", "/etc/kosmar"},
        {"C:\\game", "\\\\server\\x", "\\\\server\\x"},
        {"game", "a.txt", "game/a.txt"},
        {"/a/b", "", "/a/b/"},
        {"", "", ""},
        {"/a", "1:x", "/a/1:x"},
    };
    for (const auto& c : cases) EXPECT_EQ(JoinPath(c.folder, c.name), c.path) << c.folder;
}

}  // namespace
