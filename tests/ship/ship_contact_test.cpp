// Ramming enemies and the turion burst against hostile missiles near the ship.
#include "combat/missiles.h"
#include "tests/ship/ship_fixture.h"
#include "world/achi_state.h"
#include "world/enemy_state.h"

namespace {

// Checks what happens when an enemy touches the ship and when a turion burst wears down hostile
// missiles. The helpers enter a record in its live list and tie a scene object of the same name to
// it, so both can be found by that name. Tests then set energy, armour and construction by hand,
// so that the expected losses follow from a few numbers, and run UpdateShip once per frame of
// contact or call TurionBurst directly. In a ram the enemy loses what the ship lost, so the tests
// read both sides.
class ShipContactTest : public ShipTest {
  protected:
    // A live enemy touching the ship.
    LIVE_ENEMY* EnemyOnShip(float hitPoints, float maxHitPoints) {
        // The strength given by the table row is overwritten below. The name is fixed, so a test
        // can have only one such enemy at a time.
        auto* record = new LIVE_ENEMY(ENEMY_TABLE[0]);
        CopyName(record->name, "enemy 01 0");
        record->hitPoints = hitPoints;
        record->maxHitPoints = maxHitPoints;
        game->enemy.live.Add(record->name, record);
        QELT* scene = game->gameScene;
        QELT_OBJECT* o = scene->AddObject(record->name, scene->FindGraphics("enemy 01"),
                                          game->playerShip->X(), game->playerShip->Y() - 30, 0);
        o->record = record;
        return record;
    }

    // A missile in flight at (x, y) from the ship.
    LIVE_MISSILE* MissileAt(const char* name, float dx, float dy, float damage, bool hostile) {
        auto* record = new LIVE_MISSILE;
        const std::string_view full = name;
        // Kinds contain spaces themselves, so the cut is at the last one: "missile death ray II 1"
        // gives "missile death ray II". A name passed without its number would lose the last word
        // of its kind.
        record->row = FindMissileKind(full.substr(0, full.rfind(' ')));  // the kind of "kind N"
        CopyName(record->name, name);
        record->damage = damage;
        record->enemyOwned = hostile ? 1 : 0;
        game->missiles.live.Add(record->name, record);
        QELT* scene = game->gameScene;
        QELT_OBJECT* o =
            scene->AddObject(name, scene->FindGraphics("missile laser"), game->playerShip->X() + dx,
                             game->playerShip->Y() + dy, 0);
        o->record = record;
        return record;
    }
};

// The hit comes from maxHitPoints, not from what the enemy has left: a maximum of 10 costs 20 in
// both frames. Starting the enemy at 100, far above its maximum, lets it survive to be rammed
// again.
TEST_F(ShipContactTest, RammingCostsTwiceTheEnemysStrengthEveryFrameOfContact) {
    ship().energy = 0;
    ship().armor = 0;
    ship().construction = 100;
    LIVE_ENEMY* enemy = EnemyOnShip(100, 10);
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_FLOAT_EQ(ship().construction, 80);
    EXPECT_FLOAT_EQ(enemy->hitPoints, 80);  // the enemy takes what the ship took
    EXPECT_EQ(game->achi.kamikazeCount, 1);
    // A ram counts for the kamikaze award alone, never as damage dealt by the ship's weapons.
    EXPECT_EQ(game->achi.damageDealt, 0);
    EXPECT_EQ(PlayCount(SND_ARMOR), 0);
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_FLOAT_EQ(ship().construction, 60);
    EXPECT_FLOAT_EQ(enemy->hitPoints, 60);
    EXPECT_EQ(game->achi.kamikazeCount, 2);
    EXPECT_EQ(game->achi.damageDealt, 0);
}

// A maximum of 50 makes a hit of 100, but the ship has only 5 armour and 3 construction to lose.
// The enemy therefore takes 8, not 100.
TEST_F(ShipContactTest, RammingIntoArmourSoundsAndOnlyWhatTheShipTookHurtsTheEnemy) {
    ship().energy = 0;
    ship().armor = 5;
    ship().armorCapacity = 100;
    ship().construction = 3;
    LIVE_ENEMY* enemy = EnemyOnShip(100, 50);
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_FLOAT_EQ(enemy->hitPoints, 100 - 8);
    EXPECT_TRUE(Played(SND_ARMOR, 80, 0));
    EXPECT_FALSE(game->playerShip->visible);  // construction gone: the ship is destroyed
    EXPECT_TRUE(Played(SND_DEATH, 70, 0));
}

TEST_F(ShipContactTest, TheFieldRamsForTheShipAndFlashes) {
    ship().shieldDefense = 4;
    ship().energy = 100;
    ship().energyCapacity = 100;
    game->shipField->visible = game->shipField->active = true;
    // Puts the field 35 pixels above the ship at (480, 700), the same offset it keeps when it
    // follows the ship.
    game->gameScene->MoveObject(game->shipField, 480, 665);
    EnemyOnShip(100, 1);
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_FLOAT_EQ(ship().energy, 98);  // the field turned the 2 into energy loss
    EXPECT_EQ(PlayCount(SND_SHIELD_ATTACK), 1);
    uint32_t alpha = game->shipField->Graphics()->sprite->GetColor(0) >> 24;
    // The colour's top byte is its alpha. 128/255 less 1/64 is about 0.4863, which times 255 gives
    // 124.02 and is cut to 124.
    EXPECT_EQ(alpha, uint32_t((128.0f / 255 - 1.0f / 64) * 255));  // flashed, then one fade step
}

TEST_F(ShipContactTest, AnEnemyRammedToDeathLeavesNoDrop) {
    ship().energy = 0;
    ship().construction = 100;
    LIVE_ENEMY* enemy = EnemyOnShip(5, 10);
    // Gives the enemy something to drop, so that finding no item afterwards means something.
    CopyName(enemy->dropName, "item shield 01");
    UpdateShip(SECONDS_PER_FRAME);
    // From here on the enemy pointer must not be read, as its record has left the live list.
    EXPECT_EQ(game->enemy.live.Count(), 0);
    EXPECT_EQ(game->gameScene->FindObject("enemy 01 0"), nullptr);
    EXPECT_EQ(game->gameScene->CollectByPrefix("item", false), 0);
    EXPECT_EQ(game->items.live.Count(), 0);
    EXPECT_FLOAT_EQ(ship().construction, 80);  // the full ram, not the enemy's 5 left
}

TEST_F(ShipContactTest, ATurionBurstWearsDownHostileMissilesNearTheShip) {
    QELT* scene = game->gameScene;
    // With an absorb of 5, the 4 of this missile is used up and it goes, while the 8 of the next
    // one drops to 3. The other two stay whole, one for being the ship's own and one for being 200
    // pixels away.
    LIVE_MISSILE* weak = MissileAt("missile death ray 0", 0, -100, 4, true);
    LIVE_MISSILE* strong = MissileAt("missile death ray II 1", 50, -50, 8, true);
    LIVE_MISSILE* own = MissileAt("missile laser 2", 0, -60, 5, false);
    LIVE_MISSILE* far = MissileAt("missile death ray 3", 0, -200, 4, true);
    ship().turionAbsorb = 5;
    ship().turionPending = 1;
    ClearLogs();
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_EQ(ship().turionPending, 0);
    EXPECT_EQ(scene->FindObject("missile death ray 0"), nullptr);
    EXPECT_NE(scene->FindObject("missile death ray II 1"), nullptr);
    EXPECT_FLOAT_EQ(strong->damage, 3);
    EXPECT_FLOAT_EQ(own->damage, 5);
    EXPECT_FLOAT_EQ(far->damage, 4);
    EXPECT_TRUE(Played(SND_TURION, 100, 0));
    (void)weak;  // its record belongs to the missile list now
}

// The limit itself counts as within reach: at 150 a damage of 8 falls to 3, at 151 it stays 8.
TEST_F(ShipContactTest, ATurionBurstReachesHostileMissilesWithin150Pixels) {
    const struct {
        float distance;
        bool worn;
    } cases[] = {{140, true}, {150, true}, {151, false}, {160, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        LIVE_MISSILE* m = MissileAt("missile death ray 0", 0, -c.distance, 8, true);
        ship().turionAbsorb = 5;
        TurionBurst();
        EXPECT_FLOAT_EQ(m->damage, c.worn ? 3 : 8);
        // The same name is used in every round, so both the object and the record must go before
        // the next missile is made.
        game->gameScene->RemoveObject(game->gameScene->FindObject("missile death ray 0"), false);
        ClearMissiles();
    }
}

TEST_F(ShipContactTest, ATurionBurstSoundsWithNothingToAbsorbAndNeedsTurionArmour) {
    ship().turionAbsorb = 5;
    TurionBurst();
    EXPECT_EQ(PlayCount(SND_TURION), 1);
    ship().turionAbsorb = 0;
    TurionBurst();
    // The log is not cleared in between, so a count still at 1 shows that the second call was
    // silent.
    EXPECT_EQ(PlayCount(SND_TURION), 1);
}

}  // namespace
