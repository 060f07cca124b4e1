// The engine's calls to the player's screens, sent to the screen that shows.
#include "screens/player_screens.h"

#include "screens/corner_notes.h"
#include "screens/key_help_screen.h"
#include "screens/pause_screen.h"
#include "screens/settings_screen.h"

namespace {

// Passes each engine call on to the screen it concerns. The pause, key help and corner notes are
// plain functions that keep nothing, while drawing and input for the settings all reach one
// SettingsScreen, which carries the choice from call to call.
class PlayerScreens final : public hgePlayerScreens {
  public:
    void DrawStopped(HGE* hge, float width, float height, hgeStopReason reason,
                     hgeSettingsAccess& settings) override {
        switch (reason) {
            case hgeStopReason::Settings:
                // More than drawing: a pointer that has moved also changes the chosen cell here.
                settings_.Draw(hge, width, height, settings);
                break;
            case hgeStopReason::KeyHelp:
                DrawKeyHelpScreen(hge, width, height);
                break;
            case hgeStopReason::Pause:
                DrawPauseScreen(hge, width, height);
                break;
        }
    }
    void DrawCorners(HGE* hge, float width, const hgeCornerNotes& notes) override {
        DrawCornerNotes(hge, width, notes);
    }
    // Resets the chosen cell, any wait for a key and the message, so it belongs before the
    // screen's first input or drawing.
    void SettingsOpened(HGE* hge) override { settings_.Opened(hge); }
    void SettingsKey(int32_t keycode, bool repeat, hgeSettingsAccess& settings) override {
        settings_.Key(keycode, repeat, settings);
    }
    void SettingsPadPress(int input, hgeSettingsAccess& settings) override {
        settings_.PadPress(input, settings);
    }
    void SettingsClick(HGE* hge, int button, hgeSettingsAccess& settings) override {
        settings_.Click(hge, button, settings);
    }

  private:
    SettingsScreen settings_;
};

}  // namespace

hgePlayerScreens& KosmarPlayerScreens() {
    // Built at the first call and kept until the program exits, so the returned reference stays
    // valid.
    static PlayerScreens screens;
    return screens;
}
