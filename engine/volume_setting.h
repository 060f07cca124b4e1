// The master volume the player chose, and its one-line file in the user's configuration folder.
#pragma once

#include <string>

struct hgeVolumeSetting {
    int level = 100;  // percent, 0..100
    bool muted = false;
};

// The setting a volume file holds: "70" or "70 muted", a line end allowed. Anything else (a
// damaged, empty or foreign file) is full volume, so a bad file never stops the game.
hgeVolumeSetting hgeParseVolumeLine(const std::string& text);

// The line that hgeParseVolumeLine reads back, with its line end.
std::string hgeVolumeLine(const hgeVolumeSetting& setting);
