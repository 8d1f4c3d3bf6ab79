// What a user meets day by day: the panels come back as they were left, the
// current button keeps its red frame through clicks and menus.
#include "e2e/Driver.h"

#include "framework/Text.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>
#include <vector>

namespace e2e {
namespace {

// A caption colour that no button of the tests uses: pure red on the
// screen is then only the current button's frame.
constexpr COLORREF kCaption = RGB(0x12, 0x34, 0x56);

// A design line: the window at 10 % of the screen, the given look, the
// grid of one column and the given rows, the standard colours.
std::string DesignLine(int type, int rows, int height, int spacing, int shape, int corner, int form, int stretch,
                       int width = 300, int windowHeight = 300)
{
    return "1000,1000," + std::to_string(width) + "," + std::to_string(windowHeight) + "," + std::to_string(type) +
           ",1," + std::to_string(rows) + "," + std::to_string(height) + "," + std::to_string(spacing) + ",400," +
           std::to_string(shape) + ",0," + std::to_string(corner) + ",0," + std::to_string(form) + "," +
           std::to_string(stretch) + ",3,0,12632256,0,14277081,7566195,0,6356960,255,10485740,3774854,0,8454016,0,"
           "11730866,5019980,";
}

std::vector<std::string> FiveFileButtons()
{
    std::vector<std::string> lines{TopMenuLine()};
    for (const char* name : {"文書", "表計算", "メモ帳", "ゲーム", "写真"})
        lines.push_back(ButtonLine(2, name, std::string("C:\\walk-missing\\") + name + ".exe"));
    return lines;
}

// The screen rectangle of the pure red pixels inside a window (the current
// button's frame); false when there are none.
bool RedFrameOf(HWND hwnd, RECT* found)
{
    WindowLook look = LookOf(hwnd);
    const int width = look.rect.right - look.rect.left;
    if (width <= 0 || look.pixels.empty())
        return false;
    RECT r{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    int count = 0;
    for (size_t i = 0; i < look.pixels.size(); ++i) {
        if ((look.pixels[i] & 0xFFFFFF) != 0xFF0000)
            continue;
        const LONG x = (LONG)(i % (size_t)width), y = (LONG)(i / (size_t)width);
        r.left = std::min(r.left, x);
        r.top = std::min(r.top, y);
        r.right = std::max(r.right, x + 1);
        r.bottom = std::max(r.bottom, y + 1);
        ++count;
    }
    if (count < 20)
        return false;
    OffsetRect(&r, look.rect.left, look.rect.top);
    *found = r;
    return true;
}

// How many pixels of the part of rect (screen) that lies inside both looks
// differ between them, and how many were compared; skip is left out.
void CompareLooks(const WindowLook& a, const WindowLook& b, const RECT& rect, const RECT& skip, int* differ,
                  int* compared)
{
    *differ = *compared = 0;
    RECT both{};
    if (!IntersectRect(&both, &a.rect, &b.rect) || !IntersectRect(&both, &both, &rect))
        return;
    const int wa = a.rect.right - a.rect.left, wb = b.rect.right - b.rect.left;
    for (LONG y = both.top; y < both.bottom; ++y)
        for (LONG x = both.left; x < both.right; ++x) {
            POINT p{x, y};
            if (PtInRect(&skip, p))
                continue;
            const size_t ia = (size_t)(y - a.rect.top) * (size_t)wa + (size_t)(x - a.rect.left);
            const size_t ib = (size_t)(y - b.rect.top) * (size_t)wb + (size_t)(x - b.rect.left);
            if (ia >= a.pixels.size() || ib >= b.pixels.size())
                continue;
            ++*compared;
            if ((a.pixels[ia] & 0xFFFFFF) != (b.pixels[ib] & 0xFFFFFF))
                ++*differ;
        }
}

class Walk : public LauncherTest {
protected:
    // The panel "walk" with five file buttons in the standard look, started
    // and in front, its red frame on the first button.
    void StartWalkPanel(RECT* red)
    {
        ASSERT_TRUE(folder_.Write("walk.ixx", PanelFileWithDesign("walk", DesignLine(2, 7, 30, 5, 0, 0, 0, 12),
                                                                  FiveFileButtons())));
        ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText({"walk.ixx"}, "", kCaption)));
        ASSERT_NO_FATAL_FAILURE(StartToPanel("walk", &process, &frame, &panel));
        ASSERT_TRUE(WaitFor([&] { return RedFrameOf(panel, red); }, 5000)) << "no red frame on the first button";
    }

    Process* process = nullptr;
    HWND frame = nullptr, panel = nullptr;
};

// A panel is saved at exit with its grid, button size and window; the next
// start shows it at exactly that size, however often the program restarts.
// Spacing and stretch must not creep into the button size.
TEST_F(Walk, PanelKeepsItsSizeOverRestarts)
{
    struct Look {
        const char* name;
        std::string design;
    } looks[] = {
        {"icon beside text, rounded, float form, stretch 1.2", DesignLine(2, 7, 39, 5, 2, 30, 2, 12, 270, 273)},
        {"text, menu form, spacing 20, stretch 2", DesignLine(0, 7, 30, 20, 0, 0, 1, 20)},
        {"icon, ellipse, spacing 10", DesignLine(1, 7, 60, 10, 1, 0, 0, 10)},
        {"standard look", DesignLine(2, 7, 30, 5, 0, 0, 0, 12)},
    };
    std::vector<std::string> files;
    for (size_t i = 0; i < std::size(looks); ++i) {
        std::string name = "look" + std::to_string(i + 1);
        ASSERT_TRUE(folder_.Write(name + ".ixx", PanelFileWithDesign(name, looks[i].design, FiveFileButtons())));
        files.push_back(name + ".ixx");
    }
    ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText(files, "", kCaption)));

    std::vector<RECT> first;
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("start " + std::to_string(run));
        Process* process = nullptr;
        HWND frame = StartAndWaitFrame(&process);
        ASSERT_TRUE(frame);
        for (size_t i = 0; i < std::size(looks); ++i) {
            SCOPED_TRACE(looks[i].name);
            HWND panel = WaitForPanel(process->Id(), "look" + std::to_string(i + 1));
            ASSERT_TRUE(panel);
            const RECT r = WindowRectOf(panel);
            if (run == 1)
                first.push_back(r);
            else
                EXPECT_EQ(Describe(first[i]), Describe(r));
        }
        ASSERT_TRUE(CloseAndWait(frame, *process));
    }
}

// The current button wears a red frame. A click on the top-menu button
// opens the main menu; the frame stays on that button while the menu is
// open and after it closed.
TEST_F(Walk, CurrentButtonKeepsItsRedFrameThroughAClick)
{
    RECT red{};
    ASSERT_NO_FATAL_FAILURE(StartWalkPanel(&red));
    const RECT atStart = red;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("click " + std::to_string(round));
        ClickStill((atStart.left + atStart.right) / 2, (atStart.top + atStart.bottom) / 2);
        ASSERT_TRUE(WaitForPopupMenu(process->Id(), 5000)) << "the main menu did not open";
        Sleep(300);
        RECT seen{};
        EXPECT_TRUE(RedFrameOf(panel, &seen) && seen.left == atStart.left && seen.top == atStart.top)
            << "while the menu is open the frame is gone or elsewhere";
        PressKey(VK_ESCAPE);
        ASSERT_TRUE(WaitForNoPopupMenu(process->Id(), 3000));
        Sleep(500);
        seen = RECT{};
        EXPECT_TRUE(RedFrameOf(panel, &seen)) << "the frame is gone after the menu closed";
        EXPECT_EQ(Describe(atStart), Describe(seen));
    }
    ASSERT_TRUE(CloseAndWait(frame, *process));
}

// A file dropped on a panel: while the question is up, the panel around it
// shows what it showed before (no square of another window over it); after
// the panel grew by the new button, its old buttons are still painted.
TEST_F(Walk, DropLeavesThePanelPaintedAroundTheQuestionAndAfterItGrew)
{
    const std::wstring exe = folder_.Path() + L"\\" + fw::Wide("日報ツール.exe");
    ASSERT_TRUE(CopyFileW(folder_.Program().c_str(), exe.c_str(), FALSE));
    RECT red{};
    ASSERT_NO_FATAL_FAILURE(StartWalkPanel(&red));
    const RECT before = WindowRectOf(panel);
    MovePointer((before.left + before.right) / 2, (before.top + before.bottom) / 2);
    Sleep(300);
    const WindowLook look = LookOf(panel);

    RECT client{};
    GetClientRect(panel, &client);
    ASSERT_TRUE(DropFiles(panel, {exe}, POINT{client.right / 2, client.bottom - 5}));
    MessageBoxSeen box;
    ASSERT_TRUE(WaitForMessageBox(process->Id(), &box));
    Sleep(500);
    RECT boxRect{}, around{};
    GetWindowRect(box.hwnd, &boxRect);
    for (HWND owner : ProcessWindows(process->Id(), L"ZentrovaMessageBoxOwner"))
        GetWindowRect(owner, &around);
    // The owner of the box places it; it must not lie over the panel as a
    // window of its own (an unpainted square there under a desktop).
    POINT probe{(around.left + around.right) / 2, around.top + 5};
    if (probe.y < boxRect.top) {
        HWND under = WindowFromPoint(probe);
        EXPECT_EQ(panel, under ? GetAncestor(under, GA_ROOT) : nullptr) << "another window lies over the panel";
    }
    InflateRect(&around, 20, 20);   // the owner's place and a little more
    {
        // Below the title bar: the panel may have become the active one.
        RECT body = look.rect;
        body.top = red.top;
        IntersectRect(&around, &around, &body);
        int differ = 0, compared = 0;
        CompareLooks(look, LookOf(panel), around, boxRect, &differ, &compared);
        EXPECT_GT(compared, 1000);
        EXPECT_LT(differ, compared / 20) << "the panel around the question changed: " << differ << " of "
                                         << compared << " pixels";
    }
    ASSERT_TRUE(ChooseButton(box.hwnd, IDYES)) << box.text;
    ASSERT_TRUE(WaitFor([&] { return WindowRectOf(panel).bottom > before.bottom; })) << "the panel did not grow";
    Sleep(800);
    EXPECT_EQ(nullptr, FindMessageBox(process->Id()));
    // The first buttons kept their places: they look as before, the red
    // frame aside (the new button may have become the current one).
    RECT top = look.rect;
    top.top = red.bottom;
    top.bottom = red.bottom + 3 * (red.bottom - red.top);
    int differ = 0, compared = 0;
    CompareLooks(look, LookOf(panel), top, RECT{}, &differ, &compared);
    EXPECT_GT(compared, 1000);
    EXPECT_LT(differ, compared / 20) << "the old buttons are no longer painted: " << differ << " of " << compared
                                     << " pixels changed";
    // What the window gained is painted: no black band beside the new cells.
    const WindowLook after = LookOf(panel);
    const int width = after.rect.right - after.rect.left;
    int black = 0, gained = 0;
    for (LONG y = before.bottom - after.rect.top; y < after.rect.bottom - after.rect.top - 2; ++y)
        for (int x = 0; x < 12 && x < width; ++x) {
            ++gained;
            if ((after.pixels[(size_t)y * (size_t)width + (size_t)x] & 0xFFFFFF) == 0)
                ++black;
        }
    EXPECT_GT(gained, 0);
    EXPECT_LT(black, gained / 4) << black << " of " << gained << " pixels at the left edge of the new rows are black";
    ASSERT_TRUE(CloseAndWait(frame, *process));
}

// The Delete key deletes the button under the pointer, and the button that
// takes its place becomes the current one: the red frame moves there and
// leaves the button that wore it before.
TEST_F(Walk, DeleteKeyMovesTheRedFrameWithoutLeavingAnOldOne)
{
    RECT first{};
    ASSERT_NO_FATAL_FAILURE(StartWalkPanel(&first));
    const int height = first.bottom - first.top, x = (first.left + first.right) / 2;

    // A right click makes a button the current one (its menu is shut again).
    auto makeCurrent = [&](int y, RECT* frameSeen) {
        ClickStill(x, y, true);
        if (!WaitForPopupMenu(process->Id(), 5000))
            return false;
        PressKey(VK_ESCAPE);
        if (!WaitForNoPopupMenu(process->Id(), 3000))
            return false;
        Sleep(300);
        return RedFrameOf(panel, frameSeen);
    };
    RECT second{};
    ASSERT_TRUE(makeCurrent(first.top + height + height / 2, &second));
    const int pitch = second.top - first.top;
    ASSERT_GE(pitch, height) << Describe(first) << " " << Describe(second);
    RECT third{};
    ASSERT_TRUE(makeCurrent(first.top + 2 * pitch + height / 2, &third));
    EXPECT_EQ(first.top + 2 * pitch, third.top);

    // Delete the fifth button: the sixth moves up into its cell.
    SetForegroundWindow(panel);
    const RECT before = WindowRectOf(panel);
    MovePointer(x, first.top + 4 * pitch + height / 2);
    Sleep(300);
    PressKey(VK_DELETE);
    ASSERT_TRUE(WaitFor([&] { return WindowRectOf(panel).bottom < before.bottom; }, 5000)) << "nothing was deleted";
    Sleep(800);
    RECT now{};
    ASSERT_TRUE(RedFrameOf(panel, &now));
    EXPECT_EQ(first.top + 4 * pitch, now.top) << "the red frame is not on the button in the deleted one's place";
    EXPECT_EQ(height, now.bottom - now.top) << "more than one red frame: " << Describe(now);
    ASSERT_TRUE(CloseAndWait(frame, *process));
}

// A menu opened from a panel leaves the keys with that panel: after it was
// shut, or after one of its commands, Space opens the main menu again.
TEST_F(Walk, AfterAMenuTheKeysGoToThePanelAgain)
{
    RECT first{};
    ASSERT_NO_FATAL_FAILURE(StartWalkPanel(&first));

    auto spaceOpensTheMainMenu = [&] {
        PressKey(VK_SPACE);
        bool opened = WaitForPopupMenu(process->Id(), 3000);
        if (opened) {
            PressKey(VK_ESCAPE);
            WaitForNoPopupMenu(process->Id(), 3000);
            Sleep(300);
        }
        return opened;
    };
    // The main menu from the top-menu button, shut with Escape.
    ClickStill((first.left + first.right) / 2, (first.top + first.bottom) / 2);
    ASSERT_TRUE(WaitForPopupMenu(process->Id(), 5000));
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitForNoPopupMenu(process->Id(), 3000));
    Sleep(300);
    EXPECT_TRUE(spaceOpensTheMainMenu()) << "after the main menu was shut";
    // The design popup, with a command chosen: the title bar goes off.
    const RECT before = WindowRectOf(panel);
    ClickStill(before.right - 4, before.bottom - 4, true);
    ASSERT_TRUE(WaitForPopupMenu(process->Id(), 5000));
    PressKey('T');
    ASSERT_TRUE(WaitForNoPopupMenu(process->Id(), 3000));
    ASSERT_TRUE(WaitFor([&] { return WindowRectOf(panel).bottom != before.bottom; }, 3000));
    Sleep(300);
    EXPECT_TRUE(spaceOpensTheMainMenu()) << "after a command of the design popup";
    ASSERT_TRUE(CloseAndWait(frame, *process));
}

} // namespace
} // namespace e2e
