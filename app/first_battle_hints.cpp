// Which hint shows, from the battle's frame counter and what the settings say was seen.
#include "app/first_battle_hints.h"

#include "app/flow.h"
#include "app/replay_playback.h"
#include "engine/assists.h"
#include "gui/dialog.h"
#include "scene/scene.h"
#include "world/game_state.h"

namespace {

constexpr const char* kTexts[] = {
    "Firing and moving cost energy. Every Go fills it again;\n"
    "energy drops and catcher items recharge it in battle.",
    "Repairs come between battles: open a column of the panel\n"
    "and right click an item to sell it for repairs.",
};
static_assert(std::size(kTexts) == std::size_t(hgeHint::Count));

// The hint on the screen now and the frame its showing began; kNone between hints.
constexpr int kNone = -1;
struct SHOWING {
    int hint = kNone;
    float from = 0;
};

SHOWING& Showing() {
    static SHOWING showing;
    return showing;
}

// The dialogs themselves, not the frame's battle hold: the render of a sector's first frame comes
// before its frame function has set that hold.
bool InBattle() {
    if (CurrentScreen() != SCREEN_SECTOR || game->playerShip == nullptr ||
        !game->playerShip->visible)
        return false;
    for (int slot : {DIALOG_READY, DIALOG_COMPLETE, DIALOG_CLEANED, DIALOG_FAILED})
        if (game->dialogs[slot].visible)
            return false;
    return true;
}

}  // namespace

const char* HintText(int hint) {
    return hint >= 0 && hint < int(hgeHint::Count) ? kTexts[hint] : "";
}

std::string HintToShow() {
    SHOWING& s = Showing();
    HGE* hge = game->hge;
    if (!hgeHintsOn(hge) || ReplayPlaying() || !InBattle()) {
        s.hint = kNone;  // a hint cut short by the battle's end is not shown again
        return "";
    }
    // The frame counter starts again at every Go: a hint from an earlier battle has ended.
    if (s.hint != kNone &&
        (game->frameCounter < s.from || game->frameCounter - s.from >= HINT_FRAMES))
        s.hint = kNone;
    if (s.hint == kNone) {
        for (int h = 0; h < int(hgeHint::Count); ++h) {
            if (hgeHintSeen(hge, hgeHint(h)))
                continue;
            s = {h, game->frameCounter};
            hgeNoteHintSeen(hge, hgeHint(h));
            break;
        }
    }
    return s.hint != kNone ? kTexts[s.hint] : "";
}
