// Putting a save file in place so that a crash or a full disk never costs the save on disk.
#pragma once

#include <string>
#include <string_view>

#include "files/files.h"

// The two files of a save, in one folder (a rename never crosses file systems).
struct SAVE_PATHS {
    std::string target;    // "Kosmar.sav"
    std::string previous;  // "Kosmar.prv"
};

// Writes the text to a temporary file beside the target (created afresh, every write and the
// close checked, then flushed) and renames it over the target. With keepPrevious the old target
// is first given the name of the previous save (a hard link, or where links fail a flushed copy
// put in place by rename), without removing it. Returns 0 when the new save is in place, 1 when
// the temporary file cannot be written, 2 when it cannot be renamed over the target, 3 when the
// previous save cannot be made. On every failure the temporary file is deleted and the target
// is left as it was. Temporary files a killed save left are deleted first.
int WriteSaveFile(const SAVE_PATHS& paths, std::string_view text, bool keepPrevious);

// Makes the previous save the current one again (rollback): one rename over the target, then the
// folder flushed. False, with both files left as they were, when the rename fails.
bool RestorePreviousSave(const SAVE_PATHS& paths);
