// Fuzz target: any file contents, checked and then loaded in full, give one of the result codes
// without a crash or a sanitizer report, and the two kinds of load agree.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "persist/save_game.h"
#include "world/game_state.h"

namespace {

std::string g_path;

bool ValidCode(int code) {
    return code >= LOAD_OK && code <= LOAD_FEW_ACHIEVEMENTS;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    NewGameState();
    // Every input goes through a real file; memory-backed where the system has it.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::is_directory("/dev/shm", error)
                                             ? std::filesystem::path("/dev/shm")
                                             : std::filesystem::temp_directory_path();
    g_path = (folder / ("kosmar-fuzz-load-" + std::to_string(::getpid()) + ".sav")).string();
    std::atexit([] { std::remove(g_path.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(g_path.c_str(), "wb");
    if (f == nullptr)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);

    std::string area;
    int32_t sector = -1;
    const int check = LoadGame(g_path, false, &area, &sector);
    if (!ValidCode(check))
        std::abort();
    if (check == LOAD_OK && (area.empty() || sector < 1 || sector > 99))
        std::abort();

    std::string fullArea;
    int32_t fullSector = -1;
    const int full = LoadGame(g_path, true, &fullArea, &fullSector);
    if (!ValidCode(full))
        std::abort();
    // A full load reads what a check reads, and may also refuse a kind it does not know (9, 10)
    // once the header has passed, before it reaches the lines a check would refuse.
    const bool unknownKind = full == LOAD_UNKNOWN_ITEM || full == LOAD_UNKNOWN_ACHIEVEMENT;
    const bool agree =
        full == check ||
        (unknownKind && (check == LOAD_OK || check == LOAD_FEW_ITEMS || check == LOAD_NO_CHECK ||
                         check == LOAD_CHECK_FAILED || check == LOAD_FEW_ACHIEVEMENTS));
    if (!agree || fullArea != area || fullSector != sector)
        std::abort();
    return 0;
}
