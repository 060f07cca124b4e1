// Reading entries of AES-encrypted zip packs through libzip.
#include "engine/packs.h"

#include <zip.h>

#include <new>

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
    int error = 0;
    zip_t* archive = zip_open(filename, ZIP_RDONLY, &error);
    if (archive == nullptr)
        return false;
    packs_.push_back(Pack{archive, password != nullptr ? password : ""});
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
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(pack.archive, zip_uint64_t(index), 0, &st) != 0 ||
            (st.valid & ZIP_STAT_SIZE) == 0 || st.size > (zip_uint64_t(1) << 31)) {
            return false;
        }
        const char* password = pack.password.empty() ? nullptr : pack.password.c_str();
        zip_file_t* file =
            zip_fopen_index_encrypted(pack.archive, zip_uint64_t(index), 0, password);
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
    return false;
}
