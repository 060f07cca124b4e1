// The test pilot's choices: which dialog to answer, which carried item to mount, where to fly.
#include "tests/support/pilot.h"

#include <algorithm>
#include <cmath>

#include "data/enemy_def.h"
#include "data/item_def.h"
#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "gui/dialog.h"
#include "scene/scene.h"
#include "tests/support/dialog_buttons.h"
#include "world/enemy_state.h"
#include "world/game_state.h"
#include "world/items_state.h"
#include "world/missiles_state.h"
#include "world/ship_state.h"

static_assert(TEST_PILOT::kDialogSlots == DIALOG_SLOT_COUNT);

namespace {

// Where the ship waits with nothing to do: low in the field, with time to see what comes.
constexpr float kCruiseX = SCREEN_WIDTH * 0.5f;
constexpr float kCruiseY = SCREEN_HEIGHT - 140;
// How far below an enemy the pilot keeps the ship, and the band it keeps the pointer in: low
// enough to see shots coming (the ship could go up to a third of the screen), above the panel's
// bottom row, which would open a column once the buttons are up.
constexpr float kBelowEnemy = 320;
constexpr float kHighestY = SCREEN_HEIGHT * 0.55f;
constexpr float kShipTopY = SCREEN_HEIGHT / 3;
constexpr float kLowestY = SCREEN_HEIGHT - 30;
// A shot fired now would pass this close to where an enemy will be: worth its energy.
constexpr float kFireHalfWidth = 16;
// Below this share of its energy the pilot saves shots: it fires only when the shot is surer,
// nearer the enemy's line by this factor and at an enemy at most this far up (the battle is
// lost once the energy is gone: the ship can neither move nor fire).
constexpr float kSavingShare = 0.8f;
constexpr float kSavingNarrowing = 0.5f;
constexpr float kSavingReach = 420;
// The speed the pilot leads its targets for, in pixels per frame: the starting laser's.
constexpr float kShotSpeed = 9;
// How much a target higher up counts against one nearer across, per pixel of height.
constexpr float kHeightCost = 0.3f;
// The pilot goes for the first shot it can be in line for in time, looking this many frames
// ahead in steps of this many.
constexpr int kLongestWait = 60;
constexpr int kWaitStep = 5;
// Longest lead it reckons, in frames (as the pilot's header counts), and the sharpest turn per
// frame it believes of an enemy whose path it cannot read.
constexpr int kLongestLead = TEST_PILOT::kLongestLead;
constexpr float kMostTurn = 0.2f;
// A falling item is worth leaving a fight for once it is this far down the screen; with no
// enemy on screen any falling item is.
constexpr float kDropReachY = kHighestY - 60;
// The pilot foresees enemies and enemy shots this many frames ahead, in steps of this many frames,
// and keeps this much room between them and the ship beyond touching.
constexpr int kForeseeSteps = TEST_PILOT::kForeseeSteps;
constexpr int kForeseeStep = TEST_PILOT::kForeseeStep;
constexpr float kClearance = 10;
// The ship's speed in pixels per frame (across and down together).
constexpr float kShipSpeed = 6;
// The places it weighs when its course is in danger: steps aside and down or up from the ship.
constexpr float kEscapeSteps[] = {0,   50,   -50, 100,  -100, 150, -150,
                                  220, -220, 300, -300, 420,  -420};
constexpr float kEscapeRises[] = {0, 90, -90};
// The point of a closed panel column the pilot points at to open it: inside the icon's strip.
constexpr float kColumnOpenY = SCREEN_HEIGHT - 12;
// Where the pointer rests to close the panel.
constexpr float kRestX = SCREEN_WIDTH * 0.5f, kRestY = SCREEN_HEIGHT * 0.6f;
// Frames the pilot spends on one item before giving up (the panel may refuse or not list it).
constexpr int kGiveUpFrames = 60;
// Frames a dialog must have been up before the pilot answers it: past the hold-off of the
// screen it came with.
constexpr int kDialogPatience = 25;
// Every frame the ship moves costs energy by its weight, however short the step: a target this
// close across (well inside a shot's reach) or up and down is not worth a step.
constexpr float kStillX = 10;
constexpr float kStillY = 150;
// A ship that charges rests (holds still) once its energy falls below a shot's worth, until it
// has this much again.
constexpr float kRestBelow = 5;
constexpr float kRestUntil = 30;
// The ship mounts at most this many energy supplies.
constexpr int kEnergyMounts = 3;
// Charge per frame of the supplies that catch neutrinos (as the ship's totals count them).
constexpr float kCatchRates[] = {0.02f, 0.04f, 0.08f};

// How enemies turn towards their next path point, per frame: 2 degrees, a boss 1.
constexpr float kTurnRate = 0.03490658476948738f;
constexpr float kBossTurnRate = 0.01745329238474369f;
constexpr float kTwoPi = 6.28318530717958647692f;
// A foreseen place of an enemy that has left the field by then.
constexpr float kGone = TEST_PILOT::kGone;

// How far above the ship's point its shots start: the width of its picture (the weapons' rule).
float ShotStartAbove(const QELT_OBJECT* ship) {
    const QELT_GRAPHICS* g = ship->Graphics();
    return g != nullptr && g->sprite != nullptr ? g->sprite->GetWidth() : 0;
}

bool OnScreen(const QELT_OBJECT* o) {
    return o->X() >= 0 && o->X() <= SCREEN_WIDTH && o->Y() >= 0 && o->Y() <= SCREEN_HEIGHT;
}

// The live object of the prefix nearest to the ship (the first in creation order on a tie).
const QELT_OBJECT* Nearest(const char* prefix, const QELT_OBJECT* ship, float lowestY) {
    const QELT* scene = game->gameScene;
    const QELT_OBJECT* best = nullptr;
    float bestDistance = 0;
    for (int i = 0; i < scene->ObjectCount(); ++i) {
        const QELT_OBJECT* o = scene->ObjectAt(i);
        if (o == nullptr || !o->active || !o->visible || !o->Name().starts_with(prefix) ||
            !OnScreen(o) || o->Y() < lowestY)
            continue;
        float d = QELT::Distance(o->X(), o->Y(), ship->X(), ship->Y());
        if (best == nullptr || d < bestDistance) {
            best = o;
            bestDistance = d;
        }
    }
    return best;
}

// The panel column a carried item is mounted from: shield 0, armour 1, weapon 3 (the secondary
// mount, so the laser stays prime), energy 4, special 5; -1 for another name.
int ColumnOf(const std::string& recordName) {
    struct FAMILY {
        const char* prefix;
        int column;
    };
    // prefix                column
    const FAMILY families[] = {
        {"mitem shield", 0}, {"mitem armor", 1},   {"mitem weapon", 3},
        {"mitem energy", 4}, {"mitem special", 5},
    };
    for (const FAMILY& f : families)
        if (recordName.starts_with(f.prefix))
            return f.column;
    return -1;
}

const LIVE_ITEM* RecordOf(const QELT_OBJECT* o) {
    return static_cast<const LIVE_ITEM*>(o->record);
}

// The carried item's object whose record has this name, or null.
const QELT_OBJECT* CarriedObject(const std::string& recordName) {
    const QELT* scene = game->gameScene;
    for (int i = 0; i < scene->ObjectCount(); ++i) {
        const QELT_OBJECT* o = scene->ObjectAt(i);
        if (o != nullptr && o->Name().starts_with("mitem") && o->record != nullptr &&
            recordName == RecordOf(o)->name)
            return o;
    }
    return nullptr;
}

bool Shown(int slot) {
    return game->dialogs[slot].visible;
}

bool IsEnergy(const std::string& recordName) {
    return recordName.starts_with("mitem energy");
}

// How much the pilot wants an energy supply: one that charges beats any that only stores (a
// higher rate first), then the larger capacity.
float EnergyWorth(const LIVE_ITEM& r) {
    const char* catchers[] = {"mitem energy catch1", "mitem energy catch2", "mitem energy catch3"};
    float rate = 0;
    for (int k = 0; k < 3; ++k)
        if (std::string(r.name).starts_with(catchers[k]))
            rate = kCatchRates[k];
    return rate * 1e6f + r.valueA;
}

// The carried items with a record and a panel column, in the scene's name order.
std::vector<const LIVE_ITEM*> CarriedRecords() {
    std::vector<const LIVE_ITEM*> records;
    const NAMELIST<QELT_OBJECT>& byName = game->gameScene->objectsByName;
    for (int i = 0; i < byName.Count(); ++i) {
        const QELT_OBJECT* o = byName.At(i);
        if (o != nullptr && o->Name().starts_with("mitem") && o->record != nullptr &&
            ColumnOf(RecordOf(o)->name) >= 0)
            records.push_back(RecordOf(o));
    }
    return records;
}

// The names of the energy supplies the pilot wants mounted: the best three.
std::vector<std::string> WantedEnergy(const std::vector<const LIVE_ITEM*>& carried) {
    std::vector<const LIVE_ITEM*> supplies;
    for (const LIVE_ITEM* r : carried)
        if (IsEnergy(r->name))
            supplies.push_back(r);
    // Stable: of equal supplies the one first in name order (or mounted already) is kept.
    std::stable_sort(supplies.begin(), supplies.end(), [](const LIVE_ITEM* a, const LIVE_ITEM* b) {
        return EnergyWorth(*a) > EnergyWorth(*b) ||
               (EnergyWorth(*a) == EnergyWorth(*b) && a->active > b->active);
    });
    std::vector<std::string> wanted;
    for (std::size_t k = 0; k < supplies.size() && k < kEnergyMounts; ++k)
        wanted.push_back(supplies[k]->name);
    return wanted;
}

// How far the object's collision circles reach from its point, whichever way it is turned.
float ReachOf(const QELT_OBJECT* o) {
    const QELT_GRAPHICS* g = o->Graphics();
    if (g == nullptr || g->sprite == nullptr)
        return 0;
    float hotX = 0, hotY = 0;
    g->sprite->GetHotSpot(&hotX, &hotY);
    float reach = 0;
    for (int i = 0; i < g->circles.Count(); ++i) {
        const QELT_CIRCLE* c = g->circles.CircleAt(i);
        reach = std::max(reach, std::hypot(c->x - hotX, c->y - hotY) + c->radius);
    }
    return reach * std::fabs(o->scale);
}

// The one circle round the collision circles of an object that does not turn (the ship): its
// centre as an offset from the object's point, and its radius.
struct PILOT_BODY {
    float dx = 0, dy = 0, radius = 0;
};

PILOT_BODY BodyOf(const QELT_OBJECT* o) {
    PILOT_BODY body;
    const QELT_GRAPHICS* g = o->Graphics();
    if (g == nullptr || g->sprite == nullptr || g->circles.Count() == 0)
        return body;
    float hotX = 0, hotY = 0;
    g->sprite->GetHotSpot(&hotX, &hotY);
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (int i = 0; i < g->circles.Count(); ++i) {
        const QELT_CIRCLE* c = g->circles.CircleAt(i);
        left = std::min(left, c->x - c->radius);
        right = std::max(right, c->x + c->radius);
        top = std::min(top, c->y - c->radius);
        bottom = std::max(bottom, c->y + c->radius);
    }
    const float cx = (left + right) * 0.5f, cy = (top + bottom) * 0.5f;
    for (int i = 0; i < g->circles.Count(); ++i) {
        const QELT_CIRCLE* c = g->circles.CircleAt(i);
        body.radius = std::max(body.radius, std::hypot(c->x - cx, c->y - cy) + c->radius);
    }
    body.dx = (cx - hotX) * o->scale;
    body.dy = (cy - hotY) * o->scale;
    body.radius *= std::fabs(o->scale);
    return body;
}

// Where the ship will be after the frames when it steers for the place from where it is now, as
// the ship's update moves it (at most kShipSpeed a frame, across and down together).
void Steer(float* x, float* y, float targetX, float targetY, int frames) {
    for (int k = 0; k < frames; ++k) {
        float dx = targetX - *x, dy = targetY - *y;
        const float length = std::fabs(dx) + std::fabs(dy);
        if (length >= kShipSpeed) {
            dx = kShipSpeed * dx / length;
            dy = kShipSpeed * dy / length;
        }
        *x = std::clamp(*x + dx, 0.0f, SCREEN_WIDTH);
        *y = std::clamp(*y + dy, kShipTopY, SCREEN_HEIGHT);
    }
}

}  // namespace

void TEST_PILOT::Reset() {
    tried_.clear();
    for (int& frames : shownFrames_) frames = 0;
    seen_.clear();
    lastSeen_.clear();
    olderSeen_.clear();
    current_.clear();
    currentFrames_ = 0;
    currentSell_ = selling_ = pressedRight_ = resting_ = escaping_ = false;
    threats_.clear();
}

void TEST_PILOT::TakeOver(float mouseX, float mouseY) {
    lastX_ = mouseX;
    lastY_ = mouseY;
    clickedLast_ = false;
}

void TEST_PILOT::ClickWhenReady(float x, float y, PILOT_CONTROLS* c, bool right) {
    c->mouseX = x;
    c->mouseY = y;
    // The pointer must have rested there a frame (the item saw it come), the button must have
    // come up since the last click, and the click must fall outside the hold-off.
    const bool press =
        lastX_ == x && lastY_ == y && !clickedLast_ && game->inputHoldOff < game->frameCounter;
    // The right button is the one that steers in battle; on the panel it sells.
    if (right) {
        c->steer = press;
        pressedRight_ = press;
    } else {
        c->click = press;
    }
}

bool TEST_PILOT::Tried(const std::string& key) const {
    return std::find(tried_.begin(), tried_.end(), key) != tried_.end();
}

bool TEST_PILOT::ChooseNext() {
    const std::vector<const LIVE_ITEM*> carried = CarriedRecords();
    const std::vector<std::string> wanted = WantedEnergy(carried);
    auto isWanted = [&wanted](const LIVE_ITEM* r) {
        return std::find(wanted.begin(), wanted.end(), r->name) != wanted.end();
    };
    auto choose = [this](const LIVE_ITEM* r, bool sell) {
        current_ = r->name;
        currentSell_ = sell;
        currentFrames_ = 0;
        return true;
    };
    // The panel refuses a fourth energy supply: a weaker one comes off first.
    for (const LIVE_ITEM* r : carried)
        if (IsEnergy(r->name) && r->active && !isWanted(r) &&
            !Tried(std::string("switch ") + r->name))
            return choose(r, false);
    // A drained armour protects nothing until it is repaired, and repair goes to the
    // construction first: it only weighs the ship down, and sold it mends the construction.
    for (const LIVE_ITEM* r : carried)
        if (std::string(r->name).starts_with("mitem armor") && r->active && r->valueA <= 0 &&
            !Tried(std::string("switch ") + r->name))
            return choose(r, false);
    for (const LIVE_ITEM* r : carried)
        if (!r->active && !Tried(std::string("switch ") + r->name) &&
            (!IsEnergy(r->name) || isWanted(r)))
            return choose(r, false);
    // Whatever is still off only weighs the ship down (every carried item counts in its load,
    // mounted or not): it is sold for repair, or dropped when nothing needs repair.
    for (const LIVE_ITEM* r : carried)
        if (!r->active && !Tried(std::string("sell ") + r->name) &&
            !(IsEnergy(r->name) && isWanted(r)))
            return choose(r, true);
    return false;
}

bool TEST_PILOT::Outfit(PILOT_CONTROLS* c) {
    if (current_.empty() && !ChooseNext())
        return false;
    const std::string key = (currentSell_ ? "sell " : "switch ") + current_;
    const QELT_OBJECT* o = CarriedObject(current_);
    const int column = ColumnOf(current_);
    if (o == nullptr || column < 0 || ++currentFrames_ > kGiveUpFrames) {
        // Sold, gone, or not to be had: on to the next one with the panel closed.
        tried_.push_back(key);
        current_.clear();
        c->mouseX = kRestX;
        c->mouseY = kRestY;
        return true;
    }
    if (!o->visible || o->X() != PANEL_COLUMNS[column]) {
        // Its column is not open yet.
        c->mouseX = PANEL_COLUMNS[column];
        c->mouseY = kColumnOpenY;
        return true;
    }
    ClickWhenReady(o->X(), o->Y(), c, currentSell_);
    if (c->click || pressedRight_) {
        tried_.push_back(key);
        selling_ = currentSell_;
        current_.clear();
    }
    return true;
}

bool TEST_PILOT::Answer(PILOT_CONTROLS* c) {
    struct ANSWER {
        int slot;
        const char* button;
        bool outfitFirst;
    };
    // slot             button         outfit first
    const ANSWER answers[] = {
        // Asked about an item it meant to sell (nothing needed repair): it goes.
        {DIALOG_DROP, selling_ ? "Yes" : "No", false}, {DIALOG_EXIT, "No", false},
        {DIALOG_FAILED, "Try again", false},           {DIALOG_CLEANED, "Exit", false},
        {DIALOG_COMPLETE, "Next sector", false},       {DIALOG_READY, "Go", true},
    };
    for (const ANSWER& a : answers) {
        if (!Shown(a.slot))
            continue;
        // The sector is won while items may still be falling: those are caught first.
        if (a.slot == DIALOG_COMPLETE && game->playerShip->visible &&
            Nearest("item", game->playerShip, 0) != nullptr)
            return false;
        // Outfitting waits out the same patience as the answer: the first click after a sector
        // start then comes as many frames after it however the game got there.
        if (a.outfitFirst && shownFrames_[a.slot] > kDialogPatience && Outfit(c))
            return true;
        float x = 0, y = 0;
        if (ReplayButtonCentre(a.slot, a.button, &x, &y))
            ClickWhenReady(x, y, c);
        // A dialog is answered only once it has been up a while, so that what follows starts
        // the same number of frames after it came up however the game got there.
        c->click = c->click && shownFrames_[a.slot] > kDialogPatience;
        if (c->click && a.slot == DIALOG_DROP)
            selling_ = false;
        return true;
    }
    return false;
}

void TEST_PILOT::Look() {
    olderSeen_.swap(lastSeen_);
    lastSeen_.swap(seen_);
    seen_.clear();
    ownShots_.clear();
    const QELT* scene = game->gameScene;
    for (int i = 0; i < scene->ObjectCount(); ++i) {
        const QELT_OBJECT* o = scene->ObjectAt(i);
        if (o != nullptr && (o->Name().starts_with("enemy") || o->Name().starts_with("missile")))
            seen_.push_back({o->Id(), o->Name(), o->X(), o->Y(), game->frameCounter});
        if (o == nullptr || !o->visible || !o->Name().starts_with("missile") ||
            o->record == nullptr)
            continue;
        // The ship's own shots on their way up, which may kill an enemy already.
        const LIVE_MISSILE* m = static_cast<const LIVE_MISSILE*>(o->record);
        const float vx = m->speed * std::cos(m->heading), vy = m->speed * std::sin(m->heading);
        if (m->enemyOwned == 0 && vy <= -0.5f)
            ownShots_.push_back({o->X(), o->Y(), vx, vy, m->damage});
    }
}

bool TEST_PILOT::SeenBefore(const QELT_OBJECT* enemy, int framesAgo, float* x, float* y) const {
    const std::vector<PILOT_SIGHTING>& list = framesAgo == 1 ? lastSeen_ : olderSeen_;
    for (const PILOT_SIGHTING& s : list) {
        if (s.id == enemy->Id() && s.name == enemy->Name() &&
            s.frame + static_cast<float>(framesAgo) == game->frameCounter) {
            *x = s.x;
            *y = s.y;
            return true;
        }
    }
    return false;
}

void TEST_PILOT::Motion(const QELT_OBJECT* enemy, float* speed, float* heading, float* turn) const {
    // Its step of the last frame, and how much it turned since the step before: enemies fly
    // straight lines and arcs, so a steady turn predicts both.
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float vx = 0, vy = 0;
    *turn = 0;
    if (SeenBefore(enemy, 1, &x1, &y1)) {
        vx = enemy->X() - x1;
        vy = enemy->Y() - y1;
        if (SeenBefore(enemy, 2, &x2, &y2)) {
            float ux = x1 - x2, uy = y1 - y2;
            *turn =
                std::clamp(std::atan2(ux * vy - uy * vx, ux * vx + uy * vy), -kMostTurn, kMostTurn);
        }
    }
    *speed = std::hypot(vx, vy);
    *heading = std::atan2(vy, vx);
}

TEST_PILOT::PILOT_FLIGHT& TEST_PILOT::FlightOf(const QELT_OBJECT* enemy) const {
    for (PILOT_FLIGHT& f : flights_)
        if (f.id == enemy->Id() && f.object == enemy)
            return f;
    flights_.emplace_back();
    PILOT_FLIGHT& f = flights_.back();
    f.id = enemy->Id();
    f.object = enemy;
    f.nowX = enemy->X();
    f.nowY = enemy->Y();
    const LIVE_ENEMY* e = static_cast<const LIVE_ENEMY*>(enemy->record);
    if (e != nullptr && e->pathLength > 0 && e->pathIndex < e->pathLength && e->empShock <= 0) {
        f.path = e;
        f.heading = e->heading;
        f.index = e->pathIndex;
        f.turn = (e->flags & ENEMY_BOSS) != 0 ? kBossTurnRate : kTurnRate;
    } else {
        Motion(enemy, &f.speed, &f.heading, &f.turn);
    }
    return f;
}

void TEST_PILOT::Extend(PILOT_FLIGHT& f, int frame) {
    const LIVE_ENEMY* e = f.path;
    for (; f.known <= frame && f.known <= kLongestLead; ++f.known) {
        const int k = f.known;
        if (e == nullptr) {
            // No path to read (a shocked enemy, or one without a record): its motion of the last
            // frames goes on, straight or along the arc it turns.
            f.x[k] = f.nowX;
            f.y[k] = f.nowY;
            f.heading += f.turn;
            f.nowX += f.speed * std::cos(f.heading);
            f.nowY += f.speed * std::sin(f.heading);
            continue;
        }
        // Its flight as the game steers it: towards its next path point, turning at most its
        // turn rate a frame, and gone once its path is done or it left the extended field.
        float& x = f.nowX;
        float& y = f.nowY;
        if (f.index >= e->pathLength || x < -FIELD_MARGIN || x > EXTENDED_WIDTH ||
            y < -FIELD_MARGIN || y > EXTENDED_HEIGHT) {
            f.x[k] = f.y[k] = kGone;
            continue;
        }
        f.x[k] = x;
        f.y[k] = y;
        const float px = e->pathX[f.index], py = e->pathY[f.index];
        if (std::hypot(x - px, y - py) >= e->speed) {
            const float target = AngleOf(y - py, x - px);
            float diff = std::fabs(f.heading - target);
            while (diff >= kTwoPi) diff -= kTwoPi;
            if (diff >= f.turn)
                f.heading += f.heading <= target ? f.turn : -f.turn;
            else
                f.heading = target;
            x -= std::cos(f.heading) * e->speed;
            y -= std::sin(f.heading) * e->speed;
        } else if (++f.index == 1 && f.index < e->pathLength) {
            f.heading = AngleOf(y - e->pathY[1], x - e->pathX[1]);
        }
    }
}

float TEST_PILOT::AimX(const QELT_OBJECT* enemy, const QELT_OBJECT* ship, int delay) const {
    PILOT_FLIGHT& f = FlightOf(enemy);
    // Frame by frame until a shot fired after the delay, from the ship's nose, would be at its
    // height.
    const float nose = ship->Y() - ShotStartAbove(ship);
    int k = std::min(delay, kLongestLead);
    Extend(f, k);
    while (k < kLongestLead && f.y[k] != kGone &&
           nose - kShotSpeed * static_cast<float>(k - delay) > f.y[k])
        Extend(f, ++k);
    if (f.y[k] == kGone)
        return kGone;
    return std::clamp(f.x[k], 0.0f, SCREEN_WIDTH);
}

void TEST_PILOT::WhereAfter(const QELT_OBJECT* enemy, int frames, float* x, float* y) const {
    PILOT_FLIGHT& f = FlightOf(enemy);
    const int k = std::clamp(frames, 0, kLongestLead);
    Extend(f, k);
    *x = f.x[k];
    *y = f.y[k];
}

bool TEST_PILOT::Doomed(const QELT_OBJECT* enemy) const {
    const LIVE_ENEMY* record = static_cast<const LIVE_ENEMY*>(enemy->record);
    if (record == nullptr)
        return false;
    const float width = std::max(kFireHalfWidth, ReachOf(enemy) * 0.5f);
    float coming = 0;
    for (std::size_t i = 0; i < ownShots_.size() && coming < record->hitPoints; ++i) {
        const PILOT_SHOT& shot = ownShots_[i];
        if (shot.y <= enemy->Y())
            continue;
        // Where the shot and the enemy will be when the shot reaches its height.
        const float frames = (shot.y - enemy->Y()) / -shot.vy;
        float x = 0, y = 0;
        WhereAfter(enemy, static_cast<int>(std::min(frames, static_cast<float>(kLongestLead))), &x,
                   &y);
        if (std::fabs(shot.x + shot.vx * frames - x) < width)
            coming += shot.damage;
    }
    return coming >= record->hitPoints;
}

float TEST_PILOT::InterceptX(const QELT_OBJECT* enemy, const QELT_OBJECT* ship) const {
    // The first shot the ship can be in line for: the place must be reached by the time the
    // shot is due. Waiting there costs nothing; following the enemy across costs every frame.
    float aim = kGone;
    for (int delay = 0; delay <= kLongestWait; delay += kWaitStep) {
        aim = AimX(enemy, ship, delay);
        if (aim == kGone || std::fabs(aim - ship->X()) <= kShipSpeed * static_cast<float>(delay))
            return aim;
    }
    return aim;
}

const QELT_OBJECT* TEST_PILOT::Target(const QELT_OBJECT* ship) const {
    const QELT* scene = game->gameScene;
    const QELT_OBJECT* best = nullptr;
    float bestCost = 0;
    for (int i = 0; i < scene->ObjectCount(); ++i) {
        const QELT_OBJECT* o = scene->ObjectAt(i);
        if (o == nullptr || !o->active || !o->visible || !o->Name().starts_with("enemy") ||
            !OnScreen(o) || o->Y() >= ship->Y() || Doomed(o))
            continue;
        // The least travel across first; of two as near across, the lower one (its shots come
        // sooner and surer).
        const float aim = InterceptX(o, ship);
        if (aim == kGone)
            continue;  // it leaves before a shot could meet it
        const float cost = std::fabs(aim - ship->X()) + kHeightCost * (ship->Y() - o->Y());
        if (best == nullptr || cost < bestCost) {
            best = o;
            bestCost = cost;
        }
    }
    return best;
}

bool TEST_PILOT::InLineOfFire(const QELT_OBJECT* ship) const {
    const QELT* scene = game->gameScene;
    const SHIP_STATE& s = game->ship;
    const bool saving = !(s.energyCapacity > 0 && s.energy > s.energyCapacity * kSavingShare);
    const float halfWidth = saving ? kFireHalfWidth * kSavingNarrowing : kFireHalfWidth;
    const float reach = saving ? kSavingReach : SCREEN_HEIGHT;
    for (int i = 0; i < scene->ObjectCount(); ++i) {
        const QELT_OBJECT* o = scene->ObjectAt(i);
        if (o != nullptr && o->active && o->visible && o->Name().starts_with("enemy") &&
            OnScreen(o) && o->Y() < ship->Y() && ship->Y() - o->Y() < reach &&
            std::fabs(AimX(o, ship) - ship->X()) < halfWidth && !Doomed(o))
            return true;
    }
    return false;
}

void TEST_PILOT::Foresee() {
    threats_.clear();
    const QELT* scene = game->gameScene;
    for (int i = 0; i < scene->ObjectCount(); ++i) {
        const QELT_OBJECT* o = scene->ObjectAt(i);
        if (o == nullptr || !o->active || !o->visible)
            continue;
        const bool enemy = o->Name().starts_with("enemy");
        const bool shot = o->Name().starts_with("missile") && o->record != nullptr &&
                          static_cast<const LIVE_MISSILE*>(o->record)->enemyOwned != 0;
        if (!enemy && !shot)
            continue;
        PILOT_THREAT t;
        t.reach = ReachOf(o);
        if (enemy) {
            PILOT_FLIGHT& f = FlightOf(o);
            Extend(f, kForeseeSteps * kForeseeStep);
            for (int k = 0; k <= kForeseeSteps; ++k) {
                t.x[k] = f.x[k * kForeseeStep];
                t.y[k] = f.y[k * kForeseeStep];
            }
            threats_.push_back(t);
            continue;
        }
        // Shots fly straight (a shot not seen before is not foreseen yet).
        float speed = 0, heading = 0;
        {
            float x1 = 0, y1 = 0;
            if (!SeenBefore(o, 1, &x1, &y1))
                continue;
            speed = std::hypot(o->X() - x1, o->Y() - y1);
            heading = std::atan2(o->Y() - y1, o->X() - x1);
        }
        float x = o->X(), y = o->Y();
        for (int k = 0; k <= kForeseeSteps; ++k) {
            t.x[k] = x;
            t.y[k] = y;
            x += speed * std::cos(heading) * kForeseeStep;
            y += speed * std::sin(heading) * kForeseeStep;
        }
        threats_.push_back(t);
    }
}

int TEST_PILOT::Danger(const QELT_OBJECT* ship, float targetX, float targetY) const {
    const PILOT_BODY body = BodyOf(ship);
    // With the field up, whatever touches the field hits the ship.
    const bool field = game->shipField != nullptr && game->shipField->visible;
    const float fieldReach = field ? ReachOf(game->shipField) : 0;
    float x = ship->X(), y = ship->Y();
    for (int k = 0; k <= kForeseeSteps; ++k) {
        for (const PILOT_THREAT& t : threats_) {
            const float room = t.reach + kClearance;
            if (std::hypot(t.x[k] - (x + body.dx), t.y[k] - (y + body.dy)) < room + body.radius)
                return k;
            if (field &&
                std::hypot(t.x[k] - x, t.y[k] - (y - SHIP_STATE::fieldOffset)) < room + fieldReach)
                return k;
        }
        Steer(&x, &y, targetX, targetY, kForeseeStep);
    }
    return kForeseeSteps + 1;
}

bool TEST_PILOT::Escape(const QELT_OBJECT* ship, float* x, float* y) {
    if (Danger(ship, *x, *y) > kForeseeSteps) {
        escaping_ = false;
        return false;
    }
    // The place kept last frame, while it is still safe, saves the ship turning back and forth.
    if (escaping_ && Danger(ship, escapeX_, escapeY_) > kForeseeSteps) {
        *x = escapeX_;
        *y = escapeY_;
        return true;
    }
    int best = -1;
    float bestX = ship->X(), bestY = ship->Y(), bestCost = 0;
    for (float rise : kEscapeRises) {
        for (float step : kEscapeSteps) {
            const float cx = std::clamp(ship->X() + step, 0.0f, SCREEN_WIDTH);
            const float cy = std::clamp(ship->Y() + rise, kHighestY, kLowestY);
            const int danger = Danger(ship, cx, cy);
            // The latest contact first; of the safe places the one nearest where it wanted to go.
            const float cost = std::fabs(cx - *x) + std::fabs(cy - *y);
            if (danger > best || (danger == best && cost < bestCost)) {
                best = danger;
                bestX = cx;
                bestY = cy;
                bestCost = cost;
            }
        }
    }
    escaping_ = true;
    escapeX_ = *x = bestX;
    escapeY_ = *y = bestY;
    return true;
}

void TEST_PILOT::Fly(PILOT_CONTROLS* c) {
    const QELT_OBJECT* ship = game->playerShip;
    if (ship == nullptr || !ship->visible)
        return;
    c->steer = true;
    c->mouseX = kCruiseX;
    c->mouseY = kCruiseY;
    const QELT_OBJECT* enemy = Target(ship);
    if (enemy == nullptr)
        enemy = Nearest("enemy", ship, 0);
    // Falling items start with "item"; carried ones ("mitem") and the panel icons ("xitem") do not.
    const QELT_OBJECT* drop = Nearest("item", ship, enemy != nullptr ? kDropReachY : 0);
    if (drop != nullptr) {
        // With no enemy about it goes up to meet the item, as high as the ship may fly.
        c->mouseX = drop->X();
        c->mouseY = std::clamp(drop->Y(), enemy != nullptr ? kHighestY : kShipTopY, kLowestY);
    } else if (enemy != nullptr) {
        c->mouseY = std::clamp(enemy->Y() + kBelowEnemy, kHighestY, kLowestY);
        const float aim = InterceptX(enemy, ship);
        c->mouseX = aim != kGone ? aim : ship->X();
    }
    if (drop == nullptr) {
        // Near enough stays put: a step costs as much energy as a long one.
        if (std::fabs(c->mouseX - ship->X()) < kStillX)
            c->mouseX = ship->X();
        if (std::fabs(c->mouseY - ship->Y()) < kStillY)
            c->mouseY = ship->Y();
    }
    if (!armed_) {
        // Unarmed, it flies into the nearest enemy and takes every shot: the sector is lost.
        if (enemy != nullptr) {
            c->mouseX = enemy->X();
            c->mouseY = std::max(enemy->Y(), kShipTopY);
        }
        return;
    }
    if (resting_) {
        // Too little energy for a shot: every step would spend what the charging brings.
        c->mouseX = ship->X();
        c->mouseY = ship->Y();
    }
    // Out of the way of what would hit it, resting or not.
    Foresee();
    Escape(ship, &c->mouseX, &c->mouseY);
    c->firePrime = c->fireSecondary = armed_ && InLineOfFire(ship);
}

PILOT_CONTROLS TEST_PILOT::Decide() {
    PILOT_CONTROLS c;
    pressedRight_ = false;
    flights_.clear();
    c.mouseX = lastX_ >= 0 ? lastX_ : c.mouseX;
    c.mouseY = lastY_ >= 0 ? lastY_ : c.mouseY;
    if (game != nullptr && game->playerShip != nullptr && game->gameScene != nullptr) {
        for (int slot = 0; slot < kDialogSlots; ++slot)
            shownFrames_[slot] = Shown(slot) ? shownFrames_[slot] + 1 : 0;
        // Every sector's ready dialog is a new chance to mount what is carried.
        if (shownFrames_[DIALOG_READY] == 1)
            tried_.clear();
        // A charging ship out of energy waits for enough for a few shots before it moves again.
        const SHIP_STATE& s = game->ship;
        if (s.chargeRate <= 0 || s.energy >= kRestUntil)
            resting_ = false;
        else if (s.energy < kRestBelow)
            resting_ = true;
        Look();
        if (!Answer(&c))
            Fly(&c);
    }
    lastX_ = c.mouseX;
    lastY_ = c.mouseY;
    clickedLast_ = c.click || pressedRight_;
    return c;
}

void ApplyPilotControls(hgeHeadless* head, const PILOT_CONTROLS& now,
                        const PILOT_CONTROLS& before) {
    head->SetMousePos(now.mouseX, now.mouseY);
    struct KEY {
        int code;
        bool want, had;
    };
    const KEY keys[] = {
        {hgeKey::RightButton, now.steer, before.steer},
        {hgeKey::Ctrl, now.firePrime, before.firePrime},
        {hgeKey::Space, now.fireSecondary, before.fireSecondary},
        {hgeKey::LeftButton, now.click, before.click},
    };
    for (const KEY& k : keys)
        if (k.want != k.had)
            head->SetKeyHeld(k.code, k.want);
    if (now.click)
        head->SetFrameKey(hgeKey::LeftButton);
}

void ReleasePilotControls(hgeHeadless* head, const PILOT_CONTROLS& before) {
    PILOT_CONTROLS none;
    none.mouseX = before.mouseX;
    none.mouseY = before.mouseY;
    ApplyPilotControls(head, none, before);
}
