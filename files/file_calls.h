// The file system calls the game makes, behind one seam through which a test can fail any one.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

// Each call is the POSIX call of its name and answers as it does: -1 with errno set on failure.
// The game's files go through FileCalls() alone, so a test that puts its own calls in place
// (SCOPED_FILE_CALLS) can give a full disk, an EIO or a process killed at any call.
class FILE_CALLS {
  public:
    virtual ~FILE_CALLS() = default;
    virtual int Open(const std::string& path, int flags, mode_t mode);
    virtual ssize_t Read(int file, void* buffer, std::size_t size);
    virtual ssize_t Write(int file, const void* bytes, std::size_t size);
    virtual int Stat(int file, struct stat* status);  // fstat
    virtual int Sync(int file);                       // fsync
    virtual int Close(int file);
    virtual int Rename(const std::string& from, const std::string& to);
    virtual int Link(const std::string& from, const std::string& to);
    virtual int Unlink(const std::string& path);
    virtual int MakeFolder(const std::string& path, mode_t mode);
    // stat, or lstat when followLinks is false.
    virtual int StatPath(const std::string& path, struct stat* status, bool followLinks);
    // The names in a folder but "." and ".."; -1 when it cannot be read.
    virtual int ListFolder(const std::string& path, std::vector<std::string>* names);
};

// The calls in use: the system's, unless a test put others in place.
FILE_CALLS& FileCalls();

// Puts a test's calls in place for its lifetime; the ones before come back after.
class SCOPED_FILE_CALLS {
  public:
    explicit SCOPED_FILE_CALLS(FILE_CALLS& calls);
    ~SCOPED_FILE_CALLS();
    SCOPED_FILE_CALLS(const SCOPED_FILE_CALLS&) = delete;
    SCOPED_FILE_CALLS& operator=(const SCOPED_FILE_CALLS&) = delete;

  private:
    FILE_CALLS* before_;
};
