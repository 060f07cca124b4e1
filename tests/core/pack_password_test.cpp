// The pack password: letters at the positions, and positions outside the alphabet refused.
#include "core/pack_password.h"

#include <gtest/gtest.h>

#include "core/build_password.h"

// A position outside the alphabet must stop the build rather than give a short password; the
// check is a constant expression, so it is proven here at compile time.
static_assert(PasswordPositionsValid({0, 35, 10, 14}));
static_assert(!PasswordPositionsValid({10, 14, 18, 36}));
static_assert(!PasswordPositionsValid({-1, 14, 18, 12}));

TEST(PackPassword, TakesTheLettersAtThePositions) {
    EXPECT_EQ(PackPasswordOf({10, 14, 18, 12}), "KOSM");
    EXPECT_EQ(PackPasswordOf({0, 25, 26, 35}), "AZ09");
}

TEST(PackPassword, TheBuildPasswordHasFourLetters) {
    EXPECT_EQ(BuildPackPassword().size(), 4u);
}
