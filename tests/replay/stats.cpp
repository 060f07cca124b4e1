// The statistics line of a replay, read from the game state.
#include "tests/replay/stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "app/flow.h"
#include "gui/dialog.h"
#include "scene/scene.h"
#include "tests/replay/script.h"
#include "world/achi_state.h"
#include "world/enemy_state.h"
#include "world/game_state.h"
#include "world/items_state.h"
#include "world/missiles_state.h"
#include "world/ship_state.h"

namespace {

// How many kinds of backdrop objects a line shows (stars of three sizes, big stars, nebulae of
// three kinds: the first of each covers the draws and the sector's tint).
constexpr int kBackdropKinds = 8;

// The dialog names of the script, by slot.
const char* const kDialogNames[DIALOG_SLOT_COUNT] = {"exit",  "complete", "failed", "cleaned",
                                                     "ready", "area",     "start",  "drop"};

// Two decimals, with -0.00 written as 0.00 so a sign never makes a difference on its own.
std::string Fixed(float v) {
    if (std::fabs(v) < 0.005f)
        v = 0;
    char text[48];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return text;
}

std::string Pool(float value, float maximum) {
    return Fixed(value) + "/" + Fixed(maximum);
}

std::string Hex(uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", v);
    return text;
}

std::string Joined(const std::vector<std::string>& parts) {
    if (parts.empty())
        return "-";
    std::string all;
    for (const std::string& p : parts) all += (all.empty() ? "" : "; ") + p;
    return all;
}

// Carried items ("mitem ...") by kind, an active one marked with a star, in alphabetical order:
// a save and its load give the records new sequence numbers (and so another list order), which
// is no change for the player.
std::string CarriedItems() {
    std::vector<std::string> kinds;
    const NAMELIST<LIVE_ITEM>& live = game->items.live;
    for (int i = 0; i < live.Count(); ++i) {
        const LIVE_ITEM* r = live.At(i);
        if (r != nullptr && std::string(r->name).starts_with("mitem"))
            kinds.push_back(std::string(r->row->name[0] != '\0' ? r->row->name : r->name) +
                            (r->active ? "*" : ""));
    }
    std::sort(kinds.begin(), kinds.end());
    return Joined(kinds);
}

int FallingItems() {
    int n = 0;
    const NAMELIST<LIVE_ITEM>& live = game->items.live;
    for (int i = 0; i < live.Count(); ++i)
        if (live.At(i) != nullptr && !std::string(live.At(i)->name).starts_with("mitem"))
            ++n;
    return n;
}

std::string Mounts() {
    const WEAPONS& w = game->weapons;
    std::string prime = w.prime != nullptr ? w.prime->name : "-";
    std::string secondary = w.secondary != nullptr ? w.secondary->name : "-";
    return prime + ", " + secondary;
}

std::string Earned() {
    std::vector<std::string> names;
    const NAMELIST<EARNED_ACHI>& earned = game->achi.earned;
    for (int i = 0; i < earned.Count(); ++i)
        if (earned.At(i) != nullptr)
            names.push_back(earned.At(i)->row->name);
    return Joined(names);
}

// The first object of each name in creation order: position and tint (its own colour when it
// has one, else its sprite's).
std::string Backdrop() {
    std::vector<std::string> seen, parts;
    QELT* scene = game->backgroundScene;
    for (int i = 0; scene != nullptr && i < scene->ObjectCount(); ++i) {
        const QELT_OBJECT* o = scene->ObjectAt(i);
        if (o == nullptr)
            continue;
        bool known = false;
        for (const std::string& s : seen) known = known || s == o->Name();
        if (known)
            continue;
        seen.push_back(o->Name());
        uint32_t tint = o->color;
        if (!o->useColor)
            tint = o->Graphics() != nullptr && o->Graphics()->sprite != nullptr
                       ? o->Graphics()->sprite->GetColor(0)
                       : 0;
        parts.push_back(o->Name() + " (" + Fixed(o->X()) + ", " + Fixed(o->Y()) + ") " + Hex(tint));
        if (static_cast<int>(parts.size()) >= kBackdropKinds)
            break;
    }
    return Joined(parts);
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

}  // namespace

std::string ReplayScreen() {
    switch (CurrentScreen()) {
        case SCREEN_SECTOR:
            return "sector";
        case SCREEN_TITLE:
            return "title";
        case SCREEN_AREA_NAME:
            return "area-name";
        case SCREEN_LOGO:
            return "logo";
        case SCREEN_NONE:
            break;
    }
    return "none";
}

std::string ReplayDialogsShown() {
    std::string shown;
    for (int slot = 0; slot < DIALOG_SLOT_COUNT; ++slot)
        if (game->dialogs[slot].visible)
            shown += (shown.empty() ? "" : ",") + std::string(kDialogNames[slot]);
    return shown.empty() ? "-" : shown;
}

std::string ReplayScreenKey() {
    return ReplayScreen() + " " + game->areaName + " " + std::to_string(game->sectorNumber) + " " +
           ReplayDialogsShown();
}

std::string ReplayStatistics() {
    const SHIP_STATE& ship = game->ship;
    std::string line = "screen " + ReplayScreen();
    line += " | dialogs " + ReplayDialogsShown();
    line += " | area " + game->areaName;
    line += " | sector " + std::to_string(game->sectorNumber);
    const QELT_OBJECT* o = game->playerShip;
    line += " | ship " + (o == nullptr ? std::string("-")
                                       : "(" + Fixed(o->X()) + ", " + Fixed(o->Y()) + ")" +
                                             (o->visible ? "" : " destroyed"));
    line += " | enemies " + std::to_string(game->enemy.live.Count());
    line += " | energy " + Pool(ship.energy, ship.energyCapacity);
    line += " | armour " + Pool(ship.armor, ship.armorCapacity);
    line += " | construction " + Pool(ship.construction, ship.constructionCapacity);
    line += " | mounts " + Mounts();
    line += " | items " + CarriedItems();
    line += " | drops " + std::to_string(FallingItems());
    line += " | missiles " + std::to_string(game->missiles.live.Count());
    line += " | achievements " + Earned();
    line += " | backdrop " + Backdrop();
    return line;
}

bool ReplayConditionHolds(const std::string& condition) {
    std::vector<std::string> w = Words(condition);
    if (w.empty())
        return false;
    bool negated = w[0] == "no";
    if (negated)
        w.erase(w.begin());
    bool holds = false;
    if (w.size() == 1 && w[0] == "enemies")
        holds = game->enemy.live.Count() > 0;
    else if (w.size() == 1)
        holds = ReplayScreen() == w[0];
    else if (w.size() == 2 && w[0] == "sector")
        holds = ReplayScreen() == "sector" && std::to_string(game->sectorNumber) == w[1];
    else if (w.size() == 2 && w[0] == "dialog")
        holds = ReplayDialogSlot(w[1]) >= 0 && game->dialogs[ReplayDialogSlot(w[1])].visible;
    return negated ? !holds : holds;
}
