// The durable writing of a save: temporary file, flush, previous save by link, rename, folder.
#include "persist/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "persist/save_game.h"

namespace {

// Read and written in pieces of this size when the previous save has to be copied.
constexpr std::size_t kCopyChunk = 16384;

// A flushed copy of `from` under the name `to`, for file systems without hard links. It is
// written under a temporary name of its own and renamed to `to` only once whole, so a crash
// during the copy never leaves part of a save under `to`. A partial copy is deleted.
bool CopyFlushed(const std::string& from, const std::string& to, SAVE_FILES& files) {
    const std::string copy = to + ".tmp";
    std::FILE* in = files.OpenRead(from);
    if (in == nullptr)
        return false;
    files.Remove(copy);  // left by a crash
    int out = files.Create(copy);
    if (out < 0) {
        std::fclose(in);
        return false;
    }
    bool ok = true;
    char buffer[kCopyChunk];
    for (;;) {
        std::size_t n = std::fread(buffer, 1, sizeof buffer, in);
        if (n > 0 && !files.Write(out, std::string_view(buffer, n))) {
            ok = false;
            break;
        }
        if (n < sizeof buffer) {
            ok = std::ferror(in) == 0;
            break;
        }
    }
    std::fclose(in);
    ok = files.Flush(out) && ok;
    ok = files.Close(out) && ok;
    ok = ok && files.Rename(copy, to);
    if (!ok)
        files.Remove(copy);
    return ok;
}

// The folder to flush: "." for a bare file name.
std::string FlushableFolder(const std::string& path) {
    std::string folder = FolderOf(path);
    return folder.empty() ? std::string(".") : folder;
}

}  // namespace

int SAVE_FILES::Create(const std::string& path) {
    int file;
    do {
        file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    } while (file < 0 && errno == EINTR);
    return file;
}

bool SAVE_FILES::Write(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(file, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool SAVE_FILES::Flush(int file) {
    int result;
    do {
        result = ::fsync(file);
    } while (result < 0 && errno == EINTR);
    return result == 0;
}

bool SAVE_FILES::Close(int file) {
    // A close interrupted by a signal has still released the file on Linux; it is not retried.
    return ::close(file) == 0 || errno == EINTR;
}

bool SAVE_FILES::Link(const std::string& from, const std::string& to) {
    return ::link(from.c_str(), to.c_str()) == 0;
}

bool SAVE_FILES::Rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool SAVE_FILES::Remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

std::FILE* SAVE_FILES::OpenRead(const std::string& path) {
    return OpenSaveForReading(path);
}

void SAVE_FILES::FlushFolder(const std::string& folder) {
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    Flush(dir);
    ::close(dir);
}

std::FILE* OpenSaveForReading(const std::string& path) {
    int file;
    do {
        file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (file < 0 && errno == EINTR);
    if (file < 0)
        return nullptr;
    struct stat status;
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(file);
        return nullptr;
    }
    // A regular file never blocks; the flag is cleared all the same, as no reader expects it.
    int flags = ::fcntl(file, F_GETFL);
    if (flags < 0 || ::fcntl(file, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(file);
        return nullptr;
    }
    std::FILE* stream = ::fdopen(file, "rb");
    if (stream == nullptr)
        ::close(file);
    return stream;
}

SAVE_FILES& SystemFiles() {
    static SAVE_FILES files;
    return files;
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos)
        return {};
    if (slash == 0)
        return path.substr(0, 1);  // the root
    return path.substr(0, slash);
}

int WriteSaveFile(const SAVE_PATHS& paths, std::string_view text, bool keepPrevious,
                  SAVE_FILES& files) {
    // A temporary file left by a crash is deleted first; one that cannot be deleted makes the
    // create fail, so no other file is ever written through that name. Nothing waits or retries.
    files.Remove(paths.temporary);
    int file = files.Create(paths.temporary);
    if (file < 0)
        return SAVE_NOT_CREATED;
    bool written = files.Write(file, text);
    written = written && files.Flush(file);
    written = files.Close(file) && written;
    if (!written) {
        files.Remove(paths.temporary);
        return SAVE_NOT_CREATED;
    }

    if (keepPrevious) {
        // The old save stays under its own name until the rename below replaces it; the previous
        // save is a second name for the same file, or a copy of it.
        files.Remove(paths.previous);
        if (!files.Link(paths.target, paths.previous) &&
            !CopyFlushed(paths.target, paths.previous, files)) {
            files.Remove(paths.temporary);
            return SAVE_PREVIOUS_NOT_MADE;
        }
    }

    if (!files.Rename(paths.temporary, paths.target)) {
        files.Remove(paths.temporary);
        return SAVE_NOT_RENAMED;
    }
    files.FlushFolder(FlushableFolder(paths.target));
    return SAVE_WRITTEN;
}

bool RestorePreviousSave(const SAVE_PATHS& paths, SAVE_FILES& files) {
    if (!files.Rename(paths.previous, paths.target))
        return false;
    files.FlushFolder(FlushableFolder(paths.target));
    return true;
}
