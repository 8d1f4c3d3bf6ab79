// The background left to fill around cells that a paint covers: every
// point of the area outside the cells is in some gap, no gap reaches into
// a cell, and layouts that are no grid give no gaps (the caller fills all).
#include "render/GridGaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A grid of w x h cells at (x, y) with the given gaps; skip lists the
// cells (row-major from 0) that are left out.
std::vector<PixelRect> Grid(int x, int y, int columns, int rows, int w, int h, int gapX, int gapY,
                            std::vector<int> skip = {}) {
    std::vector<PixelRect> cells;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int n = r * columns + c;
            if (std::find(skip.begin(), skip.end(), n) != skip.end()) continue;
            const int left = x + c * (w + gapX), top = y + r * (h + gapY);
            cells.push_back({left, top, left + w, top + h});
        }
    return cells;
}

bool In(const std::vector<PixelRect>& rects, int px, int py) {
    for (const PixelRect& r : rects)
        if (r.Contains(px, py)) return true;
    return false;
}

TEST(RenderGridGaps, GapsAreExactlyTheAreaOutsideTheCells) {
    struct Case {
        const char* name;
        PixelRect area;
        std::vector<PixelRect> cells;
    };
    const Case cases[] = {
        {"full grid", {0, 0, 60, 50}, Grid(3, 4, 4, 3, 10, 12, 3, 2)},
        {"last row part filled", {0, 0, 60, 50}, Grid(3, 4, 4, 3, 10, 12, 3, 2, {9, 10, 11})},
        {"cells missing inside", {0, 0, 60, 50}, Grid(3, 4, 4, 3, 10, 12, 3, 2, {0, 5, 6})},
        {"no gaps between cells", {0, 0, 40, 40}, Grid(2, 2, 3, 3, 10, 10, 0, 0, {4})},
        {"area cuts through cells", {8, 9, 30, 31}, Grid(3, 4, 4, 3, 10, 12, 3, 2, {7})},
        {"cells beyond the area", {0, 0, 20, 20}, Grid(-15, -15, 5, 5, 10, 10, 2, 2)},
        {"one cell", {0, 0, 30, 30}, {{5, 5, 25, 12}}},
        {"no cells", {0, 0, 10, 10}, {}},
        {"empty and repeated cells", {0, 0, 40, 40}, {{5, 5, 15, 15}, {5, 5, 15, 15}, {20, 20, 20, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PixelRect> gaps;
        ASSERT_TRUE(GapsAroundCells(c.area, c.cells, gaps));
        for (const PixelRect& g : gaps) {
            EXPECT_FALSE(g.IsEmpty());
            EXPECT_TRUE(g.left >= c.area.left && g.top >= c.area.top && g.right <= c.area.right &&
                        g.bottom <= c.area.bottom);
        }
        for (int y = c.area.top - 2; y < c.area.bottom + 2; ++y)
            for (int x = c.area.left - 2; x < c.area.right + 2; ++x) {
                const bool want = c.area.Contains(x, y) && !In(c.cells, x, y);
                ASSERT_EQ(want, In(gaps, x, y)) << "at " << x << "," << y;
            }
    }
}

TEST(RenderGridGaps, LayoutsThatAreNoGridAreLeftToAWholeFill) {
    struct Case {
        const char* name;
        std::vector<PixelRect> cells;
    };
    std::vector<PixelRect> diagonal;
    for (int i = 0; i < 12; ++i) diagonal.push_back({i * 3, i * 3, i * 3 + 2, i * 3 + 2});
    const Case cases[] = {
        {"columns overlap", {{0, 0, 10, 10}, {5, 12, 15, 20}}},
        {"rows overlap", {{0, 0, 10, 10}, {12, 5, 20, 15}}},
        {"cells of two sizes in a column", {{0, 0, 10, 10}, {0, 12, 12, 20}}},
        {"far more crossings than cells", diagonal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PixelRect> gaps{{1, 1, 2, 2}};
        EXPECT_FALSE(GapsAroundCells({0, 0, 40, 40}, c.cells, gaps));
        EXPECT_TRUE(gaps.empty());
    }
}

}  // namespace
