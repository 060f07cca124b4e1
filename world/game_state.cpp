// Construction of the global game state and the one door to the mixer.
#include "world/game_state.h"

#include "core/build_password.h"
#include "data/maker.h"
#include "engine/hge.h"
#include "engine/hge_font.h"
#include "scene/scene.h"

GAME_STATE* game = nullptr;

GAME_STATE::GAME_STATE() : makerAddress(KOSMAR_MAKER_ADDRESS), packPassword(BuildPackPassword()) {}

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
