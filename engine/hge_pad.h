// Gamepad buttons and axes as the engine numbers them: the common layout of SDL's game
// controllers (A the bottom face button, B the right, X the left, Y the top).
#pragma once

namespace hgePadButton {
constexpr int A = 0;
constexpr int B = 1;
constexpr int X = 2;
constexpr int Y = 3;
constexpr int Back = 4;
constexpr int Guide = 5;
constexpr int Start = 6;
constexpr int LeftStick = 7;
constexpr int RightStick = 8;
constexpr int LeftShoulder = 9;
constexpr int RightShoulder = 10;
constexpr int DpadUp = 11;
constexpr int DpadDown = 12;
constexpr int DpadLeft = 13;
constexpr int DpadRight = 14;
constexpr int Count = 15;
}  // namespace hgePadButton

// Sticks run from -32768 (left, up) to 32767 (right, down); triggers from 0 to 32767.
namespace hgePadAxis {
constexpr int LeftX = 0;
constexpr int LeftY = 1;
constexpr int RightX = 2;
constexpr int RightY = 3;
constexpr int LeftTrigger = 4;
constexpr int RightTrigger = 5;
constexpr int Count = 6;
}  // namespace hgePadAxis
