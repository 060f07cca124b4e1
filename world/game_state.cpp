// Construction of the global game state and the one door to the mixer.
#include "world/game_state.h"

#include "core/build_password.h"
#include "core/sequence.h"
#include "data/maker.h"
#include "engine/hge.h"
#include "engine/hge_font.h"
#include "engine/hge_particle.h"
#include "gui/dialog.h"
#include "scene/effects.h"
#include "scene/scene.h"
#include "world/achi_state.h"
#include "world/ambient_state.h"
#include "world/enemy_state.h"
#include "world/items_state.h"
#include "world/missiles_state.h"
#include "world/panel_state.h"
#include "world/ship_state.h"

GAME_STATE* game = nullptr;

// What the state holds by reference, in construction order (destroyed in the reverse order with
// the state). Made by a plain new, so every manager starts as it would as a member of the state.
struct GAME_STATE::OWNED {
    DIALOG_SLOTS dialogs;
    EFFECTS effects;
    MISSILES missiles;
    WEAPONS weapons;
    ENEMY enemy;
    ITEMS items;
    ACHI achi;
    SEQUENCE scenery;
    SEQUENCE gameplay;
    SEQUENCE ambient;

    SHIP_STATE ship;
    OUTFITTING_PANEL panel;
    AMBIENT_TRACK ambientTrack;

    hgeParticleSystemInfo particles[PARTICLE_COUNT];
};

GAME_STATE::GAME_STATE()
    : makerAddress(KOSMAR_MAKER_ADDRESS),
      packPassword(BuildPackPassword()),
      owned(new OWNED),
      dialogs(owned->dialogs),
      effects(owned->effects),
      missiles(owned->missiles),
      weapons(owned->weapons),
      enemy(owned->enemy),
      items(owned->items),
      achi(owned->achi),
      scenery(owned->scenery),
      gameplay(owned->gameplay),
      ambient(owned->ambient),
      ship(owned->ship),
      panel(owned->panel),
      ambientTrack(owned->ambientTrack),
      particles(owned->particles) {}

GAME_STATE::~GAME_STATE() {
    // Effects point at sprites of the game scene, so they go first; the scenes own their
    // graphics and objects. Textures and sounds belong to the engine.
    ClearEffects(effects);
    delete gameScene;
    delete backgroundScene;
    delete font;
    delete smallFont;
}

bool ShipAlive() {
    return game->playerShip != nullptr && game->playerShip->visible;
}

QELT_OBJECT*& PanelIcon(int k) {
    OUTFITTING_PANEL& p = game->panel;
    QELT_OBJECT** icons[PANEL_COLUMN_COUNT] = {&p.shieldIcon,    &p.armorIcon,  &p.primeIcon,
                                               &p.secondaryIcon, &p.energyIcon, &p.specialIcon};
    return *icons[k];
}

void NewGameState() {
    delete game;
    game = new GAME_STATE;
}

void DeleteGameState() {
    delete game;
    game = nullptr;
}

void PlaySound(SOUND_ID sound, int volume, int pan, bool loop, float pitch) {
    if (game == nullptr)
        return;
    PlaySound(game->sounds[sound], volume, pan, loop, pitch);
}

void PlaySoundAt(SOUND_ID sound, int volume, float x, float pitch) {
    PlaySound(sound, volume, static_cast<int>(PanFromX(x)), false, pitch);
}

void PlaySound(HEFFECT sound, int volume, int pan, bool loop, float pitch) {
    if (game == nullptr || game->hge == nullptr || sound == 0)
        return;
    game->hge->Effect_PlayEx(sound, volume, pan, pitch, loop);
}
