// The settings screen (F2): the actions' keys and pad inputs, the settings' table, two buttons.
// A cell is chosen with the keys, the pad or the pointer.
#pragma once

#include <cstdint>
#include <string>

#include "engine/player_screens.h"

class SettingsScreen {
  public:
    void Opened(HGE* hge);
    void Key(int32_t keycode, bool repeat, hgeSettingsAccess& settings);
    void PadPress(int input, hgeSettingsAccess& settings);
    void Click(HGE* hge, int button, hgeSettingsAccess& settings);
    void Draw(HGE* hge, float width, float height, hgeSettingsAccess& settings);

  private:
    void Move(int dx, int dy, hgeSettingsAccess& settings);
    void Do(bool activate, bool clear, hgeSettingsAccess& settings);

    int row_ = 0, cell_ = 0;
    bool capturing_ = false;  // the chosen cell waits for a key or pad button
    int leftRow_ = -1;        // the row a moved key or button left, shown marked
    std::string message_;
    float mouseX_ = -1, mouseY_ = -1;  // where the pointer last chose a cell
};
