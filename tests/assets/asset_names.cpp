// Shared lists and helpers of the asset tests.
#include "tests/assets/asset_names.h"

#include <zip.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

#include "core/build_password.h"
#include "data/graphics_def.h"
#include "data/sounds.h"
#include "kosmar_settings.h"
#include "scene/effects.h"

std::string PackFolder() {
    return KOSMAR_TEST_PACK_DIR;
}
std::string GeneratorPath() {
    return KOSMAR_TEST_GENERATOR;
}

std::string PackPasswordForTests() {
    return BuildPackPassword();
}

// The lists come from the game's own loader tables, so a file the game asks for and the
// generator forgot (or names differently) fails here rather than at start-up.
const std::vector<std::string>& ParticleFiles() {
    // The lambda runs once, at the first call, and later calls return the same vector. A
    // definition that the table lists twice, as the laser's is, is kept once at its first place,
    // because insert reports false for the repeat.
    static const std::vector<std::string> files = [] {
        std::vector<std::string> f;
        std::set<std::string> seen;
        for (const char* name : PARTICLE_FILES)
            if (seen.insert(name).second)
                f.push_back(name);
        return f;
    }();
    return files;
}

const std::vector<std::string>& SoundFiles() {
    static const std::vector<std::string> files(std::begin(SOUND_FILES), std::end(SOUND_FILES));
    return files;
}

std::vector<std::string> CatalogueFiles() {
    std::vector<std::string> files;
    std::set<std::string> seen;
    // The table ends with a row whose name is empty. Several rows may share one texture file, so
    // the set lets through only the first use of each.
    for (const GRAPHICS_DEF* d = GRAPHICS_TABLE; d->name[0]; d++) {
        if (seen.insert(d->file).second)
            files.push_back(d->file);
    }
    return files;
}

// The game writes backslashes and zip entries use forward slashes: sound\button.wav becomes
// sound/button.wav.
std::string Entry(const std::string& gameName) {
    std::string s = gameName;
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

bool IsLoop(const std::string& file) {
    return file == "sound\\musictitle.mp3" || file == "sound\\musicnew.mp3";
}

// The first matching branch wins. Calling rfind with position 0 tests for a prefix, so
// sound\effect1.wav gets 1 to 4 seconds, while sound\button.wav falls through to 0.02 to 3.
void LengthBounds(const std::string& file, double* lo, double* hi) {
    if (IsLoop(file)) {
        *lo = 30, *hi = 120;
    } else if (file == "sound\\musicgo.mp3" || file == "sound\\musicnext.mp3") {
        *lo = 1, *hi = 8;
    } else if (file.rfind("sound\\effect", 0) == 0) {
        *lo = 1, *hi = 4;
    } else {
        *lo = 0.02, *hi = 3;
    }
}

namespace {

// The inner archives already unlocked, by pack and password: the sound pack's takes libzip a
// good part of a second to decrypt, and the tests read many entries.
std::map<std::pair<std::string, std::string>, std::vector<unsigned char>> g_unlocked;

}  // namespace

bool UnlockPack(const std::string& pack, const std::string& password,
                std::vector<unsigned char>* inner, LOCK_INFO* info) {
    auto cached = g_unlocked.find({pack, password});
    // The cache holds only the inner bytes, so a caller that wants the outer zip's details has to
    // go through the file again.
    if (cached != g_unlocked.end() && info == nullptr) {
        *inner = cached->second;
        return true;
    }
    int err = 0;
    zip_t* zip = zip_open(pack.c_str(), ZIP_RDONLY, &err);
    if (!zip)
        return false;
    bool ok = false;
    zip_stat_t st;
    zip_file_t* f = nullptr;
    // The outer zip's directory can be read without the password, so info is filled in even when
    // the unlocking below fails.
    if (info != nullptr)
        info->entries = int(zip_get_num_entries(zip, 0));
    if (zip_stat_index(zip, 0, 0, &st) == 0) {
        if (info != nullptr) {
            // Copied into a std::string here, because st.name belongs to the archive and is gone
            // after zip_discard.
            info->name = st.name;
            info->encryption = st.encryption_method;
            info->method = st.comp_method;
        }
        if ((f = zip_fopen_index_encrypted(zip, 0, 0, password.c_str())) != nullptr) {
            inner->assign(st.size, 0);
            zip_int64_t got = zip_fread(f, inner->data(), st.size);
            unsigned char extra;
            // Asks for one byte beyond the stated size. A result of 0 proves the entry ends there,
            // and reading to the end lets libzip finish its check of the data, whose failure shows
            // as a negative result.
            zip_int64_t tail = zip_fread(f, &extra, 1);
            ok = zip_fclose(f) == 0 && got == zip_int64_t(st.size) && tail == 0;
        }
    }
    zip_discard(zip);
    // Only a full success is cached. After a failure inner may hold partial data, so callers must
    // go by the return value.
    if (ok)
        g_unlocked[{pack, password}] = *inner;
    return ok;
}

zip_t* OpenInner(const std::vector<unsigned char>& inner) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which stays the caller's.
    zip_source_t* source = zip_source_buffer_create(inner.data(), inner.size(), 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    // An opened archive owns its source and frees it on discard. When opening fails the source is
    // still ours.
    if (!zip && source)
        zip_source_free(source);
    return zip;
}

bool ReadEntry(const std::string& pack, const std::string& entry, const std::string& password,
               std::vector<unsigned char>* bytes) {
    std::vector<unsigned char> inner;
    if (!UnlockPack(pack, password, &inner, nullptr))
        return false;
    zip_t* zip = OpenInner(inner);
    if (!zip)
        return false;
    bool ok = false;
    zip_stat_t st;
    zip_file_t* f = nullptr;
    // The inner archive's entries are opened without a password, since the lock is on the outer
    // zip alone. If zip_stat fails, st is not filled and the rest is skipped.
    if (zip_stat(zip, entry.c_str(), 0, &st) == 0 &&
        (f = zip_fopen(zip, entry.c_str(), 0)) != nullptr) {
        bytes->assign(st.size, 0);
        zip_int64_t got = zip_fread(f, bytes->data(), st.size);
        unsigned char extra;
        zip_int64_t tail = zip_fread(f, &extra, 1);
        ok = zip_fclose(f) == 0 && got == zip_int64_t(st.size) && tail == 0;
    }
    // Must come before the return, because the archive still reads from the local vector inner.
    zip_discard(zip);
    return ok;
}
