// The events the rules tell the achievements, turned into counters and awards.
#include "achievements/events.h"

#include "achievements/achievements.h"
#include "world/achi_state.h"
#include "world/game_state.h"

void NoteKill(const char* kindName) {
    CountKill();
    CountSameEnemy(kindName);
}

void NoteBossKill() {
    // The running count lives in the earned record itself, so ResetAchievementCounters leaves it
    // alone: a record at 2 is offered 3.
    AwardAchievement(ACHI_BOSS, NextAchievementValue(ACHI_BOSS));
}

void NoteDamageDealt(float damage) {
    CreditDamage(damage);
}

void NoteDroneDamage(float damage) {
    game->achi.masterDamage += damage;
}

void NoteMissilesCollided(bool enemyDrone) {
    if (enemyDrone)
        AwardAchievement(ACHI_DRON, NextAchievementValue(ACHI_DRON));
    // Enemy drones count here too; EvaluateSector divides this total by enemyShots once more than
    // 10 shots were launched.
    game->achi.missilesDestroyed += 1;
}

void NoteEnemyShots(int32_t count) {
    game->achi.enemyShots += count;
}

void NoteEnergyCaught(float energy) {
    game->achi.caughtEnergy += energy;
}

void NoteArmorRepaired(float armor) {
    game->achi.repairAmount += armor;
}

void NoteShieldEnergy(float energy) {
    game->achi.shieldEnergy += energy;
}

void NoteRam() {
    ACHI& achi = game->achi;
    achi.kamikazeCount += 1;
    // Awarded at once with the running total, since EvaluateSector makes no award from this
    // counter.
    AwardAchievement(ACHI_KAMI, static_cast<float>(achi.kamikazeCount));
}
