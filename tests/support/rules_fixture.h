// A fresh game state on a headless engine for rule tests: both scenes, the catalogues, tiny
// sounds and pictures made in the test, no packs.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/graphics_def.h"
#include "data/sounds.h"
#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "scene/scene.h"
#include "world/game_state.h"

class RulesTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A graphics record of a solid w x h picture in the game scene (or the background scene),
    // hot spot at its centre unless given, with collision circles (x, y, radius in the frame's
    // pixels from its top-left corner).
    QELT_GRAPHICS* AddGraphics(const std::string& name, int w, int h,
                               std::vector<GRAPHICS_CIRCLE_DEF> circles = {}, float hotX = -1,
                               float hotY = -1, bool background = false);
    // Every row of the game's graphics catalogue as a solid picture of its frame size, with its
    // hot spot and circles: the real collision shapes without the pack.
    void AddCatalogueGraphics();

    // The ship and its field as the sector start places them (needs graphics "ship" and
    // "shipfield"; AddCatalogueGraphics or AddGraphics first).
    QELT_OBJECT* PlaceShip(float x = SCREEN_WIDTH * 0.5f, float y = SCREEN_HEIGHT - 64);

    // Runs n battle frames of the rules in the frame function's order, without the dialogs.
    void BattleFrames(int n = 1);
    // The frame's input the rules read (GAME_STATE::input), taken from the test's engine as the
    // frame function takes it: the keys and buttons a test holds reach the rules through it.
    void TakeInput();
    // Where the battle stands (GAME_STATE::battleHold), from the dialogs between battles a test
    // shows, as the frame function sets it.
    void TakeDialogs();
    // The ship's and the panel's frames after TakeInput and TakeDialogs, so a test that holds keys
    // and runs one of them reads like a frame of play.
    void UpdateShip(float dt);
    void UpdateOutfitting(float dt);

    // Sounds played since the last ClearLogs, by the game's sound id.
    int PlayCount(SOUND_ID sound) const;
    bool Played(SOUND_ID sound, int volume, int pan = 0) const;
    void ClearLogs() { head->ClearLogs(); }

    HGE* hge = nullptr;
    hgeHeadless* head = nullptr;

  private:
    std::string soundFolder_;
    std::vector<HTEXTURE> textures_;
};
