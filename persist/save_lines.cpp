// Capped line reading, checked number parsing and the check line of the save files.
#include "persist/save_lines.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "persist/codec.h"
#include "persist/save_key.h"

namespace {

// strtol and strtod need a terminated text; a field is never longer than a capped line.
std::string Terminated(std::string_view field) {
    return std::string(field);
}

}  // namespace

int ReadSaveLine(std::FILE* file, std::string* text, bool* cut, int cap, long* budget) {
    if (text != nullptr)
        text->clear();
    if (cut != nullptr)
        *cut = false;
    if (file == nullptr)
        return -1;
    long lineBudget = SAVE_FILE_CAP;
    long& left = budget != nullptr ? *budget : lineBudget;
    int stored = 0;
    long taken = 0;  // bytes of this line so far, NUL bytes included
    for (;;) {
        if (left <= 0) {
            if (cut != nullptr)
                *cut = true;
            return stored > 0 ? stored : -1;
        }
        int c = std::fgetc(file);
        if (c == EOF)
            return stored > 0 ? stored : -1;
        --left;
        ++taken;
        if (c == '\r' || c == '\n') {
            // CR LF and LF CR are one break; anything else after the break belongs to the next
            // line.
            if (left > 0) {
                int next = std::fgetc(file);
                int pair = c == '\r' ? '\n' : '\r';
                if (next == pair)
                    --left;
                else if (next != EOF)
                    std::ungetc(next, file);
            }
            return stored;
        }
        if (cap >= 0 && taken > cap) {
            // The rest of an overlong line is read past but not kept.
            if (cut != nullptr)
                *cut = true;
            continue;
        }
        if (c == 0)
            continue;
        if (text != nullptr)
            *text += static_cast<char>(c);
        ++stored;
    }
}

int32_t ParseSaveInt(std::string_view field) {
    std::string text = Terminated(field);
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || errno == ERANGE)
        return 0;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return 0;
    return static_cast<int32_t>(value);
}

float ParseSaveFloat(std::string_view field) {
    std::string text = Terminated(field);
    errno = 0;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(value))
        return 0;
    if (std::fabs(value) > std::numeric_limits<float>::max())
        return 0;
    return static_cast<float>(value);  // an underflow reads as a tiny value or 0, which is fine
}

std::string FormatSaveFloat(float value) {
    // "%f" of the largest float is 46 characters.
    char buffer[64];
    int n = std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(value));
    if (n < 0 || n >= static_cast<int>(sizeof buffer))
        return "0.000000";
    return std::string(buffer, static_cast<std::size_t>(n));
}

void SAVE_CHECK::AddLine(std::string_view line) {
    chain_ += HashText(line);
}

std::string SAVE_CHECK::CheckLine() const {
    return EncodeText(HashText(chain_), SaveTag(), SaveKey());
}

bool SAVE_CHECK::Matches(std::string_view checkLine) const {
    return DecodeText(checkLine, SaveTag(), SaveKey()) == HashText(chain_);
}
