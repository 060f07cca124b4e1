// The record of one row of the graphics catalogue: picture, frame, colour, hot spot, circles.
#pragma once

#include <cstdint>

// Which scene a graphics record is registered in.
enum GRAPHICS_SCENE : int32_t { GRAPHICS_SCENE_GAME = 0, GRAPHICS_SCENE_BACKGROUND = 1 };

// The most collision circles a picture has (the largest bosses).
constexpr int GRAPHICS_MAX_CIRCLES = 8;

struct GRAPHICS_CIRCLE_DEF {
    float x, y, radius;  // in the frame's own pixels, from its top-left corner
};

struct GRAPHICS_DEF {
    char name[101];    // graphics name the game finds it by; empty name ends the table
    int32_t scene;     // GRAPHICS_SCENE
    char file[101];    // texture file as the game names it, e.g. "graphics\\ship.png"
    int32_t width;     // frame width = the whole picture
    int32_t height;    // frame height
    uint32_t color;    // ARGB applied to all four corners
    float hotX, hotY;  // hot spot in frame pixels
    int32_t circleCount;
    GRAPHICS_CIRCLE_DEF circles[GRAPHICS_MAX_CIRCLES];
};

// All graphics records in load order, ending with an all-zero row (data/graphics_table.cpp).
extern const GRAPHICS_DEF GRAPHICS_TABLE[];
