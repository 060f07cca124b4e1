// Reading and writing the master volume's one-line file.
#include "engine/volume_setting.h"

// Parsing takes the leading digits as the level and accepts only an exact " muted" after them, so
// "70 muted" gives {70, true} and "70 x" the defaults; hgeVolumeLine writes the same form.
hgeVolumeSetting hgeParseVolumeLine(const std::string& text) {
    std::string line = text;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    const std::string rest = line.substr(digits);
    // One to three digits mean std::stoi can neither throw nor overflow.
    if (digits == 0 || digits > 3 || (!rest.empty() && rest != " muted"))
        return {};
    int level = std::stoi(line.substr(0, digits));
    if (level > 100)
        return {};
    return {level, !rest.empty()};
}

std::string hgeVolumeLine(const hgeVolumeSetting& setting) {
    return std::to_string(setting.level) + (setting.muted ? " muted" : "") + "\n";
}
