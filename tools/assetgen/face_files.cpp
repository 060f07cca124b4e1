// The faces the generator opens from the system's font folder, and the list of them it leaves.
#include "tools/assetgen/face_files.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>

namespace {

struct FACES_READ {
    std::mutex lock;  // fonts and pictures are made on worker threads
    std::set<std::string> paths;
};
FACES_READ& FacesRead() {
    static FACES_READ read;
    return read;
}

}  // namespace

bool OpenFace(FT_Library library, const std::string& fontDir, const std::string& file,
              FT_Face* face) {
    const std::string path = (std::filesystem::path(fontDir) / file).lexically_normal().string();
    {
        FACES_READ& read = FacesRead();
        std::lock_guard<std::mutex> guard(read.lock);
        read.paths.insert(path);
    }
    return FT_New_Face(library, path.c_str(), 0, face) == 0;
}

std::string WriteFacesRead(const std::string& path) {
    FACES_READ& read = FacesRead();
    std::lock_guard<std::mutex> guard(read.lock);
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        return "cannot write " + path;
    }
    for (const std::string& face : read.paths) std::fprintf(f, "%s\n", face.c_str());
    return std::fclose(f) == 0 ? "" : "cannot write " + path;
}
