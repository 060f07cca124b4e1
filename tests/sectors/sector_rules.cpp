// The checks of a sector's generation and battle, and the written list of its enemies.
#include "tests/sectors/sector_rules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "core/text.h"
#include "data/enemy_def.h"

namespace {

// The banners of the boss events.
const char kBattle[] = "Enemy boss battle";
const char kRaid[] = "Enemy boss raid";
const char kRevenge[] = "Enemy boss revenge";

// Most waypoints a squadron of the sector can draw: seeded(truncate(s × 0.0625 + 1)), kept to
// 1..6.
int32_t MostWaypoints(int32_t s) {
    return std::clamp(static_cast<int32_t>(s * 0.0625f + 1), 1, 6);
}

// Most squadron plans the sector can draw: seeded(truncate(s × 0.1 + 1)) + s × 0.25 − s × 0.05,
// squadrons h = 0, 1, ... while h is below it.
int32_t MostPlans(int32_t s) {
    float most = static_cast<float>(static_cast<int32_t>(s * 0.1f + 1)) + s * 0.25f - s * 0.05f;
    return static_cast<int32_t>(std::ceil(std::max(most, 1.0f)));
}

}  // namespace

float SectorBudget(int32_t sector) {
    float s = static_cast<float>(sector);
    return s * 200 / ((100 - s) / 15 + 1);
}

std::string ExpectedBossEvent(int32_t s, int32_t m) {
    if (m < s && s % 11 == 0)
        return "battle";
    if (m < s && ((s + 1) % 11 == 0 || (s + 2) % 11 == 0))
        return "raid?";
    return s == 99 ? "revenge" : "none";
}

std::vector<std::string> CheckGeneration(const SECTOR_PLAN& plan) {
    std::vector<std::string> faults;
    auto fault = [&faults](const std::string& what) { faults.push_back(what); };
    const int32_t s = plan.sector;

    const SECTOR_ENEMY* boss = nullptr;
    std::map<int32_t, std::vector<const SECTOR_ENEMY*>> squadrons;
    float sum = 0, membersSum = 0, strongestMember = 0;
    for (const SECTOR_ENEMY& e : plan.enemies) {
        sum += e.hitPoints;
        if (e.squadron == -1) {
            if (boss != nullptr)
                fault("two enemies in the boss's squadron: " + boss->name + ", " + e.name);
            boss = &e;
            continue;
        }
        if (e.squadron < 0) {
            fault(e.name + " is in squadron " + std::to_string(e.squadron));
            continue;
        }
        squadrons[e.squadron].push_back(&e);
        membersSum += e.hitPoints;
        strongestMember = std::max(strongestMember, e.hitPoints);
        if ((e.flags & ENEMY_BOSS) != 0)
            fault("a boss kind among the squadrons: " + e.name);
    }
    if (plan.targets != static_cast<float>(plan.enemies.size()))
        fault(FormatText("targets %.0f for %d enemies", plan.targets,
                         static_cast<int>(plan.enemies.size())));
    if (std::fabs(plan.totalHitPoints - sum) > 0.01f * std::max(1.0f, sum))
        fault(FormatText("total hit points %.1f, the enemies hold %.1f", plan.totalHitPoints, sum));

    // Squadrons: numbered from 0 without gaps, at most as many as plans were drawn; each one's
    // members share the entry frame, the speed and the path length; the entry frames follow the
    // rule t = truncate((8 − s / 15) × 50 × v + t) over the members v of the squadron before.
    const int32_t count = static_cast<int32_t>(squadrons.size());
    if (count > MostPlans(s))
        fault(FormatText("%d squadrons, the sector draws at most %d", count, MostPlans(s)));
    int32_t expectedNumber = 0;
    float t = 0;
    for (const auto& [number, members] : squadrons) {
        if (number != expectedNumber)
            fault(FormatText("squadron %d follows squadron %d", number, expectedNumber - 1));
        expectedNumber = number + 1;
        const SECTOR_ENEMY* first = members.front();
        if (std::fabs(first->entryFrame - t) > 1)
            fault(FormatText("squadron %d enters at frame %d, the entry times give %.0f", number,
                             first->entryFrame, t));
        for (const SECTOR_ENEMY* e : members) {
            if (e->entryFrame != first->entryFrame)
                fault(FormatText("%s enters at frame %d, its squadron %d at %d", e->name.c_str(),
                                 e->entryFrame, number, first->entryFrame));
            // A squadron flies at the pace of its slowest member.
            if (e->speed != first->speed)
                fault(FormatText("%s flies at %g, its squadron %d at %g", e->name.c_str(), e->speed,
                                 number, first->speed));
            if (e->pathLength != first->pathLength)
                fault(FormatText("%s has %d path points, its squadron %d has %d", e->name.c_str(),
                                 e->pathLength, number, first->pathLength));
            if (e->pathLength < 3 || e->pathLength > MostWaypoints(s) + 2)
                fault(FormatText("%s has %d path points (3 to %d in sector %d)", e->name.c_str(),
                                 e->pathLength, MostWaypoints(s) + 2, s));
        }
        // The next squadron's time starts from this one's first member as generated.
        t = std::trunc((8 - s / 15.0f) * 50 * static_cast<float>(members.size()) +
                       static_cast<float>(first->entryFrame));
    }

    // The boss: present exactly as the event table says, alone, entering 20 s into the battle.
    const std::string event = ExpectedBossEvent(s, plan.mark);
    const char* banner = event == "battle"    ? kBattle
                         : event == "revenge" ? kRevenge
                         : event == "raid?"   ? (boss != nullptr ? kRaid : "")
                                              : "";
    if (plan.banner != banner)
        fault("banner \"" + plan.banner + "\", the boss events give \"" + banner + "\"");
    const bool bossExpected = event == "battle" || event == "revenge";
    if (bossExpected && boss == nullptr)
        fault("no boss for the " + event);
    if (event == "none" && boss != nullptr)
        fault("a boss in a sector without a boss event: " + boss->name);
    float budget = SectorBudget(s);
    if (boss != nullptr) {
        if ((boss->flags & ENEMY_BOSS) == 0)
            fault(boss->name + " leads squadron -1 without the boss flag");
        if (boss->entryFrame != SECTOR_BOSS_ENTRY_FRAME)
            fault(FormatText("the boss enters at frame %d", boss->entryFrame));
        if (boss->pathLength != 4)
            fault(FormatText("the boss has %d path points", boss->pathLength));
        if (event == "revenge" && (boss->flags & ENEMY_CARRIER) == 0)
            fault("the revenge boss carries no drones");
        if (event != "raid?")
            budget -= s * 0.005f * boss->hitPoints + boss->hitPoints * 0.5f;
    }

    // The fill runs while budget is left, and its last pass gives at most one member to each
    // squadron plan.
    const float slack = 0.001f * std::max(1.0f, budget);
    if (membersSum + slack < budget)
        fault(FormatText("the squadrons hold %.1f hit points of a budget of %.1f", membersSum,
                         budget));
    const float overspend = MostPlans(s) * strongestMember;
    if (budget > 0 && membersSum > budget + overspend + slack)
        fault(
            FormatText("the squadrons hold %.1f hit points, more than a last pass adds to the "
                       "budget of %.1f",
                       membersSum, budget));
    return faults;
}

void SECTOR_WATCH::Fault(const SECTOR_FRAME& f, const std::string& what) {
    // A broken rule tends to stay broken: the first few say enough.
    if (faults_.size() < 20)
        faults_.push_back(FormatText("frame %d: ", f.frame) + what);
}

void SECTOR_WATCH::Frame(const SECTOR_FRAME& f) {
    std::set<int32_t> squadrons(f.squadronsInScene.begin(), f.squadronsInScene.end());
    mostSquadrons_ = std::max(mostSquadrons_, static_cast<int>(squadrons.size()));
    if (static_cast<int>(squadrons.size()) > SECTOR_MOST_SQUADRONS)
        Fault(f, FormatText("%d squadrons on screen", static_cast<int>(squadrons.size())));
    if (f.ready && !f.squadronsInScene.empty())
        Fault(f, "an enemy on screen while the ready dialog shows");
    for (int index : f.entered) {
        if (index < 0 || index >= static_cast<int>(plan_.enemies.size()))
            continue;
        const SECTOR_ENEMY& e = plan_.enemies[index];
        ++entries_;
        if (f.ready)
            Fault(f, e.name + " entered while the ready dialog shows");
        if (!f.shipAlive)
            Fault(f, e.name + " entered while the ship is destroyed");
        if (f.frame < e.entryFrame)
            Fault(f,
                  FormatText("%s entered before its entry frame %d", e.name.c_str(), e.entryFrame));
        if (lastEntry_ >= 0 && f.frame - lastEntry_ < SECTOR_ENTRY_GAP)
            Fault(f, FormatText("%s entered %d frames after the entry before", e.name.c_str(),
                                f.frame - lastEntry_));
        lastEntry_ = f.frame;
        if (e.squadron == -1 && bossEntry_ < 0)
            bossEntry_ = f.frame;
    }
}

std::string DescribePlan(const SECTOR_PLAN& plan) {
    std::set<int32_t> squadrons;
    for (const SECTOR_ENEMY& e : plan.enemies)
        if (e.squadron >= 0)
            squadrons.insert(e.squadron);
    std::string text = FormatText(
        "area %s, sector %d, mark %d: %d enemies in %d squadrons, %.1f hit points, budget %.1f, "
        "boss event %s, banner \"%s\"\n",
        plan.area.c_str(), plan.sector, plan.mark, static_cast<int>(plan.enemies.size()),
        static_cast<int>(squadrons.size()), plan.totalHitPoints, SectorBudget(plan.sector),
        ExpectedBossEvent(plan.sector, plan.mark).c_str(), plan.banner.c_str());
    // name | kind | squadron | entry frame | hit points | path points | drop
    for (const SECTOR_ENEMY& e : plan.enemies)
        text += FormatText("  %s | %s | %d | %d | %.1f | %d | %s\n", e.name.c_str(), e.kind.c_str(),
                           e.squadron, e.entryFrame, e.hitPoints, e.pathLength,
                           e.drop.empty() ? "-" : e.drop.c_str());
    return text;
}
