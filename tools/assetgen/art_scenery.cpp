// The maker's logo, the nebulae behind the stars and the title and menu texts.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/maker.h"
#include "tools/assetgen/art.h"

namespace {

// Smooth value noise on a lattice, summed over octaves: the texture of the clouds.
double Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

double Noise(double x, double y, uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    double fx = x - x0, fy = y - y0;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    double a = Hash(x0, y0, seed), b = Hash(x0 + 1, y0, seed);
    double c = Hash(x0, y0 + 1, seed), d = Hash(x0 + 1, y0 + 1, seed);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

double Fbm(double x, double y, uint32_t seed) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int o = 0; o < 5; o++) {
        sum += amp * Noise(x, y, seed + o * 17);
        norm += amp;
        x *= 2.03;
        y *= 2.03;
        amp *= 0.5;
    }
    return sum / norm;
}

// A cloud that fades to nothing well inside its frame, so no edge ever shows.
void Nebula(cairo_surface_t* surface, int w, int h, uint32_t seed, RGB inner, RGB outer) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    double scale = 4.0 / std::min(w, h);
    for (int y = 0; y < h; y++) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < w; x++) {
            double nx = (x + 0.5) / w * 2 - 1, ny = (y + 0.5) / h * 2 - 1;
            double warp = Fbm(x * scale * 0.7, y * scale * 0.7, seed + 99) - 0.5;
            double r = std::sqrt(nx * nx + ny * ny) + warp * 0.5;
            double fall = std::clamp(1.0 - r, 0.0, 1.0);
            fall = fall * fall * (3 - 2 * fall);
            double d = Fbm(x * scale + warp * 2, y * scale - warp * 2, seed);
            double density = std::clamp((d - 0.25) * 2.4, 0.0, 1.0) * fall;
            double t =
                std::clamp(Fbm(x * scale * 0.5, y * scale * 0.5, seed + 7) * 1.4 - 0.2, 0.0, 1.0);
            RGB c = Mix(inner, outer, t);
            c = Mix(c, RGB{1, 1, 1}, std::pow(density, 2) * 0.5);
            // The game draws the clouds faintly, so the picture itself is nearly opaque.
            double a = std::clamp(density * 1.25, 0.0, 1.0);
            auto byte = [](double v) {
                return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
            };
            row[x] = (byte(a) << 24) | (byte(c.r * a) << 16) | (byte(c.g * a) << 8) | byte(c.b * a);
        }
    }
    cairo_surface_mark_dirty(surface);
}

// The faces of the display texts: Play's bold for the title, the menu and the maker's name.
constexpr const char* DISPLAY_FACE = "truetype/play/Play-Bold.ttf";
constexpr const char* PLAIN_FACE = "truetype/dejavu/DejaVuSans.ttf";

// How a display text is dressed: the depth of its extrusion in pixels (0 for flat), and
// whether it carries the title's orbit and glint.
struct DISPLAY_STYLE {
    double depth = 0;
    bool emblem = false;
};

// A four-pointed glint of light at (x, y), r pixels to each point.
void Glint(cairo_t* cr, double x, double y, double r) {
    cairo_pattern_t* halo = cairo_pattern_create_radial(x, y, 0, x, y, r * 0.6);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(halo, 1, 0.6, 0.8, 1, 0);
    cairo_set_source(cr, halo);
    cairo_arc(cr, x, y, r * 0.6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    for (int k = 0; k < 4; k++) {
        double a = k * M_PI / 2, w = r * 0.09;
        cairo_move_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
        cairo_line_to(cr, x + std::cos(a + M_PI / 2) * w, y + std::sin(a + M_PI / 2) * w);
        cairo_line_to(cr, x - std::cos(a + M_PI / 2) * w, y - std::sin(a + M_PI / 2) * w);
        cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_fill(cr);
}

// Display text centred on (cx, cyMiddle of capitals), as large as fits maxWidth and capHeight,
// filled with a vertical metal gradient over an extruded body, a dark outline and a soft glow,
// its upper edges caught by light.
bool DisplayText(cairo_t* cr, const std::string& fontDir, const char* face, const char* text,
                 double cx, double cy, double maxWidth, double capHeight, RGB top, RGB bottom,
                 RGB glow, double tracking, DISPLAY_STYLE style = {}) {
    if (!SetFace(cr, fontDir, face, 100)) {
        return false;
    }
    cairo_text_extents_t capital;
    cairo_text_extents(cr, "H", &capital);
    const double capRatio = capital.height > 0 ? capital.height / 100 : 0.7;
    double size = capHeight / capRatio;
    auto width = [&](double s) {
        cairo_set_font_size(cr, s);
        double total = 0;
        for (const char* c = text; *c; c++) {
            char one[2] = {*c, 0};
            cairo_text_extents_t e;
            cairo_text_extents(cr, one, &e);
            total += e.x_advance + (c[1] ? tracking * s : 0);
        }
        return total;
    };
    double w = width(size);
    if (w > maxWidth) {
        size *= maxWidth / w;
        w = width(size);
    }
    cairo_set_font_size(cr, size);
    const double cap = size * capRatio;
    double baseline = cy + cap / 2 - style.depth / 2;
    cairo_new_path(cr);
    double x = cx - w / 2;
    for (const char* c = text; *c; c++) {
        char one[2] = {*c, 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, one, &e);
        cairo_move_to(cr, x, baseline);
        cairo_text_path(cr, one);
        x += e.x_advance + tracking * size;
    }
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (style.emblem) {
        // An orbit behind the letters, brightest where it passes in front of the viewer.
        cairo_save(cr);
        cairo_translate(cr, cx, baseline - cap * 0.45);
        cairo_scale(cr, w * 0.56, cap * 0.5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_pattern_t* orbit = cairo_pattern_create_linear(cx - w * 0.56, 0, cx + w * 0.56, 0);
        cairo_pattern_add_color_stop_rgba(orbit, 0, glow.r, glow.g, glow.b, 0);
        cairo_pattern_add_color_stop_rgba(orbit, 0.5, glow.r, glow.g, glow.b, 0.95);
        cairo_pattern_add_color_stop_rgba(orbit, 1, glow.r, glow.g, glow.b, 0);
        cairo_set_source(cr, orbit);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        cairo_pattern_destroy(orbit);
    }
    // Glow: the outline stroked wide and faint, several times.
    for (int i = 3; i >= 1; i--) {
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        cairo_set_source_rgba(cr, glow.r, glow.g, glow.b, 0.18);
        cairo_set_line_width(cr, i * 2.2);
        cairo_stroke(cr);
    }
    // Depth: the letters' body stepped back and down, darkest furthest away.
    const int steps = static_cast<int>(std::ceil(style.depth * 2));
    for (int i = steps; i >= 1; i--) {
        const double d = style.depth * i / steps, shade = 1.0 - double(i) / (steps + 1);
        cairo_save(cr);
        cairo_translate(cr, d * 0.35, d);
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        RGB body = Mix(RGB{0.03, 0.05, 0.12}, Mix(bottom, RGB{0.1, 0.14, 0.3}, 0.6), shade);
        cairo_set_source_rgb(cr, body.r, body.g, body.b);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, 0.02, 0.03, 0.08, 0.9);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, baseline - cap, 0, baseline);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, Mix(top, bottom, 0.35).r, Mix(top, bottom, 0.35).g,
                                     Mix(top, bottom, 0.35).b);
    cairo_pattern_add_color_stop_rgb(g, 0.52, bottom.r, bottom.g, bottom.b);
    cairo_pattern_add_color_stop_rgb(g, 1, Mix(bottom, top, 0.5).r, Mix(bottom, top, 0.5).g,
                                     Mix(bottom, top, 0.5).b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (style.depth > 0) {
        // Light from above catches the upper edges: the outline, shifted down, clipped inside.
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        cairo_clip(cr);
        cairo_translate(cr, 0.4, 1.0);
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    if (style.emblem) {
        Glint(cr, cx + w / 2 - size * 0.08, baseline - cap * 0.98, cap * 0.32);
        Glint(cr, cx - w / 2 + size * 0.12, baseline - cap * 0.02, cap * 0.18);
    }
    cairo_path_destroy(path);
    return true;
}

bool Logo(cairo_t* cr, int w, int h, const std::string& fontDir) {
    // The mark: a willow leaf over a tarn, inside a ring.
    double mx = 50, my = 50;
    cairo_pattern_t* g = cairo_pattern_create_radial(mx - 12, my - 14, 4, mx, my, 42);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.35, 0.75, 0.6);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.04, 0.18, 0.2);
    cairo_arc(cr, mx, my, 42, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgb(cr, 0.75, 0.95, 0.85);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 3; i++) {  // the water
        cairo_move_to(cr, mx - 26 + i * 4, my + 18 + i * 7);
        cairo_curve_to(cr, mx - 10, my + 12 + i * 7, mx + 10, my + 24 + i * 7, mx + 26 - i * 4,
                       my + 18 + i * 7);
        cairo_set_source_rgba(cr, 0.6, 0.9, 1, 0.8 - i * 0.2);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    // The leaf.
    cairo_move_to(cr, mx - 20, my + 10);
    cairo_curve_to(cr, mx - 20, my - 16, mx + 2, my - 34, mx + 24, my - 30);
    cairo_curve_to(cr, mx + 22, my - 6, mx + 2, my + 12, mx - 20, my + 10);
    cairo_set_source_rgb(cr, 0.85, 1, 0.7);
    cairo_fill(cr);
    cairo_move_to(cr, mx - 18, my + 8);
    cairo_curve_to(cr, mx - 6, my - 6, mx + 8, my - 20, mx + 22, my - 28);
    cairo_set_source_rgb(cr, 0.15, 0.4, 0.25);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    const RGB light = {0.95, 1, 0.95}, deep = {0.45, 0.85, 0.75}, glow = {0.3, 0.9, 0.7};
    if (!DisplayText(cr, fontDir, DISPLAY_FACE, "Tarnwillow", 199, 40, 196, 30, light, deep, glow,
                     0.0)) {
        return false;
    }
    if (!SetFace(cr, fontDir, PLAIN_FACE, 13)) {
        return false;
    }
    cairo_text_extents_t e;
    cairo_text_extents(cr, KOSMAR_MAKER_ADDRESS, &e);
    cairo_move_to(cr, 199 - e.x_advance / 2, 80);
    cairo_set_source_rgb(cr, 0.7, 0.85, 0.85);
    cairo_show_text(cr, KOSMAR_MAKER_ADDRESS);
    return true;
}

}  // namespace

bool DrawScenery(const std::string& name, cairo_t* cr, int width, int height,
                 const std::string& fontDir) {
    const RGB white = {1, 1, 1}, steel = {0.55, 0.68, 0.9}, blue = {0.3, 0.6, 1};
    if (name == KOSMAR_MAKER_ADDRESS) {
        return Logo(cr, width, height, fontDir);
    }
    if (name == "title") {
        // The emblem fills its frame: capitals 29 px tall over 4 px of depth, in orbit.
        return DisplayText(cr, fontDir, DISPLAY_FACE, "KOSMAR", width / 2.0, 20, width - 14, 29,
                           white, steel, blue, 0.1, {4, true});
    }
    const char* menus[3][2] = {
        {"menu new", "New"}, {"menu continue", "Continue"}, {"menu quit", "Quit"}};
    for (const auto& m : menus) {
        if (name == m[0]) {
            return DisplayText(cr, fontDir, DISPLAY_FACE, m[1], width / 2.0, 20, width - 8, 24,
                               white, {0.75, 0.85, 1}, blue, 0.06, {2.5, false});
        }
    }
    // The clouds are nearly white with a faint drift of hue: the game tints each one, and a
    // strong colour of their own would muddy the tint.
    cairo_surface_t* surface = cairo_get_target(cr);
    if (name == "star nebula 01") {
        Nebula(surface, width, height, 11, {0.82, 0.86, 1}, {1, 0.86, 0.95});
        return true;
    }
    if (name == "star nebula 02") {
        Nebula(surface, width, height, 23, {1, 0.9, 0.86}, {0.95, 0.95, 0.82});
        return true;
    }
    if (name == "star nebula 03") {
        Nebula(surface, width, height, 37, {0.84, 1, 0.96}, {0.86, 0.9, 1});
        return true;
    }
    return false;
}
