// The awards of a complete sector, measured from the sector's counters and the ship's state.
#include "achievements/achievements.h"
#include "world/achi_state.h"
#include "world/enemy_state.h"
#include "world/game_state.h"
#include "world/ship_state.h"

namespace {

// A veteran wins with the armour nearly gone, a third of the hull or less, little energy and a
// quick fight: under 10 armour, under 100 energy and under 8 battle seconds per target.
constexpr float kVeteranArmor = 10;
constexpr float kVeteranHull = 1.0f / 3.0f;
constexpr float kVeteranEnergy = 100;
constexpr float kVeteranSeconds = 8;
// The share of destroyed enemy shots is measured only over more than this many shots.
constexpr int32_t kFewestShots = 10;

}  // namespace

// Ratios with a divisor of 0 are left to IEEE arithmetic: 0 / 0 qualifies for nothing, and a
// positive amount / 0 for every threshold but the kill interval's.
void EvaluateSector() {
    const ACHI& a = game->achi;
    const SHIP_STATE& s = game->ship;
    const ENEMY& enemy = game->enemy;
    const float perTarget = game->battleFrames / FRAMES_PER_SECOND / enemy.targets;

    AwardAchievement(ACHI_SPEED, perTarget);
    AwardAchievement(ACHI_CATCHER, a.caughtEnergy / s.energyCapacity * 100);
    AwardAchievement(ACHI_LINE, static_cast<float>(a.lineCount));
    AwardAchievement(ACHI_SHIELD, a.shieldEnergy / s.energyCapacity * 100);
    if (a.enemyShots > kFewestShots)
        AwardAchievement(ACHI_SHOT, static_cast<float>(a.missilesDestroyed) /
                                        static_cast<float>(a.enemyShots) * 100);
    AwardAchievement(ACHI_REPAIR, a.repairAmount / s.armorCapacity * 100);
    AwardAchievement(ACHI_MASTER, a.masterDamage / enemy.totalHitPoints * 100);
    if (s.armor < kVeteranArmor && s.armorCapacity > 0 &&
        s.construction / s.constructionCapacity <= kVeteranHull && s.energy < kVeteranEnergy &&
        perTarget < kVeteranSeconds)
        AwardAchievement(ACHI_VETERAN, NextAchievementValue(ACHI_VETERAN));
}
