// The assists' texts: short on the HUD, whole on the sector's statistics.
#include "app/assist_notes.h"

#include <vector>

std::string AssistMark(const hgeAssists& a) {
    if (!a.AnyOn())
        return "";
    // A pace of 70 gives "ASSIST 70%"; at 100 the mark is the bare word without a number.
    return a.pace != 100 ? "ASSIST " + std::to_string(a.pace) + "%" : "ASSIST";
}

std::string AssistStatisticsLine(const hgeAssists& a) {
    std::vector<std::string> on;
    if (a.pace != 100)
        on.push_back("speed " + std::to_string(a.pace) + " %");
    if (a.freeEnergy)
        on.push_back("free energy");
    if (a.halfDamage)
        on.push_back("half hull damage");
    if (a.repairBetween)
        on.push_back("hull repaired at Go");
    if (on.empty())
        return "";
    std::string line = "Assists: ";
    // The separator goes before each part except the first, so free energy with half damage reads
    // "Assists: free energy, half hull damage".
    for (std::size_t k = 0; k < on.size(); ++k) line += (k > 0 ? ", " : "") + on[k];
    return line;
}
