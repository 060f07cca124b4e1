// The keys the game reads itself, beside the actions the player binds (engine/keymap.h).
#pragma once

#include "engine/hge.h"

// Held, the Q key shows every enemy's name and health bar.
constexpr int KEY_ENEMY_LABELS = hgeKey::LetterA + ('Q' - 'A');
