// The enemy catalogues and live records, the shared helpers of the enemy rules, and the labels.
#include <string>

#include "combat/enemies.h"
#include "combat/enemy_common.h"
#include "combat/waves.h"
#include "core/angles.h"
#include "engine/hge.h"
#include "engine/hge_font.h"
#include "scene/scene.h"
#include "world/game_state.h"
#include "world/object_names.h"

namespace {

// Frames an enemy waits off screen before its next pass: 0.2 s, a boss 4 s.
constexpr float kReentrySeconds = 0.2f;
constexpr float kBossReentrySeconds = 4.0f;
// Where a new enemy waits until the waves give it a path.
constexpr float kWaitingPoint = -100.0f;

// Each limit belongs to the lower band and the tests climb, so the first match decides: 30 of 120
// hit points is exactly 0.25 and red, 31 is already orange.
uint32_t HealthColour(float fraction) {
    if (fraction <= 0.25f)
        return 0xFFFF0000;
    if (fraction <= 0.5f)
        return 0xFFFF8000;
    if (fraction <= 0.75f)
        return 0xFFFFFF00;
    return 0xFF00FF00;
}

}  // namespace

namespace enemy_rules {

int32_t FrameNumber() {
    return static_cast<int32_t>(game->frameCounter);
}

float HeadingAtShip(float x, float y) {
    const QELT_OBJECT* ship = game->playerShip;
    if (ship == nullptr)
        return HALF_TURN / 2;
    // The differences run from the ship to the shooter, the same reversed sense in which an
    // enemy's own heading is kept, so half a turn is taken off to make the shot fly towards the
    // ship.
    return AngleOf(y - (ship->Y() - 16), x - ship->X()) - HALF_TURN;
}

QELT_OBJECT* PlaceEnemy(LIVE_ENEMY* enemy, float x, float y) {
    QELT* scene = game->gameScene;
    QELT_GRAPHICS* graphics = scene->FindGraphics(enemy->row->name);
    if (graphics == nullptr)
        return nullptr;
    QELT_OBJECT* o = scene->AddObject(enemy->row->name, graphics, x, y, 0);
    if (o == nullptr)
        return nullptr;
    // The object only points at the record, which stays in the live list; whoever ends the enemy
    // has to remove both.
    o->record = enemy;
    scene->SetDepth(o, LAYER_ENEMY);
    return o;
}

}  // namespace enemy_rules

using namespace enemy_rules;

void BuildEnemies() {
    game->enemy.FillCatalogues();
    ResetEnemies(false);
}

LIVE_ENEMY* AddEnemy(const ENEMY_DEF& row) {
    ENEMY& enemy = game->enemy;
    LIVE_ENEMY* e = new LIVE_ENEMY(row);
    // The number is read here and raised only after the record is listed, so two live enemies of
    // one kind get different names.
    CopyName(e->name, SequencedName(row.name, enemy.sequence));
    float seconds = (row.flags & ENEMY_BOSS) != 0 ? kBossReentrySeconds : kReentrySeconds;
    // Kept in whole frames, because it is added to the frame counter when the enemy leaves the
    // screen.
    e->reentryDelay = static_cast<int32_t>(FRAMES_PER_SECOND * seconds);
    e->pathX[0] = kWaitingPoint;
    e->pathY[0] = kWaitingPoint;
    // Code that changes the hit points of a new enemy, as for a halved minion, must set this again
    // or its health bar starts short.
    e->maxHitPoints = row.hitPoints;
    enemy.live.Add(e->name, e);
    enemy.sequence += 1;
    return e;
}

LIVE_ENEMY* SpawnEnemy(const char* kindName, bool extra) {
    const NAMELIST<const ENEMY_DEF>& catalogue =
        extra ? game->enemy.extraCatalogue : game->enemy.mainCatalogue;
    const ENEMY_DEF* row = catalogue.At(catalogue.Find(kindName));
    if (row == nullptr)
        return nullptr;
    return AddEnemy(*row);
}

void RemoveEnemy(LIVE_ENEMY* record) {
    NAMELIST<LIVE_ENEMY>& live = game->enemy.live;
    int at = live.FindNamed(record == nullptr ? "" : record->name, record);
    // When the name does not lead to this record, the list is searched for the record itself.
    if (at < 0)
        at = live.FindRecord(record);
    live.Delete(at);
}

void DrawEnemyLabels() {
    QELT* scene = game->gameScene;
    hgeFont* font = game->smallFont;
    HGE* hge = game->hge;
    if (scene == nullptr || hge == nullptr)
        return;
    int count = scene->CollectByPrefix(kEnemyPrefix, false);
    for (int i = 0; i < count; ++i) {
        const QELT_OBJECT* o = scene->SelectedAt(i);
        if (o == nullptr || o->record == nullptr || o->Graphics() == nullptr ||
            o->Graphics()->sprite == nullptr)
            continue;
        const LIVE_ENEMY* e = AsEnemy(o);
        const hgeSprite* sprite = o->Graphics()->sprite;
        float w = sprite->GetWidth();
        float hx = 0, hy = 0;
        sprite->GetHotSpot(&hx, &hy);
        // The object's position is where the sprite's hot spot lies. With the object at (400, 300)
        // and a hot spot of (32, 32), the bar starts at (368, 268) and the name is printed at y
        // 253.
        float left = o->X() - hx;
        float top = o->Y() - hy;
        // Without a font the bars are still drawn.
        if (font != nullptr) {
            font->SetColor(0xFFFFFFFF);
            font->printf(static_cast<int>(o->X()), static_cast<int>(top - 15), hgeAlign::Center,
                         "%s", e->row->displayName);
        }
        // The pale line spans the full width and goes first, so the coloured part lies over it.
        hge->Gfx_RenderLine(left, top, left + w, top, 0x80FFFFFF, 0);
        // Zero maximum hit points would divide by zero, so they count as an empty bar. With 30 of
        // 120 left on a sprite 64 wide, the coloured part is 16 long.
        float fraction = e->maxHitPoints != 0 ? e->hitPoints / e->maxHitPoints : 0;
        hge->Gfx_RenderLine(left, top, left + w * fraction, top, HealthColour(fraction), 0);
    }
}
