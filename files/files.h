// Every file the game reads or writes goes through here: a read takes a regular file whole up to
// a cap and never blocks; a write goes to a fresh temporary file, is flushed and renamed over.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class FILE_READ {
    Read,        // the whole file, at most the cap
    Missing,     // no such file (or a part of its folder is missing)
    NotRegular,  // a named pipe, a device, a folder, a loop of links
    TooLarge,    // more than the cap; the bytes hold its first cap bytes
    Failed,      // there but unreadable for now: too many open files, EIO, no permission
};

// Reads the file at path when it is a regular file, also through a symbolic link. The open never
// blocks (a named pipe without a writer would wait for ever) and anything but a regular file is
// refused before a byte is read, so a device never feeds a reader without end. At most cap + 1
// bytes are read, whatever the file's size says.
FILE_READ ReadRegularFile(const std::string& path, std::size_t cap, std::string* bytes);

// Writes the bytes to a new temporary file beside path, named after it with this process's
// number and a count (`NAME.PID-N.tmp`), created exclusively and never through a link; every
// write, the flush to the disk (fsync) and the close are checked. Returns the temporary file's
// path, or empty when it could not be written whole; then nothing of it is left.
std::string WriteTemporaryFile(const std::string& path, std::string_view bytes);
// Deletes a temporary file WriteTemporaryFile made and that is not to be renamed; should that
// fail, the next write's clean-up takes it.
void DiscardTemporaryFile(const std::string& temporary);
// Renames from over to in one step, then flushes the folder so the rename survives a power cut.
bool RenameFlushed(const std::string& from, const std::string& to);
// The whole careful write: stale temporary files of path deleted, the bytes written as above and
// renamed over path, the folder flushed. False when the file is not replaced; path is then as it
// was, and no temporary file is left.
bool WriteFileReplacing(const std::string& path, std::string_view bytes);
// A copy of the regular file from (at most cap bytes) written to `to` as WriteFileReplacing does:
// `to` never holds part of it.
bool CopyFileReplacing(const std::string& from, const std::string& to, std::size_t cap);

// Deletes this path's temporary files that no write under way owns: those a killed or failed
// write left (by this process, or by one that is no longer running), and the `NAME.tmp` that
// older versions of the game wrote through. Only names made so are ever touched.
void RemoveStaleTemporaries(const std::string& path);
// The same for every file of the folder whose name `ours` says the game makes (the replays of an
// area, whose names are new each time).
void RemoveStaleTemporariesIn(const std::string& folder,
                              const std::function<bool(std::string_view)>& ours);

// A second name for the file (a hard link; false where the file system has none).
bool LinkFile(const std::string& from, const std::string& to);
// Deletes the name (never what a link points to); true also when there was none.
bool RemoveFile(const std::string& path);
// Whether anything stands under the name (a dangling link included).
bool PathExists(const std::string& path);
// Whether the path names a regular file, also through a symbolic link.
bool IsRegularFile(const std::string& path);
// Makes the folder and those above it; true when it stands as a folder afterwards.
bool MakeFolders(const std::string& path);
// The names in the folder, sorted; empty when it cannot be read.
std::vector<std::string> FolderNames(const std::string& folder);
// Flushes the folder's entries to the disk. Some file systems cannot; that is not a failure.
void FlushFolder(const std::string& folder);

// The folder part of a path ("" for a bare file name, "/" for a file in the root).
std::string FolderOf(const std::string& path);
