// The contact sheet of all graphics records and the listing of the packs.
#include "tools/assetgen/review.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "data/graphics_def.h"
#include "tools/assetgen/pack.h"
#include "tools/assetgen/paint.h"

namespace {
// Produces two aids for checking the packs by eye: a picture of all graphics records and a text
// table of the entries. WriteContactSheet first lays out the cells, because the sheet's height
// must be known before its surface exists, then decodes each PNG from memory through ReadPng and
// draws its frame, circles, hot spot and name. WriteListing needs nothing from the sheet. Both
// return an empty text on success.
struct PNG_READER {
    const std::vector<uint8_t>* bytes;
    // Position of the next unread byte; Cairo asks for the PNG in pieces and ReadPng moves it on.
    size_t at = 0;
};
// Gives all the bytes asked for or fails. With 100 bytes and at 90, a request for 16 is an error,
// so a cut-off PNG ends in an error surface and not in a read past the vector.
cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<PNG_READER*>(closure);
    if (r->at + length > r->bytes->size()) {
        return CAIRO_STATUS_READ_ERROR;
    }
    std::copy_n(r->bytes->data() + r->at, length, data);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}
}  // namespace

std::string WriteContactSheet(const std::string& path, const std::string& fontDir,
                              const std::vector<const ASSET_FILE*>& graphicsFiles) {
    std::map<std::string, const ASSET_FILE*> byName;
    for (const ASSET_FILE* f : graphicsFiles) {
        byName[f->name] = f;
    }
    // Lay the records out in rows, each cell as wide as its picture or its caption.
    const int sheetWidth = 1400, caption = 12, pad = 8;
    struct PLACE {
        const GRAPHICS_DEF* def;
        int x, y, cellW;
    };
    std::vector<PLACE> places;
    int x = pad, y = pad, rowHeight = 0;
    // The table ends with a record whose name is empty.
    for (const GRAPHICS_DEF* d = GRAPHICS_TABLE; d->name[0]; d++) {
        // A 16 x 16 picture is shown at 48 x 48, one 17 wide at its own size. The drawing loop
        // repeats this rule and must agree with it, or pictures leave their cells.
        int scale = (d->width <= 16 && d->height <= 16) ? 3 : 1;  // small ones enlarged
        // A caption is reckoned at 6 pixels a letter: a 16 pixel picture with a name of 10 letters
        // needs max(48, 60) + 8 = 68.
        int cellW = std::max(d->width * scale, static_cast<int>(std::strlen(d->name)) * 6) + pad;
        int cellH = d->height * scale + caption + pad;
        if (x + cellW > sheetWidth) {
            x = pad;
            y += rowHeight;
            rowHeight = 0;
        }
        places.push_back({d, x, y, cellW});
        x += cellW;
        rowHeight = std::max(rowHeight, cellH);
    }
    // The last row is never wrapped, so its height has not been added to y yet.
    int sheetHeight = y + rowHeight + pad;
    cairo_surface_t* sheet = NewSurface(sheetWidth, sheetHeight);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.03, 0.04, 0.08);
    cairo_paint(cr);
    std::string error;
    for (const PLACE& p : places) {
        const GRAPHICS_DEF* d = p.def;
        int scale = (d->width <= 16 && d->height <= 16) ? 3 : 1;
        auto it = byName.find(EntryName(d->file));
        if (it == byName.end()) {
            error = std::string(d->file) + ": missing from the graphics pack";
            // Leaves just the loop, so the context and the sheet are still released below.
            break;
        }
        PNG_READER reader{&it->second->bytes};
        cairo_surface_t* pic = cairo_image_surface_create_from_png_stream(ReadPng, &reader);
        if (cairo_surface_status(pic) != CAIRO_STATUS_SUCCESS) {
            // Cairo returns an error surface rather than null, and it is released like any other.
            cairo_surface_destroy(pic);
            error = std::string(d->file) + ": cannot be read back as PNG";
            break;
        }
        // The scale must end with the picture; otherwise the frame and circles, which multiply by
        // scale themselves, would be enlarged twice.
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y + caption);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, pic, 0, 0);
        // The filter belongs to the source pattern, so it is set after the source. It keeps
        // enlarged pixels sharp.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(pic);
        // Frame, hot spot and circles.
        cairo_set_line_width(cr, 1);
        cairo_set_source_rgba(cr, 0.4, 0.4, 0.5, 0.5);
        // The half-pixel offset puts the one-pixel line on whole pixels just outside the picture.
        // Drawing the frame first also matters: its stroke clears the point left by the previous
        // caption, from which cairo_arc would otherwise draw a line.
        cairo_rectangle(cr, p.x - 0.5, p.y + caption - 0.5, d->width * scale + 1,
                        d->height * scale + 1);
        cairo_stroke(cr);
        for (int c = 0; c < d->circleCount; c++) {
            const GRAPHICS_CIRCLE_DEF& k = d->circles[c];
            // Circles are given in picture pixels: at scale 3, a radius of 5 at (8, 8) is drawn
            // with radius 15 at (24, 24).
            cairo_arc(cr, p.x + k.x * scale, p.y + caption + k.y * scale, k.radius * scale, 0,
                      2 * M_PI);
            cairo_set_source_rgba(cr, 0.2, 1, 0.3, 0.8);
            cairo_stroke(cr);
        }
        cairo_arc(cr, p.x + d->hotX * scale, p.y + caption + d->hotY * scale, 1.5, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 1, 0.3, 0.9);
        cairo_fill(cr);
        // Without the font the sheet is still written, only with no captions.
        if (SetFace(cr, fontDir, "truetype/dejavu/DejaVuSansCondensed.ttf", 9)) {
            cairo_move_to(cr, p.x, p.y + 9);
            cairo_set_source_rgb(cr, 0.8, 0.85, 0.9);
            cairo_show_text(cr, d->name);
        }
    }
    cairo_destroy(cr);
    // After an error no sheet is written, and the success status keeps the first message from
    // being replaced.
    cairo_status_t written =
        error.empty() ? cairo_surface_write_to_png(sheet, path.c_str()) : CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    if (error.empty() && written != CAIRO_STATUS_SUCCESS) {
        error = "cannot write the contact sheet " + path;
    }
    return error;
}

std::string WriteListing(
    const std::string& path,
    const std::vector<std::pair<std::string, std::vector<const ASSET_FILE*>>>& packs) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        return "cannot write the listing " + path;
    }
    std::fprintf(f, "# pack\tentry\tbytes\tcrc32\tLUFS\tpeak dBFS (sounds)\n");
    for (const auto& pack : packs) {
        for (const ASSET_FILE* file : pack.second) {
            std::fprintf(f, "%s\t%s\t%zu\t%08x", pack.first.c_str(), file->name.c_str(),
                         file->bytes.size(), Crc32(file->bytes));
            // Sounds get two more columns; other entries end after the checksum.
            if (file->sound)
                std::fprintf(f, "\t%.1f\t%.1f", file->lufs, file->peakDbfs);
            std::fprintf(f, "\n");
        }
    }
    // Buffered lines may reach the disk only when the file is closed, so a full disk can first
    // show here.
    return std::fclose(f) == 0 ? "" : "cannot write the listing " + path;
}
