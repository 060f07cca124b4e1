// The achievements' battle frame: icons flying from the ship to the earned list, their flash, the
// combo and damage windows, and the earned list at the top left.
#include <cmath>
#include <cstdint>
#include <vector>

#include "achievements/achievements.h"
#include "engine/hge_font.h"
#include "gui/dialog.h"
#include "scene/effects.h"
#include "scene/graphics.h"
#include "scene/scene.h"
#include "world/achi_state.h"
#include "world/game_state.h"
#include "world/ship_state.h"

namespace {

// The icons fly 10 pixels a frame to the corner (20, 20) and arrive within 20 pixels of it.
constexpr float kCornerX = 20, kCornerY = 20;
constexpr float kArrivedWithin = 20;
constexpr float kFlightStep = 10;
// A window opened in frame f collects frames f to f + 3 and is judged in frame f + 4.
constexpr float kWindowFrames = 3;
// The earned list: one line of the small font every 15 pixels from y 25, icons at x 10.
constexpr float kListX = 20, kListY = 25, kListStep = 15;
constexpr float kIconX = 10, kIconDrop = 7;
constexpr uint32_t kArrivedColor = 0xB0AF8B2B;
constexpr uint32_t kEarlierColor = 0x80FFFFFF;

EARNED_ACHI* EarnedRecordOf(const QELT_OBJECT* icon) {
    EARNED_ACHI* record = AsAchievement(icon);
    return game->achi.earned.FindRecord(record) >= 0 ? record : nullptr;
}

void StepIcon(QELT* scene, QELT_OBJECT* icon, EARNED_ACHI* record) {
    if (record->state == ACHI_STATE_NEW) {
        icon->visible = true;
        float x = game->playerShip != nullptr ? game->playerShip->X() : icon->X();
        float y = game->playerShip != nullptr ? game->playerShip->Y() : icon->Y();
        scene->MoveObject(icon, x, y - SHIP_STATE::fieldOffset);
        record->state = ACHI_STATE_FLYING;
    } else if (record->state == ACHI_STATE_FLYING) {
        icon->visible = true;
        float dx = icon->X() - kCornerX, dy = icon->Y() - kCornerY;
        if (std::fabs(dx) >= kArrivedWithin || std::fabs(dy) >= kArrivedWithin) {
            float a = AngleOf(dy, dx);
            scene->MoveObject(icon, icon->X() - kFlightStep * std::cos(a),
                              icon->Y() - kFlightStep * std::sin(a));
            // A trail of sparkles, every other frame.
            if (static_cast<int64_t>(game->frameCounter) % 2 == 0)
                SpawnEffect(game->effects, "explosion achifly", icon->X(), icon->Y());
        } else {
            record->state = ACHI_STATE_ARRIVED;
        }
    }
    if (record->noticePending != 0) {
        SpawnEffect(game->effects, "explosion achi", icon->X(), icon->Y());
        PlaySound(SND_ACHI, 90);
        icon->visible = true;
        record->noticePending = 0;
    }
}

void JudgeComboWindow() {
    ACHI& a = game->achi;
    if (a.comboCount <= 0) {
        a.comboCount = 0;
        a.comboStart = game->frameCounter;
    } else if (std::fabs(a.comboStart - game->frameCounter) > kWindowFrames) {
        if (a.comboCount > 1)
            AwardAchievement(ACHI_COMBO, static_cast<float>(a.comboCount));
        a.comboCount = 0;
        a.comboStart = game->frameCounter;
    }
}

void JudgeDamageWindow() {
    ACHI& a = game->achi;
    if (a.damageDealt > 0 && std::fabs(a.damageStart - game->frameCounter) <= kWindowFrames)
        return;
    if (a.damageDealt > 1)
        AwardAchievement(ACHI_DAMAGE, static_cast<float>(a.damageDealt));
    a.damageDealt = 0;
    a.damageStart = game->frameCounter;
}

// Drone kills are shown in whole fifties.
float ShownValue(const EARNED_ACHI& record) {
    if ((record.row->flags & ACHI_STEPS_OF_50) != 0)
        return std::floor(record.value * 0.02f) * 50;
    return record.value;
}

}  // namespace

void UpdateAchievements(float dt) {
    QELT* scene = game->gameScene;
    if (scene == nullptr)
        return;
    // The icons move and the effects start after the walk: a copy keeps the walk independent
    // of any later query of the scene.
    int count = scene->CollectByPrefix("achi", false);
    std::vector<QELT_OBJECT*> icons;
    icons.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        if (QELT_OBJECT* icon = scene->SelectedAt(i))
            icons.push_back(icon);
    for (QELT_OBJECT* icon : icons)
        if (EARNED_ACHI* record = EarnedRecordOf(icon))
            StepIcon(scene, icon, record);

    JudgeComboWindow();
    JudgeDamageWindow();
    PlaceEarnedIcons();
}

bool EarnedIsListed(const EARNED_ACHI& record) {
    if (record.state == ACHI_STATE_ARRIVED)
        return true;
    if (record.state != ACHI_STATE_EARLIER)
        return false;
    const DIALOG_SLOTS& d = game->dialogs;
    return d[DIALOG_READY].visible || d[DIALOG_FAILED].visible || d[DIALOG_COMPLETE].visible ||
           d[DIALOG_CLEANED].visible;
}

void PlaceEarnedIcons() {
    QELT* scene = game->gameScene;
    int k = 0;
    for (int i = 0; i < game->achi.earned.Count(); ++i) {
        EARNED_ACHI* record = game->achi.earned.At(i);
        if (record == nullptr)
            continue;
        if (EarnedIsListed(*record)) {
            if (record->icon != nullptr) {
                record->icon->visible = true;
                scene->MoveObject(record->icon, kIconX, kListY + kListStep * k + kIconDrop);
            }
            ++k;
        } else if ((record->state == ACHI_STATE_EARLIER || record->state == ACHI_STATE_HIDDEN) &&
                   record->icon != nullptr) {
            record->icon->visible = false;
        }
    }
}

void RenderEarnedAchievements() {
    hgeFont* font = game->smallFont;
    if (font == nullptr)
        return;
    int k = 0;
    for (int i = 0; i < game->achi.earned.Count(); ++i) {
        const EARNED_ACHI* record = game->achi.earned.At(i);
        if (record == nullptr || !EarnedIsListed(*record))
            continue;
        font->SetColor(record->state == ACHI_STATE_ARRIVED ? kArrivedColor : kEarlierColor);
        // The line is the record's own text, a format from the compiled table.
        font->printf(kListX, kListY + kListStep * k, hgeAlign::Left, "%s",
                     FormatText(record->row->text, ShownValue(*record)).c_str());
        ++k;
    }
}
