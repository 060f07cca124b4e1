// Writing the encrypted resource packs and the listing of their entries.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/assetgen.h"

// The four-character pack password built from the shared letter positions.
std::string PackPassword();

// The name of a pack's only entry.
constexpr const char* PACK_CONTENTS_NAME = "contents.zip";

// Writes every file into an inner zip (deflated or stored as the file asks) and locks that as
// the only entry of a zip at path, AES-256 encrypted with password, with a fixed time stamp and
// a salt sequence of the pack's own so that the same files give the same bytes. Writes to
// path + ".tmp" and renames it over path only when the whole archive is complete. Returns an
// empty text on success, else what failed.
std::string WritePack(const std::string& path, const std::string& password,
                      const std::vector<const ASSET_FILE*>& files);

// Whether the last WritePack on this thread drew its salts from our sequence (libzip called our
// salt source); false means the pack bytes differ between runs although the content does not.
bool PackSaltsWereOurs();

// CRC-32 of a block, as zip uses it.
uint32_t Crc32(const std::vector<uint8_t>& bytes);
