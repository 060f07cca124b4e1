// Line and number reading shared by the engine's text formats (fonts, particle definitions).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Splits text into lines at LF, dropping a CR before it, "#" comments and surrounding blanks.
// Blank lines stay (as empty views) so line numbers keep their meaning. False when the text
// holds a zero byte, which no text file of ours does.
bool hgeSplitLines(const char* data, std::size_t size, std::vector<std::string_view>* lines);

// Blank-separated words of a line.
std::vector<std::string_view> hgeSplitWords(std::string_view line);

// A whole word as a finite number; false for anything else ("1.5x", "nan", "").
bool hgeParseFloat(std::string_view word, float* value);
bool hgeParseInt(std::string_view word, int* value);
