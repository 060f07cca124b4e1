// Resource packs: one AES-256 encrypted zip entry holding the inner zip of every file, written
// deterministically.
#include "tools/assetgen/pack.h"

#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <ctime>

#include "core/build_password.h"

namespace {

// Salt source for the WinZip AES entry. libzip asks for a salt per encrypted entry through its
// exported zip_secure_random; our definition takes precedence over the library's, so the salts
// come from a fixed sequence that every pack starts at a seed of its own (SaltSeed). A fixed salt
// weakens nothing here: the password is four letters that every copy of the game carries.
thread_local uint64_t saltState = 0;
thread_local int saltCalls = 0;

uint64_t NextSalt() {
    // SplitMix64: a tiny, well-mixed sequence.
    saltState += 0x9E3779B97F4A7C15ull;
    uint64_t z = saltState;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// 2020-01-01 00:00:00, in the UTC zone the generator sets for itself: zip stores local time.
constexpr time_t PACK_TIME = 1577836800;

}  // namespace

extern "C" bool zip_secure_random(zip_uint8_t* buffer, zip_uint16_t length) {
    saltCalls++;
    for (zip_uint16_t i = 0; i < length; i++) {
        buffer[i] = static_cast<zip_uint8_t>(NextSalt());
    }
    return true;
}

std::string PackPassword() {
    return BuildPackPassword();
}

bool PackSaltsWereOurs() {
    return saltCalls > 0;
}

uint32_t Crc32(const std::vector<uint8_t>& bytes) {
    return static_cast<uint32_t>(crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
}

namespace {

// The inner archive: every file as an entry of a zip made in memory, deflated or stored as the
// file asks, with the fixed time stamp. Empty bytes and a reason on failure.
std::vector<uint8_t> InnerArchive(const std::vector<const ASSET_FILE*>& files, std::string* why) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* zip = memory ? zip_open_from_source(memory, ZIP_TRUNCATE, &error) : nullptr;
    if (!zip) {
        *why = std::string("cannot make the inner archive: ") + zip_error_strerror(&error);
        zip_error_fini(&error);
        if (memory) {
            zip_source_free(memory);
        }
        return {};
    }
    zip_error_fini(&error);
    zip_source_keep(memory);  // the archive's bytes are read back from it after zip_close
    for (const ASSET_FILE* file : files) {
        // The buffer stays ours (freep 0) and lives until zip_close has written it.
        zip_source_t* source = zip_source_buffer(zip, file->bytes.data(), file->bytes.size(), 0);
        zip_int64_t index = source ? zip_file_add(zip, file->name.c_str(), source, 0) : -1;
        if (index < 0) {
            if (source) {
                zip_source_free(source);
            }
            *why = file->name + ": cannot add to pack: " + zip_strerror(zip);
            zip_discard(zip);
            zip_source_free(memory);
            return {};
        }
        auto i = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(zip, i, file->compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 9) !=
                0 ||
            zip_file_set_mtime(zip, i, PACK_TIME, 0) != 0) {
            *why = file->name + ": cannot set entry options: " + zip_strerror(zip);
            zip_discard(zip);
            zip_source_free(memory);
            return {};
        }
    }
    if (zip_close(zip) != 0) {
        *why = std::string("cannot write the inner archive: ") + zip_strerror(zip);
        zip_discard(zip);
        zip_source_free(memory);
        return {};
    }
    std::vector<uint8_t> bytes;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(memory, &st) == 0 && (st.valid & ZIP_STAT_SIZE) != 0 &&
        zip_source_open(memory) == 0) {
        bytes.resize(static_cast<size_t>(st.size));
        zip_int64_t got = zip_source_read(memory, bytes.data(), st.size);
        zip_source_close(memory);
        if (got != static_cast<zip_int64_t>(st.size)) {
            bytes.clear();
        }
    }
    zip_source_free(memory);
    if (bytes.empty()) {
        *why = "cannot read the inner archive back";
    }
    return bytes;
}

// A salt sequence of its own for every pack, from the pack's file name: two packs that started
// from the same salts would share their AES key stream under the one password.
uint64_t SaltSeed(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    uint64_t seed = 0x4B4F534D41520001ull;
    for (unsigned char c : name) {
        seed = (seed ^ c) * 0x100000001B3ull;  // FNV-1a
    }
    return seed;
}

}  // namespace

std::string WritePack(const std::string& path, const std::string& password,
                      const std::vector<const ASSET_FILE*>& files) {
    saltState = SaltSeed(path);
    saltCalls = 0;
    std::string why;
    std::vector<uint8_t> inner = InnerArchive(files, &why);
    if (inner.empty()) {
        return why;
    }
    std::string temp = path + ".tmp";
    std::remove(temp.c_str());
    int err = 0;
    zip_t* zip = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!zip) {
        return "cannot create " + temp;
    }
    // One entry, so one key derivation opens the whole pack; stored, as its entries are
    // compressed already where it helps.
    zip_source_t* source = zip_source_buffer(zip, inner.data(), inner.size(), 0);
    zip_int64_t index = source ? zip_file_add(zip, PACK_CONTENTS_NAME, source, 0) : -1;
    if (index < 0 || zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0) != 0 ||
        zip_file_set_encryption(zip, zip_uint64_t(index), ZIP_EM_AES_256, password.c_str()) != 0 ||
        zip_file_set_mtime(zip, zip_uint64_t(index), PACK_TIME, 0) != 0) {
        if (source && index < 0) {
            zip_source_free(source);
        }
        std::string reason = zip_strerror(zip);
        zip_discard(zip);
        std::remove(temp.c_str());
        return std::string("cannot lock the pack: ") + reason;
    }
    if (zip_close(zip) != 0) {
        std::string reason = zip_strerror(zip);
        zip_discard(zip);
        std::remove(temp.c_str());
        return "cannot write " + temp + ": " + reason;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return "cannot rename " + temp + " to " + path;
    }
    return "";
}
