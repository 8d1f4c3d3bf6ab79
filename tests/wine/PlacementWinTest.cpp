/*
 * Applies the window placement, window state and list box helpers to real windows and compares the
 * rectangles Windows then reports with fixed numbers. The base fixture pins the global usable area
 * and turns its refreshing off, so the expected edges can be worked out by hand from that area,
 * the window sizes and the pointer. A derived fixture adds a parent window with a list box and a
 * button for the helpers that work on controls. Within a test the steps build on each other: a
 * window keeps the place and size the step before gave it.
 */
#include "FrameworkTestSupport.h"

#include "services/Placement.h"
#include "framework/ListBox.h"
#include "framework/Window.h"
#include "util/LineList.h"

#include <gtest/gtest.h>

namespace {

constexpr wchar_t kClass[] = L"ZvPlacementTestWindow";

// Real windows placed against a fixed usable area of 1280 x 994.
class PlacementWin : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Off before the area is set, so a refresh cannot replace the fixed numbers the tests
        // count on.
        SetScreenAreaRefresh(false);
        savedArea_ = ScreenArea;
        SetUsableScreenArea({0, 0, 1280, 994});
        // Windows takes a system colour as a class brush when it is passed as the colour index
        // plus one.
        ASSERT_TRUE(fw::RegisterWindowClass(kClass, 0, (HBRUSH)(COLOR_WINDOW + 1)));
    }
    void TearDown() override
    {
        SetScreenAreaRefresh(true);
        ScreenArea = savedArea_;
    }
    UsableScreenArea savedArea_;

    HWND Make(fw::Window& w, int x, int y, int cx, int cy, DWORD style = WS_POPUP | WS_VISIBLE)
    {
        // EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns one. After a failed create the test goes on with the handle it
        // has.
        EXPECT_TRUE(w.Create(kClass, style, 0, fw::MakeRect(x, y, cx, cy), nullptr));
        return w.Handle();
    }
};

RECT RectOf(HWND hwnd)
{
    RECT r = {};
    GetWindowRect(hwnd, &r);
    return r;
}

// RECT has no comparison operator; comparing text also prints all four edges when a check fails.
std::string Show(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom) + ")";
}

// Takes four edges, unlike fw::MakeRect, which takes a corner and a size.
RECT R(int l, int t, int r, int b)
{
    return RECT{l, t, r, b};
}

} // namespace

TEST_F(PlacementWin, WindowStates)
{
    // The states checked here are -1 for no window, 0 normal, 1 minimised and 2 maximised. A
    // destroyed window's handle gives -1 just as null does.
    EXPECT_EQ(-1, WindowState(nullptr));
    fw::Window w;
    HWND hwnd = Make(w, 100, 100, 200, 150, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    EXPECT_EQ(hwnd, WindowExists(hwnd));
    EXPECT_EQ(hwnd, WindowVisible(hwnd));
    EXPECT_EQ(0, WindowState(hwnd));
    EXPECT_TRUE(WindowNormal(hwnd));

    ShowWindow(hwnd, SW_MINIMIZE);
    EXPECT_EQ(1, WindowState(hwnd));
    EXPECT_FALSE(WindowNormal(hwnd));
    // A minimised window has no position worth keeping, so the saved rectangle is empty, and
    // RestorePosition below ignores an empty one.
    EXPECT_TRUE(IsEmptyRect(SavePosition(hwnd)));
    // An empty saved rectangle moves nothing.
    ShowWindow(hwnd, SW_RESTORE);
    RECT before = RectOf(hwnd);
    RestorePosition(hwnd, ScreenRect{0, 0, 0, 0});
    EXPECT_EQ(Show(before), Show(RectOf(hwnd)));

    ShowWindow(hwnd, SW_MAXIMIZE);
    EXPECT_EQ(2, WindowState(hwnd));
    ScreenRect saved = SavePosition(hwnd);
    RECT maxed = RectOf(hwnd);
    // A maximised window is saved 10 pixels inside its real edges: a left edge of -4 is stored as
    // 6.
    EXPECT_EQ(maxed.left + 10, saved.left);
    EXPECT_EQ(maxed.bottom - 10, saved.bottom);
    // Only normal windows are sized to the screen.
    SizeToScreen(hwnd, 0.5, 0.5, ScreenRect{});
    EXPECT_EQ(Show(maxed), Show(RectOf(hwnd)));

    // Kept as a plain value, since the handle has to be tried again after the window is gone.
    HWND gone = hwnd;
    w.Destroy();
    EXPECT_EQ(nullptr, WindowExists(gone));
    EXPECT_EQ(-1, WindowState(gone));
}

TEST_F(PlacementWin, PlacementAtAndNearThePointer)
{
    fw::Window w, other;
    HWND hwnd = Make(w, 0, 0, 200, 100);
    HWND beside = Make(other, 500, 350, 300, 200);

    SetCursorPos(640, 480);
    // With true the top-left corner goes to the pointer: 640 + 200 = 840 and 480 + 100 = 580. With
    // false the window is centred there: 640 - 100 = 540 and 480 - 50 = 430.
    PlaceAtPointer(hwnd, true);
    EXPECT_EQ(Show(R(640, 480, 840, 580)), Show(RectOf(hwnd)));
    PlaceAtPointer(hwnd, false);
    EXPECT_EQ(Show(R(540, 430, 740, 530)), Show(RectOf(hwnd)));
    SetCursorPos(1270, 990);
    PlaceAtPointer(hwnd, false);
    // Centred, it would span 1170 to 1370 and 940 to 1040. It is moved back whole, to 1280 - 200 =
    // 1080 and 994 - 100 = 894, and keeps its size.
    EXPECT_EQ(Show(R(1080, 894, 1280, 994)), Show(RectOf(hwnd)));

    // Top-left at the pointer less (10, 10), then off the other window.
    SetCursorPos(560, 400);
    PlaceNearPointer(hwnd, beside, 10, 10);
    // The corner would be (550, 390), over the other window, which spans 500 to 800 across and 350
    // to 550 down. The window moves to 5 pixels past the right edge, 805, and keeps its top.
    EXPECT_EQ(Show(R(805, 390, 1005, 490)), Show(RectOf(hwnd)));

    PlaceOnWindow(hwnd, beside, 20);
    // 20 pixels right of the other window's edge at 800, with the tops level at 350.
    EXPECT_EQ(Show(R(820, 350, 1020, 450)), Show(RectOf(hwnd)));

    PointerToCentre(beside);
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(650, p.x);
    EXPECT_EQ(450, p.y);
}

TEST_F(PlacementWin, RememberedAndScreenSizedRectangles)
{
    fw::Window w;
    HWND hwnd = Make(w, 10, 10, 300, 200);
    // Only the corner of the remembered rectangle counts, not its 1 x 1 size: the window stays 300
    // x 200, and 5000 is cut to 1280 - 300 = 980.
    RestorePosition(hwnd, ScreenRect{5000, 40, 5001, 41});
    EXPECT_EQ(Show(R(980, 40, 1280, 240)), Show(RectOf(hwnd)));
    SizeToScreen(hwnd, 1.5, 0.5, ScreenRect{});  // 1.5 counts as 0.7
    // The width is 1280 * 0.7 = 896 and the height 994 * 0.5 = 497. Centred, left is (1280 - 896)
    // / 2 = 192 and top 497 / 2 = 248, rounded down.
    EXPECT_EQ(Show(R(192, 248, 1088, 745)), Show(RectOf(hwnd)));
    // A rectangle that is not empty overrides the fractions: its 300 x 200 size is used, and it is
    // shifted back inside the area.
    SizeToScreen(hwnd, 0.5, 0.5, ScreenRect{1200, 900, 1500, 1100});
    EXPECT_EQ(Show(R(980, 794, 1280, 994)), Show(RectOf(hwnd)));

    SetWindowPos(hwnd, nullptr, 1203, 54, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The 10 is a grid step: top 54 drops to 50. Left 1203 ends at 980, where the 300 pixels just
    // fit.
    PlaceAndKeep(hwnd, 10);
    EXPECT_EQ(Show(R(980, 50, 1280, 250)), Show(RectOf(hwnd)));
    ScreenRect given{-50, 16, 250, 216};
    // Step 0 leaves the top at 16 unrounded, and the left edge of -50 is brought to 0 with the
    // width unchanged.
    PlaceAndKeep(hwnd, 0, &given);
    EXPECT_EQ(Show(R(0, 16, 300, 216)), Show(RectOf(hwnd)));
}

TEST_F(PlacementWin, CoveredOnlyByAVisibleWindowAbove)
{
    fw::Window low, high, away;
    HWND lower = Make(low, 100, 100, 200, 200);
    HWND upper = Make(high, 250, 250, 200, 200);
    HWND apart = Make(away, 700, 100, 100, 100);
    // Changes only the stacking order. upper shares the square from 250 to 300 with lower, while
    // apart is raised above both but touches neither, so being higher alone does not count as
    // covering.
    SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(apart, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_TRUE(CoveredByHigherWindow(lower));
    EXPECT_FALSE(CoveredByHigherWindow(upper));
    ShowWindow(upper, SW_HIDE);
    EXPECT_FALSE(CoveredByHigherWindow(lower));
    EXPECT_FALSE(CoveredByHigherWindow(nullptr));
}

TEST_F(PlacementWin, MinMaxInfoLimitsToTheArea)
{
    MINMAXINFO info = {};
    // The minimum width 5 is raised to 20 and the maximum 4000 cut to the area's 1280. The
    // maximised position centres the maximum size: (994 - 600) / 2 = 197.
    MinMaxInfo(info, 5, 300, 4000, 600);
    EXPECT_EQ(20, info.ptMinTrackSize.x);
    EXPECT_EQ(300, info.ptMinTrackSize.y);
    EXPECT_EQ(1280, info.ptMaxSize.x);
    EXPECT_EQ(600, info.ptMaxTrackSize.y);
    EXPECT_EQ(0, info.ptMaxPosition.x);
    EXPECT_EQ(197, info.ptMaxPosition.y);
}

namespace {

enum { kList = 201, kButton = 202 };

class PlacementList : public PlacementWin {
protected:
    void SetUp() override
    {
        // Comes first because Make needs the window class that the base registers.
        PlacementWin::SetUp();
        Make(parent_, 50, 50, 400, 300);
        // LBS_NOINTEGRALHEIGHT stops the list box from trimming its height to whole rows, so its
        // exact rectangle can be checked later.
        list_ = CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 10, 20, 200, 150,
                                parent_.Handle(), (HMENU)kList, GetModuleHandleW(nullptr), nullptr);
        button_ = CreateWindowExW(0, L"BUTTON", L"b", WS_CHILD | WS_VISIBLE, 250, 30, 60, 20,
                                  parent_.Handle(), (HMENU)kButton, GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(list_ && button_);
    }
    fw::Window parent_;
    HWND list_ = nullptr, button_ = nullptr;
};

} // namespace

TEST_F(PlacementList, AddLinesSkipsExactDuplicatesAndStopsAtTheLimit)
{
    LineList lines;
    for (const char* l : {"表示", "Abc", "abc", "ソフト", "d", "e"})
        lines.Add(l);
    fw::ListBox box(list_);
    box.Add("Abc");
    // "abc" differs from "Abc" in its bytes, though the box's search ignores case.
    EXPECT_EQ(3, ListAddLines(list_, lines, 1, 4, 10, true));
    EXPECT_EQ(4, box.Count());
    EXPECT_EQ("abc", box.ItemText(2));
    // The range 0 to 99 is cut to the lines that exist. With the duplicate check off, 表示 goes in a
    // second time, and the limit of 5 items stops the rest.
    EXPECT_EQ(1, ListAddLines(list_, lines, 0, 99, 5, false));  // the limit is 5 items
    EXPECT_EQ(5, box.Count());
    EXPECT_EQ("表示", box.ItemText(4));

    // Five items have indexes 0 to 4, so 5 is out of range and answers -1.
    EXPECT_EQ(-1, ListSelectIndex(list_, 5));
    EXPECT_EQ(3, ListSelectIndex(list_, 3));
    std::string text;
    EXPECT_EQ(3, ListSelectedText(list_, text));
    EXPECT_EQ("ソフト", text);
    EXPECT_TRUE(ListHasItems(list_));
    // A frozen list counts as having no items, and after the thaw nothing is selected:
    // ListSelectedText answers -1 and clears the string that still held ソフト.
    ListFreeze(list_, true);
    EXPECT_FALSE(ListHasItems(list_));
    ListThaw(list_);
    EXPECT_EQ(-1, ListSelectedText(list_, text));
    EXPECT_EQ("", text);
}

TEST_F(PlacementList, ItemAtPointIsStrictlyInside)
{
    fw::ListBox box(list_);
    box.Add("one");
    box.Add("two");
    RECT second;
    ASSERT_TRUE(box.ItemRect(1, second));
    POINT inside = {second.left + 5, (second.top + second.bottom) / 2};
    // PtInRect would count a point on the top edge as inside the row; ListItemAtPoint does not.
    POINT onEdge = {second.left + 5, second.top};
    POINT below = {5, second.bottom + 40};
    EXPECT_EQ(1, ListItemAtPoint(list_, inside, false));
    EXPECT_EQ(-1, ListItemAtPoint(list_, onEdge, false));
    EXPECT_EQ(-1, ListItemAtPoint(list_, below, false));
    // With true the item under the point must also be the selected one, so the same point is found
    // only after Select(1).
    EXPECT_EQ(-1, ListItemAtPoint(list_, inside, true));  // nothing selected
    box.Select(1);
    EXPECT_EQ(1, ListItemAtPoint(list_, inside, true));
}

TEST_F(PlacementList, ControlsByIdInClientCoordinates)
{
    HWND parent = parent_.Handle();
    EXPECT_EQ(Show(R(250, 30, 310, 50)), Show(ControlRect(parent, kButton)));
    EXPECT_TRUE(PointInControl(parent, kButton, POINT{260, 40}));
    EXPECT_FALSE(PointInControl(parent, kButton, POINT{10, 10}));
    EXPECT_FALSE(PointInControl(parent, 999, POINT{260, 40}));
    // The 2 x 1 size asked for is raised to at least 10 x 5, hence the right edge 110 and the
    // bottom 205.
    MoveControl(parent, kButton, R(100, 200, 102, 201));
    EXPECT_EQ(Show(R(100, 200, 110, 205)), Show(ControlRect(parent, kButton)));
    NudgeControl(parent, kButton);
    EXPECT_EQ(Show(R(100, 200, 110, 205)), Show(ControlRect(parent, kButton)));
    EnableControl(parent, kButton, false);
    EXPECT_FALSE(IsWindowEnabled(button_));

    ListSetColumnWidth(list_, 10, 8);  // no visible effect without LBS_MULTICOLUMN; must not fail
    // The list takes the full 380 width and runs from top 30 down to the height of 280. The later
    // call with 1 must leave that alone, or a minimised parent would shrink the list to its tiny
    // size.
    FillBelow(parent, list_, 0, 380, 280, 30, 0, 0);
    EXPECT_EQ(Show(R(0, 30, 380, 280)), Show(ControlRect(parent, kList)));
    FillBelow(parent, list_, 1, 10, 10, 0, 0, 0);  // the parent was minimised
    EXPECT_EQ(Show(R(0, 30, 380, 280)), Show(ControlRect(parent, kList)));
}
