// The waves of a sector: squadron plans, the boss events, the fill up to the hit-point budget,
// the entry times, and the frame that brings enemies on screen and keeps the squadron line.
#include "combat/waves.h"

#include <string>

#include "combat/enemies.h"
#include "combat/enemy_common.h"
#include "combat/items.h"
#include "core/sequence.h"
#include "scene/scene.h"
#include "world/game_state.h"
#include "world/missiles_state.h"
#include "world/object_names.h"
#include "world/ship_state.h"

using namespace enemy_rules;

namespace {

constexpr int32_t kBossEntrySeconds = 20;
constexpr int32_t kMostSquadronsOnScreen = 5;
constexpr int32_t kMostWaypoints = 6;
constexpr int32_t kSlowestStart = 1000000;  // speeds are compared in thousandths
constexpr int32_t kBattleDropTries = 4;
constexpr int32_t kRaidDropTries = 12;
constexpr int32_t kBossDropBonus = 8;  // a boss drops items of eight sectors later
constexpr int32_t kSideCount = 3;
constexpr int32_t kSidesFromSector = 26;

int32_t Seeded(int32_t n) {
    return SequenceNext(game->gameplay, n);
}

int32_t MainRowCount() {
    int32_t n = 0;
    while (ENEMY_TABLE[n].name[0] != '\0') ++n;
    return n;
}

// The squadron being generated: its path and kind, drawn before its members.
struct SQUADRON_PLAN {
    int32_t entryRandom = 0;      // 1: every member draws its own entry point
    int32_t exitRandom = 0;       // 1: every member draws its own exit point
    int32_t sharedWaypoints = 0;  // members share the waypoints before this one
    int32_t waypoints = 1;
    int32_t kindMode = 0;  // see PickSquadronKind
    int32_t entryX = 0, entryY = 0;
    int32_t exitX = 0, exitY = 0;
    int32_t waypointX[ENEMY_PATH_POINTS] = {};
    int32_t waypointY[ENEMY_PATH_POINTS] = {};
    int32_t entrySide = SIDE_TOP;
    int32_t exitSide = SIDE_TOP;
    int32_t kind = 0;                 // row of ENEMY_TABLE
    int32_t slowest = kSlowestStart;  // slowest member's speed in thousandths
};
// Room for more squadrons than sector 99 can bring (30).
constexpr int kMostSquadrons = 100;

enum BOSS_EVENT { BOSS_NONE, BOSS_BATTLE, BOSS_RAID, BOSS_REVENGE };

SQUADRON_PLAN DrawPlan(int32_t sector, float s) {
    SQUADRON_PLAN p;
    p.entryRandom = Seeded(1);
    p.entrySide = sector >= kSidesFromSector ? Seeded(kSideCount - 1) : SIDE_TOP;
    p.exitRandom = Seeded(1);
    p.exitSide = sector >= kSidesFromSector ? Seeded(kSideCount - 1) : SIDE_TOP;
    p.waypoints = Seeded(static_cast<int32_t>(s * 0.0625f + 1));
    if (p.waypoints < 1)
        p.waypoints = 1;
    if (p.waypoints > kMostWaypoints)
        p.waypoints = kMostWaypoints;
    for (int l = 0; l < p.waypoints; ++l) {
        p.waypointX[l] = PickPoint(POINT_X, false, sector, 0);
        p.waypointY[l] = PickPoint(POINT_Y, false, sector, 0);
    }
    p.sharedWaypoints = Seeded(p.waypoints + 8);
    p.kindMode = Seeded(2);
    p.kind = PickEnemyKind(sector, false);
    p.entryX = PickPoint(POINT_X, true, sector, p.entrySide);
    p.entryY = PickPoint(POINT_Y, true, sector, p.entrySide);
    p.exitX = PickPoint(POINT_X, true, sector, p.exitSide);
    p.exitY = PickPoint(POINT_Y, true, sector, p.exitSide);
    p.slowest = kSlowestStart;
    return p;
}

// The draws are made only when their sector test holds, so other sectors keep their sequence.
BOSS_EVENT DrawBossEvent(int32_t sector) {
    int32_t mark = game->bossBeatenMark;
    if (mark < sector && IsBossBattleSector(sector))
        return BOSS_BATTLE;
    if (mark < sector && IsBossBattleSector(sector + 1) && Seeded(2) == 0)
        return BOSS_RAID;
    if (mark < sector && IsBossBattleSector(sector + 2) && Seeded(4) == 0)
        return BOSS_RAID;
    if (sector == LAST_SECTOR)
        return BOSS_REVENGE;
    return BOSS_NONE;
}

// Spawns the boss of the event and returns the hit points it takes off the budget.
float SpawnBoss(BOSS_EVENT event, int32_t sector, float s) {
    ENEMY& enemy = game->enemy;
    static const char* const kBanners[] = {"", "Enemy boss battle", "Enemy boss raid",
                                           "Enemy boss revenge"};
    enemy.banner = kBanners[event];
    LIVE_ENEMY* boss = SpawnEnemy(ENEMY_TABLE[PickEnemyKind(sector, true)].name, false);
    if (boss == nullptr)
        return 0;
    // Down from the top through the upper third and the middle, and out at the bottom.
    boss->pathLength = 4;
    boss->pathX[0] = PickPoint(POINT_X, true, sector, SIDE_TOP);
    boss->pathY[0] = -FIELD_MARGIN;
    boss->pathX[1] = PickPoint(POINT_X, false, sector, 0);
    boss->pathY[1] = SCREEN_HEIGHT / 3;
    boss->pathX[2] = PickPoint(POINT_X, false, sector, 0);
    boss->pathY[2] = SCREEN_HEIGHT * 0.5f;
    boss->pathX[3] = PickPoint(POINT_X, true, sector, SIDE_TOP);
    boss->pathY[3] = SCREEN_HEIGHT + 2 * FIELD_MARGIN;
    boss->squadron = -1;
    boss->entryFrame = kBossEntrySeconds * FRAMES_PER_SECOND;
    int tries = event == BOSS_RAID ? kRaidDropTries : kBattleDropTries;
    for (int k = 0; k < tries && boss->dropName[0] == '\0'; ++k)
        CopyName(boss->dropName, PickDrop(static_cast<int32_t>(s + kBossDropBonus)));
    float b = boss->hitPoints;
    float cost = 0;
    if (event != BOSS_RAID)
        cost = s * 0.005f * b + b * 0.5f;
    if (event == BOSS_REVENGE)
        boss->flags += ENEMY_CARRIER;
    enemy.totalHitPoints += b;
    return cost;
}

// One member of the squadron, or none when its kind is missing.
void AddMember(SQUADRON_PLAN& p, int32_t h, int32_t sector, float& budget) {
    LIVE_ENEMY* e =
        SpawnEnemy(ENEMY_TABLE[PickSquadronKind(sector, p.kindMode, p.kind)].name, false);
    if (e == nullptr)
        return;
    e->pathLength = p.waypoints + 2;
    if (p.entryRandom == 0) {
        e->pathX[0] = p.entryX;
        e->pathY[0] = p.entryY;
    } else {
        e->pathX[0] = PickPoint(POINT_X, true, sector, p.entrySide);
        e->pathY[0] = PickPoint(POINT_Y, true, sector, p.entrySide);
    }
    for (int l = 0; l < p.waypoints; ++l) {
        if (l < p.sharedWaypoints) {
            e->pathX[l + 1] = p.waypointX[l];
            e->pathY[l + 1] = p.waypointY[l];
        } else {
            e->pathX[l + 1] = PickPoint(POINT_X, false, sector, 0);
            e->pathY[l + 1] = PickPoint(POINT_Y, false, sector, 0);
        }
    }
    int last = p.waypoints + 1;
    if (p.exitRandom == 0) {
        e->pathX[last] = p.exitX;
        e->pathY[last] = p.exitY;
    } else {
        e->pathX[last] = PickPoint(POINT_X, true, sector, p.exitSide);
        e->pathY[last] = PickPoint(POINT_Y, true, sector, p.exitSide);
    }
    e->squadron = h;
    if (p.slowest > e->speed * 1000)
        p.slowest = static_cast<int32_t>(e->speed * 1000);
    CopyName(e->dropName, PickDrop(sector));
    budget -= e->hitPoints;
    game->enemy.totalHitPoints += e->hitPoints;
}

// Squadrons fly at their slowest member's speed and come one after another, each a few seconds
// per member after the one before; squadrons without members are skipped in the numbering.
void SetEntryTimes(const SQUADRON_PLAN* plans, int32_t count, float s) {
    NAMELIST<LIVE_ENEMY>& live = game->enemy.live;
    int32_t t = 0;
    int32_t group = 0;
    for (int32_t h = 0; h < count; ++h) {
        int32_t v = 0;
        for (int i = 0; i < live.Count(); ++i) {
            LIVE_ENEMY* e = live.At(i);
            if (e->squadron != h)
                continue;
            e->speed = static_cast<float>(plans[h].slowest * 0.001);
            e->entryFrame = t;
            e->squadron = group;
            ++v;
        }
        t = static_cast<int32_t>((8 - s / 15) * FRAMES_PER_SECOND * v + t);
        if (v > 0)
            group += 1;
    }
}

// Whether the record is shown by an object in the scene. An enemy shocked in the frame it
// entered keeps its path index 0 while it drifts, so the path index alone does not tell.
bool OnScreen(const QELT* scene, const LIVE_ENEMY* e) {
    for (int i = 0; i < scene->ObjectCount(); ++i)
        if (scene->ObjectAt(i)->record == e)
            return true;
    return false;
}

// Brings waiting enemies on screen, at most one every entry gap, the list walked in name order;
// an enemy that has not appeared yet and does not enter sets the next arrival.
void BringOnScreen() {
    ENEMY& enemy = game->enemy;
    QELT* scene = game->gameScene;
    float now = game->frameCounter;
    for (int i = 0; i < enemy.live.Count(); ++i) {
        LIVE_ENEMY* e = enemy.live.At(i);
        bool enters = e->pathIndex == 0 && e->entryFrame <= now && enemy.nextEntryFrame <= now &&
                      scene->FindGraphics(e->row->name) != nullptr && !OnScreen(scene, e);
        if (enters) {
            e->empShock = 0;
            if (PlaceEnemy(e, e->pathX[0], e->pathY[0]) == nullptr)
                continue;
            e->appearances += 1;
            enemy.nextEntryFrame = now + enemy.entryGap;
            if ((e->flags & ENEMY_BOSS) != 0)
                PlaySoundAt(SND_BOSS, 90, e->pathX[0]);
        } else if (e->appearances == 0) {
            if (enemy.nextArrivalFrame == 0 || enemy.nextArrivalFrame > e->entryFrame)
                enemy.nextArrivalFrame = static_cast<float>(e->entryFrame);
        }
    }
}

void BuildSquadronLine() {
    ENEMY& enemy = game->enemy;
    enemy.squadronLine.clear();
    if (enemy.squadronsOnScreen.empty())
        return;
    enemy.squadronLine = "Squadron ";
    bool first = true;
    for (int32_t squadron : enemy.squadronsOnScreen) {
        if (!first)
            enemy.squadronLine += ", ";
        first = false;
        enemy.squadronLine += squadron < 0 ? std::string("Boss") : std::to_string(squadron + 1);
    }
}

}  // namespace

void ResetEnemies(bool generate) {
    ENEMY& enemy = game->enemy;
    // Objects left in the scene would designate deleted records: take them out first.
    QELT* scene = game->gameScene;
    if (scene != nullptr && enemy.live.Count() > 0) {
        int count = scene->CollectByPrefix(kEnemyPrefix, false);
        for (int i = 0; i < count; ++i) {
            QELT_OBJECT* o = scene->SelectedAt(i);
            if (o != nullptr && o->record != nullptr && enemy.live.FindRecord(AsEnemy(o)) >= 0)
                scene->RemoveObject(o, false);
        }
    }
    enemy.sequence = 0;
    enemy.live.Clear();
    enemy.banner.clear();
    enemy.squadronLine.clear();
    enemy.squadronsOnScreen.clear();
    enemy.nextEntryFrame = 0;
    enemy.nextArrivalFrame = 0;
    enemy.entryGap = 0.5f * FRAMES_PER_SECOND;
    enemy.totalHitPoints = 0;
    enemy.targets = 0;
    if (generate)
        GenerateSector();
}

int32_t PickEnemyKind(int32_t sector, bool boss) {
    int32_t rows = MainRowCount();
    int32_t wanted;
    if (boss) {
        wanted = (sector - 1) / BOSS_SECTOR_SPAN;
    } else {
        int32_t draw = Seeded(sector < 6 ? sector : 6);
        wanted = draw + sector / 3 - 5;
        if (wanted < 0)
            wanted = 0;
    }
    // The wanted-th row of its sort in table order, or the last of them.
    int32_t found = -1;
    int32_t seen = 0;
    for (int32_t i = 0; i < rows; ++i) {
        bool isBoss = (ENEMY_TABLE[i].flags & ENEMY_BOSS) != 0;
        if (isBoss != boss)
            continue;
        found = i;
        if (seen == wanted)
            break;
        ++seen;
    }
    return found < 0 ? 0 : found;
}

int32_t PickSquadronKind(int32_t sector, int32_t mode, int32_t kind) {
    bool valid = kind >= 0 && kind < MainRowCount();
    switch (mode) {
        case 0:
            return valid ? kind : PickEnemyKind(sector, false);
        case 1:
            if (Seeded(3) == 0)
                return PickEnemyKind(sector, false);
            return valid ? kind : 0;
        case 2:
            return PickEnemyKind(sector, false);
        default:
            return 0;
    }
}

int32_t PickPoint(POINT_AXIS axis, bool offScreen, int32_t sector, int32_t side) {
    constexpr float W = SCREEN_WIDTH;
    constexpr float H = SCREEN_HEIGHT;
    constexpr float M = FIELD_MARGIN;
    if (!offScreen) {
        // Waypoints keep 80 pixels from the sides and reach lower as the sectors go on.
        if (axis == POINT_X)
            return Seeded(static_cast<int32_t>(W - 160)) + 80;
        return Seeded(static_cast<int32_t>(H * 0.5f + 3 * sector)) + 80;
    }
    if (axis == POINT_X) {
        switch (side) {
            case SIDE_TOP:
                return static_cast<int32_t>(Seeded(static_cast<int32_t>(W + 2 * M)) - M);
            case SIDE_LEFT:
                return static_cast<int32_t>(-M);
            case SIDE_RIGHT:
                return static_cast<int32_t>(W + M);
            default:
                return 0;
        }
    }
    switch (side) {
        case SIDE_TOP:
            return static_cast<int32_t>(-M);
        case SIDE_LEFT:
        case SIDE_RIGHT:
            return static_cast<int32_t>(Seeded(static_cast<int32_t>(9 * sector + 100)) - M);
        default:
            return 0;
    }
}

void GenerateSector() {
    ENEMY& enemy = game->enemy;
    int32_t sector = game->sectorNumber;
    float s = static_cast<float>(sector);
    enemy.banner.clear();
    enemy.squadronLine.clear();

    // The hit points to fill grow with the sector, steeply towards the end.
    float budget = s * 200 / ((100 - s) / 15 + 1);
    float squadrons = Seeded(static_cast<int32_t>(s * 0.1f + 1)) + s * 0.25f - s * 0.05f;
    if (squadrons < 1)
        squadrons = 1;

    SQUADRON_PLAN plans[kMostSquadrons];
    int32_t count = 0;
    for (int32_t h = 0; h < squadrons && h < kMostSquadrons; ++h)
        plans[count++] = DrawPlan(sector, s);

    BOSS_EVENT event = DrawBossEvent(sector);
    if (event != BOSS_NONE)
        budget -= SpawnBoss(event, sector, s);

    // Every pass gives each squadron a member with one chance in four; the budget is only
    // looked at between passes, so the last pass may overspend it. Without the catalogue no
    // member could ever be made.
    while (budget > 0 && enemy.mainCatalogue.Count() > 0) {
        for (int32_t h = 0; h < count; ++h)
            if (Seeded(3) == 0)
                AddMember(plans[h], h, sector, budget);
    }

    SetEntryTimes(plans, count, s);
    enemy.targets = static_cast<float>(enemy.live.Count());
}

void UpdateEnemies(float dt) {
    ENEMY& enemy = game->enemy;
    QELT* scene = game->gameScene;
    enemy.squadronsOnScreen.clear();
    if (scene == nullptr)
        return;
    // Steps may remove objects (the selection then holds null) and add new ones (which first
    // step next frame).
    int count = scene->CollectByPrefix(kEnemyPrefix, false);
    for (int i = 0; i < count; ++i) {
        QELT_OBJECT* o = scene->SelectedAt(i);
        if (o != nullptr && o->record != nullptr)
            StepEnemy(o, AsEnemy(o));
    }
    enemy.nextArrivalFrame = 0;
    if (ShipAlive() &&
        static_cast<int32_t>(enemy.squadronsOnScreen.size()) < kMostSquadronsOnScreen)
        BringOnScreen();
    BuildSquadronLine();
    if (!enemy.squadronsOnScreen.empty())
        game->battleFrames += dt * FRAMES_PER_SECOND;
}

bool SectorIsClear() {
    const QELT_OBJECT* ship = game->playerShip;
    if (ship == nullptr || !ship->visible)
        return false;
    if (game->enemy.live.Count() > 0)
        return false;
    const NAMELIST<LIVE_MISSILE>& flying = game->missiles.live;
    if (flying.Count() == 0)
        return true;
    // The positron shield keeps firing, so its own missiles cannot hold the sector open.
    if (game->ship.positronCount <= 0)
        return false;
    for (int i = 0; i < flying.Count(); ++i) {
        const LIVE_MISSILE* m = flying.At(i);
        if (m != nullptr && m->enemyOwned)
            return false;
    }
    return true;
}
