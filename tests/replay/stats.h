// The statistics a replay dumps (one plain line of the game state, fixed decimals), and where
// the things a player clicks are.
#pragma once

#include <string>

// The screen the game is on, derived as the frame function derives it: "sector", "title",
// "area-name", "logo", or "none".
std::string ReplayScreen();
// The shown dialogs by their script names, joined by ","; "-" when none.
std::string ReplayDialogsShown();
// What decides a change of screen: the screen, the area, the sector and the dialogs shown.
std::string ReplayScreenKey();
// One statistics line without its frame and pass: screen, dialogs, area, sector, the ship's
// position, enemies,
// the ship's pools with their maxima, mounts, items carried (by kind), drops falling, missiles in
// flight, earned achievements and the first object of each kind of the backdrop.
std::string ReplayStatistics();
// Whether the condition of an until (see ValidReplayCondition) holds now.
bool ReplayConditionHolds(const std::string& condition);
