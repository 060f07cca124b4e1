// A ship on the rules fixture: the real pictures and collision shapes, the ship placed, and
// carried items made the way a pick-up or a sector start makes them.
#pragma once

#include <string>

#include "combat/items.h"
#include "combat/waves.h"
#include "scene/scene.h"
#include "ship/ship.h"
#include "tests/support/rules_fixture.h"

class ShipTest : public RulesTest {
  protected:
    void SetUp() override {
        RulesTest::SetUp();
        AddCatalogueGraphics();
        PlaceShip(480, 700);
        // Clicks count only after the hold-off, which a fresh state has not passed yet.
        game->frameCounter = 100;
    }

    // A carried item of the kind: its record renamed "m" + name, its hidden object off screen.
    // An active item is put into its family's slots as the outfitting screen would.
    QELT_OBJECT* Carry(const char* kind, bool active) {
        LIVE_ITEM* record = SpawnItem(kind);
        if (record == nullptr)
            return nullptr;
        CopyName(record->name, std::string("m") + record->name);
        record->active = active ? 1 : 0;
        QELT* scene = game->gameScene;
        QELT_OBJECT* o = scene->AddObject(record->name, scene->FindGraphics(kind), -100, -100, 0);
        scene->SetDepth(o, LAYER_PANEL);
        o->visible = false;
        o->record = record;
        if (active) {
            switch (record->row->family) {
                case ITEM_FAMILY_SHIELD:
                    MountItem(SHIP_SLOTS_SHIELD, o, true);
                    break;
                case ITEM_FAMILY_ARMOR:
                    MountItem(SHIP_SLOTS_ARMOR, o, true);
                    break;
                case ITEM_FAMILY_SPECIAL:
                    MountItem(SHIP_SLOTS_SPECIAL, o, true);
                    break;
                case ITEM_FAMILY_ENERGY:
                    MountEnergy(o, true, false);
                    break;
                default:
                    break;
            }
        }
        return o;
    }

    static LIVE_ITEM* Record(QELT_OBJECT* o) { return static_cast<LIVE_ITEM*>(o->record); }

    // Holds exactly the given keys for the next update.
    void Hold(std::initializer_list<int> keys) {
        head->ReleaseAllKeys();
        for (int k : keys) head->SetKeyHeld(k, true);
    }

    SHIP_STATE& ship() { return game->ship; }
};
