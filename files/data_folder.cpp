// The player's data folder from the environment, by the XDG base directories' rule.
#include "files/data_folder.h"

#include <cstdlib>

namespace {

bool Absolute(const char* value) {
    return value != nullptr && value[0] == '/';
}

std::string Joined(std::string folder, const char* name) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder != "/")
        folder += '/';
    return folder + name;
}

}  // namespace

std::string PlayerDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (Absolute(dataHome))
        return Joined(dataHome, "kosmar");
    const char* home = std::getenv("HOME");
    if (Absolute(home))
        return Joined(home, ".local/share/kosmar");
    return {};
}
