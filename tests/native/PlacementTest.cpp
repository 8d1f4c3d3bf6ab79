/*
 * Checks the arithmetic that places windows, controls and list columns, mostly with tables of
 * input and expected rectangles. Many of the functions change the rectangle they are given and
 * return whether they moved it or succeeded, so the tests work on a copy of the row and compare
 * both results. The usable screen area is shared state behind SetUsableScreenArea, which the
 * fixture sets before and after each test. The expected numbers depend on that area of 1024 x 738.
 * Extreme int values stand beside ordinary ones because the sums must not overflow.
 */
#include "services/PlacementMath.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

// The rules read the usable screen area; every test here uses one of
// 1024 x 738 at the origin (a 1024 x 768 screen less a 30-pixel task bar).
class Placement : public ::testing::Test {
protected:
    void SetUp() override { SetUsableScreenArea({0, 0, 1024, 738}); }
    // A test may set another area, as the one with the task bar on top does, so the shared value
    // is put back.
    void TearDown() override { SetUsableScreenArea({0, 0, 1024, 738}); }
};

std::string Show(const ScreenRect& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom) + ")";
}

// Comparing texts makes a failure print both rectangles. As a macro it reports the caller's line,
// but braces do not protect commas from the preprocessor, so a ScreenRect{...} argument needs its
// own parentheses.
#define EXPECT_RECT(expected, actual) EXPECT_EQ(Show(expected), Show(actual))

} // namespace

TEST_F(Placement, KeepInsideTable)
{
    const ScreenRect bounds{0, 0, 1000, 800};
    // With margin 5 the bounds shrink to 5..995 by 5..795, so a box of 100 x 50 past the lower
    // right corner ends at left 895, top 745. A rectangle that does not fit is left where it is:
    // 995 wide is too much for the 990 left between the margins.
    struct Row {
        const char* name;
        ScreenRect rect;
        int margin;
        ScreenRect expected;
        bool moved;
    } rows[] = {
        {"inside stays", {10, 10, 110, 60}, 0, {10, 10, 110, 60}, false},
        {"over the right edge", {950, 10, 1050, 60}, 0, {900, 10, 1000, 60}, true},
        {"bottom-right with margin", {950, 780, 1050, 830}, 5, {895, 745, 995, 795}, true},
        {"above and left", {-50, -20, 50, 30}, 0, {0, 0, 100, 50}, true},
        {"margin on the left", {2, 2, 102, 52}, 5, {5, 5, 105, 55}, true},
        {"wider than the bounds stays", {-100, 0, 1200, 50}, 0, {-100, 0, 1200, 50}, false},
        {"fits only without the margin", {900, 0, 1895, 50}, 5, {900, 0, 1895, 50}, false},
        {"far off to the top-left", {INT_MIN, INT_MIN, INT_MIN + 100, INT_MIN + 50}, 0, {0, 0, 100, 50}, true},
        {"far off to the bottom-right", {INT_MAX - 10, INT_MAX - 5, INT_MAX, INT_MAX}, 0, {990, 795, 1000, 800}, true},
        {"negative margin counts as none", {-5, 0, 95, 50}, -20, {0, 0, 100, 50}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScreenRect r = row.rect;
        EXPECT_EQ(row.moved, KeepInside(bounds, r, row.margin));
        EXPECT_RECT(row.expected, r);
    }
}

TEST_F(Placement, KeepInsideHugeBoundsDoNotOverflow)
{
    ScreenRect r{INT_MIN, 0, INT_MAX, 10};  // wider than an int can say
    EXPECT_FALSE(KeepInside({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, r, 0));
    EXPECT_RECT((ScreenRect{INT_MIN, 0, INT_MAX, 10}), r);
    ScreenRect small{-10, -10, 10, 10};
    // A margin of INT_MAX on both sides leaves a single pixel of these bounds, so the box of 20
    // does not fit and stays.
    EXPECT_FALSE(KeepInside({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, small, INT_MAX));
}

TEST_F(Placement, KeepOnScreenUsesTheAreaOffset)
{
    // A task bar along the top: the area starts below it.
    SetUsableScreenArea({0, 40, 1024, 768});
    ScreenRect r{100, 0, 300, 100};
    EXPECT_TRUE(KeepOnScreen(r));
    EXPECT_RECT((ScreenRect{100, 40, 300, 140}), r);
}

TEST_F(Placement, FitOnScreenTable)
{
    // The margin comes off the area once per axis: 1024 - 40 = 984 and 738 - 40 = 698. It is
    // limited to a quarter of the height, 738 / 4 = 184, so a margin of 1000 gives a size of 840 x
    // 554. A rectangle that is small enough keeps its size and may touch the edge of the area in
    // spite of the margin.
    struct Row {
        const char* name;
        ScreenRect rect;
        int margin;
        ScreenRect expected;
    } rows[] = {
        {"too large, margin 40", {0, 0, 2000, 1000}, 40, {0, 0, 984, 698}},
        {"margin above a quarter of the height", {50, 50, 2000, 1000}, 1000, {50, 50, 890, 604}},
        {"negative margin is none", {0, 0, 2000, 1000}, -30, {0, 0, 1024, 738}},
        {"small rectangle only kept on screen", {1000, 700, 1100, 760}, 10, {924, 678, 1024, 738}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScreenRect r = row.rect;
        FitOnScreen(r, row.margin);
        EXPECT_RECT(row.expected, r);
    }
}

TEST_F(Placement, CentreAtPointerKeepsTheBoxOnScreen)
{
    ScreenRect r{0, 0, 100, 50};
    CentreAtPointer(r, {500, 400});
    EXPECT_RECT((ScreenRect{450, 375, 550, 425}), r);
    r = {0, 0, 100, 50};
    // Centred here the box would reach 1070 and 760, so it is pushed back to end at 1024 and 738.
    CentreAtPointer(r, {1020, 735});
    EXPECT_RECT((ScreenRect{924, 688, 1024, 738}), r);
}

TEST_F(Placement, MoveAwayTriesEachSideInTurn)
{
    // Touching edges count as apart even when the gap is not kept. Otherwise the order is right,
    // below, above, left, and the first place that fits on screen wins: in the "below" and "above"
    // rows the left side would have had room as well. To the right and left the top is kept, while
    // below and above take over the other rectangle's left edge.
    struct Row {
        const char* name;
        ScreenRect rect, other;
        int gap;
        ScreenRect expected;
        bool apart;
    } rows[] = {
        {"apart already", {0, 0, 100, 100}, {100, 0, 200, 100}, 5, {0, 0, 100, 100}, true},
        {"1: to the right", {100, 100, 300, 200}, {150, 150, 400, 400}, 5, {405, 100, 605, 200}, true},
        {"2: below", {850, 150, 1000, 250}, {800, 100, 1024, 400}, 5, {800, 405, 950, 505}, true},
        {"3: above", {700, 400, 900, 500}, {600, 300, 1024, 738}, 5, {600, 195, 800, 295}, true},
        {"4: to the left", {400, 100, 600, 200}, {300, 0, 1024, 738}, 5, {95, 100, 295, 200}, true},
        {"whole screen: original back", {100, 100, 300, 200}, {0, 0, 1024, 738}, 5, {100, 100, 300, 200}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScreenRect r = row.rect;
        // When no side has room the result is false and r has its old position.
        EXPECT_EQ(row.apart, MoveAway(r, row.other, row.gap));
        EXPECT_RECT(row.expected, r);
    }
}

TEST_F(Placement, SnapToGridRoundsToTheNearestMultiple)
{
    // An exact half goes to the lower multiple, also below zero: 15 becomes 10 and -15 becomes
    // -20. A grid of 1, 0 or less changes nothing.
    struct Row {
        int left, grid, expected;
    } rows[] = {
        {14, 10, 10}, {16, 10, 20}, {15, 10, 10}, {0, 10, 0}, {-4, 10, 0},
        {-6, 10, -10}, {-15, 10, -20}, {13, 1, 13}, {13, 0, 13}, {13, -10, 13},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.left) + " on grid " + std::to_string(row.grid));
        // Left and top start with the same value, so one expected number checks both axes. The
        // size must survive the snap.
        ScreenRect r{row.left, row.left, row.left + 30, row.left + 20};
        SnapToGrid(r, row.grid);
        EXPECT_EQ(row.expected, r.left);
        EXPECT_EQ(row.expected, r.top);
        EXPECT_EQ(30, RectWidth(r));
        EXPECT_EQ(20, RectHeight(r));
    }
    ScreenRect edge{INT_MAX - 3, 0, INT_MAX, 10};
    SnapToGrid(edge, 10);  // would round up past the int range
    EXPECT_EQ(3, RectWidth(edge));
    EXPECT_LE(edge.left, INT_MAX - 3);
}

TEST_F(Placement, ScreenFactorTable)
{
    // From 600 to 2500 the rows follow 500 pixels plus a fifth of the width above 500: for 1024
    // that is 500 + 524 / 5 = 604.8. Both ends belong to the range, and outside it the factor is
    // 0.825.
    struct Row {
        int width;
        double expected;
    } rows[] = {
        {1024, (500 + 104.8) / 1024}, {599, 0.825}, {600, 520.0 / 600}, {2500, 900.0 / 2500},
        {2501, 0.825}, {0, 0.825}, {-800, 0.825},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.width);
        EXPECT_NEAR(row.expected, ScreenFactor(row.width), 1e-9);
    }
    EXPECT_NEAR(0.59, ScreenFactor(1024), 0.001);
}

TEST_F(Placement, SavedAndRestoredPositions)
{
    const ScreenRect window{100, 100, 400, 300};
    // Mode 1 saves an empty rectangle, which RestoredPosition later refuses. Mode 2 takes 10
    // pixels off each side, but returns the window that is only 69 wide unchanged.
    EXPECT_TRUE(IsEmptyRect(SavedPosition(window, 1)));
    EXPECT_RECT(window, SavedPosition(window, 0));
    EXPECT_RECT((ScreenRect{110, 110, 390, 290}), SavedPosition(window, 2));
    EXPECT_RECT((ScreenRect{0, 0, 69, 300}), SavedPosition({0, 0, 69, 300}, 2));

    // Recognisable values show that a refused restore does not touch out.
    ScreenRect out{1, 2, 3, 4};
    EXPECT_FALSE(RestoredPosition(window, SavedPosition(window, 1), out));
    EXPECT_RECT((ScreenRect{1, 2, 3, 4}), out);
    // The window keeps its own size; only the saved corner is used.
    EXPECT_TRUE(RestoredPosition(window, {50, 60, 51, 61}, out));
    EXPECT_RECT((ScreenRect{50, 60, 350, 260}), out);
    // The corner is far outside, so the window of 300 x 200 is brought back to 1024 - 300 = 724
    // and 738 - 200 = 538.
    EXPECT_TRUE(RestoredPosition(window, {5000, 5000, 5300, 5200}, out));
    EXPECT_RECT((ScreenRect{724, 538, 1024, 738}), out);
}

TEST_F(Placement, SizedToScreenTable)
{
    // Without a usable saved rectangle the size is factor times area, cut to whole pixels and
    // centred: 0.7 * 1024 gives 716, and (1024 - 716) / 2 = 154. A bad factor is replaced for its
    // own axis only. NaN fails every comparison, so a range check has to be written to catch it.
    struct Row {
        const char* name;
        double fx, fy;
        ScreenRect saved, expected;
    } rows[] = {
        {"factor above 1 becomes 0.7", 1.5, 0.5, {}, {154, 184, 870, 553}},
        {"factor below 0.1 becomes 0.7", 0.05, 0.7, {}, {154, 111, 870, 627}},
        {"NaN becomes 0.7", std::nan(""), 0.7, {}, {154, 111, 870, 627}},
        {"saved that fits is kept on screen", 0.5, 0.5, {900, 600, 1100, 800}, {824, 538, 1024, 738}},
        {"saved only 100 wide is not used", 0.5, 0.5, {0, 0, 100, 300}, {256, 184, 768, 553}},
        {"saved larger than the area is not used", 0.5, 0.5, {0, 0, 1100, 300}, {256, 184, 768, 553}},
        {"inverted saved is not used", 0.5, 0.5, {800, 800, 100, 100}, {256, 184, 768, 553}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_RECT(row.expected, SizedToScreen(row.fx, row.fy, row.saved));
    }
}

TEST_F(Placement, KeptAndSnappedMovesOnlyWhenNeeded)
{
    ScreenRect r{100, 100, 200, 200};
    EXPECT_FALSE(KeptAndSnapped(r, 0));
    EXPECT_FALSE(KeptAndSnapped(r, 10));  // on the grid already
    // 104 goes down to 100 and 107 up to 110. The result is true because the rectangle changed.
    r = {104, 107, 204, 207};
    EXPECT_TRUE(KeptAndSnapped(r, 10));
    EXPECT_RECT((ScreenRect{100, 110, 200, 210}), r);
    // A grid of 1 does not snap, so this move comes from keeping the rectangle on screen alone.
    r = {1000, 0, 1100, 50};
    EXPECT_TRUE(KeptAndSnapped(r, 1));
    EXPECT_RECT((ScreenRect{924, 0, 1024, 50}), r);
}

TEST_F(Placement, FillBelowAndMinMax)
{
    ScreenRect r;
    // A first argument of 1 refuses the call, so r is not looked at until the next one has
    // succeeded.
    EXPECT_FALSE(FillBelowRect(1, 500, 400, 30, 0, 0, r));
    ASSERT_TRUE(FillBelowRect(0, 500, 400, 30, 0, 0, r));
    EXPECT_RECT((ScreenRect{0, 30, 500, 400}), r);
    // The top is still 300, but only 200 comes off the height of 400, which puts the bottom at
    // 500.
    ASSERT_TRUE(FillBelowRect(0, 500, 400, 300, 0, 0, r));  // at most 200 comes off
    EXPECT_RECT((ScreenRect{0, 300, 500, 500}), r);
    // The height would be 40 - 30 = 10. Minimum sizes of 0 mean 100 x 50, and the next call passes
    // its own, 300 x 120.
    ASSERT_TRUE(FillBelowRect(0, 20, 40, 30, 0, 0, r));
    EXPECT_RECT((ScreenRect{0, 30, 100, 80}), r);
    ASSERT_TRUE(FillBelowRect(0, 20, 40, 30, 300, 120, r));
    EXPECT_RECT((ScreenRect{0, 30, 300, 150}), r);

    // Minimums below 20 are raised to 20, and maximums are limited to the usable area.
    MinMaxValues v = MinMaxFor(10, 10, 5000, 5000);
    EXPECT_EQ(20, v.minTrackWidth);
    EXPECT_EQ(20, v.minTrackHeight);
    EXPECT_EQ(1024, v.maxWidth);
    EXPECT_EQ(738, v.maxHeight);
    EXPECT_EQ(0, v.maxLeft);
    v = MinMaxFor(300, 200, 800, 600);
    // The maximum size is centred: (1024 - 800) / 2 = 112 and (738 - 600) / 2 = 69.
    EXPECT_EQ(112, v.maxLeft);
    EXPECT_EQ(69, v.maxTop);
    // A minimum above the maximum would be an inverted range.
    v = MinMaxFor(2000, 900, 800, 600);
    EXPECT_EQ(800, v.minTrackWidth);
    EXPECT_EQ(600, v.minTrackHeight);
    // A maximum of zero or less stands for the whole area.
    v = MinMaxFor(0, 0, 0, -5);
    EXPECT_EQ(1024, v.maxWidth);
    EXPECT_EQ(738, v.maxHeight);
}

TEST_F(Placement, ControlAndColumnLimits)
{
    // The argument holds edges, not a size. This one is 3 x 2 and grows to the minimum of 10 x 5,
    // as the inverted one below does.
    EXPECT_RECT((ScreenRect{7, 8, 17, 13}), ControlRectWithin({7, 8, 10, 10}));
    EXPECT_RECT((ScreenRect{0, 0, 1024, 738}), ControlRectWithin({0, 0, 5000, 5000}));
    EXPECT_RECT((ScreenRect{30, 30, 40, 35}), ControlRectWithin({30, 30, 0, 0}));

    // 10 * 8 + 2 = 82. The width is held between 50 and half the client width, and 50 wins where
    // that half is smaller.
    EXPECT_EQ(82, ListColumnWidth(10, 8, 400));
    EXPECT_EQ(200, ListColumnWidth(100, 8, 400));
    EXPECT_EQ(50, ListColumnWidth(1, 1, 400));
    EXPECT_EQ(50, ListColumnWidth(100, 8, 60));   // half the client is below 50
    // The product is far beyond an int, yet it must end at the limits like any other large width.
    EXPECT_EQ(50, ListColumnWidth(INT_MAX, INT_MAX, 60));
    EXPECT_EQ(5000, ListColumnWidth(INT_MAX, INT_MAX, 10000));
}
