// Resets, the logo and title screens, the area-name screen, sector starts and the backdrop.
#include "app/flow.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "achievements/achievements.h"
#include "app/ambient.h"
#include "app/replay_recorder.h"
#include "combat/enemies.h"
#include "combat/items.h"
#include "combat/missiles.h"
#include "combat/waves.h"
#include "core/color.h"
#include "core/fields.h"
#include "core/sequence.h"
#include "core/text.h"
#include "files/data_folder.h"
#include "files/files.h"
#include "gui/dialog.h"
#include "persist/save_game.h"
#include "persist/save_lines.h"
#include "scene/effects.h"
#include "scene/scene.h"
#include "ship/outfitting.h"
#include "ship/ship.h"
#include "world/game_state.h"
#include "world/object_names.h"
#include "world/panel_state.h"

namespace {

// Backdrop speeds in pixels per frame: stars at the base speed, nebulae slower (further away).
constexpr float kStarSpeed = 3.0f;
constexpr float kNebulaSpeeds[3] = {kStarSpeed * 0.44f, kStarSpeed * 0.4f, kStarSpeed * 0.36f};
// Paired by index with kNebulaSpeeds and game->nebulaNames, so the three must keep one order. The
// slowest kind, at 1.08 pixels a frame, has 5 objects.
constexpr int kNebulaCounts[3] = {2, 4, 5};
// Where objects that left the bottom come back: stars just above the top, nebulae further up.
constexpr float kStarWrapY = -10.0f;
constexpr float kNebulaWrapY = -100.0f;

// The six panel icon graphics, in column order.
constexpr const char* kIconGraphics[PANEL_COLUMN_COUNT] = {
    "item shield", "item armor", "item 1", "item 2", "item energy", "item special"};

// 2261 / 360 is about 6.28, just under two pi, so the draws span almost one full turn in radians.
// Each call takes one number from the scenery sequence and so shifts the draws after it.
float SceneryRotation() {
    return SequenceNext(game->scenery, 2261) / 360.0f;
}

// Declared ahead because StartSector calls it before its definition further down.
bool StartSectorNow(bool fromSave, bool rollback);

}  // namespace

// The screen is not stored but derived from what exists, so the order of the tests decides when
// several hold. ResetGame clears all four signs, which gives SCREEN_NONE until the next screen is
// built.
SCREEN CurrentScreen() {
    if (game->playerShip != nullptr)
        return SCREEN_SECTOR;
    if (game->titleObject != nullptr)
        return SCREEN_TITLE;
    if (game->dialogs[DIALOG_AREA_NAME].visible)
        return SCREEN_AREA_NAME;
    if (game->logoObject != nullptr)
        return SCREEN_LOGO;
    return SCREEN_NONE;
}

// Sector 3 of area "Vega" gives "3Vega3". The same sector and name always give the same text, and
// StartSectorNow seeds its three sequences from it.
std::string SectorSeedText(int sector, const std::string& areaName) {
    return std::to_string(sector) + areaName + std::to_string(sector);
}

std::string CleanAreaName(const std::string& text) {
    std::string clean;
    for (char c : text) {
        // strchr also finds the terminator of the allowed list, so without the first test a zero
        // character would count as allowed.
        if (c == '\0' || std::strchr(AREA_NAME_CHARACTERS, c) == nullptr)
            continue;
        // Only kept characters count towards the limit; dropped ones never use up a place.
        if (static_cast<int>(clean.size()) >= AREA_NAME_MAX_LENGTH)
            break;
        clean += c;
    }
    return clean;
}

// Looks for the graphics pack beside the game first, then in the shared folder: "/usr/games" leads
// to "/usr/share/games/kosmar". When neither has it, the game's own folder is returned, so a
// result equal to the argument does not prove that the pack is there.
std::string PackFolder(const std::string& gameFolder) {
    namespace fs = std::filesystem;
    // With an error code the checks do not throw; a path that cannot be examined counts as not
    // existing.
    std::error_code ec;
    if (fs::exists(JoinPath(gameFolder, "Graphics.paq"), ec))
        return gameFolder;
    const std::string shared =
        (fs::path(gameFolder) / "../share/games/kosmar").lexically_normal().string();
    return fs::exists(JoinPath(shared, "Graphics.paq"), ec) ? shared : gameFolder;
}

namespace {

// Saves left beside the game (a portable install made read-only) are copied into the data
// folder while it has no "Kosmar.sav", so the player continues from them. Only regular files are
// copied, each whole or not at all (written beside and renamed into place), the previous save
// first: the save's own copy is the last step, so a copy that failed half way (a full disk) is
// tried again the next time, and a save already in the data folder is never replaced.
void CopySavesBesideTheGame(const std::string& beside, const std::string& folder) {
    const std::string target = JoinPath(folder, game->saveFileName);
    if (PathExists(target))
        return;
    const std::string previous = JoinPath(folder, game->previousSaveFileName);
    const std::string besidePrevious = JoinPath(beside, game->previousSaveFileName);
    if (IsRegularFile(besidePrevious) && !PathExists(previous) &&
        !CopyFileReplacing(besidePrevious, previous, SAVE_FILE_CAP))
        return;
    const std::string besideTarget = JoinPath(beside, game->saveFileName);
    if (IsRegularFile(besideTarget))
        CopyFileReplacing(besideTarget, target, SAVE_FILE_CAP);
}

}  // namespace

std::string SavePath(const std::string& fileName) {
    // A portable game (the build folder, scripts/install.sh's folder) keeps its saves beside it.
    // A system-wide one, whose packs lie in the shared games folder, never writes into the
    // games folder, even for root.
    const std::string& beside = game->executableFolder;
    if (access(beside.c_str(), W_OK) == 0 && PackFolder(beside) == beside)
        return JoinPath(beside, fileName);
    // Else the saves live in the player's data folder.
    const std::string folder = PlayerDataFolder();
    if (folder.empty())
        return JoinPath(beside, fileName);  // nowhere to write: the save fails and says so
    MakeFolders(folder);
    CopySavesBesideTheGame(beside, folder);
    return JoinPath(folder, fileName);
}

void SaveGameAndReport() {
    if (SaveGame(SavePath(game->saveFileName)) == SAVE_WRITTEN)
        return;
    game->messageLines[MESSAGE_FADING] = "Error in save";
    PlaySound(SND_BUTTON_NONE, 35);
}

// Brings the game to an empty state that each screen then builds on. With newRun the ship's pools,
// weapons, items and earned achievements start over as well; without it they carry on into the
// next sector. Both scenes must exist, as they are used without a check.
void ResetGame(bool newRun) {
    game->playerShip = nullptr;
    game->titleObject = nullptr;
    game->hoveredMenu = nullptr;
    game->logoObject = nullptr;
    // Every object of the scenes is destroyed below, so no reference to one may survive.
    game->shipField = nullptr;
    game->panel.selectedColumn = nullptr;
    game->panel.pendingDropObject = nullptr;
    game->panel.pendingDropRecord = nullptr;
    game->gameScene->RemoveAllObjects(false);
    game->backgroundScene->RemoveAllObjects(false);

    game->frameCounter = 0;
    // The counter restarts at 0, so the hold-off must restart with it: a value left from a long
    // sector would block the menu until the new count passed it. Clicks on the title count only
    // once frameCounter exceeds this value.
    game->inputHoldOff = HOLD_OFF_LENGTH;
    game->battleFrames = 0;

    for (QELTGUI& dialog : game->dialogs) dialog.visible = false;

    if (newRun) {
        game->ship.StartPools();
        game->bossBeatenMark = 0;
        ResetWeapons();
        ClearItems();
        ClearAchievements();
    }

    ClearMissiles();
    ResetEnemies(false);
    ClearEffects(game->effects);

    OUTFITTING_PANEL& panel = game->panel;
    panel.shieldIcon = panel.armorIcon = panel.primeIcon = nullptr;
    panel.secondaryIcon = panel.energyIcon = panel.specialIcon = nullptr;
    SHIP_STATE& ship = game->ship;
    for (int k = 0; k < 3; ++k)
        ship.shieldSlots[k] = ship.armorSlots[k] = ship.energySlots[k] = ship.specialSlots[k] =
            nullptr;
    ship.firedDamage = 0;
    game->messageLines[MESSAGE_STATISTICS].clear();

    // Callers start their own music after the reset; started before it, the music would be cut off
    // here.
    if (game->hge != nullptr)
        game->hge->Channel_StopAll();
}

// Shows the logo alone while logoPending is set, otherwise the backdrop, title and menu. The flag
// is only read here, so repeated calls show the logo again until it is cleared. Returns true when
// a needed graphic is missing.
bool GoToTitle() {
    FinishSectorRecording(true);
    ResetGame(true);
    QELT* scene = game->gameScene;
    if (game->logoPending) {
        QELT_GRAPHICS* logo = scene->FindGraphics(game->makerAddress);
        if (logo == nullptr || logo->sprite == nullptr)
            return true;
        game->logoObject =
            scene->AddObject("logo", logo, SCREEN_WIDTH * 0.5f, SCREEN_HEIGHT * 0.5f - 50, 0);
        PlaySound(SND_LOGO, 50);
        return false;
    }
    // No sector seed applies to this screen, so a random number is fed to the scenery sequence
    // before BuildBackdrop draws from it.
    SequenceNext(game->scenery, -RandomBelow(1000));
    if (BuildBackdrop())
        return true;

    QELT_GRAPHICS* title = scene->FindGraphics(game->titleName);
    if (title == nullptr)
        return true;
    game->titleObject = scene->AddObject(game->titleName, title, SCREEN_WIDTH * 0.5f,
                                         SCREEN_HEIGHT * 0.5f - 200, 0);
    const std::string* entries[3] = {&game->menuNewName, &game->menuContinueName,
                                     &game->menuQuitName};
    for (int k = 0; k < 3; ++k) {
        QELT_GRAPHICS* g = scene->FindGraphics(*entries[k]);
        if (g == nullptr)
            return true;
        // The entries stand at y 380, 480 and 580, centred across the screen.
        scene->AddObject(*entries[k], g, SCREEN_WIDTH * 0.5f, 380.0f + 100.0f * k, 0);
    }
    PlaySound(SND_MUSIC_TITLE, 100, 0, true);
    return false;
}

bool UpdateTitleMenu(float dt) {
    QELT* scene = game->gameScene;
    const std::string* entries[3] = {&game->menuNewName, &game->menuContinueName,
                                     &game->menuQuitName};
    for (const std::string* name : entries) {
        QELT_OBJECT* o = scene->FindObject(*name);
        if (o != nullptr && o->Graphics() != nullptr && o->Graphics()->sprite != nullptr)
            o->Graphics()->sprite->SetColor(0x80FFFFFF, -1);
    }

    const float mx = game->input.mouseX, my = game->input.mouseY;
    hgeRect pointer(mx, my, mx, my);
    if (scene->CollectInRect(&pointer, game->menuName) == 0) {
        game->messageLines[MESSAGE_TITLE_HINT].clear();
        game->hoveredMenu = nullptr;
        return false;
    }
    QELT_OBJECT* hit = scene->SelectedAt(0);
    if (hit == nullptr)
        return false;
    if (hit->Graphics() != nullptr && hit->Graphics()->sprite != nullptr)
        hit->Graphics()->sprite->SetColor(0xFFFFFFFF, -1);

    const std::string savePath = SavePath(game->saveFileName);
    if (game->input.KeyHeld(hgeKey::LeftButton) && game->inputHoldOff < game->frameCounter) {
        game->inputHoldOff = game->frameCounter + HOLD_OFF_LENGTH;
        if (hit->Name() == game->menuNewName) {
            OpenAreaNameScreen();
            return false;
        }
        if (hit->Name() == game->menuContinueName) {
            if (LoadGame(savePath, false, nullptr, nullptr) == LOAD_OK) {
                game->sectorNumber = 1;
                StartSector(true, false);
                return false;
            }
        } else if (hit->Name() == game->menuQuitName) {
            return true;
        }
    }

    if (hit != game->hoveredMenu) {
        PlaySound(SND_BUTTON, 15);
        game->hoveredMenu = hit;
        std::string hint;
        if (hit->Name() == game->menuContinueName) {
            std::string area;
            int32_t sector = 0;
            int code = LoadGame(savePath, false, &area, &sector);
            if (code == LOAD_OK)
                hint = FormatText("AREA #%s\nSECTOR #%d", area.c_str(),
                                  sector >= LAST_SECTOR ? sector : sector + 1);
            else if (code == LOAD_MISSING)
                hint = "Save not found";
            else
                hint = "Error in save";
        }
        game->messageLines[MESSAGE_TITLE_HINT] = hint;
    }
    return false;
}

bool OpenAreaNameScreen() {
    FinishSectorRecording(true);
    ResetGame(true);
    SequenceNext(game->scenery, -RandomBelow(1000));
    if (BuildBackdrop())
        return true;

    QELTGUI& name = game->dialogs[DIALOG_AREA_NAME];
    name.ResetDialog();
    // The field starts with the current area name and takes the same characters and length as
    // CleanAreaName.
    name.SetupEditDialog(SCREEN_WIDTH * 0.5f, SCREEN_HEIGHT / 3, "Input name of AREA",
                         game->areaName, game->font, 0xFF0080FF, 0xFFFFFFFF, AREA_NAME_CHARACTERS,
                         AREA_NAME_MAX_LENGTH);
    name.visible = true;

    QELTGUI& start = game->dialogs[DIALOG_START];
    start.ResetDialog();
    start.SetupButtonDialog(SCREEN_WIDTH * 0.5f, SCREEN_HEIGHT / 3 + 40, "", "Start", "Exit", "",
                            game->font, 0x800080FF, 0xFF0080FF);
    start.visible = true;

    PlaySound(SND_MUSIC_NEW, 100, 0, true);
    return false;
}

bool StartSector(bool fromSave, bool rollback) {
    // A sector is flown under the assists chosen when it starts (a replay's playback puts the
    // recording's back afterwards); a change on the settings screen waits for the next sector.
    game->assists = hgeChosenAssists(game->hge);
    // Every sector is recorded from its start (app/replay_recorder.h).
    BeforeSectorStart(fromSave, rollback);
    const bool missing = StartSectorNow(fromSave, rollback);
    AfterSectorStart();
    return missing;
}

namespace {

bool StartSectorNow(bool fromSave, bool rollback) {
    bool finished = false;
    float loadedArmor = 0, loadedConstruction = 0, loadedEnergy = 0;
    if (fromSave) {
        const std::string savePath = SavePath(game->saveFileName);
        std::string area;
        int32_t sector = 0;
        // A name of none of the allowed characters leaves no area to play, nor one to save under
        // (the next save would be one no load takes): such a save counts as one without an area.
        auto load = [&area, &sector](const std::string& path) {
            int loaded = LoadGame(path, true, &area, &sector);
            return loaded == LOAD_OK && CleanAreaName(area).empty() ? LOAD_NO_AREA : loaded;
        };
        int code;
        if (rollback) {
            const std::string previousPath = SavePath(game->previousSaveFileName);
            code = load(previousPath);
            // The files change only once the earlier save has loaded. The rename replaces
            // "Kosmar.sav" in one step (whether or not there is one) and is flushed to the disk;
            // when it fails both files stay as they are.
            if (code == LOAD_OK)
                RestorePreviousSave({savePath, previousPath});
        } else {
            code = load(savePath);
        }
        if (code != LOAD_OK) {
            GoToTitle();
            return false;
        }
        game->areaName = CleanAreaName(area);
        game->sectorNumber = sector >= LAST_SECTOR ? sector : sector + 1;
        loadedArmor = game->ship.armor;
        loadedConstruction = game->ship.construction;
        loadedEnergy = game->ship.energy;
        finished = sector >= LAST_SECTOR;
    }

    ResetGame(game->sectorNumber < 2);

    QELT* scene = game->gameScene;
    QELT_GRAPHICS* shipGraphics = scene->FindGraphics(game->shipName);
    QELT_GRAPHICS* fieldGraphics = scene->FindGraphics(game->shipFieldName);
    if (shipGraphics == nullptr || fieldGraphics == nullptr)
        return true;
    game->playerShip =
        scene->AddObject(game->shipName, shipGraphics, SCREEN_WIDTH * 0.5f, SCREEN_HEIGHT - 64, 0);
    scene->SetDepth(game->playerShip, LAYER_SHIP);
    game->shipField = scene->AddObject(game->shipFieldName, fieldGraphics, SCREEN_WIDTH * 0.5f,
                                       SCREEN_HEIGHT - 64, 0);
    scene->SetDepth(game->shipField, LAYER_SHIP_FIELD);
    game->shipField->visible = false;
    game->shipField->active = false;

    for (int k = 0; k < PANEL_COLUMN_COUNT; ++k) {
        QELT_GRAPHICS* g = scene->FindGraphics(kIconGraphics[k]);
        if (g == nullptr || g->sprite == nullptr)
            return true;
        float y = SCREEN_HEIGHT - g->sprite->GetHeight() * 0.5f - 5;
        QELT_OBJECT* icon =
            scene->AddObject(PanelIconName(kIconGraphics[k]), g, PANEL_COLUMNS[k], y, 0);
        scene->SetDepth(icon, LAYER_PANEL);
        PanelIcon(k) = icon;
    }

    if (game->sectorNumber <= 1)
        GiveStartingKit();
    else
        RestoreCarriedItems();

    PrepareEarnedIcons();
    ResetAchievementCounters();

    const std::string seed = SectorSeedText(game->sectorNumber, game->areaName);
    SeedFromText(game->gameplay, seed);
    SeedFromText(game->scenery, seed);
    SeedFromText(game->ambient, seed);
    if (BuildBackdrop())
        return true;

    ComposeAmbientTrack();
    ResetEnemies(true);
    RecomputeShip();

    if (fromSave) {
        game->ship.armor = loadedArmor;
        game->ship.construction = loadedConstruction;
        game->ship.energy = loadedEnergy;
    }

    if (finished) {
        ResetEnemies(false);
        game->dialogs[DIALOG_CLEANED].visible = true;
    } else {
        QELTGUI& ready = game->dialogs[DIALOG_READY];
        ready.ResetDialog();
        ready.SetupButtonDialog(
            SCREEN_WIDTH * 0.5f, SCREEN_HEIGHT / 3,
            FormatText("AREA #%s\nSECTOR #%d", game->areaName.c_str(), game->sectorNumber), "Go",
            "", "", game->font, 0x80FFFF00, 0xFFFFFF00);
        ready.visible = true;
        PlaySound(SND_MUSIC_GO, 55);
    }
    return false;
}

}  // namespace

// Adds 18 stars and 11 nebulae to the background scene, which callers have emptied through
// ResetGame. The order of the draws is part of the result: adding, removing or moving one changes
// the backdrop of every seeded sector. Returns true at the first missing graphic, leaving the
// objects added so far.
bool BuildBackdrop() {
    QELT* scene = game->backgroundScene;
    SEQUENCE& s = game->scenery;
    struct STARS {
        const char* graphics;
        const std::string* name;
        int count;
    };
    // The three small star graphics share one object name, so they can be told apart only by their
    // graphics.
    const STARS stars[] = {{"star small1", &game->starSmallName, 10},
                           {"star small2", &game->starSmallName, 4},
                           {"star small3", &game->starSmallName, 2},
                           {"star", &game->starName, 2}};
    for (const STARS& group : stars) {
        QELT_GRAPHICS* g = scene->FindGraphics(group.graphics);
        if (g == nullptr)
            return true;
        for (int k = 0; k < group.count; ++k) {
            // Drawn in separate statements because C++ does not fix the order in which call
            // arguments are evaluated; inside the call, x and y could swap their draws.
            float x = static_cast<float>(SequenceNext(s, 960));
            float y = static_cast<float>(SequenceNext(s, 960));
            scene->AddObject(*group.name, g, x, y, 0);
        }
    }

    // The sector's tint colours every nebula; each keeps its own transparency.
    float red = SequenceNext(s, 255) / 255.0f;
    float green = SequenceNext(s, 255) / 255.0f;
    float blue = SequenceNext(s, 255) / 255.0f;
    for (int n = 0; n < 3; ++n) {
        QELT_GRAPHICS* g = scene->FindGraphics(game->nebulaNames[n]);
        if (g == nullptr || g->sprite == nullptr)
            return true;
        // The sprite keeps its colour between sectors. Replacing only red, green and blue removes
        // the last tint and leaves the alpha as it was.
        COLOR_F tint = ColorFromArgb(g->sprite->GetColor(0));
        tint.r = red;
        tint.g = green;
        tint.b = blue;
        g->sprite->SetColor(ColorToArgb(tint), -1);
        for (int k = 0; k < kNebulaCounts[n]; ++k) {
            float x = static_cast<float>(SequenceNext(s, 960));
            float y = static_cast<float>(SequenceNext(s, 960));
            QELT_OBJECT* o = scene->AddObject(game->nebulaNames[n], g, x, y, 0);
            o->rotation = SceneryRotation();
        }
    }
    return false;
}

// Moves everything down by one frame's step, without regard to elapsed time. Objects that leave
// the bottom are reused at the top, so their number stays the same.
void ScrollBackdrop() {
    QELT* scene = game->backgroundScene;
    if (scene == nullptr)
        return;
    for (int i = 0; i < scene->ObjectCount(); ++i) {
        QELT_OBJECT* o = scene->ObjectAt(i);
        if (o == nullptr)
            continue;
        // Whatever bears none of the nebula names moves and wraps as a star.
        float speed = kStarSpeed;
        bool nebula = false;
        for (int n = 0; n < 3; ++n) {
            if (o->Name() == game->nebulaNames[n]) {
                speed = kNebulaSpeeds[n];
                nebula = true;
            }
        }
        o->SetY(o->Y() + speed);
        if (o->Y() > EXTENDED_HEIGHT) {
            o->SetY(nebula ? kNebulaWrapY : kStarWrapY);
            // A new column and rotation keep the returning object from repeating its last pass.
            // Each return takes two numbers from the scenery sequence, column first.
            o->SetX(static_cast<float>(SequenceNext(game->scenery, 960)));
            o->rotation = SceneryRotation();
        }
    }
}
