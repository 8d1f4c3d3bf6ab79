// The icon grid's arithmetic: columns from the width, cells, the scroll
// range and every scroll request, and which icon a point hits.
#include "render/IconGridLayout.h"

#include <gtest/gtest.h>

TEST(IconGridLayout, ColumnsCellsAndRows)
{
    IconGridLayout g;
    // Fit works out the columns and visible rows that the other calls rely on, so it comes first.
    ASSERT_TRUE(g.Fit(300, 200));
    EXPECT_EQ(8, g.columns);   // (300 - 4) / 36
    EXPECT_EQ(5, g.visibleRows);
    EXPECT_EQ((PixelRect{4, 4, 40, 40}), g.Cell(0));
    EXPECT_EQ((PixelRect{4, 40, 40, 76}), g.Cell(8)) << "icon 9 starts the second row";
    // Icon 15 is column 7 of row 1: 4 + 7 x 36 = 256 across and 4 + 36 = 40 down.
    EXPECT_EQ((PixelRect{256, 40, 292, 76}), g.Cell(15));
    EXPECT_EQ(0, g.RowsFor(0));
    EXPECT_EQ(1, g.RowsFor(8));
    EXPECT_EQ(2, g.RowsFor(9));

    IconGridLayout narrow;
    // One column needs the margin of 4 and a cell of 36, so 40 is the narrowest width that fits.
    EXPECT_FALSE(narrow.Fit(39, 200)) << "not one column";
    EXPECT_TRUE(narrow.Fit(40, 200));
    EXPECT_EQ(1, narrow.columns);

    EXPECT_TRUE(IconGridSizeAccepted(100, 100));
    EXPECT_TRUE(IconGridSizeAccepted(1000, 800));
    // Each pair misses a single limit by one; the limits themselves are accepted.
    for (auto size : {std::make_pair(99, 200), std::make_pair(200, 99), std::make_pair(1001, 200),
                      std::make_pair(200, 801)})
        EXPECT_FALSE(IconGridSizeAccepted(size.first, size.second)) << size.first << " x " << size.second;
}

TEST(IconGridLayout, ScrollRangeAndRequests)
{
    IconGridLayout g;
    ASSERT_TRUE(g.Fit(300, 200));   // 8 columns, 5 visible rows
    EXPECT_EQ(0, g.ScrollMax(24)) << "3 rows in 5 visible ones";
    // With nothing to scroll, each request must answer 0 or -1 for no move, even with a thumb
    // position of 50.
    for (int request = 0; request <= 8; ++request) {
        const int p = g.ScrollTo(request, 0, 50, 0);
        EXPECT_TRUE(p == 0 || p == -1) << "request " << request;
    }

    const int max = g.ScrollMax(8 * 20);   // 20 rows
    EXPECT_EQ((20 - 5) * 36, max);
    // A page is one row less than the five visible ones, so a row of the old view stays in sight.
    const int page = 36 * 4;
    struct Row {
        const char* name;
        // The thumb value counts only in the two thumb rows. Results are held between 0 and max: a
        // line up from 20 would give -16 and becomes 0.
        GridScroll request;
        int from, thumb, expected;
    } rows[] = {
        {"line up", GridScroll::LineUp, 100, 0, 64},
        {"line up at the top", GridScroll::LineUp, 20, 0, 0},
        {"line down", GridScroll::LineDown, 100, 0, 136},
        {"line down at the end", GridScroll::LineDown, max - 10, 0, max},
        {"page up", GridScroll::PageUp, 200, 0, 200 - page},
        {"page up at the top", GridScroll::PageUp, 100, 0, 0},
        {"page down", GridScroll::PageDown, 0, 0, page},
        {"page down at the end", GridScroll::PageDown, max - 1, 0, max},
        {"top", GridScroll::Top, 300, 0, 0},
        {"bottom", GridScroll::Bottom, 0, 0, max},
        {"thumb", GridScroll::ThumbTrack, 0, 123, 123},
        {"thumb beyond", GridScroll::ThumbPosition, 0, max + 50, max},
        {"end of scrolling", GridScroll::EndScroll, 77, 0, -1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.expected, g.ScrollTo((int)r.request, r.from, r.thumb, max)) << r.name;
}

TEST(IconGridLayout, HitTest)
{
    // The top margin scrolls along with the icons. With scrollY 36, y = 10 lies at 46, and (46 -
    // 4) / 36 is row 1, so icon 8; y = 0 lies at 36 and is still row 0. Columns end at 4 + 8 x 36
    // = 292, so 294 hits nothing.
    IconGridLayout g;
    ASSERT_TRUE(g.Fit(300, 200));
    struct Row {
        const char* name;
        int x, y, scrollY, images, expected;
    } rows[] = {
        {"first icon", 10, 10, 0, 20, 0},
        {"left and top edges inside", 4, 4, 0, 20, 0},
        {"the gap right of an icon", 39, 10, 0, 20, 0},
        {"the gap below an icon", 10, 39, 0, 20, 0},
        {"next cell", 40, 10, 0, 20, 1},
        {"margin left", 3, 10, 0, 20, -1},
        {"margin top", 10, 3, 0, 20, -1},
        {"right of the last column", 294, 10, 0, 20, -1},
        {"beyond the last icon", 200, 40, 0, 10, -1},
        {"scrolled by a row", 10, 10, 36, 20, 8},
        {"scrolled: the first row's lower strip at the top", 10, 0, 36, 20, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.expected, g.ImageAt(r.x, r.y, r.scrollY, r.images)) << r.name;

    int first = 0, last = 0;
    // The lower bound is exclusive: 76 is where row 2 begins, yet the last icon is 15.
    g.ImagesInRows(40, 76, 20, first, last);
    EXPECT_EQ(8, first);
    EXPECT_EQ(15, last);
    // The row has room for eight, but the range stops at the last of the three icons.
    g.ImagesInRows(0, 10, 3, first, last);
    EXPECT_EQ(0, first);
    EXPECT_EQ(2, last);
    // An empty band yields first > last, so a loop from first to last does nothing.
    g.ImagesInRows(50, 50, 20, first, last);
    EXPECT_GT(first, last);
}
