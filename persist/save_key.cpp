// The key and tag of save lines, from the build's letter positions.
#include "persist/save_key.h"

#include <iterator>

#include "kosmar_settings.h"

namespace {

// The size is deduced from the setting so that the assert below can catch a wrong count; an array
// declared with four elements would silently fill missing positions with 0, the letter A.
constexpr int BUILD_POSITIONS[] = {KOSMAR_SAVE_POSITIONS};
static_assert(std::size(BUILD_POSITIONS) == 4, "KOSMAR_SAVE_POSITIONS needs four positions");
constexpr bool AllInAlphabet() {
    for (int p : BUILD_POSITIONS) {
        if (p < 0 || p >= static_cast<int>(sizeof(SAVE_ALPHABET) - 1)) {
            return false;
        }
    }
    return true;
}
static_assert(AllInAlphabet(), "KOSMAR_SAVE_POSITIONS must lie in 0..35");

constexpr std::array<int, 4> POSITIONS = {BUILD_POSITIONS[0], BUILD_POSITIONS[1],
                                          BUILD_POSITIONS[2], BUILD_POSITIONS[3]};

// A position outside the alphabet picks "#" rather than reading past it.
char Letter(int position) {
    // The static asserts cover only the build's own positions, while MakeSaveTag and MakeSaveKey
    // accept any array, so the range is checked again here.
    if (position < 0 || position >= static_cast<int>(sizeof(SAVE_ALPHABET) - 1)) {
        return '#';
    }
    return SAVE_ALPHABET[position];
}

}  // namespace

// Positions {0, 25, 26, 35} give "A#Z#0#9".
std::string MakeSaveTag(const std::array<int, 4>& positions) {
    std::string tag;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            tag.push_back('#');
        }
        tag.push_back(Letter(positions[i]));
    }
    return tag;
}

// The same four positions give "#AZ09#"; order and repeated positions are kept.
std::string MakeSaveKey(const std::array<int, 4>& positions) {
    std::string key = "#";
    for (int p : positions) {
        key.push_back(Letter(p));
    }
    key.push_back('#');
    return key;
}

const std::string& SaveTag() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid between calls.
    static const std::string tag = MakeSaveTag(POSITIONS);
    return tag;
}

const std::string& SaveKey() {
    static const std::string key = MakeSaveKey(POSITIONS);
    return key;
}
