// The fixture of the missile tests: the real pictures and circles, the ship, enemies made by
// hand and missiles launched where a test wants them.
#pragma once

#include <string>

#include "combat/missiles.h"
#include "scene/effects.h"
#include "scene/scene.h"
#include "tests/support/rules_fixture.h"
#include "world/enemy_state.h"

class MissilesTest : public RulesTest {
  protected:
    void SetUp() override {
        RulesTest::SetUp();
        if (HasFatalFailure())
            return;
        AddCatalogueGraphics();
    }

    // A missile of the kind in flight at (x, y); null when it could not be launched.
    QELT_OBJECT* Launch(const char* kind, float x, float y, float heading, bool enemyOwned) {
        LIVE_MISSILE* missile = LaunchMissile(kind, x, y, heading, enemyOwned, true);
        return missile == nullptr ? nullptr : ObjectOf(missile);
    }

    // The scene object showing the missile in flight, or null once it is gone.
    static QELT_OBJECT* ObjectOf(const LIVE_MISSILE* missile) {
        return game->gameScene->FindObject(missile->name);
    }
    static LIVE_MISSILE* Record(const QELT_OBJECT* object) {
        return static_cast<LIVE_MISSILE*>(object->record);
    }

    // Missiles in flight whose name begins with the kind name and a blank.
    static int InFlight(const std::string& kind) {
        int n = 0;
        const NAMELIST<LIVE_MISSILE>& live = game->missiles.live;
        for (int i = 0; i < live.Count(); ++i)
            if (live.NameAt(i).rfind(kind + " ", 0) == 0)
                ++n;
        return n;
    }

    // A live enemy of the kind at (x, y), listed with the enemy manager, which owns it.
    LIVE_ENEMY* AddEnemyAt(float x, float y, float hitPoints, int32_t flags = 0,
                           const char* kind = "enemy 01") {
        const NAMELIST<const ENEMY_DEF>& kinds = game->enemy.mainCatalogue;
        auto* enemy = new LIVE_ENEMY(*kinds.At(kinds.Find(kind)));
        std::string name = std::string(kind) + " " + std::to_string(game->enemy.sequence++);
        CopyName(enemy->name, name);
        enemy->hitPoints = enemy->maxHitPoints = hitPoints;
        enemy->flags = flags;
        game->enemy.live.Add(enemy->name, enemy);
        QELT* scene = game->gameScene;
        QELT_OBJECT* object = scene->AddObject(kind, scene->FindGraphics(kind), x, y, 0);
        object->record = enemy;
        scene->SetDepth(object, LAYER_ENEMY);
        return enemy;
    }

    // Effects of the name started so far (particle effects and line shocks by their row name).
    static int Effects(const char* name) {
        int n = 0;
        const NAMELIST<EFFECT>& list = game->effects.list;
        for (int i = 0; i < list.Count(); ++i)
            if (list.NameAt(i) == name)
                ++n;
        return n;
    }

    // One pass of the missiles alone, as the frame function runs it, then the next frame.
    static void FlyOnce() {
        UpdateMissiles(SECONDS_PER_FRAME);
        game->frameCounter += 1;
    }
};
