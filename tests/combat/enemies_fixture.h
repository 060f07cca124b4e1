// The enemy tests' fixture: the rules fixture with enemies put on screen by hand, sectors seeded
// as the sector flow seeds them, and a sector written as a table.
#pragma once

#include <cstdio>
#include <string>

#include "combat/enemies.h"
#include "combat/waves.h"
#include "core/sequence.h"
#include "scene/scene.h"
#include "tests/support/rules_fixture.h"

class EnemiesTest : public RulesTest {
  protected:
    // A live enemy of the kind, on screen at (x, y) and flying towards (toX, toY) then off the
    // path's end. Adds a 40 x 40 picture of the kind unless the scene has one.
    QELT_OBJECT* PutEnemy(const char* kind, float x, float y, float toX = 480, float toY = 2000,
                          bool extra = false) {
        if (game->gameScene->FindGraphics(kind) == nullptr)
            AddGraphics(kind, 40, 40, {{20, 20, 18}});
        LIVE_ENEMY* e = SpawnEnemy(kind, extra);
        if (e == nullptr)
            return nullptr;
        e->pathLength = 3;
        e->pathIndex = 1;
        e->pathX[0] = x;
        e->pathY[0] = -100;
        e->pathX[1] = toX;
        e->pathY[1] = toY;
        e->pathX[2] = toX;
        e->pathY[2] = toY + 100;
        e->heading = AngleOf(y - toY, x - toX);
        e->appearances = 1;
        QELT* scene = game->gameScene;
        QELT_OBJECT* o = scene->AddObject(kind, scene->FindGraphics(kind), x, y, 0);
        o->record = e;
        scene->SetDepth(o, LAYER_ENEMY);
        game->enemy.targets += 1;
        return o;
    }

    static LIVE_ENEMY* Record(QELT_OBJECT* o) { return static_cast<LIVE_ENEMY*>(o->record); }

    // Seeds the gameplay sequence as the start of the sector in the area does.
    static void SeedSector(const std::string& area, int sector) {
        game->sectorNumber = sector;
        const std::string s = std::to_string(sector);
        SeedFromText(game->gameplay, s + area + s);
    }

    // Generates the sector in the area with the boss-beaten mark.
    static void Generate(const std::string& area, int sector, int mark) {
        game->bossBeatenMark = mark;
        SeedSector(area, sector);
        ResetEnemies(true);
    }

    // The live enemies in list order, one line each: name, kind, squadron, entry frame, speed,
    // path points and drop; then the banner, targets and total hit points.
    static std::string SectorTable() {
        std::string out;
        const NAMELIST<LIVE_ENEMY>& live = game->enemy.live;
        for (int i = 0; i < live.Count(); ++i) {
            const LIVE_ENEMY* e = live.At(i);
            char line[80];
            out += std::string(e->name) + " | " + e->row->name;
            std::snprintf(line, sizeof line, " | sq %d | entry %d | speed %.4f | flags 0x%03x |",
                          e->squadron, e->entryFrame, e->speed, e->flags);
            out += line;
            for (int k = 0; k < e->pathLength; ++k) {
                std::snprintf(line, sizeof line, " (%g, %g)", e->pathX[k], e->pathY[k]);
                out += line;
            }
            out += std::string(" | drop ") + (e->dropName[0] != '\0' ? e->dropName : "-") + "\n";
        }
        char tail[160];
        std::snprintf(tail, sizeof tail, "banner \"%s\" | targets %g | hit points %g\n",
                      game->enemy.banner.c_str(), game->enemy.targets, game->enemy.totalHitPoints);
        return out + tail;
    }
};
