// Neutral save and load: nothing is written yet, so no save is ever found.
#include "app/save_hooks.h"

// 1: the temporary file could not be made (no save file is written yet).
int SaveGame(const std::string& path) {
    return 1;
}

int LoadGame(const std::string& path, bool full, std::string* areaName, int32_t* sectorNumber) {
    return SAVE_MISSING;
}
