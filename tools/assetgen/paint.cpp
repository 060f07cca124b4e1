// Drawing helpers: lit metal hulls, glass, glow and text over Cairo.
#include "tools/assetgen/paint.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "tools/assetgen/face_files.h"

// t is not clamped: 0 gives a, 1 gives b, and values outside that range run past the ends. A
// channel going from 0.2 to 0.6 at t 0.25 becomes 0.3.
RGB Mix(RGB a, RGB b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

RGB Scale(RGB a, double k) {
    auto c = [k](double v) { return std::clamp(v * k, 0.0, 1.0); };
    return {c(a.r), c(a.g), c(a.b)};
}

// The context is borrowed: no reference is taken, so it must outlive the painter. The round line
// join set here stays on the context for later strokes.
PAINTER::PAINTER(cairo_t* cr, int width, int height, const PALETTE& palette)
    : cr_(cr), width_(width), height_(height), cx_(width / 2.0), pal_(palette) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
}

void PAINTER::HullPath(std::initializer_list<PT> half) {
    cairo_new_path(cr_);
    bool first = true;
    for (const PT& p : half) {
        if (first) {
            cairo_move_to(cr_, cx_ + p.x, p.y);
            first = false;
        } else {
            cairo_line_to(cr_, cx_ + p.x, p.y);
        }
    }
    // The left side is walked backwards so that the outline goes down the right and up the left
    // without crossing itself. With cx 32, the points (0, 2), (10, 30) become (32, 2), (42, 30),
    // (22, 30), (32, 2).
    for (auto it = std::rbegin(half); it != std::rend(half); ++it) {
        cairo_line_to(cr_, cx_ - it->x, it->y);
    }
    cairo_close_path(cr_);
}

// Fills the current path with a horizontal gradient between two absolute x positions, brightest
// about a third of the way from the left. The path is preserved because callers stroke the same
// outline with Rim next.
void PAINTER::MetalFill(double x0, double x1, double shade) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
    RGB d = Scale(pal_.dark, shade), b = Scale(pal_.base, shade), l = Scale(pal_.light, shade);
    cairo_pattern_add_color_stop_rgb(g, 0.0, d.r, d.g, d.b);
    cairo_pattern_add_color_stop_rgb(g, 0.32, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, b.r, b.g, b.b);
    cairo_pattern_add_color_stop_rgb(g, 1.0, d.r * 0.7, d.g * 0.7, d.b * 0.7);
    cairo_set_source(cr_, g);
    cairo_fill_preserve(cr_);
    cairo_pattern_destroy(g);
}

// Strokes the path MetalFill left behind and clears it, so it has to come last. The default alpha
// 0.7 ends up as 0.385.
void PAINTER::Rim(double alpha) {
    RGB l = pal_.light;
    cairo_set_source_rgba(cr_, l.r, l.g, l.b, alpha * 0.55);
    cairo_set_line_width(cr_, 0.9);
    cairo_stroke(cr_);
}

void PAINTER::Hull(std::initializer_list<PT> half, double shade) {
    // Starting at 1 keeps the gradient from having zero width when all points lie on the centre
    // line.
    double w = 1;
    for (const PT& p : half) {
        w = std::max(w, std::fabs(p.x));
    }
    HullPath(half);
    MetalFill(cx_ - w, cx_ + w, shade);
    Rim();
}

// The extents are measured on the mirrored points, so the gradient runs left to right on both
// wings instead of being mirrored. With cx 32 and offsets 10 to 25, the right wing spans 42 to 57
// and the left 7 to 22.
void PAINTER::Wing(std::initializer_list<PT> right, double shade) {
    for (int side = 1; side >= -1; side -= 2) {
        cairo_new_path(cr_);
        double x0 = 1e9, x1 = -1e9;
        bool first = true;
        for (const PT& p : right) {
            double x = cx_ + side * p.x;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            if (first) {
                cairo_move_to(cr_, x, p.y);
                first = false;
            } else {
                cairo_line_to(cr_, x, p.y);
            }
        }
        cairo_close_path(cr_);
        // Light falls from the upper left, so the left wing is the brighter one.
        MetalFill(x0, x1, shade * (side < 0 ? 1.05 : 0.9));
        Rim(0.6);
    }
}

void PAINTER::SidePath(std::initializer_list<PT> right, int side) {
    cairo_new_path(cr_);
    bool first = true;
    for (const PT& p : right) {
        if (first) {
            cairo_move_to(cr_, cx_ + side * p.x, p.y);
            first = false;
        } else {
            cairo_line_to(cr_, cx_ + side * p.x, p.y);
        }
    }
}

// The two sides are filled separately, so where they overlap at the centre line the colour builds
// up: alpha 0.9 twice covers 0.99.
void PAINTER::Stripe(std::initializer_list<PT> right, double alpha) {
    for (int side = 1; side >= -1; side -= 2) {
        SidePath(right, side);
        cairo_close_path(cr_);
        RGB a = pal_.accent;
        cairo_set_source_rgba(cr_, a.r, a.g, a.b, alpha);
        cairo_fill(cr_);
    }
}

// The scale is undone before anything is stroked, so the outline keeps an even width; restoring
// does not discard the path. Neither radius may be 0, since Cairo puts the context into an error
// state on a zero scale.
void PAINTER::EllipsePath(double x, double y, double rx, double ry) {
    cairo_new_path(cr_);
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_scale(cr_, rx, ry);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr_);
}

void PAINTER::Pod(double dx, double y, double rx, double ry, double shade) {
    // With dx 0 the lower limit is 1 and the body runs once; otherwise it runs for side 1 and then
    // -1. A second pass at the centre would paint the translucent rim twice.
    for (int side = 1; side >= (dx == 0 ? 1 : -1); side -= 2) {
        double x = cx_ + side * dx;
        EllipsePath(x, y, rx, ry);
        MetalFill(x - rx, x + rx, shade);
        Rim();
    }
}

void PAINTER::Cockpit(double dx, double y, double rx, double ry) {
    for (int side = 1; side >= (dx == 0 ? 1 : -1); side -= 2) {
        double x = cx_ + side * dx;
        EllipsePath(x, y, rx, ry);
        // The highlight sits up and to the left of the centre on both domes, matching the light on
        // the metal.
        cairo_pattern_t* g =
            cairo_pattern_create_radial(x - rx * 0.3, y - ry * 0.3, 0, x, y, std::max(rx, ry));
        RGB c = pal_.glow;
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(g, 0.25, c.r, c.g, c.b);
        cairo_pattern_add_color_stop_rgb(g, 1, c.r * 0.25, c.g * 0.25, c.b * 0.25);
        cairo_set_source(cr_, g);
        cairo_fill_preserve(cr_);
        cairo_pattern_destroy(g);
        cairo_set_source_rgba(cr_, 0, 0, 0, 0.6);
        cairo_set_line_width(cr_, 0.8);
        cairo_stroke(cr_);
    }
}

void PAINTER::LightRGB(double dx, double y, double r, RGB c, double alpha) {
    for (int side = 1; side >= (dx == 0 ? 1 : -1); side -= 2) {
        double x = cx_ + side * dx;
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
        cairo_pattern_add_color_stop_rgba(g, 0.2, c.r, c.g, c.b, alpha);
        // Fading to alpha 0 exactly at r leaves the circle without a visible edge.
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr_, g);
        cairo_new_path(cr_);
        cairo_arc(cr_, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr_);
        cairo_pattern_destroy(g);
    }
}

void PAINTER::Light(double dx, double y, double r, double alpha) {
    LightRGB(dx, y, r, pal_.glow, alpha);
}

void PAINTER::Seam(std::initializer_list<PT> right, double width) {
    for (int side = 1; side >= -1; side -= 2) {
        // The path stays open, so no line joins the last point back to the first.
        SidePath(right, side);
        cairo_set_source_rgba(cr_, 0, 0, 0, 0.45);
        cairo_set_line_width(cr_, width);
        cairo_stroke(cr_);
    }
}

void PAINTER::Arms(double cy, int n, double rIn, double rOut, double halfAngle, double phase,
                   double shade) {
    for (int i = 0; i < n; i++) {
        // Arms are evenly spaced: 4 arms at phase 0 point to 0, 90, 180 and 270 degrees, turning
        // clockwise on screen because y grows downwards.
        double a = phase + 2 * M_PI * i / n;
        double mid = (rIn + rOut) * 0.5;
        cairo_new_path(cr_);
        cairo_move_to(cr_, cx_ + rIn * std::cos(a - halfAngle), cy + rIn * std::sin(a - halfAngle));
        cairo_line_to(cr_, cx_ + mid * std::cos(a - halfAngle * 0.8),
                      cy + mid * std::sin(a - halfAngle * 0.8));
        cairo_line_to(cr_, cx_ + rOut * std::cos(a), cy + rOut * std::sin(a));
        cairo_line_to(cr_, cx_ + mid * std::cos(a + halfAngle * 0.8),
                      cy + mid * std::sin(a + halfAngle * 0.8));
        cairo_line_to(cr_, cx_ + rIn * std::cos(a + halfAngle), cy + rIn * std::sin(a + halfAngle));
        cairo_close_path(cr_);
        // The gradient covers the hub and the arm's tip. With rIn 5 and rOut 20, an arm pointing
        // right spans cx - 5 to cx + 25, and a vertical one still gets about cx - 5 to cx + 5.
        double x0 = cx_ + std::min(0.0, rOut * std::cos(a)) - rIn;
        double x1 = cx_ + std::max(0.0, rOut * std::cos(a)) + rIn;
        MetalFill(x0, x1, shade);
        Rim(0.6);
    }
}

// Goes through Pod, so a non-zero dx draws a mirrored pair.
void PAINTER::Disc(double dx, double y, double r, double shade) {
    Pod(dx, y, r, r, shade);
}

void PAINTER::RingLine(double dx, double y, double r, RGB c, double width, double alpha) {
    for (int side = 1; side >= (dx == 0 ? 1 : -1); side -= 2) {
        // Without a fresh path, the arc would be joined by a line to any current point.
        cairo_new_path(cr_);
        cairo_arc(cr_, cx_ + side * dx, y, r, 0, 2 * M_PI);
        cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha);
        cairo_set_line_width(cr_, width);
        cairo_stroke(cr_);
    }
}

cairo_surface_t* NewSurface(int width, int height) {
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

namespace {
// Cairo hands over the PNG in several pieces, so each call appends to the vector behind closure.
cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// The lock guards both the library handle and the map. Faces are keyed by file alone, without the
// font folder.
struct FACE_CACHE {
    std::mutex lock;
    FT_Library library = nullptr;
    std::map<std::string, cairo_font_face_t*> faces;
};
FACE_CACHE& Faces() {
    static FACE_CACHE cache;
    return cache;
}
}  // namespace

// On failure png may hold part of an image, so use it only when this returns true.
bool SurfaceToPng(cairo_surface_t* surface, std::vector<uint8_t>* png) {
    png->clear();
    cairo_surface_flush(surface);
    return cairo_surface_write_to_png_stream(surface, AppendPng, png) == CAIRO_STATUS_SUCCESS &&
           !png->empty();
}

bool SetFace(cairo_t* cr, const std::string& fontDir, const std::string& file, double size) {
    FACE_CACHE& cache = Faces();
    std::lock_guard<std::mutex> guard(cache.lock);
    if (!cache.library && FT_Init_FreeType(&cache.library) != 0) {
        return false;
    }
    auto it = cache.faces.find(file);
    if (it == cache.faces.end()) {
        FT_Face face = nullptr;
        // A failed load is not cached, so a later call tries again.
        if (!OpenFace(cache.library, fontDir, file, &face)) {
            return false;
        }
        // The Cairo face keeps the FreeType face for the rest of the run.
        it = cache.faces.emplace(file, cairo_ft_font_face_create_for_ft_face(face, 0)).first;
    }
    cairo_set_font_face(cr, it->second);
    cairo_set_font_size(cr, size);
    return true;
}

void FreeFaces() {}
