// Names cut to the fixed fields, and printf-style formatting into a string.
#include "core/text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

std::string CutName(std::string_view text) {
    return std::string(text.substr(0, NAME_MAX_LENGTH));
}

void CopyName(char (&field)[NAME_FIELD_SIZE], std::string_view text) {
    CopyField(field, NAME_FIELD_SIZE, text);
}

void CopyField(char* field, std::size_t size, std::string_view text) {
    if (field == nullptr || size == 0)
        return;
    // One byte stays free for the zero: size 101 with a 150-character text gives n = 100.
    std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    // An empty view may hold a null pointer, which memcpy must not get.
    if (n > 0)
        std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

std::string FormatText(const char* format, ...) {
    if (format == nullptr)
        return std::string();
    va_list args;
    va_start(args, format);
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_list again;
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out;
    if (length > 0) {
        out.resize(static_cast<std::size_t>(length));
        // The + 1 counts the string's own terminator slot; without it the last character would be
        // cut.
        std::vsnprintf(out.data(), out.size() + 1, format, again);
    }
    va_end(again);
    return out;
}
