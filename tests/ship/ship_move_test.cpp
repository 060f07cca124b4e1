// The ship's steering by keys and mouse, what moving costs, and where the ship may go.
#include <cmath>
#include <vector>

#include "tests/ship/ship_fixture.h"
#include "world/panel_state.h"

namespace {

constexpr float kRoot2 = 1.41421356f;
constexpr int kA = 0x41, kD = 0x44, kS = 0x53, kW = 0x57;

struct KEYS_CASE {
    const char* what;
    std::vector<int> keys;
    float dx, dy;
};

class ShipMoveTest : public ShipTest {
  protected:
    // One ship update from (480, 700) with the keys held; the step the ship made.
    void StepWith(const std::vector<int>& keys, float* dx, float* dy) {
        game->gameScene->MoveObject(game->playerShip, 480, 700);
        head->ReleaseAllKeys();
        for (int k : keys) head->SetKeyHeld(k, true);
        UpdateShip(SECONDS_PER_FRAME);
        *dx = game->playerShip->X() - 480;
        *dy = game->playerShip->Y() - 700;
    }
};

TEST_F(ShipMoveTest, KeysGiveTheStepsOfTheirFixedOrder) {
    const float s = 6;
    const KEYS_CASE cases[] = {
        {"nothing", {}, 0, 0},
        {"left", {hgeKey::Left}, -s, 0},
        {"A", {kA}, -s, 0},
        {"right", {hgeKey::Right}, s, 0},
        {"D", {kD}, s, 0},
        {"left and right: right is tested last", {hgeKey::Left, kD}, s, 0},
        {"up", {hgeKey::Up}, 0, -s},
        {"W", {kW}, 0, -s},
        {"down", {kS}, 0, s},
        {"up and down: down is tested last", {hgeKey::Up, hgeKey::Down}, 0, s},
        {"up and right", {hgeKey::Up, hgeKey::Right}, s / kRoot2, -s / kRoot2},
        {"down and left", {hgeKey::Down, kA}, -s / kRoot2, s / kRoot2},
        // Up turns the side step diagonal, down divides it a second time.
        {"up, down and left", {kW, kS, hgeKey::Left}, -3, s / kRoot2},
    };
    for (const KEYS_CASE& c : cases) {
        float dx = 0, dy = 0;
        StepWith(c.keys, &dx, &dy);
        EXPECT_NEAR(dx, c.dx, 1e-4) << c.what;
        EXPECT_NEAR(dy, c.dy, 1e-4) << c.what;
    }
}

TEST_F(ShipMoveTest, TheMouseStepIsSixAlongTheAxesAndACloseCursorIsReached) {
    head->SetKeyHeld(hgeKey::RightButton, true);
    // 4 pixels away by |dx| + |dy|: the ship lands on the cursor.
    head->SetMousePos(483, 699);
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_FLOAT_EQ(game->playerShip->X(), 483);
    EXPECT_FLOAT_EQ(game->playerShip->Y(), 699);
    // Far away: the step is split by |dx| : |dy| and sums to 6.
    head->SetMousePos(483 + 30, 699 + 40);
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_NEAR(game->playerShip->X(), 483 + 6.0f * 30 / 70, 1e-4);
    EXPECT_NEAR(game->playerShip->Y(), 699 + 6.0f * 40 / 70, 1e-4);
}

TEST_F(ShipMoveTest, TheMouseDoesNotSteerWhileAColumnIsOpenOrInsideTheHoldOff) {
    head->SetKeyHeld(hgeKey::RightButton, true);
    head->SetKeyHeld(hgeKey::Left, true);
    head->SetMousePos(700, 700);
    game->panel.selectedColumn = game->playerShip;  // any object: a column is open
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_FLOAT_EQ(game->playerShip->X(), 474);  // the keys steer instead
    game->panel.selectedColumn = nullptr;
    game->inputHoldOff = game->frameCounter;  // not yet passed
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_FLOAT_EQ(game->playerShip->X(), 468);
    game->inputHoldOff = game->frameCounter - 1;
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_FLOAT_EQ(game->playerShip->X(), 474);
}

TEST_F(ShipMoveTest, MovingCostsEnergyByWeightAndStandingStillCostsNothing) {
    ship().weight = 100;
    ship().energy = 50;
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_FLOAT_EQ(ship().energy, 50);
    Hold({hgeKey::Up});
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_FLOAT_EQ(ship().energy, 50 - (100 * 0.003f + 0.005f));
}

TEST_F(ShipMoveTest, TheLastEnergyStillMovesTheShipThenItStops) {
    ship().weight = 0;
    ship().energy = 0.005f;
    Hold({hgeKey::Right});
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_FLOAT_EQ(ship().energy, 0);
    EXPECT_FLOAT_EQ(game->playerShip->X(), 486);
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_FLOAT_EQ(game->playerShip->X(), 486);
    EXPECT_FLOAT_EQ(ship().energy, 0);
}

TEST_F(ShipMoveTest, TheShipKeepsToTheLowerTwoThirdsAndTheWindow) {
    ship().energy = 100;
    game->gameScene->MoveObject(game->playerShip, 3, 322);
    Hold({hgeKey::Up, hgeKey::Left});
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_FLOAT_EQ(game->playerShip->X(), 0);
    EXPECT_FLOAT_EQ(game->playerShip->Y(), 320);
    game->gameScene->MoveObject(game->playerShip, 958, 957);
    Hold({hgeKey::Down, hgeKey::Right});
    UpdateShip(SECONDS_PER_FRAME);
    EXPECT_FLOAT_EQ(game->playerShip->X(), 960);
    EXPECT_FLOAT_EQ(game->playerShip->Y(), 960);
    // The field follows, 35 pixels above the ship's point.
    EXPECT_FLOAT_EQ(game->shipField->X(), 960);
    EXPECT_FLOAT_EQ(game->shipField->Y(), 925);
}

}  // namespace
