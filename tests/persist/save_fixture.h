// A rules fixture with its own folder for save files, and helpers to read and change them.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/fields.h"
#include "persist/save_game.h"
#include "tests/support/rules_fixture.h"
#include "tests/support/test_folder.h"

class SaveTest : public RulesTest {
  protected:
    void SetUp() override {
        RulesTest::SetUp();
        folder = TestFolderName("kosmar-saves-").string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        game->executableFolder = folder;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        RulesTest::TearDown();
    }

    std::string Path(const std::string& name) const { return JoinPath(folder, name); }
    std::string SavPath() const { return Path("Kosmar.sav"); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A new file of that name: an old one is removed first, since it may share its data with
    // another name (the previous save is a hard link).
    void Write(const std::string& name, const std::string& bytes) const {
        std::filesystem::remove(Path(name));
        std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << bytes;
    }

    // Saves the game as it stands under the area and sector given.
    int SaveAs(const std::string& area, int32_t sector) {
        game->areaName = area;
        game->sectorNumber = sector;
        return SaveGame(SavPath());
    }
    // The check-only load of a file in the folder.
    int Check(const std::string& name, std::string* area = nullptr, int32_t* sector = nullptr) {
        return LoadGame(Path(name), false, area, sector);
    }

    // The lines of a file split at CR LF (the last, empty piece after the final break dropped).
    static std::vector<std::string> SplitLines(const std::string& text) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
            lines.push_back(text.substr(start, at - start));
        if (start < text.size())
            lines.push_back(text.substr(start));
        return lines;
    }
    static std::string JoinLines(const std::vector<std::string>& lines,
                                 const char* lineEnd = "\r\n") {
        std::string text;
        for (const std::string& line : lines) text += line + lineEnd;
        return text;
    }

    std::string folder;
};
