/*
 * Checks the arithmetic that turns a panel's design into button sizes, a grid and a window size. A
 * request is clamped and completed into a LayoutMetrics, either from explicit values or from a
 * window size, and StoreMetrics then takes it over into the PanelLayout with the values derived
 * from it. The usable screen area is global state that limits the results, so it has to be set
 * before a layout is computed. Extreme integers run through most tests to show that clamping comes
 * before any arithmetic that could overflow.
 */
#include "util/Globals.h"
#include "render/PanelLayout.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

class LayoutPanel : public ::testing::Test {
protected:
    // Some tests change the global screen area and leave it changed; setting it before each test
    // keeps them independent of their order.
    void SetUp() override { SetUsableScreenArea({0, 0, 1280, 994}); }
};

}  // namespace

TEST_F(LayoutPanel, TypeTableAndAdjustments) {
    struct Row {
        const char* name;
        // The request as passed in; the fields of the next line are the results. The gap is
        // spacing percent of the final height, rounded down: 26 at 5 percent gives 1, and 40 at 20
        // percent gives 8. In the last row the height is cut to 160 and the spacing to 20, hence
        // 32.
        int height, shape, type, corner, spacing, form, stretch;
        int buttonHeight, buttonWidth, gap, iconCode, margin, shapeOut;
    } rows[] = {
        {"text, ellipse", 18, 1, 0, 0, 5, 0, 10, 18, 99, 0, 15, 2, 1},
        {"text, square, menu form", 10, 0, 0, 0, 10, 1, 10, 16, 96, 1, 7, 2, 0},
        {"icon, rounded 100", 50, 2, 1, 100, 10, 0, 10, 50, 50, 5, 1040, 2, 2},
        {"icon, rounded clamped up to 30", 200, 2, 1, 5, 0, 0, 10, 160, 160, 0, 1030, 3, 2},
        {"icon beside text, rounded", 26, 2, 2, 50, 5, 0, 20, 26, 286, 1, 8120, 2, 2},
        {"icon beside text, float form", 40, 1, 2, 0, 20, 2, 10, 40, 200, 8, 15130, 4, 1},
        {"icon above text refuses the ellipse", 50, 1, 3, 0, 5, 0, 10, 50, 50, 2, 12192, 2, 2},
        {"out-of-range values are clamped", INT_MAX, 9, 9, 999, 999, 9, 999, 160, 160 * 4, 32, 12192, 5, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PanelLayout p;
        LayoutMetrics m;
        // Has to run first: it clamps the request into m, from which ComputeSizes works out the
        // sizes. The margin goes into p instead of m, so it is read from there below.
        p.TypeMetrics(m, r.height, r.shape, r.type, r.corner, 0, r.spacing, r.form, r.stretch);
        PanelLayout::ComputeSizes(m);
        EXPECT_EQ(r.buttonHeight, m.buttonHeight);
        EXPECT_EQ(r.buttonWidth, m.buttonWidth);
        EXPECT_EQ(r.gap, m.gap);
        EXPECT_EQ(r.iconCode, m.iconCode);
        EXPECT_EQ(r.margin, p.margin);
        EXPECT_EQ(r.shapeOut, m.shape);
    }
}

TEST_F(LayoutPanel, HeightFollowsTheTypeBackAndForth) {
    // The arguments are the height, the old type and the new type. An icon alone is twice as high
    // as one beside text, so 26 becomes 52, and the next line halves it again.
    EXPECT_EQ(52, PanelLayout::HeightForType(26, 2, 1));
    EXPECT_EQ(26, PanelLayout::HeightForType(52, 1, 2));
    EXPECT_EQ(160, PanelLayout::HeightForType(100, 0, 3));
    EXPECT_EQ(14, PanelLayout::HeightForType(20, 3, 0));
    // The limit of 160 must hold without the scaling overflowing on the way.
    EXPECT_EQ(160, PanelLayout::HeightForType(INT_MAX, 0, 1));
}

TEST_F(LayoutPanel, WindowExtrasAndFirstButton) {
    PanelLayout p;
    p.margin = 2;
    p.captionHeight = 18;
    p.gap = 1;
    EXPECT_EQ((2 + 1 + 2) * 2 + 1, p.ExtrasFor(1).width);
    // With the title bar this is 31. Below, hiding the bar takes off its 18 pixels and 2 more,
    // while the panel frame adds 1, which leaves 12. The top of the button area goes from 25 to 6
    // in the same way.
    EXPECT_EQ(18 + 2 + 4 + 4 + 2 + 1, p.ExtrasFor(1).height);
    EXPECT_EQ(5, p.ButtonAreaLeft());
    EXPECT_EQ(5 + 2 + 18, p.ButtonAreaTop());
    p.panelFrame = 1;
    p.titleBarShown = false;
    EXPECT_EQ((2 + 1 + 2) * 2 + 2, p.ExtrasFor(1).width);
    EXPECT_EQ(4 + 4 + 2 + 2, p.ExtrasFor(1).height);
    EXPECT_EQ(6, p.ButtonAreaTop());
}

TEST_F(LayoutPanel, TrimGridAndChooseGrid) {
    struct Row {
        // Surplus rows or columns go, but all buttons still fit: 11 in 2 x 10 need six rows, in 10
        // x 2 six columns. A grid keeps at least two cells, so one button gets 1 x 2, and a
        // request too large both ways ends as one column.
        int count, columns, rows, outColumns, outRows;
    } rows[] = {
        {11, 2, 10, 2, 6}, {11, 10, 2, 6, 2}, {5, 9, 1, 5, 1}, {1, 9, 1, 1, 2},
        {5, 1, 9, 1, 5}, {2, 1, 1, 1, 2}, {13, 100, 100, 1, 13},
    };
    for (const Row& r : rows) {
        // Copies, because TrimGrid changes its arguments in place and the messages below print the
        // original request.
        int c = r.columns, rr = r.rows;
        PanelLayout::TrimGrid(r.count, c, rr);
        EXPECT_EQ(r.outColumns, c) << r.count << " " << r.columns << "x" << r.rows;
        EXPECT_EQ(r.outRows, rr) << r.count << " " << r.columns << "x" << r.rows;
    }
    int c = 0, r = 0;
    PanelLayout::ChooseGrid(12, 250, 100, 1.0f, c, r);   // 2.5 button widths per height
    // 6 x 2 has a ratio of 3, closer to the wanted 2.5 than 4 x 3 with 1.33.
    EXPECT_EQ(6, c);
    EXPECT_EQ(2, r);
    // Negative sizes and a zero width factor must neither divide by zero nor give a grid too small
    // for the 12 buttons.
    PanelLayout::ChooseGrid(12, -50, INT_MIN, 0.0f, c, r);
    EXPECT_GE(c * r, 12);
}

TEST_F(LayoutPanel, FitShrinksButtonsOrReshapesTheGrid) {
    SetUsableScreenArea({0, 0, 300, 994});
    PanelLayout p;
    p.cellCount = 11;
    LayoutMetrics m;
    // Ten text buttons in one row do not fit 300 pixels even at the
    // smallest height: with keepSize the grid takes a second row.
    ASSERT_TRUE(p.ComputeLayout(m, true, 11, 1, 16, 0, 0, 0, 0, 5, 0, 10));
    EXPECT_GE(m.rows, 2);
    EXPECT_LT(p.WindowWidth(m), 300);
    EXPECT_GE(m.columns * m.rows, 11);

    // The wide screen has to be back before the second call; on 300 pixels a single row could not
    // fit at any height.
    SetUsableScreenArea({0, 0, 1280, 994});
    ASSERT_TRUE(p.ComputeLayout(m, false, 11, 1, 30, 0, 0, 0, 0, 5, 0, 10));
    // The requested single row is kept here and the height gives way, the reverse of the keepSize
    // case above.
    EXPECT_EQ(1, m.rows);
    EXPECT_LT(m.buttonHeight, 30) << "without keepSize the buttons shrink instead";
}

TEST_F(LayoutPanel, AbsurdValuesGiveASaneLayout) {
    struct Row {
        const char* name;
        int screenW, screenH, cellCount, columns, rows, height;
    } rows[] = {
        {"huge request", 1280, 994, 180, INT_MAX, INT_MAX, INT_MAX},
        {"negative request", 1280, 994, 180, INT_MIN, INT_MIN, INT_MIN},
        {"smallest screen", 200, 200, 180, 100, 100, 160},
        {"smallest screen, few buttons", 200, 200, 2, 1, 1, 160},
        {"wide screen", 100000, 200, 180, 1, 100, 160},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUsableScreenArea({0, 0, r.screenW, r.screenH});
        PanelLayout p;
        p.cellCount = r.cellCount;
        p.buttonType = 3;
        LayoutMetrics m;
        // False means that no layout fits this screen. That is an allowed answer, and m then holds
        // nothing worth checking.
        if (!p.ComputeLayout(m, false, r.columns, r.rows, r.height, -1, -1, -1, -1, -1, -1, -1)) continue;
        EXPECT_GE(m.columns * m.rows, r.cellCount);
        // The grid stays at 250 cells or fewer even when INT_MAX columns and rows are asked for,
        // so the product itself cannot overflow.
        EXPECT_LE(m.columns * m.rows, 250);
        // Strictly smaller than the usable area, which ScreenArea holds since the call to
        // SetUsableScreenArea above.
        EXPECT_LT(p.WindowWidth(m), ScreenArea.width);
        EXPECT_LT(p.WindowHeight(m), ScreenArea.height);
        EXPECT_GE(m.buttonHeight, m.minHeight);
    }
    SetUsableScreenArea({0, 0, 1280, 994});
    PanelLayout p;
    p.cellCount = 50;
    LayoutMetrics m;
    for (int size : {INT_MIN, -1, 0, 15, 100000, INT_MAX}) {
        SCOPED_TRACE(size);
        // A count of -1 keeps the panel's own 50 cells, as the next check shows; it is not treated
        // like the out-of-range 5000 below.
        ASSERT_TRUE(p.LayoutForWindowSize(size, size, -1, m));
        EXPECT_GE(m.columns * m.rows, 50);
        EXPECT_LT(p.WindowWidth(m), 1280);
        EXPECT_LT(p.WindowHeight(m), 994);
    }
    EXPECT_TRUE(p.LayoutForWindowSize(300, 300, 5000, m)) << "a count out of range becomes 2";
    EXPECT_EQ(2, p.cellCount);
}

TEST_F(LayoutPanel, DerivedValuesOfTheForms) {
    struct Row {
        const char* name;
        int form, type, shape, height;
        // Taller buttons get a thicker edge: a text button has 1 at height 21 and 2 at 40. Only
        // the float form casts a shadow, and the menu form is flat, with all three values 0.
        int edge, shadow, pressOffset;
    } rows[] = {
        {"button form, text", 0, 0, 0, 21, 1, 0, 1},
        {"button form, text, tall", 0, 0, 0, 40, 2, 0, 2},
        {"button form, icon", 0, 1, 0, 50, 1, 0, 1},
        {"button form, ellipse", 0, 2, 1, 26, 2, 0, 2},
        {"menu form", 1, 2, 0, 40, 0, 0, 0},
        {"float form, text", 2, 0, 0, 40, 2, 5, 2},
        {"float form, low", 2, 0, 0, 18, 1, 3, 1},
        {"float form, icon", 2, 1, 0, 48, 1, 4, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PanelLayout p;
        LayoutMetrics m;
        // Filled by hand instead of by ComputeLayout, so the derived values depend on these four
        // fields and the defaults alone.
        m.buttonHeight = r.height;
        m.form = r.form;
        m.type = r.type;
        m.shape = r.shape;
        p.StoreMetrics(m);
        EXPECT_EQ(r.edge, p.edgeWidth);
        EXPECT_EQ(r.shadow, p.shadowDepth);
        EXPECT_EQ(r.pressOffset, p.pressOffset);
    }
    PanelLayout p;
    // current alone does not describe the whole look, so the sizes, type and icon fields are
    // copied over from p. Only then does StoreMetrics compare equal and report no change.
    LayoutMetrics m = p.current;
    m.buttonHeight = p.buttonHeight;
    m.buttonWidth = p.buttonWidth;
    m.type = p.buttonType;
    m.iconShown = p.iconShown;
    m.iconCode = p.iconCode;
    EXPECT_FALSE(p.StoreMetrics(m)) << "the same look";
    // One differing design field is enough for StoreMetrics to report a new look.
    m.spacing = 10;
    EXPECT_TRUE(p.StoreMetrics(m));
}

TEST_F(LayoutPanel, CaptionMetrics) {
    PanelLayout p;
    // The caption height is held between 12 and 50. A font height of 0 is replaced by -8 and
    // INT_MIN by -10, while a usable value such as -12 is kept.
    p.SetCaptionMetrics(19, 0);
    EXPECT_EQ(19, p.captionHeight);
    EXPECT_EQ(-8, p.captionFontHeight);
    p.SetCaptionMetrics(5, INT_MIN);
    EXPECT_EQ(12, p.captionHeight);
    EXPECT_EQ(-10, p.captionFontHeight);
    p.SetCaptionMetrics(INT_MAX, -12);
    EXPECT_EQ(50, p.captionHeight);
    EXPECT_EQ(-12, p.captionFontHeight);
}

// A panel saved with some design is read back as its design fields only;
// the values derived from them must be those the saved layout had.
TEST_F(LayoutPanel, DesignReadBackDerivesTheSavedValues) {
    struct Row {
        const char* name;
        int type, shape, corner, form, stretch, spacing, height, cells;
    } rows[] = {
        {"icon beside text, rounded, float form, stretch 1.2", 2, 2, 30, 2, 12, 5, 39, 7},
        {"text, menu form, stretch 2", 0, 0, 0, 1, 20, 10, 30, 12},
        {"icon, ellipse, spacing 20", 1, 1, 0, 0, 10, 20, 60, 9},
        {"icon above text, stretch 4", 3, 2, 50, 0, 40, 0, 70, 4},
        {"the standard look", 2, 0, 0, 0, 12, 5, 26, 6},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PanelLayout saved;
        saved.cellCount = r.cells;
        LayoutMetrics m;
        ASSERT_TRUE(saved.ComputeLayout(m, false, 1, r.cells, r.height, r.shape, r.type, r.corner, 0, r.spacing,
                                        r.form, r.stretch));
        // The layout must be stored before the window is measured and the fields are copied, since
        // both read from saved.
        saved.StoreMetrics(m);
        const int width = saved.WindowWidth(m), height = saved.WindowHeight(m);

        PanelLayout read;   // what a panel file gives back
        // widthFactor, gap and buttonWidth are deliberately not copied: DeriveFromDesign has to
        // work them out, and the checks compare them with the saved ones.
        read.buttonType = saved.buttonType;
        read.columns = saved.columns;
        read.rows = saved.rows;
        read.buttonHeight = saved.buttonHeight;
        read.spacing = saved.spacing;
        read.shape = saved.shape;
        read.cornerPercent = saved.cornerPercent;
        read.panelForm = saved.panelForm;
        read.stretch = saved.stretch;
        read.margin = saved.margin;
        read.cellCount = r.cells;
        read.DeriveFromDesign();
        EXPECT_FLOAT_EQ(saved.widthFactor, read.widthFactor);
        EXPECT_EQ(saved.gap, read.gap);
        EXPECT_EQ(saved.buttonWidth, read.buttonWidth);
        // Fitting a grid to the rectangle counts the gaps as button size;
        // with gaps of a pixel the same layout comes back.
        if (saved.gap > 1) continue;
        LayoutMetrics back;
        // The round trip: the saved window's size goes in, and the same button height and grid
        // must come out.
        ASSERT_TRUE(read.LayoutForWindowSize(width, height, r.cells, back));
        EXPECT_EQ(m.buttonHeight, back.buttonHeight);
        EXPECT_EQ(m.columns, back.columns);
        EXPECT_EQ(m.rows, back.rows);
        // Measured with read's own margins and frame, so a derived value that differs from the
        // saved one would show here too.
        EXPECT_EQ(width, read.WindowWidth(back));
        EXPECT_EQ(height, read.WindowHeight(back));
    }
}
