// The ordinary enemy craft: four families, each kind its own silhouette, all pointing down.
#include <cmath>
#include <functional>
#include <map>

#include "tools/assetgen/art.h"

// Supplies the four family palettes, which DrawCraft also uses for the bosses, and paints the
// ordinary enemies from a map of name to palette index and drawing function. DrawEnemy looks the
// name up, makes a PAINTER with the chosen palette and runs the function on it. The outlines are
// written as one half of the craft, with x counted outwards from the centre line and y downwards
// to the nose. Parts are painted in call order: usually wings, then hull, then markings, with the
// lights last so that nothing covers them.
PALETTE SteelPalette() {
    return {{0.16, 0.20, 0.22},
            {0.50, 0.56, 0.58},
            {0.86, 0.92, 0.93},
            {0.22, 0.62, 0.28},
            {0.45, 1.00, 0.50}};
}
PALETTE AmberPalette() {
    return {{0.28, 0.14, 0.03},
            {0.80, 0.50, 0.15},
            {1.00, 0.86, 0.52},
            {0.50, 0.20, 0.04},
            {1.00, 0.78, 0.25}};
}
PALETTE VioletPalette() {
    return {{0.12, 0.06, 0.22},
            {0.42, 0.26, 0.64},
            {0.80, 0.64, 1.00},
            {0.22, 0.08, 0.40},
            {0.88, 0.52, 1.00}};
}
// The first three colours stay between near black and dark grey, at most 0.42, so the two reds
// that follow carry most of the visible detail of this family.
PALETTE ShadowPalette() {
    return {{0.02, 0.02, 0.03},
            {0.12, 0.12, 0.14},
            {0.40, 0.37, 0.42},
            {0.45, 0.03, 0.03},
            {1.00, 0.16, 0.10}};
}

namespace {

using DESIGN = std::function<void(PAINTER&)>;
// Used for the warning lamps of "enemy 16", which must stay red whatever palette is active.
const RGB RED = {1.0, 0.2, 0.1};

// Built once, on the first call, and kept until the program ends. Keys must match the whole name,
// so "enemy 1" does not find "enemy 01". If a key is entered twice, the map silently keeps the
// first entry.
const std::map<std::string, std::pair<int, DESIGN>>& Enemies() {
    static const std::map<std::string, std::pair<int, DESIGN>> designs = {
        // Steel and green: the first craft the player meets.
        {"enemy 01",
         {0,
          [](PAINTER& p) {  // Spiner: tail pod, body, two forward prongs
              // The points run around the outline in order. The root at x = 6 is tucked under the
              // hull, which is 13 to 14 wide there, so no gap shows between the two.
              p.Wing({{6, 26}, {18, 32}, {26, 42}, {24, 55}, {19, 53}, {15, 44}, {6, 40}});
              p.Hull({{0, 2}, {6, 5}, {8, 16}, {13, 26}, {14, 38}, {9, 48}, {0, 53}});
              p.Pod(0, 11, 6, 8);
              p.Stripe({{9, 30}, {13, 34}, {13, 38}, {9, 35}});
              p.Seam({{0, 21}, {9, 27}});
              p.Cockpit(0, 40, 4, 6);
              p.Light(0, 3, 4.5);
              // Sits between the prong's last two points, (24, 55) and (19, 53), and has to move
              // with them.
              p.Light(21, 53, 3.5);
          }}},
        {"enemy 02",
         {0,
          [](PAINTER& p) {  // Crab: wide claws curling inwards
              // The outline goes down the outside of the claw to y = 50 and returns along the
              // inside to y = 30. That return leaves the open space between claw and hull, so the
              // order of the points matters.
              p.Wing(
                  {{8, 18}, {22, 20}, {30, 30}, {30, 44}, {24, 50}, {20, 42}, {24, 34}, {14, 30}});
              p.Hull({{0, 1}, {5, 3}, {7, 10}, {14, 18}, {15, 28}, {10, 38}, {0, 42}});
              p.Pod(0, 8, 5, 6);
              p.Seam({{0, 16}, {12, 22}});
              p.Stripe({{4, 22}, {10, 24}, {10, 27}, {4, 26}});
              p.Cockpit(0, 31, 5, 4);
              p.Light(0, 1, 3.5);
              p.Light(27, 46, 3);
          }}},
        {"enemy 03",
         {0,
          [](PAINTER& p) {  // Spike: a narrow dart
              p.Wing({{6, 10}, {18, 4}, {16, 16}, {8, 22}});
              p.Wing({{9, 26}, {20, 37}, {10, 38}}, 0.7);
              p.Hull({{0, 2}, {7, 6}, {9, 18}, {11, 30}, {8, 42}, {3, 52}, {0, 55}});
              p.Stripe({{2, 14}, {5, 15}, {5, 30}, {2, 31}});
              p.Cockpit(0, 37, 3, 6);
              p.Light(0, 3, 4);
              p.Light(17, 6, 2.5);
          }}},
        {"enemy 04",
         {0,
          [](PAINTER& p) {  // Spiner II: longer prongs, tail fins
              p.Wing({{10, 14}, {21, 9}, {19, 20}, {10, 24}}, 0.7);
              // The prongs end at y = 57, a little ahead of the hull's nose at 55.
              p.Wing({{6, 24}, {20, 30}, {29, 42}, {26, 57}, {20, 55}, {15, 45}, {6, 42}});
              p.Hull({{0, 2}, {7, 5}, {9, 16}, {14, 26}, {15, 40}, {9, 50}, {0, 55}});
              p.Pod(0, 12, 7, 9);
              p.Stripe({{10, 28}, {14, 33}, {14, 42}, {10, 38}});
              // The hull is at most 15 wide, so this stripe, starting at x = 17, lies wholly on
              // the prong.
              p.Stripe({{17, 38}, {25, 44}, {24, 48}, {17, 44}});
              p.Cockpit(0, 41, 4, 6);
              p.Light(0, 3, 4.5);
              p.Light(22, 55, 3.5);
              p.Light(19, 11, 2);
          }}},
        {"enemy 05",
         {0,
          [](PAINTER& p) {  // Crab II: heavier claws and armour
              p.Wing({{6, 6}, {14, 2}, {16, 8}, {8, 12}}, 0.7);
              p.Wing(
                  {{8, 16}, {24, 18}, {33, 30}, {32, 46}, {26, 53}, {21, 44}, {25, 35}, {14, 31}});
              p.Hull({{0, 1}, {5, 3}, {8, 10}, {15, 18}, {16, 30}, {10, 40}, {0, 44}});
              p.Pod(0, 8, 5, 6);
              p.Stripe({{10, 20}, {14, 22}, {14, 30}, {10, 28}});
              p.Stripe({{26, 32}, {31, 36}, {30, 42}, {25, 38}});
              p.Cockpit(0, 31, 5, 4);
              p.Light(0, 1, 3.5);
              p.Light(29, 49, 3);
              // Lies on the armour stripe painted above, which spans x = 10 to 14, and so must
              // come after it.
              p.Light(12, 26, 1.8);
          }}},
        {"enemy 06",
         {0,
          [](PAINTER& p) {  // Spike II
              p.Wing({{6, 10}, {20, 2}, {19, 14}, {9, 22}});
              p.Wing({{10, 28}, {22, 40}, {20, 44}, {10, 40}}, 0.7);
              p.Hull({{0, 2}, {8, 6}, {10, 18}, {12, 32}, {9, 45}, {4, 56}, {0, 59}});
              p.Stripe({{3, 20}, {7, 22}, {7, 38}, {3, 40}});
              p.Cockpit(0, 42, 3.5, 6);
              p.Light(0, 3, 4.5);
              p.Light(19, 5, 2.5);
              p.Light(20, 42, 2);
          }}},
        {"enemy 07",
         {0,
          [](PAINTER& p) {  // Rotary: disc hull under a three-bladed rotor
              p.Wing({{12, 14}, {22, 12}, {24, 26}, {14, 30}}, 0.7);
              p.Pod(19, 20, 6, 8);
              // This nose piece begins at y = 36, under the disc that follows and ends at 28 + 16
              // = 44, so the disc hides the joint.
              p.Hull({{0, 36}, {5, 40}, {5, 50}, {0, 55}});
              p.Disc(0, 28, 16);
              p.RingLine(0, 28, 12.5, p.Pal().accent, 2);
              // Three blades 120 degrees apart, the first pointing up. They run from radius 5 to
              // 15, so they cross the ring at 12.5 but stay within the disc of 16. The cockpit,
              // also of radius 5, then covers their roots.
              p.Arms(28, 3, 5, 15, 0.32, -M_PI / 2, 1.1);
              p.Cockpit(0, 28, 5, 5);
              p.Light(19, 13, 2.5);
              p.Light(0, 54, 2.5);
          }}},
        {"enemy 08",
         {0,
          [](PAINTER& p) {  // Rotary II: four blades, twin pods
              p.Wing({{12, 14}, {24, 12}, {27, 30}, {14, 34}}, 0.7);
              p.Pod(21, 22, 7, 9);
              p.Hull({{0, 38}, {6, 42}, {6, 54}, {0, 59}});
              p.Disc(0, 30, 18);
              p.RingLine(0, 30, 14, p.Pal().accent, 2.4);
              // Four blades from a start of minus 45 degrees form an X, so none of them points
              // straight along the craft.
              p.Arms(30, 4, 5, 17, 0.3, -M_PI / 4, 1.1);
              p.Cockpit(0, 30, 5.5, 5.5);
              p.Light(21, 14, 2.5);
              p.Light(21, 30, 2);
              p.Light(0, 58, 2.5);
          }}},
        // Amber: the middle of the area.
        {"enemy 09",
         {1,
          [](PAINTER& p) {  // Savage: broad swept wings at the rear
              p.Wing({{8, 10}, {30, 6}, {32, 22}, {24, 30}, {10, 30}});
              p.Hull({{0, 2}, {8, 6}, {14, 18}, {15, 32}, {9, 44}, {5, 54}, {0, 58}});
              p.Stripe({{18, 10}, {29, 8}, {30, 13}, {18, 15}});
              p.Seam({{4, 20}, {12, 28}});
              p.Cockpit(0, 42, 4, 7);
              p.Light(0, 4, 4);
              p.Light(29, 24, 2.5);
          }}},
        {"enemy 10",
         {1,
          [](PAINTER& p) {  // Wasp: thin waist and clear wings
              p.Wing({{4, 12}, {18, 4}, {22, 12}, {16, 22}, {5, 20}}, 0.6);
              // The waist comes from the half width shrinking from 9 at y = 18 to 5 at y = 27 and
              // growing again to 8 at y = 34.
              p.Hull({{0, 4}, {6, 8}, {9, 18}, {5, 27}, {8, 34}, {6, 44}, {0, 49}});
              p.Stripe({{2, 31}, {8, 31}, {8, 33}, {2, 33}});
              p.Stripe({{2, 37}, {7, 37}, {7, 39}, {2, 39}});
              p.Cockpit(0, 15, 4, 4);
              p.Light(0, 4, 3);
              p.Light(0, 47, 2.5);
          }}},
        {"enemy 11",
         {1,
          [](PAINTER& p) {  // Awl: a long needle
              p.Wing({{6, 6}, {17, 2}, {16, 14}, {8, 18}});
              p.Wing({{9, 26}, {19, 34}, {18, 40}, {9, 38}}, 0.7);
              // The long taper, from 11 at y = 34 to 2 at y = 60, makes the needle; the light at y
              // = 62 marks its tip.
              p.Hull({{0, 2}, {8, 6}, {10, 20}, {11, 34}, {7, 46}, {2, 60}, {0, 63}});
              p.Stripe({{2, 22}, {6, 22}, {6, 40}, {2, 40}});
              p.Cockpit(0, 30, 3, 5);
              p.Light(0, 3, 4);
              p.Light(17, 38, 2);
              p.Light(0, 62, 2);
          }}},
        {"enemy 12",
         {1,
          [](PAINTER& p) {  // Scallop: a ribbed shell
              p.Wing({{6, 14}, {20, 10}, {33, 20}, {33, 32}, {24, 40}, {8, 36}});
              // The three ribs lean outwards towards the front, which gives the fan of a shell.
              // They are drawn before the hull because it must cover the top of this first one:
              // the hull is 14 wide at y = 14, where the rib starts at x = 12.
              p.Seam({{12, 14}, {16, 36}});
              p.Seam({{20, 13}, {26, 36}});
              p.Seam({{27, 17}, {31, 32}});
              p.Hull({{0, 4}, {8, 6}, {14, 14}, {15, 30}, {8, 40}, {0, 46}});
              p.Stripe({{4, 10}, {9, 12}, {9, 16}, {4, 14}});
              p.Cockpit(0, 30, 5, 5);
              p.Light(0, 5, 3.5);
              p.Light(28, 34, 2.5);
              p.Light(14, 36, 1.8);
          }}},
        {"enemy 13",
         {1,
          [](PAINTER& p) {  // Hatchet: two axe blades
              p.Wing({{8, 24}, {26, 27}, {30, 40}, {24, 48}, {14, 44}, {8, 36}});
              p.Hull({{0, 2}, {6, 4}, {10, 12}, {14, 24}, {12, 36}, {7, 46}, {0, 55}});
              p.Stripe({{22, 30}, {28, 34}, {27, 41}, {22, 38}});
              p.Seam({{0, 14}, {10, 20}});
              p.Cockpit(0, 34, 4, 6);
              p.Light(0, 3, 4);
              p.Light(25, 45, 2.5);
          }}},
        {"enemy 14",
         {1,
          [](PAINTER& p) {  // Tau: a T-bar wing at the tail
              p.Wing({{6, 6}, {30, 6}, {31, 22}, {24, 24}, {8, 20}});
              p.Hull({{0, 2}, {7, 4}, {12, 14}, {14, 28}, {12, 42}, {8, 52}, {0, 57}});
              // Painted after the hull, so its inner end at x = 8 laps over the hull's edge, about
              // 9.5 at y = 9, and ties the bar to the body.
              p.Stripe({{8, 9}, {29, 9}, {29, 12}, {8, 12}});
              p.Seam({{0, 30}, {10, 36}});
              p.Cockpit(0, 44, 5, 6);
              p.Light(0, 3, 4);
              p.Light(28, 18, 2.5);
          }}},
        {"enemy 15",
         {1,
          [](PAINTER& p) {  // Carrier: a broad hull with a drone bay
              p.Wing({{14, 18}, {32, 22}, {34, 40}, {16, 44}}, 0.75);
              p.Pod(24, 30, 8, 12);
              p.Hull({{0, 6}, {12, 8}, {20, 16}, {22, 40}, {16, 56}, {8, 66}, {0, 70}});
              p.Stripe({{6, 24}, {14, 24}, {14, 46}, {6, 46}}, 0.7);
              // Runs down the centre line over the full length of the bay, y = 24 to 46, and
              // splits it in two. The two small lamps further down, at x = 10, sit midway across
              // the bay's 6 to 14.
              p.Seam({{0, 24}, {0, 46}});
              p.Cockpit(0, 58, 4, 5);
              p.Light(0, 7, 5);
              p.Light(24, 20, 2.5);
              p.Light(10, 30, 1.6);
              p.Light(10, 40, 1.6);
              p.Light(32, 38, 2);
          }}},
        {"enemy 16",
         {1,
          [](PAINTER& p) {  // Kamikadze: all warhead
              p.Wing({{6, 8}, {22, 10}, {23, 26}, {10, 26}}, 0.75);
              p.Hull({{0, 2}, {7, 4}, {12, 14}, {14, 28}, {10, 40}, {5, 50}, {0, 55}});
              // A copy, so changing its three body colours leaves the painter's palette alone
              // until SetPalette is called. The accent stays that of the amber family.
              PALETTE warhead = p.Pal();
              warhead.base = {0.75, 0.18, 0.08};
              warhead.light = {1.0, 0.55, 0.35};
              warhead.dark = {0.3, 0.05, 0.02};
              // Must be taken before SetPalette below, while the painter still holds the family's
              // colours.
              PALETTE own = p.Pal();
              p.SetPalette(warhead);
              p.Pod(0, 45, 6, 9);
              // Without this the stripe and cockpit that follow would be painted in the warhead's
              // colours.
              p.SetPalette(own);
              p.Stripe({{4, 20}, {11, 20}, {11, 23}, {4, 23}});
              p.Cockpit(0, 30, 3, 5);
              p.Light(0, 3, 4);
              p.LightRGB(20, 24, 2.5, RED);
          }}},
        // Violet: the Dark fleet.
        {"enemy 17",
         {2,
          [](PAINTER& p) {  // Dark Ship: forward-swept wings
              // The sweep is forward because the outer edge reaches y = 50 while the root ends at
              // 40, and the craft flies nose down.
              p.Wing({{8, 20}, {26, 32}, {30, 50}, {22, 48}, {10, 40}});
              p.Hull({{0, 2}, {8, 6}, {13, 16}, {15, 30}, {10, 44}, {4, 54}, {0, 58}});
              p.Stripe({{18, 32}, {25, 37}, {26, 44}, {19, 40}});
              p.Seam({{0, 16}, {12, 24}});
              p.Cockpit(0, 38, 4, 6);
              p.Light(0, 3, 4);
              p.Light(26, 47, 2.5);
          }}},
        {"enemy 18",
         {2,
          [](PAINTER& p) {  // Dark Energy: a caged energy core
              p.Wing({{10, 34}, {22, 40}, {24, 50}, {14, 48}});
              p.Pod(0, 8, 5, 6);
              p.Disc(0, 30, 17);
              // The order builds the cage: a glow of radius 15 on the disc of 17, then the ring
              // and six bars over it, then a small bright core. The bars start at radius 11, so
              // the core of 5 shines through the open middle.
              p.Light(0, 30, 15);
              p.RingLine(0, 30, 16.5, p.Pal().light, 1.2, 0.8);
              p.Arms(30, 6, 11, 18, 0.12, 0, 1.0);
              p.Light(0, 30, 5);
              p.Light(18, 47, 3);
          }}},
        {"enemy 19",
         {2,
          [](PAINTER& p) {  // Dark Daemon: horned
              p.Wing({{8, 20}, {26, 8}, {34, 2}, {30, 16}, {32, 30}, {16, 34}});
              p.Hull({{0, 4}, {8, 8}, {14, 18}, {15, 32}, {9, 44}, {4, 52}, {0, 56}});
              p.Stripe({{22, 12}, {30, 6}, {29, 12}, {24, 18}});
              // Set off the centre line, covering x = 2.5 to 7.5, so it reads as an eye at the
              // side instead of one canopy in the middle.
              p.Cockpit(5, 36, 2.5, 3);
              p.Light(0, 5, 3.5);
              p.Light(31, 4, 2.5);
              p.Light(0, 52, 2);
          }}},
        {"enemy 20",
         {2,
          [](PAINTER& p) {  // Dark Killer: long nose with canards
              p.Wing({{8, 12}, {26, 16}, {28, 30}, {12, 34}});
              // The canard's tip is at x = 12 where the hull has narrowed to 9, so 3 stick out
              // beside the nose.
              p.Wing({{5, 44}, {12, 51}, {6, 58}}, 0.7);
              p.Hull({{0, 2}, {8, 6}, {13, 18}, {15, 34}, {10, 48}, {6, 60}, {0, 65}});
              p.Stripe({{15, 18}, {25, 20}, {25, 24}, {15, 23}});
              p.Cockpit(0, 48, 3.5, 6);
              p.Light(0, 3, 4);
              p.Light(26, 28, 2.5);
          }}},
        {"enemy 21",
         {2,
          [](PAINTER& p) {  // Dark Sting: a glowing stinger
              p.Wing({{6, 8}, {20, 2}, {22, 12}, {10, 24}});
              p.Wing({{8, 30}, {18, 40}, {10, 44}}, 0.7);
              // The body pinches to 9 at y = 32, swells to 11 at y = 42 and then thins to 2 at y =
              // 62, where the stinger's light sits.
              p.Hull({{0, 2}, {10, 8}, {11, 22}, {9, 32}, {11, 42}, {6, 52}, {2, 62}, {0, 65}});
              p.Stripe({{3, 30}, {8, 32}, {8, 36}, {3, 34}});
              p.Cockpit(0, 18, 4, 5);
              p.Light(0, 3, 3.5);
              p.Light(0, 62, 3);
          }}},
        {"enemy 22",
         {2,
          [](PAINTER& p) {  // Dark Dron: launcher pods
              p.Wing({{10, 12}, {28, 14}, {30, 30}, {14, 34}}, 0.75);
              p.Pod(21, 22, 6, 9);
              p.Hull({{0, 4}, {10, 8}, {16, 20}, {16, 36}, {8, 46}, {4, 54}, {0, 57}});
              p.Seam({{5, 36}, {10, 32}});
              p.Stripe({{4, 12}, {10, 14}, {10, 18}, {4, 16}});
              p.Cockpit(0, 28, 5, 5);
              // The launcher pod ends at 22 + 9 = 31, so this lamp glows at its forward end.
              p.Light(21, 30, 2.5);
              p.Light(0, 5, 4);
          }}},
        {"enemy 23",
         {2,
          [](PAINTER& p) {  // Dark Defender: a wide shield wing
              p.Wing({{10, 14}, {32, 16}, {37, 30}, {34, 44}, {14, 42}});
              // Laid on the wing before the hull is painted. The hull is at most 17 wide and the
              // stripe starts at x = 20, so none of it is hidden; widening the hull past 20 would
              // begin to cover it.
              p.Stripe({{20, 18}, {32, 20}, {34, 30}, {20, 28}});
              p.Hull({{0, 4}, {10, 8}, {17, 20}, {17, 40}, {10, 52}, {5, 60}, {0, 63}});
              p.Seam({{0, 44}, {10, 40}});
              p.Cockpit(0, 30, 6, 6);
              p.Light(0, 5, 4);
              p.Light(33, 40, 2.5);
              p.Light(0, 58, 2);
          }}},
        {"enemy 24",
         {2,
          [](PAINTER& p) {  // Dark Dron II: four launchers
              p.Wing({{10, 12}, {30, 14}, {32, 34}, {14, 38}}, 0.75);
              p.Pod(22, 20, 6, 9);
              // The second launcher overlaps the first, in x from 23 to 28 and in y from 26 to 29,
              // and being painted later it lies in front.
              p.Pod(27, 32, 4, 6);
              p.Hull({{0, 4}, {10, 8}, {17, 20}, {17, 40}, {9, 48}, {4, 58}, {0, 61}});
              p.Stripe({{4, 12}, {12, 14}, {12, 18}, {4, 16}});
              p.Cockpit(0, 30, 5.5, 5.5);
              p.Light(22, 28, 2.5);
              p.Light(27, 37, 2);
              p.Light(0, 5, 4);
          }}},
        // Black with red light: the Shadow fleet.
        {"enemy 25",
         {3,
          [](PAINTER& p) {  // Shadow Spire
              p.Wing({{8, 4}, {20, 2}, {18, 18}, {9, 26}});
              p.Wing({{10, 40}, {20, 52}, {10, 56}}, 0.8);
              p.Hull({{0, 1}, {9, 6}, {11, 20}, {12, 36}, {10, 50}, {6, 62}, {0, 69}});
              p.Stripe({{2, 10}, {4, 10}, {4, 60}, {2, 60}});
              // A large glow takes the place of a cockpit. It comes after the slit beside the
              // centre line, so it shines over it.
              p.Light(0, 36, 7);
              p.Light(0, 66, 2.5);
              p.Light(18, 4, 2);
          }}},
        {"enemy 26",
         {3,
          [](PAINTER& p) {  // Shadow Bird
              // The wing's outer edge steps in from 34 to 30 at y = 14 and out again, which leaves
              // a notch between two feather tips.
              p.Wing({{6, 14}, {20, 6}, {34, 4}, {30, 14}, {34, 22}, {24, 30}, {10, 30}});
              p.Stripe({{16, 9}, {30, 6}, {28, 10}, {16, 13}});
              p.Hull({{0, 4}, {7, 8}, {12, 18}, {13, 30}, {8, 40}, {3, 48}, {0, 53}});
              p.Light(4, 36, 2.5);
              p.Light(0, 5, 3);
              p.Light(31, 18, 2);
          }}},
        {"enemy 27",
         {3,
          [](PAINTER& p) {  // Shadow Star: three arms, spins as it flies
              p.Arms(32, 3, 10, 31, 0.55, -M_PI / 2, 1.0);
              // Shorter arms starting half a turn from the long ones point into the gaps between
              // them: with three arms, half a turn lands midway between two.
              p.Arms(32, 3, 10, 22, 0.3, M_PI / 2, 0.8);
              p.Disc(0, 32, 15);
              p.RingLine(0, 32, 11, p.Pal().accent, 2.5);
              p.Light(0, 32, 8);
              p.Light(0, 11, 2.5);
              // Lies on the long arm at 30 degrees below the horizontal, about 22 from the middle
              // at y = 32, to match the lamp 21 above it on the upright arm.
              p.Light(19, 43, 2.5);
          }}},
        {"enemy 28",
         {3,
          [](PAINTER& p) {  // Shadow Cross: four arms, spins
              p.Arms(32, 4, 8, 31, 0.45, -M_PI / 2, 1.0);
              p.Disc(0, 32, 14);
              p.RingLine(0, 32, 10, p.Pal().accent, 2.5);
              // Turned by 45 degrees against the large arms and ending at radius 12, this small
              // cross stays on the disc of 14.
              p.Arms(32, 4, 4, 12, 0.5, -M_PI / 4, 0.7);
              p.Light(0, 32, 6);
              p.Light(0, 8, 2.5);
              p.Light(0, 56, 2.5);
              // All three outer lamps are 24 from the middle: at y = 32 - 24, at y = 32 + 24, and
              // here at x = 24.
              p.Light(24, 32, 2.5);
          }}},
        {"enemy 29",
         {3,
          [](PAINTER& p) {  // Shadow Touch: reaching feelers
              // The feeler bends back at its tip: from (20, 52) the outline turns to (16, 48) and
              // climbs the inner side to y = 38, which keeps it clear of the hull.
              p.Wing({{8, 22}, {18, 28}, {24, 40}, {20, 52}, {16, 48}, {16, 38}, {8, 34}});
              p.Hull({{0, 2}, {7, 6}, {12, 16}, {14, 28}, {10, 40}, {5, 52}, {0, 60}});
              p.Stripe({{2, 12}, {5, 12}, {5, 40}, {2, 40}});
              p.Light(20, 50, 3);
              p.Light(0, 28, 4);
              p.Light(0, 4, 3);
          }}},
        {"enemy 30",
         {3,
          [](PAINTER& p) {  // Shadow Torch: a burning nose
              p.Wing({{8, 10}, {24, 12}, {26, 26}, {10, 30}});
              p.Hull({{0, 2}, {8, 6}, {13, 18}, {14, 32}, {10, 46}, {7, 56}, {0, 60}});
              p.Stripe({{14, 15}, {23, 16}, {23, 19}, {14, 18}});
              // With radius 7 the glow reaches y = 65, beyond the nose at 60, so the flame appears
              // to stand out ahead of the hull.
              p.Light(0, 58, 7);
              p.Light(0, 30, 3);
              p.Light(24, 22, 2);
          }}},
        {"enemy 31",
         {3,
          [](PAINTER& p) {  // Shadow Killer
              p.Wing({{8, 26}, {24, 30}, {32, 42}, {28, 52}, {14, 46}});
              p.Wing({{4, 2}, {12, 4}, {10, 16}, {4, 18}}, 0.7);
              p.Hull({{0, 4}, {8, 8}, {13, 20}, {15, 34}, {10, 48}, {5, 58}, {0, 63}});
              p.Stripe({{18, 34}, {28, 40}, {28, 44}, {18, 39}});
              // An eye beside the centre line, in place of a cockpit.
              p.Light(5, 40, 2.5);
              p.Light(0, 8, 3);
              p.Light(28, 48, 2.5);
              p.Light(0, 60, 2);
          }}},
        {"enemy 32",
         {3,
          [](PAINTER& p) {  // Shadow Morf: organic lobes
              // The pod, ring and light of this lobe share the centre (22, 26), so move all three
              // together. The pod goes under the hull, which joins the lobe to the body.
              p.Pod(22, 26, 11, 10, 0.8);
              p.Hull({{0, 10}, {10, 12}, {17, 24}, {16, 40}, {8, 50}, {4, 58}, {0, 61}});
              p.Disc(0, 30, 13);
              p.RingLine(22, 26, 6, p.Pal().accent, 2);
              p.Light(0, 30, 7);
              p.Light(22, 26, 3);
              p.Light(0, 58, 2);
          }}},
    };
    return designs;
}

}  // namespace

// Returns false for an unknown name before any painter exists, so the picture is left as it was
// and the caller can tell that no drawing was found.
bool DrawEnemy(const std::string& name, cairo_t* cr, int width, int height) {
    auto it = Enemies().find(name);
    if (it == Enemies().end()) {
        return false;
    }
    // Indexed by the number in the entry, without a range check. Keep the order the same as in
    // DrawCraft, so that a number means one family for enemies and bosses alike.
    const PALETTE palettes[] = {SteelPalette(), AmberPalette(), VioletPalette(), ShadowPalette()};
    PAINTER p(cr, width, height, palettes[it->second.first]);
    it->second.second(p);
    return true;
}
