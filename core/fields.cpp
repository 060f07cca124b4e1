// Delimited fields, line reading and path joining.
#include "core/fields.h"

// Reads and rewrites single fields of delimited text, reads lines from a file and joins paths.
// GetField and SetField scan a line the same way, flipping a quoted state at every quote so that a
// delimiter between quotes does not split. The two scans must agree, or a value would be written
// to one field and read from another. SetField stores its value through QuoteField, whose result
// GetField undoes.
std::string GetField(std::string_view line, char delimiter, int index, char quote, int* start) {
    const std::size_t n = line.size();
    if (index < 0) {
        if (start != nullptr)
            *start = static_cast<int>(n);
        return std::string();
    }
    std::size_t first = 0;
    if (index > 0) {
        // Stays at the end when the line has too few fields, which makes the result empty.
        first = n;
        bool quoted = false;
        int delimiters = 0;
        for (std::size_t k = 0; k < n; ++k) {
            if (line[k] == quote) {
                // A doubled quote flips the state twice and so leaves it as it was.
                quoted = !quoted;
            } else if (line[k] == delimiter && !quoted && ++delimiters == index) {
                first = k + 1;
                break;
            }
        }
    }
    if (start != nullptr)
        *start = static_cast<int>(first);
    std::size_t end = n;
    bool quoted = false;
    for (std::size_t k = first; k < n; ++k) {
        if (line[k] == quote) {
            quoted = !quoted;
        } else if (line[k] == delimiter && !quoted) {
            end = k;
            break;
        }
    }
    std::string_view field = line.substr(first, end - first);
    // The size test keeps a field of one lone quote from counting as both ends of a pair.
    if (field.size() >= 2 && field.front() == quote && field.back() == quote)
        field = field.substr(1, field.size() - 2);
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        out += field[i];
        // A doubled quote inside the field stands for one quote.
        if (field[i] == quote && i + 1 < field.size() && field[i + 1] == quote)
            ++i;
    }
    return out;
}

// A value a"b is stored as "a""b"; a value with neither quote nor delimiter is stored unchanged.
std::string QuoteField(std::string_view value, char delimiter, char quote) {
    bool hasQuote = value.find(quote) != std::string_view::npos;
    bool hasDelimiter = value.find(delimiter) != std::string_view::npos;
    if (!hasQuote && !hasDelimiter)
        return std::string(value);
    std::string out(1, quote);
    for (char c : value) {
        out += c;
        if (c == quote)
            out += quote;
    }
    out += quote;
    return out;
}

// Copies the line field by field, each with the delimiter in front of it. With commas, a,b,c with
// X at index 1 copies a, writes ,X in place of ,b and appends ,c after the loop.
std::string SetField(std::string_view line, char delimiter, std::string_view value, int index,
                     char quote) {
    if (index < 0)
        return std::string(line);
    const std::string stored = QuoteField(value, delimiter, quote);
    std::string out;
    out.reserve(line.size() + stored.size() + 2);
    bool quoted = false;
    int field = 0;
    std::size_t boundary = 0;
    for (std::size_t k = 0; k < line.size(); ++k) {
        if (line[k] == quote) {
            quoted = !quoted;
            continue;
        }
        if (line[k] != delimiter || quoted)
            continue;
        if (field == index) {
            if (field > 0)
                out += delimiter;
            out += stored;
        } else {
            // The old field, with its leading delimiter except for field 0.
            out.append(line.substr(boundary, k - boundary));
        }
        boundary = k;
        ++field;
    }
    // The last field has no delimiter after it, so it is handled here; field now holds its index.
    // Setting X at index 3 of the line a gives a,,,X.
    if (field < index) {
        out.append(line.substr(boundary));
        out.append(static_cast<std::size_t>(index - field), delimiter);
        out += stored;
    } else if (field == index) {
        if (field > 0)
            out += delimiter;
        out += stored;
    } else {
        out.append(line.substr(boundary));
    }
    while (!out.empty() && out.back() == delimiter) out.pop_back();
    return out;
}

// An empty line returns 0 and only the end of the file -1, so a caller's loop must stop on -1, not
// on 0.
int ReadLine(std::FILE* file, std::string* text, int cap, bool* cut) {
    if (text != nullptr)
        text->clear();
    if (cut != nullptr)
        *cut = false;
    if (file == nullptr)
        return -1;
    int stored = 0;
    for (;;) {
        int c = std::fgetc(file);
        // A last line without a break is still returned; the next call then gives -1.
        if (c == EOF)
            return stored > 0 ? stored : -1;
        // Skipped before the cap is tested, so NUL bytes use up none of it.
        if (c == 0)
            continue;
        if (c == '\r' || c == '\n') {
            // CR LF and LF CR are one break; anything else after the break belongs to the next
            // line.
            int next = std::fgetc(file);
            // Only the opposite character completes a pair: after LF LF the second is put back and
            // reads as an empty line.
            int pair = c == '\r' ? '\n' : '\r';
            if (next != EOF && next != pair)
                std::ungetc(next, file);
            return stored;
        }
        // With a cap of 3, abcde stores abc, returns 3 and sets cut; a negative cap means no
        // limit.
        if (cap >= 0 && stored >= cap) {
            // The rest of an overlong line is read past but not kept.
            if (cut != nullptr)
                *cut = true;
            continue;
        }
        if (text != nullptr)
            *text += static_cast<char>(c);
        ++stored;
    }
}

namespace {
bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// A name that stands on its own: from the root, a network share or a drive.
bool IsAbsoluteName(std::string_view name) {
    if (name.empty())
        return false;
    if (name[0] == '/')
        return true;
    if (name.size() >= 2 && name[0] == '\\' && name[1] == '\\')
        return true;
    char c = name[0];
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    // The colon alone decides, so C:file counts as absolute even without a separator.
    return letter && name.size() >= 2 && name[1] == ':';
}
}  // namespace

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    // An empty folder gets no separator, since one would make a relative name start at the root.
    if (!path.empty() && !IsSeparator(path.back())) {
        // A folder written the Windows way keeps its backslashes.
        std::size_t last = path.find_last_of("/\\");
        path += last != std::string::npos && path[last] == '\\' ? '\\' : '/';
    }
    // An empty name gives the folder with its separator, so data becomes data/.
    if (name.empty())
        return path;
    if (IsAbsoluteName(name))
        return std::string(name);
    return path + std::string(name);
}
