// Panels laid out and painted in real windows: the background of group 0
// around the buttons, frame lines and the shading rule read back from a
// memory dc, clicks at cell edges, absurd stored sizes, added buttons.
#include "framework/Win.h"

#include "util/Globals.h"
#include "render/Drawing.h"
#include "wine/RenderTestSupport.h"

#include <gtest/gtest.h>

using rendertest::Canvas;
using rendertest::Hex;
using rendertest::TestPanel;

namespace {

// The sample design with button frames on, group 0's frame red, spacing
// from the argument: "0,0,200,300,2,1,1,26,<spacing>,400,0,1,0,...".
std::string Design(int spacing, int shape = 0, int type = 2, int form = 0) {
    // The fifth number is read back as layout.buttonType. In group 0's colours, 255 is the red
    // frame, 12632256 the face 0xC0C0C0 and 16777215 the white top-left edge.
    return "0,0,200,300," + std::to_string(type) + ",1,1,26," + std::to_string(spacing) + ",400," +
           std::to_string(shape) + ",1,50,0," + std::to_string(form) +
           ",12,2,255,12632256,0,16777215,8421504,0,6356960,255,16777215,32896,0,8454016,0,16777215,32768,";
}

void DropPosted() {
    // Empties this thread's queue of the panel's messages, whichever window they were posted to,
    // so that a click left from earlier is not taken for the next one.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, kMsgCellReleased, kMsgWindowDragged, PM_REMOVE)) {
    }
}

// The cell of the first kMsgCellReleased in the queue, or 0.
int PostedCell() {
    // Reads on after the first hit, so the queue is empty for the next click. The cell number
    // travels in lParam; 0 can stand for no click because cells are numbered from 1.
    MSG msg;
    int cell = 0;
    while (PeekMessageW(&msg, nullptr, kMsgCellReleased, kMsgWindowDragged, PM_REMOVE))
        if (msg.message == kMsgCellReleased && !cell) cell = static_cast<int>(msg.lParam);
    return cell;
}

class RenderPanel : public ::testing::Test {
protected:
    // A fixed screen area makes the layouts independent of the real display; the limits of 1280
    // and 1024 tested below come from here.
    void SetUp() override { SetUsableScreenArea({0, 0, 1280, 1024}); }
};

}  // namespace

TEST_F(RenderPanel, BackgroundFrameAndShadingRuleOfAPaintedPanel) {
    TestPanel p(Design(5), 5, RECT{100, 100, 300, 400});
    ASSERT_TRUE(p.partsOk);
    RECT client;
    GetClientRect(p.hwnd, &client);
    Canvas c(client.right, client.bottom);
    p.PaintInto(c.Dc());
    const PixelRect menu = p.body.CellRect(1);
    ASSERT_EQ(p.body.layout.ButtonAreaLeft(), menu.left);
    const int midY = (menu.top + menu.bottom) / 2;
    // Right and bottom are exclusive: the menu button's frame is at menu.right - 1 and its shadow
    // begins at menu.right - 2, mirroring the frame at menu.left and the highlight next to it.
    struct Row {
        const char* what;
        int x, y;
        COLORREF expected;
    } rows[] = {
        {"group 0 background left of the buttons", menu.left - 1, midY, 0xC0C0C0},
        {"margin edge: group 0 top-left colour", 0, midY, 0xFFFFFF},
        {"black line at the right", client.right - 1, midY, 0x000000},
        {"black line at the bottom", client.right / 2, client.bottom - 1, 0x000000},
        {"frame line of the menu button: group 0 frame", menu.left, midY, 0x0000FF},
        {"highlight of 0xC0C0C0", menu.left + 1, midY, 0xD9D9D9},
        {"shadow of 0xC0C0C0", menu.right - 2, midY, 0x737373},
    };
    for (const Row& r : rows) EXPECT_EQ(Hex(r.expected), Hex(c.At(r.x, r.y))) << r.what;
    const PixelRect second = p.body.CellRect(2);
    // The row at menu.bottom belongs to a gap when cell 2 starts further down; with both buttons
    // in one row the check does not apply.
    if (second.top > menu.bottom) {
        EXPECT_EQ(Hex(0xC0C0C0), Hex(c.At(menu.left + 5, menu.bottom))) << "the gap between rows";
    }
}

TEST_F(RenderPanel, ClicksAreReportedForTheCellUnderThePointer) {
    TestPanel p(Design(20), 5, RECT{100, 100, 400, 400});
    ASSERT_TRUE(p.partsOk);
    // The gap must be wide enough that a point 1 pixel past one cell is not yet inside the next,
    // or the gap row below would hit the neighbour.
    ASSERT_GE(p.body.layout.gap, 4);
    DropPosted();
    const PixelRect a = p.body.CellRect(2);
    const PixelRect b = p.body.CellRect(3);
    // Cell 3 may lie beside cell 2 or below it, depending on the columns chosen, so the gap and
    // neighbour points follow either direction.
    const bool sideBySide = b.top == a.top;
    const int y = (a.top + a.bottom) / 2, x = (a.left + a.right) / 2;
    // A hit needs a point strictly inside the cell: a.left itself gives 0 while a.left + 1 gives
    // 2. The bottom edge gives 0 as well.
    struct Row {
        const char* what;
        int x, y, cell;
    } rows[] = {
        {"middle", x, y, 2},
        {"just inside the left edge", a.left + 1, y, 2},
        {"on the left edge", a.left, y, 0},
        {"just inside the right edge", a.right - 1, y, 2},
        {"in the gap", sideBySide ? a.right + 1 : x, sideBySide ? y : a.bottom + 1, 0},
        {"just inside the neighbour", sideBySide ? b.left + 1 : x, sideBySide ? y : b.top + 1, 3},
        {"just inside the top edge", x, a.top + 1, 2},
        {"on the bottom edge", x, a.bottom, 0},
    };
    for (const Row& r : rows) {
        p.host.MouseDown(p.hwnd, r.x, r.y);
        p.host.MouseUp(p.hwnd, r.x, r.y);
        EXPECT_EQ(r.cell, PostedCell()) << r.what;
    }
    // Pressed on one cell, released on its neighbour: no click.
    p.host.MouseDown(p.hwnd, x, y);
    p.host.MouseUp(p.hwnd, sideBySide ? b.left + 2 : x, sideBySide ? y : b.top + 2);
    EXPECT_EQ(0, PostedCell());
    // Releasing elsewhere must still lift the pressed look, although no click is posted.
    EXPECT_FALSE(p.body.Cell(2).pressed);
}

TEST_F(RenderPanel, AbsurdStoredSizesOpenAtASaneSize) {
    // The inverted rectangle asks for a width of 100 - 500 = -400, and the huge one is 200000
    // pixels wide; the layout has to bring both onto the screen.
    struct Row {
        const char* name;
        RECT rect;
        int buttons;
    } rows[] = {
        {"tiny", {0, 0, 30, 15}, 40},
        {"huge", {-100000, -100000, 100000, 100000}, 40},
        {"inverted", {500, 500, 100, 100}, 5},
        {"full panel in a sliver", {0, 0, 1280, 20}, 179},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TestPanel p(Design(5), r.buttons, r.rect, false);
        ASSERT_TRUE(p.partsOk);
        const PixelRect w = p.body.windowRect;
        EXPECT_GE(w.left, 0);
        EXPECT_GE(w.top, 0);
        EXPECT_LE(w.right, 1280);
        EXPECT_LE(w.bottom, 1024);
        EXPECT_GE(w.Width(), 30);
        EXPECT_GE(w.Height(), 30);
        // Size() is one more than the number of buttons, since numbering starts at 1: 40 file
        // buttons and the menu button give 42, and the loop below runs from 1 to 41.
        EXPECT_EQ(p.buttons.Size(), p.body.layout.cellCount);
        ASSERT_GE(p.body.count, p.body.layout.cellCount);
        for (int i = 1; i < p.body.layout.cellCount; ++i) {
            ASSERT_TRUE(p.body.Cell(i).present) << i;
            EXPECT_GE(p.body.CellRect(i).Height(), 16) << i;
        }
    }
}

TEST_F(RenderPanel, InsertedButtonsKeepTheirKindGroupAndTheTopMenuFirst) {
    TestPanel p(Design(5), 3, RECT{100, 100, 300, 400});
    ASSERT_TRUE(p.partsOk);
    ASSERT_EQ(5, p.buttons.Size());
    ButtonList list;
    list.Add(ButtonRecord::CreateButton(false, false, kFileButton, "追加", "C:\\windows\\notepad.exe", "C:\\a.txt",
                                    nullptr, 0, kShowNormal));
    const PixelRect menu = p.body.CellRect(1);
    // Dropping on the centre of cell 1 asks for a place at the top-menu button, which has to
    // remain first, so the new button goes to 2.
    ButtonPoint onMenu{(menu.left + menu.right) / 2, (menu.top + menu.bottom) / 2};
    int last = 0;
    ASSERT_TRUE(p.body.InsertButtons(p.hwnd, list, &onMenu, last));
    EXPECT_EQ(2, last) << "never before the top-menu button";
    EXPECT_TRUE(p.buttons.ButtonAt(1)->IsTopMenuButton());
    EXPECT_EQ("追加", p.buttons.ButtonAt(2)->title);
    EXPECT_EQ(6, p.body.layout.cellCount);
    EXPECT_TRUE(p.body.Cell(5).present);
    // The records have moved to the panel's list, which leaves this one empty and ready for the
    // next insertion.
    EXPECT_EQ(0, list.ButtonCount());

    list.Add(ButtonRecord::CreateButton(false, false, kFileButton, "末尾", "C:\\windows\\regedit.exe", nullptr, nullptr, 0,
                                    kShowNormal));
    ASSERT_TRUE(p.body.InsertButtons(p.hwnd, list, nullptr, last));
    // Five buttons occupy 1 to 5 after the first insertion, so the appended one gets 6. Deleting
    // number 2 afterwards brings Size() from 7 back to 6.
    EXPECT_EQ(6, last) << "without a drop point: after the last of its kind";

    int current = 0;
    ASSERT_TRUE(p.body.DeleteButtons(p.hwnd, 2, current));
    EXPECT_EQ(6, p.buttons.Size());
    EXPECT_EQ(6, p.body.layout.cellCount);
    EXPECT_FALSE(p.body.DeleteButtons(p.hwnd, 1, current)) << "the top-menu button stays";
}

TEST_F(RenderPanel, LookChangesConvertTheHeight) {
    TestPanel p(Design(5), 3, RECT{100, 100, 300, 400});
    ASSERT_TRUE(p.partsOk);
    ASSERT_EQ(2, p.body.layout.buttonType);
    const int h = p.body.layout.buttonHeight;   // chosen from the window's size
    ASSERT_LE(h, 80);
    DesignFields change;
    change.buttonType = 1;
    ASSERT_TRUE(p.body.ChangeLook(p.hwnd, change));
    // Going from type 2 to type 1 doubles the height and going back halves it, so 20 would become
    // 40 and then 20 again, without rounding loss.
    EXPECT_EQ(2 * h, p.body.layout.buttonHeight);
    change.buttonType = 2;
    ASSERT_TRUE(p.body.ChangeLook(p.hwnd, change));
    EXPECT_EQ(h, p.body.layout.buttonHeight);
    const int height = p.body.windowRect.Height();
    p.body.ToggleTitleBar(p.hwnd);
    EXPECT_FALSE(p.body.layout.titleBarShown);
    EXPECT_EQ(height - p.body.layout.captionHeight - p.body.layout.border, p.body.windowRect.Height());
    // Minimising comes last because ChangeLook then refuses, which would spoil the checks above.
    ShowWindow(p.hwnd, SW_MINIMIZE);
    DesignFields shape;
    shape.shape = 1;
    EXPECT_FALSE(p.body.ChangeLook(p.hwnd, shape)) << "minimised: nothing";
}

TEST_F(RenderPanel, TitleBarKeepsOnlyItsCloseButton) {
    TestPanel p(Design(5), 3, RECT{100, 100, 300, 400});
    ASSERT_TRUE(p.partsOk);
    const PixelRect close = p.title.CellRect(12);
    EXPECT_TRUE(p.title.Cell(12).present);
    for (int i = 2; i <= 11; ++i) EXPECT_FALSE(p.title.Cell(i).present) << i;
    // The absent cells 2 to 11 take no room: the close button starts exactly where the caption
    // cell ends.
    EXPECT_EQ(close.left, p.title.CellRect(1).right);
    EXPECT_EQ("×", p.title.Cell(12).caption);
    EXPECT_LE(p.title.bounds.bottom, p.body.CellRect(1).top) << "the bar stays above the buttons";
    EXPECT_EQ(p.body.layout.captionHeight, p.title.bounds.Height());
    const PixelRect before = p.title.bounds;
    p.title.Layout({0, 0, 19, 100}, 0);
    // A width of 19 must leave the previous bounds as they were, and the click below relies on
    // that.
    EXPECT_EQ(before, p.title.bounds) << "narrower than 20: not laid out";

    DropPosted();
    const int x = (close.left + close.right) / 2, y = (close.top + close.bottom) / 2;
    p.host.MouseDown(p.hwnd, x, y);
    EXPECT_TRUE(p.title.Cell(12).pressed);
    p.host.MouseUp(p.hwnd, x, y);
    MSG msg;
    bool clicked = false;
    while (PeekMessageW(&msg, p.hwnd, kMsgTitleCellClicked, kMsgTitleCellClicked, PM_REMOVE))
        clicked = msg.wParam == 12;
    EXPECT_TRUE(clicked);
    DropPosted();
}

TEST_F(RenderPanel, ActiveCaptionIsShadedWithSixSteps) {
    TestPanel p(Design(5), 3, RECT{100, 100, 300, 400});
    ASSERT_TRUE(p.partsOk);
    // CaptionColor is global, so it is restored at the end. The assert that can leave the test
    // early stands before the change, and the EXPECT checks after it do not return.
    const unsigned long saved = CaptionColor;
    CaptionColor = 0x0000FF;
    p.title.useHighlightColours = true;
    p.host.ActiveChanged(p.hwnd, true);
    RECT client;
    GetClientRect(p.hwnd, &client);
    Canvas c(client.right, client.bottom);
    p.PaintInto(c.Dc());
    const PixelRect caption = p.title.CellRect(1);
    const int midY = (caption.top + caption.bottom) / 2;
    // Red with n = 6: shadow 255 - 255 * 2 / 6 = 170, highlight of 0 is 85;
    // reversed, the shadow is the top-left edge.
    EXPECT_EQ(Hex(0x0000AA), Hex(c.At(caption.left, midY)));
    // The highlight raises green and blue from 0 to 85 = 0x55 and leaves red at 255, giving
    // 0x5555FF.
    EXPECT_EQ(Hex(0x5555FF), Hex(c.At(caption.right - 1, midY)));
    // The caption's edge is 1 pixel wide with no frame line around it, so one step in from the
    // corner is already the plain caption colour.
    EXPECT_EQ(Hex(0x0000FF), Hex(c.At(caption.left + 1, caption.top + 1)));
    CaptionColor = saved;
}
