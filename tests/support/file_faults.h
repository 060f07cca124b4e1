// The file calls of the real file system, but for the faults a test asks for: the n-th call of a
// kind fails (a write cut short first, as on a full disk), or the process "dies" after so many
// calls. Put in place with SCOPED_FILE_CALLS.
#pragma once

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "files/file_calls.h"

enum class FILE_CALL {
    Open,
    Read,
    Write,
    Stat,
    Sync,
    Close,
    Rename,
    Link,
    Unlink,
    MakeFolder,
    Count
};

inline const char* FileCallName(FILE_CALL call) {
    static const char* const names[] = {"open",  "read",   "write", "fstat",  "fsync",
                                        "close", "rename", "link",  "unlink", "mkdir"};
    return names[static_cast<int>(call)];
}

class FAULTY_FILE_CALLS : public FILE_CALLS {
  public:
    // The nth call (from 1) of that kind whose path holds pathPart fails with error; a failing
    // write writes half its bytes first. A close that fails has released the file all the same.
    void Fail(FILE_CALL call, int nth, int error, std::string pathPart = "") {
        failCall_ = call;
        failNth_ = nth;
        failError_ = error;
        failPath_ = std::move(pathPart);
    }
    // After that many calls of any kind nothing more reaches the disk and every call fails, as
    // if the program had been killed there (the system still releases its open files).
    void CrashAfter(int calls) { budget_ = calls; }
    bool Crashed() const { return crashed_; }
    // fsync answers without waiting for the disk: for runs of many saves that test what the
    // calls leave in the folder, which a flush does not change.
    void SkipDiskFlushes() { skipDisk_ = true; }
    // Calls of that kind made so far (all paths).
    int Calls(FILE_CALL call) const { return counts_[static_cast<int>(call)]; }

    int Open(const std::string& path, int flags, mode_t mode) override {
        if (Faulty(FILE_CALL::Open, path))
            return -1;
        const int file = FILE_CALLS::Open(path, flags, mode);
        if (file >= 0)
            paths_[file] = path;
        return file;
    }
    ssize_t Read(int file, void* buffer, std::size_t size) override {
        return Faulty(FILE_CALL::Read, PathOf(file)) ? -1 : FILE_CALLS::Read(file, buffer, size);
    }
    ssize_t Write(int file, const void* bytes, std::size_t size) override {
        if (!Faulty(FILE_CALL::Write, PathOf(file)))
            return FILE_CALLS::Write(file, bytes, size);
        if (!crashed_ && size > 1) {  // a full disk takes the first half
            const int error = errno;
            FILE_CALLS::Write(file, bytes, size / 2);
            errno = error;
        }
        return -1;
    }
    int Stat(int file, struct stat* status) override {
        return Faulty(FILE_CALL::Stat, PathOf(file)) ? -1 : FILE_CALLS::Stat(file, status);
    }
    int Sync(int file) override {
        if (Faulty(FILE_CALL::Sync, PathOf(file)))
            return -1;
        return skipDisk_ ? 0 : FILE_CALLS::Sync(file);
    }
    int Close(int file) override {
        const bool fails = Faulty(FILE_CALL::Close, PathOf(file));
        const int error = errno;
        paths_.erase(file);
        const int closed = FILE_CALLS::Close(file);
        errno = error;
        return fails ? -1 : closed;
    }
    int Rename(const std::string& from, const std::string& to) override {
        return Faulty(FILE_CALL::Rename, from + " " + to) ? -1 : FILE_CALLS::Rename(from, to);
    }
    int Link(const std::string& from, const std::string& to) override {
        return Faulty(FILE_CALL::Link, from + " " + to) ? -1 : FILE_CALLS::Link(from, to);
    }
    int Unlink(const std::string& path) override {
        return Faulty(FILE_CALL::Unlink, path) ? -1 : FILE_CALLS::Unlink(path);
    }
    int MakeFolder(const std::string& path, mode_t mode) override {
        return Faulty(FILE_CALL::MakeFolder, path) ? -1 : FILE_CALLS::MakeFolder(path, mode);
    }
    // Questions change nothing on the disk: they fail only once the process is dead.
    int StatPath(const std::string& path, struct stat* status, bool followLinks) override {
        return Dead() ? -1 : FILE_CALLS::StatPath(path, status, followLinks);
    }
    int ListFolder(const std::string& path, std::vector<std::string>* names) override {
        return Dead() ? -1 : FILE_CALLS::ListFolder(path, names);
    }

  private:
    std::string PathOf(int file) const {
        const auto it = paths_.find(file);
        return it != paths_.end() ? it->second : std::string();
    }
    bool Dead() {
        if (crashed_)
            errno = EIO;
        return crashed_;
    }
    // Counts the call; true when it is to fail (errno then set).
    bool Faulty(FILE_CALL call, const std::string& path) {
        ++counts_[static_cast<int>(call)];
        if (!crashed_ && budget_ >= 0 && budget_-- == 0)
            crashed_ = true;
        if (crashed_) {
            errno = EIO;
            return true;
        }
        if (call == failCall_ && path.find(failPath_) != std::string::npos && ++seen_ == failNth_) {
            errno = failError_;
            return true;
        }
        return false;
    }

    FILE_CALL failCall_ = FILE_CALL::Count;
    int failNth_ = 0, failError_ = 0, seen_ = 0;
    std::string failPath_;
    int budget_ = -1;
    bool crashed_ = false;
    bool skipDisk_ = false;
    int counts_[static_cast<int>(FILE_CALL::Count)] = {};
    std::map<int, std::string> paths_;
};
