// The test pilot's choices: which dialog to answer, which carried item to mount, where to fly.
#include "tests/replay/pilot.h"

#include <algorithm>
#include <cmath>

#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "tests/replay/stats.h"
#include "world/game_state.h"

namespace {

// Where the ship waits with nothing to do: low in the field, with time to see what comes.
constexpr float kCruiseX = SCREEN_WIDTH * 0.5f;
constexpr float kCruiseY = SCREEN_HEIGHT - 140;
// How far below an enemy the pilot keeps the ship, and the band it keeps the pointer in: low
// enough to see shots coming (the ship could go up to a third of the screen), above the panel's
// bottom row, which would open a column once the buttons are up.
constexpr float kBelowEnemy = 320;
constexpr float kHighestY = SCREEN_HEIGHT * 0.55f;
constexpr float kLowestY = SCREEN_HEIGHT - 30;
// An enemy this close to the ship's x is in the line of fire.
constexpr float kFireHalfWidth = 48;
// A falling item is worth chasing once it is this far down the screen.
constexpr float kDropReachY = SCREEN_HEIGHT / 3 - 150;
// The point of a closed panel column the pilot points at to open it: inside the icon's strip.
constexpr float kColumnOpenY = SCREEN_HEIGHT - 12;
// Where the pointer rests to close the panel.
constexpr float kRestX = SCREEN_WIDTH * 0.5f, kRestY = SCREEN_HEIGHT * 0.6f;
// Frames the pilot spends on one item before giving up (the panel may refuse or not list it).
constexpr int kGiveUpFrames = 60;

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

bool EnemyInLineOfFire(const QELT_OBJECT* ship) {
    const QELT* scene = game->gameScene;
    for (int i = 0; i < scene->ObjectCount(); ++i) {
        const QELT_OBJECT* o = scene->ObjectAt(i);
        if (o != nullptr && o->active && o->visible && o->Name().starts_with("enemy") &&
            OnScreen(o) && o->Y() < ship->Y() && std::fabs(o->X() - ship->X()) < kFireHalfWidth)
            return true;
    }
    return false;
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
        {DIALOG_COMPLETE, "Next sector", true},
        {DIALOG_READY, "Go", true},
    };
    for (const ANSWER& a : answers) {
        if (!Shown(a.slot))
            continue;
        if (a.outfitFirst && Outfit(c))
            return true;
        float x = 0, y = 0;
        if (ReplayButtonCentre(a.slot, a.button, &x, &y))
            ClickWhenReady(x, y, c);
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
    const QELT_OBJECT* drop = Nearest("item", ship, kDropReachY);
    if (drop != nullptr) {
        c->mouseX = drop->X();
        c->mouseY = std::clamp(drop->Y(), kHighestY, kLowestY);
    } else if (enemy != nullptr) {
        c->mouseX = enemy->X();
        c->mouseY = std::clamp(enemy->Y() + kBelowEnemy, kHighestY, kLowestY);
    }
    c->firePrime = c->fireSecondary = armed_ && EnemyInLineOfFire(ship);
}

PILOT_CONTROLS TEST_PILOT::Decide() {
    PILOT_CONTROLS c;
    c.mouseX = lastX_ >= 0 ? lastX_ : c.mouseX;
    c.mouseY = lastY_ >= 0 ? lastY_ : c.mouseY;
    if (game != nullptr && game->playerShip != nullptr && game->gameScene != nullptr) {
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
