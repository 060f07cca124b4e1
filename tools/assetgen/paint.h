// Drawing helpers over Cairo shared by every picture: colours, mirrored hulls, metal, glow.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

struct RGB {
    double r, g, b;
};

RGB Mix(RGB a, RGB b, double t);
RGB Scale(RGB a, double k);  // brighter above 1, darker below, clamped

// The colours of one family of craft.
struct PALETTE {
    RGB dark, base, light;  // hull metal from shadow to highlight
    RGB accent;             // stripes and panels
    RGB glow;               // lights, cockpits, engines
};

struct PT {
    double x, y;
};

// A picture being drawn: a Cairo context over an ARGB surface of the frame's size. Points of
// the mirrored shapes are given as (offset from the vertical centre line, y).
class PAINTER {
  public:
    PAINTER(cairo_t* cr, int width, int height, const PALETTE& palette);

    cairo_t* Cr() const { return cr_; }
    double Cx() const { return cx_; }
    void SetCentre(double cx) { cx_ = cx; }
    const PALETTE& Pal() const { return pal_; }
    void SetPalette(const PALETTE& palette) { pal_ = palette; }

    // A closed shape symmetric about the centre line; half runs down the right side.
    void HullPath(std::initializer_list<PT> half);
    // Hull filled as a lit metal body with a rim.
    void Hull(std::initializer_list<PT> half, double shade = 1.0);
    // A polygon on the right and its mirror on the left (wings, claws, fins).
    void Wing(std::initializer_list<PT> right, double shade = 0.8);
    // Accent-coloured mirrored polygon (stripes, armour plates).
    void Stripe(std::initializer_list<PT> right, double alpha = 0.9);
    // A pair of ellipses at +-dx (one when dx is 0) in metal.
    void Pod(double dx, double y, double rx, double ry, double shade = 1.0);
    // A glass dome lit by the family glow.
    void Cockpit(double dx, double y, double rx, double ry);
    // Soft light (pair when dx is not 0).
    void Light(double dx, double y, double r, double alpha = 1.0);
    void LightRGB(double dx, double y, double r, RGB c, double alpha = 1.0);
    // Dark panel seams, mirrored.
    void Seam(std::initializer_list<PT> right, double width = 0.8);
    // A ring of n arms around (cx, cy) for the craft that spin: each arm is a kite from rIn
    // to rOut of half-width halfAngle (radians), starting at angle phase.
    void Arms(double cy, int n, double rIn, double rOut, double halfAngle, double phase,
              double shade = 0.9);
    // A metal disc with a rim at (cx + dx, cy).
    void Disc(double dx, double y, double r, double shade = 1.0);
    void RingLine(double dx, double y, double r, RGB c, double width, double alpha = 1.0);

  private:
    // Starts a new open path through the points on one side: side 1 as given, -1 mirrored.
    void SidePath(std::initializer_list<PT> right, int side);
    // Starts a new path: an ellipse centred at (x, y).
    void EllipsePath(double x, double y, double rx, double ry);
    void MetalFill(double x0, double x1, double shade);
    void Rim(double alpha = 0.7);

    cairo_t* cr_;
    int width_, height_;
    double cx_;
    PALETTE pal_;
};

// Surfaces and files.
cairo_surface_t* NewSurface(int width, int height);
bool SurfaceToPng(cairo_surface_t* surface, std::vector<uint8_t>* png);

// Text drawn with a face loaded from the font folder (a path such as
// "truetype/play/Play-Bold.ttf").
// Returns false when the face cannot be loaded.
bool SetFace(cairo_t* cr, const std::string& fontDir, const std::string& file, double size);
void FreeFaces();

// A small fixed sequence for scattering (stars, clouds): same seed, same picture.
class SCATTER {
  public:
    explicit SCATTER(uint32_t seed) : s_(seed * 2654435761u + 1) {}
    double Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return (s_ & 0xFFFFFF) / double(0x1000000);
    }
    double Range(double a, double b) { return a + (b - a) * Next(); }

  private:
    uint32_t s_;
};
