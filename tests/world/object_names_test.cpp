// The naming rules of the scene's objects: carried names sort apart from the falling ones, and
// the carried mark comes off again.
#include <gtest/gtest.h>

#include <string>

#include "world/object_names.h"

TEST(ObjectNames, ACarriedNameLeavesTheFallingRunAndComesBack) {
    const char* names[] = {"item shield 1 4", "item weapon laser", "item energy base 12"};
    for (const char* falling : names) {
        SCOPED_TRACE(falling);
        std::string carried = CarriedName(falling);
        EXPECT_EQ(carried, std::string("m") + falling);
        EXPECT_TRUE(IsCarriedName(carried));
        EXPECT_FALSE(IsCarriedName(falling));
        EXPECT_FALSE(carried.starts_with(kFallingItemPrefix));
        EXPECT_EQ(UncarriedName(carried), falling);
        EXPECT_EQ(UncarriedName(falling), falling);
    }
    EXPECT_EQ(CarriedName(kFallingItemPrefix), kCarriedPrefix);
}

TEST(ObjectNames, LiveRecordsAndIconsAreNamedAfterTheirKind) {
    EXPECT_EQ(SequencedName("enemy 05", 12), "enemy 05 12");
    EXPECT_EQ(SequencedName("missile laser", 0), "missile laser 0");
    EXPECT_EQ(PanelIconName("item shield"), "xitem shield");
    EXPECT_TRUE(PanelIconName("item shield").starts_with(kPanelIconPrefix));
    // Names order as text: "enemy 01 10" comes before "enemy 01 2", which decides who enters.
    EXPECT_LT(SequencedName("enemy 01", 10), SequencedName("enemy 01", 2));
}
