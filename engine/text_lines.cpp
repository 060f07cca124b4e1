// Locale-independent line splitting and number parsing for the engine's text formats.
#include "engine/text_lines.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Cuts text into lines, lines into words and words into numbers. The lines and words are views
// into the caller's bytes, not copies, so those bytes must outlive them. Both number parsers write
// their result only on success, so a caller's default survives a bad word.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

bool hgeSplitLines(const char* data, std::size_t size, std::vector<std::string_view>* lines) {
    lines->clear();
    if (data == nullptr)
        return false;
    if (std::memchr(data, 0, size) != nullptr)
        return false;
    std::string_view text(data, size);
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        // When no LF is left, end is npos and substr takes the whole rest, so a last line without
        // a line end still counts.
        std::string_view line = text.substr(0, end);
        // The comment goes before the trim, so the blanks ahead of it go too: "size 12  # px"
        // becomes "size 12".
        std::size_t hash = line.find('#');
        if (hash != std::string_view::npos)
            line = line.substr(0, hash);
        lines->push_back(Trim(line));
        // A closing LF adds no extra line: "a\n" gives one line, "a\n\nb" gives three with an
        // empty view in the middle.
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return true;
}

std::vector<std::string_view> hgeSplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        // Trailing blanks bring i to the end with start equal to it; without this test they would
        // add an empty word.
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool hgeParseFloat(std::string_view word, float* value) {
    if (word.empty())
        return false;
    const char* begin = word.data();
    // from_chars takes a leading minus but not a plus, so the plus is stepped over here.
    if (*begin == '+')
        ++begin;
    float v = 0;
#ifdef __EMSCRIPTEN__
    // The web build's C++ library has no floating-point from_chars: strtof, which reads the
    // same decimal forms in the page's one ("C") locale, given no blank or hexadecimal form.
    const std::string text(begin, word.data() + word.size());
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) ||
        text.find_first_of("xX") != std::string::npos)
        return false;
    char* end = nullptr;
    // strtof sets errno on a range error but never clears it, so an old ERANGE would otherwise
    // reject a good number.
    errno = 0;
    v = std::strtof(text.c_str(), &end);
    if (errno == ERANGE || end != text.c_str() + text.size() || !std::isfinite(v))
        return false;
#else
    auto [end, error] = std::from_chars(begin, word.data() + word.size(), v);
    // from_chars stops at the first character it can't use and still reports success, hence the
    // end check; it also accepts "inf" and "nan", hence isfinite.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(v)) {
        return false;
    }
#endif
    *value = v;
    return true;
}

bool hgeParseInt(std::string_view word, int* value) {
    if (word.empty())
        return false;
    const char* begin = word.data();
    if (*begin == '+')
        ++begin;
    int v = 0;
    auto [end, error] = std::from_chars(begin, word.data() + word.size(), v);
    // Overflow comes back as an error rather than a wrapped value, and "1.5" fails because parsing
    // stops at the dot.
    if (error != std::errc() || end != word.data() + word.size())
        return false;
    *value = v;
    return true;
}
