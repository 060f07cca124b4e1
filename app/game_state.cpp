// Construction of the global game state, the sound list and the pack password.
#include "app/game_state.h"

#include "data/maker.h"
#include "kosmar_settings.h"

// Keeps the one game state behind a global pointer and controls its lifetime: NewGameState
// replaces it, DeleteGameState ends it, and the destructor releases the effects, scenes and fonts
// it holds. NewGameState has to run before PlaySound, which reads the engine and the loaded sounds
// through that pointer.
GAME_STATE* game = nullptr;

// SOUND_COUNT fixes the length: an extra entry stops the build, but a missing one leaves a null
// pointer at the end with no error.
const char* const SOUND_FILES[SOUND_COUNT] = {
    "sound\\logo.wav",
    "sound\\button.wav",
    "sound\\buttonbeep.mp3",
    "sound\\buttonnone.mp3",
    "sound\\ask.wav",
    "sound\\drop.wav",
    "sound\\armor.wav",
    "sound\\warningenergy.wav",
    "sound\\warningconstruct.wav",
    "sound\\radar.wav",
    "sound\\laser.mp3",
    "sound\\laserattack.wav",
    "sound\\bomb.mp3",
    "sound\\bombattack.wav",
    "sound\\deathray.mp3",
    "sound\\photon.mp3",
    "sound\\electric.wav",
    "sound\\electricshock.wav",
    "sound\\dron.mp3",
    "sound\\dronattack.wav",
    "sound\\kamikadze.wav",
    "sound\\deathstar.wav",
    "sound\\deathstarattack.wav",
    "sound\\plasma.wav",
    "sound\\plasmaattack.wav",
    "sound\\mine.wav",
    "sound\\mineattack.wav",
    "sound\\positron.wav",
    "sound\\positronattack.wav",
    "sound\\emp.mp3",
    "sound\\empattack.wav",
    "sound\\dragon.wav",
    "sound\\dragonattack.wav",
    "sound\\dragonattackjump.wav",
    "sound\\nuclear.wav",
    "sound\\nuclearattack.wav",
    "sound\\turion.wav",
    "sound\\enemykill.wav",
    "sound\\boss.wav",
    "sound\\death.mp3",
    "sound\\itemcollect.mp3",
    "sound\\itemrepair.mp3",
    "sound\\shieldoff.wav",
    "sound\\shieldon.wav",
    "sound\\shieldattack.wav",
    "sound\\draintank.wav",
    "sound\\heal.wav",
    "sound\\morf.wav",
    "sound\\achi.wav",
    "sound\\musictitle.mp3",
    "sound\\musicnew.mp3",
    "sound\\musicgo.mp3",
    "sound\\musicnext.mp3",
    "sound\\effect1.wav",
    "sound\\effect2.wav",
    "sound\\effect3.wav",
    "sound\\effect4.wav",
    "sound\\effect5.wav",
    "sound\\effect6.wav",
    "sound\\effect7.wav",
    "sound\\effect8.wav",
    "sound\\effect9.wav",
    "sound\\effect10.wav",
    "sound\\effect11.wav",
    "sound\\effect12.wav",
    "sound\\effect13.wav",
    "sound\\effect14.wav",
    "sound\\effect15.wav",
    "sound\\effect16.wav",
    "sound\\effect17.wav",
};

// Picks one character of the alphabet per position, in list order, repeats allowed. With alphabet
// "ABCD", positions 3, 0, 0, 9 would give "DAA".
std::string BuildPackPassword() {
    static constexpr int kPositions[] = {KOSMAR_PACK_POSITIONS};
    static_assert(sizeof(kPositions) / sizeof(kPositions[0]) == 4,
                  "the pack password has four characters");
    const std::string alphabet = PASSWORD_ALPHABET;
    std::string password;
    for (int position : kPositions) {
        // A position outside the alphabet is skipped, so the result gets shorter; substr would
        // throw for a negative or too large one.
        if (position >= 0 && position < static_cast<int>(alphabet.size()))
            password += alphabet.substr(position, 1);
    }
    return password;
}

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

// The old state is destroyed before the new one is built, so pointers into it end here. Until the
// assignment, game still holds the old address, so the constructor must not use it.
void NewGameState() {
    delete game;
    game = new GAME_STATE;
}

void DeleteGameState() {
    delete game;
    // Null lets a repeated call, or a later NewGameState, delete harmlessly instead of freeing the
    // same state twice.
    game = nullptr;
}

void PlaySound(SOUND_ID sound, int volume, int pan, bool loop) {
    // Without an engine the request is silently dropped.
    if (game->hge == nullptr)
        return;
    // The sound indexes the array unchecked, so it must be below SOUND_COUNT. The 1.0 leaves the
    // pitch unchanged.
    game->hge->Effect_PlayEx(game->sounds[sound], volume, pan, 1.0f, loop);
}
