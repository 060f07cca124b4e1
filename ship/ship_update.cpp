// The ship's frame: steering, charging and repair, movement, fire, contacts, the shield field,
// the positron shield, the turion burst and the warnings.
#include <algorithm>
#include <cmath>

#include "achievements/events.h"
#include "combat/missiles.h"
#include "core/color.h"
#include "core/sequence.h"
#include "engine/hge.h"
#include "gui/dialog.h"
#include "scene/effects.h"
#include "scene/scene.h"
#include "ship/ship.h"
#include "ship/ship_parts.h"
#include "world/panel_state.h"

namespace {

constexpr float kShipSpeed = 6.0f;  // pixels per frame
constexpr float kSqrt2 = 1.41421356f;
// Moving costs this much energy per frame, and this much more per unit of weight carried.
constexpr float kMoveCost = 0.005f;
constexpr float kMoveCostPerWeight = 0.003f;
// A hit flashes the field to this colour; it then fades by a step a frame down to a floor.
constexpr float kFieldFadeStep = 1.0f / 64;
constexpr float kFieldFadeFloor = 0.125f;
constexpr float kEnergyWarningRatio = 0.25f;
constexpr float kConstructionWarningRatio = 1.0f / 3;
// The weapon mounts by number.
constexpr int kPrimeMount = 1;
constexpr int kSecondaryMount = 2;

bool Held(int action) {
    return game->input.ActionHeld(action);
}

bool ButtonHeld(int button) {
    return game->input.KeyHeld(button);
}

// Mouse buttons steer and fire only while no panel column is open and the last click's hold-off
// has passed, so a click on the panel or a dialog does not also move the ship.
bool BattleClicksAllowed() {
    return game->panel.selectedColumn == nullptr && game->inputHoldOff < game->frameCounter;
}

// The move the player asks for this frame, from the mouse (right button) or from the keys.
void MovementRequest(const QELT_OBJECT& ship, float& dx, float& dy) {
    const float s = kShipSpeed;
    dx = dy = 0;
    if (ButtonHeld(hgeKey::RightButton) && BattleClicksAllowed()) {
        dx = game->input.mouseX - ship.X();
        dy = game->input.mouseY - ship.Y();
        // Measured along the axes: a cursor closer than one step is reached this frame.
        float length = std::fabs(dx) + std::fabs(dy);
        if (length >= s) {
            dx = s * dx / length;
            dy = s * dy / length;
        }
        return;
    }
    if (Held(hgeAction::MoveLeft))
        dx = -s;
    if (Held(hgeAction::MoveRight))
        dx = s;
    // A diagonal divides both parts by the root of two; holding up and down as well divides the
    // side step a second time.
    if (Held(hgeAction::MoveUp)) {
        if (dx != 0) {
            dy = -s / kSqrt2;
            dx = dx / kSqrt2;
        } else {
            dy = -s;
        }
    }
    if (Held(hgeAction::MoveDown)) {
        if (dx != 0) {
            dy = s / kSqrt2;
            dx = dx / kSqrt2;
        } else {
            dy = s;
        }
    }
}

// Energy charges and armour and construction are repaired, each by its rate a frame; the caller
// holds it back while a dialog between battles is up.
void ChargeAndRepair() {
    SHIP_STATE& s = game->ship;
    if (s.chargeRate > 0) {
        s.energy = std::min(s.energy + s.chargeRate, s.energyCapacity);
        if (s.energyCapacity > 0 && s.energy < s.energyCapacity)
            NoteEnergyCaught(s.chargeRate);
    }
    if (s.armorRepairRate > 0) {
        ChangeArmor(s.armorRepairRate);
        if (s.armorCapacity > 0 && s.armor < s.armorCapacity)
            NoteArmorRepaired(s.armorRepairRate);
    }
    if (s.constructionRepairRate > 0)
        s.construction =
            std::min(s.construction + s.constructionRepairRate, s.constructionCapacity);
}

// Moving costs energy by weight; a ship without energy stays where it is, and it
// keeps to the lower two thirds of the screen.
void Move(QELT_OBJECT& ship, float dx, float dy) {
    SHIP_STATE& s = game->ship;
    if (s.energy > 0) {
        // The free-energy assist: moving costs nothing.
        if ((dx != 0 || dy != 0) && !game->assists.freeEnergy)
            s.energy = std::max(s.energy - (s.weight * kMoveCostPerWeight + kMoveCost), 0.0f);
    } else {
        dx = dy = 0;
    }
    float x = std::clamp(ship.X() + dx, 0.0f, SCREEN_WIDTH);
    float y = ship.Y() + dy;
    y = std::max(y, SCREEN_HEIGHT / 3);
    y = std::min(y, SCREEN_HEIGHT);
    game->gameScene->MoveObject(&ship, x, y);
}

// Prime fire from the left button or its action; secondary fire from its action while no panel
// column is open and the hold-off after a click has passed.
void Fire() {
    if ((ButtonHeld(hgeKey::LeftButton) && BattleClicksAllowed()) || Held(hgeAction::PrimeFire))
        FireWeapon(kPrimeMount);
    if (game->panel.selectedColumn == nullptr && Held(hgeAction::SecondaryFire) &&
        game->inputHoldOff < game->frameCounter)
        FireWeapon(kSecondaryMount);
}

// The field follows the ship, goes up while the shields have defence and energy
// lasts, and fades back after a hit made it flash.
void UpdateField(const QELT_OBJECT& ship) {
    QELT_OBJECT* field = game->shipField;
    if (field == nullptr)
        return;
    const SHIP_STATE& s = game->ship;
    game->gameScene->MoveObject(field, ship.X(), ship.Y() - SHIP_STATE::fieldOffset);
    int pan = PanAt(ship.X());
    if (s.shieldDefense > 0 && s.energy > 0 && ShipAlive()) {
        if (!field->visible) {
            field->visible = field->active = true;
            PlaySound(SND_SHIELD_ON, 30, pan);
        }
    } else if (field->visible) {
        field->visible = field->active = false;
        PlaySound(SND_SHIELD_OFF, 30, pan);
    }
    QELT_GRAPHICS* g = field->Graphics();
    if (g == nullptr || g->sprite == nullptr)
        return;
    COLOR_F c = ColorFromArgb(g->sprite->GetColor(0));
    if (c.a > kFieldFadeFloor) {
        c.a -= kFieldFadeStep;
        g->sprite->SetColor(ColorToArgb(c), -1);
    }
}

// An energy warning once a second while energy is low; while the construction is low, a
// second warning half a second out of step, and smoke.
void Warn(const QELT_OBJECT& ship) {
    const SHIP_STATE& s = game->ship;
    const int frame = static_cast<int>(game->frameCounter);
    bool energyLow = !(s.energyCapacity > 0 && s.energy / s.energyCapacity > kEnergyWarningRatio);
    if (frame % FRAMES_PER_SECOND == 0 && energyLow)
        PlaySound(SND_WARNING_ENERGY, 100, 0);
    if (s.constructionCapacity > 0 &&
        s.construction / s.constructionCapacity > kConstructionWarningRatio)
        return;
    if ((frame + FRAMES_PER_SECOND / 2) % FRAMES_PER_SECOND == 0)
        PlaySound(SND_WARNING_CONSTRUCT, 40, 0);
    if (frame % 5 == 0 && RandomBelow(8) == 0) {
        int a = RandomBelow(32);
        int b = RandomBelow(32);
        SpawnEffect(game->effects, "explosion smoke", ship.X() + b - 16, ship.Y() - a);
    }
}

}  // namespace

void UpdateShip(float dt) {
    UpdateShipContacts(dt);
    FinishShipFrame();
}

void UpdateShipContacts(float) {
    QELT_OBJECT* ship = game->playerShip;
    if (ship == nullptr)
        return;
    float dx = 0, dy = 0;
    MovementRequest(*ship, dx, dy);
    if (!game->battleHold.BetweenBattles())
        ChargeAndRepair();
    Move(*ship, dx, dy);
    Fire();
    RamEnemy();
    CollectItem();
}

void FinishShipFrame() {
    QELT_OBJECT* ship = game->playerShip;
    if (ship == nullptr)
        return;
    UpdateField(*ship);
    if (!game->battleHold.Held())
        PositronBurst();
    if (game->ship.turionPending == 1) {
        TurionBurst();
        game->ship.turionPending = 0;
    }
    Warn(*ship);
}
