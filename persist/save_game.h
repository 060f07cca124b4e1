// Saving the game after a completed sector, and checking or loading a save file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "persist/save_file.h"

// Results of SaveGame. Every failure leaves the previous save in place, whole.
constexpr int SAVE_WRITTEN = 0;
constexpr int SAVE_NOT_CREATED = 1;        // the temporary file cannot be written
constexpr int SAVE_NOT_RENAMED = 2;        // the temporary file cannot replace the save
constexpr int SAVE_PREVIOUS_NOT_MADE = 3;  // the old save cannot be kept as the previous one
// The old save is there but cannot be read for now (too many open files, EIO): whether it is
// the sector before, to be kept as the previous save, cannot be told, so no file is touched.
constexpr int SAVE_OLD_UNREADABLE = 4;

// Results of LoadGame. The title menu shows "Save not found" for LOAD_MISSING and "Error in
// save" for every other failure.
constexpr int LOAD_OK = 0;
constexpr int LOAD_MISSING = 1;               // no such file, or one that is no regular file
constexpr int LOAD_NO_HEADER = 2;             // the header line is missing or empty
constexpr int LOAD_BAD_MAGIC = 3;             // the header does not decode or lacks the magic
constexpr int LOAD_NO_AREA = 4;               // the area name is empty
constexpr int LOAD_BAD_SECTOR = 5;            // the sector is not within 1..99
constexpr int LOAD_FEW_ITEMS = 6;             // fewer item lines than the header states
constexpr int LOAD_NO_CHECK = 7;              // the check line is missing
constexpr int LOAD_CHECK_FAILED = 8;          // the check line does not match the lines read
constexpr int LOAD_UNKNOWN_ITEM = 9;          // a carried item's kind is not in the catalogue
constexpr int LOAD_UNKNOWN_ACHIEVEMENT = 10;  // an earned achievement is not in the catalogue
constexpr int LOAD_FEW_ACHIEVEMENTS = 11;     // fewer achievement lines than the header states
constexpr int LOAD_UNREADABLE = 12;           // there, but its open or a read failed

// The first field of every save's header.
inline constexpr char SAVE_MAGIC[] = "KOSMAR";

// The plain record lines of the game as it stands, in file order: the header, one line per
// earned achievement, one per live item (falling ones marked 0 in their first field).
std::vector<std::string> SaveRecordLines();
// The whole file for the record lines: each encoded, the check line, an empty line and the
// trailer, every line ended by CR LF. Empty text when a line cannot be encoded.
std::string ComposeSaveFile(const std::vector<std::string>& plainLines, const std::string& areaName,
                            int32_t sectorNumber);

// Saves the game to the target (the save folder joined with "Kosmar.sav"). The old save becomes
// "Kosmar.prv" when it is the same area's save of the sector before; only a save that is missing
// or damaged counts as none, so one that cannot be read for now fails the save instead of losing
// the rollback point. Returns a SAVE_ code.
int SaveGame(const std::string& target);

// Checks the save at the path (full false) or loads the game from it (full true; the items and
// the earned achievements are emptied first, even when the load then fails). Returns a LOAD_
// code. The area name and the sector number read are returned through the outputs, which may be
// null; nothing else of the game changes in a check.
int LoadGame(const std::string& path, bool full, std::string* areaName, int32_t* sectorNumber);
// The same for a save's whole text in memory (a replay's carried save); never LOAD_MISSING nor
// LOAD_UNREADABLE.
int LoadGameText(const std::string& text, bool full, std::string* areaName, int32_t* sectorNumber);
