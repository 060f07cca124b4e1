// A fresh executable folder for a game run by a test: its own saves, the packs linked beside them.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

// Makes "kosmar-NAME-XXXXXX" under the temporary folder with both packs of packFolder linked in
// (copied where links cannot be made), so the saves of one run never touch another's. Empty text
// when the folder cannot be made. The caller removes it.
inline std::string MakeGameFolder(const std::string& name, const std::string& packFolder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string pattern = fs::temp_directory_path(ec) / ("kosmar-" + name + "-XXXXXX");
    if (ec || mkdtemp(pattern.data()) == nullptr)
        return "";
    for (const char* pack : {"Graphics.paq", "Sound.paq"}) {
        fs::path from = fs::path(packFolder) / pack, to = fs::path(pattern) / pack;
        fs::create_symlink(fs::absolute(from, ec), to, ec);
        if (ec)
            fs::copy_file(from, to, ec);
    }
    return pattern;
}
