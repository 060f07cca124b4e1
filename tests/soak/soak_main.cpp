// The soak: an hour of random play (180,000 frames at 50 per second) through the real start-up,
// across every screen, reporting memory at the start and the end. Not part of the test run:
// scripts/soak.sh builds and runs it under the sanitizers.
// Usage: kosmar_soak [FRAMES] [SEED]
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "app/startup.h"
#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "gui/dialog.h"
#include "scene/effects.h"
#include "scene/scene.h"
#include "tests/support/game_folder.h"
#include "world/achi_state.h"
#include "world/enemy_state.h"
#include "world/game_state.h"
#include "world/items_state.h"
#include "world/missiles_state.h"

namespace {

// Resident memory in kilobytes.
long ResidentKb() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr)
        return -1;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
        resident = -1;
    std::fclose(f);
    return resident < 0 ? -1 : resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The keys a player uses in play; letters and Escape are pressed more rarely than they are held.
const int kHeldKeys[] = {hgeKey::Left,
                         hgeKey::Right,
                         hgeKey::Up,
                         hgeKey::Down,
                         hgeKey::Ctrl,
                         hgeKey::Space,
                         hgeKey::Shift,
                         hgeKey::LetterA + ('Q' - 'A'),
                         hgeKey::Minus,
                         hgeKey::Period,
                         hgeKey::LetterA + ('W' - 'A'),
                         hgeKey::LetterA + ('D' - 'A')};

class SOAK {
  public:
    SOAK(unsigned seed, hgeHeadless* head) : random_(seed), head_(head) {}

    // One frame of random input; the menu's "quit" is never clicked, so the run goes on.
    void Input() {
        std::uniform_int_distribution<int> percent(0, 99);
        mouseX_ = Clamp(mouseX_ + std::uniform_real_distribution<float>(-40, 40)(random_));
        mouseY_ = Clamp(mouseY_ + std::uniform_real_distribution<float>(-40, 40)(random_));
        if (percent(random_) < 2)
            ClickADialogButton();
        if (percent(random_) < 1 && game->titleObject != nullptr) {
            mouseX_ = 480;
            mouseY_ = percent(random_) < 50 ? 380.0f : 480.0f;  // "new" or "continue"
        }
        // The title's "quit" entry would end the run; a player who means to play avoids it.
        if (game->titleObject != nullptr && mouseY_ > 530 && mouseY_ < 630)
            mouseY_ = 700;
        head_->SetMousePos(mouseX_, mouseY_);
        bool left = percent(random_) < 60;
        head_->SetKeyHeld(hgeKey::LeftButton, left);
        if (left && percent(random_) < 10)
            head_->SetFrameKey(hgeKey::LeftButton);
        head_->SetKeyHeld(hgeKey::RightButton, percent(random_) < 30);
        for (int key : kHeldKeys)
            if (percent(random_) < 5)
                head_->SetKeyHeld(key, percent(random_) < 50);
        if (percent(random_) < 1)
            head_->SetFrameKey(hgeKey::Escape);
        if (percent(random_) < 3)
            head_->SetFrameChar(" abcXYZ019-+*&<>.\t%s"[percent(random_) % 20]);
        else if (percent(random_) < 2)
            head_->SetFrameKey(hgeKey::Backspace);
    }

  private:
    static float Clamp(float v) { return v < 0 ? 0 : v > 959 ? 959 : v; }

    void ClickADialogButton() {
        for (int slot = 0; slot < 8; ++slot) {
            const QELTGUI& d = game->dialogs[slot];
            if (!d.visible || d.items.Count() == 0)
                continue;
            const QELTGUI_ITEM* it =
                d.items.At(std::uniform_int_distribution<int>(0, d.items.Count() - 1)(random_));
            if (it == nullptr)
                continue;
            mouseX_ = d.x + (it->box.x1 + it->box.x2) * 0.5f;
            mouseY_ = d.y + (it->box.y1 + it->box.y2) * 0.5f;
            head_->SetKeyHeld(hgeKey::LeftButton, true);
            head_->SetFrameKey(hgeKey::LeftButton);
            return;
        }
    }

    std::mt19937 random_;
    hgeHeadless* head_;
    float mouseX_ = 480, mouseY_ = 700;
};

}  // namespace

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 180000;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1;
    const std::string packFolder =
        std::filesystem::path(argv[0]).parent_path().string();  // the packs sit beside us
    const std::string folder = MakeGameFolder("soak", packFolder.empty() ? "." : packFolder);
    if (folder.empty()) {
        std::fprintf(stderr, "soak: cannot make a folder\n");
        return 1;
    }

    NewGameState();
    hgeUseHeadless(true, 0);
    HGE* hge = hgeCreate(HGE_VERSION);
    hgeHeadless* head = hge->Headless();
    head->SetExecutableFolder(folder);
    head->SetDrawQuads(false);
    if (!StartUp()) {
        std::fprintf(stderr, "soak: start-up refused\n");
        return 1;
    }
    std::srand(seed);
    hge->Random_Seed(seed);

    SOAK soak(seed, head);
    long sectors = 0, quits = 0, startKb = 0;
    const QELT_OBJECT* lastShip = nullptr;
    for (long f = 0; f < frames; ++f) {
        soak.Input();
        // The headless engine logs every sound, line and text for tests to read; an hour of them
        // is not the game's memory.
        head->ClearLogs();
        if (head->StepFrame()) {
            ++quits;  // "menu quit" after all: the game starts again from its logo
            ShutDown();
            NewGameState();
            head->SetExecutableFolder(folder);
            if (!StartUp())
                return 1;
        }
        if (game->playerShip != nullptr && game->playerShip != lastShip)
            ++sectors;
        lastShip = game->playerShip;
        if (f == 1000)
            startKb = ResidentKb();  // after the first sector's allocations have settled
        if (f % 30000 == 0 || (f % 5000 == 0 && getenv("KOSMAR_SOAK_VERBOSE")))
            std::printf(
                "soak: frame %ld, sector %d, %ld sectors entered, %ld kB; objects %d + %d, "
                "effects %d, missiles %d, items %d, enemies %d, earned %d\n",
                f, game->sectorNumber, sectors, ResidentKb(), game->gameScene->ObjectCount(),
                game->backgroundScene->ObjectCount(), game->effects.list.Count(),
                game->missiles.live.Count(), game->items.live.Count(), game->enemy.live.Count(),
                game->achi.earned.Count());
    }
    const long endKb = ResidentKb();
    std::printf(
        "soak: %ld frames, %ld sectors entered, %ld restarts, resident %ld kB at frame 1000 "
        "and %ld kB at the end\n",
        frames, sectors, quits, startKb, endKb);
    ShutDown();
    DeleteGameState();
    hge->Release();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    // Memory that grows by more than a fifth over the hour is a leak worth chasing.
    if (startKb > 0 && endKb > startKb + startKb / 5) {
        std::fprintf(stderr, "soak: resident memory grew from %ld kB to %ld kB\n", startKb, endKb);
        return 1;
    }
    return 0;
}
