// Staging the heaviest sector: the revenge of sector 99 with every squadron on screen.
#include "bench/support/heavy_sector.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/flow.h"
#include "app/frame.h"
#include "combat/missiles.h"
#include "data/effect_def.h"
#include "data/missile_def.h"
#include "gui/dialog.h"
#include "scene/effects.h"
#include "scene/scene.h"
#include "world/enemy_state.h"
#include "world/game_state.h"
#include "world/ship_state.h"

namespace {

// Hit points that no missile of the game wears down within a measurement.
constexpr float kEndless = 1.0e9f;

// A fixed walk over the screen, so every run stages the same scene.
unsigned next = 12345;
float Draw(float range) {
    next = next * 1103515245u + 12345u;
    return static_cast<float>((next >> 8) % 100000) / 100000.0f * range;
}

void KeepShipAlive() {
    SHIP_STATE& ship = game->ship;
    ship.construction = ship.constructionCapacity = kEndless;
    ship.energy = ship.energyCapacity;
    if (game->playerShip != nullptr)
        game->playerShip->visible = true;
}

}  // namespace

int EnemiesOnScreen() {
    int n = 0;
    QELT* scene = game->gameScene;
    for (int i = 0; i < scene->ObjectCount(); ++i) {
        const QELT_OBJECT* o = scene->ObjectAt(i);
        if (o != nullptr && o->record != nullptr && o->Name().rfind("enemy", 0) == 0)
            ++n;
    }
    return n;
}

int MissilesInFlight() {
    return game->missiles.live.Count();
}

int EffectsRunning() {
    return game->effects.list.Count();
}

bool StageHeavySector(const char* area) {
    game->logoPending = 0;
    game->areaName = area;
    game->sectorNumber = 99;
    game->bossBeatenMark = 99;
    if (StartSector(false, false))
        return false;
    for (QELTGUI& d : game->dialogs) d.visible = false;
    game->frameCounter = 0;
    game->inputHoldOff = HOLD_OFF_LENGTH;
    // Everyone may enter at once; the waves still bring them in one by one, at most five
    // squadrons at a time.
    NAMELIST<LIVE_ENEMY>& live = game->enemy.live;
    for (int i = 0; i < live.Count(); ++i)
        if (LIVE_ENEMY* e = live.At(i))
            e->entryFrame = 0;
    for (int frame = 0; frame < 5000 && game->enemy.squadronsOnScreen.size() < 5; ++frame) {
        game->enemy.nextEntryFrame = 0;
        KeepShipAlive();
        FrameFunc();
    }
    return game->playerShip != nullptr;
}

void TopUpHeavySector(int missiles, int effects) {
    KeepShipAlive();
    NAMELIST<LIVE_ENEMY>& live = game->enemy.live;
    for (int i = 0; i < live.Count(); ++i)
        if (LIVE_ENEMY* e = live.At(i))
            e->hitPoints = e->maxHitPoints = kEndless;
    int kinds = 0;
    while (MISSILE_TABLE[kinds].name[0] != '\0') ++kinds;
    for (int k = 0; MissilesInFlight() < missiles && k < missiles * 2; ++k) {
        const MISSILE_DEF& row = MISSILE_TABLE[k % kinds];
        bool enemyOwned = k % 2 == 1;
        float heading = enemyOwned ? 1.5707964f : 4.712389f;
        LaunchMissile(row.name, Draw(SCREEN_WIDTH), Draw(SCREEN_HEIGHT), heading, enemyOwned, true);
    }
    // Hits start effects of their own; the scene keeps the number asked for.
    while (EffectsRunning() > effects) RemoveEffect(game->effects, EffectsRunning() - 1);
    int names = 0;
    while (EFFECT_TABLE[names].name != nullptr) ++names;
    for (int k = 0; EffectsRunning() < effects && k < effects * 2; ++k)
        SpawnEffect(game->effects, EFFECT_TABLE[k % names].name, Draw(SCREEN_WIDTH),
                    Draw(SCREEN_HEIGHT));
}
