// Achievements: the catalogue, the rules that qualify and improve an award, the earned records
// and the counters other rules feed.
#include "achievements/achievements.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "scene/scene.h"
#include "world/achi_state.h"
#include "world/game_state.h"
#include "world/object_names.h"

namespace {

// Achievements with ACHI_STEPS_OF_50 (the drone kills) are noticed only at every 50th.
constexpr float kDroneStep = 50;

// The catalogue row of the name, or null.
const ACHI_DEF* RowOf(const char* name) {
    const ACHI& achi = game->achi;
    return achi.catalogue.At(achi.catalogue.Find(name));
}

bool LowerIsBetter(const ACHI_DEF& row) {
    return (row.flags & ACHI_LOWER_IS_BETTER) != 0;
}

// When a value qualifies and when it beats the value earned so far. Comparisons with a NaN are
// false, so a value of 0 / 0 qualifies for nothing.
bool Qualifies(const ACHI_DEF& row, float v) {
    return LowerIsBetter(row) ? v < row.threshold : v >= row.threshold;
}

bool Better(const ACHI_DEF& row, float v, float earned) {
    return LowerIsBetter(row) ? v < earned : v > earned;
}

EARNED_ACHI* FindEarned(std::string_view name) {
    NAMELIST<EARNED_ACHI>& earned = game->achi.earned;
    return earned.At(earned.Find(name));
}

// A fresh earned record of the row, added to the earned list under the row's name.
EARNED_ACHI* NewEarned(const ACHI_DEF& row) {
    EARNED_ACHI* record = new EARNED_ACHI{&row};
    game->achi.earned.Add(row.name, record);
    return record;
}

// The notice of an award: the icon flies again from the ship, except for drone kills between
// multiples of 50, which change the value silently (and stay out of the list below 50).
void Notice(EARNED_ACHI* record, float v) {
    if ((record->row->flags & ACHI_STEPS_OF_50) != 0 &&
        (v < kDroneStep || std::fmod(std::trunc(v), kDroneStep) != 0)) {
        if (v < kDroneStep) {
            record->state = ACHI_STATE_HIDDEN;
            if (record->icon != nullptr)
                record->icon->visible = false;
        }
        return;
    }
    if (record->state != ACHI_STATE_NEW && record->state != ACHI_STATE_FLYING)
        record->state = ACHI_STATE_NEW;
    record->noticePending = 1;
}

// The icon of an earned record at the ship's point. It stays hidden until UpdateAchievements
// shows it, so that no icon flashes at the ship before its first move.
QELT_OBJECT* AddEarnedIcon(EARNED_ACHI* record, QELT_GRAPHICS* graphics) {
    QELT* scene = game->gameScene;
    float x = 0, y = 0;
    if (game->playerShip != nullptr) {
        x = game->playerShip->X();
        y = game->playerShip->Y();
    }
    QELT_OBJECT* icon = scene->AddObject(record->row->name, graphics, x, y, 0);
    scene->SetDepth(icon, LAYER_ACHI_ICON);
    icon->visible = false;
    icon->record = record;
    record->icon = icon;
    return icon;
}

}  // namespace

void BuildAchievements() {
    ACHI& achi = game->achi;
    achi.FillCatalogue();
    achi.earned.Clear();
    ClearAchievements();
}

void AwardAchievement(const char* name, float value) {
    const ACHI_DEF* row = RowOf(name);
    if (row == nullptr || !Qualifies(*row, value))
        return;
    EARNED_ACHI* record = FindEarned(name);
    if (record != nullptr) {
        if (!Better(*row, value, record->value))
            return;
        record->value = value;
    } else {
        QELT_GRAPHICS* graphics =
            game->gameScene != nullptr ? game->gameScene->FindGraphics(name) : nullptr;
        if (graphics == nullptr)
            return;
        record = NewEarned(*row);
        record->value = value;
        AddEarnedIcon(record, graphics);
    }
    Notice(record, value);
}

void ResetAchievementCounters() {
    ACHI& a = game->achi;
    a.comboCount = 0;
    a.comboStart = 0;
    a.caughtEnergy = 0;
    a.lineCount = 0;
    a.lineName.clear();
    a.shieldEnergy = 0;
    a.enemyShots = 0;
    a.missilesDestroyed = 0;
    a.repairAmount = 0;
    a.masterDamage = 0;
    a.kamikazeCount = 0;
    a.damageDealt = 0;
    a.damageStart = 0;
}

void ClearAchievements() {
    ResetAchievementCounters();
    NAMELIST<EARNED_ACHI>& earned = game->achi.earned;
    // Icons still in the scene forget their records before those are deleted.
    if (game->gameScene != nullptr) {
        QELT* scene = game->gameScene;
        int count = scene->CollectByPrefix(kAchievementPrefix, false);
        for (int i = 0; i < count; ++i) {
            QELT_OBJECT* icon = scene->SelectedAt(i);
            if (icon != nullptr && earned.FindRecord(AsAchievement(icon)) >= 0) {
                icon->record = nullptr;
                icon->visible = false;
            }
        }
    }
    earned.Clear();
}

EARNED_ACHI* AddEarned(const char* name) {
    const ACHI_DEF* row = RowOf(name);
    return row != nullptr ? NewEarned(*row) : nullptr;
}

void PrepareEarnedIcons() {
    QELT* scene = game->gameScene;
    for (int i = 0; i < game->achi.earned.Count(); ++i) {
        EARNED_ACHI* record = game->achi.earned.At(i);
        if (record == nullptr)
            continue;
        // Drone kills at 50 or below stay out of the list.
        bool hidden = (record->row->flags & ACHI_STEPS_OF_50) != 0 && record->value <= kDroneStep;
        record->state = hidden ? ACHI_STATE_HIDDEN : ACHI_STATE_EARLIER;
        record->noticePending = 0;
        record->icon = nullptr;
        QELT_GRAPHICS* graphics =
            scene != nullptr ? scene->FindGraphics(record->row->name) : nullptr;
        if (graphics != nullptr)
            AddEarnedIcon(record, graphics);
    }
}

float NextAchievementValue(const char* name) {
    const EARNED_ACHI* record = FindEarned(name);
    return record != nullptr ? record->value + 1 : 1;
}

void CountKill() {
    ACHI& a = game->achi;
    if (a.comboCount == 0)
        a.comboStart = game->frameCounter;
    a.comboCount += 1;
}

void CountSameEnemy(const char* kindName) {
    ACHI& a = game->achi;
    if (a.lineName != kindName) {
        if (a.lineCount > 0)
            AwardAchievement(ACHI_LINE, static_cast<float>(a.lineCount));
        a.lineCount = 1;
        a.lineName = kindName;
    } else {
        a.lineCount += 1;
    }
}

void CreditDamage(float damage) {
    ACHI& a = game->achi;
    if (a.damageDealt == 0)
        a.damageStart = game->frameCounter;
    // Kept whole: two hits of 0.6 add nothing. A sum beyond the counter's range stops at its end.
    float sum = std::trunc(static_cast<float>(a.damageDealt) + damage);
    if (std::isnan(sum))
        return;
    if (sum >= 2147483648.0f)
        a.damageDealt = INT32_MAX;
    else if (sum < -2147483648.0f)
        a.damageDealt = INT32_MIN;
    else
        a.damageDealt = static_cast<int32_t>(sum);
}
