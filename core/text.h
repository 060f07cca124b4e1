// Small text helpers: names cut to the fixed 101-character fields, and safe formatting.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Names in records are fixed fields of 101 characters: at most 100 characters and a zero.
constexpr std::size_t NAME_FIELD_SIZE = 101;
constexpr std::size_t NAME_MAX_LENGTH = NAME_FIELD_SIZE - 1;

// The first 100 characters of the text (all of it when shorter).
std::string CutName(std::string_view text);
// Copies the first 100 characters of the text into a name field and zero-terminates it.
void CopyName(char (&field)[NAME_FIELD_SIZE], std::string_view text);
// Copies at most size - 1 characters into any fixed field and zero-terminates it (size 0:
// nothing is written).
void CopyField(char* field, std::size_t size, std::string_view text);

// printf-style formatting into a string of whatever length the result needs. An invalid format
// gives empty text.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
