// The player's ship, its shield bubble and the ten bosses.
#include <cmath>
#include <functional>
#include <map>

#include "tools/assetgen/art.h"

// Paints one craft on a cairo context, picked by its graphics name. The ship and its field have
// their own drawing functions; the bosses sit in a map that pairs a palette index with a function
// that draws through a PAINTER. A name found in neither place goes on to DrawEnemy, declared here
// because its definition is in the enemies' source file, and its result is passed back. Shapes are
// laid down in call order, later ones over earlier ones, so the order of the calls is part of each
// design.
bool DrawEnemy(const std::string& name, cairo_t* cr, int width, int height);

namespace {

// The colours fill PALETTE by position, so they must stay in the order of its fields; two swapped
// rows would still compile and merely paint wrongly.
PALETTE ShipPalette() {
    return {{0.18, 0.23, 0.33},
            {0.62, 0.68, 0.78},
            {0.96, 0.98, 1.00},
            {0.15, 0.45, 0.95},
            {0.45, 0.85, 1.00}};
}

void DrawShip(cairo_t* cr, int width, int height) {
    PAINTER p(cr, width, height, ShipPalette());
    // Engine flames first, under the hull, at the bottom: the ship points up.
    p.Light(6, 59, 5);
    p.Light(0, 60, 3);
    // Wings come before the hull so that it covers their roots: the inner edge at x = 8 lies under
    // a hull that is already about 10.6 wide at y = 30.
    p.Wing({{8, 30}, {22, 36}, {30, 44}, {30, 52}, {20, 50}, {8, 50}});
    p.Stripe({{12, 38}, {26, 43}, {26, 46}, {12, 42}});
    p.Wing({{4, 6}, {7, 2}, {9, 14}, {6, 18}}, 0.7);
    p.Hull({{0, 4}, {4, 8}, {7, 20}, {12, 34}, {15, 46}, {12, 56}, {6, 59}, {0, 59}});
    p.Seam({{0, 30}, {10, 38}});
    p.Seam({{4, 50}, {12, 50}});
    p.Pod(6, 55, 3, 4, 0.8);
    p.Cockpit(0, 22, 3.5, 7);
    // This lamp brings its own red instead of taking a colour from the blue ship palette.
    p.LightRGB(29, 50, 2.2, {1.0, 0.3, 0.2});
    // Painted last to glow on top of the hull, unlike the flames, which the hull must partly hide.
    p.Light(0, 40, 3, 0.8);
}

void DrawShipField(cairo_t* cr, int width, int height) {
    // The width alone gives the centre, for x and y alike, and the radius, so the drawing expects
    // a square picture. The half pixel keeps the smooth edge inside it: a width of 64 gives c = 32
    // and r = 31.5, a circle from 0.5 to 63.5.
    double c = width / 2.0, r = width / 2.0 - 0.5;
    // The game draws the bubble faintly and flashes it to four times that on a hit, so the
    // picture itself is bold: a broad bright rim and a fill that reads as a sphere, which the
    // flash turns into a plain blue-white ball around the ship.
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, r * 0.2, c, c, r);
    // Stops count from the inner circle at 0.2 r to the outer one at r, so offset t lies at radius
    // (0.2 + 0.8 t) r: 0.7 falls at 0.76 r. Inside the inner circle cairo extends this first,
    // faint colour.
    cairo_pattern_add_color_stop_rgba(g, 0.0, 0.5, 0.85, 1.0, 0.2);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 0.55, 0.9, 1.0, 0.55);
    // This stop and the next are fully opaque and form the rim, from about 0.90 r to 0.98 r.
    cairo_pattern_add_color_stop_rgba(g, 0.87, 0.8, 0.97, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgba(g, 0.97, 0.9, 1.0, 1.0, 1.0);
    // Fading to nothing over the last bit of radius gives the bubble a soft outer edge.
    cairo_pattern_add_color_stop_rgba(g, 1.0, 0.8, 0.97, 1.0, 0.0);
    cairo_set_source(cr, g);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_fill(cr);
    // The context holds its own reference to its source, so this releases only the local one;
    // without it the pattern would leak.
    cairo_pattern_destroy(g);
    cairo_pattern_t* h = cairo_pattern_create_radial(c - r * 0.4, c - r * 0.45, 0, c - r * 0.4,
                                                     c - r * 0.45, r * 0.45);
    // The highlight is white at its centre, up and to the left, and clear at 0.45 r from there.
    // Beyond that the clear stop carries on, so filling the whole circle adds nothing elsewhere,
    // while the circle trims the part of the highlight that would reach about 1.05 r.
    cairo_pattern_add_color_stop_rgba(h, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(h, 1, 1, 1, 1, 0);
    cairo_set_source(cr, h);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(h);
}

using DESIGN = std::function<void(PAINTER&)>;
const RGB RED = {1.0, 0.2, 0.1};

// The map is built on the first call and lives until the program ends, so the returned reference
// stays valid. The number in each entry indexes the palettes array in DrawCraft: 0 steel, 1 amber,
// 2 violet, 3 shadow.
const std::map<std::string, std::pair<int, DESIGN>>& Bosses() {
    static const std::map<std::string, std::pair<int, DESIGN>> designs = {
        {"enemy boss 01",
         {0,
          [](PAINTER& p) {  // Chisel Boss: wedge hull, twin wing guns
              p.Wing({{16, 14}, {44, 18}, {55, 30}, {54, 48}, {40, 52}, {22, 48}});
              p.Pod(38, 34, 9, 16);
              p.Hull({{0, 2},
                      {10, 4},
                      {16, 12},
                      {24, 24},
                      {26, 44},
                      {20, 60},
                      {12, 76},
                      {5, 86},
                      {0, 88}});
              p.Stripe({{30, 22}, {50, 28}, {52, 34}, {30, 30}});
              p.Stripe({{4, 50}, {14, 50}, {10, 72}, {4, 72}});
              p.Seam({{0, 20}, {20, 30}});
              p.Seam({{24, 44}, {10, 56}});
              p.Cockpit(0, 40, 7, 10);
              p.Light(0, 4, 8);
              // The gun pod is centred on y = 34 with a half height of 16, so this lamp and the
              // next, at 18 and 50, mark its two ends.
              p.Light(38, 18, 3);
              p.Light(38, 50, 3);
              p.Light(52, 42, 2.5);
              p.Light(0, 84, 3);
          }}},
        {"enemy boss 02",
         {0,
          [](PAINTER& p) {  // Deep Boss: round armoured hull, side pods
              p.Wing({{20, 22}, {50, 26}, {62, 40}, {60, 56}, {30, 60}});
              p.Pod(45, 40, 10, 16);
              // The tail piece starts at y = 72, above the bottom of the later disc at 46 + 30 =
              // 76, so the disc hides the joint.
              p.Hull({{0, 72}, {8, 76}, {12, 90}, {0, 98}});
              p.Pod(0, 12, 10, 10);
              p.Disc(0, 46, 30);
              p.RingLine(0, 46, 24, p.Pal().accent, 3);
              // Eight arms stand 45 degrees apart; starting at half that step keeps them off the
              // vertical and horizontal axes. They end at radius 22, just inside the ring at 24.
              p.Arms(46, 8, 10, 22, 0.15, M_PI / 8, 0.8);
              p.Cockpit(0, 46, 9, 9);
              p.Light(0, 4, 6);
              p.Light(45, 26, 3);
              p.Light(45, 54, 3);
              p.Light(0, 95, 3);
              p.Light(58, 50, 2.5);
          }}},
        {"enemy boss 03",
         {1,
          [](PAINTER& p) {  // Snake Boss: an arched body of segments
              // The spine that joins the segments, from one tail tip over the head to the other.
              cairo_t* cr = p.Cr();
              // The same curve is stroked twice, 14 wide in dark and then 4 wide in accent, which
              // leaves a dark border of 5 on either side. The path is rebuilt in each pass because
              // cairo_stroke consumes it.
              for (int pass = 0; pass < 2; pass++) {
                  cairo_new_path(cr);
                  cairo_move_to(cr, 8, 70);
                  // These are plain picture coordinates, not offsets from the centre line. The
                  // second curve mirrors this one about x = 80 (x becomes 160 - x, so 30 pairs
                  // with 130), so change both together.
                  cairo_curve_to(cr, 30, 40, 55, 10, 80, 25);
                  cairo_curve_to(cr, 105, 10, 130, 40, 152, 70);
                  RGB c = pass ? p.Pal().accent : p.Pal().dark;
                  cairo_set_source_rgb(cr, c.r, c.g, c.b);
                  cairo_set_line_width(cr, pass ? 4 : 14);
                  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                  cairo_stroke(cr);
              }
              p.Pod(60, 60, 12, 12, 0.8);
              p.Pod(34, 44, 16, 16, 0.9);
              p.Wing({{8, 70}, {22, 76}, {26, 90}, {16, 86}});
              p.Pod(0, 62, 18, 18);
              // The head lies over the point where the two halves of the spine meet, at y = 25.
              p.Pod(0, 25, 25, 24);
              p.RingLine(0, 25, 18, p.Pal().accent, 3);
              p.RingLine(34, 44, 10, p.Pal().accent, 2);
              p.RingLine(60, 60, 7, p.Pal().accent, 2);
              p.Stripe({{4, 50}, {12, 52}, {12, 72}, {4, 74}});
              p.Cockpit(0, 25, 9, 9);
              p.Cockpit(7, 68, 3, 4);
              p.Light(60, 60, 4);
              p.Light(34, 44, 5);
              p.Light(20, 84, 3);
              p.Light(0, 3, 5);
          }}},
        {"enemy boss 04",
         {1,
          [](PAINTER& p) {  // EggDron Boss: an egg full of drones
              p.Wing({{26, 30}, {56, 36}, {64, 52}, {60, 66}, {32, 70}});
              p.Pod(48, 50, 12, 16);
              p.Hull({{0, 96}, {8, 98}, {10, 112}, {0, 118}});
              p.Pod(0, 58, 34, 40);
              p.Seam({{0, 22}, {24, 36}});
              p.Seam({{0, 94}, {26, 80}});
              p.Stripe({{14, 40}, {26, 46}, {26, 70}, {14, 76}}, 0.8);
              for (int i = 0; i < 3; i++) {
                  // The lamps fall at y = 44, 58 and 72, evenly about the cockpit's centre at 58.
                  p.Light(8, 44 + i * 14, 2.5);
              }
              p.Cockpit(0, 58, 7, 12);
              p.Light(0, 20, 6);
              p.Light(48, 38, 3);
              p.Light(48, 62, 3);
              p.Light(0, 116, 3);
          }}},
        {"enemy boss 05",
         {2,
          [](PAINTER& p) {  // Dark Space Boss: a wide triple hull
              p.Wing({{20, 30}, {60, 30}, {80, 60}, {78, 84}, {62, 84}, {40, 62}});
              p.Pod(53, 46, 18, 22);
              p.Pod(71, 74, 8, 10, 0.8);
              p.Hull(
                  {{0, 14}, {14, 18}, {28, 34}, {34, 56}, {26, 82}, {14, 100}, {8, 114}, {0, 118}});
              p.Stripe({{44, 32}, {62, 34}, {66, 44}, {46, 42}});
              p.Stripe({{6, 64}, {16, 64}, {12, 96}, {6, 96}});
              p.Seam({{0, 40}, {26, 52}});
              p.Cockpit(0, 56, 10, 12);
              p.Cockpit(53, 58, 4, 5);
              p.Light(0, 16, 7);
              p.Light(53, 26, 4);
              p.Light(71, 84, 3);
              p.Light(0, 112, 3);
          }}},
        {"enemy boss 06",
         {2,
          [](PAINTER& p) {  // Dark King Boss: crowned flagship
              p.Wing({{24, 36}, {64, 30}, {88, 60}, {86, 96}, {66, 92}, {40, 78}});
              p.Wing({{10, 8}, {22, 2}, {28, 16}, {18, 28}}, 0.8);
              p.Pod(54, 52, 20, 24);
              p.Pod(76, 80, 9, 12, 0.8);
              p.Hull(
                  {{0, 6}, {12, 10}, {24, 26}, {38, 56}, {36, 84}, {22, 112}, {14, 130}, {0, 138}});
              // Placed after the hull so that the crown covers its top end instead of vanishing
              // beneath it.
              p.Pod(0, 18, 13, 12);
              p.Stripe({{46, 34}, {64, 34}, {70, 44}, {48, 44}});
              p.Stripe({{8, 90}, {20, 90}, {16, 124}, {8, 124}});
              p.Seam({{0, 44}, {30, 60}});
              p.Seam({{0, 88}, {32, 80}});
              p.Cockpit(0, 66, 12, 14);
              p.Cockpit(54, 62, 5, 6);
              p.Light(0, 6, 6);
              p.Light(22, 4, 3);
              p.Light(54, 32, 4);
              p.Light(76, 94, 3);
              p.Light(0, 134, 3.5);
          }}},
        {"enemy boss 07",
         {3,
          [](PAINTER& p) {  // Shadow Break Boss: three-lobed, spins
              p.Arms(75, 3, 20, 72, 0.5, -M_PI / 2, 1.0);
              for (int i = 0; i < 3; i++) {
                  // Uses the start angle and 120 degree step of the arms above, so a disc sits on
                  // each arm. With y growing downwards the first is at the top, (75, 20), and the
                  // other two are near (122.6, 102.5) and (27.4, 102.5).
                  double a = -M_PI / 2 + i * 2 * M_PI / 3;
                  p.SetCentre(75 + 55 * std::cos(a));
                  p.Disc(0, 75 + 55 * std::sin(a), 15);
                  p.Light(0, 75 + 55 * std::sin(a), 6);
              }
              // Puts the centre back; otherwise the parts below would be drawn around the last
              // lobe.
              p.SetCentre(75);
              p.Arms(75, 6, 30, 46, 0.18, M_PI / 6, 0.7);
              p.Disc(0, 75, 38);
              p.RingLine(0, 75, 30, p.Pal().accent, 4);
              p.RingLine(0, 75, 20, p.Pal().accent, 2);
              p.Arms(75, 3, 6, 24, 0.4, M_PI / 2, 1.1);
              p.Light(0, 75, 12);
          }}},
        {"enemy boss 08",
         {3,
          [](PAINTER& p) {  // Shadow Medusa Boss: eight tentacles, spins
              p.Arms(85, 4, 30, 80, 0.22, -M_PI / 4, 0.7);
              // Starting an eighth of a turn from the first four, these arms fill the gaps between
              // them and make up the eight tentacles.
              p.Arms(85, 4, 30, 78, 0.42, -M_PI / 2, 1.0);
              // Each spot is 61 from the middle at (85, 85), on one of the upright or level arms,
              // which reach 78.
              const double spots[4][2] = {{85, 24}, {146, 85}, {85, 146}, {24, 85}};
              for (const auto& s : spots) {
                  p.SetCentre(s[0]);
                  p.Disc(0, s[1], 14);
                  p.RingLine(0, s[1], 9, p.Pal().accent, 2);
                  p.Light(0, s[1], 5);
              }
              p.SetCentre(85);
              p.Disc(0, 85, 40);
              p.RingLine(0, 85, 33, p.Pal().accent, 4);
              p.Arms(85, 8, 12, 30, 0.2, 0, 0.9);
              p.Disc(0, 85, 12, 1.2);
              p.Light(0, 85, 10);
          }}},
        {"enemy boss 09",
         {3,
          [](PAINTER& p) {  // Shadow Ravage Boss: raptor wings
              p.Wing({{18, 30}, {50, 22}, {70, 40}, {66, 70}, {48, 70}, {30, 56}});
              p.Pod(45, 50, 15, 18);
              p.Hull(
                  {{0, 4}, {10, 8}, {22, 24}, {32, 50}, {28, 78}, {18, 100}, {10, 120}, {0, 128}});
              p.Stripe({{40, 26}, {56, 28}, {60, 36}, {42, 34}});
              p.Stripe({{4, 30}, {8, 30}, {8, 110}, {4, 110}});
              p.Light(45, 50, 6);
              p.Light(0, 60, 10);
              p.Light(0, 10, 5);
              p.Light(12, 96, 3);
              p.Light(0, 124, 3);
              p.Light(66, 58, 2.5);
          }}},
        {"enemy boss 09x",
         {3,
          [](PAINTER& p) {  // Shadow Colony Boss: three hives, spins
              // The three centres average to (105, 90), the hub drawn last. At radius 53 the upper
              // two discs overlap by 12 (58 + 53 = 111 against 152 - 53 = 99), so the later lobe
              // lies on top.
              const double lobes[3][2] = {{58, 63}, {152, 63}, {105, 144}};
              p.Arms(90, 3, 10, 80, 0.4, -M_PI / 2, 0.8);
              for (const auto& l : lobes) {
                  p.SetCentre(l[0]);
                  p.Disc(0, l[1], 53);
                  p.RingLine(0, l[1], 44, p.Pal().accent, 3);
                  // Arms takes a y but no x, so it follows the centre set for this lobe.
                  p.Arms(l[1], 6, 18, 40, 0.22, 0, 0.8);
                  p.Disc(0, l[1], 16, 1.1);
                  p.Light(0, l[1], 9);
              }
              p.SetCentre(105);
              p.Disc(0, 90, 24);
              p.RingLine(0, 90, 17, p.Pal().accent, 3);
              p.Light(0, 90, 12);
          }}},
    };
    return designs;
}

}  // namespace

bool DrawCraft(const std::string& name, cairo_t* cr, int width, int height) {
    if (name == "ship") {
        DrawShip(cr, width, height);
        return true;
    }
    if (name == "shipfield") {
        DrawShipField(cr, width, height);
        return true;
    }
    auto it = Bosses().find(name);
    if (it != Bosses().end()) {
        // The order must match the indices in Bosses and the same array in DrawEnemy. Nothing
        // checks the range, so a new family needs its palette added here before an entry uses its
        // index.
        const PALETTE palettes[] = {SteelPalette(), AmberPalette(), VioletPalette(),
                                    ShadowPalette()};
        PAINTER p(cr, width, height, palettes[it->second.first]);
        it->second.second(p);
        return true;
    }
    // An unknown name ends here: DrawEnemy then returns false and nothing has been painted.
    return DrawEnemy(name, cr, width, height);
}
