// Password-protected zip packs the engine reads resources from, searched in attach order.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct zip;

class hgePackSet {
  public:
    hgePackSet() = default;
    ~hgePackSet() { RemoveAll(); }
    hgePackSet(const hgePackSet&) = delete;
    hgePackSet& operator=(const hgePackSet&) = delete;

    // Opens the archive; false when it is missing or not a zip. A wrong password is only found
    // out when an entry is read.
    bool Attach(const char* filename, const char* password);
    void RemoveAll();

    // Looks the name up (backslashes read as slashes, letter case ignored). found tells whether
    // some pack holds the entry; the result is false when none does or when reading it failed
    // (wrong password, damaged data). On success data holds the entry's bytes.
    bool Read(const std::string& name, std::vector<unsigned char>* data, bool* found) const;

  private:
    struct Pack {
        struct zip* archive;
        std::string password;
        std::string identity;  // path, size and modification time: the cache's key prefix
    };
    std::vector<Pack> packs_;
};

// The entry name a resource name maps to: backslashes become slashes and a leading "./" goes.
std::string hgePackEntryName(const std::string& name);
