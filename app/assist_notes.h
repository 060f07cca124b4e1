// What the assists say where they are on: the HUD's mark and the statistics' line. Texts only.
#pragma once

#include <string>

#include "engine/assists.h"

// The HUD's small mark ("ASSIST", with the pace when the battle is slowed); empty with every
// assist off.
std::string AssistMark(const hgeAssists& assists);

// The statistics' line naming the assists on ("Assists: speed 70 %, free energy"); empty with
// every assist off.
std::string AssistStatisticsLine(const hgeAssists& assists);
