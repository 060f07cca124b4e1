// The pack password of this build: the one function the game, the generator and the tests use.
#pragma once

#include <array>
#include <string>

#include "core/pack_password.h"
#include "kosmar_settings.h"

inline constexpr std::array<int, 4> BUILD_PACK_POSITIONS = {KOSMAR_PACK_POSITIONS};
static_assert(PasswordPositionsValid(BUILD_PACK_POSITIONS),
              "KOSMAR_PACK_POSITIONS must be four positions in 0..35");

inline std::string BuildPackPassword() {
    return PackPasswordOf(BUILD_PACK_POSITIONS);
}
