// Putting a save file in place so that a crash or a full disk never costs the save on disk.
#pragma once

#include <string>
#include <string_view>

// The file calls a save makes, one virtual each, so a test can make any one of them fail.
class SAVE_FILES {
  public:
    virtual ~SAVE_FILES() = default;
    // A new file for writing; -1 on failure, also when the name exists already (a file left
    // there, or a link to another file, is never written through).
    virtual int Create(const std::string& path);
    // Writes every byte; false on any failure, a short write on a full disk included.
    virtual bool Write(int file, std::string_view bytes);
    // Flushes the file's data to the disk (fsync).
    virtual bool Flush(int file);
    virtual bool Close(int file);
    // A second name for an existing file (a hard link); false where links are not possible.
    virtual bool Link(const std::string& from, const std::string& to);
    // Replaces `to` by `from` in one step.
    virtual bool Rename(const std::string& from, const std::string& to);
    // Deletes the file; true also when there was none.
    virtual bool Remove(const std::string& path);
    // Opens the file for reading as OpenSaveForReading does, or null.
    virtual std::FILE* OpenRead(const std::string& path);
    // Flushes the folder's entries, so a rename inside it survives a power cut. Some file
    // systems cannot flush a folder; that leaves the save in place and is not a failure.
    virtual void FlushFolder(const std::string& folder);
};

// The real file system.
SAVE_FILES& SystemFiles();

// Opens a save for reading when it is a regular file (also through a symbolic link), or null.
// The open does not block, since a named pipe without a writer would wait for ever; then
// anything but a regular file (a pipe, a device such as /dev/zero, a folder) is refused, as a
// save that cannot be opened.
std::FILE* OpenSaveForReading(const std::string& path);

// The three files of a save, all in one folder (a rename never crosses file systems).
struct SAVE_PATHS {
    std::string target;     // "Kosmar.sav"
    std::string temporary;  // "Kosmar.tmp"
    std::string previous;   // "Kosmar.prv"
};

// The folder part of a path ("" for a bare file name).
std::string FolderOf(const std::string& path);

// Writes the text to the temporary file (every write and the close checked, then flushed) and
// renames it over the target. With keepPrevious the old target is first given the name of the
// previous save (a hard link, or where links fail a flushed copy, written as the previous name
// with ".tmp" added and renamed), without removing it. Returns
// 0 when the new save is in place, 1 when the temporary file cannot be written, 2 when it cannot
// be renamed over the target, 3 when the previous save cannot be made. On every failure the
// temporary file is deleted and the target is left as it was.
int WriteSaveFile(const SAVE_PATHS& paths, std::string_view text, bool keepPrevious,
                  SAVE_FILES& files = SystemFiles());

// Makes the previous save the current one again (rollback): one rename over the target, then the
// folder flushed. False, with both files left as they were, when the rename fails.
bool RestorePreviousSave(const SAVE_PATHS& paths, SAVE_FILES& files = SystemFiles());
