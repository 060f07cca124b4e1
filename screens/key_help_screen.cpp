// The key help's three tables, drawn one under the other.
#include "screens/key_help_screen.h"

#include "screens/overlay_text.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGrey = 0xFFB0B0B0;

// The key help: what to press, and what it does.
struct HelpRow {
    const char* keys;
    const char* action;
};
// keys, action
constexpr HelpRow kKeyboardHelp[] = {
    {"RIGHT BUTTON (HELD)", "STEER TO THE POINTER"},
    {"LEFT BUTTON", "PRIME FIRE, CLICK MENUS"},
    {"ARROWS, W A S D", "MOVE"},
    {"CTRL, SHIFT, X", "PRIME FIRE"},
    {"SPACE, - OR .", "SECONDARY FIRE"},
    {"ESCAPE", "EXIT DIALOG"},
    {"Q (HELD)", "ENEMY LABELS"},
    {"F11", "FULLSCREEN"},
    {"PAUSE OR F3", "PAUSE"},
    {"F7 / F8", "VOLUME DOWN / UP"},
    {"F9", "SOUND OFF / ON"},
    {"F1", "THIS HELP"},
    {"F2", "SETTINGS: KEYS, PAD, SOUND"},
};
constexpr HelpRow kPadHelp[] = {
    {"LEFT STICK, D-PAD", "MOVE"},         {"A, RIGHT TRIGGER", "PRIME FIRE"},
    {"B, LEFT TRIGGER", "SECONDARY FIRE"}, {"RIGHT STICK", "POINTER"},
    {"X / Y", "LEFT / RIGHT CLICK"},       {"START", "EXIT DIALOG"},
    {"BACK (HELD)", "ENEMY LABELS"},
};
// The first ship has no recharge, so a new player who holds fire runs dry without knowing why:
// what energy pays for, how its warning sounds and looks, and where more comes from.
constexpr HelpRow kEnergyHelp[] = {
    {"MOVING, FIRING", "COST ENERGY"},
    {"AT 0", "NO MOVING, NO FIRING"},
    {"A QUARTER OR LESS", "ALARM EACH SECOND, RED BAR"},
    {"EACH BATTLE", "STARTS WITH FULL ENERGY"},
    {"NEUTRINO ITEMS", "RECHARGE IT IN FLIGHT"},
    {"ENERGY SUPPLIES", "HOLD MORE OF IT"},
};
// Rows of the key help, in game pixels: 26 apart for glyphs 21 tall, so three tables fit above
// the closing line with room to spare.
constexpr float kHelpRowStep = 26;

}  // namespace

void DrawKeyHelpScreen(HGE* hge, float w, float h) {
    DrawOverlayText(hge, w / 2, 40, OverlayAlign::Centre, 5, "KEYS", kWhite);
    float y = 95;
    auto rows = [&](const auto& table) {
        for (const HelpRow& row : table) {
            DrawOverlayText(hge, 60, y, OverlayAlign::Left, 3, row.keys, kGrey);
            DrawOverlayText(hge, 460, y, OverlayAlign::Left, 3, row.action, kWhite);
            y += kHelpRowStep;
        }
    };
    auto heading = [&](const char* text) {
        y += 12;
        DrawOverlayText(hge, w / 2, y, OverlayAlign::Centre, 4, text, kWhite);
        y += 40;
    };
    rows(kKeyboardHelp);
    heading("ENERGY");
    rows(kEnergyHelp);
    heading("GAMEPAD");
    rows(kPadHelp);
    DrawOverlayText(hge, w / 2, h - 60, OverlayAlign::Centre, 3, "PRESS ANY KEY TO GO ON", kGrey);
}
