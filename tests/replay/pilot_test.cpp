// Tests of the test pilot's choices on a hand-made scene: where it flies, when it fires, how it
// answers a dialog and mounts a carried item.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "data/enemy_def.h"
#include "data/item_def.h"
#include "gui/dialog.h"
#include "scene/graphics.h"
#include "tests/support/pilot.h"
#include "tests/support/rules_fixture.h"
#include "world/enemy_state.h"
#include "world/game_state.h"
#include "world/items_state.h"
#include "world/missiles_state.h"
#include "world/ship_state.h"

namespace {

// Where the pilot waits with nothing to do.
constexpr float kCruiseXForTests = SCREEN_WIDTH * 0.5f;

class PilotTest : public RulesTest {
  protected:
    void SetUp() override {
        RulesTest::SetUp();
        AddGraphics("ship", 40, 40);
        AddGraphics("shipfield", 60, 60);
        AddGraphics("enemy", 30, 30);
        AddGraphics("item", 20, 20);
        ship = PlaceShip();
        game->frameCounter = 100;
        game->inputHoldOff = 0;
    }

    QELT_OBJECT* Add(const char* name, const char* graphics, float x, float y) {
        return game->gameScene->AddObject(name, game->gameScene->FindGraphics(graphics), x, y, 0);
    }

    // A dialog with one button of this text at (x, y), 100 x 20.
    void ShowButton(int slot, const char* text, float x, float y) {
        QELTGUI& d = game->dialogs[slot];
        d.ResetDialog();
        auto* item = new QELTGUI_ITEM("Button1");
        item->box = hgeRect(-50, -10, 50, 10);
        auto* part = new QELTGUI_PART();
        part->text = text;
        item->parts.Add("", part);
        d.AddItem(item);
        d.x = x;
        d.y = y;
        d.visible = true;
    }

    // A carried item as a pickup leaves it: hidden off screen, inactive, its record named "m...".
    QELT_OBJECT* Carry(const char* name) {
        records.emplace_back(kind);
        CopyName(records.back().name, name);
        QELT_OBJECT* o = Add(name, "item", -100, -100);
        o->visible = false;
        o->record = &records.back();
        return o;
    }

    TEST_PILOT pilot;
    QELT_OBJECT* ship = nullptr;
    const ITEM_DEF kind{};  // the pilot reads only the records' own fields
    std::deque<LIVE_ITEM> records;
};

TEST_F(PilotTest, FliesUnderTheNearestEnemyOnScreenAndFiresOnlyWhenItIsInLine) {
    Add("enemy near", "enemy", 300, 250);
    Add("enemy far", "enemy", 900, 100);
    Add("enemy above the screen", "enemy", 480, -40);
    PILOT_CONTROLS c = pilot.Decide();
    EXPECT_TRUE(c.steer);
    EXPECT_FLOAT_EQ(c.mouseX, 300);
    EXPECT_FLOAT_EQ(c.mouseY, 570);
    EXPECT_FALSE(c.firePrime);
    EXPECT_FALSE(c.click);

    ship->SetX(310);
    c = pilot.Decide();
    EXPECT_TRUE(c.firePrime);
    EXPECT_TRUE(c.fireSecondary);
    pilot.SetArmed(false);
    c = pilot.Decide();
    EXPECT_FALSE(c.firePrime);
    EXPECT_FALSE(c.fireSecondary);
    EXPECT_FLOAT_EQ(c.mouseX, 300);  // straight into it
    EXPECT_FLOAT_EQ(c.mouseY, SCREEN_HEIGHT / 3);
    pilot.SetArmed(true);

    // An enemy below the ship is out of the line of fire, and the pointer stays above the panel.
    game->gameScene->RemoveAllObjects(false);
    ship = PlaceShip(300, 500);
    Add("enemy low", "enemy", 300, 900);
    c = pilot.Decide();
    EXPECT_FALSE(c.firePrime);
    EXPECT_FLOAT_EQ(c.mouseY, SCREEN_HEIGHT - 30);
    // Nor does it climb after an enemy high up.
    game->gameScene->RemoveObject(game->gameScene->FindObject("enemy low"), false);
    ship->SetY(800);
    Add("enemy high", "enemy", 300, 20);
    EXPECT_FLOAT_EQ(pilot.Decide().mouseY, SCREEN_HEIGHT * 0.55f);
    // A place near enough is not worth a step: every frame of moving costs energy.
    ship->SetX(306);
    ship->SetY(SCREEN_HEIGHT * 0.55f + 100);
    c = pilot.Decide();
    EXPECT_FLOAT_EQ(c.mouseX, 306);
    EXPECT_FLOAT_EQ(c.mouseY, SCREEN_HEIGHT * 0.55f + 100);
}

TEST_F(PilotTest, SavesShotsOnceEnergyRunsLow) {
    game->ship.energyCapacity = 100;
    game->ship.energy = 100;
    // 12 pixels off its line and 500 up: worth a shot with energy to spare, not when it is low.
    ship->SetX(312);
    ship->SetY(800);
    Add("enemy", "enemy", 300, 300);
    EXPECT_TRUE(pilot.Decide().firePrime);
    game->ship.energy = 70;
    EXPECT_FALSE(pilot.Decide().firePrime);
    ship->SetX(304);
    EXPECT_FALSE(pilot.Decide().firePrime);  // on its line, but too far up
    ship->SetY(700);
    EXPECT_TRUE(pilot.Decide().firePrime);
}

TEST_F(PilotTest, LeadsAMovingEnemyByItsMotionOfTheLastFrame) {
    QELT_OBJECT* enemy = Add("enemy crossing", "enemy", 300, 250);
    EXPECT_FLOAT_EQ(pilot.Decide().mouseX, 300);
    // 4 pixels a frame to the right, away from the ship; a shot from its nose (40 above its point
    // at y 896) is still below y 250 after 67 frames. The shot fired now would meet it at
    // 304 + 4 * 68, out of reach; the first the ship can be in line for in time is fired 50
    // frames on (the ship flies 6 a frame), and it goes there to wait.
    enemy->SetX(304);
    game->frameCounter += 1;
    PILOT_CONTROLS c = pilot.Decide();
    EXPECT_NEAR(c.mouseX, 304 + 4 * (50 + 68), 0.01f);
    EXPECT_FALSE(c.firePrime);
    // Under the point it will be at, the pilot fires although the enemy is far off to the side.
    ship->SetX(590);
    enemy->SetX(308);
    game->frameCounter += 1;
    EXPECT_TRUE(pilot.Decide().firePrime);
    // A sighting older than the frame before gives no motion.
    game->frameCounter += 5;
    EXPECT_FLOAT_EQ(pilot.Decide().mouseX, 308);
}

TEST_F(PilotTest, WaitsWhereAnEnemyComingTowardsItsLineWillMeetAShot) {
    // From the right at 4 a frame: a shot fired now would meet it 100 to the right of the ship,
    // out of reach in no time; one fired 10 frames on meets it 60 to the right, which the ship
    // can reach by then. It need not fly out to meet the enemy.
    QELT_OBJECT* enemy = Add("enemy coming", "enemy", 480 + 4 * 88 + 24, 250);
    pilot.Decide();
    enemy->SetX(enemy->X() - 4);
    game->frameCounter += 1;
    EXPECT_NEAR(pilot.Decide().mouseX, enemy->X() - 4 * (10 + 68), 0.01f);
    EXPECT_NEAR(enemy->X() - 4 * (10 + 68), 480 + 60, 0.01f);
}

TEST_F(PilotTest, FollowsAnEnemysPathAndHoldsFireWhenShotsInFlightWillKillIt) {
    // An enemy on its way to a path point straight below: the pilot reads its course from its
    // path, not from its motion so far (it has not moved yet).
    ENEMY_DEF kind{};
    CopyName(kind.name, "enemy path");
    LIVE_ENEMY record(kind);
    CopyName(record.name, "enemy path 1");
    record.hitPoints = 10;
    record.speed = 4;
    record.pathLength = 3;
    record.pathIndex = 1;
    record.pathX[1] = 700;
    record.pathY[1] = 600;
    record.pathX[2] = 700;
    record.pathY[2] = -100;
    record.heading = AngleOf(300 - 600, 700 - 700);  // facing the point: heading up, moving down
    QELT_OBJECT* enemy = Add("enemy path 1", "enemy", 700, 300);
    enemy->record = &record;
    ship->SetX(700);
    EXPECT_TRUE(pilot.Decide().firePrime);
    // Two shots of 5 on their way up its line are enough: no third one.
    AddGraphics("missile", 4, 4);
    std::deque<LIVE_MISSILE> shots;
    for (float y : {700.0f, 760.0f}) {
        shots.push_back(LIVE_MISSILE{});
        shots.back().damage = 5;
        shots.back().speed = 9;
        shots.back().heading = 3 * 3.14159265f / 2;
        Add("missile laser", "missile", 700, y)->record = &shots.back();
    }
    game->frameCounter += 1;
    EXPECT_FALSE(pilot.Decide().firePrime);
    record.hitPoints = 15;
    game->frameCounter += 1;
    EXPECT_TRUE(pilot.Decide().firePrime);
}

TEST_F(PilotTest, LeadsATurningEnemyAlongItsArc) {
    // An enemy looping anticlockwise on a circle of radius 100 round (400, 200), 0.04 radians a
    // frame, now at its bottom heading left.
    QELT_OBJECT* enemy = Add("enemy looping", "enemy", 0, 0);
    float straight = 0;
    for (float a : {1.49f, 1.53f, 1.57f}) {
        enemy->SetX(400 + 100 * std::cos(a));
        enemy->SetY(200 + 100 * std::sin(a));
        game->frameCounter += 1;
        straight = pilot.Decide().mouseX;
    }
    // A straight lead would aim far off to the left of the circle; along the arc the aim stays
    // on it.
    EXPECT_GE(straight, 300);
    EXPECT_LE(straight, 500);
    EXPECT_LT(std::fabs(straight - 400), 100);
}

TEST_F(PilotTest, StepsAsideFromAShotComingDownButNotFromItsOwn) {
    AddGraphics("missile", 4, 4, {{2, 2, 30}});
    LIVE_MISSILE hostile{}, mine{};
    hostile.enemyOwned = 1;
    QELT_OBJECT* shot = Add("missile death ray 3", "missile", 470, 700);
    shot->record = &hostile;
    QELT_OBJECT* own = Add("missile laser 4", "missile", 480, 800);
    own->record = &mine;
    pilot.Decide();
    // Its own shot goes up; the enemy's comes down 10 pixels a frame, passing 10 to the left: the
    // nearest place it passes clear of is a step of 50 to the right.
    own->SetY(791);
    shot->SetY(710);
    game->frameCounter += 1;
    PILOT_CONTROLS c = pilot.Decide();
    EXPECT_TRUE(c.steer);
    EXPECT_FLOAT_EQ(c.mouseX, 530);
    EXPECT_FLOAT_EQ(c.mouseY, ship->Y());
    // Far off to the side it is let pass.
    shot->SetX(600);
    shot->SetY(720);
    game->frameCounter += 1;
    EXPECT_FLOAT_EQ(pilot.Decide().mouseX, kCruiseXForTests);
}

TEST_F(PilotTest, StepsAsideFromAnEnemyFlyingIntoIt) {
    AddGraphics("enemy big", 60, 60, {{30, 30, 30}});
    QELT_OBJECT* enemy = Add("enemy big", "enemy big", 480, 700);
    ship->SetY(896);
    pilot.Decide();
    enemy->SetY(706);  // straight down at 6 a frame
    game->frameCounter += 1;
    PILOT_CONTROLS c = pilot.Decide();
    EXPECT_TRUE(c.steer);
    EXPECT_GE(std::fabs(c.mouseX - 480), 50);
    // Next frame it keeps to the place it chose while that stays clear.
    enemy->SetY(712);
    game->frameCounter += 1;
    EXPECT_FLOAT_EQ(pilot.Decide().mouseX, c.mouseX);
}

TEST_F(PilotTest, CatchesWhatStillFallsBeforeGoingOnToTheNextSector) {
    ShowButton(DIALOG_COMPLETE, "Next sector", 480, 320);
    QELT_OBJECT* drop = Add("item energy 01 7", "item", 300, 200);
    PILOT_CONTROLS c = pilot.Decide();
    EXPECT_TRUE(c.steer);
    EXPECT_FLOAT_EQ(c.mouseX, 300);
    game->gameScene->RemoveObject(drop, false);
    c = pilot.Decide();
    EXPECT_FALSE(c.steer);
    EXPECT_FLOAT_EQ(c.mouseX, 480);
    EXPECT_FLOAT_EQ(c.mouseY, 320);
}

TEST_F(PilotTest, ChasesAFallingItemButNotCarriedItemsOrPanelIcons) {
    Add("enemy", "enemy", 700, 150);
    Add("xitem shield", "item", 240, 935);
    QELT_OBJECT* listed = Carry("mitem armor 01 3");
    listed->visible = true;
    listed->SetX(PANEL_COLUMNS[1]);
    listed->SetY(SCREEN_HEIGHT - 40);
    Add("item shield 02 4", "item", 100, 50);  // still too high to chase
    PILOT_CONTROLS c = pilot.Decide();
    EXPECT_FLOAT_EQ(c.mouseX, 700);

    Add("item energy 01 5", "item", 150, 600);
    c = pilot.Decide();
    EXPECT_FLOAT_EQ(c.mouseX, 150);
    EXPECT_FLOAT_EQ(c.mouseY, 600);
    EXPECT_TRUE(c.steer);
}

// Decides n frames with nothing changing; true when one of them clicked.
bool ClickedWithin(TEST_PILOT& pilot, int n) {
    bool clicked = false;
    for (int k = 0; k < n; ++k) clicked = pilot.Decide().click || clicked;
    return clicked;
}

TEST_F(PilotTest, AnswersADialogOnceItHasBeenUpAWhileAndOutsideTheHoldOff) {
    ShowButton(DIALOG_READY, "Go", 480, 320);
    game->inputHoldOff = 1000;  // a click would not count yet
    PILOT_CONTROLS c = pilot.Decide();
    EXPECT_FALSE(c.steer);
    EXPECT_FLOAT_EQ(c.mouseX, 480);
    EXPECT_FLOAT_EQ(c.mouseY, 320);
    EXPECT_FALSE(c.click);
    EXPECT_FALSE(ClickedWithin(pilot, 40));

    // The hold-off passed, but the dialog has been up only 25 frames: no click yet.
    TEST_PILOT fresh;
    game->inputHoldOff = 0;
    EXPECT_FALSE(ClickedWithin(fresh, 25));
    EXPECT_TRUE(fresh.Decide().click);
    // The button comes up before the next click.
    EXPECT_FALSE(fresh.Decide().click);
    EXPECT_TRUE(fresh.Decide().click);
    // Taking over from a script that moved the pointer: it must come onto the button again.
    fresh.TakeOver(5, 5);
    EXPECT_FALSE(fresh.Decide().click);
    EXPECT_TRUE(fresh.Decide().click);
}

TEST_F(PilotTest, AnswersTheDialogsAsAPlayerGoingOnWould) {
    struct CASE {
        int slot;
        const char* button;
    };
    const CASE cases[] = {{DIALOG_FAILED, "Try again"},
                          {DIALOG_COMPLETE, "Next sector"},
                          {DIALOG_CLEANED, "Exit"},
                          {DIALOG_EXIT, "No"}};
    for (const CASE& k : cases) {
        for (QELTGUI& d : game->dialogs) d.visible = false;
        ShowButton(k.slot, "something else", 100, 100);
        TEST_PILOT fresh;
        // A dialog without the button it wants is waited out, never clicked.
        EXPECT_FALSE(ClickedWithin(fresh, 40)) << k.button;
        ShowButton(k.slot, k.button, 200, 300);
        EXPECT_TRUE(ClickedWithin(fresh, 3)) << k.button;
        EXPECT_FLOAT_EQ(fresh.Decide().mouseX, 200) << k.button;
    }
}

TEST_F(PilotTest, MountsEachInactiveCarriedItemFromItsColumnBeforeGo) {
    ShowButton(DIALOG_READY, "Go", 480, 320);
    QELT_OBJECT* weapon = Carry("mitem weapon bomb 7");
    QELT_OBJECT* shield = Carry("mitem shield 02 6");
    Carry("mitem energy base")->record = nullptr;  // no record: never clicked
    auto* armor = static_cast<LIVE_ITEM*>(Carry("mitem armor 01 2")->record);
    armor->active = 1;   // mounted already
    armor->valueA = 20;  // and not drained (a drained one would come off to be sold)

    // It waits out the dialog's first 25 frames on the button, without a click.
    EXPECT_FALSE(ClickedWithin(pilot, 25));
    // In name order the shield comes first: the pilot points into its closed column.
    PILOT_CONTROLS c = pilot.Decide();
    EXPECT_FLOAT_EQ(c.mouseX, PANEL_COLUMNS[0]);
    EXPECT_FLOAT_EQ(c.mouseY, SCREEN_HEIGHT - 12);
    EXPECT_FALSE(c.click);

    // The column opens (as the panel lists it): the pilot points at the item, then clicks it.
    shield->visible = true;
    shield->SetX(PANEL_COLUMNS[0]);
    shield->SetY(SCREEN_HEIGHT - 40);
    c = pilot.Decide();
    EXPECT_FLOAT_EQ(c.mouseY, SCREEN_HEIGHT - 40);
    EXPECT_FALSE(c.click);
    EXPECT_TRUE(pilot.Decide().click);
    static_cast<LIVE_ITEM*>(shield->record)->active = 1;  // as the panel switches it on

    // The weapon goes to the secondary column.
    c = pilot.Decide();
    EXPECT_FLOAT_EQ(c.mouseX, PANEL_COLUMNS[3]);
    weapon->visible = true;
    weapon->SetX(PANEL_COLUMNS[3]);
    weapon->SetY(SCREEN_HEIGHT - 40);
    pilot.Decide();
    EXPECT_TRUE(pilot.Decide().click);
    static_cast<LIVE_ITEM*>(weapon->record)->active = 1;

    // Nothing left to try: on to "Go".
    c = pilot.Decide();
    EXPECT_FLOAT_EQ(c.mouseX, 480);
    EXPECT_FLOAT_EQ(c.mouseY, 320);
    EXPECT_TRUE(ClickedWithin(pilot, 30));

    // The next sector's ready dialog tries what is still inactive once more (had the shield not
    // gone on, it would be tried again before it is sold).
    static_cast<LIVE_ITEM*>(shield->record)->active = 0;
    game->dialogs[DIALOG_READY].visible = false;
    pilot.Decide();
    game->dialogs[DIALOG_READY].visible = true;
    ClickedWithin(pilot, 25);
    c = pilot.Decide();
    EXPECT_FLOAT_EQ(c.mouseX, PANEL_COLUMNS[0]);
}

// Opens the item's column as the panel would and returns the controls of the frames until the
// pilot presses a button on it (at most n frames).
PILOT_CONTROLS PressOn(TEST_PILOT& pilot, QELT_OBJECT* item, int column, int n) {
    item->visible = true;
    item->SetX(PANEL_COLUMNS[column]);
    item->SetY(SCREEN_HEIGHT - 40);
    PILOT_CONTROLS c;
    for (int i = 0; i < n; ++i) {
        c = pilot.Decide();
        if (c.click || c.steer)
            break;
    }
    item->visible = false;
    return c;
}

TEST_F(PilotTest, TakesAWeakerEnergySupplyOffForABetterOneThenSellsIt) {
    ShowButton(DIALOG_READY, "Go", 480, 320);
    auto supply = [this](const char* name, float capacity, bool on) {
        QELT_OBJECT* o = Carry(name);
        auto* r = static_cast<LIVE_ITEM*>(o->record);
        r->valueA = capacity;
        r->active = on ? 1 : 0;
        return o;
    };
    supply("mitem energy base 1", 300, true);
    supply("mitem energy base 2", 300, true);
    QELT_OBJECT* weak = supply("mitem energy 01 3", 100, true);
    QELT_OBJECT* better = supply("mitem energy 04 4", 400, false);
    QELT_OBJECT* charging = supply("mitem energy catch1 01 5", 150, false);
    QELT_OBJECT* base2 = game->gameScene->FindObject("mitem energy base 2");
    ClickedWithin(pilot, 25);
    auto switched = [](QELT_OBJECT* o, int on) { static_cast<LIVE_ITEM*>(o->record)->active = on; };

    // Three are mounted and two better ones carried (the charging one whatever its capacity):
    // the two weakest come off first (a left click each), then the better ones go on.
    PILOT_CONTROLS c = PressOn(pilot, weak, 4, 10);
    EXPECT_TRUE(c.click);
    EXPECT_FLOAT_EQ(c.mouseY, SCREEN_HEIGHT - 40);
    switched(weak, 0);
    EXPECT_TRUE(PressOn(pilot, base2, 4, 10).click);
    switched(base2, 0);
    EXPECT_TRUE(PressOn(pilot, better, 4, 10).click);
    switched(better, 1);
    EXPECT_TRUE(PressOn(pilot, charging, 4, 10).click);
    switched(charging, 1);

    // What is left off is sold with the right button, and a drop question about it says "Yes".
    c = PressOn(pilot, weak, 4, 10);
    EXPECT_TRUE(c.steer);
    EXPECT_FALSE(c.click);
    ShowButton(DIALOG_DROP, "Yes", 600, 500);
    EXPECT_TRUE(ClickedWithin(pilot, 30));
    EXPECT_FLOAT_EQ(pilot.Decide().mouseX, 600);
    game->dialogs[DIALOG_DROP].visible = false;
    game->gameScene->RemoveObject(weak, false);
    EXPECT_TRUE(PressOn(pilot, base2, 4, 10).steer);
    game->gameScene->RemoveObject(base2, false);
    // A drop question it did not ask for is still answered "No".
    TEST_PILOT fresh;
    ShowButton(DIALOG_DROP, "No", 300, 500);
    EXPECT_TRUE(ClickedWithin(fresh, 30));
    EXPECT_FLOAT_EQ(fresh.Decide().mouseX, 300);
}

TEST_F(PilotTest, MountsNothingAtTheCompleteDialog) {
    ShowButton(DIALOG_COMPLETE, "Next sector", 480, 320);
    Carry("mitem shield 02 6");
    PILOT_CONTROLS c = pilot.Decide();
    EXPECT_FLOAT_EQ(c.mouseX, 480);
    EXPECT_FLOAT_EQ(c.mouseY, 320);
}

TEST_F(PilotTest, GivesUpOnAnItemThePanelNeverLists) {
    ShowButton(DIALOG_READY, "Go", 480, 320);
    Carry("mitem special drain tank 01 9");
    ClickedWithin(pilot, 25);
    PILOT_CONTROLS c;
    int frames = 0;
    for (; frames < 200; ++frames) {
        c = pilot.Decide();
        if (c.mouseX == 480 && c.mouseY == 320)
            break;
    }
    EXPECT_LT(frames, 200);
    EXPECT_GT(frames, 10);
}

TEST_F(PilotTest, ControlsReachTheEngineAndLetGo) {
    PILOT_CONTROLS none, c;
    c.mouseX = 100;
    c.mouseY = 700;
    c.steer = c.firePrime = true;
    ApplyPilotControls(head, c, none);
    EXPECT_TRUE(hge->Input_GetKeyState(hgeKey::RightButton));
    EXPECT_TRUE(hge->Input_GetKeyState(hgeKey::Ctrl));
    EXPECT_FALSE(hge->Input_GetKeyState(hgeKey::Space));
    head->StepFrame();
    float x = 0, y = 0;
    hge->Input_GetMousePos(&x, &y);
    EXPECT_FLOAT_EQ(x, 100);
    EXPECT_FLOAT_EQ(y, 700);
    ReleasePilotControls(head, c);
    head->StepFrame();
    EXPECT_FALSE(hge->Input_GetKeyState(hgeKey::RightButton));
    EXPECT_FALSE(hge->Input_GetKeyState(hgeKey::Ctrl));
}

}  // namespace
