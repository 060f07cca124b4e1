// The one global game state: constants, texts, engine, scenes, assets, dialogs, managers, flow.
#pragma once

#include <cstdint>
#include <string>

#include "combat/enemies.h"
#include "combat/items.h"
#include "combat/missiles.h"
#include "core/sequence.h"
#include "engine/hge.h"
#include "engine/hge_font.h"
#include "engine/hge_particle.h"
#include "gui/dialog.h"
#include "scene/effects.h"
#include "scene/scene.h"
#include "ship/achievements.h"
#include "ship/outfitting.h"
#include "ship/ship.h"

// Fixed values of the game. Everything is counted in frames of the fixed frame rate.
constexpr float SCREEN_WIDTH = 960.0f;
constexpr float SCREEN_HEIGHT = 960.0f;
// How far beyond the window objects may travel before they are dropped.
constexpr float FIELD_MARGIN = 100.0f;
constexpr float EXTENDED_WIDTH = SCREEN_WIDTH + FIELD_MARGIN;
constexpr float EXTENDED_HEIGHT = SCREEN_HEIGHT + FIELD_MARGIN;
constexpr float HALF_WIDTH = SCREEN_WIDTH * 0.5f;
constexpr int32_t FRAMES_PER_SECOND = 50;
constexpr float SECONDS_PER_FRAME = 1.0f / FRAMES_PER_SECOND;
// Minimum time between two accepted clicks: 0.35 s, 17.5 frames.
constexpr float HOLD_OFF_LENGTH = 0.35f / SECONDS_PER_FRAME;
constexpr int32_t PANEL_COLUMN_SPACING = 120;
constexpr int PANEL_COLUMN_COUNT = 6;
// x centres of the panel places: shield, armour, weapon 1, weapon 2, energy, special.
constexpr float PANEL_COLUMNS[PANEL_COLUMN_COUNT] = {
    SCREEN_WIDTH * 0.25f + 0.0f,
    SCREEN_WIDTH * 0.25f + 1 * (PANEL_COLUMN_SPACING + 0.0f),
    SCREEN_WIDTH * 0.25f + 2 * (PANEL_COLUMN_SPACING + 0.0f),
    SCREEN_WIDTH * 0.25f + 3 * (PANEL_COLUMN_SPACING + 0.0f),
    SCREEN_WIDTH * 0.25f + 4 * (PANEL_COLUMN_SPACING + 0.0f),
    SCREEN_WIDTH * 0.25f + 5 * (PANEL_COLUMN_SPACING + 0.0f),
};
constexpr int32_t LAST_SECTOR = 99;
// Characters an area name may hold, the blank included, and how many.
constexpr const char* AREA_NAME_CHARACTERS =
    " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-+*&<>.";
constexpr int32_t AREA_NAME_MAX_LENGTH = 16;
// The alphabet the pack password is cut from.
constexpr const char* PASSWORD_ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// The dialog slots by role.
enum DIALOG_SLOT : int {
    DIALOG_EXIT = 0,
    DIALOG_COMPLETE = 1,
    DIALOG_FAILED = 2,
    DIALOG_CLEANED = 3,
    DIALOG_READY = 4,
    DIALOG_AREA_NAME = 5,
    DIALOG_START = 6,
    DIALOG_DROP = 7,
};

// Every sound, in load order; the last seventeen are the samples of the ambient track.
enum SOUND_ID : int {
    SND_LOGO,
    SND_BUTTON,
    SND_BUTTON_BEEP,
    SND_BUTTON_NONE,
    SND_ASK,
    SND_DROP,
    SND_ARMOR,
    SND_WARNING_ENERGY,
    SND_WARNING_CONSTRUCT,
    SND_RADAR,
    SND_LASER,
    SND_LASER_ATTACK,
    SND_BOMB,
    SND_BOMB_ATTACK,
    SND_DEATH_RAY,
    SND_PHOTON,
    SND_ELECTRIC,
    SND_ELECTRIC_SHOCK,
    SND_DRON,
    SND_DRON_ATTACK,
    SND_KAMIKADZE,
    SND_DEATH_STAR,
    SND_DEATH_STAR_ATTACK,
    SND_PLASMA,
    SND_PLASMA_ATTACK,
    SND_MINE,
    SND_MINE_ATTACK,
    SND_POSITRON,
    SND_POSITRON_ATTACK,
    SND_EMP,
    SND_EMP_ATTACK,
    SND_DRAGON,
    SND_DRAGON_ATTACK,
    SND_DRAGON_ATTACK_JUMP,
    SND_NUCLEAR,
    SND_NUCLEAR_ATTACK,
    SND_TURION,
    SND_ENEMY_KILL,
    SND_BOSS,
    SND_DEATH,
    SND_ITEM_COLLECT,
    SND_ITEM_REPAIR,
    SND_SHIELD_OFF,
    SND_SHIELD_ON,
    SND_SHIELD_ATTACK,
    SND_DRAIN_TANK,
    SND_HEAL,
    SND_MORF,
    SND_ACHI,
    SND_MUSIC_TITLE,
    SND_MUSIC_NEW,
    SND_MUSIC_GO,
    SND_MUSIC_NEXT,
    SND_EFFECT1,
    SND_EFFECT17 = SND_EFFECT1 + 16,
    SOUND_COUNT
};
constexpr int AMBIENT_SAMPLE_COUNT = 17;
// File of each sound, indexed by SOUND_ID.
extern const char* const SOUND_FILES[SOUND_COUNT];

// The ambient track played while the ship lies destroyed: 128 steps of a sample or a rest (0).
constexpr int AMBIENT_STEP_COUNT = 128;
struct AMBIENT_TRACK {
    HEFFECT steps[AMBIENT_STEP_COUNT] = {};
    int32_t position = -7;
};

// Message lines the frame logic fills and the render pass draws (index 0 is unused).
enum MESSAGE_LINE : int {
    MESSAGE_OUTFITTING = 1,  // the outfitting list: three fields per row
    MESSAGE_ITEM_INFO = 2,   // the item under the pointer
    MESSAGE_FADING = 3,      // a one-shot message that fades out in red
    MESSAGE_TITLE_HINT = 4,  // the title menu's hint
    MESSAGE_STATISTICS = 5,  // the sector statistics
};

struct GAME_STATE {
    GAME_STATE();
    ~GAME_STATE();
    GAME_STATE(const GAME_STATE&) = delete;
    GAME_STATE& operator=(const GAME_STATE&) = delete;

    // Names and texts.
    std::string starName = "star";
    std::string starSmallName = starName + " small";
    std::string starNebulaName = starName + " nebula";
    std::string nebulaNames[3] = {starNebulaName + " 01", starNebulaName + " 02",
                                  starNebulaName + " 03"};
    std::string titleName = "title";
    std::string menuName = "menu";
    std::string menuNewName = "menu new";
    std::string menuContinueName = "menu continue";
    std::string menuQuitName = "menu quit";
    std::string shipName = "ship";
    std::string shipFieldName = "shipfield";
    std::string productName = "KOSMAR";
    std::string makerAddress;
    std::string executableFolder;  // without a trailing separator
    std::string cannotRepairMessage = "Can't be repaired in battle\nor selected item";
    std::string reallyDropMessage = "All is repaired.\nReally drop";
    std::string saveFileName = "Kosmar.sav";
    std::string previousSaveFileName = "Kosmar.prv";
    std::string tempSaveFileName = "Kosmar.tmp";
    std::string areaName = "Tarnwillow";
    std::string messageLines[6];
    std::string packPassword;

    // Long-lived objects, constructed in this order.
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

    // Filled by the start-up: the engine (one reference held for the whole run), the two scenes,
    // fonts, particle definitions and sounds.
    HGE* hge = nullptr;
    QELT* gameScene = nullptr;
    QELT* backgroundScene = nullptr;
    hgeFont* font = nullptr;
    hgeFont* smallFont = nullptr;
    hgeParticleSystemInfo particles[PARTICLE_COUNT];
    HEFFECT sounds[SOUND_COUNT] = {};

    // The flow between screens.
    float frameCounter = 0;
    float inputHoldOff = 0;  // a click counts only while this is below the frame counter
    QELT_OBJECT* playerShip = nullptr;
    QELT_OBJECT* shipField = nullptr;
    QELT_OBJECT* titleObject = nullptr;
    QELT_OBJECT* logoObject = nullptr;
    QELT_OBJECT* hoveredMenu = nullptr;
    int32_t logoPending = 1;
    float fadeSpeed = 0.0008f;
    int32_t sectorNumber = 1;
    float battleFrames = 0;

    // Owned by the render pass: the message fading out and its level 0..255.
    std::string fadingMessage;
    int32_t fadeLevel = 0;
};

// The game state of the run; null before NewGameState.
extern GAME_STATE* game;

// Replaces the game state with a fresh one (tests start each game from here).
void NewGameState();
// Destroys the game state (after the engine is shut down).
void DeleteGameState();

// The pack password: the characters of the alphabet at the four build-time positions.
std::string BuildPackPassword();

// The sample handle of ambient sample k (0..16).
inline HEFFECT AmbientSample(int k) {
    return game->sounds[SND_EFFECT1 + k];
}

// The panel icon of column k (0 shield .. 5 special).
inline QELT_OBJECT*& PanelIcon(int k) {
    OUTFITTING_PANEL& p = game->panel;
    QELT_OBJECT** icons[PANEL_COLUMN_COUNT] = {&p.shieldIcon,    &p.armorIcon,  &p.primeIcon,
                                               &p.secondaryIcon, &p.energyIcon, &p.specialIcon};
    return *icons[k];
}

// Plays a loaded sound through the engine (pan 0 unless given).
void PlaySound(SOUND_ID sound, int volume, int pan = 0, bool loop = false);
