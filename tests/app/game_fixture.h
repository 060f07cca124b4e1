// A headless game started for real from the packs, and the few moves a player makes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/hge.h"
#include "engine/hge_font.h"
#include "engine/hge_headless.h"
#include "scene/scene.h"
#include "world/game_state.h"

// Starts the game headless (optionally in another folder or with another password) and shuts it
// down afterwards, so every test begins with a fresh game state.
class GameTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the real start-up; false when it refused to run (see the message box log).
    bool Start(const std::string& folder = "", const std::string& password = "");

    // Runs n frames; true when a frame function asked to quit.
    bool Step(int n = 1);
    // One frame with the left button pressed (and held) at (x, y).
    bool ClickAt(float x, float y);
    // The centre of a dialog item on the screen.
    void ItemCentre(int slot, const char* item, float* x, float* y);
    bool ClickItem(int slot, const char* item);
    // One frame with this character typed (or, for backspace, this key).
    void Type(int character);
    void Backspace();

    // Title screen → area-name screen → sector 1 of the area, ready dialog shown.
    void ReachReadyDialog(const std::string& area);
    // Starts sector n of the area straight away, as if the logo had been seen.
    void EnterSector(const std::string& area, int sector);
    // Waits out the hold-off and clicks "Go" on the ready dialog.
    void PressGo();
    // From the logo to the title menu.
    void ReachTitle();
    // From the logo through "menu new" to the area-name screen, the hold-off passed.
    void ReachAreaName();

    bool SoundPlayed(const std::string& file, int volume, bool* loop = nullptr) const;
    bool TextShown(const std::string& text) const;
    const hgeTextLogEntry* FindText(const std::string& text) const;
    void Snapshot(const std::string& name);

    HGE* hge = nullptr;
    hgeHeadless* head = nullptr;
    // The executable folder of a game started without one given (its saves lie there); removed
    // after the test.
    std::string ownFolder;
};

// Texts of the edit line of the area-name dialog.
std::string EditText();
