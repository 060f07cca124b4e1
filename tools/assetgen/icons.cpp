// The desktop icons: the ship drawn large over a dark blue badge with a few stars and a glow.
#include "tools/assetgen/icons.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "tools/assetgen/art.h"
#include "tools/assetgen/paint.h"

namespace {

// Sizes the freedesktop icon theme folders take; 48 is the theme's base size, the one a desktop
// falls back on.
constexpr int kSizes[] = {32, 48, 64, 128, 256};

// The ship's own frame, as the graphics catalogue gives it.
constexpr int kShipWidth = 64, kShipHeight = 62;

// Stars of the badge, in units of the icon size: x, y, radius.
constexpr double kStars[][3] = {{0.28, 0.22, 0.012}, {0.70, 0.18, 0.009}, {0.80, 0.40, 0.011},
                                {0.18, 0.46, 0.008}, {0.62, 0.30, 0.006}, {0.36, 0.14, 0.007}};

void DrawBadge(cairo_t* cr, int size) {
    const double c = size * 0.5, r = size * 0.48;
    cairo_pattern_t* sky = cairo_pattern_create_radial(c, c * 0.8, r * 0.1, c, c, r);
    cairo_pattern_add_color_stop_rgba(sky, 0, 0.10, 0.16, 0.38, 1);
    cairo_pattern_add_color_stop_rgba(sky, 1, 0.02, 0.03, 0.10, 1);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_set_source(cr, sky);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    cairo_set_source_rgba(cr, 0.45, 0.70, 1.0, 0.9);
    cairo_set_line_width(cr, std::max(1.0, size / 40.0));
    cairo_stroke(cr);
    for (const auto& s : kStars) {
        cairo_arc(cr, s[0] * size, s[1] * size, std::max(0.6, s[2] * size), 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_fill(cr);
    }
    // The engines' glow under the ship.
    cairo_pattern_t* glow =
        cairo_pattern_create_radial(c, size * 0.80, 0, c, size * 0.80, size * 0.22);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.65, 0.25, 0.7);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.40, 0.10, 0);
    cairo_arc(cr, c, size * 0.80, size * 0.22, 0, 2 * M_PI);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

}  // namespace

std::string WriteIcons(const std::string& folder) {
    for (int size : kSizes) {
        cairo_surface_t* surface = NewSurface(size, size);
        cairo_t* cr = cairo_create(surface);
        DrawBadge(cr, size);
        // The ship fills most of the badge; drawn at its own frame size and scaled.
        const double scale = size * 0.70 / kShipWidth;
        cairo_save(cr);
        cairo_translate(cr, (size - kShipWidth * scale) * 0.5, (size - kShipHeight * scale) * 0.52);
        cairo_scale(cr, scale, scale);
        DrawCraft("ship", cr, kShipWidth, kShipHeight);
        cairo_restore(cr);
        cairo_status_t status = cairo_status(cr);
        cairo_destroy(cr);
        std::vector<uint8_t> png;
        bool encoded = status == CAIRO_STATUS_SUCCESS && SurfaceToPng(surface, &png);
        cairo_surface_destroy(surface);
        const std::string path = folder + "/kosmar-" + std::to_string(size) + ".png";
        if (!encoded)
            return path + ": cannot draw the icon";
        FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr)
            return path + ": cannot write the icon";
        bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
        written = std::fclose(f) == 0 && written;
        if (!written)
            return path + ": cannot write the icon";
    }
    return "";
}
