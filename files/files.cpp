// Capped reads of regular files and writes by temporary file, flush and rename, all through
// FileCalls().
#include "files/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <set>

#include "files/file_calls.h"

namespace {

// Read in pieces of this size; a file's stated size only sets the first reservation.
constexpr std::size_t kReadChunk = 65536;
// Names tried for a temporary file before the write gives up (each is new unless someone made
// files of this process's own names).
constexpr int kTemporaryTries = 8;
constexpr char kTemporaryEnd[] = ".tmp";

// A call interrupted by a signal is made again.
template <typename CALL>
auto Retried(CALL call) {
    decltype(call()) result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

// The temporary files this process's writes own right now: never stale.
std::mutex g_ownedLock;
std::set<std::string>& Owned() {
    static std::set<std::string> owned;
    return owned;
}

void Own(const std::string& path, bool owned) {
    std::lock_guard<std::mutex> lock(g_ownedLock);
    if (owned)
        Owned().insert(path);
    else
        Owned().erase(path);
}

bool IsOwned(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_ownedLock);
    return Owned().count(path) != 0;
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderToFlush(const std::string& path) {
    const std::string folder = FolderOf(path);
    return folder.empty() ? std::string(".") : folder;
}

// A temporary file's name `BASE.PID-N.tmp` taken apart: its base and the writer's process
// number. False for any other name.
bool ParseTemporary(std::string_view name, std::string_view* base, long* pid) {
    const std::string_view end = kTemporaryEnd;
    if (!name.ends_with(end))
        return false;
    name.remove_suffix(end.size());
    const std::size_t dot = name.rfind('.');
    const std::size_t dash = name.rfind('-');
    if (dot == std::string_view::npos || dot == 0 || dash == std::string_view::npos ||
        dash < dot + 2 || dash + 1 == name.size())
        return false;
    unsigned long count = 0;
    const auto pidRead = std::from_chars(name.data() + dot + 1, name.data() + dash, *pid);
    const auto countRead =
        std::from_chars(name.data() + dash + 1, name.data() + name.size(), count);
    if (pidRead.ec != std::errc() || pidRead.ptr != name.data() + dash || *pid <= 0 ||
        countRead.ec != std::errc() || countRead.ptr != name.data() + name.size())
        return false;
    *base = name.substr(0, dot);
    return true;
}

bool ProcessRuns(long pid) {
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool WriteAll(FILE_CALLS& calls, int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = Retried([&] { return calls.Write(file, bytes.data(), bytes.size()); });
        if (n <= 0)
            return false;  // a write that takes nothing is a full disk
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

FILE_READ ReadRegularFile(const std::string& path, std::size_t cap, std::string* bytes) {
    bytes->clear();
    FILE_CALLS& calls = FileCalls();
    const int file =
        Retried([&] { return calls.Open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0); });
    if (file < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return FILE_READ::Missing;
        return errno == ELOOP ? FILE_READ::NotRegular : FILE_READ::Failed;
    }
    struct stat status;
    FILE_READ result = FILE_READ::Read;
    if (calls.Stat(file, &status) != 0) {
        result = FILE_READ::Failed;
    } else if (!S_ISREG(status.st_mode)) {
        result = FILE_READ::NotRegular;
    } else {
        // One byte past the cap tells a file that is too large; nothing more is ever read.
        const std::size_t want = cap < SIZE_MAX ? cap + 1 : cap;
        if (status.st_size > 0)
            bytes->reserve(std::min(want, static_cast<std::size_t>(status.st_size) + 1));
        char buffer[kReadChunk];
        while (bytes->size() < want) {
            const std::size_t ask = std::min(sizeof buffer, want - bytes->size());
            const ssize_t n = Retried([&] { return calls.Read(file, buffer, ask); });
            if (n < 0) {
                result = FILE_READ::Failed;
                break;
            }
            if (n == 0)
                break;
            bytes->append(buffer, static_cast<std::size_t>(n));
        }
        if (result == FILE_READ::Read && bytes->size() > cap) {
            bytes->resize(cap);
            result = FILE_READ::TooLarge;
        }
    }
    calls.Close(file);  // nothing was written: a failed close loses nothing
    if (result != FILE_READ::Read && result != FILE_READ::TooLarge)
        bytes->clear();
    return result;
}

std::string WriteTemporaryFile(const std::string& path, std::string_view bytes) {
    static std::atomic<unsigned long> s_count{0};
    FILE_CALLS& calls = FileCalls();
    std::string temporary;
    int file = -1;
    for (int tries = 0; tries < kTemporaryTries && file < 0; ++tries) {
        temporary = path + "." + std::to_string(::getpid()) + "-" +
                    std::to_string(s_count.fetch_add(1)) + kTemporaryEnd;
        // Exclusive and without following a link: a name that stands already (a link planted
        // there, a pipe) is never written through nor opened.
        file = Retried([&] {
            return calls.Open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              0644);
        });
        if (file < 0 && errno != EEXIST)
            return {};
    }
    if (file < 0)
        return {};
    Own(temporary, true);
    bool written = WriteAll(calls, file, bytes);
    written = written && Retried([&] { return calls.Sync(file); }) == 0;
    // A close interrupted by a signal has released the file on Linux; it is not made again. Any
    // other failed close (a network file system's late write error) fails the write.
    written = (calls.Close(file) == 0 || errno == EINTR) && written;
    if (!written) {
        DiscardTemporaryFile(temporary);
        return {};
    }
    return temporary;
}

void DiscardTemporaryFile(const std::string& temporary) {
    FileCalls().Unlink(temporary);
    Own(temporary, false);
}

bool RenameFlushed(const std::string& from, const std::string& to) {
    const bool renamed = FileCalls().Rename(from, to) == 0;
    Own(from, false);
    if (renamed)
        FlushFolder(FolderToFlush(to));
    return renamed;
}

bool WriteFileReplacing(const std::string& path, std::string_view bytes) {
    RemoveStaleTemporaries(path);
    const std::string temporary = WriteTemporaryFile(path, bytes);
    if (temporary.empty())
        return false;
    if (RenameFlushed(temporary, path))
        return true;
    DiscardTemporaryFile(temporary);
    return false;
}

bool CopyFileReplacing(const std::string& from, const std::string& to, std::size_t cap) {
    std::string bytes;
    return ReadRegularFile(from, cap, &bytes) == FILE_READ::Read && WriteFileReplacing(to, bytes);
}

void RemoveStaleTemporaries(const std::string& path) {
    const std::string base = BaseName(path);
    RemoveStaleTemporariesIn(FolderOf(path),
                             [&base](std::string_view name) { return name == base; });
}

void RemoveStaleTemporariesIn(const std::string& folder,
                              const std::function<bool(std::string_view)>& ours) {
    FILE_CALLS& calls = FileCalls();
    std::vector<std::string> names;
    if (calls.ListFolder(folder.empty() ? "." : folder, &names) != 0)
        return;
    const std::string prefix = folder.empty() ? std::string() : folder + "/";
    const long self = ::getpid();
    for (const std::string& name : names) {
        const std::string temporary = prefix + name;
        std::string_view base;
        long owner = 0;
        if (ParseTemporary(name, &base, &owner)) {
            if (ours(base) && (owner == self ? !IsOwned(temporary) : !ProcessRuns(owner)))
                calls.Unlink(temporary);
        } else if (name.ends_with(kTemporaryEnd)) {
            std::string_view stem = name;
            stem.remove_suffix(std::strlen(kTemporaryEnd));
            if (ours(stem))
                calls.Unlink(temporary);  // the fixed name older versions wrote through
        }
    }
}

bool LinkFile(const std::string& from, const std::string& to) {
    return FileCalls().Link(from, to) == 0;
}

bool RemoveFile(const std::string& path) {
    return FileCalls().Unlink(path) == 0 || errno == ENOENT;
}

bool PathExists(const std::string& path) {
    struct stat status;
    return FileCalls().StatPath(path, &status, false) == 0;
}

bool IsRegularFile(const std::string& path) {
    struct stat status;
    return FileCalls().StatPath(path, &status, true) == 0 && S_ISREG(status.st_mode);
}

bool MakeFolders(const std::string& path) {
    FILE_CALLS& calls = FileCalls();
    for (std::size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
        const std::string part = path.substr(0, at);
        if (!part.empty() && calls.MakeFolder(part, 0755) != 0 && errno != EEXIST)
            return false;
        if (at == std::string::npos)
            break;
    }
    struct stat status;
    return calls.StatPath(path, &status, true) == 0 && S_ISDIR(status.st_mode);
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    if (FileCalls().ListFolder(folder, &names) != 0)
        names.clear();
    std::sort(names.begin(), names.end());
    return names;
}

void FlushFolder(const std::string& folder) {
    FILE_CALLS& calls = FileCalls();
    const int file =
        Retried([&] { return calls.Open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0); });
    if (file < 0)
        return;
    Retried([&] { return calls.Sync(file); });
    calls.Close(file);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos)
        return {};
    if (slash == 0)
        return path.substr(0, 1);
    return path.substr(0, slash);
}
