// Resource packs: zip archives of AES-256 encrypted entries, written deterministically.
#include "tools/assetgen/pack.h"

#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <ctime>

#include "core/build_password.h"

namespace {

// Salt source for the WinZip AES entries. libzip asks for a salt per entry through its exported
// zip_secure_random; our definition takes precedence over the library's, so the salts come from
// a fixed sequence restarted for every pack. A fixed salt weakens nothing here: the password is
// four letters that every copy of the game carries.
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

std::string WritePack(const std::string& path, const std::string& password,
                      const std::vector<const ASSET_FILE*>& files) {
    saltState = 0x4B4F534D41520001ull;
    saltCalls = 0;
    std::string temp = path + ".tmp";
    std::remove(temp.c_str());
    int err = 0;
    zip_t* zip = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!zip) {
        return "cannot create " + temp;
    }
    for (const ASSET_FILE* file : files) {
        // The buffer stays ours (freep 0) and lives until zip_close has written it.
        zip_source_t* source = zip_source_buffer(zip, file->bytes.data(), file->bytes.size(), 0);
        zip_int64_t index = source ? zip_file_add(zip, file->name.c_str(), source, 0) : -1;
        if (index < 0) {
            if (source) {
                zip_source_free(source);
            }
            std::string why = zip_strerror(zip);
            zip_discard(zip);
            std::remove(temp.c_str());
            return file->name + ": cannot add to pack: " + why;
        }
        auto i = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(zip, i, file->compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 9) !=
                0 ||
            zip_file_set_encryption(zip, i, ZIP_EM_AES_256, password.c_str()) != 0 ||
            zip_file_set_mtime(zip, i, PACK_TIME, 0) != 0) {
            std::string why = zip_strerror(zip);
            zip_discard(zip);
            std::remove(temp.c_str());
            return file->name + ": cannot set entry options: " + why;
        }
    }
    if (zip_close(zip) != 0) {
        std::string why = zip_strerror(zip);
        zip_discard(zip);
        std::remove(temp.c_str());
        return "cannot write " + temp + ": " + why;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return "cannot rename " + temp + " to " + path;
    }
    return "";
}
