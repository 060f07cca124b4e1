// Bitmap fonts: glyphs rendered with FreeType's hinting into one atlas per font.
#include "tools/assetgen/fonts.h"

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include "tools/assetgen/paint.h"

namespace {

struct CELL {
    int code;
    int width = 0, pre = 0, post = 0;  // bitmap width, left bearing, what remains of the advance
    int top = 0;                       // rows above the baseline
    int rows = 0;
    std::vector<uint8_t> coverage;  // rows x width
    int atlasX = 0, atlasY = 0;
};

// The characters whose full height must fit the line; the rest may lose a row of an accent.
bool MustFit(int code) {
    return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z') ||
           (code >= '0' && code <= '9') || std::strchr(".,:;!?'\"-+%/*=#&", code) != nullptr;
}

bool RenderCell(FT_Face face, int code, int ppem, CELL* cell) {
    if (FT_Set_Pixel_Sizes(face, 0, ppem) != 0 ||
        FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) {
        return false;
    }
    *cell = CELL{};
    cell->code = code;
    FT_GlyphSlot g = face->glyph;
    int advance = static_cast<int>((g->advance.x + 32) >> 6);
    cell->width = static_cast<int>(g->bitmap.width);
    cell->rows = static_cast<int>(g->bitmap.rows);
    cell->top = g->bitmap_top;
    cell->pre = g->bitmap_left;
    if (cell->width == 0) {  // blanks: a transparent cell as wide as the advance
        cell->width = std::max(advance, 1);
        cell->pre = 0;
        cell->rows = 0;
    }
    cell->post = advance - cell->pre - cell->width;
    cell->coverage.assign(static_cast<size_t>(cell->rows) * cell->width, 0);
    for (int y = 0; y < cell->rows; y++) {
        for (int x = 0; x < static_cast<int>(g->bitmap.width); x++) {
            cell->coverage[y * cell->width + x] = g->bitmap.buffer[y * g->bitmap.pitch + x];
        }
    }
    return true;
}

bool RenderCells(FT_Face face, int ppem, std::vector<CELL>* cells) {
    cells->clear();
    for (int code = 32; code <= 255; code++) {
        if (code >= 127 && code < 160) {
            continue;  // Latin-1 has no printable characters here
        }
        CELL cell;
        // The soft hyphen shows as a hyphen where a line is broken; some faces leave it empty.
        if (!RenderCell(face, code == 0xAD ? '-' : code, ppem, &cell)) {
            return false;
        }
        cell.code = code;
        cells->push_back(std::move(cell));
    }
    return true;
}

bool Fits(const CELL& c, int baseline, int height) {
    return c.rows == 0 || (c.top <= baseline && c.rows - c.top <= height - baseline);
}

}  // namespace

ASSET_RESULT MakeFont(const std::string& fontDir, const FONT_SPEC& spec) {
    ASSET_RESULT result;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string path = fontDir + "/" + spec.faceFile;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        result.error = std::string(spec.fntName) + ": cannot load the face " + path;
        if (library) {
            FT_Done_FreeType(library);
        }
        return result;
    }
    const int height = spec.maxLineHeight;
    std::vector<CELL> cells;
    int baseline = 0, ppem = height;
    for (; ppem >= 6; ppem--) {
        if (!RenderCells(face, ppem, &cells)) {
            continue;
        }
        int above = 0, below = 0;
        for (const CELL& c : cells) {
            if (MustFit(c.code) && c.rows > 0) {
                above = std::max(above, c.top);
                below = std::max(below, c.rows - c.top);
            }
        }
        if (above + below <= height) {
            // Spare rows go above the capitals, where Latin-1 accents need them.
            baseline = height - below;
            break;
        }
    }
    // Accented capitals and the tallest marks would lose their accents at the line's size;
    // they are drawn a little smaller instead, so that "\xC9" still differs from "E".
    for (CELL& c : cells) {
        for (int smaller = ppem - 1; !Fits(c, baseline, height) && smaller >= ppem * 2 / 3;
             smaller--) {
            CELL again;
            if (RenderCell(face, c.code, smaller, &again) && Fits(again, baseline, height)) {
                c = std::move(again);
            }
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (ppem < 6 || cells.empty()) {
        result.error = std::string(spec.fntName) + ": no size of " + spec.faceFile +
                       " fits a line height of " + std::to_string(height);
        return result;
    }
    // Shelf packing into a 256-pixel-wide atlas, one pixel apart so filtering never bleeds.
    const int atlasWidth = 256;
    int x = 1, y = 1;
    for (CELL& c : cells) {
        if (x + c.width + 1 > atlasWidth) {
            x = 1;
            y += height + 1;
        }
        c.atlasX = x;
        c.atlasY = y;
        x += c.width + 1;
    }
    int atlasHeight = y + height + 1;
    cairo_surface_t* surface = NewSurface(atlasWidth, atlasHeight);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (const CELL& c : cells) {
        for (int gy = 0; gy < c.rows; gy++) {
            int line = baseline - c.top + gy;  // row within the line
            if (line < 0 || line >= height) {
                continue;  // the few accents that do not fit lose their outer row
            }
            auto* row = reinterpret_cast<uint32_t*>(data + (c.atlasY + line) * stride);
            for (int gx = 0; gx < c.width; gx++) {
                uint32_t a = c.coverage[gy * c.width + gx];
                row[c.atlasX + gx] = (a << 24) | (a << 16) | (a << 8) | a;  // white, premultiplied
            }
        }
    }
    cairo_surface_mark_dirty(surface);
    ASSET_FILE png;
    png.name = EntryName(spec.pngName);
    png.compress = false;
    bool ok = SurfaceToPng(surface, &png.bytes);
    cairo_surface_destroy(surface);
    if (!ok) {
        result.error = std::string(spec.pngName) + ": cannot encode the atlas";
        return result;
    }
    std::ostringstream fnt;
    fnt << "kosmarfont 1\n"
        << "# " << spec.faceFile << " at " << ppem << " pixels, baseline at row " << baseline
        << "\n"
        << "texture " << spec.pngName << "\n"
        << "height " << height << "\n"
        << "tracking 0\n";
    for (const CELL& c : cells) {
        fnt << "glyph " << c.code << " " << c.atlasX << " " << c.atlasY << " " << c.width << " "
            << height << " " << c.pre << " " << c.post + spec.tracking << "\n";
    }
    ASSET_FILE text;
    text.name = EntryName(spec.fntName);
    std::string s = fnt.str();
    text.bytes.assign(s.begin(), s.end());
    result.files.push_back(std::move(text));
    result.files.push_back(std::move(png));
    return result;
}
