// The one global game state beneath the rules: constants, texts, engine, scenes, assets, dialogs,
// managers and the flow between screens.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/effect_def.h"
#include "data/sounds.h"
#include "engine/assists.h"
#include "engine/frame_input.h"
#include "engine/hge_types.h"
#include "gui/dialog_slots.h"

// Only pointed at here: a file that draws text or works on a scene's objects includes
// engine/hge_font.h or scene/scene.h itself, and a file that calls the engine engine/hge.h.
class HGE;
class hgeFont;
class QELT;
class QELT_OBJECT;
struct hgeParticleSystemInfo;

// The managers, each held by reference and owned by the state (world/game_state.cpp): a file that
// reads game->missiles includes world/missiles_state.h, and so for each, so that a rule file
// pulls in the headers of the managers it uses and no others.
class EFFECTS;            // scene/effects.h
struct MISSILES;          // world/missiles_state.h
struct WEAPONS;           // world/missiles_state.h
struct ENEMY;             // world/enemy_state.h
struct ITEMS;             // world/items_state.h
struct ACHI;              // world/achi_state.h
struct SEQUENCE;          // core/sequence.h
struct SHIP_STATE;        // world/ship_state.h
struct OUTFITTING_PANEL;  // world/panel_state.h
struct AMBIENT_TRACK;     // world/ambient_state.h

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

// Drawing layers of the game scene: higher layers are drawn over lower ones.
constexpr float LAYER_SHIP = 5.0f;
constexpr float LAYER_SHIP_FIELD = 6.0f;
constexpr float LAYER_MISSILE = 10.0f;
constexpr float LAYER_ENEMY = 15.0f;
constexpr float LAYER_ITEM = 20.0f;
constexpr float LAYER_ACHI_ICON = 30.0f;
constexpr float LAYER_PANEL = 100.0f;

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

// Message lines the frame logic fills and the render pass draws (index 0 is unused).
enum MESSAGE_LINE : int {
    MESSAGE_OUTFITTING = 1,  // the outfitting list: three fields per row
    MESSAGE_ITEM_INFO = 2,   // the item under the pointer
    MESSAGE_FADING = 3,      // a one-shot message that fades out in red
    MESSAGE_TITLE_HINT = 4,  // the title menu's hint
    MESSAGE_STATISTICS = 5,  // the sector statistics
};

// Where the battle stands, as the application's dialogs between battles show it: the rules read
// this, never the dialogs. The application sets it from its dialogs (app/frame.cpp) once they
// have answered the frame's input, before the panel's and the ship's frames.
struct BATTLE_HOLD {
    bool beforeGo = false;        // the ready dialog is up: the sector's battle has not begun
    bool sectorComplete = false;  // the sector-complete dialog is up
    bool areaCleaned = false;     // the last sector's area-cleaned dialog is up
    // Before "Go" or once the sector is complete: the positron shield holds its fire.
    bool Held() const { return beforeGo || sectorComplete; }
    // Any of the three: charging and repair wait, and the panel's switching rules loosen.
    bool BetweenBattles() const { return beforeGo || sectorComplete || areaCleaned; }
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
    std::string areaName = "Tarnwillow";
    std::string messageLines[6];
    std::string packPassword;

    // The long-lived managers: one block the state owns builds them in this order (the particle
    // definitions after them) and destroys them in the reverse order; each reference names its
    // manager. A file that reads one includes the header named beside its declaration above.
    struct OWNED;
    std::unique_ptr<OWNED> owned;
    DIALOG_SLOTS& dialogs;
    EFFECTS& effects;
    MISSILES& missiles;
    WEAPONS& weapons;
    ENEMY& enemy;
    ITEMS& items;
    ACHI& achi;
    SEQUENCE& scenery;
    SEQUENCE& gameplay;
    SEQUENCE& ambient;

    SHIP_STATE& ship;
    OUTFITTING_PANEL& panel;
    AMBIENT_TRACK& ambientTrack;

    // Filled by the start-up: the engine (one reference held for the whole run), the two scenes,
    // fonts, particle definitions and sounds.
    HGE* hge = nullptr;
    QELT* gameScene = nullptr;
    QELT* backgroundScene = nullptr;
    hgeFont* font = nullptr;
    hgeFont* smallFont = nullptr;
    hgeParticleSystemInfo (&particles)[PARTICLE_COUNT];  // read through engine/hge_particle.h
    HEFFECT sounds[SOUND_COUNT] = {};

    // The frame's input: the engine's devices' (hgeReadFrameInput), or a replay's frame played
    // back. The rules and the render pass read this, never the devices, and ask for actions
    // (input.ActionHeld(hgeAction::PrimeFire)), never for keys.
    hgeFrameInput input;
    BATTLE_HOLD battleHold;
    // The assists the sector was started under (the player's settings, or a replay's): all off
    // unless the player chose one. The rules read them; each is shown while it is on.
    hgeAssists assists;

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
    // Highest sector up to which the boss counts as beaten; 0 in a new game, kept across sectors
    // and in the save.
    int32_t bossBeatenMark = 0;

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

// The ship lives: its object exists and is shown (it is hidden, not removed, when destroyed).
bool ShipAlive();

// The sample handle of ambient sample k (0..16).
inline HEFFECT AmbientSample(int k) {
    return game->sounds[SND_EFFECT1 + k];
}

// The panel icon of column k (0 shield .. 5 special).
QELT_OBJECT*& PanelIcon(int k);

// The one door to the mixer: plays a loaded sound through the engine (pan 0 unless given), at the
// pitch it was recorded at unless another is given. Nothing plays before the engine exists.
void PlaySound(SOUND_ID sound, int volume, int pan = 0, bool loop = false, float pitch = 1.0f);
// A sound made at screen x, panned by it (pitch 1 unless given).
void PlaySoundAt(SOUND_ID sound, int volume, float x, float pitch = 1.0f);
// The same for a handle already looked up (the ambient track keeps its steps as handles).
void PlaySound(HEFFECT sound, int volume, int pan = 0, bool loop = false, float pitch = 1.0f);
