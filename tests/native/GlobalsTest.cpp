/*
 * Checks that SetUsableScreenArea keeps plausible sizes in ScreenArea and raises zero or negative
 * ones to kMinScreenSide.
 */
#include "util/Globals.h"

#include <gtest/gtest.h>

TEST(UsableScreenArea, ImplausibleSizesAreRaisedToTheMinimum)
{
    SetUsableScreenArea({0, 0, 0, -40});
    EXPECT_EQ(kMinScreenSide, ScreenArea.width);
    EXPECT_EQ(kMinScreenSide, ScreenArea.height);
    SetUsableScreenArea({0, 0, 1280, 994});
    EXPECT_EQ(1280, ScreenArea.width);
    EXPECT_EQ(994, ScreenArea.height);
}
