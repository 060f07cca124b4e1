// Where a window of the game's picture goes on a desktop: inside the usable bounds, frame and all.
#pragma once

// A rectangle in desktop pixels.
struct hgeScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The frame a window manager draws around a window's client area, in pixels.
struct hgeWindowBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// The client area for a picture of pictureW x pictureH: the largest size up to 1:1 that keeps
// the picture's shape and fits with its frame in the usable bounds, the frame centred there.
// A frame larger than the bounds keeps its top-left corner on the bounds' top-left. Empty
// bounds give the picture's own size at the bounds' corner.
hgeScreenRect hgeFitWindow(const hgeScreenRect& usable, const hgeWindowBorders& borders,
                           int pictureW, int pictureH);
