// Where the player's data folder is: the settings, the replays and, for a game that cannot keep
// them beside itself, the saves.
#pragma once

#include <string>

// "$XDG_DATA_HOME/kosmar", or "$HOME/.local/share/kosmar" when XDG_DATA_HOME is unset, empty or
// relative (the XDG base directories say a relative value is to be ignored, and one relative to
// wherever the game was started would split the player's files). Empty when neither names an
// absolute folder. The folder is not made here.
std::string PlayerDataFolder();
