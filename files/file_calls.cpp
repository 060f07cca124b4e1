// The system's file calls, and the one place that says which calls are in use.
#include "files/file_calls.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace {

// Forwards file operations to the system and keeps one process-wide pointer that decides which
// object receives them. While the pointer is null, FileCalls() gives the plain forwarding object,
// built on first use. SCOPED_FILE_CALLS swaps the pointer and later puts the earlier one back, so
// nested scopes must end in reverse order.
FILE_CALLS& SystemCalls() {
    static FILE_CALLS calls;
    return calls;
}

// Not owned: an object put here must outlive its SCOPED_FILE_CALLS and any use of the reference
// FileCalls() returned.
std::atomic<FILE_CALLS*> g_calls{nullptr};

}  // namespace

int FILE_CALLS::Open(const std::string& path, int flags, mode_t mode) {
    return ::open(path.c_str(), flags, mode);
}

ssize_t FILE_CALLS::Read(int file, void* buffer, std::size_t size) {
    return ::read(file, buffer, size);
}

ssize_t FILE_CALLS::Write(int file, const void* bytes, std::size_t size) {
    return ::write(file, bytes, size);
}

int FILE_CALLS::Stat(int file, struct stat* status) {
    return ::fstat(file, status);
}

int FILE_CALLS::Sync(int file) {
    return ::fsync(file);
}

int FILE_CALLS::Close(int file) {
    return ::close(file);
}

int FILE_CALLS::Rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str());
}

int FILE_CALLS::Link(const std::string& from, const std::string& to) {
    return ::link(from.c_str(), to.c_str());
}

int FILE_CALLS::Unlink(const std::string& path) {
    return ::unlink(path.c_str());
}

int FILE_CALLS::MakeFolder(const std::string& path, mode_t mode) {
    return ::mkdir(path.c_str(), mode);
}

int FILE_CALLS::StatPath(const std::string& path, struct stat* status, bool followLinks) {
    return followLinks ? ::stat(path.c_str(), status) : ::lstat(path.c_str(), status);
}

int FILE_CALLS::ListFolder(const std::string& path, std::vector<std::string>* names) {
    names->clear();
    DIR* folder = ::opendir(path.c_str());
    if (folder == nullptr)
        return -1;
    // readdir returns null both at the end of the folder and on an error; only errno tells them
    // apart, so it starts at zero.
    errno = 0;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names->push_back(name);
    }
    // Saved because closedir may change errno, then restored for the caller. After a failure
    // partway, names still holds the entries read so far.
    const int error = errno;
    ::closedir(folder);
    errno = error;
    return error == 0 ? 0 : -1;
}

FILE_CALLS& FileCalls() {
    // Loaded once, so the pointer tested is the one dereferenced even if another thread swaps it
    // in between.
    FILE_CALLS* calls = g_calls.load();
    return calls != nullptr ? *calls : SystemCalls();
}

// The exchange installs the new calls and fetches the old in one step; before_ is null for an
// outermost scope, which restores the system's calls.
SCOPED_FILE_CALLS::SCOPED_FILE_CALLS(FILE_CALLS& calls) : before_(g_calls.exchange(&calls)) {}

SCOPED_FILE_CALLS::~SCOPED_FILE_CALLS() {
    g_calls.store(before_);
}
