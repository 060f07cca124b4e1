// Angles in radians as the game turns things: half, quarter and full turns.
#pragma once

// A half turn, π. Headings and rotations are in radians, clockwise on screen.
constexpr float HALF_TURN = 3.14159265358979323846f;
constexpr float QUARTER_TURN = HALF_TURN * 0.5f;
constexpr float FULL_TURN = HALF_TURN * 2.0f;
