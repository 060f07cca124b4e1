// A player's walk through the screens: logo, title menu, area name, ready dialog, battle.
#include <gtest/gtest.h>

#include "gui/dialog.h"
#include "tests/app/game_fixture.h"
#include "world/enemy_state.h"
#include "world/game_state.h"
#include "world/ship_state.h"

namespace {

// Runs the game frame by frame with scripted mouse and keys, then checks its state, pixels and the
// logs of drawn text and played sounds. Each test calls Start() first, and those past the logo go
// on through ReachTitle, ReachAreaName or ReachReadyDialog. Input is set on head and takes effect
// in a later Step(), so the order is pointer or key, step, check. Logs add up over frames, so
// several tests clear them just before the step they look at.
uint32_t LogoAlpha() {
    // The colour is ARGB, so the shift leaves the alpha, 0 to 255. It needs a live logoObject,
    // which is null once the title is up.
    return game->logoObject->Graphics()->sprite->GetColor(0) >> 24;
}

TEST_F(GameTest, TheFirstScreenIsTheLogoOnWhiteThenOnBlack) {
    ASSERT_TRUE(Start());
    ASSERT_NE(game->logoObject, nullptr);
    EXPECT_EQ(game->titleObject, nullptr);
    EXPECT_TRUE(SoundPlayed("sound\\logo.wav", 50));
    Step();
    EXPECT_EQ(head->PixelAt(2, 2), 0xFFFFFFFFu);
    Snapshot("01_logo_white");
    // Seven frames in all turn the backdrop black; the corner pixel lies clear of the logo and
    // shows only the backdrop.
    Step(6);
    EXPECT_EQ(game->logoPending, 0);
    EXPECT_EQ(head->PixelAt(2, 2), 0xFF000000u);
    // The logo itself is drawn in the middle of the window.
    EXPECT_NE(head->PixelAt(480, 430), 0xFF000000u);
    Snapshot("02_logo_black");
}

TEST_F(GameTest, TheLogoFadesSlowlyAfter250Frames) {
    ASSERT_TRUE(Start());
    Step(251);
    EXPECT_EQ(LogoAlpha(), 0xFFu);
    // At 0.0008 a frame, ten frames take about 0.008 off the alpha, some 2 of 255. At the fast 0.1
    // it would be near 0 by now, so the 0xF0 bound tells the two speeds apart.
    Step(10);
    EXPECT_LT(LogoAlpha(), 0xFFu);
    EXPECT_GT(LogoAlpha(), 0xF0u);
    EXPECT_EQ(game->titleObject, nullptr);
}

TEST_F(GameTest, AClickOrAKeyFadesTheLogoAtOnceAndTheTitleFollows) {
    ASSERT_TRUE(Start());
    Step(10);
    // The left button held, or any key pressed in the frame. Each case starts from the slow fade,
    // which never fades before frame 250.
    const struct {
        const char* what;
        int held, pressed;
    } cases[] = {
        {"button held", hgeKey::LeftButton, 0},
        {"key pressed", 0, hgeKey::Space},
        {"letter pressed", 0, hgeKey::LetterA},
        {"click", hgeKey::LeftButton, hgeKey::LeftButton},
    };
    for (const auto& c : cases) {
        // The case before left the speed at 0.1; without this reset the next one would pass even
        // if its input did nothing.
        game->fadeSpeed = 0.0008f;
        if (c.held != 0)
            head->SetKeyHeld(c.held, true);
        head->SetFrameKey(c.pressed);
        Step();
        head->ReleaseAllKeys();
        EXPECT_FLOAT_EQ(game->fadeSpeed, 0.1f) << c.what;
        // The frame that takes the input only changes the speed; the logo is still opaque when it
        // ends.
        EXPECT_EQ(LogoAlpha(), 0xFFu) << c.what;
    }
    Step();
    EXPECT_FLOAT_EQ(game->fadeSpeed, 0.1f);  // a frame without input keeps the fast fade
    // Starts at 1 because the step without input above was already the first frame of the fast
    // fade.
    int frames = 1;
    // The limit of 30 turns a title that never comes into a failed check instead of an endless
    // loop.
    while (game->titleObject == nullptr && frames < 30) {
        Step();
        ++frames;
    }
    // Ten steps of 0.1 take the alpha to 0, the next frame shows the title.
    EXPECT_LE(frames, 12);
    EXPECT_EQ(game->logoObject, nullptr);
}

TEST_F(GameTest, TheTitleShowsItsFourObjectsAndLoopsItsMusic) {
    ASSERT_TRUE(Start());
    ReachTitle();
    struct PLACE {
        const char* name;
        float y;
    };
    for (PLACE p : {PLACE{"title", 280}, PLACE{"menu new", 380}, PLACE{"menu continue", 480},
                    PLACE{"menu quit", 580}}) {
        QELT_OBJECT* o = game->gameScene->FindObject(p.name);
        ASSERT_NE(o, nullptr) << p.name;
        EXPECT_FLOAT_EQ(o->X(), 480);
        EXPECT_FLOAT_EQ(o->Y(), p.y);
    }
    bool loop = false;
    EXPECT_TRUE(SoundPlayed("sound\\musictitle.mp3", 100, &loop));
    EXPECT_TRUE(loop);
    EXPECT_GT(game->backgroundScene->ObjectCount(), 0);
    Snapshot("03_title");
}

TEST_F(GameTest, HoveringAMenuEntryPlaysTheButtonSoundOnceAndLightsIt) {
    ASSERT_TRUE(Start());
    ReachTitle();
    head->ClearLogs();
    head->SetMousePos(480, 380);
    // The pointer rests on the entry for five frames, so a sound tied to being over it, not to
    // arriving, would be counted five times.
    Step(5);
    int plays = 0;
    for (const hgeSoundLogEntry& e : head->SoundLog())
        if (e.file == "sound\\button.wav" && e.volume == 15)
            ++plays;
    EXPECT_EQ(plays, 1);
    QELT_OBJECT* entry = game->gameScene->FindObject("menu new");
    EXPECT_EQ(entry->Graphics()->sprite->GetColor(0), 0xFFFFFFFFu);
    EXPECT_EQ(game->gameScene->FindObject("menu quit")->Graphics()->sprite->GetColor(0),
              0x80FFFFFFu);
    Snapshot("04_title_hover_new");
}

TEST_F(GameTest, HoveringContinueWithoutASaveSaysSoAndQuitShowsTheCredits) {
    ASSERT_TRUE(Start());
    ReachTitle();
    head->SetMousePos(480, 480);
    head->ClearLogs();
    Step();
    const hgeTextLogEntry* hint = FindText("Save not found");
    ASSERT_NE(hint, nullptr);
    // 30 px below the "menu continue" entry at 480.
    EXPECT_FLOAT_EQ(hint->y, 510);
    head->SetMousePos(480, 580);
    head->ClearLogs();
    Step();
    bool credits = false;
    for (const hgeTextLogEntry& e : head->TextLog())
        if (e.text.find("SDL2") != std::string::npos && e.y == 680)
            credits = true;
    EXPECT_TRUE(credits);
    Snapshot("05_title_credits");
}

TEST_F(GameTest, MenuQuitEndsTheProgram) {
    ASSERT_TRUE(Start());
    ReachTitle();
    head->SetMousePos(480, 580);
    Step();
    // Here the result of ClickAt matters: it is true when the click makes the game ask to end.
    EXPECT_TRUE(ClickAt(480, 580));
}

TEST_F(GameTest, MenuNewAsksForTheAreaNameWithTheStory) {
    ASSERT_TRUE(Start());
    ReachTitle();
    head->SetMousePos(480, 380);
    Step();
    head->ClearLogs();
    ClickAt(480, 380);
    ASSERT_TRUE(game->dialogs[DIALOG_AREA_NAME].visible);
    // Two dialogs are up together: this one holds the start and exit buttons, Button1 and Button2.
    ASSERT_TRUE(game->dialogs[DIALOG_START].visible);
    EXPECT_EQ(game->titleObject, nullptr);
    EXPECT_EQ(EditText(), "Tarnwillow");
    bool loop = false;
    EXPECT_TRUE(SoundPlayed("sound\\musicnew.mp3", 100, &loop));
    EXPECT_TRUE(loop);
    Step();
    bool story = false;
    for (const hgeTextLogEntry& e : head->TextLog())
        if (e.text.starts_with("Our galaxy is under attack") && e.y == 200)
            story = true;
    EXPECT_TRUE(story);
    EXPECT_TRUE(TextShown("Input name of AREA"));
    Snapshot("06_area_name");
}

TEST_F(GameTest, TheAreaNameTakesSixteenAllowedCharactersAtMost) {
    ASSERT_TRUE(Start());
    ReachTitle();
    head->SetMousePos(480, 380);
    Step();
    ClickAt(480, 380);
    // Parks the pointer in the corner, away from the entry just clicked, while the keys are typed.
    head->SetMousePos(5, 5);
    while (!EditText().empty()) Backspace();
    for (int i = 0; i < 16; ++i) Type('A' + i);
    EXPECT_EQ(EditText(), "ABCDEFGHIJKLMNOP");
    // A seventeenth character is dropped; it neither replaces the last one nor pushes out the
    // first.
    Type('Q');
    EXPECT_EQ(EditText(), "ABCDEFGHIJKLMNOP");
    // Makes room for one character, so that those below are refused for what they are and not
    // because the field is full.
    Backspace();
    for (int c : {int('#'), int('%'), int('"'), int('\\'), int('/'), 0xE9, int('\t')}) {
        Type(c);
        EXPECT_EQ(EditText(), "ABCDEFGHIJKLMNO") << c;
    }
    // An allowed character still goes in after the refusals, and fills the sixteenth place again.
    Type('.');
    EXPECT_EQ(EditText(), "ABCDEFGHIJKLMNO.");
}

TEST_F(GameTest, StartWithAnEmptyNameGoesBackToTheTitle) {
    ASSERT_TRUE(Start());
    ReachAreaName();
    while (!EditText().empty()) Backspace();
    Snapshot("07_area_name_empty");
    ClickItem(DIALOG_START, "Button1");
    EXPECT_NE(game->titleObject, nullptr);
    EXPECT_EQ(game->playerShip, nullptr);
    // The empty field is not taken over; the earlier area name stays.
    EXPECT_EQ(game->areaName, "Tarnwillow");
}

TEST_F(GameTest, ExitOnTheAreaNameScreenGoesBackToTheTitle) {
    ASSERT_TRUE(Start());
    ReachAreaName();
    ClickItem(DIALOG_START, "Button2");
    EXPECT_NE(game->titleObject, nullptr);
    EXPECT_FALSE(game->dialogs[DIALOG_AREA_NAME].visible);
}

TEST_F(GameTest, StartWithANameShowsTheReadyDialogAndTheHud) {
    ASSERT_TRUE(Start());
    ReachReadyDialog("ALPHA");
    EXPECT_EQ(game->areaName, "ALPHA");
    EXPECT_EQ(game->sectorNumber, 1);
    const QELTGUI& ready = game->dialogs[DIALOG_READY];
    EXPECT_EQ(ready.FindItem("Head")->parts.At(0)->text, "AREA #ALPHA\nSECTOR #1");
    EXPECT_EQ(ready.FindItem("Button1")->parts.At(0)->text, "Go");
    EXPECT_TRUE(SoundPlayed("sound\\musicgo.mp3", 55));
    head->ClearLogs();
    Step();
    const hgeTextLogEntry* area = FindText("AREA #ALPHA");
    ASSERT_NE(area, nullptr);
    EXPECT_FLOAT_EQ(area->x, 5);
    EXPECT_FLOAT_EQ(area->y, 5);
    const hgeTextLogEntry* sector = FindText("SECTOR #1");
    ASSERT_NE(sector, nullptr);
    EXPECT_FLOAT_EQ(sector->x, 480);
    // The sector's enemies wait off screen until "Go"; the count shows them all.
    ASSERT_GT(game->enemy.live.Count(), 0);
    const hgeTextLogEntry* targets =
        FindText("TARGETS #" + std::to_string(game->enemy.live.Count()));
    ASSERT_NE(targets, nullptr);
    EXPECT_EQ(targets->color, 0x80FFFFFFu);
    EXPECT_TRUE(TextShown("Energy Supply"));
    // Two base supplies of 300 E and 8 W each.
    EXPECT_TRUE(TextShown("600/600 E (16 W)"));
    Snapshot("08_ready");
}

TEST_F(GameTest, GoStartsTheBattle) {
    ASSERT_TRUE(Start());
    ReachReadyDialog("ALPHA");
    // Lowered first, since a ship that is already full would hide whether "Go" refills it.
    game->ship.energy = 10;
    game->dialogs[DIALOG_DROP].visible = true;  // answering the ready dialog also hides it
    PressGo();
    EXPECT_FALSE(game->dialogs[DIALOG_READY].visible);
    EXPECT_FALSE(game->dialogs[DIALOG_DROP].visible);
    for (int slot : {DIALOG_COMPLETE, DIALOG_FAILED, DIALOG_CLEANED})
        EXPECT_FALSE(game->dialogs[slot].visible);
    EXPECT_FLOAT_EQ(game->frameCounter, 1);
    // 17.5 frames for 0.35 s means 50 frames a second.
    EXPECT_FLOAT_EQ(game->inputHoldOff, 17.5f);  // 0.35 s
    EXPECT_FLOAT_EQ(game->ship.energy, game->ship.energyCapacity);
    Step(30);
    EXPECT_NE(game->playerShip, nullptr);
    Snapshot("09_battle");
}

TEST_F(GameTest, ARightClickOrAClickDuringTheHoldOffDoesNothing) {
    ASSERT_TRUE(Start());
    ReachReadyDialog("ALPHA");
    float x = 0, y = 0;
    ItemCentre(DIALOG_READY, "Button1", &x, &y);
    head->ClearLogs();
    head->SetMousePos(x, y);
    Step();
    EXPECT_TRUE(SoundPlayed("sound\\button.wav", 15));  // the pointer came onto "Go"
    ClickAt(x, y);  // still inside the hold-off after the sector start
    EXPECT_TRUE(game->dialogs[DIALOG_READY].visible);
    // Twenty frames outlast the 17.5 of the hold-off, so from here only the choice of button
    // decides whether the dialog closes.
    Step(20);
    head->SetFrameKey(hgeKey::RightButton);
    Step();
    EXPECT_TRUE(game->dialogs[DIALOG_READY].visible);
    ClickAt(x, y);
    EXPECT_FALSE(game->dialogs[DIALOG_READY].visible);
}

TEST_F(GameTest, EscapeHeldForASecondFlipsTheExitDialogThreeTimesAtMost) {
    ASSERT_TRUE(Start());
    ReachReadyDialog("ALPHA");
    PressGo();
    Step(30);
    // The key stays down for the whole loop. With a hold-off of 17.5 frames after each flip, the
    // flips fall at about frames 1, 19 and 37; a fourth would come near 55, past the 50 of one
    // second.
    head->SetKeyHeld(hgeKey::Escape, true);
    int flips = 0;
    bool shown = game->dialogs[DIALOG_EXIT].visible;
    for (int i = 0; i < FRAMES_PER_SECOND; ++i) {
        Step();
        if (game->dialogs[DIALOG_EXIT].visible != shown)
            ++flips;
        shown = game->dialogs[DIALOG_EXIT].visible;
    }
    head->SetKeyHeld(hgeKey::Escape, false);
    EXPECT_EQ(flips, 3);
    // Three flips from hidden end on shown; an even number would have hidden it again.
    EXPECT_TRUE(shown);
    Step();
    Snapshot("10_exit_dialog");
}

TEST_F(GameTest, YesOnTheExitDialogGoesBackToTheTitle) {
    ASSERT_TRUE(Start());
    ReachReadyDialog("ALPHA");
    PressGo();
    Step(20);
    head->SetKeyHeld(hgeKey::Escape, true);
    Step();
    // Let go after one frame, so that the key cannot flip the dialog again during the wait below.
    head->SetKeyHeld(hgeKey::Escape, false);
    ASSERT_TRUE(game->dialogs[DIALOG_EXIT].visible);
    // Waits out the hold-off that Escape started; a click sent sooner would be ignored.
    Step(20);
    ClickItem(DIALOG_EXIT, "Button2");  // "No" only hides it
    EXPECT_FALSE(game->dialogs[DIALOG_EXIT].visible);
    EXPECT_NE(game->playerShip, nullptr);
    // The click on "No" is followed by the same wait, so that the next Escape is heard.
    Step(20);
    head->SetKeyHeld(hgeKey::Escape, true);
    Step();
    head->SetKeyHeld(hgeKey::Escape, false);
    Step(20);
    ClickItem(DIALOG_EXIT, "Button1");
    EXPECT_EQ(game->playerShip, nullptr);
    EXPECT_NE(game->titleObject, nullptr);
}

}  // namespace

namespace {

// The screens in a window smaller than the game's picture (a 1366 x 768 laptop shows 736 px).
class SmallWindowScreens : public GameTest {
  protected:
    void SetUp() override {
        // Set before the base SetUp, so that the game is started with this size already in force.
        hgeSetHeadlessPictureSize(736, 736);
        GameTest::SetUp();
    }
    void TearDown() override {
        GameTest::TearDown();
        // The size is kept outside the fixture and would carry over to later tests; 0, 0 drops it
        // once the base has finished.
        hgeSetHeadlessPictureSize(0, 0);
    }
};

TEST_F(SmallWindowScreens, TheTitleAndTheBattleShowWholeAtTheLaptopsSize) {
    ASSERT_TRUE(Start());
    ReachTitle();
    // The title picture stands in the picture's upper middle, scaled with it.
    ASSERT_NE(game->titleObject, nullptr);
    // Counts pixels that are not black, on every second column and row. The scale is 736/960,
    // about 0.77, so the title's centre at 480, 280 lands near 368, 215, inside the sampled area.
    // That gives 90 x 200 = 18000 samples, of which over 100 must be lit.
    int lit = 0;
    for (int x = 280; x < 460; x += 2)
        for (int y = 0; y < 400; y += 2) lit += head->PixelAt(x, y) != 0xFF000000u;
    EXPECT_GT(lit, 100);
    Snapshot("736_title");
    // Called with the title already up, while other tests call it straight after Start(); it has
    // to work from both.
    ReachReadyDialog("ALPHA");
    PressGo();
    Step(30);
    Snapshot("736_battle");
}

}  // namespace
