/*
 * Checks a button grid from its text configuration to the messages it posts. PartHost::AddPart
 * reads the strings into a ButtonGroup, whose geometry, colours, states and hit tests are then
 * examined directly, and later through mouse events sent to the host. Cells are numbered from 1,
 * row by row. Posted messages and outline drags are recorded in globals that outlive a test, and
 * the armed drag belongs to PartHost as a whole, so each test has to start from a known state.
 * Configured ties a host to its part, and its ok must be true before the cells are used.
 */
#include "util/Globals.h"
#include "render/ButtonGroup.h"
#include "render/CellGrid.h"
#include "render/PartHost.h"
#include "render/RenderServices.h"

#include <gtest/gtest.h>

#include <climits>

extern std::vector<RecordedPost> NativePosts;
extern int NativeOutlineDrags;

namespace {

// Only an identity for the host to compare and pass on; there is no window behind the address.
void* const kWindow = reinterpret_cast<void*>(0x1234);

// A host and one part configured from strings, as a page builds a palette.
struct Configured {
    PartHost host;
    ButtonGroup part;
    // Members are initialised in the order of declaration. This one has to stay behind host and
    // part, because its initialiser passes both to AddPart.
    bool ok;
    explicit Configured(const PartStrings& s, int key = kKeyPanelBody)
        : ok(host.AddPart(kWindow, &part, kPartButtonGrid, key, s)) {}
};

PartStrings Layout(const char* layout) {
    PartStrings s;
    s.layout = layout;
    return s;
}

class RenderCellGrid : public ::testing::Test {
protected:
    void SetUp() override {
        // Layouts are fitted into this area, so expected positions such as 1180 = 1280 - 100
        // depend on it.
        SetUsableScreenArea({0, 0, 1280, 994});
        NativePosts.clear();
    }
};

}  // namespace

TEST_F(RenderCellGrid, GridGeometryOfTheWorkedExample) {
    // The values are columns, rows, left, top, width, height and the two gaps. Across, (100 + 4) /
    // 3 gives a pitch of 34 and a cell of 30; down, (50 + 4) / 2 gives 27 and 23. The bounds end
    // at the last cell, so they are 98 wide and not 100.
    Configured c(Layout("3,2,10,10,100,50,4,4,"));
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(6, c.part.count);
    EXPECT_EQ(30, c.part.CellRect(1).Width());
    EXPECT_EQ(23, c.part.CellRect(1).Height());
    EXPECT_EQ(10 + 34, c.part.CellRect(2).left);
    EXPECT_EQ(10, c.part.CellRect(4).left);
    EXPECT_EQ(37, c.part.CellRect(4).top);
    EXPECT_EQ((PixelRect{10, 10, 10 + 3 * 34 - 4, 10 + 2 * 27 - 4}), c.part.bounds);
}

TEST_F(RenderCellGrid, LayoutNumbersTakeSpacesAndTabsBeforeThemAndSaturate) {
    // The vertical tab is not skipped as the C library's number functions would do, so that value
    // reads as 0. Too large a number saturates and is then moved on screen, to 1280 - 100 = 1180.
    struct Row {
        const char* left;
        int cellLeft;
    } rows[] = {
        {" \t10", 10}, {"\v10", 0}, {"+12x", 12}, {"99999999999", 1180}, {"-99999999999", 0},
    };
    for (const Row& r : rows) {
        Configured c(Layout((std::string("1,1,") + r.left + ",0,100,30,0,0,").c_str()));
        ASSERT_TRUE(c.ok) << r.left;
        EXPECT_EQ(r.cellLeft, c.part.CellRect(1).left) << r.left;
    }
}

TEST_F(RenderCellGrid, GridGeometryNeverInvertsOrOverflows) {
    // A grid is refused for too many cells or for cells under 10 pixels: 99 / 10 gives 9, while
    // 100 / 10 is just enough. Other extreme values are brought into range, and an accepted grid
    // lies inside the screen.
    struct Row {
        const char* name;
        int columns, rows, left, top, width, height, gapX, gapY;
        bool ok;
    } rows[] = {
        {"too many cells", 26, 10, 0, 0, 1000, 500, 0, 0, false},
        {"cells of 9 pixels", 10, 1, 0, 0, 99, 30, 0, 0, false},
        {"cells of 10 pixels", 10, 1, 0, 0, 100, 30, 0, 0, true},
        {"huge values", INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, false},
        {"huge sizes", 2, 2, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, true},
        {"negative everything", -5, -5, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, true},
        {"gap larger than the pitch", 3, 1, 0, 0, 60, 30, 500, 500, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        GridGeometry g;
        bool ok = ComputeGridGeometry(1280, 994, r.columns, r.rows, r.left, r.top, r.width, r.height,
                                      r.gapX, r.gapY, g);
        EXPECT_EQ(r.ok, ok);
        // After a refusal nothing is expected of g.
        if (!ok) continue;
        EXPECT_GE(g.bounds.left, 0);
        EXPECT_GE(g.bounds.top, 0);
        EXPECT_LE(g.bounds.right, 1280);
        EXPECT_LE(g.bounds.bottom, 994);
        for (const PixelRect& cell : g.cells) {
            EXPECT_GE(cell.Width(), 10);
            EXPECT_GE(cell.Height(), 10);
        }
    }
}

TEST_F(RenderCellGrid, LayoutNeedsExactlyEightTerminatedValues) {
    // Every value, the last one included, must be ended by a comma. An empty text is no error and
    // selects the default layout.
    struct Row {
        const char* layout;
        bool ok;
        int count;
    } rows[] = {
        {"", true, 1},                        // the default 1,1,0,0,100,30,0,0,
        {"2,2,0,0,100,60,0,0,", true, 4},
        {"2,2,0,0,100,60,0,0", false, 0},     // last value lacks its separator
        {"2,2,0,0,100,60,0,", false, 0},
        {"2,2,0,0,100,60,0,0,9,", false, 0},
        {"2,2,0,0,18,60,0,0,", false, 0},      // 9-pixel cells
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.layout);
        Configured c(Layout(r.layout));
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.ok ? &c.part : nullptr, c.host.FindByKey(kKeyPanelBody)) << "a failed part is dropped";
        if (r.ok) {
            EXPECT_EQ(r.count, c.part.count);
        }
    }
}

TEST_F(RenderCellGrid, OptionsCaptionsAndFlags) {
    PartStrings s = Layout("4,1,0,0,200,30,0,0,");
    // Shown, enabled, host face, shape and frame width come first; the seventh value is the corner
    // percentage, cut from 150 to 100. The frame of 99 is cut to 30 / 6 = 5.
    s.options = "1,0,1,2,99,1,150,";           // frame width capped at a sixth of the cell
    // "@@" inside a caption becomes a line break. The fourth cell has no entry, so its caption is
    // empty.
    s.captions = "A,B@@C,表示,";                 // 表 ends in 0x5C, never a separator
    // Flags shorter than the grid leave the remaining cells at their initial state, which is
    // present and not pressed.
    s.presentFlags = "10";
    s.pressedFlags = "10";
    Configured c(s);
    ASSERT_TRUE(c.ok);
    EXPECT_TRUE(c.part.shown);
    EXPECT_FALSE(c.part.enabled);
    EXPECT_TRUE(c.part.useHostFace);
    EXPECT_EQ(2, c.part.shape);
    EXPECT_EQ(30 / 6, c.part.frameWidth);
    EXPECT_EQ(100, c.part.cornerPercent);
    EXPECT_EQ(37, c.part.textFormat) << "omitted options keep their initial values";
    EXPECT_EQ("A", c.part.Cell(1).caption);
    EXPECT_EQ("B\r\nC", c.part.Cell(2).caption);
    EXPECT_EQ("表示", c.part.Cell(3).caption);
    EXPECT_EQ("", c.part.Cell(4).caption);
    const bool present[] = {true, false, true, true}, pressed[] = {true, false, false, false};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(present[i - 1], c.part.Cell(i).present) << i;
        EXPECT_EQ(pressed[i - 1], c.part.Cell(i).pressed) << i;
    }
}

TEST_F(RenderCellGrid, ColourTextDerivesEdgesByTheShadingRule) {
    unsigned long hi, lo;
    // For each channel 0xC0 = 192 becomes 217 for the light edge and 115 for the dark one. The
    // later edge checks rely on this pair.
    ShadeColour(0xC0C0C0, 5, hi, lo);
    EXPECT_EQ(0xD9D9D9u, hi);
    EXPECT_EQ(0x737373u, lo);

    PartStrings s = Layout("3,1,0,0,150,30,0,0,");
    // The first group gives each cell its colour set: cell 1 takes set 1, cell 2 set 7, and cell 3
    // has no entry. The following groups are the sets, counted from 0, with leading blanks and
    // tabs skipped. Inside a set the order is frame, face, text, pressed face, and so on.
    s.colourSpec = "1:7:,\t\t\t1:2:3:4:5:,  8388608:12632256:255:6356768:16777215:0:0:0:0:99999999:,";
    Configured c(s);
    ASSERT_TRUE(c.ok);
    const GridCell& a = c.part.Cell(1);  // set 1
    EXPECT_EQ(8388608u, a.frameColour);
    EXPECT_EQ(0xC0C0C0u, a.faceColour);
    EXPECT_EQ(255u, a.textColour);
    EXPECT_EQ(6356768u, a.pressedFaceColour);
    // The set has zeros in the edge positions, yet the edges hold shades of the face.
    EXPECT_EQ(0xD9D9D9u, a.topLeftColour);
    EXPECT_EQ(0x737373u, a.bottomRightColour);
    EXPECT_EQ(0xFFFFFFu, a.tenthColour) << "clamped";
    ShadeColour(6356768, 5, hi, lo);
    // For the pressed look the two shades change places, which makes the cell appear sunken.
    EXPECT_EQ(lo, a.pressedTopLeftColour);
    EXPECT_EQ(hi, a.pressedBottomRightColour);
    EXPECT_EQ(0xFFFFFFu, c.part.Cell(2).faceColour) << "set 7 does not exist: cell unchanged";
    EXPECT_EQ(2u, c.part.Cell(3).faceColour) << "missing entries mean set 0";
}

TEST_F(RenderCellGrid, SetCellColours) {
    Configured c(Layout("2,1,0,0,100,30,0,0,"));
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(0xC0C0C0u, c.part.Cell(1).faceColour) << "no colours given: the system's button colours";
    // One value out of range rejects the whole call: the valid face 0x808080 is not applied
    // either.
    c.part.SetCellColours(1, 0x1000000, 0x808080, -1, -1, -1, false);
    EXPECT_EQ(0xC0C0C0u, c.part.Cell(1).faceColour) << "a value above 0xFFFFFF changes nothing";
    c.part.SetCellColours(3, 1, 2, 3, 4, 5, false);
    EXPECT_EQ(0u, c.part.Cell(1).frameColour) << "index outside 1..count";

    // The edge values 1 and 2 have no effect here, because a given face makes both edges shades of
    // it. The last argument swaps the light and dark edge.
    c.part.SetCellColours(kAllCells, 0x0000FF, 0xC0C0C0, 0x00FF00, 1, 2, true);
    for (int i = 1; i <= 2; ++i) {
        const GridCell& g = c.part.Cell(i);
        EXPECT_EQ(0x0000FFu, g.frameColour);
        EXPECT_EQ(0xC0C0C0u, g.pressedFaceColour);
        EXPECT_EQ(0xC0C0C0u, g.pressedBottomRightColour);
        EXPECT_EQ(0x00FF00u, g.pressedTextColour);
        EXPECT_EQ(0x737373u, g.topLeftColour) << "swapped: a sunken look";
        EXPECT_EQ(0xD9D9D9u, g.bottomRightColour);
        EXPECT_EQ(0xD9D9D9u, g.pressedTopLeftColour);
    }
    // -1 leaves a colour as it is. With no face to derive from, 7 and 8 are used directly.
    c.part.SetCellColours(2, -1, -1, -1, 7, 8, false);
    EXPECT_EQ(7u, c.part.Cell(2).topLeftColour) << "without a face the edges are taken as given";
    EXPECT_EQ(0xC0C0C0u, c.part.Cell(2).faceColour);
}

TEST_F(RenderCellGrid, GrowingRepeatsTheLastCellAndShrinkingResets) {
    PartStrings s = Layout("2,2,0,0,100,60,0,0,");
    s.captions = "a,b,c,d,";
    Configured c(s);
    ASSERT_TRUE(c.ok);
    // The last cell gets its own colours and state, so that copies of it can be told from fresh
    // cells.
    c.part.SetCellColours(4, 5, 0x123456, 6, -1, -1, false);
    c.part.SetState(nullptr, 4, kStateEnabled, false, false, false);
    // -1 keeps the current value. Three rows in a height of 90 leave the cells 30 high as before.
    ASSERT_TRUE(c.part.Relayout(2, 3, -1, -1, -1, 90));
    ASSERT_EQ(6, c.part.count);
    for (int i = 5; i <= 6; ++i) {
        const GridCell& g = c.part.Cell(i);
        EXPECT_EQ("d", g.caption);
        EXPECT_EQ(0x123456u, g.faceColour);
        EXPECT_FALSE(g.enabled);
        // New cells must be marked for painting, as they have not been drawn yet.
        EXPECT_TRUE(g.dirty);
    }
    EXPECT_EQ("a", c.part.Cell(1).caption);
    EXPECT_EQ(30, c.part.CellRect(6).Height());

    ASSERT_TRUE(c.part.Relayout(2, 1, -1, -1, -1, 30));
    EXPECT_EQ(2, c.part.count);
    // Cell 4 can still be read beyond the count, but it has been reset. Otherwise the old "d"
    // would come back when the grid grows again.
    EXPECT_EQ("", c.part.Cell(4).caption);
    ASSERT_TRUE(c.part.Relayout(2, 2, -1, -1, -1, 60));
    EXPECT_EQ("b", c.part.Cell(4).caption) << "regrown within capacity: copied from the old last cell";

    EXPECT_FALSE(c.part.Relayout(20, 20, -1, -1, -1, -1));
    EXPECT_EQ(4, c.part.count) << "a refused grid changes nothing";
}

TEST_F(RenderCellGrid, RelayoutKeepsTheCurrentGaps) {
    Configured c(Layout("3,2,10,10,100,50,4,4,"));
    ASSERT_TRUE(c.ok);
    // Relayout takes no gap arguments, so the gaps have to be carried over from the current grid.
    ASSERT_TRUE(c.part.Relayout(-1, -1, 20, -1, -1, -1));
    EXPECT_EQ(4, c.part.CellRect(2).left - c.part.CellRect(1).right);
    EXPECT_EQ(4, c.part.CellRect(4).top - c.part.CellRect(1).bottom);
    EXPECT_EQ(20, c.part.bounds.left);
}

TEST_F(RenderCellGrid, ExclusivePressReleasesOnlyTheFirstOtherCell) {
    Configured c(Layout("5,1,0,0,250,30,0,0,"));
    ASSERT_TRUE(c.ok);
    // Cells 1 and 5 are pressed without the exclusive flag, which allows two pressed cells at
    // once. The exclusive press of cell 3 then clears cell 1 and stops there.
    c.part.SetState(nullptr, 1, kStatePressed, true, false, false);
    c.part.SetState(nullptr, 5, kStatePressed, true, false, false);
    c.part.SetState(nullptr, 3, kStatePressed, true, true, false);
    EXPECT_FALSE(c.part.Cell(1).pressed);
    EXPECT_TRUE(c.part.Cell(3).pressed);
    EXPECT_TRUE(c.part.Cell(5).pressed);
}

TEST_F(RenderCellGrid, HitTestingAtEdgesAndShapes) {
    PartStrings s = Layout("2,1,0,0,100,30,10,0,");   // cells (0,0,45,30) and (55,0,100,30)
    Configured c(s);
    ASSERT_TRUE(c.ok);
    ASSERT_EQ((PixelRect{55, 0, 100, 30}), c.part.CellRect(2));
    // The system test includes the left and top edges, the strict one does not: x = 55 gives 2 and
    // 0. The right edge, x = 45 for cell 1, is outside for both, and x = 50 lies in the gap.
    struct Row {
        int x, y, system, strict;
    } rows[] = {{55, 10, 2, 0}, {56, 10, 2, 2}, {50, 10, 0, 0}, {44, 10, 1, 1}, {45, 10, 0, 0}, {0, 0, 1, 0}};
    for (const Row& r : rows) {
        EXPECT_EQ(r.system, c.part.HitTest(r.x, r.y, false)) << r.x << "," << r.y;
        EXPECT_EQ(r.strict, c.part.HitTest(r.x, r.y, true)) << r.x << "," << r.y;
    }
    EXPECT_FALSE(c.part.CellHit(2, 55, 10)) << "the left edge is outside";
    EXPECT_FALSE(c.part.ShapeContains(2, 55, 10));

    // The shape is set on the part directly, and the next hit test must already follow it without
    // a new layout.
    c.part.shape = 1;  // ellipse: corners of the rectangle are outside
    EXPECT_EQ(0, c.part.HitTest(56, 1, false));
    EXPECT_EQ(0, c.part.HitTest(56, 1, true));
    EXPECT_EQ(2, c.part.HitTest(77, 15, true));
    c.part.shape = 2;
    c.part.cornerPercent = 100;
    EXPECT_EQ(0, c.part.HitTest(56, 1, true));
    EXPECT_EQ(2, c.part.HitTest(77, 1, true)) << "the straight middle of a rounded edge";
    c.part.shape = 7;
    EXPECT_EQ(0, c.part.HitTest(77, 15, true)) << "unknown shapes contain nothing";
}

TEST_F(RenderCellGrid, MarkDirtyAndOffset) {
    Configured c(Layout("2,1,0,0,100,30,0,0,"));
    ASSERT_TRUE(c.ok);
    // Cleared first, so that a flag found set below comes from MarkDirty.
    for (int i = 1; i <= 2; ++i) c.part.Cell(i).dirty = false;
    EXPECT_TRUE(c.part.MarkDirty(kAllCells, false, {60, 0, 70, 10}));
    EXPECT_FALSE(c.part.Cell(1).dirty);
    EXPECT_TRUE(c.part.Cell(2).dirty);
    EXPECT_FALSE(c.part.MarkDirty(3, true, {}));
    // The result tells that the index is valid, not that a cell was marked: it is true here
    // although the clip misses everything.
    EXPECT_TRUE(c.part.MarkDirty(1, false, {500, 500, 510, 510}));
    EXPECT_FALSE(c.part.Cell(1).dirty) << "the clip misses the part";

    // A shift of more than the screen width of 1280 is refused. INT_MIN has no positive
    // counterpart in an int, so a check by absolute value would overflow on it.
    EXPECT_FALSE(c.part.Offset(1281, 0));
    EXPECT_FALSE(c.part.Offset(0, INT_MIN));
    EXPECT_TRUE(c.part.Offset(5, 7));
    EXPECT_EQ((PixelRect{55, 7, 105, 37}), c.part.CellRect(2));
}

TEST_F(RenderCellGrid, HostRoutesPressAndReleaseToOneCell) {
    PartStrings s = Layout("3,1,0,0,150,30,0,0,");
    // Cell 2 is disabled; the presses below depend on it.
    s.enabledFlags = "101";
    Configured c(s);
    ASSERT_TRUE(c.ok);
    ButtonGroup second;
    // The refused part must not displace the registered one, which the next line looks up.
    EXPECT_FALSE(c.host.AddPart(kWindow, &second, kPartButtonGrid, kKeyPanelBody, s)) << "key taken";
    EXPECT_EQ(&c.part, c.host.FindByKey(kKeyPanelBody));

    c.host.MouseDown(kWindow, 10, 10);
    EXPECT_TRUE(c.part.Cell(1).pressed);
    // The release is at another point but still in cell 1, so it counts as a click. The message
    // carries the part's key in wParam and the cell number in lParam.
    c.host.MouseUp(kWindow, 20, 12);
    ASSERT_EQ(1u, NativePosts.size());
    EXPECT_EQ(kMsgCellReleased, NativePosts[0].message);
    EXPECT_EQ(static_cast<std::uintptr_t>(kKeyPanelBody), NativePosts[0].wParam);
    EXPECT_EQ(1, NativePosts[0].lParam);
    EXPECT_FALSE(c.part.Cell(1).pressed);

    // The record grows until it is cleared, and the empty checks below need a fresh one.
    NativePosts.clear();
    c.host.MouseDown(kWindow, 60, 10);  // cell 2 is disabled
    // 0 means that no cell is held, so the following release has nothing to report.
    EXPECT_EQ(0, c.host.PressedCell());
    c.host.MouseUp(kWindow, 60, 10);
    EXPECT_TRUE(NativePosts.empty());

    c.host.MouseDown(kWindow, 110, 10);
    EXPECT_TRUE(c.part.Cell(3).pressed);
    c.host.MouseUp(kWindow, 40, 10);    // released over another cell
    EXPECT_TRUE(NativePosts.empty());
    EXPECT_FALSE(c.part.Cell(3).pressed) << "the look is released";
    c.host.MouseDown(kWindow, 110, 10);
    // x = 100 is the left edge of cell 3, which counts as outside on release, so no message is
    // posted.
    c.host.MouseUp(kWindow, 100, 10);   // on the cell's left edge
    EXPECT_TRUE(NativePosts.empty());
}

TEST_F(RenderCellGrid, WindowDragStartsPastTheThreshold) {
    Configured c(Layout("1,1,0,0,100,30,0,0,"));
    ASSERT_TRUE(c.ok);
    // The fixture clears only the posts, so this counter is reset here.
    NativeOutlineDrags = 0;
    // The first call arms the drag at (50, 10) and starts nothing. A move of 2 pixels each way is
    // still too small, and 3 pixels down starts it.
    c.host.DragMove(true, kWindow, 50, 10, kDragMove);
    c.host.DragMove(false, kWindow, 52, 12, 0);
    EXPECT_EQ(0, NativeOutlineDrags);
    EXPECT_TRUE(PartHost::DragArmed());
    c.host.DragMove(false, kWindow, 52, 13, 0);
    EXPECT_EQ(1, NativeOutlineDrags);
    EXPECT_FALSE(PartHost::DragArmed());
    ASSERT_EQ(1u, NativePosts.size());
    EXPECT_EQ(kMsgWindowDragged, NativePosts[0].message);
    EXPECT_EQ(kDragMoved, NativePosts[0].wParam);
    // lParam holds the address of a rectangle and not its values, so the rectangle must still
    // exist when the message is read.
    EXPECT_EQ((PixelRect{10, 20, 110, 220}), *reinterpret_cast<const PixelRect*>(NativePosts[0].lParam));

    c.host.DragMove(true, kWindow, 50, 10, kDragResize);
    // Each move is one pixel from the start, below the threshold. The tenth gives the drag up, so
    // the long move that follows starts nothing and the count stays at 1.
    for (int i = 0; i < 10; ++i) c.host.DragMove(false, kWindow, 51, 11, 0);
    EXPECT_FALSE(PartHost::DragArmed()) << "ten small moves disarm";
    c.host.DragMove(false, kWindow, 90, 90, 0);
    EXPECT_EQ(1, NativeOutlineDrags);
}
