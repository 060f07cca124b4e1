// How the game scene's objects and the live records are named.
#include "world/object_names.h"

namespace {
// Must equal the first letter of kCarriedPrefix, or IsCarriedName misses what CarriedName builds.
constexpr char kCarriedMark = 'm';
constexpr char kPanelIconMark = 'x';
}  // namespace

std::string SequencedName(std::string_view kind, int32_t sequence) {
    std::string name(kind);
    name += ' ';
    name += std::to_string(sequence);
    return name;
}

std::string CarriedName(std::string_view name) {
    std::string carried(1, kCarriedMark);
    carried += name;
    return carried;
}

bool IsCarriedName(std::string_view name) {
    // The whole "mitem" is tested because "missile laser 3" begins with "m" too.
    return name.starts_with(kCarriedPrefix);
}

// The result points into the caller's characters, so it must not outlive them.
std::string_view UncarriedName(std::string_view name) {
    if (IsCarriedName(name))
        name.remove_prefix(1);
    return name;
}

std::string PanelIconName(std::string_view graphics) {
    std::string icon(1, kPanelIconMark);
    icon += graphics;
    return icon;
}
