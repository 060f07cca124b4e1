// Delimited text fields, reading one line from a file, and joining a folder and a file name.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// The game always uses the tab as delimiter and the double quote as quote.
constexpr char FIELD_DELIMITER = '\t';
constexpr char FIELD_QUOTE = '"';

// Field index of the line (from 0), unquoted; empty text when the line has fewer fields or the
// index is negative. start (may be null) receives the position where the field starts.
std::string GetField(std::string_view line, char delimiter, int index, char quote,
                     int* start = nullptr);
// The line with field index replaced by the value (quoted when needed); missing fields before it
// are added empty and empty fields at the end are removed. A negative index leaves the line.
std::string SetField(std::string_view line, char delimiter, std::string_view value, int index,
                     char quote);
// The value as stored: quotes doubled, and put between quotes when it contained the delimiter
// or the quote.
std::string QuoteField(std::string_view value, char delimiter, char quote);

// Reads one line (ended by CR, LF, CR LF or LF CR; NUL bytes skipped) into text. Returns the
// number of characters stored, or -1 at the end of the file when none were. With a cap of 0 or
// more, at most cap characters are kept and the rest of the line is read past; cut (may be null)
// then tells whether anything was dropped.
int ReadLine(std::FILE* file, std::string* text, int cap = -1, bool* cut = nullptr);

// The folder and the name joined with one separator: a backslash when the folder's last separator
// is a backslash, else "/". An empty folder stays empty. A name beginning with "/", with two
// backslashes or with a drive letter and a colon replaces the folder.
std::string JoinPath(std::string_view folder, std::string_view name);
