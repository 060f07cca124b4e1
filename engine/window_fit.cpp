// Fitting the game's window and its frame inside the desktop's usable bounds.
#include "engine/window_fit.h"

#include <algorithm>

namespace {

// Below this the picture is not worth showing smaller; the window then keeps this size.
constexpr int kSmallestSide = 96;

}  // namespace

hgeScreenRect hgeFitWindow(const hgeScreenRect& usable, const hgeWindowBorders& borders,
                           int pictureW, int pictureH) {
    hgeScreenRect client{usable.x, usable.y, std::max(pictureW, 1), std::max(pictureH, 1)};
    if (usable.w <= 0 || usable.h <= 0)
        return client;
    const int frameW = std::max(0, borders.left) + std::max(0, borders.right);
    const int frameH = std::max(0, borders.top) + std::max(0, borders.bottom);
    const double roomW = usable.w - frameW, roomH = usable.h - frameH;
    double scale = std::min({1.0, roomW / client.w, roomH / client.h});
    scale = std::max(scale, double(kSmallestSide) / std::min(client.w, client.h));
    if (scale < 1.0) {
        // Rounded down: a pixel too large would put the frame's last row off the bounds.
        client.w = std::max(1, int(client.w * scale));
        client.h = std::max(1, int(client.h * scale));
    }
    const int left = usable.x + std::max(0, (usable.w - (client.w + frameW)) / 2);
    const int top = usable.y + std::max(0, (usable.h - (client.h + frameH)) / 2);
    client.x = left + std::max(0, borders.left);
    client.y = top + std::max(0, borders.top);
    return client;
}
