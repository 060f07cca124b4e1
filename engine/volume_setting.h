// The volumes the player chose, and the master volume's one-line file that came before the
// settings file (read once, when there is no settings file yet).
#pragma once

#include <string>

struct hgeVolumeSetting {
    int level = 100;  // percent, 0..100: the master, over every sound
    bool muted = false;
    // Percent, 0..100, on top of the master: the four music tracks, and every other sound.
    int music = 100;
    int effects = 100;
};

// The setting a volume file holds: "70" or "70 muted", a line end allowed. Anything else (a
// damaged, empty or foreign file) is full volume, so a bad file never stops the game.
hgeVolumeSetting hgeParseVolumeLine(const std::string& text);

// The line that hgeParseVolumeLine reads back, with its line end.
std::string hgeVolumeLine(const hgeVolumeSetting& setting);
