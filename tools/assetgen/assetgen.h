// Shared types of the asset generator: one produced file and the error text that names it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One file bound for a pack, named as the pack entry ("graphics/ship.png").
struct ASSET_FILE {
    std::string name;
    std::vector<uint8_t> bytes;
    bool compress = true;  // PNG and MP3 are already compressed and are stored as they are
    // Sounds only: integrated loudness in LUFS and peak in dBFS of the samples encoded.
    bool sound = false;
    double lufs = 0, peakDbfs = 0;
};

// A generator step's outcome: empty error means success. The error names the asset.
struct ASSET_RESULT {
    std::vector<ASSET_FILE> files;
    std::string error;
};

// Entry name of a game file name: backslashes become slashes.
std::string EntryName(const std::string& gameName);
