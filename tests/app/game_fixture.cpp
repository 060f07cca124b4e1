// The headless game fixture.
#include "tests/app/game_fixture.h"

#include <filesystem>

#include "app/flow.h"
#include "app/startup.h"
#include "gui/dialog.h"
#include "tests/support/test_folder.h"

// The state must exist before Start, which may write the pack password into it, and headless mode
// is chosen before hgeCreate makes the engine. A failed assertion here skips the test body but
// TearDown still runs, so it has to cope with a null hge.
void GameTest::SetUp() {
    NewGameState();
    hgeUseHeadless(true, 0);
    hge = hgeCreate(HGE_VERSION);
    ASSERT_NE(hge, nullptr);
    head = hge->Headless();
    ASSERT_NE(head, nullptr);
}

// ShutDown comes first, while both the game state and the engine still exist. ownFolder is set
// only when Start made the folder itself, so a folder passed in by a test is left alone.
void GameTest::TearDown() {
    ShutDown();
    DeleteGameState();
    if (hge != nullptr)
        hge->Release();
    hge = nullptr;
    head = nullptr;
    if (!ownFolder.empty()) {
        std::error_code ignored;
        // Removes the links to the packs, not the packs they point to. With the error code given,
        // a failed removal neither throws nor fails the test.
        std::filesystem::remove_all(ownFolder, ignored);
    }
}

bool GameTest::Start(const std::string& folder, const std::string& password) {
    if (!folder.empty()) {
        head->SetExecutableFolder(folder);
    } else {
        // A folder of the test's own beside links to the built packs: the game writes its saves
        // beside the executable, and tests running side by side must never read each other's.
        namespace fs = std::filesystem;
        fs::path own = TestFolderName("kosmar_game_");
        // Clears what an earlier run under the same name may have left, old saves included.
        fs::remove_all(own);
        fs::create_directories(own);
        fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
        for (const char* pack : {"Graphics.paq", "Sound.paq"})
            fs::create_symlink(bin / pack, own / pack);
        ownFolder = own.string();
        head->SetExecutableFolder(ownFolder);
    }
    if (!password.empty())
        game->packPassword = password;
    return StartUp();
}

bool GameTest::Step(int n) {
    bool quit = false;
    // Stops at the first frame that asks to quit, so fewer than n frames may run.
    for (int i = 0; i < n && !quit; ++i) quit = head->StepFrame();
    return quit;
}

bool GameTest::ClickAt(float x, float y) {
    head->SetMousePos(x, y);
    head->SetKeyHeld(hgeKey::LeftButton, true);
    head->SetFrameKey(hgeKey::LeftButton);
    bool quit = Step();
    // Released after the one frame; otherwise later steps would count as the button being held
    // down.
    head->SetKeyHeld(hgeKey::LeftButton, false);
    return quit;
}

void GameTest::ItemCentre(int slot, const char* item, float* x, float* y) {
    const QELTGUI& d = game->dialogs[slot];
    const QELTGUI_ITEM* it = d.FindItem(item);
    // A failed assertion leaves only this function: x and y stay unwritten, and ClickItem would go
    // on to click at its initial (0, 0).
    ASSERT_NE(it, nullptr) << item;
    *x = d.x + (it->box.x1 + it->box.x2) * 0.5f;
    *y = d.y + (it->box.y1 + it->box.y2) * 0.5f;
}

bool GameTest::ClickItem(int slot, const char* item) {
    float x = 0, y = 0;
    ItemCentre(slot, item, &x, &y);
    // The pointer comes onto the item first, as a player's would.
    head->SetMousePos(x, y);
    Step();
    return ClickAt(x, y);
}

void GameTest::Type(int character) {
    head->SetFrameChar(character);
    Step();
}

void GameTest::Backspace() {
    head->SetFrameKey(hgeKey::Backspace);
    Step();
}

void GameTest::ReachTitle() {
    Step(3);
    ClickAt(10, 10);  // a click speeds up the fade
    // Bounded, so a title that never appears fails the assertion below instead of hanging.
    for (int i = 0; i < 40 && game->titleObject == nullptr; ++i) Step();
    ASSERT_NE(game->titleObject, nullptr);
    head->SetMousePos(5, 5);
    Step(20);  // past the hold-off
}

void GameTest::ReachAreaName() {
    ReachTitle();
    head->SetMousePos(480, 380);  // over "menu new"
    Step();
    ClickAt(480, 380);
    ASSERT_TRUE(game->dialogs[DIALOG_AREA_NAME].visible);
    head->SetMousePos(5, 5);
    Step(20);
}

void GameTest::ReachReadyDialog(const std::string& area) {
    ReachAreaName();
    while (!EditText().empty()) Backspace();
    for (char c : area) Type(c);
    ASSERT_EQ(EditText(), area);
    ClickItem(DIALOG_START, "Button1");
    ASSERT_NE(game->playerShip, nullptr);
    ASSERT_TRUE(game->dialogs[DIALOG_READY].visible);
}

void GameTest::EnterSector(const std::string& area, int sector) {
    game->logoPending = 0;
    game->areaName = area;
    game->sectorNumber = sector;
    // StartSector is expected to return false here. No frame is stepped, so a test that looks at
    // drawn texts must step or render first.
    ASSERT_FALSE(StartSector(false, false));
}

void GameTest::PressGo() {
    head->SetMousePos(5, 5);
    Step(20);
    ClickItem(DIALOG_READY, "Button1");
    ASSERT_FALSE(game->dialogs[DIALOG_READY].visible);
}

// File and volume must both match exactly; loop is written only on a match, from the earliest such
// entry.
bool GameTest::SoundPlayed(const std::string& file, int volume, bool* loop) const {
    for (const hgeSoundLogEntry& e : head->SoundLog()) {
        if (e.file == file && e.volume == volume) {
            if (loop != nullptr)
                *loop = e.loop;
            return true;
        }
    }
    return false;
}

const hgeTextLogEntry* GameTest::FindText(const std::string& text) const {
    const std::vector<hgeTextLogEntry>& log = head->TextLog();
    // Newest first, so a text drawn in several frames gives its latest colour and place. The
    // pointer refers into the log itself and must not be kept across further frames or ClearLogs.
    for (auto it = log.rbegin(); it != log.rend(); ++it)
        if (it->text == text)
            return &*it;
    return nullptr;
}

bool GameTest::TextShown(const std::string& text) const {
    return FindText(text) != nullptr;
}

void GameTest::Snapshot(const std::string& name) {
    std::filesystem::create_directories(KOSMAR_SCREEN_DIR);
    EXPECT_TRUE(head->SaveFrame((std::string(KOSMAR_SCREEN_DIR) + "/" + name + ".png").c_str()));
}

std::string EditText() {
    return game->dialogs[DIALOG_AREA_NAME].ItemText("Edit");
}
