/*
 * Checks ComputeIconTextLayout, which turns a cell's look and size into an icon size, icon
 * positions and a text rectangle. Part fills the CellGrid fields that steer the layout, and each
 * test passes it on with a cell width and height. The expected numbers are worked out by hand from
 * the same margins, so a change to the rounding shows up here.
 */
#include "render/CellGrid.h"
#include "render/IconTextLayout.h"

#include <gtest/gtest.h>

namespace {

struct Part : CellGrid {
    Part(int code, int frame, int edge, bool hostFace = false) {
        iconCode = code;
        frameWidth = frame;
        edgeWidth = edge;
        useHostFace = hostFace;
    }
};

}  // namespace

TEST(RenderIconLayout, AvailableSizeLimits) {
    // Frame 1 and edge 1 take 2 from each side, so height 14 leaves 10, the least allowed. Height
    // 184 leaves 180 and 38 / 180 = 0.211 passes, while 204 leaves 200 and gives 0.19.
    struct Row {
        const char* name;
        int w, h, frame, edge;
        bool valid;
    } rows[] = {
        {"avail 9", 135, 13, 1, 1, false},
        {"avail 10", 135, 14, 1, 1, true},
        {"avail 180", 400, 184, 1, 1, true},
        {"avail 200, but scale 38 / 200 below 0.2", 400, 204, 1, 1, false},
        {"avail 201", 400, 205, 1, 1, false},
        {"cell below 10", 9, 40, 0, 0, false},
    };
    for (const Row& r : rows) {
        Part p(5120, r.frame, r.edge);
        EXPECT_EQ(r.valid, ComputeIconTextLayout(p, r.w, r.h).valid) << r.name;
    }
    // 18 - 4 leaves 14, which would pass; 5 more for the shadow leaves 9, below 10.
    Part shadowed(5120, 1, 1);
    shadowed.shadowDepth = 5;
    EXPECT_FALSE(ComputeIconTextLayout(shadowed, 135, 18).valid) << "the shadow is taken off first";
}

TEST(RenderIconLayout, IconBesideTextAndAboveText) {
    // 5120: text margin 5 %, with text, size class 2, icon left of the text.
    Part beside(5120, 1, 1);
    IconTextLayout a = ComputeIconTextLayout(beside, 135, 26);
    ASSERT_TRUE(a.valid);
    EXPECT_TRUE(a.scaled);
    EXPECT_TRUE(a.hasText);
    EXPECT_EQ(36, a.textFormat);
    // n = 32 + 2 * (6 / 2) = 38, avail = 22, size = trunc(32 / (38 / 22)) = 18.
    EXPECT_EQ(18, a.iconSize);
    // The margin is 5 % of 135, cut to 6, and the gap behind the icon is a quarter of its size,
    // cut to 4: left is 30 and right 127.
    EXPECT_EQ(2 + 6 + 18 + 18 / 4, a.textRect.left);
    EXPECT_EQ(135 - (2 + 6), a.textRect.right);
    EXPECT_GE(a.scaledX, 0);

    Part above(12192, 1, 1);   // 12 %, text, size class 9, icon above the text
    IconTextLayout b = ComputeIconTextLayout(above, 52, 52);
    ASSERT_TRUE(b.valid);
    EXPECT_EQ(37, b.textFormat);
    EXPECT_LT(b.textRect.top, 52);
    EXPECT_GT(b.textRect.top, 2 + b.iconSize) << "the caption starts below the icon";

    Part plain(1030, 0, 0, true);  // no frame, no edge, host face: natural size
    IconTextLayout c = ComputeIconTextLayout(plain, 50, 50);
    ASSERT_TRUE(c.valid);
    EXPECT_FALSE(c.scaled);
    EXPECT_EQ(32, c.iconSize);
    // The unscaled icon is centred: (50 - 32) / 2 = 9.
    EXPECT_EQ(9, c.naturalX);
    EXPECT_FALSE(c.hasText);
}
