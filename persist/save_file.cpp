// The durable writing of a save: temporary file, flush, previous save by link, rename, folder.
#include "persist/save_file.h"

#include "persist/save_game.h"
#include "persist/save_lines.h"

int WriteSaveFile(const SAVE_PATHS& paths, std::string_view text, bool keepPrevious) {
    RemoveStaleTemporaries(paths.target);
    RemoveStaleTemporaries(paths.previous);
    const std::string temporary = WriteTemporaryFile(paths.target, text);
    if (temporary.empty())
        return SAVE_NOT_CREATED;

    if (keepPrevious) {
        // The old save stays under its own name until the rename below replaces it; the previous
        // save is a second name for the same file, or a whole copy of it put in place by rename.
        RemoveFile(paths.previous);
        if (!LinkFile(paths.target, paths.previous) &&
            !CopyFileReplacing(paths.target, paths.previous, SAVE_FILE_CAP)) {
            DiscardTemporaryFile(temporary);
            return SAVE_PREVIOUS_NOT_MADE;
        }
    }

    if (!RenameFlushed(temporary, paths.target)) {
        DiscardTemporaryFile(temporary);
        return SAVE_NOT_RENAMED;
    }
    return SAVE_WRITTEN;
}

bool RestorePreviousSave(const SAVE_PATHS& paths) {
    return RenameFlushed(paths.previous, paths.target);
}
