// Bitmap fonts: glyphs rendered with FreeType's hinting into one atlas per font and line size.
#include "tools/assetgen/fonts.h"

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include "tools/assetgen/face_files.h"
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

bool RenderCell(FT_Face face, int code, int ppem, int32_t loadFlags, CELL* cell) {
    if (FT_Set_Pixel_Sizes(face, 0, ppem) != 0 ||
        FT_Load_Char(face, code, FT_LOAD_RENDER | loadFlags) != 0) {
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
        const unsigned char* row = g->bitmap.buffer + y * g->bitmap.pitch;
        for (int x = 0; x < static_cast<int>(g->bitmap.width); x++) {
            cell->coverage[y * cell->width + x] = row[x];
        }
    }
    return true;
}

bool RenderCells(FT_Face face, int ppem, int32_t loadFlags, std::vector<CELL>* cells) {
    cells->clear();
    for (int code = 32; code <= 255; code++) {
        if (code >= 127 && code < 160) {
            continue;  // Latin-1 has no printable characters here
        }
        CELL cell;
        // The soft hyphen shows as a hyphen where a line is broken; some faces leave it empty.
        if (!RenderCell(face, code == 0xAD ? '-' : code, ppem, loadFlags, &cell)) {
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

// One atlas: every glyph at the largest pixel size whose letters, digits and common marks fit
// lines of `height` pixels.
struct ATLAS {
    std::vector<CELL> cells;
    int ppem = 0, baseline = 0;
    int line = 0;    // the line height it is drawn for
    int height = 0;  // of its cells
    std::string face;
    std::vector<uint8_t> png;
};

std::string DrawAtlas(const std::string& fontDir, const char* faceFile, int height,
                      int32_t loadFlags, ATLAS* atlas) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || !OpenFace(library, fontDir, faceFile, &face)) {
        if (library) {
            FT_Done_FreeType(library);
        }
        return "cannot load the face " + fontDir + "/" + faceFile;
    }
    atlas->face = faceFile;
    atlas->line = atlas->height = height;
    std::vector<CELL>& cells = atlas->cells;
    int baseline = 0, ppem = height;
    for (; ppem >= 4; ppem--) {
        if (!RenderCells(face, ppem, loadFlags, &cells)) {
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
            if (RenderCell(face, c.code, smaller, loadFlags, &again) &&
                Fits(again, baseline, height)) {
                c = std::move(again);
            }
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (ppem < 4 || cells.empty()) {
        return std::string("no size of ") + faceFile + " fits a line height of " +
               std::to_string(height);
    }
    atlas->ppem = ppem;
    atlas->baseline = baseline;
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
    bool ok = SurfaceToPng(surface, &atlas->png);
    cairo_surface_destroy(surface);
    return ok ? "" : "cannot encode the atlas";
}

// The advance of a glyph in its atlas with `tracking` added.
int Advance(const CELL& c, int tracking) {
    return c.pre + c.width + c.post + tracking;
}

// Text as the game prints it most, to weigh the letters by how often they are drawn.
constexpr const char* kSampleText =
    "Our galaxy is under attack by hostiles from unknown part of the universe. Energy Supply "
    "600/600 E (16 W) Damage: 5 Energy, Rate: 0.30 s, Fuel: 5 Energy, Weight 1 Armor Shield";

// The tracking that keeps a line of this size as long as the design size's line scaled to it,
// or a little shorter: each word starts where the design puts it, so a shorter line only
// widens its blanks, where a longer one would push its last word past the layout's edge.
int TrackingToMatch(const ATLAS& atlas, const ATLAS& design, int designTracking) {
    const double scale = double(atlas.line) / design.line;
    auto cell = [](const ATLAS& a, int code) -> const CELL* {
        for (const CELL& c : a.cells)
            if (c.code == code)
                return &c;
        return nullptr;
    };
    double designLength = 0, length = 0;
    int count = 0;
    for (const char* p = kSampleText; *p != 0; p++) {
        const CELL* d = cell(design, static_cast<unsigned char>(*p));
        const CELL* c = cell(atlas, static_cast<unsigned char>(*p));
        if (d != nullptr && c != nullptr) {
            designLength += Advance(*d, designTracking);
            length += Advance(*c, 0);
            count++;
        }
    }
    const double wanted = (designLength * scale - length) / std::max(count, 1);
    return std::clamp(static_cast<int>(std::floor(wanted + 0.2)), 0, 3);
}

void WriteGlyphs(std::ostringstream& fnt, const ATLAS& atlas, int tracking) {
    for (const CELL& c : atlas.cells) {
        fnt << "glyph " << c.code << " " << c.atlasX << " " << c.atlasY << " " << c.width << " "
            << atlas.height << " " << c.pre << " " << c.post + tracking << "\n";
    }
}

// The file name of the atlas for lines of `pixels` pixels: "graphics\font.png" gives
// "graphics\font@15.png".
std::string SizedName(const std::string& pngName, int pixels) {
    const size_t dot = pngName.rfind('.');
    return pngName.substr(0, dot) + "@" + std::to_string(pixels) + pngName.substr(dot);
}

}  // namespace

std::vector<int> FontSizes(const FONT_SPEC& spec) {
    std::vector<int> sizes;
    for (int pixels = spec.maxLineHeight / 2; pixels <= spec.maxLineHeight * 5 / 2; pixels++) {
        if (pixels != spec.maxLineHeight && pixels >= 5) {
            sizes.push_back(pixels);
        }
    }
    return sizes;
}

ASSET_RESULT MakeFont(const std::string& fontDir, const FONT_SPEC& spec) {
    ASSET_RESULT result;
    // The design size, as every layout of the game measures it.
    ATLAS design;
    std::string error =
        DrawAtlas(fontDir, spec.faceFile, spec.maxLineHeight, FT_LOAD_TARGET_NORMAL, &design);
    if (!error.empty()) {
        result.error = std::string(spec.fntName) + ": " + error;
        return result;
    }
    std::ostringstream fnt;
    fnt << "kosmarfont 1\n"
        << "# " << spec.faceFile << " at " << design.ppem << " pixels, baseline at row "
        << design.baseline << "\n"
        << "texture " << spec.pngName << "\n"
        << "height " << spec.maxLineHeight << "\n"
        << "tracking 0\n";
    WriteGlyphs(fnt, design, spec.tracking);
    ASSET_FILE png;
    png.name = EntryName(spec.pngName);
    png.compress = false;
    png.bytes = std::move(design.png);
    std::vector<ASSET_FILE> atlases;
    atlases.push_back(std::move(png));
    // The other sizes, each drawn for its own line height so that a window showing the game
    // larger or smaller draws every glyph pixel for pixel.
    for (int pixels : FontSizes(spec)) {
        const bool small =
            spec.smallFace != nullptr && pixels >= spec.smallFaceFrom && pixels <= spec.smallFaceTo;
        ATLAS atlas;
        error = DrawAtlas(fontDir, small ? spec.smallFace : spec.faceFile, pixels,
                          FT_LOAD_TARGET_NORMAL, &atlas);
        if (!error.empty()) {
            result.error =
                std::string(spec.fntName) + " at " + std::to_string(pixels) + ": " + error;
            return result;
        }
        // At the smallest lines a letter's strokes need a pixel of their own between letters,
        // even where that makes a line a few in a hundred longer than the design's.
        const int tracking = std::max(small ? 1 : 0, TrackingToMatch(atlas, design, spec.tracking));
        const std::string name = SizedName(spec.pngName, pixels);
        fnt << "size " << pixels << " " << name << "\n"
            << "# " << atlas.face << " at " << atlas.ppem << " pixels, baseline at row "
            << atlas.baseline << "\n"
            << "tracking 0\n";
        WriteGlyphs(fnt, atlas, tracking);
        ASSET_FILE sized;
        sized.name = EntryName(name);
        sized.compress = false;
        sized.bytes = std::move(atlas.png);
        atlases.push_back(std::move(sized));
    }
    ASSET_FILE text;
    text.name = EntryName(spec.fntName);
    std::string s = fnt.str();
    text.bytes.assign(s.begin(), s.end());
    result.files.push_back(std::move(text));
    for (ASSET_FILE& a : atlases) result.files.push_back(std::move(a));
    return result;
}
