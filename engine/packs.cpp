// Reading entries of AES-encrypted zip packs through libzip, with a process-wide cache.
#include "engine/packs.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <map>
#include <new>
#include <set>
#include <thread>
#include <utility>

namespace {

// Entries already decrypted in this process, by pack identity, password and entry index. Each
// entry costs a key derivation of a few milliseconds before its first byte can be read; the
// cache pays it once per process however many engines (one per test's start-up) read it.
std::map<std::string, std::vector<unsigned char>> g_decrypted;
std::size_t g_decryptedBytes = 0;
std::set<std::string> g_readAhead;  // packs (identity and password) already read ahead
constexpr std::size_t kMaxCachedBytes = 64u * 1024 * 1024;

// Threads that decrypt a pack's entries when it is attached, each on its own archive handle.
// Every entry has its own salt and so its own key derivation, which is most of the start-up's
// time: eight threads take the graphics pack from about 0.49 s with four to about 0.25 s;
// sixteen gain nothing more, as the derivations contend for the allocator.
constexpr unsigned kMaxPrefetchThreads = 8;
// Entries above this size are not read ahead (nor cached): none of the game's is near it.
constexpr zip_uint64_t kMaxEntryBytes = zip_uint64_t(1) << 28;

std::string CacheKey(const std::string& identity, const std::string& password, zip_int64_t index) {
    std::string key = identity;
    key += '\n';
    key += password;
    key += '\n';
    key += std::to_string(index);
    return key;
}

// Reads and decrypts one entry; false for a wrong password, damaged data or no memory.
bool DecryptEntry(zip_t* archive, zip_int64_t index, const std::string& password,
                  std::vector<unsigned char>* data) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, zip_uint64_t(index), 0, &st) != 0 ||
        (st.valid & ZIP_STAT_SIZE) == 0 || st.size > kMaxEntryBytes) {
        return false;
    }
    zip_file_t* file = zip_fopen_index_encrypted(archive, zip_uint64_t(index), 0,
                                                 password.empty() ? nullptr : password.c_str());
    if (file == nullptr)
        return false;
    try {
        data->assign(std::size_t(st.size), 0);
    } catch (const std::bad_alloc&) {
        zip_fclose(file);
        return false;
    }
    zip_int64_t got = st.size > 0 ? zip_fread(file, data->data(), st.size) : 0;
    // The AES authentication code is checked once the entry is read past its end, so a
    // password that slipped past the short verifier, or damaged data, still fails here.
    unsigned char extra = 0;
    zip_int64_t tail = zip_fread(file, &extra, 1);
    int closed = zip_fclose(file);
    if (got != zip_int64_t(st.size) || tail != 0 || closed != 0) {
        data->clear();
        return false;
    }
    return true;
}

void Remember(const std::string& key, std::vector<unsigned char>&& data) {
    if (g_decryptedBytes + data.size() > kMaxCachedBytes || g_decrypted.count(key) != 0)
        return;
    try {
        g_decryptedBytes += data.size();
        g_decrypted.emplace(key, std::move(data));
    } catch (const std::bad_alloc&) {
        // Not cached: the next read decrypts again.
    }
}

// Decrypts every entry of a pack at once, spread over a few threads, so that the game's loads
// that follow find them ready. Entries that fail are left for Read to fail on.
void Prefetch(const char* filename, const std::string& password, const std::string& identity,
              zip_int64_t entries) {
    if (entries <= 0)
        return;
    unsigned threads =
        std::max(1u, std::min(kMaxPrefetchThreads, std::thread::hardware_concurrency()));
    threads = std::min<unsigned>(threads, unsigned(entries));
    using Result = std::vector<std::pair<zip_int64_t, std::vector<unsigned char>>>;
    std::vector<Result> results(threads);
    try {
        std::vector<std::thread> workers;
        for (unsigned t = 0; t < threads; ++t) {
            workers.emplace_back([&, t] {
                int error = 0;
                zip_t* archive = zip_open(filename, ZIP_RDONLY, &error);
                if (archive == nullptr)
                    return;
                for (zip_int64_t i = t; i < entries; i += threads) {
                    std::vector<unsigned char> data;
                    if (!DecryptEntry(archive, i, password, &data))
                        continue;
                    try {
                        results[t].emplace_back(i, std::move(data));
                    } catch (const std::bad_alloc&) {
                        break;
                    }
                }
                zip_discard(archive);
            });
        }
        for (std::thread& w : workers) w.join();
    } catch (...) {
        return;  // no threads to be had: Read decrypts each entry when it is asked for
    }
    for (Result& result : results) {
        for (auto& [index, data] : result) {
            Remember(CacheKey(identity, password, index), std::move(data));
        }
    }
}

}  // namespace

std::string hgePackEntryName(const std::string& name) {
    std::string entry = name;
    for (char& c : entry) {
        if (c == '\\')
            c = '/';
    }
    while (entry.size() >= 2 && entry[0] == '.' && entry[1] == '/') entry.erase(0, 2);
    return entry;
}

bool hgePackSet::Attach(const char* filename, const char* password) {
    if (filename == nullptr || *filename == 0)
        return false;
    struct stat st;
    if (stat(filename, &st) != 0)
        return false;
    int error = 0;
    zip_t* archive = zip_open(filename, ZIP_RDONLY, &error);
    if (archive == nullptr)
        return false;
    // A pack rewritten at the same path is a different pack: its size or time differs.
    std::string identity = std::string(filename) + '\n' + std::to_string(st.st_size) + '\n' +
                           std::to_string(st.st_mtim.tv_sec) + '.' +
                           std::to_string(st.st_mtim.tv_nsec) + '\n' + std::to_string(st.st_ino);
    std::string secret = password != nullptr ? password : "";
    // Only the first attach of a pack with a password in this process reads it ahead.
    if (g_readAhead.insert(identity + '\n' + secret).second)
        Prefetch(filename, secret, identity, zip_get_num_entries(archive, 0));
    packs_.push_back(Pack{archive, secret, identity});
    return true;
}

void hgePackSet::RemoveAll() {
    for (Pack& pack : packs_) zip_discard(pack.archive);
    packs_.clear();
}

bool hgePackSet::Read(const std::string& name, std::vector<unsigned char>* data,
                      bool* found) const {
    *found = false;
    const std::string entry = hgePackEntryName(name);
    for (const Pack& pack : packs_) {
        zip_int64_t index = zip_name_locate(pack.archive, entry.c_str(), ZIP_FL_NOCASE);
        if (index < 0)
            continue;
        *found = true;
        const std::string key = CacheKey(pack.identity, pack.password, index);
        auto cached = g_decrypted.find(key);
        if (cached != g_decrypted.end()) {
            try {
                *data = cached->second;
            } catch (const std::bad_alloc&) {
                return false;
            }
            return true;
        }
        if (!DecryptEntry(pack.archive, index, pack.password, data))
            return false;
        std::vector<unsigned char> copy;
        try {
            copy = *data;
        } catch (const std::bad_alloc&) {
            return true;
        }
        Remember(key, std::move(copy));
        return true;
    }
    return false;
}
