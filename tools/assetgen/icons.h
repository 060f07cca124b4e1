// The desktop icons: the player's ship on a round night-sky badge, at the sizes desktops ask for.
#pragma once

#include <string>

// Writes kosmar-N.png for N = 32, 48, 64, 128 and 256 into the folder; empty text, or the error.
std::string WriteIcons(const std::string& folder);
