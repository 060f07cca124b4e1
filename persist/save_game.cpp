// Saving and loading a game: the calls the flow makes, answered neutrally until the save files
// are written.
#include "persist/save_game.h"

// 1: the temporary file could not be made (no save file is written yet).
int SaveGame(const std::string& path) {
    return 1;
}

int LoadGame(const std::string& path, bool full, std::string* areaName, int32_t* sectorNumber) {
    return SAVE_MISSING;
}
