// What a user meets day by day: the panels come back as they were left, the
// current button keeps its red frame through clicks and menus.
#include "e2e/Driver.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>
#include <vector>

namespace e2e {
namespace {

std::string Describe(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

RECT WindowRectOf(HWND hwnd)
{
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

// A caption colour that no button of the tests uses: pure red on the
// screen is then only the current button's frame.
constexpr COLORREF kCaption = RGB(0x12, 0x34, 0x56);

std::string Settings(const std::vector<std::string>& startFiles)
{
    std::string text = "ZentrovaのIniファイル  (Ver3.0)\r\n\r\n[AppDefFontData]:;|@|;:メイリオ:;|@|;:10000:;|@|;:\r\n\r\n"
                       "[ComWndFocusColor]:;|#|;:" +
                       std::to_string(kCaption) + ":;|#|;:16777215:;|#|;:\r\n\r\n[STARTFILE]\r\n";
    for (const std::string& file : startFiles)
        text += "CurrentIni=" + file + "\r\n";
    return text + "\r\n";
}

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

class Walk : public LauncherTest {};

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
    ASSERT_TRUE(folder_.Write("Zentrova.INI", Settings(files)));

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
    ASSERT_TRUE(folder_.Write("walk.ixx", PanelFileWithDesign("walk", DesignLine(2, 7, 30, 5, 0, 0, 0, 12),
                                                              FiveFileButtons())));
    ASSERT_TRUE(folder_.Write("Zentrova.INI", Settings({"walk.ixx"})));
    Process* process = nullptr;
    HWND frame = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame);
    HWND panel = WaitForPanel(process->Id(), "walk");
    ASSERT_TRUE(panel);
    SetForegroundWindow(panel);

    RECT red{};
    ASSERT_TRUE(WaitFor([&] { return RedFrameOf(panel, &red); }, 5000)) << "no red frame on the first button";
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

} // namespace
} // namespace e2e
