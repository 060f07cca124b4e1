// The frame function: which screen the game is on, the click rule, the dialogs' transitions and
// the order of the per-frame updates of a sector.
#include "app/frame.h"

#include <cstdlib>
#include <string>

#include "achievements/achievements.h"
#include "app/ambient.h"
#include "app/assist_notes.h"
#include "app/flow.h"
#include "app/replay_playback.h"
#include "app/replay_recorder.h"
#include "combat/enemies.h"
#include "combat/items.h"
#include "combat/missiles.h"
#include "combat/waves.h"
#include "core/color.h"
#include "core/text.h"
#include "gui/dialog.h"
#include "persist/save_game.h"
#include "scene/effects.h"
#include "scene/scene.h"
#include "ship/outfitting.h"
#include "ship/ship.h"
#include "world/game_state.h"
#include "world/panel_state.h"

namespace {

// The logo fades after five seconds unless a click or key speeds it up first.
constexpr float kLogoFrames = FRAMES_PER_SECOND * 5.0f;
constexpr float kFastFade = 0.1f;
// How often the ready dialog repeats its fanfare, in frames.
constexpr int kReadyMusicFrames = 1000;

// The input of one frame.
struct FRAME_INPUT {
    float dt = 0;
    float mouseX = 0, mouseY = 0;
    int key = 0;
};

// A click counts when the dialog reports a press with the left button and the hold-off has
// passed.
bool Accepted(int code, const FRAME_INPUT& in) {
    return code == QELTGUI_STATE::Pressed && in.key == hgeKey::LeftButton &&
           game->inputHoldOff < game->frameCounter;
}

void RenewHoldOff() {
    game->inputHoldOff = game->frameCounter + HOLD_OFF_LENGTH;
}

void PlayHover() {
    PlaySound(SND_BUTTON, 15);
}

QELTGUI& Dialog(int slot) {
    return game->dialogs[slot];
}

int UpdateShown(int slot, const FRAME_INPUT& in, std::string* item) {
    return Dialog(slot).UpdateDialog(in.key, static_cast<int>(in.mouseX),
                                     static_cast<int>(in.mouseY), item, 0);
}

// Battle seconds per target and the hit accuracy, as shown when a sector is complete.
std::string StatisticsText() {
    const ENEMY& enemy = game->enemy;
    float perTarget =
        enemy.targets > 0 ? game->battleFrames / FRAMES_PER_SECOND / enemy.targets : 0.0f;
    float fired = game->ship.firedDamage;
    float accuracy = enemy.totalHitPoints >= fired ? 100.0f : enemy.totalHitPoints / fired * 100.0f;
    const std::string text = FormatText(
        "Hit Accuracy Shots %0.1f %%\nInterval Destroy Targets %0.2f seconds", accuracy, perTarget);
    // Told, not hidden: a sector flown under an assist says so beside its figures.
    const std::string assists = AssistStatisticsLine(game->assists);
    return assists.empty() ? text : text + "\n" + assists;
}

void SectorCompleteActions() {
    EvaluateSector();
    SaveGameAndReport();
    PlaySound(SND_MUSIC_NEXT, 55);
    game->messageLines[MESSAGE_STATISTICS] = StatisticsText();
}

// "Try again" after sector 1 replays from the save named; the dialog stays when it cannot be
// read. Returns true when the screen changed.
bool TryAgainFromSave(const std::string& fileName, bool rollback, int slot) {
    if (LoadGame(SavePath(fileName), false, nullptr, nullptr) == LOAD_OK) {
        StartSector(true, rollback);
        return true;
    }
    game->messageLines[MESSAGE_FADING] = "Error in save";
    PlaySound(SND_BUTTON_NONE, 35);
    Dialog(slot).visible = true;
    return false;
}

// Whether the save named is this area's save of the sector before the current one: the one a
// replay of the current sector starts from.
bool IsSaveOfSectorBefore(const std::string& fileName) {
    std::string area;
    int32_t sector = 0;
    return LoadGame(SavePath(fileName), false, &area, &sector) == LOAD_OK &&
           CleanAreaName(area) == game->areaName && sector + 1 == game->sectorNumber;
}

// "Try again" after a completed sector after sector 1 replays it from this area's save of the
// sector before: "Kosmar.sav" when the save of the sector just completed failed (it still holds
// that one; no file changes), else "Kosmar.prv", which becomes "Kosmar.sav" again. Any other
// previous save (one left from before a failed save) would send the player back further than
// the sector retried and, renamed over "Kosmar.sav", destroy the newer progress: the dialog then
// stays as for a save that cannot be read. Returns true when the screen changed.
bool TryAgainAfterComplete() {
    if (IsSaveOfSectorBefore(game->saveFileName)) {
        StartSector(true, false);
        return true;
    }
    if (IsSaveOfSectorBefore(game->previousSaveFileName)) {
        StartSector(true, true);
        return true;
    }
    game->messageLines[MESSAGE_FADING] = "Error in save";
    PlaySound(SND_BUTTON_NONE, 35);
    Dialog(DIALOG_COMPLETE).visible = true;
    return false;
}

bool RestartSectorOne() {
    game->sectorNumber = 1;
    StartSector(false, false);
    return true;
}

// The preamble every shown dialog shares: one frame of its input, the hover sound when the
// pointer comes onto a button, and the click rule. True when a click was accepted; the dialog is
// then hidden and item names the button.
bool Answered(int slot, const FRAME_INPUT& in, std::string* item) {
    int code = UpdateShown(slot, in, item);
    if (code == QELTGUI_STATE::Entered)
        PlayHover();
    if (!Accepted(code, in))
        return false;
    Dialog(slot).visible = false;
    return true;
}

// Each answers one shown dialog; true when the frame must end (the screen changed, or the drop
// dialog handled a click).
bool AnswerExit(const FRAME_INPUT& in) {
    std::string item;
    if (!Answered(DIALOG_EXIT, in, &item))
        return false;
    if (item == "Button1") {
        GoToTitle();  // nothing is saved
        return true;
    }
    RenewHoldOff();
    return false;
}

bool AnswerReady(const FRAME_INPUT& in) {
    if (static_cast<int>(game->frameCounter) % kReadyMusicFrames == 0)
        PlaySound(SND_MUSIC_GO, 80);
    std::string item;
    if (!Answered(DIALOG_READY, in, &item))
        return false;
    Dialog(DIALOG_DROP).visible = false;
    if (item == "Button1") {
        // "Go": the battle starts from frame 0 with a full energy pool.
        DetonateMissiles(true);
        game->frameCounter = 0;
        game->battleFrames = 0;
        game->ship.firedDamage = 0;
        game->ship.energy = game->ship.energyCapacity;
        // The hull-repair assist: every battle starts with the construction whole.
        if (game->assists.repairBetween)
            game->ship.construction = game->ship.constructionCapacity;
        game->inputHoldOff = HOLD_OFF_LENGTH;
        return false;
    }
    RenewHoldOff();
    return false;
}

bool AnswerComplete(const FRAME_INPUT& in) {
    std::string item;
    if (!Answered(DIALOG_COMPLETE, in, &item))
        return false;
    Dialog(DIALOG_DROP).visible = false;
    if (item == "Button1") {
        game->sectorNumber += 1;
        StartSector(false, false);
        return true;
    }
    if (item == "Button2") {
        if (game->sectorNumber <= 1)
            return RestartSectorOne();
        return TryAgainAfterComplete();
    }
    if (item == "Button3") {
        GoToTitle();
        return true;
    }
    RenewHoldOff();
    return false;
}

bool AnswerFailed(const FRAME_INPUT& in) {
    std::string item;
    if (!Answered(DIALOG_FAILED, in, &item))
        return false;
    if (item == "Button1") {
        if (game->sectorNumber <= 1)
            return RestartSectorOne();
        return TryAgainFromSave(game->saveFileName, false, DIALOG_FAILED);
    }
    if (item == "Button2") {
        GoToTitle();
        return true;
    }
    RenewHoldOff();
    return false;
}

bool AnswerCleaned(const FRAME_INPUT& in) {
    std::string item;
    if (!Answered(DIALOG_CLEANED, in, &item))
        return false;
    Dialog(DIALOG_DROP).visible = false;
    if (item == "Button1") {
        GoToTitle();
        return true;
    }
    RenewHoldOff();
    return false;
}

bool AnswerDrop(const FRAME_INPUT& in) {
    std::string item;
    if (!Answered(DIALOG_DROP, in, &item))
        return false;
    OUTFITTING_PANEL& panel = game->panel;
    if (item == "Button1" && panel.pendingDropObject != nullptr &&
        panel.pendingDropRecord != nullptr) {
        game->gameScene->RemoveObject(panel.pendingDropObject, false);
        RemoveItemRecord(panel.pendingDropRecord);
        panel.pendingDropObject = nullptr;
        panel.pendingDropRecord = nullptr;
        RecomputeShip();
        PlaySound(SND_DROP, 100);
    }
    RenewHoldOff();
    return true;
}

// The sector screen; false once a dialog's action changed the screen.
void SectorFrame(const FRAME_INPUT& in) {
    if (game->input.ActionHeld(hgeAction::ExitDialog) && game->inputHoldOff < game->frameCounter) {
        Dialog(DIALOG_EXIT).visible = !Dialog(DIALOG_EXIT).visible;
        RenewHoldOff();
        PlayHover();
    }

    if (SectorIsClear()) {
        if (game->sectorNumber >= LAST_SECTOR) {
            if (!Dialog(DIALOG_FAILED).visible && !Dialog(DIALOG_COMPLETE).visible) {
                if (!Dialog(DIALOG_CLEANED).visible)
                    SaveGameAndReport();
                Dialog(DIALOG_CLEANED).visible = true;
            }
        } else if (!Dialog(DIALOG_FAILED).visible && !Dialog(DIALOG_CLEANED).visible) {
            if (!Dialog(DIALOG_COMPLETE).visible)
                SectorCompleteActions();
            Dialog(DIALOG_COMPLETE).visible = true;
        }
    }

    using ANSWER = bool (*)(const FRAME_INPUT&);
    struct SHOWN {
        int slot;
        ANSWER answer;
    };
    static const SHOWN kOrder[] = {{DIALOG_EXIT, AnswerExit},         {DIALOG_READY, AnswerReady},
                                   {DIALOG_COMPLETE, AnswerComplete}, {DIALOG_FAILED, AnswerFailed},
                                   {DIALOG_CLEANED, AnswerCleaned},   {DIALOG_DROP, AnswerDrop}};
    for (const SHOWN& d : kOrder)
        if (Dialog(d.slot).visible && d.answer(in))
            return;

    if (game->enemy.live.Count() == 0 || Dialog(DIALOG_FAILED).visible)
        DetonateMissiles(false);

    game->battleHold = {Dialog(DIALOG_READY).visible, Dialog(DIALOG_COMPLETE).visible,
                        Dialog(DIALOG_CLEANED).visible};

    if (game->playerShip->visible) {
        UpdateOutfitting(in.dt);
        UpdateShipContacts(in.dt);
        // A pick-up in a cleared sector saves at once, before the rest of the ship's frame; a
        // replay being watched saves nothing.
        if (TakeSaveRequest() && !ReplayPlaying())
            SaveGameAndReport();
        FinishShipFrame();
    } else {
        // The ship is destroyed: the failure actions run every frame.
        if (game->shipField != nullptr) {
            game->shipField->visible = false;
            game->shipField->active = false;
        }
        for (int k = 0; k < PANEL_COLUMN_COUNT; ++k)
            if (PanelIcon(k) != nullptr)
                PanelIcon(k)->visible = false;
        CloseOutfitting();
        Dialog(DIALOG_COMPLETE).visible = false;
        Dialog(DIALOG_CLEANED).visible = false;
        Dialog(DIALOG_FAILED).visible = true;
        StepAmbientTrack();
    }

    UpdateDrops(in.dt);
    UpdateAchievements(in.dt);
    if (!Dialog(DIALOG_READY).visible)
        UpdateEnemies(in.dt);
    TickWeaponCooldowns(in.dt);
    UpdateMissiles(in.dt);
    UpdateEffects(game->effects, game->playerShip);
    game->frameCounter += 1;
}

void AreaNameFrame(const FRAME_INPUT& in) {
    std::string item;
    int code = Dialog(DIALOG_AREA_NAME)
                   .UpdateDialog(in.key, static_cast<int>(in.mouseX), static_cast<int>(in.mouseY),
                                 &item, game->input.character);
    if (code == QELTGUI_STATE::Typed)
        PlayHover();

    if (Dialog(DIALOG_START).visible) {
        code = UpdateShown(DIALOG_START, in, &item);
        if (!item.empty()) {
            if (Accepted(code, in)) {
                Dialog(DIALOG_START).visible = false;
                Dialog(DIALOG_AREA_NAME).visible = false;
                if (item == "Button1") {
                    // Only allowed characters reach the game state, whatever the edit line holds.
                    std::string name = CleanAreaName(Dialog(DIALOG_AREA_NAME).ItemText("Edit"));
                    if (!name.empty()) {
                        game->areaName = name;
                        game->sectorNumber = 1;
                        StartSector(false, false);
                    } else {
                        GoToTitle();
                    }
                    return;
                }
                if (item == "Button2") {
                    GoToTitle();
                    return;
                }
                RenewHoldOff();
            }
            if (code == QELTGUI_STATE::Entered)
                PlayHover();
        }
    }
    game->frameCounter += 1;
}

void LogoFrame(const FRAME_INPUT& in) {
    hgeSprite* sprite =
        game->logoObject->Graphics() != nullptr ? game->logoObject->Graphics()->sprite : nullptr;
    if (sprite == nullptr) {
        game->frameCounter += 1;
        return;
    }
    COLOR_F color = ColorFromArgb(sprite->GetColor(0));
    if (game->frameCounter > kLogoFrames || game->fadeSpeed > 0.09f) {
        if (color.a > 0) {
            color.a = color.a < game->fadeSpeed ? 0 : color.a - game->fadeSpeed;
        } else {
            game->logoPending = 0;
            GoToTitle();
            return;
        }
    }
    if (game->input.KeyHeld(hgeKey::LeftButton) || game->input.AnyPress())
        game->fadeSpeed = kFastFade;
    sprite->SetColor(ColorToArgb(color), -1);
    if (game->frameCounter > 5)
        game->logoPending = 0;
    game->frameCounter += 1;
}

// F5 on the title and on the sector-complete and sector-failed screens.
bool MayWatchReplay() {
    if (ReplayPlaying())
        return false;
    const SCREEN screen = CurrentScreen();
    return screen == SCREEN_TITLE || (screen == SCREEN_SECTOR && (Dialog(DIALOG_COMPLETE).visible ||
                                                                  Dialog(DIALOG_FAILED).visible));
}

}  // namespace

bool FrameFunc() {
    // The game-speed assist slows the battle's frames alone: the menus keep the game's pace.
    hgeSetPace(game->hge, CurrentScreen() == SCREEN_SECTOR ? game->assists.pace : 100);
    return GameFrame(hgeReadFrameInput(game->hge));
}

bool GameFrame(const hgeFrameInput& input) {
    game->input = input;
    if (StartPendingReplay())
        return false;
    RecordFrameInput(input);
    FRAME_INPUT in;
    in.dt = input.delta;
    in.mouseX = input.mouseX;
    in.mouseY = input.mouseY;
    in.key = input.key;
    if (in.key == REPLAY_WATCH_KEY && MayWatchReplay()) {
        PlayLastReplay();
        return false;
    }

    ScrollBackdrop();

    switch (CurrentScreen()) {
        case SCREEN_SECTOR:
            SectorFrame(in);
            break;
        case SCREEN_TITLE:
            if (UpdateTitleMenu(in.dt))
                return true;
            game->frameCounter += 1;
            break;
        case SCREEN_AREA_NAME:
            AreaNameFrame(in);
            break;
        case SCREEN_LOGO:
            LogoFrame(in);
            break;
        case SCREEN_NONE:
            game->frameCounter += 1;
            break;
    }
    return false;
}
