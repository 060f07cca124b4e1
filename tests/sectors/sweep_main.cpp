// The sector sweep: enters each sector of a range from a save, lets the test pilot fly it and
// checks the generation and battle rules, printing one line per sector (and its enemy list into a
// folder when asked). Exits 1 on any broken rule.
// Usage: kosmar_sector_sweep AREA MARK FIRST LAST [FRAMES] [--list FOLDER] [--mark-matters]
// With --mark-matters only the sectors whose boss events the mark can change are run (multiples
// of 11 and the two sectors before each): elsewhere every mark gives the same sector.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/sectors/sector_run.h"

namespace {

// 20 seconds of battle, and the frames the boss needs to come in after them.
constexpr int kDefaultFrames = 1100;

int Usage() {
    std::fprintf(stderr,
                 "usage: kosmar_sector_sweep AREA MARK FIRST LAST [FRAMES] [--list DIR] "
                 "[--mark-matters]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string listFolder;
    bool markMattersOnly = false;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--list" && i + 1 < argc)
            listFolder = argv[++i];
        else if (a == "--mark-matters")
            markMattersOnly = true;
        else
            args.push_back(a);
    }
    if (args.size() < 4 || args.size() > 5)
        return Usage();
    const std::string area = args[0];
    const int mark = std::atoi(args[1].c_str());
    const int first = std::atoi(args[2].c_str()), last = std::atoi(args[3].c_str());
    const int frames = args.size() > 4 ? std::atoi(args[4].c_str()) : kDefaultFrames;
    if (first < 1 || last > 99 || first > last || frames < 1)
        return Usage();
    if (!listFolder.empty())
        std::filesystem::create_directories(listFolder);

    SECTOR_SWEEP sweep;
    std::string why;
    if (!sweep.Start(&why)) {
        std::fprintf(stderr, "sweep: %s\n", why.c_str());
        return 1;
    }
    int broken = 0;
    long totalFrames = 0;
    const auto sweepStart = std::chrono::steady_clock::now();
    for (int sector = first; sector <= last; ++sector) {
        if (markMattersOnly && ExpectedBossEvent(sector, 0) == ExpectedBossEvent(sector, 99))
            continue;
        const auto start = std::chrono::steady_clock::now();
        SECTOR_RUN run = sweep.Run(area, sector, mark, frames);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        totalFrames += run.battleFrames;
        std::printf(
            "%s mark %d sector %d: %zu enemies, banner \"%s\"; %d battle frames, %s; %d entries, "
            "at most %d squadrons on screen, boss entered at %d; %d gone; %.0f ms (%.2f ms a "
            "frame)\n",
            area.c_str(), mark, sector, run.plan.enemies.size(), run.plan.banner.c_str(),
            run.battleFrames, run.outcome.c_str(), run.entries, run.mostSquadrons, run.bossEntry,
            run.killed, ms, run.battleFrames > 0 ? ms / run.battleFrames : 0.0);
        for (const std::string& fault : run.faults)
            std::printf("  FAULT sector %d: %s\n", sector, fault.c_str());
        std::fflush(stdout);
        if (!run.faults.empty())
            ++broken;
        if (!listFolder.empty()) {
            std::ofstream out(std::filesystem::path(listFolder) /
                              ("m" + std::to_string(mark) + "-" + std::to_string(sector) + ".txt"));
            out << DescribePlan(run.plan);
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - sweepStart).count();
    std::printf("sweep: %s mark %d sectors %d to %d: %d with faults; %ld battle frames in %.1f s\n",
                area.c_str(), mark, first, last, broken, totalFrames, seconds);
    return broken == 0 ? 0 : 1;
}
