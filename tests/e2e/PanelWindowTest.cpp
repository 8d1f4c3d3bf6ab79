// Panel windows seen from outside: what the first start shows, the start
// list, moving and resizing with the mouse and getting the place back after a
// restart, clicks on cells at their edges, the close cell of the last panel,
// the Delete key, and the colours a panel paints.
#include "e2e/Driver.h"

#include "framework/Text.h"

#include <algorithm>
#include <cstdlib>

namespace e2e {
namespace {

// One design line; colours of the three groups given as frame, background,
// text, top-left, bottom-right.
struct Design {
    // The defaults make a small panel with one column of four cells and no title bar. A test that
    // needs the caption or its close cell must set titleBarHidden to 0 first. The place is given
    // in stored units, and tests with two panels set left to 6000 on the second to keep them
    // apart.
    int left = 2000, top = 2000, width = 200, height = 200;
    int type = 0, columns = 1, rows = 4, buttonHeight = 30, spacing = 20;
    int shape = 0, buttonFrame = 0, cornerPercent = 0, titleBarHidden = 1, form = 0, stretch = 10;
    int marginAndFrame = 2;
    // Colours are COLORREF numbers with red in the lowest byte, so 0x808080 is written to the file
    // as 8421504. All three groups start alike, and a test overwrites the entries it wants to
    // recognise on the screen.
    unsigned long groups[3][5] = {{0, 0x808080, 0, 0xFFFFFF, 0x404040},
                                  {0, 0x808080, 0, 0xFFFFFF, 0x404040},
                                  {0, 0x808080, 0, 0xFFFFFF, 0x404040}};

    // Builds the stored form: 17 layout numbers, then the 15 colours group by group, each followed
    // by a comma. Counted from 0, group g starts at field 17 + 5 * g, so group 0's background is
    // field 18 and group 2's is field 28.
    std::string Line() const
    {
        // The order here is the file's field order, not the order of the members, so a new field
        // must go in at its stored position. The tenth value, 400, is the same in every design and
        // has no member. The type is long long, which the int members widen to without a narrowing
        // error.
        long long v[17] = {left,  top,   width,         height,         type,          columns,
                           rows,  buttonHeight, spacing, 400, shape, buttonFrame, cornerPercent,
                           titleBarHidden, form, stretch, marginAndFrame};
        std::string s;
        for (long long x : v)
            s += std::to_string(x) + ",";
        for (const auto& g : groups)
            for (unsigned long c : g)
                s += std::to_string(c) + ",";
        return s;
    }
};

// The item for the top-menu button, with the same field layout as ButtonLine but with kind 0 and
// its title repeated as target. Tests compare its start byte by byte with what the program writes,
// so this literal must be compiled in the encoding of the panel file.
std::string TopMenuLine()
{
    return "0,メ ニ ュ ー,メ ニ ュ ー,,5,0,,0,0,0,0,0,0,8421504,0,16777215,4210752,[18]★,[19]OutSwData-->,"
           "2,2,2,1,1,0,0,0,65280,0,<--DataEnd[30],";
}

// Builds one item with its own frame and face colour, which is how tests find the button in a
// screenshot. Kind 2 starts a program and kind 1 shows the panel file named in target. Title and
// target go in unquoted, so a comma in either would shift every later field.
std::string ButtonLine(int kind, const std::string& title, const std::string& target, unsigned long frame,
                       unsigned long face)
{
    return std::to_string(kind) + "," + title + "," + target + ",,5,0,,0,0,0,0,0," + std::to_string(frame) +
           "," + std::to_string(face) + ",0,0,0,[18]★,[19]OutSwData-->,2,2,2,1,1,0,0,0,65280,0,<--DataEnd[30],";
}

// A panel file with this file's top-menu button before the items.
std::string PanelFile(const std::string& title, const std::string& design, const std::vector<std::string>& items)
{
    // The top-menu item takes the first cell, so items[0] becomes button 2 on the panel, and the
    // [ITEM] section holds one line more than the caller passed. The counts and button numbers in
    // the tests below rely on this.
    std::vector<std::string> lines{TopMenuLine()};
    lines.insert(lines.end(), items.begin(), items.end());
    return PanelFileWithDesign(title, design, lines);
}

using PanelOnScreen = LauncherTest;

// Writes no settings or panel file beforehand, so whatever opens comes from the program's own
// defaults. The fixture alias gives these tests a suite name of their own while the set-up and
// folder_ come from LauncherTest.
TEST_F(PanelOnScreen, FirstStartShowsOnePanelWithTheTopMenuButton)
{
    Process* process = nullptr;
    HWND frame = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame);
    HWND panel = WaitForPanel(process->Id(), "00000000");
    ASSERT_TRUE(panel) << "the default panel opens";
    EXPECT_EQ(1u, PanelWindows(process->Id()).size());
    EXPECT_TRUE(folder_.Exists("00000000.ixx")) << "the first start creates the default panel's file";
    EXPECT_EQ(frame, GetWindow(panel, GW_OWNER)) << "panels are owned by the frame";
    LONG style = GetWindowLongW(panel, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME));
    EXPECT_TRUE(GetWindowLongW(panel, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    RECT r = WindowRectOf(panel);
    EXPECT_GT(r.right - r.left, 40) << Describe(r);
    EXPECT_GT(r.bottom - r.top, 40) << Describe(r);

    // The top-menu button opens the main menu. The default design shows the
    // title bar; the first button lies under it, on the left.
    SetForegroundWindow(panel);
    Shot shot;
    ASSERT_TRUE(shot.Take(panel));
    // The caption height is held between 12 and 50, so the click follows the system setting. With
    // a caption of 23 the click lands 5 + 23 + 2 + 15 = 45 pixels below the window's top, which is
    // 15 pixels into the first button.
    int caption = std::min(std::max(GetSystemMetrics(SM_CYCAPTION), 12), 50);
    Click(r.left + 30, r.top + 5 + caption + 2 + 15);
    EXPECT_TRUE(WaitForPopupMenu(process->Id(), 5000))
        << "a click on the top-menu button opens the main popup menu";
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitForNoPopupMenu(process->Id(), 5000));

    // Space and Enter on the active panel open the same menu.
    for (WORD key : {WORD(VK_SPACE), WORD(VK_RETURN)}) {
        // Adds the key code to any failure message, since both rounds run the same checks.
        SCOPED_TRACE(key);
        SetForegroundWindow(panel);
        Sleep(100);
        PressKey(key);
        EXPECT_TRUE(WaitForPopupMenu(process->Id(), 5000));
        // The menu must be gone before the next round, or the next key would go to the open menu
        // and not to the panel.
        PressKey(VK_ESCAPE);
        EXPECT_TRUE(WaitForNoPopupMenu(process->Id(), 5000));
    }
    // The file is read only after the program has ended, so it can no longer change while its
    // items are checked.
    ASSERT_TRUE(CloseAndWait(frame, *process));

    std::string bytes;
    ASSERT_TRUE(folder_.Read("00000000.ixx", &bytes));
    std::vector<std::string> items = Section(SplitCrLf(bytes), "[ITEM]");
    ASSERT_FALSE(items.empty());
    // A find result of 0 means the line starts with this text. The later fields are left
    // unchecked, and the other tests use the same form for prefix checks.
    EXPECT_EQ(0u, items[0].find("0,メ ニ ュ ー,")) << items[0];
}

TEST_F(PanelOnScreen, StartListOfThirtyFiveOpensThirty)
{
    std::vector<std::string> names;
    for (int i = 1; i <= 35; ++i) {
        names.push_back("p" + std::to_string(i) + ".ixx");
        // A panel file with an empty [ITEM] section and no design is enough here, because only the
        // number of windows and their titles matter.
        ASSERT_TRUE(folder_.Write(names.back(), "[ITEM]\r\n"));
    }
    ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText(names)));
    Process* process = nullptr;
    HWND frame = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame);
    // Waiting for at least 30 ends the wait even when too many panels open, so the exact count
    // below reports the surplus at once and not after a timeout.
    EXPECT_TRUE(WaitFor([&] { return PanelWindows(process->Id()).size() >= 30; }));
    std::vector<HWND> panels = PanelWindows(process->Id());
    EXPECT_EQ(30u, panels.size());
    std::vector<std::string> titles;
    for (HWND hwnd : panels)
        titles.push_back(Text(hwnd));
    for (int i = 1; i <= 35; ++i) {
        // The whole title must match, so p3 is not mistaken for p30. The loop then expects p30 to
        // be open and p31 to be missing.
        bool open = std::find(titles.begin(), titles.end(), "p" + std::to_string(i)) != titles.end();
        EXPECT_EQ(i <= 30, open) << "p" << i;
    }
    ASSERT_TRUE(CloseAndWait(frame, *process));
    // The list saved at the end must hold just the panels that were open, in their old order:
    // p1.ixx to p30.ixx, with the last five entries dropped.
    names.resize(30);
    std::vector<std::string> expected;
    for (const std::string& n : names)
        expected.push_back("CurrentIni=" + n);
    EXPECT_EQ(expected, Section(SettingsLines(), "[STARTFILE]"));
}

// A panel moved by its title bar and resized by its corner handle opens at
// the same place and size after a restart.
TEST_F(PanelOnScreen, MovedAndResizedPanelComesBackAfterRestart)
{
    // A colour that nothing else in this panel uses, so that every pixel found with it belongs to
    // the active title bar or the corner handle.
    const COLORREF kCaption = RGB(0x12, 0x34, 0x56);
    Design d;
    d.titleBarHidden = 0;
    d.rows = 3;
    ASSERT_TRUE(folder_.Write("moved.ixx", PanelFile("moved", d.Line(), {ButtonLine(2, "a", "C:\\nothing-a.exe", 0, 0xC0C0C0)})));
    ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText({"moved.ixx"}, "", kCaption)));
    Process* process = nullptr;
    HWND frame = nullptr, panel = nullptr;
    // StartToPanel reports its failures from inside its own call, which would not stop this test.
    // The macro ends the test here, before a null window or process could be used.
    ASSERT_NO_FATAL_FAILURE(StartToPanel("moved", &process, &frame, &panel));

    Shot shot;
    RECT caption{};
    ASSERT_TRUE(WaitForColour(panel, kCaption, &shot, &caption)) << "the active title bar has the caption colour";
    RECT top{0, 0, shot.Width(), shot.Height() / 3};
    // The first search covers the whole window and also takes in the corner handle, which has the
    // same colour. Searching the top third alone narrows the rectangle to the title bar.
    ASSERT_TRUE(shot.Bounds(kCaption, &caption, &top));
    const RECT before = WindowRectOf(panel);

    // Move: drag the caption by (+150, +100).
    int x = shot.ScreenX(caption.left + 10), y = shot.ScreenY((caption.top + caption.bottom) / 2);
    Drag(POINT{x, y}, POINT{x + 150, y + 100});
    ASSERT_TRUE(WaitFor([&] { return WindowRectOf(panel).left != before.left; }, 5000))
        << "the panel did not move from " << Describe(before);
    RECT moved = WindowRectOf(panel);
    EXPECT_EQ(before.left + 150, moved.left) << Describe(moved);
    EXPECT_EQ(before.top + 100, moved.top) << Describe(moved);
    // A move must not touch the size: a press that caught the border would show up here as a
    // changed width.
    EXPECT_EQ(before.right - before.left, moved.right - moved.left);

    // Resize: drag the corner handle (the active colour in the lower part).
    RECT handle{};
    RECT low{0, shot.Height() / 2, shot.Width(), shot.Height()};
    // A new shot is needed because the window has moved since the last one, and the handle's
    // screen position is worked out from the shot. Take comes first in the condition, so every
    // retry searches fresh pixels.
    ASSERT_TRUE(WaitFor([&] { return shot.Take(panel) && shot.Bounds(kCaption, &handle, &low); }, 5000));
    x = shot.ScreenX((handle.left + handle.right) / 2);
    y = shot.ScreenY((handle.top + handle.bottom) / 2);
    Drag(POINT{x, y}, POINT{x + 120, y + 160});
    // Only the height is awaited. How much the width grows is not asserted, since the window need
    // not follow the pointer pixel for pixel.
    ASSERT_TRUE(WaitFor([&] {
        RECT r = WindowRectOf(panel);
        return r.bottom - r.top > moved.bottom - moved.top;
    }, 5000)) << "the panel did not grow from " << Describe(moved);
    // The wait above ends at the first growth, while the window may still be changing. The
    // rectangle read next is compared exactly after the restart, so it has to be the final one.
    Sleep(300);
    const RECT resized = WindowRectOf(panel);
    EXPECT_EQ(moved.left, resized.left);
    EXPECT_EQ(moved.top, resized.top);

    ASSERT_TRUE(CloseAndWait(frame, *process));
    // process is pointed at the second run here, while frame still names the destroyed window of
    // the first. Everything from here on must therefore use frame2.
    HWND frame2 = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame2);
    HWND again = WaitForPanel(process->Id(), "moved");
    ASSERT_TRUE(again);
    RECT back = WindowRectOf(again);
    // Comparing the described rectangles as text checks all that Describe prints in one step and
    // shows both places in the failure message.
    EXPECT_EQ(Describe(resized), Describe(back));
    ASSERT_TRUE(CloseAndWait(frame2, *process));
}

// Cells get the clicks that land inside them, up to their edges, and the
// space between cells runs nothing; with and without spacing.
class PanelCellClicks : public LauncherTest, public ::testing::WithParamInterface<int> {};

// Each button starts its own renamed copy of one recorder, and each copy leaves a file named after
// itself. The file that appears after a click therefore tells which cell took it, and a second
// file shows that another cell ran as well.
TEST_P(PanelCellClicks, ClickRunsTheButtonOfThatCellOnly)
{
    const int spacing = GetParam();
    const COLORREF faces[3] = {RGB(0xC0, 0, 0), RGB(0, 0xC0, 0), RGB(0, 0, 0xC0)};
    std::vector<std::string> items;
    for (int i = 0; i < 3; ++i) {
        // Index i maps to recorder i + 1 and to button i + 2, because the top-menu button is
        // button 1. So faces[1], rec2.exe and "button 3" all mean the same cell.
        std::wstring exe = folder_.Path() + L"\\rec" + std::to_wstring(i + 1) + L".exe";
        ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "rec" + std::to_string(i + 1) + ".exe"));
        items.push_back(ButtonLine(2, "r" + std::to_string(i + 1), fw::Narrow(exe), 0, faces[i]));
    }
    Design d;
    d.spacing = spacing;
    d.rows = 4;
    ASSERT_TRUE(folder_.Write("click.ixx", PanelFile("click", d.Line(), items)));
    ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText({"click.ixx"})));
    Process* process = nullptr;
    HWND frame = nullptr, panel = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartToPanel("click", &process, &frame, &panel));

    Shot shot;
    RECT face[3];
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(WaitForColour(panel, faces[i], &shot, &face[i])) << "button " << i + 2 << " is painted";
    // The name of the file a recorder leaves behind: record(0) is rec1.exe.txt. It appears in the
    // test folder, next to the copied program.
    auto record = [&](int i) { return "rec" + std::to_string(i + 1) + ".exe.txt"; };
    // Clicks at points of the window; expected: the recorder that runs, or -1.
    struct Probe {
        const char* where;
        int x, y, runs;
    };
    const int cx = (face[1].left + face[1].right) / 2;
    // The rectangles have exclusive right and bottom edges, so the last row that shows the face is
    // bottom - 1. A face that covers rows 100 to 129 has top 100 and bottom 130, and the two edge
    // clicks go to rows 100 and 129.
    std::vector<Probe> probes{
        {"top edge of button 3", cx, face[1].top, 1},
        {"bottom edge of button 3", cx, face[1].bottom - 1, 1},
        {"left edge of button 3", face[1].left, (face[1].top + face[1].bottom) / 2, 1},
        {"bottom edge of button 2", cx, face[0].bottom - 1, 0},
        {"top edge of button 4", cx, face[2].top, 2},
    };
    // The gap is probed only when it is at least 6 pixels high, so that its middle is clear of
    // both buttons. With one face ending at 100 and the next starting at 106, the click goes to
    // row 103. Without spacing there is no gap to probe.
    if (spacing > 0 && face[1].top - face[0].bottom >= 6)
        probes.push_back({"between buttons 2 and 3", cx, (face[0].bottom + face[1].top) / 2, -1});
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.where);
        Click(shot.ScreenX(p.x), shot.ScreenY(p.y));
        if (p.runs >= 0) {
            EXPECT_TRUE(WaitFor([&] { return folder_.Exists(record(p.runs)); }, 10000)) << "nothing ran";
        } else {
            // That nothing happens cannot be waited for, so the recorders get a fixed time in
            // which a wrong start would show.
            Sleep(1500);
        }
        // For the gap probe runs is -1, which no index equals, so all three recorders must have
        // stayed silent.
        for (int i = 0; i < 3; ++i) {
            if (i != p.runs) {
                EXPECT_FALSE(folder_.Exists(record(i))) << "recorder " << i + 1 << " ran as well";
            }
            // Removed for every recorder, the expected one included, because a file left over
            // would satisfy the next probe without any click having worked.
            DeleteFileW(folder_.FileW(record(i)).c_str());
        }
        // The recorder may take the foreground: the panel comes back in front.
        SetForegroundWindow(panel);
        Sleep(200);
    }
    ASSERT_TRUE(CloseAndWait(frame, *process));
}

INSTANTIATE_TEST_SUITE_P(Spacing, PanelCellClicks, ::testing::Values(0, 20),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Gives the runs the names Spacing0 and Spacing20. GoogleTest needs
                             // names that are unique and made of letters, digits and underscores.
                             return "Spacing" + std::to_string(info.param);
                         });

// The close cell of the title bar closes a panel at once while others are
// open; on the only visible panel it asks whether to end, and No keeps the
// panel and the program.
TEST_F(PanelOnScreen, CloseCellOfTheLastPanelAsksAndNoKeepsIt)
{
    const COLORREF kCaption = RGB(0x12, 0x34, 0x56);
    Design d;
    d.titleBarHidden = 0;
    ASSERT_TRUE(folder_.Write("last.ixx", PanelFile("last", d.Line(), {})));
    // The second panel reuses the design and changes only its place, so that neither window covers
    // the other's close cell.
    d.left = 6000;
    ASSERT_TRUE(folder_.Write("other.ixx", PanelFile("other", d.Line(), {})));
    ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText({"last.ixx", "other.ixx"}, "", kCaption)));
    Process* process = nullptr;
    HWND frame = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame);
    HWND last = WaitForPanel(process->Id(), "last"), other = WaitForPanel(process->Id(), "other");
    ASSERT_TRUE(last && other);
    // The close cell sits right of the caption, one caption height wide.
    auto clickClose = [&](HWND panel) {
        SetForegroundWindow(panel);
        Shot shot;
        RECT caption{};
        ASSERT_TRUE(WaitForColour(panel, kCaption, &shot, &caption));
        RECT top{0, 0, shot.Width(), shot.Height() / 3};
        ASSERT_TRUE(shot.Bounds(kCaption, &caption, &top));
        int h = caption.bottom - caption.top;
        // With a caption that ends at x = 180 and is 20 high, the click goes to 180 + 10 + 1 =
        // 191, about the middle of the square cell that starts at 180.
        Click(shot.ScreenX(caption.right + h / 2 + 1), shot.ScreenY((caption.top + caption.bottom) / 2));
    };
    // The order matters: closing this one first makes the other the only visible panel, which is
    // the case that must ask.
    clickClose(other);
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(other); }, 5000)) << "the close cell closes the panel";
    EXPECT_EQ(nullptr, FindMessageBox(process->Id())) << "no question while another panel is open";

    clickClose(last);
    MessageBoxSeen box;
    ASSERT_TRUE(WaitForMessageBox(process->Id(), &box));
    EXPECT_EQ(0u, box.text.find("すべてのボタンパネルが消えます。")) << box.text;
    // The answer is No, so the program must survive. Answering Yes would end it and leave nothing
    // to check.
    ASSERT_TRUE(ChooseButton(box.hwnd, IDNO));
    EXPECT_TRUE(WaitFor([&] { return FindMessageBox(process->Id()) == nullptr; }, 5000));
    // Gives a wrongly accepted close time to take effect before the program and the panel are
    // checked.
    Sleep(300);
    EXPECT_TRUE(process->Running());
    EXPECT_TRUE(IsWindowVisible(last));
    ASSERT_TRUE(CloseAndWait(frame, *process));
    // A closed panel leaves the start list, so other.ixx is gone although its file was listed when
    // the program started.
    EXPECT_EQ(std::vector<std::string>{"CurrentIni=last.ixx"}, Section(SettingsLines(), "[STARTFILE]"));
}

// Colours the panel paints: group 0's background around the buttons, the
// frame lines, the 3D edges by the shading rule, and ellipse buttons that
// leave their cell corners to the background.
TEST_F(PanelOnScreen, PaintsTheDesignColours)
{
    const COLORREF kBack = RGB(0x00, 0x80, 0x80), kPanelFrame = RGB(0x00, 0x80, 0x00);
    const COLORREF kButtonFrame = RGB(0x00, 0x00, 0xFF), kFace = RGB(0xC0, 0xC0, 0xC0);
    const COLORREF kEllipse = RGB(0xFF, 0xC0, 0x00);
    Design d;
    d.buttonFrame = 1;
    d.marginAndFrame = 12;   // outer frame line, margin 2
    d.spacing = 20;
    d.buttonHeight = 40;
    // Frame and background are set in all three groups, but only group 0's should show around the
    // buttons.
    for (auto& g : d.groups) {
        g[0] = kPanelFrame;
        g[1] = kBack;
    }
    ASSERT_TRUE(folder_.Write("look.ixx",
                              PanelFile("look", d.Line(), {ButtonLine(2, "x", "C:\\nothing-x.exe", kButtonFrame, kFace)})));
    // Copied after the colours are set, so the second panel differs only in shape and place, and
    // any difference in the corners comes from the shape.
    Design e = d;
    e.shape = 1;
    e.left = 6000;
    ASSERT_TRUE(folder_.Write("round.ixx",
                              PanelFile("round", e.Line(), {ButtonLine(2, "y", "C:\\nothing-y.exe", 0, kEllipse)})));
    // Caption colours of their own: pure red is the current button's frame.
    ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText({"look.ixx", "round.ixx"}, "", 0x563412)));
    Process* process = nullptr;
    HWND frame = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame);
    HWND look = WaitForPanel(process->Id(), "look");
    HWND round = WaitForPanel(process->Id(), "round");
    ASSERT_TRUE(look && round);

    SetForegroundWindow(look);
    Shot shot;
    RECT frameBox{};
    // The blue occurs only in the button's one-pixel frame, so its bounds are the button's outer
    // edges. From there the checks step inwards: left is the frame, left + 1 the highlight, right
    // - 1 the frame again and right - 2 the shadow.
    ASSERT_TRUE(WaitForColour(look, kButtonFrame, &shot, &frameBox)) << "the button's frame line";
    const int midX = (frameBox.left + frameBox.right) / 2, midY = (frameBox.top + frameBox.bottom) / 2;
    EXPECT_EQ(Hex(kButtonFrame), Hex(shot.At(frameBox.left, midY)));
    EXPECT_EQ(Hex(kButtonFrame), Hex(shot.At(frameBox.right - 1, midY)));
    // The edge colours are derived from the face and not read from the file, where ButtonLine
    // writes 0 for both. For a face value of 192 the expected highlight is 217, two fifths of the
    // way to 255, and the shadow is 115, three fifths of 192.
    EXPECT_EQ(Hex(RGB(0xD9, 0xD9, 0xD9)), Hex(shot.At(frameBox.left + 1, midY))) << "highlight of the face";
    EXPECT_EQ(Hex(RGB(0xD9, 0xD9, 0xD9)), Hex(shot.At(midX, frameBox.top + 1)));
    EXPECT_EQ(Hex(RGB(0x73, 0x73, 0x73)), Hex(shot.At(frameBox.right - 2, midY))) << "shadow of the face";
    EXPECT_EQ(Hex(RGB(0x73, 0x73, 0x73)), Hex(shot.At(midX, frameBox.bottom - 2)));
    // Four pixels in is past the frame line and the 3D edge, so the plain face must show.
    EXPECT_EQ(Hex(kFace), Hex(shot.At(frameBox.left + 4, midY)));
    EXPECT_EQ(Hex(kBack), Hex(shot.At(frameBox.left - 1, midY))) << "group 0's background around the button";
    // bottom is exclusive, so this is already the first row below the frame line.
    EXPECT_EQ(Hex(kBack), Hex(shot.At(midX, frameBox.bottom))) << "below the button";
    EXPECT_EQ(Hex(kPanelFrame), Hex(shot.At(0, shot.Height() / 2))) << "the panel's frame line";
    EXPECT_EQ(Hex(kPanelFrame), Hex(shot.At(shot.Width() / 2, shot.Height() - 1)));
    // The current button (the top-menu button) wears the red frame, in a
    // cell of the same size as the file button's, above it.
    RECT red{};
    // The search covers the whole window, so red anywhere else in the panel would widen this box
    // and break the comparisons below. No colour in this design or these settings may therefore be
    // pure red.
    ASSERT_TRUE(shot.Bounds(RGB(0xFF, 0, 0), &red)) << "no red frame";
    EXPECT_EQ(frameBox.left, red.left);
    EXPECT_EQ(frameBox.right, red.right);
    EXPECT_EQ(frameBox.bottom - frameBox.top, red.bottom - red.top);
    EXPECT_LT(red.bottom, frameBox.top);

    SetForegroundWindow(round);
    RECT ellipse{};
    ASSERT_TRUE(WaitForColour(round, kEllipse, &shot, &ellipse));
    EXPECT_GT(ellipse.right - ellipse.left, 20);
    EXPECT_EQ(Hex(kEllipse), Hex(shot.At((ellipse.left + ellipse.right) / 2, (ellipse.top + ellipse.bottom) / 2)));
    // The corners of the ellipse's box lie outside it: the background shows.
    for (POINT p : {POINT{ellipse.left + 1, ellipse.top + 1}, POINT{ellipse.right - 2, ellipse.top + 1},
                    POINT{ellipse.left + 1, ellipse.bottom - 2}, POINT{ellipse.right - 2, ellipse.bottom - 2}})
        EXPECT_EQ(Hex(kBack), Hex(shot.At(p.x, p.y))) << p.x << "," << p.y;
    ASSERT_TRUE(CloseAndWait(frame, *process));
}

// Stored sizes and positions far outside any screen open as a window that
// fits on the screen.
TEST_F(PanelOnScreen, AbsurdStoredSizeOpensAtASaneSize)
{
    // The remaining design fields keep their defaults, so each case differs only in its place,
    // size and grid.
    struct Case {
        const char* name;
        int left, top, width, height, columns, rows, buttonHeight;
    };
    // The large values still fit a 32-bit int, but sums of them need not: -2000000000 added to
    // itself is below the smallest int. The zero case also has no columns, no rows and no button
    // height.
    const Case cases[] = {
        {"huge", 2000, 2000, 2000000000, 2000000000, 100, 100, 160},
        {"negative", -2000000000, -2000000000, -2000000000, -5, 1, 1, 16},
        {"zero", 0, 0, 0, 0, 0, 0, 0},
        {"offscreen", 2000000000, 2000000000, 300, 300, 1, 2, 30},
    };
    std::vector<std::string> names;
    for (const Case& c : cases) {
        Design d;
        d.left = c.left;
        d.top = c.top;
        d.width = c.width;
        d.height = c.height;
        d.columns = c.columns;
        d.rows = c.rows;
        d.buttonHeight = c.buttonHeight;
        names.push_back(std::string(c.name) + ".ixx");
        ASSERT_TRUE(folder_.Write(names.back(),
                                  PanelFile(c.name, d.Line(), {ButtonLine(2, "z", "C:\\nothing-z.exe", 0, 0xC0C0C0)})));
    }
    ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText(names)));
    Process* process = nullptr;
    HWND frame = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame);
    RECT work{};
    // The work area is the primary screen without the taskbar, so the panels are held to a
    // stricter limit than the whole screen.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND panel = WaitForPanel(process->Id(), c.name);
        ASSERT_TRUE(panel);
        RECT r = WindowRectOf(panel);
        // The lower limits keep a window that has collapsed to nothing from passing, since an
        // empty rectangle could still lie within the work area.
        EXPECT_GE(r.right - r.left, 30) << Describe(r);
        EXPECT_GE(r.bottom - r.top, 15) << Describe(r);
        EXPECT_GE(r.left, work.left) << Describe(r);
        EXPECT_GE(r.top, work.top) << Describe(r);
        EXPECT_LE(r.right, work.right) << Describe(r);
        EXPECT_LE(r.bottom, work.bottom) << Describe(r);
    }
    // Bad numbers are put right silently; a message box here would block the start for the user.
    EXPECT_EQ(nullptr, FindMessageBox(process->Id()));
    ASSERT_TRUE(CloseAndWait(frame, *process));
}

// Delete acts on the key's release over a button, only when the panel saw
// the key go down; never on the top-menu button.
TEST_F(PanelOnScreen, DeleteKeyRemovesTheButtonUnderThePointer)
{
    const COLORREF faces[2] = {RGB(0xC0, 0, 0), RGB(0, 0xC0, 0)};
    Design d;
    d.rows = 3;
    ASSERT_TRUE(folder_.Write("del.ixx", PanelFile("del", d.Line(),
                                                   {ButtonLine(2, "d1", "C:\\nothing-1.exe", 0, faces[0]),
                                                    ButtonLine(2, "d2", "C:\\nothing-2.exe", 0, faces[1])})));
    ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText({"del.ixx"})));
    Process* process = nullptr;
    HWND frame = nullptr, panel = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartToPanel("del", &process, &frame, &panel));
    Shot shot;
    RECT face[2];
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(WaitForColour(panel, faces[i], &shot, &face[i]));

    // A release alone (its press went elsewhere) deletes nothing.
    MovePointer(shot.ScreenX((face[0].left + face[0].right) / 2), shot.ScreenY((face[0].top + face[0].bottom) / 2));
    Sleep(100);
    // The second argument true sends the release without a press before it.
    SendKey(VK_DELETE, true);
    Sleep(500);
    ASSERT_TRUE(shot.Take(panel));
    RECT still{};
    // Bounds is true while any pixel has the colour, so finding the first button's face proves
    // that it is still there.
    EXPECT_TRUE(shot.Bounds(faces[0], &still)) << "a lone key-up deleted the button";

    // Press and release over the top-menu button: nothing goes.
    MovePointer(shot.ScreenX(face[0].left + 10), shot.ScreenY(face[0].top - (face[0].bottom - face[0].top) / 2 - 4));
    Sleep(100);
    PressKey(VK_DELETE);
    Sleep(500);

    // Over the first file button: it goes at once, without a question.
    MovePointer(shot.ScreenX((face[0].left + face[0].right) / 2), shot.ScreenY((face[0].top + face[0].bottom) / 2));
    Sleep(100);
    PressKey(VK_DELETE);
    // A failed capture counts as not yet done, so the button is taken as gone only when a real
    // picture no longer shows its colour.
    EXPECT_TRUE(WaitFor([&] { return shot.Take(panel) && !shot.Bounds(faces[0], &still); }, 5000))
        << "the button under the pointer was not deleted";
    EXPECT_EQ(nullptr, FindMessageBox(process->Id()));
    ASSERT_TRUE(CloseAndWait(frame, *process));

    std::string bytes;
    ASSERT_TRUE(folder_.Read("del.ixx", &bytes));
    std::vector<std::string> items = Section(SplitCrLf(bytes), "[ITEM]");
    // Three items were written and one deletion may succeed, so two remain. The check also covers
    // the key press over the top-menu button, whose item must still come first.
    ASSERT_EQ(2u, items.size()) << bytes;
    EXPECT_EQ(0u, items[0].find("0,メ ニ ュ ー,"));
    EXPECT_EQ(0u, items[1].find("2,d2,"));
}


// A file dropped on a panel becomes a button there, written to the panel
// file at once. (A program without an icon of its own is refused, so the
// dropped program is a copy of the launcher.)
TEST_F(PanelOnScreen, DroppedFileBecomesAButton)
{
    const COLORREF kFace = RGB(0xC0, 0, 0);
    ASSERT_TRUE(folder_.MakeFolder("tools"));
    // The program lies in a folder below the panel files, so the stored target can be told from a
    // bare file name.
    std::wstring exe = folder_.Path() + L"\\tools\\tool.exe";
    ASSERT_TRUE(CopyFileW(folder_.Program().c_str(), exe.c_str(), FALSE));
    Design d;
    d.rows = 3;
    d.groups[2][1] = kFace;   // new file buttons take group 2's colours
    ASSERT_TRUE(folder_.Write("drop.ixx", PanelFile("drop", d.Line(), {})));
    ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText({"drop.ixx"})));
    Process* process = nullptr;
    HWND frame = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame);
    HWND panel = WaitForPanel(process->Id(), "drop");
    ASSERT_TRUE(panel);
    RECT client{};
    GetClientRect(panel, &client);
    // The point is in client coordinates, 10 pixels above the bottom edge. The panel has three
    // rows and only the first is filled, so the drop lands away from the top-menu button.
    ASSERT_TRUE(DropFiles(panel, {exe}, POINT{client.right / 2, client.bottom - 10}));
    // Registration asks first.
    MessageBoxSeen box;
    ASSERT_TRUE(WaitForMessageBox(process->Id(), &box));
    ASSERT_TRUE(ChooseButton(box.hwnd, IDYES)) << box.text;
    std::string bytes;
    // The file is polled while the program still runs, which shows that the button is saved by the
    // drop and not by the exit. The expected two lines are the top-menu item and the new one.
    ASSERT_TRUE(WaitFor([&] {
        return folder_.Read("drop.ixx", &bytes) && Section(SplitCrLf(bytes), "[ITEM]").size() == 2;
    })) << bytes;
    std::vector<std::string> items = Section(SplitCrLf(bytes), "[ITEM]");
    // Kind 2 marks a program button, and its title is the file name without the extension:
    // tool.exe becomes tool.
    EXPECT_EQ(0u, items[1].find("2,tool,")) << items[1];
    EXPECT_NE(std::string::npos, items[1].find(fw::Narrow(exe))) << items[1];
    EXPECT_EQ(nullptr, FindMessageBox(process->Id()));
    Shot shot;
    RECT face{};
    EXPECT_TRUE(WaitForColour(panel, kFace, &shot, &face)) << "the new button is painted";
    ASSERT_TRUE(CloseAndWait(frame, *process));
}

// A panel button shows its panel; the panel shown is the current one.
TEST_F(PanelOnScreen, PanelButtonShowsThatPanel)
{
    const COLORREF kFace = RGB(0, 0xC0, 0);
    Design d;
    d.rows = 3;
    // For kind 1 the target is a panel file name without a folder, and it names the second file
    // written below.
    ASSERT_TRUE(folder_.Write("from.ixx", PanelFile("from", d.Line(), {ButtonLine(1, "to", "to.ixx", 0, kFace)})));
    Design e;
    e.left = 6000;
    ASSERT_TRUE(folder_.Write("to.ixx", PanelFile("to", e.Line(), {})));
    ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText({"from.ixx"})));
    Process* process = nullptr;
    HWND frame = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame);
    HWND panel = WaitForPanel(process->Id(), "from");
    ASSERT_TRUE(panel);
    // Only from.ixx is in the start list, so to.ixx must stay closed until its button is clicked,
    // although its file exists.
    EXPECT_EQ(1u, PanelWindows(process->Id()).size());
    SetForegroundWindow(panel);
    Shot shot;
    RECT face{};
    ASSERT_TRUE(WaitForColour(panel, kFace, &shot, &face));
    Click(shot.ScreenX((face.left + face.right) / 2), shot.ScreenY((face.top + face.bottom) / 2));
    HWND to = WaitForPanel(process->Id(), "to");
    ASSERT_TRUE(to) << "the panel button did not show its panel";
    EXPECT_EQ(2u, PanelWindows(process->Id()).size());
    ASSERT_TRUE(CloseAndWait(frame, *process));
    // The current panel is saved last. The newly shown panel follows the old one, so the click
    // also made it current.
    EXPECT_EQ((std::vector<std::string>{"CurrentIni=from.ixx", "CurrentIni=to.ixx"}),
              Section(SettingsLines(), "[STARTFILE]"));
}

// Every built-in design paints: each panel shows its group 0 background
// around the buttons and more than a few colours, and lies on the screen.
TEST_F(PanelOnScreen, EveryBuiltInDesignPaints)
{
    // The looks of the built-in designs (fields 2 on; the place is set below).
    const char* looks[] = {
        "200,300,2,1,1,26,5,400,0,0,0,0,0,12,2,0,12632256,0,16777215,8421504,0,6356960,255,16777215,32896,0,8454016,0,16777215,32768,",
        "200,400,3,1,2,50,5,400,0,0,0,0,0,20,2,0,12632256,0,16777215,8421504,0,6356960,255,16777215,32896,0,8454016,0,16777215,32768,",
        "100,200,1,1,2,50,5,400,0,0,0,0,0,10,2,0,12632256,0,16777215,8421504,0,12632256,0,16777215,8421504,0,12632256,0,16777215,8421504,",
        "100,200,0,1,2,26,5,400,0,0,0,1,1,10,2,0,12632256,0,16777215,8421504,0,6356960,255,16777215,32896,0,8454016,0,16777215,32768,",
        "100,200,3,1,2,50,10,400,0,1,0,1,1,20,2,255,12632256,0,16777215,8421504,16711680,12632256,0,12632256,12632256,32768,12632256,0,12632256,12632256,",
        "100,200,2,1,2,26,0,400,0,0,0,1,1,12,2,0,8388608,16777215,10510400,0,0,16711680,16777215,16744448,8388608,0,16776960,0,16777215,14721024,",
        "100,200,3,1,2,50,2,400,0,1,0,0,0,20,2,0,32768,16777215,49152,0,0,16711680,16777215,16744448,8388608,0,8388736,16777215,16711904,0,",
        "100,200,3,1,2,50,2,400,0,1,0,0,2,20,3,0,12632256,0,16777215,8421504,0,4259776,0,16777215,1097856,0,10551136,0,16777215,6340640,",
        "100,200,2,1,2,26,5,400,0,0,0,0,1,10,2,0,12632256,0,16777215,8421504,0,12632256,0,16777215,8421504,0,12632256,0,16777215,8421504,",
        "100,200,1,1,2,50,0,400,1,0,0,1,1,10,2,0,12632256,0,16777215,8421504,0,12632256,0,16777215,8421504,0,12632256,0,16777215,8421504,",
        "100,200,1,1,2,50,5,400,1,0,0,0,0,10,2,0,12632256,0,16777215,8421504,0,12632256,0,16777215,8421504,0,12632256,0,16777215,8421504,",
        "100,200,2,1,2,26,5,400,0,1,0,0,2,10,3,0,12632256,0,16777215,8421504,0,12632256,0,16777215,8421504,0,12632256,0,16777215,8421504,",
        "100,200,2,1,2,26,10,400,2,0,100,0,0,12,2,0,12632256,0,16777215,8421504,0,6356960,255,16777215,32896,0,8454016,0,16777215,32768,",
        "100,200,1,1,2,50,5,400,2,1,50,0,0,10,2,0,8421504,16777215,12632256,0,0,8421504,16777215,12632256,0,0,8421504,16777215,12632256,0,",
        "100,200,1,1,2,50,10,400,0,0,0,1,0,10,2,0,32768,16777215,49152,0,0,65280,0,10551200,49184,0,12632256,0,16777215,8421504,",
        "100,200,0,1,2,26,16,400,0,0,0,1,1,10,2,0,16711680,16777215,16744448,8388608,0,65535,0,16777215,4243648,0,16777215,0,16777215,12632256,",
    };
    std::vector<std::string> names;
    for (int i = 0; i < 16; ++i) {
        // Puts the two missing fields, left and top, in front of the look and spreads the panels
        // over a four by four grid. Panel 5 gets "2500,2500," and panel 6 gets "5000,2500,".
        std::string design = std::to_string((i % 4) * 2500) + "," + std::to_string((i / 4) * 2500) + "," + looks[i];
        names.push_back("d" + std::to_string(i) + ".ixx");
        ASSERT_TRUE(folder_.Write(names.back(),
                                  PanelFile("d" + std::to_string(i), design,
                                            {ButtonLine(1, "d0", "d0.ixx", 0, 0xC0C0C0),
                                             ButtonLine(2, "f", "C:\\nothing-f.exe", 0, 0xC0C0C0)})));
    }
    ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText(names)));
    Process* process = nullptr;
    HWND frame = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame);
    RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(names[i]);
        HWND panel = WaitForPanel(process->Id(), "d" + std::to_string(i));
        ASSERT_TRUE(panel);
        RECT r = WindowRectOf(panel), inside{};
        // The intersection with the screen equals the window's own rectangle only if no part of
        // the window lies outside.
        EXPECT_TRUE(IntersectRect(&inside, &r, &screen) && EqualRect(&inside, &r)) << Describe(r);
        SetForegroundWindow(panel);
        // Group 0's background is field 18 of the design.
        std::string look = looks[i];
        size_t at = 0;
        // The text starts at field 2, so 16 commas are skipped to reach field 18. For the first
        // look this stops at 12632256, which is 0xC0C0C0, and strtoul ends at the comma behind it.
        for (int field = 2; field < 18; ++field)
            at = look.find(',', at) + 1;
        const COLORREF back = (COLORREF)std::strtoul(look.c_str() + at, nullptr, 10);
        Shot shot;
        RECT found{};
        EXPECT_TRUE(WaitForColour(panel, back, &shot, &found)) << "no background " << Hex(back);
        std::vector<COLORREF> colours;
        // Looks at every second pixel in both directions and stops as soon as four different
        // colours are known, so a normally painted panel is left after a small part of the scan.
        for (int y = 0; y < shot.Height() && colours.size() < 4; y += 2)
            for (int x = 0; x < shot.Width() && colours.size() < 4; x += 2)
                if (std::find(colours.begin(), colours.end(), shot.At(x, y)) == colours.end())
                    colours.push_back(shot.At(x, y));
        EXPECT_GE(colours.size(), 4u) << "hardly painted";
    }
    ASSERT_TRUE(CloseAndWait(frame, *process));
}

// Activation: the panel clicked last is drawn active (title bar and corner
// handle in the caption colour), the other inactive (the handle in group 0's
// background, sunken), and the start list keeps the activation order.
TEST_F(PanelOnScreen, ActivePanelShowsTheCaptionColourInTitleAndHandle)
{
    const COLORREF kCaption = RGB(0x12, 0x34, 0x56), kBack = RGB(0x80, 0x80, 0x80);
    Design d;
    d.titleBarHidden = 0;
    d.rows = 3;
    ASSERT_TRUE(folder_.Write("one.ixx", PanelFile("one", d.Line(), {ButtonLine(2, "a", "C:\\nothing-a.exe", 0, 0xC0C0C0)})));
    d.left = 6000;
    ASSERT_TRUE(folder_.Write("two.ixx", PanelFile("two", d.Line(), {ButtonLine(2, "b", "C:\\nothing-b.exe", 0, 0xC0C0C0)})));
    ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText({"one.ixx", "two.ixx"}, "", kCaption)));
    Process* process = nullptr;
    HWND frame = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame);
    HWND one = WaitForPanel(process->Id(), "one"), two = WaitForPanel(process->Id(), "two");
    ASSERT_TRUE(one && two);

    // Going back to the first panel shows that activation can return, and it fixes the final
    // order: two was active before one, so the saved list ends with one.ixx.
    for (HWND active : {one, two, one}) {
        HWND other = active == one ? two : one;
        SCOPED_TRACE(Text(active));
        // A click on the caption activates (and does not move: no drag).
        RECT r = WindowRectOf(active);
        Click(r.left + 40, r.top + 8);
        Shot a, b;
        RECT caption{}, handle{};
        // Both panels are captured in the same round, because the change of colours reaches two
        // windows. The second search must find nothing; its rectangle is only a placeholder until
        // the handle is measured below.
        ASSERT_TRUE(WaitFor([&] {
            return a.Take(active) && b.Take(other) && a.Bounds(kCaption, &caption) && !b.Bounds(kCaption, &handle);
        }, 5000)) << "only the clicked panel shows the caption colour";
        RECT low{0, a.Height() / 2, a.Width(), a.Height()};
        ASSERT_TRUE(a.Bounds(kCaption, &handle, &low)) << "the active handle has the caption colour";
        EXPECT_GT(handle.right - handle.left, 10);
        // The inactive panel (same design, same size) shows its handle in
        // group 0's background.
        EXPECT_EQ(Hex(kBack), Hex(b.At((handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2)));
        EXPECT_EQ(WindowRectOf(active).left, r.left) << "a click is not a move";
    }
    ASSERT_TRUE(CloseAndWait(frame, *process));
    EXPECT_EQ((std::vector<std::string>{"CurrentIni=two.ixx", "CurrentIni=one.ixx"}),
              Section(SettingsLines(), "[STARTFILE]"));
}

// Sends one press or release where the pointer stands and gives the program 60 ms to handle it.
// Every call with true needs a later one with false, or the button stays down for whatever runs
// next.
void Button(bool down)
{
    SendMouseButton(down);
    Sleep(60);
}

// A press that moves one pixel is still a click; two pixels start a button
// drag, which runs nothing.
TEST_F(PanelOnScreen, OnePixelIsAClickTwoPixelsADrag)
{
    const COLORREF kFace = RGB(0xC0, 0, 0);
    std::wstring exe = folder_.Path() + L"\\rec.exe";
    ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "rec.exe"));
    Design d;
    d.rows = 3;
    d.buttonHeight = 40;
    ASSERT_TRUE(folder_.Write("drag.ixx", PanelFile("drag", d.Line(), {ButtonLine(2, "r", fw::Narrow(exe), 0, kFace)})));
    ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText({"drag.ixx"})));
    Process* process = nullptr;
    HWND frame = nullptr, panel = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartToPanel("drag", &process, &frame, &panel));
    Shot shot;
    RECT face{};
    ASSERT_TRUE(WaitForColour(panel, kFace, &shot, &face));
    const int x = shot.ScreenX((face.left + face.right) / 2), y = shot.ScreenY((face.top + face.bottom) / 2);

    MovePointer(x, y);
    Sleep(60);
    Button(true);
    MovePointer(x + 1, y);
    Sleep(60);
    Button(false);
    EXPECT_TRUE(WaitFor([&] { return folder_.Exists("rec.exe.txt"); }, 10000)) << "a 1-pixel move is a click";
    // The second half expects that no record appears, so the one from the click has to go first.
    DeleteFileW(folder_.FileW("rec.exe.txt").c_str());

    SetForegroundWindow(panel);
    Sleep(200);
    MovePointer(x, y);
    Sleep(60);
    Button(true);
    // Moves in steps of two pixels, to x + 2, + 4, + 6 and + 8, with a pause each time so that the
    // panel sees a series of moves and not one jump.
    for (int i = 1; i <= 4; ++i) {
        MovePointer(x + 2 * i, y);
        Sleep(60);
    }
    // Returns to just beside the starting point, so the release falls on the same button. If
    // nothing runs, it is because a drag was under way and not because the pointer had left the
    // button.
    MovePointer(x + 2, y);
    Sleep(100);
    Button(false);
    Sleep(1500);
    EXPECT_FALSE(folder_.Exists("rec.exe.txt")) << "a drag ran the button";
    EXPECT_TRUE(IsWindowVisible(panel));
    ASSERT_TRUE(CloseAndWait(frame, *process));
}

// Right clicks: on the top-menu button the title bar goes off and on; on
// the empty area the design menu opens; on a button its menu.
TEST_F(PanelOnScreen, RightClicksOnTheTopMenuButtonEmptyAreaAndAButton)
{
    const COLORREF kFace = RGB(0xC0, 0, 0);
    Design d;
    d.titleBarHidden = 0;
    d.rows = 3;
    ASSERT_TRUE(folder_.Write("right.ixx", PanelFile("right", d.Line(), {ButtonLine(2, "a", "C:\\nothing-a.exe", 0, kFace)})));
    ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText({"right.ixx"})));
    Process* process = nullptr;
    HWND frame = nullptr, panel = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartToPanel("right", &process, &frame, &panel));
    Shot shot;
    RECT face{};
    ASSERT_TRUE(WaitForColour(panel, kFace, &shot, &face));
    const RECT before = WindowRectOf(panel);
    const int cx = (face.left + face.right) / 2, h = face.bottom - face.top;

    // The top-menu button lies one cell above the file button.
    Click(shot.ScreenX(cx), shot.ScreenY(face.top - h / 2 - 6), true);
    // The title bar's state is read from the window height, which shrinks when the bar goes and
    // must later return to exactly the old value.
    ASSERT_TRUE(WaitFor([&] { return WindowRectOf(panel).bottom - WindowRectOf(panel).top < before.bottom - before.top; },
                        5000))
        << "the title bar did not go off";
    EXPECT_EQ(nullptr, FindPopupMenu(process->Id()));
    // Without the title bar the buttons sit elsewhere in the window, so the face is measured again
    // before the second click. The same is done once more after the bar has come back.
    ASSERT_TRUE(WaitForColour(panel, kFace, &shot, &face));
    Click(shot.ScreenX(cx), shot.ScreenY(face.top - h / 2 - 6), true);
    EXPECT_TRUE(WaitFor([&] { return WindowRectOf(panel).bottom - WindowRectOf(panel).top == before.bottom - before.top; },
                        5000))
        << "the title bar did not come back";

    ASSERT_TRUE(WaitForColour(panel, kFace, &shot, &face));
    // Empty area: between the window edge and the buttons.
    Click(shot.ScreenX(cx), shot.ScreenY(shot.Height() - 4), true);
    EXPECT_TRUE(WaitForPopupMenu(process->Id(), 5000)) << "no design menu";
    // Escape closes the menu without choosing anything, so the panel is unchanged for the next
    // click.
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitForNoPopupMenu(process->Id(), 5000));

    Click(shot.ScreenX(cx), shot.ScreenY((face.top + face.bottom) / 2), true);
    EXPECT_TRUE(WaitForPopupMenu(process->Id(), 5000)) << "no button menu";
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitForNoPopupMenu(process->Id(), 5000));
    ASSERT_TRUE(CloseAndWait(frame, *process));
}

// A panel dragged by its title bar onto another panel's top-menu button
// gives that panel a button for it, and stays where it was.
TEST_F(PanelOnScreen, PanelDroppedOnTopMenuButtonOfAnotherAddsAPanelButton)
{
    const COLORREF kFace = RGB(0xC0, 0, 0), kCaption = RGB(0x12, 0x34, 0x56);
    Design d;
    d.titleBarHidden = 0;
    d.rows = 3;
    ASSERT_TRUE(folder_.Write("mover.ixx", PanelFile("mover", d.Line(), {})));
    Design e;
    e.rows = 3;
    e.left = 6000;
    e.top = 5000;
    ASSERT_TRUE(folder_.Write("host.ixx", PanelFile("host", e.Line(), {ButtonLine(2, "a", "C:\\nothing-a.exe", 0, kFace)})));
    ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText({"host.ixx", "mover.ixx"}, "", kCaption)));
    Process* process = nullptr;
    HWND frame = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame);
    HWND mover = WaitForPanel(process->Id(), "mover"), host = WaitForPanel(process->Id(), "host");
    ASSERT_TRUE(mover && host);
    Shot shot;
    RECT face{};
    SetForegroundWindow(host);
    ASSERT_TRUE(WaitForColour(host, kFace, &shot, &face));
    // The target is turned into screen coordinates now, because shot and its conversions are
    // reused for the other panel below.
    const int tx = shot.ScreenX((face.left + face.right) / 2);
    const int ty = shot.ScreenY(face.top - (face.bottom - face.top) / 2 - 6);

    SetForegroundWindow(mover);
    RECT caption{};
    ASSERT_TRUE(WaitForColour(mover, kCaption, &shot, &caption));
    RECT top{0, 0, shot.Width(), shot.Height() / 4};
    ASSERT_TRUE(shot.Bounds(kCaption, &caption, &top));
    const RECT before = WindowRectOf(mover);
    Drag(POINT{shot.ScreenX(caption.left + 10), shot.ScreenY((caption.top + caption.bottom) / 2)}, POINT{tx, ty});
    MessageBoxSeen box;
    // A question may or may not appear, and either is accepted: if one comes within 1.5 seconds it
    // is answered with Yes. The result is judged by the host's file alone.
    if (WaitForMessageBox(process->Id(), &box, 1500))
        ChooseButton(box.hwnd, IDYES);
    std::string bytes;
    EXPECT_TRUE(WaitFor([&] {
        // The new item is a kind 1 button with the panel's title and its file name, the same form
        // that ButtonLine(1, ...) writes.
        return folder_.Read("host.ixx", &bytes) && bytes.find("1,mover,mover.ixx,") != std::string::npos;
    })) << bytes;
    EXPECT_EQ(Describe(before), Describe(WindowRectOf(mover))) << "the dropped panel moved";
    ASSERT_TRUE(CloseAndWait(frame, *process));
}

// The window's border resizes it: a drag on the right border makes it wider
// and the grid follows; a drag far past the left border never turns the
// window inside out.
TEST_F(PanelOnScreen, BorderDragResizesTheWindow)
{
    Design d;
    d.rows = 4;
    ASSERT_TRUE(folder_.Write("edge.ixx", PanelFile("edge", d.Line(), {ButtonLine(2, "a", "C:\\nothing-a.exe", 0, 0xC0C0C0),
                                                                       ButtonLine(2, "b", "C:\\nothing-b.exe", 0, 0xC0C0C0)})));
    ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText({"edge.ixx"})));
    Process* process = nullptr;
    HWND frame = nullptr, panel = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartToPanel("edge", &process, &frame, &panel));
    Sleep(200);
    const RECT before = WindowRectOf(panel);
    const int midY = (before.top + before.bottom) / 2;
    // The press is 2 pixels inside the right edge, where the border reacts, and the pointer
    // travels 202 pixels to the right.
    Drag(POINT{before.right - 2, midY}, POINT{before.right + 200, midY});
    // Only 50 of those pixels are required, because the window may settle on a width that suits
    // its grid and not on the pointer's exact place.
    ASSERT_TRUE(WaitFor([&] { return WindowRectOf(panel).right - WindowRectOf(panel).left >
                                     before.right - before.left + 50; }, 5000))
        << Describe(WindowRectOf(panel));
    const RECT wider = WindowRectOf(panel);
    EXPECT_EQ(before.left, wider.left);

    // Ends 300 pixels to the left of the window's left edge, so following the pointer would give a
    // negative width. The window must stop at a small positive size instead.
    Drag(POINT{wider.right - 2, midY}, POINT{wider.left - 300, midY});
    Sleep(500);
    RECT now = WindowRectOf(panel);
    EXPECT_GE(now.right - now.left, 12) << Describe(now);
    EXPECT_GE(now.bottom - now.top, 12) << Describe(now);
    EXPECT_TRUE(IsWindowVisible(panel));
    ASSERT_TRUE(CloseAndWait(frame, *process));
}

} // namespace
} // namespace e2e
