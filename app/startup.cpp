// Start-up in its fixed order, the engine configuration, the fixed dialogs and shutdown.
#include "app/startup.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>

#include "achievements/achievements.h"
#include "app/assets.h"
#include "app/flow.h"
#include "app/frame.h"
#include "app/render.h"
#include "app/replay_playback.h"
#include "app/replay_recorder.h"
#include "combat/enemies.h"
#include "combat/items.h"
#include "combat/missiles.h"
#include "combat/waves.h"
#include "core/fields.h"
#include "gui/dialog.h"
#include "persist/save_game.h"
#include "scene/effects.h"
#include "scene/scene.h"
#include "screens/player_screens.h"
#include "ship/outfitting.h"
#include "ship/ship.h"
#include "world/game_state.h"

namespace {

void ShowError(const char* text, int style) {
    game->hge->System_MessageBox("Error", text, style);
}

void ConfigureEngine(HGE* hge) {
    hge->System_SetState(hgeState::FrameFunction, FrameFunc);
    hge->System_SetState(hgeState::RenderFunction, RenderFunc);
    const std::string title = game->productName + " - " + game->makerAddress;
    hge->System_SetState(hgeState::Title, title.c_str());
    hge->System_SetState(hgeState::Windowed, true);
    hge->System_SetState(hgeState::ScreenWidth, static_cast<int>(SCREEN_WIDTH));
    hge->System_SetState(hgeState::ScreenHeight, static_cast<int>(SCREEN_HEIGHT));
    hge->System_SetState(hgeState::BitsPerPixel, 32);
    hge->System_SetState(hgeState::Sound, true);
    hge->System_SetState(hgeState::HideMouse, false);
    hge->System_SetState(hgeState::ZBuffer, false);
    hge->System_SetState(hgeState::FixedFps, FRAMES_PER_SECOND);
    hge->System_SetState(hgeState::KeepRunning, true);
    hge->System_SetState(hgeState::TextureFilter, true);
}

// The five dialogs that keep their texts for the whole run (the ready dialog's caption is
// replaced at every sector start).
void SetupFixedDialogs() {
    struct FIXED {
        int slot;
        const char* caption;
        const char* buttons[3];
        float y;
        uint32_t normal, highlight;
    };
    const FIXED fixed[] = {
        {DIALOG_EXIT,
         "Exit from sector?",
         {"Yes", "No", ""},
         SCREEN_HEIGHT * 0.2f,
         0x80FFFF00,
         0xFFFFFF00},
        {DIALOG_READY, "Ready?", {"Go", "", ""}, SCREEN_HEIGHT / 3, 0x80FFFF00, 0xFFFFFF00},
        {DIALOG_COMPLETE,
         "Sector complete!",
         {"Next sector", "Try again", "Exit"},
         SCREEN_HEIGHT / 3,
         0x80FFFF00,
         0xFFFFFF00},
        {DIALOG_FAILED,
         "Sector failed!",
         {"Try again", "Exit", ""},
         SCREEN_HEIGHT / 3,
         0x80FF0000,
         0xFFFF0000},
        {DIALOG_CLEANED,
         "CONGRATULATION!\nArea cleaned.",
         {"Exit", "", ""},
         SCREEN_HEIGHT / 3,
         0x80FFFFFF,
         0xFFFFFFFF},
    };
    for (const FIXED& f : fixed)
        game->dialogs[f.slot].SetupButtonDialog(SCREEN_WIDTH * 0.5f, f.y, f.caption, f.buttons[0],
                                                f.buttons[1], f.buttons[2], game->font, f.normal,
                                                f.highlight);
}

// A window placed partly above or left of the desktop is moved back to 0 on that axis.
void KeepWindowOnScreen(HGE* hge) {
    void* window = hge->System_GetState(hgeState::WindowHandle);
    int left = 0, top = 0, right = 0, bottom = 0;
    if (!hge->System_GetWindowRect(window, &left, &top, &right, &bottom))
        return;
    if (left >= 0 && top >= 0)
        return;
    hge->System_MoveWindow(window, std::max(left, 0), std::max(top, 0), right - left, bottom - top);
}

}  // namespace

bool StartUp() {
    if (game == nullptr)
        NewGameState();
    BuildEnemies();
    BuildAchievements();
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    hgeUsePlayerScreens(&KosmarPlayerScreens());
    HGE* hge = hgeCreate(HGE_VERSION);
    game->hge = hge;
    if (hge == nullptr)
        return false;
    game->executableFolder = hge->System_GetExecutableFolder();
    while (game->executableFolder.size() > 1 &&
           (game->executableFolder.back() == '/' || game->executableFolder.back() == '\\'))
        game->executableFolder.pop_back();

    ConfigureEngine(hge);
    // Both packs are unlocked and decoded on the engine's workers while the window is made;
    // they are still attached, and their loads fail, in the order below.
    const std::string packFolder = PackFolder(game->executableFolder);
    const std::string graphicsPack = JoinPath(packFolder, "Graphics.paq");
    const std::string soundPack = JoinPath(packFolder, "Sound.paq");
    hge->Resource_PreparePack(graphicsPack.c_str(), game->packPassword.c_str());
    hge->Resource_PreparePack(soundPack.c_str(), game->packPassword.c_str());
    if (!hge->System_Initiate()) {
        ShowError(hge->System_GetErrorMessage(),
                  hgeMessageStyle::SystemModal | hgeMessageStyle::Error);
        return false;
    }

    game->gameScene = new QELT;
    game->backgroundScene = new QELT;
    game->effects.Attach(hge, game->gameScene, game->particles, SECONDS_PER_FRAME);

    // A pack that cannot be opened shows up as a failing load.
    hge->Resource_AttachPack(graphicsPack.c_str(), game->packPassword.c_str());
    if (LoadGraphics()) {
        ShowError("Can't load graphics.", hgeMessageStyle::Error);
        return false;
    }
    hge->Resource_AttachPack(soundPack.c_str(), game->packPassword.c_str());
    if (LoadSounds()) {
        ShowError("Can't load sounds.", hgeMessageStyle::Error);
        return false;
    }

    SetupFixedDialogs();
    GoToTitle();
    KeepWindowOnScreen(hge);
    return true;
}

void RunLoop() {
    if (game != nullptr && game->hge != nullptr)
        game->hge->System_Start();
}

void ShutDown() {
    if (game == nullptr || game->hge == nullptr)
        return;
    // A sector the window was closed on is kept with the frames it had; a replay playing gives
    // the game back as the player left it.
    EndReplay();
    FinishSectorRecording(false);
    game->hge->System_Shutdown();
    game->hge->Release();
    game->hge = nullptr;
}

int RunGame(int argc, const char* const* argv) {
    NewGameState();
    for (int k = 1; argv != nullptr && k + 1 < argc; ++k)
        if (std::string(argv[k]) == "--replay")
            PlayReplayAtFirstFrame(argv[k + 1]);
    if (StartUp())
        RunLoop();
    ShutDown();
    return 0;
}
