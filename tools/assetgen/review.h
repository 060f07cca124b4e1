// Review aids written beside the packs: the contact sheet and the listing of every entry.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/assetgen.h"

// Every graphics record at its size on a dark ground with its name and circles; empty text on
// success.
std::string WriteContactSheet(const std::string& path, const std::string& fontDir,
                              const std::vector<const ASSET_FILE*>& graphicsFiles);

// One line per entry of each pack: pack, entry, size in bytes, CRC-32, and for a sound its
// integrated loudness in LUFS and peak in dBFS.
std::string WriteListing(
    const std::string& path,
    const std::vector<std::pair<std::string, std::vector<const ASSET_FILE*>>>& packs);
