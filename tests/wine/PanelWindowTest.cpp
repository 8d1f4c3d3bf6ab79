// The panel window in this process, with a stand-in for the frame: whatever
// the panel file and the usable screen area say, the window opens inside the
// area at a size that can be used, and a screen that shrinks refits the grid
// at the next paint. The Delete key acts only on a release whose press the
// panel saw.
#include "framework/Win.h"

#include "util/Globals.h"
#include "services/Placement.h"
#include "framework/Text.h"
#include "panel/PanelWindow.h"

#include "wine/FrameworkTestSupport.h"
#include "wine/RenderTestSupport.h"
#include "wine/TempFolderSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kHeader = "ZentrovaのIniファイル  (Ver3.0)";

class TestOwner : public PanelOwner {
public:
    explicit TestOwner(HWND frame) : frame_(frame) {}
    HWND FrameWindow() const override { return frame_; }
    void ClickStarted(PanelWindow&, const ButtonRecord* record) override { clicked.push_back(record); }
    std::vector<const ButtonRecord*> clicked;
    PanelFileEnv FileEnv() const override
    {
        PanelFileEnv env;
        env.tell = [](const std::string&) {};
        env.addDefaultPanelButtons = [](ButtonList&) {};
        return env;
    }

private:
    HWND frame_;
};

using testwin::Pump;

std::string ButtonLine(int n)
{
    return "2,b" + std::to_string(n) + ",C:\\nothing-" + std::to_string(n) +
           ".exe,,5,0,,0,0,0,0,0,0,12632256,0,0,0,[18]★,[19]OutSwData-->,2,2,2,1,1,0,0,0,65280,0,<--DataEnd[30],";
}

std::string PanelText(const std::string& design, int buttons)
{
    std::string text = kHeader + "\r\n\r\nPanelTitle=p\r\n\r\n[CURBUTTON]\r\n1\r\n\r\n[FONTBOLD]\r\n0\r\n\r\n"
                                 "[FONTUPDOWN_1_5]\r\n3\r\n\r\n[WINDOW]\r\n" +
                       design +
                       "\r\n\r\n[ITEM]\r\n0,メ ニ ュ ー,メ ニ ュ ー,,5,0,,0,0,0,0,0,0,12632256,0,0,0,[18]★,"
                       "[19]OutSwData-->,2,2,2,1,1,0,0,0,65280,0,<--DataEnd[30],\r\n";
    for (int i = 1; i <= buttons; ++i)
        text += ButtonLine(i) + "\r\n";
    return text + "\r\n";
}

std::string Design(const std::string& place, const std::string& look)
{
    const std::string colours = "0,12632256,0,16777215,8421504,";
    return place + look + colours + colours + colours;
}

class PanelWindowInProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedArea_ = ScreenArea;
        // The tests set the area themselves.
        SetScreenAreaRefresh(false);
        savedFolder_ = ProgramFolderSlash;
        ProgramFolderSlash = folder_.Slash();
        frame_ = rendertest::MakeWindow(5100, 5100, 150, 50);   // the frame stand-in, hidden
        ASSERT_TRUE(frame_);
    }
    void TearDown() override
    {
        ScreenArea = savedArea_;
        SetScreenAreaRefresh(true);
        ProgramFolderSlash = savedFolder_;
        DestroyWindow(frame_);
    }
    void Area(int left, int top, int width, int height)
    {
        SetUsableScreenArea(ScreenRect{left, top, left + width, top + height});
    }
    // The window lies inside the usable area with a usable size.
    void ExpectInsideArea(HWND hwnd, const std::string& what)
    {
        RECT r{};
        ASSERT_TRUE(GetWindowRect(hwnd, &r)) << what;
        const ScreenRect& a = ScreenArea.rect;
        EXPECT_GE(r.right - r.left, 12) << what;
        EXPECT_GE(r.bottom - r.top, 12) << what;
        EXPECT_GE(r.left, a.left) << what;
        EXPECT_GE(r.top, a.top) << what;
        EXPECT_LE(r.right, a.right) << what << " right " << r.right;
        EXPECT_LE(r.bottom, a.bottom) << what << " bottom " << r.bottom;
    }

    wintest::TempFolder folder_{"パネル窓"};
    HWND frame_ = nullptr;
    UsableScreenArea savedArea_;
    std::string savedFolder_;
};

// Stored sizes, counts and positions at and beyond their limits, on a normal
// and on the smallest usable area.
TEST_F(PanelWindowInProcess, OpensInsideTheAreaWhateverTheFileSays)
{
    struct Case {
        const char* name;
        std::string place;   // fields 0..3
        std::string look;    // fields 4..16
        int buttons;
    };
    const Case cases[] = {
        {"plain", "1000,1000,200,300,", "2,1,4,30,5,400,0,0,0,0,0,10,2,", 3},
        {"huge size", "0,0,2147483647,2147483647,", "3,100,100,160,20,400,2,1,100,0,2,40,15,", 40},
        {"negative", "-2147483647,-2147483647,-2147483647,-2147483647,",
         "-5,-5,-5,-5,-5,400,-5,-5,-5,-5,-5,-5,-5,", 1},
        {"far away", "2147483647,2147483647,300,300,", "0,1,2,30,5,400,1,0,0,0,0,10,2,", 2},
        {"full panel", "0,0,200,300,", "1,1,1,160,20,400,2,1,50,0,2,40,5,", 178},
    };
    for (int area = 0; area < 2; ++area) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.name) + (area ? " on the smallest area" : "");
            SCOPED_TRACE(what);
            if (area)
                Area(30, 20, kMinScreenSide, kMinScreenSide);
            else
                Area(0, 0, 1024, 738);
            ASSERT_TRUE(folder_.Put("p.ixx", PanelText(Design(c.place, c.look), c.buttons)));
            TestOwner owner(frame_);
            PanelWindow panel(owner);
            ASSERT_TRUE(panel.OpenShow("p.ixx", "", false));
            Pump();
            ASSERT_TRUE(panel.Hwnd());
            EXPECT_EQ(c.buttons + 1, panel.ButtonCount());
            ExpectInsideArea(panel.Hwnd(), what);
            // What it writes opens the same way again.
            ASSERT_TRUE(panel.WriteFile());
            PanelWindow again(owner);
            ASSERT_TRUE(again.OpenShow("p.ixx", "", false));
            Pump();
            ExpectInsideArea(again.Hwnd(), what + ", written and read again");
        }
    }
}

// A screen that became smaller is noticed at the next paint: the grid is
// fitted to it.
TEST_F(PanelWindowInProcess, ShrunkScreenRefitsAtTheNextPaint)
{
    Area(0, 0, 1024, 738);
    ASSERT_TRUE(folder_.Put("p.ixx", PanelText(Design("5000,5000,200,300,", "2,1,12,40,5,400,0,0,0,0,0,10,2,"), 11)));
    TestOwner owner(frame_);
    PanelWindow panel(owner);
    ASSERT_TRUE(panel.OpenShow("p.ixx", "", false));
    Pump();
    RECT before{};
    GetWindowRect(panel.Hwnd(), &before);
    ASSERT_GT(before.bottom, 400) << "the panel is tall enough to need refitting";

    Area(0, 0, 600, 400);
    InvalidateRect(panel.Hwnd(), nullptr, TRUE);
    UpdateWindow(panel.Hwnd());
    Pump();
    ExpectInsideArea(panel.Hwnd(), "after the screen shrank");
}

// Delete: a lone key-up (its press went to another window) deletes nothing;
// a press and release over a button deletes it, never the top-menu button.
TEST_F(PanelWindowInProcess, DeleteActsOnAReleaseWhosePressItSaw)
{
    Area(0, 0, 1024, 738);
    ASSERT_TRUE(folder_.Put("p.ixx", PanelText(Design("1000,1000,200,300,", "0,1,4,30,5,400,0,0,0,1,0,10,2,"), 2)));
    TestOwner owner(frame_);
    PanelWindow panel(owner);
    ASSERT_TRUE(panel.OpenShow("p.ixx", "", false));
    Pump();
    HWND hwnd = panel.Hwnd();
    auto pointAt = [&](int index) {
        RECT r = panel.ButtonRect(index);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(hwnd, &p);
        SetCursorPos(p.x, p.y);
    };
    ASSERT_EQ(3, panel.ButtonCount());

    pointAt(2);
    SendMessageW(hwnd, WM_KEYUP, VK_DELETE, 0xC0000001);
    EXPECT_EQ(3, panel.ButtonCount()) << "a release alone";

    pointAt(1);
    SendMessageW(hwnd, WM_KEYDOWN, VK_DELETE, 1);
    SendMessageW(hwnd, WM_KEYUP, VK_DELETE, 0xC0000001);
    EXPECT_EQ(3, panel.ButtonCount()) << "the top-menu button stays";

    // A press, then the panel loses the keyboard: the release that follows
    // is not its own.
    pointAt(2);
    SendMessageW(hwnd, WM_KEYDOWN, VK_DELETE, 1);
    SendMessageW(hwnd, WM_KILLFOCUS, 0, 0);
    SendMessageW(hwnd, WM_KEYUP, VK_DELETE, 0xC0000001);
    EXPECT_EQ(3, panel.ButtonCount()) << "a release after the focus went away";

    SendMessageW(hwnd, WM_KEYDOWN, VK_DELETE, 1);
    SendMessageW(hwnd, WM_KEYUP, VK_DELETE, 0xC0000001);
    ASSERT_EQ(2, panel.ButtonCount());
    EXPECT_TRUE(panel.changed);
    EXPECT_EQ("b2", panel.Buttons().ButtonAt(2)->title);
    EXPECT_EQ(2, panel.Current());
}

// A button too wide for a drag image cannot be dragged: a press that moves
// on is still a click on it.
TEST_F(PanelWindowInProcess, ButtonWithoutADragImageStaysClickable)
{
    SetUsableScreenArea(ScreenRect{0, 0, 4000, 1000});
    // Text buttons 80 high, stretched four times: 1760 pixels wide. The
    // button is a menu function, which does nothing without a frame.
    std::string text = PanelText(Design("0,0,1900,400,", "0,1,3,80,5,400,0,0,0,1,0,40,2,"), 0);
    text.insert(text.size() - 2, "0,パネルリスト,パネルリスト,,5,0,,0,0,0,0,0,0,12632256,0,0,0,[18]★,"
                                 "[19]OutSwData-->,2,2,2,1,1,0,0,0,65280,0,<--DataEnd[30],\r\n");
    ASSERT_TRUE(folder_.Put("p.ixx", text));
    TestOwner owner(frame_);
    PanelWindow panel(owner);
    ASSERT_TRUE(panel.OpenShow("p.ixx", "", false));
    Pump();
    ASSERT_EQ(2, panel.ButtonCount());
    RECT cell = panel.ButtonRect(2);
    ASSERT_GT(cell.right - cell.left, 1200) << "the cell is wider than a drag image may be";
    HWND hwnd = panel.Hwnd();
    const int x = cell.left + 100, y = (cell.top + cell.bottom) / 2;
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 5, y));
    SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 10, y));
    SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x + 10, y));
    Pump();
    ASSERT_EQ(1u, owner.clicked.size()) << "the release was not a click";
    EXPECT_EQ(panel.Buttons().ButtonAt(2), owner.clicked[0]);
}

// The background is not filled under the buttons a paint draws whole: a
// window smeared with a colour no panel uses shows none of it after a
// repaint, whole or of a part of it, in every look (partial last rows,
// round outlines, no gaps, the flat forms, no title bar, an outer frame).
TEST_F(PanelWindowInProcess, RepaintLeavesNoPixelUnpainted)
{
    Area(0, 0, 1024, 738);
    struct Case {
        const char* name;
        const char* look;
        int buttons;
    };
    const Case cases[] = {
        {"text, last row part filled", "0,4,2,30,5,400,0,0,0,0,0,10,2,", 6},
        {"icons, full", "1,12,15,40,5,400,0,0,0,0,0,10,2,", 178},
        {"ellipses, icon above text", "3,3,3,50,5,400,1,1,0,0,0,10,2,", 7},
        {"rounded, menu form, no title bar, outer frame", "2,2,3,30,5,400,2,1,50,1,1,10,12,", 4},
        {"no gaps, float form", "0,3,3,26,0,400,0,1,0,0,2,10,1,", 5},
    };
    const COLORREF smear = 0x00FD01FE;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(folder_.Put("p.ixx", PanelText(Design("100,100,200,300,", c.look), c.buttons)));
        TestOwner owner(frame_);
        PanelWindow panel(owner);
        ASSERT_TRUE(panel.OpenShow("p.ixx", "", false));
        Pump();
        HWND hwnd = panel.Hwnd();
        ASSERT_TRUE(hwnd);
        SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        RECT client{};
        GetClientRect(hwnd, &client);
        // A part of the window across buttons and the gaps between them.
        RECT first = panel.ButtonRect(1), part{first.left - 3, first.top - 3, client.right / 2, client.bottom / 2};
        for (const RECT& repainted : {client, part}) {
            {
                HDC dc = GetDC(hwnd);
                HBRUSH brush = CreateSolidBrush(smear);
                FillRect(dc, &client, brush);
                DeleteObject(brush);
                ReleaseDC(hwnd, dc);
            }
            InvalidateRect(hwnd, &repainted, TRUE);
            UpdateWindow(hwnd);
            rendertest::Canvas shot(client.right, client.bottom, 0);
            {
                HDC dc = GetDC(hwnd);
                BitBlt(shot.Dc(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
                ReleaseDC(hwnd, dc);
            }
            int left = 0;
            for (int y = repainted.top; y < repainted.bottom; ++y)
                for (int x = repainted.left; x < repainted.right; ++x)
                    left += shot.At(x, y) == smear ? 1 : 0;
            EXPECT_EQ(0, left) << (repainted.right == client.right ? "whole" : "part") << " repaint, "
                               << client.right << " x " << client.bottom;
        }
    }
}

} // namespace
