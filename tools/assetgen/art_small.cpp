// Small pictures: missiles, items, achievement medals, explosion sprites and stars.
#include <cmath>
#include <cstdlib>
#include <string>

#include "tools/assetgen/art.h"

namespace {

// A radial light: white in the middle, the full colour at the fraction core of the radius, then a
// fade to nothing at r. With r 4.5 and core 0.35 the pure colour sits about 1.6 px out. It drops
// any path in progress, so a caller must fill or stroke its own shape before calling.
void Glow(cairo_t* cr, double x, double y, double r, RGB c, double alpha = 1.0,
          double core = 0.25) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, core, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A vertical beam with a bright core, fading towards both ends.
void Beam(cairo_t* cr, double x, double y0, double y1, double width, RGB c) {
    // The gradient runs along y alone, so its x values do not matter. The beam is at full strength
    // from 30% to 80% of its length and falls to alpha 0.2 at y0 and 0.3 at y1.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.2);
    cairo_pattern_add_color_stop_rgba(g, 0.3, c.r, c.g, c.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.8, c.r, c.g, c.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0.3);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, x - width / 2, y0, width, y1 - y0);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Builds a closed star path and leaves it for the caller to fill or stroke. It steps half a point
// at a time, alternating rOut and rIn, with the first outer tip at angle phase. As y grows
// downwards, a phase of -M_PI / 2 points that tip up; with 4 points the corners lie 45 degrees
// apart.
void Star(cairo_t* cr, double x, double y, int points, double rOut, double rIn, double phase) {
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; i++) {
        double a = phase + M_PI * i / points;
        double r = (i % 2) ? rIn : rOut;
        if (i == 0) {
            cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        } else {
            cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

// Fills the current path and clears it. The drawings count on that: a leftover path would be
// painted again with the next shape, or be joined to the next arc by a line.
void Fill(cairo_t* cr, RGB c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
    cairo_fill(cr);
}

// Strokes the current path and clears it, as Fill does. The line is centred on the path, so half
// its width falls outside the shape and has to be allowed for near the frame's edge.
void StrokeC(cairo_t* cr, RGB c, double width, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

const RGB WHITE = {1, 1, 1}, RED = {1, 0.2, 0.15}, BLUE = {0.3, 0.6, 1}, GREEN = {0.35, 1, 0.3},
          VIOLET = {0.75, 0.35, 1}, ORANGE = {1, 0.55, 0.1}, CYAN = {0.3, 0.95, 1},
          YELLOW = {1, 0.92, 0.3}, PINK = {1, 0.5, 0.8}, STEEL = {0.62, 0.66, 0.70};

// A tiny craft (drones, kamikaze) pointing up.
void TinyCraft(cairo_t* cr, int w, int h, const PALETTE& pal, RGB engine) {
    // The craft is laid out on a grid 18 units tall, and k is one unit in pixels: a height of 12
    // gives k = 0.67. The engine's glow goes down first so that the wing and hull are painted over
    // it.
    PAINTER p(cr, w, h, pal);
    double k = h / 18.0;
    Glow(cr, w / 2.0, h - 2 * k, 3.5 * k, engine);
    p.Wing({{1.5 * k, 9 * k}, {6.5 * k, 12 * k}, {6.5 * k, 15 * k}, {1.5 * k, 14 * k}});
    p.Hull({{0, 1}, {2.2 * k, 4 * k}, {3 * k, 10 * k}, {2.5 * k, 16 * k}, {0, 16 * k}});
    p.Light(0, 6 * k, 1.6 * k);
}

// Picks the drawing by the exact name, so the order of the tests does not matter here and "missile
// laser 2" cannot be taken for "missile laser". Most shapes use fixed pixel offsets from the
// centre or the top edge; they do not stretch with the frame.
bool DrawMissile(const std::string& n, cairo_t* cr, int w, int h) {
    double cx = w / 2.0, cy = h / 2.0;
    // The wider beams are a white-hot core in a coloured sheath, both at full strength and the
    // whole frame tall: a shot must stay plain when the window shows the field at three
    // quarters of its size. The first laser's frame is one pixel wide: its core alone.
    if (n == "missile laser") {
        // Centred on 0.5 with width 1, the beam covers x from 0 to 1, exactly one pixel column, so
        // its edges are not blurred over two.
        Beam(cr, 0.5, 0, h, 1, WHITE);
    } else if (n == "missile laser 2") {
        Beam(cr, cx, 0, h, 3, {0.5, 0.9, 1});
        Beam(cr, cx, 0, h, 1, WHITE);
    } else if (n == "missile death ray") {
        Beam(cr, cx, 0, h, 3, {1, 0.2, 0.12});
        Beam(cr, cx, 0, h, 1, {1, 0.9, 0.8});
    } else if (n == "missile death ray II") {
        // Widest first: each narrower beam is painted over the one before it, leaving one pixel of
        // each colour showing on either side.
        Beam(cr, cx, 0, h, 5, {1, 0.15, 0.55});
        Beam(cr, cx, 0, h, 3, {1, 0.6, 0.85});
        Beam(cr, cx, 0, h, 1, WHITE);
    } else if (n == "missile bomb") {
        // Painted from back to front: the glow, the tail, then the ball. The ball reaches down to
        // y = 9.3 and so hides the tail's tip at y = 8.
        Glow(cr, cx, 10, 3, ORANGE);
        cairo_move_to(cr, cx - 3.5, 11);
        cairo_line_to(cr, cx, 8);
        cairo_line_to(cr, cx + 3.5, 11);
        cairo_close_path(cr);
        Fill(cr, {0.5, 0.5, 0.55});
        cairo_arc(cr, cx, 5.5, 3.8, 0, 2 * M_PI);
        // The inner circle is moved up and to the left of the ball's centre, which puts the
        // highlight there and makes the disc look round.
        cairo_pattern_t* g = cairo_pattern_create_radial(cx - 1.2, 4.5, 0, cx, 5.5, 3.8);
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.9, 0.7);
        cairo_pattern_add_color_stop_rgb(g, 0.5, 1, 0.45, 0.1);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.12, 0.02);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    } else if (n == "missile photon") {
        Glow(cr, cx, cy, 4.5, BLUE, 1, 0.35);
    } else if (n == "missile electric") {
        Glow(cr, cx, cy, 6, VIOLET, 0.8);
        for (int i = 0; i < 4; i++) {
            // Each bolt runs from the centre to an elbow 3 px out, turned half a radian aside, and
            // then to a tip at 5.5 px. The 0.4 keeps the four bolts off the axes.
            double a = i * M_PI / 2 + 0.4;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + 3 * std::cos(a + 0.5), cy + 3 * std::sin(a + 0.5));
            cairo_line_to(cr, cx + 5.5 * std::cos(a), cy + 5.5 * std::sin(a));
        }
        // All four bolts are gathered in one path, so a single stroke after the loop draws them.
        StrokeC(cr, WHITE, 0.9);
    } else if (n == "missile dron") {
        PALETTE pal = {{0.2, 0.22, 0.2}, {0.55, 0.6, 0.55}, {0.9, 1, 0.9}, GREEN, GREEN};
        TinyCraft(cr, w, h, pal, {0.4, 1, 0.4});
    } else if (n == "missile dron micro") {
        // The same craft as the plain drone; the last palette entry and the engine's colour tell
        // the two apart.
        PALETTE pal = {{0.2, 0.22, 0.2}, {0.55, 0.6, 0.55}, {0.9, 1, 0.9}, GREEN, CYAN};
        TinyCraft(cr, w, h, pal, CYAN);
    } else if (n == "missile kamikadze") {
        PALETTE pal = {{0.3, 0.05, 0.02}, {0.8, 0.2, 0.1}, {1, 0.6, 0.4}, ORANGE, YELLOW};
        TinyCraft(cr, w, h, pal, ORANGE);
    } else if (n == "missile death star" || n == "missile death star II") {
        // The two names differ in their last letter, 'r' against 'I'. The second gets six points
        // in place of four, and a ring.
        bool big = n.back() == 'I';
        Glow(cr, cx, cy, cx, VIOLET, 0.8);
        // The tips stop 0.3 px short of half the frame's width, so they are not cut off at the
        // sides.
        Star(cr, cx, cy, big ? 6 : 4, cx - 0.3, cx * 0.35, -M_PI / 2);
        Fill(cr, {0.9, 0.7, 1});
        if (big) {
            cairo_arc(cr, cx, cy, cx * 0.55, 0, 2 * M_PI);
            StrokeC(cr, WHITE, 0.8, 0.8);
        }
        Glow(cr, cx, cy, 2.5, WHITE);
    } else if (n == "missile plasma") {
        // A drop drawn as one outline: down the right side from the tip, round the bottom, and
        // back up to where it began.
        cairo_move_to(cr, cx, 0.5);
        cairo_curve_to(cr, cx + 1, 4, cx + 4.5, 7, cx + 4.3, 9.5);
        cairo_curve_to(cr, cx + 4, 13.8, cx - 4, 13.8, cx - 4.3, 9.5);
        cairo_curve_to(cr, cx - 4.5, 7, cx - 1, 4, cx, 0.5);
        // The tip lies 8.5 px above the outer circle's centre, beyond its radius of 7. Cairo
        // gradients extend their last stop by default, so the tip takes that dim green at alpha
        // 0.3.
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, 9.5, 0, cx, 9, 7);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.35, 0.5, 1, 0.3, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.6, 0.1, 0.3);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    } else if (n == "missile mine" || n == "missile emine") {
        // Both mines share the body, the ring and the studs; emp changes the colour of the ring
        // and of the light in the middle.
        bool emp = n == "missile emine";
        cairo_arc(cr, cx, cy, 4.2, 0, 2 * M_PI);
        cairo_pattern_t* g = cairo_pattern_create_radial(cx - 1.5, cy - 1.5, 0, cx, cy, 4.2);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.8, 0.8, 0.85);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.15, 0.15, 0.18);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_arc(cr, cx, cy, 5.6, 0, 2 * M_PI);
        StrokeC(cr, emp ? CYAN : ORANGE, 1.2);
        for (int i = 0; i < 4; i++) {
            double a = i * M_PI / 2 + M_PI / 4;
            cairo_arc(cr, cx + 5.6 * std::cos(a), cy + 5.6 * std::sin(a), 0.9, 0, 2 * M_PI);
            // Each stud is filled before the next one is begun, because cairo_arc draws a line
            // from the current point to the start of a new arc.
            Fill(cr, WHITE);
        }
        Glow(cr, cx, cy, 2, emp ? CYAN : RED);
    } else if (n == "missile positron") {
        Glow(cr, cx, cy, 7, PINK, 0.9, 0.2);
        Glow(cr, cx - 2, cy - 1, 3, WHITE, 0.7);
        Glow(cr, cx + 2, cy + 2, 2.5, {1, 0.8, 0.9}, 0.7);
    } else if (n == "missile emp") {
        Glow(cr, cx, cy, 6, BLUE, 0.5);
        cairo_arc(cr, cx, cy, 4.5, 0, 2 * M_PI);
        StrokeC(cr, CYAN, 1.5);
        cairo_arc(cr, cx, cy, 2, 0, 2 * M_PI);
        StrokeC(cr, WHITE, 1);
    } else if (n == "missile pshield") {
        // A crescent between two arcs of the same radius, the lower one 2 px further down. The
        // second arc runs backwards so that the outline goes round without crossing itself. At the
        // middle the band spans y from 2 to 4.
        cairo_new_path(cr);
        cairo_arc(cr, cx, 11, 9, M_PI * 1.12, M_PI * 1.88);
        cairo_arc_negative(cr, cx, 13, 9, M_PI * 1.85, M_PI * 1.15);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.5, 0.8, 0.3);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.9, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.5, 0.8, 0.3);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    } else if (n == "missile dragon") {
        Glow(cr, cx, cy, 7, ORANGE, 0.6);
        for (int i = 0; i < 3; i++) {
            double a = i * 2 * M_PI / 3;
            // The control points turn further as they move out, 0, 0.9 and then 1.4 radians past
            // a, which bends the three arms the same way into a swirl.
            cairo_move_to(cr, cx, cy);
            cairo_curve_to(cr, cx + 5 * std::cos(a), cy + 5 * std::sin(a),
                           cx + 6.5 * std::cos(a + 0.9), cy + 6.5 * std::sin(a + 0.9),
                           cx + 6.5 * std::cos(a + 1.4), cy + 6.5 * std::sin(a + 1.4));
            StrokeC(cr, {1, 0.35, 0.1}, 2);
        }
        // Painted last, to cover the place where the arms meet.
        Glow(cr, cx, cy, 3, YELLOW);
    } else if (n == "missile nuclear") {
        cairo_move_to(cr, cx, 0);
        cairo_line_to(cr, cx + 2.2, 6);
        cairo_line_to(cr, cx + 1.2, h);
        cairo_line_to(cr, cx - 1.2, h);
        cairo_line_to(cr, cx - 2.2, 6);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.8, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.4, 0.8, 1, 0.2, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.3, 0.7, 0.1, 0.2);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    } else {
        return false;
    }
    return true;
}

// Trailing number of a name ("item shield 04" -> 4), 0 when there is none.
int TrailingNumber(const std::string& n) {
    // If the name is all digits, find_last_not_of gives npos and i + 1 wraps to 0, so the whole
    // text is read as the number. An empty name gives 0.
    size_t i = n.find_last_not_of("0123456789");
    return (i + 1 < n.size()) ? std::atoi(n.c_str() + i + 1) : 0;
}

// A case-sensitive search anywhere in the name. Short parts also match inside longer words, "mine"
// inside "emine" for one, so callers must test the longer word first.
bool Has(const std::string& n, const char* part) {
    return n.find(part) != std::string::npos;
}

// The capsule every item sits on: its colour names the family; tier 0..1 brightens it and,
// from the middle tiers on, adds a gold rim.
void ItemBase(cairo_t* cr, RGB family, double tier, bool panel) {
    // Brightness runs from 0.75 at tier 0 to 1.2 at tier 1. A component that ends up above 1 is
    // clamped by cairo, so strong colours lose some of their hue at the highest tiers.
    double k = 0.75 + 0.45 * tier;
    RGB top = Scale(family, k * 1.1), bottom = Scale(family, k * 0.45);
    cairo_new_path(cr);
    double r = 3;
    // Four quarter circles, clockwise from the top left; cairo adds the straight sides between
    // them. The outline runs from 0.5 to 12.5 across and from 0.5 to 15.5 down, which sets the 13
    // by 16 frame that the item drawings are measured in.
    cairo_arc(cr, 0.5 + r, 0.5 + r, r, M_PI, 1.5 * M_PI);
    cairo_arc(cr, 12.5 - r, 0.5 + r, r, 1.5 * M_PI, 2 * M_PI);
    cairo_arc(cr, 12.5 - r, 15.5 - r, r, 0, 0.5 * M_PI);
    cairo_arc(cr, 0.5 + r, 15.5 - r, r, 0.5 * M_PI, M_PI);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 16);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    // The path is kept here because the rim below strokes the same outline.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    RGB rim = tier >= 0.5 ? RGB{1, 0.85, 0.35} : Scale(family, 1.4);
    // The panel's icons take a plain light rim, whatever the tier would have given them.
    if (panel) {
        rim = {0.9, 0.9, 0.9};
    }
    StrokeC(cr, rim, tier >= 0.8 ? 1.2 : 0.8);
}

// A heraldic shield, symmetric about x = 6.5, the middle of the item frame.
void Shield(cairo_t* cr, RGB c) {
    cairo_move_to(cr, 6.5, 3);
    cairo_curve_to(cr, 8, 4, 9.5, 4, 10.5, 4);
    cairo_curve_to(cr, 10.5, 9, 9, 11.5, 6.5, 13.5);
    cairo_curve_to(cr, 4, 11.5, 2.5, 9, 2.5, 4);
    cairo_curve_to(cr, 3.5, 4, 5, 4, 6.5, 3);
    cairo_close_path(cr);
    Fill(cr, c);
}

// Draws one item: the family found in the name sets the capsule's colour, the kind and number set
// its tier, and the symbol goes on top. ItemBase must run before the symbol, as it paints over the
// whole capsule. The families are tested in order and the first match wins.
void DrawItem(const std::string& n, cairo_t* cr) {
    // The outfitting panel's six family icons.
    bool panel = n == "item shield" || n == "item armor" || n == "item 1" || n == "item 2" ||
                 n == "item energy" || n == "item special";
    int num = TrailingNumber(n);
    if (Has(n, "item shield")) {
        // Numbers 1 to 6 spread over tiers 0 to 1: 1 gives 0, 4 gives 0.6 and with it the gold
        // rim. The panel's name carries no number and would come out at -0.2, hence its fixed
        // tier.
        double tier = panel ? 0.3 : (num - 1) / 5.0;
        ItemBase(cr, {0.1, 0.75, 0.85}, tier, panel);
        Shield(cr, Scale({0.75, 1, 1}, 0.8 + 0.2 * tier));
        if (num >= 4) {  // the Vivid cloaks shimmer
            Glow(cr, 6.5, 7.5, 3.5, {0.6, 0.4, 1}, 0.9);
        } else {
            // The light grows with the number: radius 2 for 1, 3 for 3, and 1.5 for the panel's
            // icon, whose number is 0.
            Glow(cr, 6.5, 7.5, 1.5 + num * 0.5, CYAN, 0.8);
        }
    } else if (Has(n, "item armor")) {
        // This tier stands for the panel's icon and for a plain armour without a number. The named
        // kinds start from higher tiers: "titan" reaches the gold rim at number 2, while "turion"
        // and "nuclear" have it from the start.
        double tier = 0.3;
        RGB core = {0.4, 0.45, 0.5};
        if (Has(n, "titan")) {
            tier = 0.3 + 0.1 * num;
            core = {0.55, 0.7, 0.95};
        } else if (Has(n, "turion")) {
            tier = 0.5 + 0.08 * num;
            core = CYAN;
        } else if (Has(n, "nuclear")) {
            tier = 0.7 + 0.1 * num;
            core = {0.7, 1, 0.2};
        } else if (num > 0) {
            tier = 0.1 * num;
        }
        ItemBase(cr, {0.55, 0.58, 0.62}, tier, panel);
        // An armour plate with rivets.
        cairo_rectangle(cr, 3, 3.5, 7, 9);
        Fill(cr, {0.85, 0.88, 0.92});
        // The rectangle is laid down again because the fill above used up the path.
        cairo_rectangle(cr, 3, 3.5, 7, 9);
        StrokeC(cr, {0.3, 0.32, 0.35}, 0.8);
        for (double x : {4.0, 9.0}) {
            for (double y : {4.5, 11.5}) {
                cairo_arc(cr, x, y, 0.6, 0, 2 * M_PI);
                Fill(cr, {0.3, 0.3, 0.35});
            }
        }
        // The coloured core marks the three named kinds; plain armour and the panel's icon show
        // the bare plate.
        if (!panel && (Has(n, "titan") || Has(n, "turion") || Has(n, "nuclear"))) {
            Glow(cr, 6.5, 8, 2.8, core, 1);
        }
    } else if (Has(n, "item weapon") || n == "item 1" || n == "item 2") {
        double tier = panel ? 0.3 : 0.15;
        if (Has(n, " V") || Has(n, " 2") || Has(n, " 3")) {
            tier = 0.55;
        }
        // Tested after the block above so that the higher tier wins when a name matches both.
        if (Has(n, "power") || Has(n, " X") || Has(n, "dragon") || Has(n, "nuclear") ||
            Has(n, "emine")) {
            tier = 0.85;
        }
        ItemBase(cr, {0.95, 0.5, 0.1}, tier, panel);
        // Here the mark must end the name, unlike the looser test for the tier. A twin weapon has
        // its symbol drawn twice, at x = 4.5 and 8.5; a single one is drawn once, at 6.5.
        bool twin = n.size() > 2 && n.substr(n.size() - 2) == " V";
        double xs[2] = {twin ? 4.5 : 6.5, 8.5};
        for (int i = 0; i < (twin ? 2 : 1); i++) {
            double x = xs[i];
            // The panel's two weapon icons carry their digit, drawn as strokes so that no font is
            // needed.
            if (n == "item 1" || n == "item 2") {
                cairo_move_to(cr, 4.5, 4);
                if (n == "item 1") {
                    cairo_move_to(cr, 5, 5);
                    cairo_line_to(cr, 7, 3.5);
                    cairo_line_to(cr, 7, 12.5);
                } else {
                    cairo_move_to(cr, 4, 5);
                    cairo_curve_to(cr, 5, 2.5, 9.5, 3, 8.5, 6.5);
                    cairo_line_to(cr, 4, 12.5);
                    cairo_line_to(cr, 9.5, 12.5);
                }
                StrokeC(cr, WHITE, 1.6);
            } else if (Has(n, "laser")) {
                bool power = Has(n, "power");
                Beam(cr, x, 2.5, 13.5, power ? 2.6 : 1.4, Has(n, "scythe") ? YELLOW : WHITE);
                if (Has(n, "scythe")) {
                    cairo_arc(cr, 6.5, 11, 5, M_PI * 1.15, M_PI * 1.85);
                    StrokeC(cr, WHITE, 1);
                }
            } else if (Has(n, "bomb")) {
                Glow(cr, x, 8, 4, {1, 0.9, 0.4});
                cairo_arc(cr, x, 8, 2.6, 0, 2 * M_PI);
                Fill(cr, {0.35, 0.12, 0.02});
            } else if (Has(n, "death ray")) {
                Beam(cr, x, 2.5, 13.5, 2, {1, 0.3, 0.5});
            } else if (Has(n, "electric")) {
                cairo_move_to(cr, x + 1.5, 2.5);
                cairo_line_to(cr, x - 1.5, 7.5);
                cairo_line_to(cr, x + 1.5, 8.5);
                cairo_line_to(cr, x - 1.5, 13.5);
                StrokeC(cr, {0.9, 0.8, 1}, 1.4);
            } else if (Has(n, "photon")) {
                Glow(cr, x, 8, 4.5, BLUE, 1, 0.4);
            } else if (Has(n, "dron")) {
                PALETTE pal = {{0.1, 0.2, 0.1}, {0.5, 0.7, 0.5}, {0.9, 1, 0.9}, GREEN, GREEN};
                // TinyCraft draws from its own origin, so the origin is moved to set an 8 by 12
                // craft in the capsule: 2.5 + 4 puts its middle at x = 6.5. The restore keeps the
                // shift from reaching later drawing.
                cairo_save(cr);
                cairo_translate(cr, 2.5, 2);
                TinyCraft(cr, 8, 12, pal, CYAN);
                cairo_restore(cr);
            } else if (Has(n, "plasma")) {
                Glow(cr, x, 8, 4.5, GREEN, 1, 0.35);
            } else if (Has(n, "emine")) {
                cairo_arc(cr, x, 8, 3.3, 0, 2 * M_PI);
                StrokeC(cr, CYAN, 1.3);
                Glow(cr, x, 8, 2, WHITE);
            } else if (Has(n, "mine")) {
                cairo_arc(cr, x, 8, 3.3, 0, 2 * M_PI);
                StrokeC(cr, {0.25, 0.1, 0.0}, 1.3);
                Glow(cr, x, 8, 1.8, RED);
            } else if (Has(n, "emp")) {
                cairo_arc(cr, x, 8, 4, 0, 2 * M_PI);
                StrokeC(cr, CYAN, 1.2);
                cairo_arc(cr, x, 8, 1.8, 0, 2 * M_PI);
                StrokeC(cr, WHITE, 1);
            } else if (Has(n, "dragon")) {
                Glow(cr, x, 8, 5, {1, 0.25, 0.05}, 1, 0.4);
                Glow(cr, x, 8, 2, YELLOW);
            } else if (Has(n, "nuclear")) {
                cairo_move_to(cr, x, 2.5);
                cairo_line_to(cr, x + 1.6, 7);
                cairo_line_to(cr, x + 0.8, 13.5);
                cairo_line_to(cr, x - 0.8, 13.5);
                cairo_line_to(cr, x - 1.6, 7);
                cairo_close_path(cr);
                Fill(cr, {0.85, 1, 0.3});
                if (Has(n, " X")) {
                    cairo_arc(cr, 6.5, 8, 4.5, 0, 2 * M_PI);
                    StrokeC(cr, {0.85, 1, 0.3}, 0.8);
                }
            } else {
                // A weapon whose name has none of the words above still gets a symbol, a plain
                // thin beam.
                Beam(cr, x, 2.5, 13.5, 1.4, WHITE);
            }
        }
    } else if (Has(n, "item energy")) {
        double tier = panel ? 0.3 : 0.2;
        int bars = 1;
        RGB accent = {1, 1, 0.8};
        if (Has(n, "catch")) {
            // The series is the character right after "catch", counted from the start of the name,
            // so a digit must stand there. A name such as "item energy catch2 3" gives series 2
            // and number 3: tier 0.4 + 0.3 + 0.12 = 0.82, three bars, in green.
            int series = n[std::string("item energy catch").size()] - '0';
            tier = 0.4 + 0.15 * series + 0.04 * num;
            bars = num;
            accent = series == 1 ? CYAN : series == 2 ? GREEN : WHITE;
        } else if (num > 0) {
            tier = num / 14.0;
            // The bars go round 1, 2, 3 as the number rises: 9 shows three bars and 10 is back at
            // one, now in orange. The tier climbs steadily meanwhile, reaching the gold rim at 7
            // and its top at 14.
            bars = 1 + (num - 1) % 3;
            if (num >= 10) {
                accent = {1, 0.6, 0.2};
            }
        }
        // The sum for a catch item can pass 1: series 3 with number 4 gives 1.01.
        ItemBase(cr, {0.95, 0.85, 0.1}, std::min(tier, 1.0), panel);
        // A cell with its charge bars.
        cairo_rectangle(cr, 5, 2, 3, 1.5);
        Fill(cr, {0.25, 0.2, 0.05});
        cairo_rectangle(cr, 3.5, 3.5, 6, 10);
        Fill(cr, {0.25, 0.2, 0.05});
        // The bars stack upwards from y = 11 in steps of 2.3. The fourth sits at 4.1; a fifth
        // would stand at 1.8, above the cell's top at 3.5, hence the limit.
        for (int i = 0; i < std::min(bars, 4); i++) {
            cairo_rectangle(cr, 4.5, 11 - i * 2.3, 4, 1.6);
            Fill(cr, accent);
        }
        if (Has(n, "catch")) {
            cairo_move_to(cr, 1.8, 1.8);
            cairo_line_to(cr, 3.5, 3.5);
            StrokeC(cr, accent, 1);
        }
    } else if (Has(n, "item special")) {
        // Number 2 gives 0.5 and so the gold rim. From number 6 the sum passes 1 and is cut off
        // when the capsule is drawn.
        double tier = panel ? 0.3 : 0.2 + 0.15 * num;
        if (Has(n, "power") || Has(n, "nano")) {
            tier = 1;
        }
        ItemBase(cr, {0.2, 0.8, 0.3}, std::min(tier, 1.0), panel);
        RGB ink = {0.9, 1, 0.9};
        if (Has(n, "catcher")) {  // a magnet
            cairo_arc_negative(cr, 6.5, 7, 3.5, M_PI, 0);
            cairo_line_to(cr, 10, 12);
            cairo_move_to(cr, 3, 7);
            cairo_line_to(cr, 3, 12);
            StrokeC(cr, ink, 1.8);
            // The red poles cover the ends of the two legs, at x = 3 and x = 10. Rectangles start
            // their own subpaths, so both can share one fill.
            cairo_rectangle(cr, 2, 11, 2, 2);
            cairo_rectangle(cr, 9, 11, 2, 2);
            Fill(cr, RED);
            if (Has(n, "power")) {
                Glow(cr, 6.5, 9, 2.5, YELLOW);
            }
        } else if (Has(n, "armorbot")) {  // a repair cross
            cairo_rectangle(cr, 5.5, 3.5, 2, 9);
            cairo_rectangle(cr, 2, 7, 9, 2);
            Fill(cr, Has(n, "nano") ? CYAN : ink);
            // One dot for each step of the number, three at most, at x = 4.8, 7.6 and 10.4. The
            // nano kind has its own colour in place of dots.
            for (int i = 1; i < std::min(num, 3) + 1 && !Has(n, "nano"); i++) {
                cairo_arc(cr, 2 + i * 2.8, 14, 0.7, 0, 2 * M_PI);
                Fill(cr, YELLOW);
            }
        } else if (Has(n, "drain tank")) {  // a tank
            cairo_rectangle(cr, 3.5, 3, 6, 10);
            Fill(cr, {0.1, 0.3, 0.15});
            // The level rises 2.5 px per number from the bottom at y = 13, so number 4 fills the
            // tank's 10 px exactly and number 0 leaves it empty.
            cairo_rectangle(cr, 3.5, 13 - 2.5 * num, 6, 2.5 * num);
            Fill(cr, {0.6, 1, 0.6});
            // The outline comes last, so that the liquid does not cover its inner half.
            cairo_rectangle(cr, 3.5, 3, 6, 10);
            StrokeC(cr, ink, 0.8);
        } else if (Has(n, "structbot")) {  // a gear
            Star(cr, 6.5, 8, 6, 4.5, 3.2, 0);
            Fill(cr, ink);
            // The hole is a dark disc painted over the gear, not an opening in it.
            cairo_arc(cr, 6.5, 8, 1.5, 0, 2 * M_PI);
            Fill(cr, {0.1, 0.4, 0.15});
        } else if (Has(n, "pshield")) {
            cairo_arc(cr, 6.5, 11, 5, M_PI * 1.1, M_PI * 1.9);
            StrokeC(cr, PINK, 2);
            Glow(cr, 6.5, 10, 2, WHITE);
        } else {
            Star(cr, 6.5, 8, 4, 4.5, 1.5, -M_PI / 2);
            Fill(cr, ink);
        }
    }
}

bool DrawAchievement(const std::string& n, cairo_t* cr) {
    // KINDS and HUES run in parallel: a new kind needs its colour at the same index and the loop's
    // 13 raised to match.
    static const char* const KINDS[] = {"speed",  "combo",  "catcher", "line",   "boss",
                                        "shield", "dron",   "shot",    "repair", "master",
                                        "kami",   "damage", "veteran"};
    static const RGB HUES[] = {{0.3, 0.8, 1},    {1, 0.5, 0.1},  {0.4, 1, 0.4},   {1, 1, 0.4},
                               {1, 0.2, 0.2},    {0.3, 1, 1},    {0.6, 0.9, 0.3}, {1, 0.6, 0.9},
                               {0.7, 0.7, 0.75}, {1, 0.85, 0.3}, {1, 0.35, 0.1},  {0.75, 0.4, 1},
                               {0.95, 0.95, 1}};
    for (int i = 0; i < 13; i++) {
        if (n == std::string("achi ") + KINDS[i]) {
            RGB c = HUES[i];
            cairo_arc(cr, 5, 5, 4.5, 0, 2 * M_PI);
            cairo_pattern_t* g = cairo_pattern_create_radial(4, 3.8, 0, 5, 5, 4.5);
            cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 0.9);
            cairo_pattern_add_color_stop_rgb(g, 0.45, c.r, c.g, c.b);
            cairo_pattern_add_color_stop_rgb(g, 1, c.r * 0.35, c.g * 0.35, c.b * 0.35);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            cairo_arc(cr, 5, 5, 4.4, 0, 2 * M_PI);
            StrokeC(cr, {1, 0.82, 0.3}, 1);
            // A five-pointed star reaches further up than down from its centre. Set at 5.2 it
            // spans y from 2.6 to about 7.3, which looks centred on the medal.
            Star(cr, 5, 5.2, 5, 2.6, 1.1, -M_PI / 2);
            Fill(cr, {1, 1, 0.95}, 0.9);
            return true;
        }
    }
    return false;
}

bool DrawExplosion(int k, cairo_t* cr) {
    // Soft round sprites for the particle systems; each effect tints them further.
    static const RGB HUES[9] = {{1, 0.95, 0.7},     {1, 0.5, 0.12}, {0.4, 1, 0.4},
                                {0.85, 0.85, 0.88}, {0.3, 0.9, 1},  {0.6, 1, 0.2},
                                {1, 0.6, 0.15},     {0.4, 0.6, 1},  {1, 0.82, 0.25}};
    // The caller passes a character minus '0' without checking that it was a digit, so this test
    // also guards the lookup in HUES.
    if (k < 1 || k > 9) {
        return false;
    }
    RGB c = HUES[k - 1];
    cairo_pattern_t* g = cairo_pattern_create_radial(16, 16, 0, 16, 16, 16);
    // The fourth sprite, the grey one, is softer: it loses its white by a tenth of the radius and
    // is less opaque in the middle.
    bool smoke = k == 4;
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, smoke ? 0.8 : 1);
    // A white-hot middle a quarter of the way out: the kills and blasts are drawn additively,
    // and a crowd of these at the start of a burst adds up to a flash.
    cairo_pattern_add_color_stop_rgba(g, smoke ? 0.1 : 0.25, c.r, c.g, c.b, smoke ? 0.7 : 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.55, c.r, c.g, c.b, smoke ? 0.35 : 0.3);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    // No path is needed: the paint covers the whole picture, and beyond 16 px from the centre the
    // last stop keeps the corners clear.
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    return true;
}

}  // namespace

// Sends the name on by its prefix; rfind with position 0 looks at the start of the name alone. The
// missile, medal and explosion drawings pass back their own false for a name they do not know.
bool DrawSmall(const std::string& name, cairo_t* cr, int width, int height) {
    if (name.rfind("missile ", 0) == 0) {
        return DrawMissile(name, cr, width, height);
    }
    if (name.rfind("item ", 0) == 0) {
        DrawItem(name, cr);
        return true;
    }
    if (name.rfind("achi ", 0) == 0) {
        return DrawAchievement(name, cr);
    }
    // "explosion" has 9 letters, so a length of 10 leaves exactly one character for the number:
    // "explosion4" draws sprite 4, and a number of two digits is not matched.
    if (name.rfind("explosion", 0) == 0 && name.size() == 10) {
        return DrawExplosion(name[9] - '0', cr);
    }
    if (name == "star small1") {  // the file shared by the three small stars
        cairo_rectangle(cr, 1, 1, 1, 1);
        Fill(cr, WHITE);
        // The two bars cross in one path and are filled together, so the faint arms have an even
        // strength. The middle pixel is already solid white and stays so.
        cairo_rectangle(cr, 0, 1, 3, 1);
        cairo_rectangle(cr, 1, 0, 1, 3);
        Fill(cr, WHITE, 0.35);
        return true;
    }
    if (name == "star") {
        // The halo fills a 5 by 5 picture from its centre at 2.5; the solid pixel from 2 to 3 on
        // top keeps the star sharp in the middle.
        Glow(cr, 2.5, 2.5, 2.5, {0.8, 0.9, 1}, 1, 0.4);
        cairo_rectangle(cr, 2, 2, 1, 1);
        Fill(cr, WHITE);
        return true;
    }
    return false;
}
