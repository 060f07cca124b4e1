// Where the things a player clicks on a dialog are, for the replays and the test pilot.
#pragma once

#include <string>

// The centre of an enabled item of the dialog in the slot, found by its name ("Button1") or by
// the text it shows ("Go"); false when there is none.
bool ReplayButtonCentre(int slot, const std::string& item, float* x, float* y);
