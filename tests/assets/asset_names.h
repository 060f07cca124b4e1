// The files the game loads from its packs, as the game names them, and the packs' location.
#pragma once

#include <string>
#include <vector>

#include <zip.h>

// Folder of the built packs and the generator program.
std::string PackFolder();
std::string GeneratorPath();
std::string PackPasswordForTests();

// Particle definitions and sounds in the game's load order (the graphics files come from the
// catalogue itself).
const std::vector<std::string>& ParticleFiles();
const std::vector<std::string>& SoundFiles();
// Distinct texture files of the catalogue, in first-use order.
std::vector<std::string> CatalogueFiles();

// Entry name of a game file name.
std::string Entry(const std::string& gameName);

// How long a sound may be, from its name: effects under 3 s, the ambient tones 1 to 4 s, the
// two loops at least 30 s, the fanfare and the jingle a few seconds.
void LengthBounds(const std::string& file, double* lo, double* hi);
bool IsLoop(const std::string& file);

// What a pack's outer zip shows without the password: its entry count and its first entry.
struct LOCK_INFO {
    int entries = -1;
    std::string name;
    int encryption = -1, method = -1;
};
// Unlocks a pack through libzip into the bytes of its inner zip; false for a wrong password or
// damaged data. With info, also says what the outer zip shows.
bool UnlockPack(const std::string& pack, const std::string& password,
                std::vector<unsigned char>* inner, LOCK_INFO* info);
// Opens an unlocked pack's inner zip over its bytes, which must outlive the archive; null when
// they are no zip. The caller discards it.
zip_t* OpenInner(const std::vector<unsigned char>& inner);
// Reads one entry of a pack with a password; false if it cannot be opened or read whole.
bool ReadEntry(const std::string& pack, const std::string& entry, const std::string& password,
               std::vector<unsigned char>* bytes);
