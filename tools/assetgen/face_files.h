// The faces the generator opens from the system's font folder, and the list of them it leaves.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

// Opens FONT_DIR/FILE with FreeType and notes its path, opened or not, as a file the build reads
// from outside the sources.
bool OpenFace(FT_Library library, const std::string& fontDir, const std::string& file,
              FT_Face* face);

// Writes every path noted so far, sorted, one a line (empty text on success). A test of the
// build holds each to a Debian package that the project's install lists name, so a face that a
// machine has only by chance is found before a fresh machine fails to build.
std::string WriteFacesRead(const std::string& path);
