// The flow between screens: resets, the logo and title, the area-name screen, sector starts and
// the scrolling star backdrop.
#pragma once

#include <string>

// The screens of the game, told apart by what the state holds.
enum SCREEN : int { SCREEN_NONE, SCREEN_LOGO, SCREEN_TITLE, SCREEN_AREA_NAME, SCREEN_SECTOR };
// The current screen: the ship present means a sector, else the title object the title, else the
// area-name dialog shown the area-name screen, else the logo object the logo.
SCREEN CurrentScreen();

// Empties both scenes and the live lists; a new run also resets the ship and the carried items.
void ResetGame(bool newRun);
// The logo while it is pending, else the title menu. True when a graphics record is missing.
bool GoToTitle();
// The area-name dialog and its start dialog over a fresh backdrop. True when the backdrop fails.
bool OpenAreaNameScreen();
// One frame of the title menu: hover, hint and clicks. True when the player chose to quit.
bool UpdateTitleMenu(float dt);
// Starts the current sector: fresh, from "Kosmar.sav", or (rollback) from "Kosmar.prv". True
// when a graphics record is missing.
bool StartSector(bool fromSave, bool rollback);
// Places the seeded stars and nebulae. True when a backdrop graphics record is missing.
bool BuildBackdrop();
// Moves the backdrop down one frame, wrapping what leaves the bottom to the top.
void ScrollBackdrop();

// The seed text of a sector: its number, the area name and its number again.
std::string SectorSeedText(int sector, const std::string& areaName);
// The typed area name with every character outside the allowed set dropped, cut to 16.
std::string CleanAreaName(const std::string& text);
// The folder of the packs: beside the game (the build folder, a portable install) or, for a
// system-wide install after Debian's layout for games, share/games/kosmar beside the games
// folder (/usr/games/kosmar reads /usr/share/games/kosmar). Beside the game when neither has
// them, so the failing load names the usual place.
std::string PackFolder(const std::string& gameFolder);
// Path of a save file: in the executable folder when it can be written and holds the packs (or
// no install has them elsewhere), else in the player's data folder ($XDG_DATA_HOME/kosmar, by
// default ~/.local/share/kosmar), made when missing.
std::string SavePath(const std::string& fileName);
// Saves the game to "Kosmar.sav" (sector complete, area cleaned, a drop picked up after the
// last enemy). A failed save shows "Error in save" with the refusal sound, so the player never
// reads "Sector complete!" over progress that was not kept.
void SaveGameAndReport();
