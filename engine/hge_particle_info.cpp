// Reading particle definition files into hgeParticleSystemInfo.
#include <new>
#include <string_view>
#include <vector>

#include "engine/hge_particle.h"
#include "engine/text_lines.h"

namespace {

// The count is exact: a line must hold the name and just this many numbers.
struct Key {
    const char* name;
    int count;
};

// Every key of the format and how many numbers it takes.
constexpr Key kKeys[] = {
    {"emission", 1},  {"lifetime", 1}, {"particle_life", 2}, {"direction", 1}, {"spread", 1},
    {"relative", 1},  {"speed", 2},    {"gravity", 2},       {"radial", 2},    {"tangential", 2},
    {"size", 3},      {"spin", 3},     {"color_start", 4},   {"color_end", 4}, {"color_var", 1},
    {"alpha_var", 1}, {"blend", 1},
};

// Expects a key already found in kKeys, with its numbers at the front of v. A key added to the
// table needs a branch here too, or its values are silently ignored.
void Store(std::string_view key, const float* v, hgeParticleSystemInfo* p) {
    if (key == "emission") {
        // Negative input becomes -1 for ParseInfo to refuse; a plain conversion would turn -0.5
        // into an acceptable 0. Large values are capped before the conversion, which is undefined
        // for floats beyond int's range.
        p->emission = v[0] < 0 ? -1 : v[0] > 100000.0f ? 100000 : int(v[0]);
    } else if (key == "lifetime") {
        p->lifetime = v[0];
    } else if (key == "particle_life") {
        p->particleLifeMin = v[0];
        p->particleLifeMax = v[1];
    } else if (key == "direction") {
        p->direction = v[0];
    } else if (key == "spread") {
        p->spread = v[0];
    } else if (key == "relative") {
        p->relative = v[0] != 0;
    } else if (key == "speed") {
        p->speedMin = v[0];
        p->speedMax = v[1];
    } else if (key == "gravity") {
        p->gravityMin = v[0];
        p->gravityMax = v[1];
    } else if (key == "radial") {
        p->radialAccelMin = v[0];
        p->radialAccelMax = v[1];
    } else if (key == "tangential") {
        p->tangentialAccelMin = v[0];
        p->tangentialAccelMax = v[1];
    } else if (key == "size") {
        p->sizeStart = v[0];
        p->sizeEnd = v[1];
        p->sizeVar = v[2];
    } else if (key == "spin") {
        p->spinStart = v[0];
        p->spinEnd = v[1];
        p->spinVar = v[2];
    } else if (key == "color_start") {
        p->colorStart = hgeColorF{v[0], v[1], v[2], v[3]};
    } else if (key == "color_end") {
        p->colorEnd = hgeColorF{v[0], v[1], v[2], v[3]};
    } else if (key == "color_var") {
        p->colorVar = v[0];
    } else if (key == "alpha_var") {
        p->alphaVar = v[0];
    } else if (key == "blend") {
        // Only the whole numbers 0 to 3 pass; 1.5 or 7 becomes -1, which ParseInfo refuses. The
        // range is tested first so that the conversion to int stays defined.
        p->blend = v[0] >= 0 && v[0] <= 3 && v[0] == float(int(v[0])) ? int(v[0]) : -1;
    }
}

// Everything is gathered in a local definition and copied out only after the last check, which is
// how a failure leaves the caller's definition untouched.
bool ParseInfo(const void* data, std::size_t size, hgeParticleSystemInfo* info) {
    if (data == nullptr || info == nullptr)
        return false;
    std::vector<std::string_view> lines;
    // The first line must match the format's tag exactly, and the settings start on the line after
    // it.
    if (!hgeSplitLines(static_cast<const char*>(data), size, &lines) || lines.empty() ||
        lines[0] != "kosmarpsi 1") {
        return false;
    }
    hgeParticleSystemInfo parsed;
    parsed.sprite = info->sprite;  // the caller's choice, not the file's
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string_view> words = hgeSplitWords(lines[i]);
        if (words.empty())
            continue;
        const Key* key = nullptr;
        for (const Key& k : kKeys) {
            if (words[0] == k.name)
                key = &k;
        }
        // An unknown key or a wrong number of values fails the whole file: "size 1 2" has three
        // words where four are needed. Keys already seen are not recorded, so a missing key keeps
        // its default and a repeated one takes its last value.
        if (key == nullptr || int(words.size()) != key->count + 1)
            return false;
        // Four is the largest count in kKeys; a key with more numbers needs a larger array.
        float values[4] = {};
        for (int v = 0; v < key->count; ++v) {
            if (!hgeParseFloat(words[std::size_t(v) + 1], &values[v]))
                return false;
        }
        Store(words[0], values, &parsed);
    }
    // This catches the -1 that Store leaves for a refused emission or blend, and negative particle
    // lives, which Store passes on as read.
    if (parsed.emission < 0 || parsed.particleLifeMin < 0 || parsed.particleLifeMax < 0 ||
        parsed.blend < 0 || parsed.blend > 3) {
        return false;
    }
    *info = parsed;
    return true;
}

}  // namespace

bool hgeParseParticleInfo(const void* data, std::size_t size, hgeParticleSystemInfo* info) {
    // The lists of lines and words allocate memory. Running out is reported like an invalid file,
    // and the caller's definition is still unwritten at that point.
    try {
        return ParseInfo(data, size, info);
    } catch (const std::bad_alloc&) {
        return false;
    }
}
