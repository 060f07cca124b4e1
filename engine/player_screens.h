// The player's screens (the pause, the key help, the volume's level, the settings) as the engine
// sees them: the engine stops the game, keeps its picture and hands the screens their input; the
// screens (screens/, above the engine) draw through HGE and change the settings through
// hgeSettingsAccess.
#pragma once

#include <cstdint>

#include "engine/settings_file.h"
#include "engine/volume_setting.h"

class HGE;

// What the engine is asked for by the settings screen.
class hgeSettingsAccess {
  public:
    // The settings now, the picture as the window has it (F11 may have switched it this run).
    virtual hgeSettings Current() const = 0;
    // The file read at start was damaged or could not be read, and has not been written since.
    virtual bool FileDamaged() const = 0;
    // One step of a setting's row (hgeStepSetting), applied at once and remembered.
    virtual void StepSetting(const hgeSettingRow& row, int way) = 0;
    // New bindings, taken at once (pads held go on to hold what their buttons stand for now)
    // and remembered.
    virtual void SetBindings(const hgeKeyBindings& bindings) = 0;
    // The volume keys, as they work over the game.
    virtual void ChangeVolume(int step) = 0;
    virtual void ToggleMute() = 0;
    virtual void ToggleFullscreen() = 0;
    // Closes the settings: the game goes on unless a pause or the help holds it.
    virtual void CloseSettings() = 0;

  protected:
    ~hgeSettingsAccess() = default;
};

// What stands the game still.
enum class hgeStopReason { Pause, KeyHelp, Settings };

// What shows in the top corners over the game, running or stopped.
struct hgeCornerNotes {
    bool volumeLevel = false;  // the volume just changed: its level, or that the sound is off
    hgeVolumeSetting volume;
    bool damagedFile = false;  // the settings file read at start was damaged
};

// The screens, implemented above the engine. The drawing calls come inside a picture the engine
// is drawing, width x height of the game's units; what they draw goes through hge.
class hgePlayerScreens {
  public:
    // Over the stopped game's dimmed picture.
    virtual void DrawStopped(HGE* hge, float width, float height, hgeStopReason reason,
                             hgeSettingsAccess& settings) = 0;
    virtual void DrawCorners(HGE* hge, float width, const hgeCornerNotes& notes) = 0;
    // The settings screen opens: the first cell is chosen, and the pointer where it is chooses
    // nothing until it moves.
    virtual void SettingsOpened(HGE* hge) = 0;
    // Input while the settings show: a desktop key (SDL's key code, as engine/keymap.h names
    // keys), a pad input pressed (hgePadButton, then the triggers), a click (1 left, 2 right)
    // at the pointer.
    virtual void SettingsKey(int32_t keycode, bool repeat, hgeSettingsAccess& settings) = 0;
    virtual void SettingsPadPress(int input, hgeSettingsAccess& settings) = 0;
    virtual void SettingsClick(HGE* hge, int button, hgeSettingsAccess& settings) = 0;

  protected:
    ~hgePlayerScreens() = default;
};

// The screens the engines created afterwards show; null for none: a pause or the key help then
// shows the dimmed picture alone, and the settings do not open.
void hgeUsePlayerScreens(hgePlayerScreens* screens);
