// Saving and loading a game: the calls the flow makes, answered neutrally until the save files
// are written.
#pragma once

#include <cstdint>
#include <string>

// Result codes of LoadGame.
constexpr int SAVE_OK = 0;
constexpr int SAVE_MISSING = 1;

// Writes the game to the path. 0 when saved.
int SaveGame(const std::string& path);
// Reads the save at the path: with full false only its header (area name and completed sector),
// with full true the whole game state. 0 on success, 1 when the file is missing, another value
// when it is damaged. The outputs may be null.
int LoadGame(const std::string& path, bool full, std::string* areaName, int32_t* sectorNumber);
