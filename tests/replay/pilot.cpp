// The test pilot's choices: which dialog to answer, which carried item to mount, where to fly.
#include "tests/replay/pilot.h"

#include <algorithm>
#include <cmath>

#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "tests/replay/stats.h"
#include "world/game_state.h"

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
// The speed the pilot leads its targets for, in pixels per frame: the starting laser's.
constexpr float kShotSpeed = 9;
// Longest lead it reckons, in frames, and the sharpest turn per frame it believes.
constexpr int kLongestLead = 150;
constexpr float kMostTurn = 0.2f;
// A falling item is worth leaving a fight for once it is this far down the screen; with no
// enemy on screen any falling item is.
constexpr float kDropReachY = kHighestY - 60;
// A shot coming down that will pass this close to the ship within this many frames is dodged,
// by stepping this far aside.
constexpr float kDodgeHalfWidth = 40;
constexpr float kDodgeFrames = 30;
constexpr float kDodgeStep = 80;
// The point of a closed panel column the pilot points at to open it: inside the icon's strip.
constexpr float kColumnOpenY = SCREEN_HEIGHT - 12;
// Where the pointer rests to close the panel.
constexpr float kRestX = SCREEN_WIDTH * 0.5f, kRestY = SCREEN_HEIGHT * 0.6f;
// Frames the pilot spends on one item before giving up (the panel may refuse or not list it).
constexpr int kGiveUpFrames = 60;
// Frames a dialog must have been up before the pilot answers it: past the hold-off of the
// screen it came with.
constexpr int kDialogPatience = 25;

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

const ITEM_DEF* RecordOf(const QELT_OBJECT* o) {
    return static_cast<const ITEM_DEF*>(o->record);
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

}  // namespace

void TEST_PILOT::Reset() {
    tried_.clear();
    for (int& frames : shownFrames_) frames = 0;
    seen_.clear();
    lastSeen_.clear();
    olderSeen_.clear();
    current_.clear();
    currentFrames_ = 0;
}

void TEST_PILOT::TakeOver(float mouseX, float mouseY) {
    lastX_ = mouseX;
    lastY_ = mouseY;
    clickedLast_ = false;
}

void TEST_PILOT::ClickWhenReady(float x, float y, PILOT_CONTROLS* c) {
    c->mouseX = x;
    c->mouseY = y;
    // The pointer must have rested there a frame (the item saw it come), the button must have
    // come up since the last click, and the click must fall outside the hold-off.
    c->click =
        lastX_ == x && lastY_ == y && !clickedLast_ && game->inputHoldOff < game->frameCounter;
}

bool TEST_PILOT::Outfit(PILOT_CONTROLS* c) {
    if (current_.empty()) {
        // The first untried inactive carried item in the scene's name order.
        const NAMELIST<QELT_OBJECT>& byName = game->gameScene->objectsByName;
        for (int i = 0; i < byName.Count() && current_.empty(); ++i) {
            const QELT_OBJECT* o = byName.At(i);
            if (o == nullptr || !o->Name().starts_with("mitem") || o->record == nullptr)
                continue;
            const ITEM_DEF* r = RecordOf(o);
            if (r->active || std::find(tried_.begin(), tried_.end(), r->name) != tried_.end())
                continue;
            current_ = r->name;
            currentFrames_ = 0;
        }
        if (current_.empty())
            return false;
    }
    const QELT_OBJECT* o = CarriedObject(current_);
    const int column = ColumnOf(current_);
    if (o == nullptr || column < 0 || RecordOf(o)->active || ++currentFrames_ > kGiveUpFrames) {
        // Mounted, gone, or not to be mounted: on to the next one with the panel closed.
        tried_.push_back(current_);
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
    ClickWhenReady(o->X(), o->Y(), c);
    if (c->click) {
        tried_.push_back(current_);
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
        {DIALOG_DROP, "No", false},
        {DIALOG_EXIT, "No", false},
        {DIALOG_FAILED, "Try again", false},
        {DIALOG_CLEANED, "Exit", false},
        {DIALOG_COMPLETE, "Next sector", false},
        {DIALOG_READY, "Go", true},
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
        return true;
    }
    return false;
}

void TEST_PILOT::Look() {
    olderSeen_.swap(lastSeen_);
    lastSeen_.swap(seen_);
    seen_.clear();
    const QELT* scene = game->gameScene;
    for (int i = 0; i < scene->ObjectCount(); ++i) {
        const QELT_OBJECT* o = scene->ObjectAt(i);
        if (o != nullptr && (o->Name().starts_with("enemy") || o->Name().starts_with("missile")))
            seen_.push_back({o->Id(), o->Name(), o->X(), o->Y(), game->frameCounter});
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

float TEST_PILOT::AimX(const QELT_OBJECT* enemy, const QELT_OBJECT* ship) const {
    // Its step of the last frame, and how much it turned since the step before: enemies fly
    // straight lines and arcs, so a steady turn predicts both.
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float vx = 0, vy = 0, turn = 0;
    if (SeenBefore(enemy, 1, &x1, &y1)) {
        vx = enemy->X() - x1;
        vy = enemy->Y() - y1;
        if (SeenBefore(enemy, 2, &x2, &y2)) {
            float ux = x1 - x2, uy = y1 - y2;
            turn =
                std::clamp(std::atan2(ux * vy - uy * vx, ux * vx + uy * vy), -kMostTurn, kMostTurn);
        }
    }
    const float speed = std::hypot(vx, vy);
    float heading = std::atan2(vy, vx);
    // Frame by frame until a shot fired now would be at its height.
    float x = enemy->X(), y = enemy->Y();
    for (int k = 1; k <= kLongestLead && ship->Y() - kShotSpeed * static_cast<float>(k) > y; ++k) {
        heading += turn;
        x += speed * std::cos(heading);
        y += speed * std::sin(heading);
    }
    return std::clamp(x, 0.0f, SCREEN_WIDTH);
}

bool TEST_PILOT::InLineOfFire(const QELT_OBJECT* ship) const {
    const QELT* scene = game->gameScene;
    for (int i = 0; i < scene->ObjectCount(); ++i) {
        const QELT_OBJECT* o = scene->ObjectAt(i);
        if (o != nullptr && o->active && o->visible && o->Name().starts_with("enemy") &&
            OnScreen(o) && o->Y() < ship->Y() &&
            std::fabs(AimX(o, ship) - ship->X()) < kFireHalfWidth)
            return true;
    }
    return false;
}

bool TEST_PILOT::Dodge(const QELT_OBJECT* ship, float* x) const {
    const QELT* scene = game->gameScene;
    for (int i = 0; i < scene->ObjectCount(); ++i) {
        const QELT_OBJECT* o = scene->ObjectAt(i);
        float x1 = 0, y1 = 0;
        if (o == nullptr || !o->visible || !o->Name().starts_with("missile") ||
            !SeenBefore(o, 1, &x1, &y1))
            continue;
        // Only what comes down at the ship: its own shots go up.
        float vx = o->X() - x1, vy = o->Y() - y1;
        if (vy <= 0.5f || o->Y() > ship->Y())
            continue;
        float frames = (ship->Y() - o->Y()) / vy;
        float passX = o->X() + vx * frames;
        if (frames > kDodgeFrames || std::fabs(passX - ship->X()) >= kDodgeHalfWidth)
            continue;
        // Step away from where it passes, unless a wall is in the way.
        float step = passX >= ship->X() ? -kDodgeStep : kDodgeStep;
        if (ship->X() + step < 0 || ship->X() + step > SCREEN_WIDTH)
            step = -step;
        *x = ship->X() + step;
        return true;
    }
    return false;
}

void TEST_PILOT::Fly(PILOT_CONTROLS* c) const {
    const QELT_OBJECT* ship = game->playerShip;
    if (ship == nullptr || !ship->visible)
        return;
    c->steer = true;
    c->mouseX = kCruiseX;
    c->mouseY = kCruiseY;
    const QELT_OBJECT* enemy = Nearest("enemy", ship, 0);
    // Falling items start with "item"; carried ones ("mitem") and the panel icons ("xitem") do not.
    const QELT_OBJECT* drop = Nearest("item", ship, enemy != nullptr ? kDropReachY : 0);
    if (drop != nullptr) {
        // With no enemy about it goes up to meet the item, as high as the ship may fly.
        c->mouseX = drop->X();
        c->mouseY = std::clamp(drop->Y(), enemy != nullptr ? kHighestY : kShipTopY, kLowestY);
    } else if (enemy != nullptr) {
        c->mouseY = std::clamp(enemy->Y() + kBelowEnemy, kHighestY, kLowestY);
        c->mouseX = AimX(enemy, ship);
    }
    if (!armed_) {
        // Unarmed, it flies into the nearest enemy and takes every shot: the sector is lost.
        if (enemy != nullptr) {
            c->mouseX = enemy->X();
            c->mouseY = std::max(enemy->Y(), kShipTopY);
        }
        return;
    }
    float aside = 0;
    if (Dodge(ship, &aside)) {
        c->mouseX = aside;
        c->mouseY = ship->Y();
    }
    c->firePrime = c->fireSecondary = armed_ && InLineOfFire(ship);
}

PILOT_CONTROLS TEST_PILOT::Decide() {
    PILOT_CONTROLS c;
    c.mouseX = lastX_ >= 0 ? lastX_ : c.mouseX;
    c.mouseY = lastY_ >= 0 ? lastY_ : c.mouseY;
    if (game != nullptr && game->playerShip != nullptr && game->gameScene != nullptr) {
        for (int slot = 0; slot < kDialogSlots; ++slot)
            shownFrames_[slot] = Shown(slot) ? shownFrames_[slot] + 1 : 0;
        // Every sector's ready dialog is a new chance to mount what is carried.
        if (shownFrames_[DIALOG_READY] == 1)
            tried_.clear();
        Look();
        if (!Answer(&c))
            Fly(&c);
    }
    lastX_ = c.mouseX;
    lastY_ = c.mouseY;
    clickedLast_ = c.click;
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
