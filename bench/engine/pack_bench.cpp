// Opening the built packs: the AES lock through OpenSSL and through libzip, and whole packs read
// out and decoded by the engine's workers as the game's start-up has them.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/build_password.h"
#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "engine/pack_lock.h"

namespace {

// Three timings share this table: each benchmark's argument is an index into it, 0 for graphics
// and 1 for sound. The first decrypts a pack's entry from bytes already in memory, the second has
// libzip open the file and read the same entry, and the third goes through the engine until every
// listed asset has been loaded. All take the password from BuildPackPassword, and they report an
// error instead of a time when a pack cannot be opened.
const char* const kPacks[] = {"Graphics.paq", "Sound.paq"};

std::string PackPath(int pack) {
    // The index is not checked, so only 0 and 1 may be passed.
    return std::string(KOSMAR_PACK_DIR) + "/" + kPacks[pack];
}

// The locked entry's raw bytes.
std::vector<unsigned char> RawEntry(const std::string& path) {
    std::vector<unsigned char> raw;
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    zip_stat_t st;
    if (archive != nullptr && zip_stat_index(archive, 0, 0, &st) == 0) {
        // This flag makes libzip hand over the stored bytes still encrypted, so no password is
        // needed and the length to expect is comp_size, not size.
        zip_file_t* file = zip_fopen_index(archive, 0, ZIP_FL_ENCRYPTED);
        raw.resize(st.comp_size);
        // A short read empties the buffer, so a caller gets the whole entry or nothing.
        if (file == nullptr ||
            zip_fread(file, raw.data(), st.comp_size) != zip_int64_t(st.comp_size))
            raw.clear();
        if (file != nullptr)
            zip_fclose(file);
    }
    if (archive != nullptr)
        zip_discard(archive);
    return raw;
}

// The pack is read once before the loop, so disk access and zip parsing stay out of the time.
void BM_UnlockWithOpenSsl(benchmark::State& state) {
    const std::vector<unsigned char> raw = RawEntry(PackPath(int(state.range(0))));
    const std::string password = BuildPackPassword();
    std::vector<unsigned char> plain;
    for (auto _ : state) {
        // A range-for over the state does not end by itself after SkipWithError, so the function
        // has to return here.
        if (!hgeUnlockAes256(raw.data(), raw.size(), password, &plain))
            return state.SkipWithError("cannot unlock (are the packs built?)");
        benchmark::DoNotOptimize(plain.data());
    }
    // The rate counts locked bytes: 10 passes over a 4,000,000-byte entry give 40,000,000.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(raw.size()));
}
BENCHMARK(BM_UnlockWithOpenSsl)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// libzip's own WinZip AES reading, which runs the cipher one block per call.
void BM_UnlockWithLibzip(benchmark::State& state) {
    const std::string path = PackPath(int(state.range(0)));
    const std::string password = BuildPackPassword();
    std::vector<unsigned char> plain;
    for (auto _ : state) {
        int error = 0;
        // Opening and closing are inside the loop, so this time includes them, unlike the OpenSSL
        // one.
        zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
        zip_stat_t st;
        zip_file_t* file = nullptr;
        // The order matters: st is filled only once the archive is open, and file stays null
        // unless both earlier steps succeed.
        if (archive == nullptr || zip_stat_index(archive, 0, 0, &st) != 0 ||
            (file = zip_fopen_index_encrypted(archive, 0, 0, password.c_str())) == nullptr) {
            if (archive != nullptr)
                zip_discard(archive);
            return state.SkipWithError("cannot open (are the packs built?)");
        }
        // Only the first pass allocates; later ones find the size already right.
        plain.resize(st.size);
        benchmark::DoNotOptimize(zip_fread(file, plain.data(), st.size));
        zip_fclose(file);
        zip_discard(archive);
    }
}
BENCHMARK(BM_UnlockWithLibzip)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The entry names of a pack, from the generator's listing.
std::vector<std::string> EntriesOf(int pack) {
    std::ifstream in(std::string(KOSMAR_PACK_DIR) + "/assets_listing.txt");
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string file, entry;
        // Fields are separated by tabs: a line starting "Sound.paq", tab, "a.wav" adds "a.wav" for
        // pack 1 and nothing for pack 0. Lines with fewer than two fields are passed over.
        if (std::getline(fields, file, '\t') && std::getline(fields, entry, '\t') &&
            file == kPacks[pack])
            names.push_back(entry);
    }
    return names;
}

// Prepared, attached, and every entry loaded as the game loads it (pictures as textures,
// sounds as effects, the rest as bytes), on the headless engine.
void BM_PackToLoadedAssets(benchmark::State& state) {
    const int pack = int(state.range(0));
    const std::vector<std::string> names = EntriesOf(pack);
    const std::string path = PackPath(pack), password = BuildPackPassword();
    hgeUseHeadless(true, 0);
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_Initiate();
    for (auto _ : state) {
        hge->Resource_PreparePack(path.c_str(), password.c_str());
        // An empty list, as from an absent listing, counts as failure; otherwise the loop would
        // time attaching alone.
        if (!hge->Resource_AttachPack(path.c_str(), password.c_str()) || names.empty()) {
            state.SkipWithError("cannot attach (are the packs built?)");
            break;
        }
        for (const std::string& name : names) {
            bool loaded = false;
            if (name.ends_with(".png")) {
                HTEXTURE t = hge->Texture_Load(name.c_str(), 0, false);
                loaded = t != 0;
                // Each asset is released before the next is loaded, so the time includes the
                // release.
                hge->Texture_Free(t);
            } else if (name.ends_with(".wav") || name.ends_with(".mp3")) {
                HEFFECT e = hge->Effect_Load(name.c_str(), 0);
                loaded = e != 0;
                hge->Effect_Free(e);
            } else {
                std::size_t size = 0;
                void* data = hge->Resource_Load(name.c_str(), &size);
                loaded = data != nullptr;
                hge->Resource_Free(data);
            }
            if (!loaded) {
                state.SkipWithError(("cannot load " + name).c_str());
                break;
            }
        }
        // Detaching lets the next pass prepare and attach the pack anew.
        hge->Resource_RemoveAllPacks();
    }
    hge->System_Shutdown();
    hge->Release();
}
// Wall-clock time is used because work done on other threads does not show in this thread's CPU
// time.
BENCHMARK(BM_PackToLoadedAssets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
