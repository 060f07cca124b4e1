// The waves of a sector: generation of squadrons and bosses, entries, the squadron line.
#pragma once

#include <cstdint>

// Every boss rules this many sectors and fights its battle in the last of them (sector 11, 22,
// ... 99); it may raid the two sectors before.
constexpr int32_t BOSS_SECTOR_SPAN = 11;
// Whether the sector is a boss's battle sector.
constexpr bool IsBossBattleSector(int32_t sector) {
    return sector % BOSS_SECTOR_SPAN == 0;
}
// The boss-beaten mark once the boss ruling the sector is beaten: its battle sector.
constexpr int32_t BossBattleSectorOf(int32_t sector) {
    return ((sector - 1) / BOSS_SECTOR_SPAN) * BOSS_SECTOR_SPAN + BOSS_SECTOR_SPAN;
}

// Which coordinate PickPoint draws.
enum POINT_AXIS : int32_t { POINT_X = 0, POINT_Y = 1 };

// Sides of the screen a squadron enters from or leaves by.
enum SCREEN_SIDE : int32_t { SIDE_TOP = 0, SIDE_LEFT = 1, SIDE_RIGHT = 2 };

// Deletes every live enemy and resets the battle fields; with generate, generates the sector.
void ResetEnemies(bool generate);
// Fills the live list with the sector's squadrons and boss from the gameplay sequence, which the
// sector flow has seeded: the same seeding always gives the same sector.
void GenerateSector();
// Index into ENEMY_TABLE of the boss of the sector, or of a drawn ordinary kind for it.
int32_t PickEnemyKind(int32_t sector, bool boss);
// Index into ENEMY_TABLE of a squadron member's kind: mode 0 always the squadron's kind, mode 1
// sometimes a fresh one, mode 2 a fresh one for every member.
int32_t PickSquadronKind(int32_t sector, int32_t mode, int32_t kind);
// A coordinate of a waypoint on screen, or of an entry or exit point beyond the side.
int32_t PickPoint(POINT_AXIS axis, bool offScreen, int32_t sector, int32_t side);
// True once every enemy of the sector is destroyed, the ship lives and no missile that matters
// flies (the positron shield's own do not).
bool SectorIsClear();
// One battle frame: every enemy on screen steps, waiting enemies enter one by one while fewer
// than five squadrons are on screen, and the squadron line is rebuilt.
void UpdateEnemies(float dt);
