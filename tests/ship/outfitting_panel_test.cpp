// Tests of the outfitting panel's frame: opening columns, the list, switching, selling, the
// drop question and the refusals.
#include <string>
#include <vector>

#include "combat/items.h"
#include "combat/missiles.h"
#include "core/fields.h"
#include "engine/hge_font.h"
#include "gui/dialog.h"
#include "ship/items_catalogue.h"
#include "ship/outfitting.h"
#include "ship/outfitting_texts.h"
#include "ship/ship.h"
#include "tests/support/rules_fixture.h"
#include "world/enemy_state.h"
#include "world/panel_state.h"

namespace {

// Drives the outfitting panel through whole frames of simulated mouse input and checks what they
// leave in the shared game state: message lines, panel fields, ship slots and item records. SetUp
// builds the catalogues, the ship and the column icons; each test adds carried items, and PointAt
// and Click turn a column and a row into pointer positions that Frame hands to UpdateOutfitting. A
// column is opened from the bottom strip before its rows are pointed at, and a click counts only
// when game->inputHoldOff has run out. Tests set battle or pause by hand, through enemy.live or a
// visible dialog.
constexpr float H = SCREEN_HEIGHT;

// The panel's output is compared as text, so these tests fix its wording and field order as well
// as its behaviour: a text changed in the panel has to be changed here too.
class OutfitPanel : public RulesTest {
  protected:
    void SetUp() override {
        RulesTest::SetUp();
        BuildItems();
        BuildMissiles();
        BuildWeapons();
        AddCatalogueGraphics();
        PlaceShip();
        game->smallFont = new hgeFont("font small.fnt");  // measures nothing, draws nothing
        // The six icons as the sector start places them.
        const char* const graphics[PANEL_COLUMN_COUNT] = {
            "item shield", "item armor", "item 1", "item 2", "item energy", "item special"};
        for (int k = 0; k < PANEL_COLUMN_COUNT; ++k) {
            QELT_GRAPHICS* g = game->gameScene->FindGraphics(graphics[k]);
            // A fatal failure here ends SetUp, and the test framework then skips the test body, so
            // no test runs with a missing icon.
            ASSERT_NE(g, nullptr);
            float y = H - g->sprite->GetHeight() * 0.5f - 5;
            // The icons' names begin with "x" and those of carried items with "m", so the prefix
            // search that builds a column's list does not pick up the icon itself.
            PanelIcon(k) = game->gameScene->AddObject(std::string("x") + graphics[k], g,
                                                      PANEL_COLUMNS[k], y, 0);
        }
        game->frameCounter = 100;
        SHIP_STATE& s = game->ship;
        // The hull starts whole and there is no armour, so there is nothing to repair. Between
        // battles a right click on an item then leads to the drop question, unless the test first
        // lowers construction or mounts a damaged plate.
        s.construction = s.constructionCapacity = 100;
        s.armor = s.armorCapacity = 0;
    }

    // A carried item of the kind, switched off, as a pickup leaves it.
    QELT_OBJECT* Carry(const char* kind) {
        LIVE_ITEM* record = SpawnItem(kind);
        EXPECT_NE(record, nullptr) << kind;
        if (record == nullptr)
            return nullptr;
        // Record and scene object share one name with "m" in front. The lists are collected by
        // that prefix, so an object without it would never become a row.
        std::string name = std::string("m") + record->name;
        CopyName(record->name, name);
        QELT_OBJECT* o =
            game->gameScene->AddObject(name, game->gameScene->FindGraphics(kind), -100, -100, 0);
        // Hidden and placed off the screen, so a test that later finds the object visible at a row
        // knows the panel put it there.
        o->visible = false;
        o->record = record;
        return o;
    }

    // A carried item switched on in its slot set (or the energy slots).
    QELT_OBJECT* CarryActive(const char* kind, int set) {
        // A negative set mounts the item as an energy supply; other values choose the slot set for
        // MountItem.
        QELT_OBJECT* o = Carry(kind);
        if (set < 0)
            EXPECT_TRUE(MountEnergy(o, true, false));
        else
            EXPECT_TRUE(MountItem(SHIP_SLOT_SET(set), o, true));
        // The list's state field is read from the record, so a mounted item has to be marked
        // active there too.
        Record(o)->active = 1;
        return o;
    }

    static LIVE_ITEM* Record(QELT_OBJECT* o) { return static_cast<LIVE_ITEM*>(o->record); }

    // One panel frame with the pointer at (x, y) and the buttons as given.
    void Frame(float x, float y, bool left = false, bool right = false) {
        // Pointer and buttons must be set before UpdateOutfitting reads them, and the keys are
        // released after it so that a press does not last into the next frame. The hold-off is
        // left alone, which lets a test show that a second click is blocked.
        head->SetMousePos(x, y);
        head->SetKeyHeld(hgeKey::LeftButton, left);
        head->SetKeyHeld(hgeKey::RightButton, right);
        UpdateOutfitting(SECONDS_PER_FRAME);
        head->ReleaseAllKeys();  // a press also counts for its frame once released
        game->frameCounter += 1;
    }

    // Opens the column from its bottom strip, then points at the row.
    void PointAt(int column, int row) {
        // Opening takes a frame of its own over the strip; with the column already open the
        // pointer goes straight to the row.
        if (game->panel.selectedColumn != PanelIcon(column))
            Frame(PANEL_COLUMNS[column], H - 10);
        Frame(PANEL_COLUMNS[column], RowY(row));
    }

    // Clicks the row: the hold-off has long passed.
    void Click(int column, int row, bool left) {
        // The pointing frames run with no button down, and the hold-off is cleared just before the
        // one frame that presses. With left false the right button is pressed, the one that sells
        // or asks to drop.
        PointAt(column, row);
        game->inputHoldOff = 0;
        Frame(PANEL_COLUMNS[column], RowY(row), left, !left);
    }

    // The list row of a carried item: its place in the scene's name order.
    static int RowOf(int column, const QELT_OBJECT* object) {
        // Uses the same prefix and order as the panel's list. An object that is not found gives
        // -1, and RowY(-1) is H - 12.5, inside the strip, so a click there hits no row.
        int n = game->gameScene->CollectByPrefix(std::string("m") + ColumnFamily(column), false);
        for (int i = 0; i < n; ++i)
            if (game->gameScene->SelectedAt(i) == object)
                return i;
        return -1;
    }

    // The middle of a row. Rows are 25 high and stack upwards from the 25 high strip: row 0 lies
    // between H - 25 and H - 50 with its middle at H - 37.5, row 1 has its middle at H - 62.5.
    static float RowY(int row) { return H - 25 - 25 * row - 12.5f; }

    // In MESSAGE_OUTFITTING a row takes three fields, name, summary and state, so the state of row
    // i is field 3 * i + 2: 2 for the first row, 5 for the second. MESSAGE_ITEM_INFO describes
    // just the row under the pointer.
    static std::string Field(int line, int index) {
        return GetField(game->messageLines[line], FIELD_DELIMITER, index, FIELD_QUOTE);
    }
};

TEST_F(OutfitPanel, ARefusalChangesNothingButTheMessage) {
    struct CASE {
        const char* what;
        int column;
        const char* kind;
        int set;  // slot set of the items already on; -1 energy
        const char* message;
    };
    const CASE cases[] = {
        {"a fourth shield", COLUMN_SHIELD, "item shield 02", SHIP_SLOTS_SHIELD,
         "Too many mounted shields"},
        {"a fourth armour", COLUMN_ARMOR, "item armor 01", SHIP_SLOTS_ARMOR,
         "Too many mounted armors"},
        {"a fourth special", COLUMN_SPECIAL, "item special catcher 01", SHIP_SLOTS_SPECIAL,
         "Too many mounted special items"},
        {"a fourth supply", COLUMN_ENERGY, "item energy 01", -1, "Too many mounted energy supply"},
    };
    // Items of earlier cases stay carried, but each case uses another family, so the open list has
    // exactly four rows.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Three mounted items fill the family's slots. The fourth is only carried, so its click
        // has to find no free slot.
        for (int i = 0; i < 3; ++i) CarryActive(c.kind, c.set);
        QELT_OBJECT* fourth = Carry(c.kind);
        ClearLogs();
        // The row is looked up because rows follow name order, not the order of pickup; the newest
        // item need not be the last row.
        Click(c.column, RowOf(c.column, fourth), true);
        EXPECT_EQ(game->messageLines[MESSAGE_FADING], c.message);
        EXPECT_TRUE(Played(SND_BUTTON_NONE, 35));
        EXPECT_EQ(Record(fourth)->active, 0);
        // The refused item still reads "0" and the other three "1", so none of them was pushed out
        // to make room.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Field(MESSAGE_OUTFITTING, 3 * i + 2),
                      i == RowOf(c.column, fourth) ? "0" : "1");
        game->messageLines[MESSAGE_FADING].clear();
        CloseOutfitting();
    }
}

TEST_F(OutfitPanel, ASwitchMountsAndUnmounts) {
    QELT_OBJECT* shield = Carry("item shield 02");
    Click(COLUMN_SHIELD, 0, true);
    EXPECT_EQ(Record(shield)->active, 1);
    EXPECT_EQ(game->ship.shieldSlots[0], shield);
    EXPECT_EQ(game->ship.shieldDefense, 4);  // recomputed
    EXPECT_TRUE(Played(SND_BUTTON_BEEP, 35));
    EXPECT_TRUE(game->messageLines[MESSAGE_FADING].empty());
    // The hold-off blocks the next click; once past, the item goes off again.
    Frame(PANEL_COLUMNS[COLUMN_SHIELD], RowY(0), true);
    // Unlike Click, a bare Frame does not clear inputHoldOff, so the hold-off started by the first
    // click is still running and this press is ignored.
    EXPECT_EQ(Record(shield)->active, 1);
    Click(COLUMN_SHIELD, 0, true);
    EXPECT_EQ(Record(shield)->active, 0);
    EXPECT_EQ(game->ship.shieldSlots[0], nullptr);
}

TEST_F(OutfitPanel, ASupplyHoldingEnergyIsRemovedOnlyBetweenBattles) {
    QELT_OBJECT* a = CarryActive("item energy 01", -1);
    CarryActive("item energy 01", -1);
    RecomputeShip();
    game->ship.energy = game->ship.energyCapacity;  // more than one supply can hold
    Click(COLUMN_ENERGY, 0, true);
    EXPECT_EQ(game->messageLines[MESSAGE_FADING], "Can't be removed contains energy");
    EXPECT_EQ(Record(a)->active, 1);

    const int between[] = {DIALOG_READY, DIALOG_COMPLETE, DIALOG_CLEANED};
    for (int slot : between) {
        SCOPED_TRACE(slot);
        game->messageLines[MESSAGE_FADING].clear();
        // The click of the previous pass took the supply out, so it is put back. In the first pass
        // the refusal has left it mounted, and the slot check keeps it from being mounted a second
        // time.
        Record(a)->active = 1;
        if (game->ship.energySlots[0] != a && game->ship.energySlots[1] != a &&
            game->ship.energySlots[2] != a)
            MountEnergy(a, true, false);
        RecomputeShip();
        game->ship.energy = game->ship.energyCapacity;
        game->dialogs[slot].visible = true;
        // Noted before the click to show that the capacity falls. The energy was full for two
        // supplies, so the removal must also cut it to what the remaining one can hold.
        float capacity = game->ship.energyCapacity;
        Click(COLUMN_ENERGY, 0, true);
        EXPECT_TRUE(game->messageLines[MESSAGE_FADING].empty());
        EXPECT_EQ(Record(a)->active, 0);
        EXPECT_LT(game->ship.energyCapacity, capacity);
        EXPECT_LE(game->ship.energy, game->ship.energyCapacity);
        // One dialog is shown at a time, so each of the three is proved to lift the refusal by
        // itself.
        game->dialogs[slot].visible = false;
        RecomputeShip();
    }
}

TEST_F(OutfitPanel, AWeaponMountedInOneMountIsRefusedInTheOther) {
    QELT_OBJECT* laser = Carry("item weapon laser");
    Click(COLUMN_SECONDARY, 0, true);
    EXPECT_EQ(Record(laser)->active, 1);
    EXPECT_EQ(Record(laser)->secondary, 1);
    EXPECT_EQ(game->weapons.secondary, FindWeapon("weapon laser"));
    EXPECT_EQ(game->panel.secondaryIcon->record, Record(laser));

    Click(COLUMN_PRIME, 0, true);
    EXPECT_EQ(game->messageLines[MESSAGE_FADING], "Weapon mounted as secondary");
    // "2" means mounted as secondary. It still stands after the refused click, and it shows in the
    // prime column as well, since both weapon columns list the same items.
    EXPECT_EQ(Field(MESSAGE_OUTFITTING, 2), "2");

    game->messageLines[MESSAGE_FADING].clear();
    Click(COLUMN_SECONDARY, 0, true);  // off in its own column
    EXPECT_EQ(Record(laser)->active, 0);
    EXPECT_EQ(game->weapons.secondary, nullptr);
    // The weapon is free again, so the rule is tried the other way round: mounted as prime first,
    // then refused as secondary.
    Click(COLUMN_PRIME, 0, true);
    EXPECT_EQ(Record(laser)->secondary, 0);
    Click(COLUMN_SECONDARY, 0, true);
    EXPECT_EQ(game->messageLines[MESSAGE_FADING], "Weapon mounted as prime");
    EXPECT_EQ(game->weapons.prime, FindWeapon("weapon laser"));
}

TEST_F(OutfitPanel, AnotherWeaponReplacesTheMountedOne) {
    QELT_OBJECT* bomb = Carry("item weapon bomb");
    QELT_OBJECT* laser = Carry("item weapon laser");
    // Name order: "mitem weapon bomb 0" lists before "mitem weapon laser 1".
    Click(COLUMN_PRIME, 1, true);
    EXPECT_EQ(Record(laser)->active, 1);
    Click(COLUMN_PRIME, 0, true);
    EXPECT_EQ(Record(bomb)->active, 1);
    EXPECT_EQ(Record(laser)->active, 0);
    EXPECT_EQ(game->panel.primeIcon->record, Record(bomb));
    // For a weapon item, the text of its kind is the catalogue name of the weapon it mounts.
    EXPECT_EQ(game->weapons.prime, FindWeapon(Record(bomb)->row->text));
    // The mount holds one weapon, so switching on row 0 also switches off row 1: field 2 is the
    // bomb's state, field 5 the laser's.
    EXPECT_EQ(Field(MESSAGE_OUTFITTING, 2), "1");
    EXPECT_EQ(Field(MESSAGE_OUTFITTING, 5), "0");
}

TEST_F(OutfitPanel, SellingRepairsOnlyBetweenBattles) {
    SHIP_STATE& s = game->ship;
    s.construction = 60;
    QELT_OBJECT* shield = Carry("item shield 02");
    LIVE_ITEM* record = Record(shield);
    // Copied before the sale, because the sale removes the object from the scene and it must not
    // be read afterwards.
    const std::string name = shield->Name();

    // In battle (an enemy alive): refused.
    game->enemy.live.Add("enemy fighter 0");
    Click(COLUMN_SHIELD, 0, false);
    EXPECT_EQ(game->messageLines[MESSAGE_FADING], "Can't be repaired in battle\nor selected item");
    EXPECT_EQ(s.construction, 60);
    game->enemy.live.Clear();

    // Between sectors: 10 repair points, all to the hull.
    game->messageLines[MESSAGE_FADING].clear();
    ClearLogs();
    // An empty enemy list is enough for a sale here, without the test showing a dialog. The shield
    // is worth 10 points, so the hull goes from 60 to 70.
    Click(COLUMN_SHIELD, 0, false);
    EXPECT_TRUE(game->messageLines[MESSAGE_FADING].empty());
    EXPECT_EQ(s.construction, 70);
    EXPECT_TRUE(Played(SND_ITEM_REPAIR, 25));
    EXPECT_EQ(game->gameScene->FindObject(name), nullptr);
    EXPECT_EQ(game->items.live.FindRecord(record), -1);
    EXPECT_EQ(game->panel.listCount, 1);  // counted before the sale; the next frame lists none
    Frame(PANEL_COLUMNS[COLUMN_SHIELD], RowY(0));
    EXPECT_EQ(game->panel.listCount, 0);
}

TEST_F(OutfitPanel, AnActiveItemIsNeverSold) {
    QELT_OBJECT* shield = CarryActive("item shield 02", SHIP_SLOTS_SHIELD);
    // The hull is damaged and the ready dialog is up, so a sale would otherwise go through; the
    // item being switched on is what stops it.
    game->ship.construction = 50;
    game->dialogs[DIALOG_READY].visible = true;
    Click(COLUMN_SHIELD, 0, false);
    EXPECT_EQ(game->messageLines[MESSAGE_FADING], game->cannotRepairMessage);
    EXPECT_EQ(game->ship.construction, 50);
    EXPECT_NE(game->gameScene->FindObject(shield->Name()), nullptr);
}

TEST_F(OutfitPanel, NothingToRepairAsksWhetherToDrop) {
    QELT_OBJECT* shield = Carry("item shield 02");
    game->dialogs[DIALOG_READY].visible = true;
    Click(COLUMN_SHIELD, 0, false);
    QELTGUI& drop = game->dialogs[DIALOG_DROP];
    EXPECT_TRUE(drop.visible);
    EXPECT_EQ(game->panel.pendingDropObject, shield);
    EXPECT_EQ(game->panel.pendingDropRecord, Record(shield));
    EXPECT_TRUE(Played(SND_ASK, 100));
    EXPECT_EQ(drop.x, shield->X() + 180);
    EXPECT_EQ(drop.y, shield->Y() - 80);
    ASSERT_NE(drop.FindItem("Head"), nullptr);
    QELTGUI_PART* head0 = drop.FindItem("Head")->parts.At(0);
    ASSERT_NE(head0, nullptr);
    EXPECT_EQ(head0->text, "All is repaired.\nReally drop\nShield 'Base'?");
    EXPECT_NE(game->gameScene->FindObject(shield->Name()), nullptr);  // dropped only on "Yes"

    // The list stays open while the question is asked and the pointer is elsewhere.
    Frame(100, 100);
    // With no question open, the same pointer position closes the column, as
    // TheListFollowsNameOrderAndClosesWhenThePointerLeaves shows.
    EXPECT_EQ(game->panel.selectedColumn, PanelIcon(COLUMN_SHIELD));
    EXPECT_EQ(Field(MESSAGE_ITEM_INFO, 3), "(Left click activate item)");
    // A switch closes it.
    Click(COLUMN_SHIELD, 0, true);
    EXPECT_FALSE(drop.visible);
}

TEST_F(OutfitPanel, WithTheHullWholeASaleRepairsTheArmourInsteadOfAskingToDrop) {
    QELT_OBJECT* plate = CarryActive("item armor 02", SHIP_SLOTS_ARMOR);
    Record(plate)->valueA = 20;  // of 50
    // The ship's armour is computed from the valueA of the mounted plates, so the damage is
    // written to the record first and the total follows from it.
    RecomputeShip();
    ASSERT_FLOAT_EQ(game->ship.armor, 20);
    ASSERT_FLOAT_EQ(game->ship.construction, game->ship.constructionCapacity);
    Carry("item shield 02");  // repairs 10
    game->dialogs[DIALOG_READY].visible = true;
    Click(COLUMN_SHIELD, 0, false);
    EXPECT_FALSE(game->dialogs[DIALOG_DROP].visible);
    EXPECT_FLOAT_EQ(game->ship.armor, 30);
    // The repair has to reach the plate's record as well: if only the ship's total rose to 30, the
    // next RecomputeShip would bring it back to 20.
    EXPECT_FLOAT_EQ(Record(plate)->valueA, 30);
    EXPECT_TRUE(Played(SND_ITEM_REPAIR, 25));
}

TEST_F(OutfitPanel, TheBottomStripIsOverNoRow) {
    QELT_OBJECT* shield = Carry("item shield 02");
    Frame(PANEL_COLUMNS[COLUMN_SHIELD], H - 10);
    // Cleared so that the hold-off cannot be what blocks the press; only the pointer's place is
    // left to explain why nothing switches.
    game->inputHoldOff = 0;
    Frame(PANEL_COLUMNS[COLUMN_SHIELD], H - 10, true);
    EXPECT_EQ(game->panel.hoverRow, -1);
    EXPECT_EQ(game->panel.listCount, 1);
    EXPECT_EQ(Record(shield)->active, 0);
    EXPECT_TRUE(game->messageLines[MESSAGE_ITEM_INFO].empty());
    EXPECT_EQ(Field(MESSAGE_OUTFITTING, 0), "Base");
    EXPECT_TRUE(shield->visible);
    EXPECT_EQ(shield->X(), PANEL_COLUMNS[COLUMN_SHIELD]);
    EXPECT_EQ(shield->Y(), H - 40);
    // The first row begins strictly above the strip.
    Frame(PANEL_COLUMNS[COLUMN_SHIELD], H - 25);
    EXPECT_EQ(game->panel.hoverRow, -1);
    Frame(PANEL_COLUMNS[COLUMN_SHIELD], H - 25.5f);
    EXPECT_EQ(game->panel.hoverRow, 0);
}

TEST_F(OutfitPanel, TheHoverBoxIsStrictlyInside) {
    struct CASE {
        float x, y;
        int column;  // -1: none
    };
    // The shield column reaches to x 360, where the armour column's box has begun.
    const CASE cases[] = {{359.5f, H - 10, COLUMN_SHIELD},
                          {360, H - 10, COLUMN_ARMOR},
                          {PANEL_COLUMNS[0], H - 25, -1},
                          {PANEL_COLUMNS[0], H, -1},
                          {PANEL_COLUMNS[5] + 120, H - 10, -1}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        // Starts each case with no column open, so a column left from the case before cannot
        // influence the result.
        CloseOutfitting();
        Frame(c.x, c.y);
        EXPECT_EQ(game->panel.selectedColumn, c.column < 0 ? nullptr : PanelIcon(c.column));
        // The open column's icon is drawn at full alpha and the others at about half (0x80 of
        // 0xFF). With no column open, all of them are dimmed.
        for (int k = 0; k < PANEL_COLUMN_COUNT; ++k)
            EXPECT_EQ(PanelIcon(k)->color, k == c.column ? 0xFFFFFFFFu : 0x80FFFFFFu);
    }
}

TEST_F(OutfitPanel, TheListFollowsNameOrderAndClosesWhenThePointerLeaves) {
    // Picked up in the opposite order to their names, so a list in pickup order would fail the
    // checks below.
    QELT_OBJECT* improved = Carry("item shield 03");
    QELT_OBJECT* small = Carry("item shield 01");
    game->enemy.live.Add("enemy fighter 0");  // in battle
    // Pointing at row 1 makes the info line describe the improved shield, while the outfitting
    // line still holds both rows.
    PointAt(COLUMN_SHIELD, 1);
    EXPECT_EQ(Field(MESSAGE_OUTFITTING, 0), "Small");
    EXPECT_EQ(Field(MESSAGE_OUTFITTING, 1), "2 E 0 A (1 W)");
    EXPECT_EQ(Field(MESSAGE_OUTFITTING, 3), "Improved");
    EXPECT_EQ(Field(MESSAGE_ITEM_INFO, 0), "Energy Shield Improved");
    EXPECT_EQ(Field(MESSAGE_ITEM_INFO, 2), "Repair: 15 Construct or Armor");
    EXPECT_EQ(Field(MESSAGE_ITEM_INFO, 4), "(In battle can not be repaired spaceship)");
    EXPECT_EQ(small->Y(), H - 40);
    EXPECT_EQ(improved->Y(), H - 65);

    Frame(100, 100);
    EXPECT_EQ(game->panel.selectedColumn, nullptr);
    EXPECT_EQ(game->panel.listCount, 0);
    EXPECT_EQ(game->panel.hoverRow, -1);
    EXPECT_FALSE(small->visible);
    EXPECT_FALSE(improved->visible);
}

TEST_F(OutfitPanel, WeaponRowsShowTheCatalogueFigures) {
    Carry("item weapon laser");
    PointAt(COLUMN_PRIME, 0);
    EXPECT_EQ(Field(MESSAGE_OUTFITTING, 0), "Laser Gun");
    EXPECT_EQ(Field(MESSAGE_OUTFITTING, 1), "16.7 dmg/s (1 W)");
    EXPECT_EQ(Field(MESSAGE_ITEM_INFO, 0), "Weapon Laser Gun");
    EXPECT_EQ(Field(MESSAGE_ITEM_INFO, 1),
              "Damage: 5 Energy, Rate: 0.30 s, Fuel: 5 Energy, Weight 1");
    EXPECT_EQ(Field(MESSAGE_ITEM_INFO, 6), "");
}

TEST_F(OutfitPanel, AnItemWithoutRecordOrWeaponIsShownButInert) {
    QELT_OBJECT* lost = Carry("item weapon bomb");
    // A copy is altered, so the catalogue's own bomb kind keeps its weapon name.
    ITEM_DEF lostKind = *Record(lost)->row;  // a kind of the test's own, its weapon never built
    CopyName(lostKind.text, "weapon that was never built");
    Record(lost)->row = &lostKind;
    // Carries the list prefix but is given no record, so the panel has nothing to describe or
    // switch in this row.
    QELT_OBJECT* bare = game->gameScene->AddObject("mitem weapon bare", nullptr, -100, -100, 0);
    Carry("item weapon laser");
    // Name order: bare, bomb, laser.
    ClearLogs();
    Click(COLUMN_PRIME, 1, true);
    EXPECT_EQ(Record(lost)->active, 0);
    // Neither the switching beep nor the refusal sound is played: the click is ignored, not
    // refused.
    EXPECT_EQ(PlayCount(SND_BUTTON_BEEP) + PlayCount(SND_BUTTON_NONE), 0);
    EXPECT_TRUE(bare->visible);
    EXPECT_TRUE(lost->visible);
    EXPECT_EQ(game->panel.listCount, 3);
    // The inert rows keep their fields empty, so the laser's row stays the third.
    EXPECT_EQ(Field(MESSAGE_OUTFITTING, 0), "");
    EXPECT_EQ(Field(MESSAGE_OUTFITTING, 3), "");
    EXPECT_EQ(Field(MESSAGE_OUTFITTING, 6), "Laser Gun");
    EXPECT_EQ(Field(MESSAGE_ITEM_INFO, 0), "");
}

TEST_F(OutfitPanel, TheFadingMessageIsLeftForTheRenderPass) {
    Carry("item shield 02");
    // Stands for a message from elsewhere in the game. Pointing at a row without clicking must not
    // clear or replace it.
    game->messageLines[MESSAGE_FADING] = "Error in save";
    PointAt(COLUMN_SHIELD, 0);
    EXPECT_EQ(game->messageLines[MESSAGE_FADING], "Error in save");
}

}  // namespace
