// The lines of a save file as outside input: capped line reads, checked numbers, the check line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// Longest line a save reader stores. The game's own lines stay below a kilobyte; anything longer
// is damage or a hostile file and is cut, so a file without line breaks cannot take all memory.
constexpr int SAVE_LINE_CAP = 16384;

// Most bytes a save reader takes from one file, NUL bytes included. The game's saves stay below
// a hundred kilobytes; the bound ends the reading of a file that never ends (a device) or of a
// hostile one, whatever its lines.
constexpr long SAVE_FILE_CAP = 1L << 20;

// Reads one line like ReadLine: CR, LF, CR LF and LF CR end it (not stored), NUL bytes are
// skipped. Only the line's first `cap` bytes, NUL bytes counted, may be stored; the rest of a
// longer line, up to its line break, is read and dropped and *cut (may be null) becomes true.
// Every byte taken, NUL bytes and line breaks included, counts against *budget (the bytes left
// of the file; null: SAVE_FILE_CAP for this line alone): once it is spent the line ends there
// and is cut. Returns the number of characters stored, or -1 at the end of the file (or of the
// budget) when none were read.
int ReadSaveLine(std::FILE* file, std::string* text, bool* cut, int cap = SAVE_LINE_CAP,
                 long* budget = nullptr);

// A whole number as the C conversion reads it: leading blanks, a sign, the digits up to the first
// other character. An empty field, a field without digits and a number outside 32 bits read as 0.
int32_t ParseSaveInt(std::string_view field);
// A float the same way ("%f" text, also exponents). An empty field, a field that is not a number,
// and a value that is not finite as a float (inf, nan, beyond the float range) read as 0.
float ParseSaveFloat(std::string_view field);
// The float as written into a save: "%f", six decimals.
std::string FormatSaveFloat(float value);

// The check line's running digest: the digest of every record line exactly as written (or read)
// is appended, and the check line encodes the digest of that chain.
class SAVE_CHECK {
  public:
    void AddLine(std::string_view line);
    // The encoded check line for the lines added so far.
    std::string CheckLine() const;
    // True when the stored check line decodes to the digest of the lines added so far.
    bool Matches(std::string_view checkLine) const;

  private:
    std::string chain_;
};
