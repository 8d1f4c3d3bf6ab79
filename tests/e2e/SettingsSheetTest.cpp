// The settings sheet as a user meets it: opened from the main menu and the
// design popup, its pages clicked, the options it sets seen in what the
// program does afterwards and in its files, also after a restart.
#include "e2e/Driver.h"

#include <commctrl.h>

#include "res/InputDialogIds.h"
#include "res/SettingsSheetIds.h"

#include <algorithm>
#include <functional>

namespace e2e {
namespace {

// Message boxes and the click overlay share the sheet's window class #32770, so the search for the
// sheet needs this caption as well.
const wchar_t kSheetCaption[] = L"■ 設 定";
constexpr int kCmdSettings = 32776;
// The values are zero-based page positions that ShowTab hands to PSM_SETCURSEL, so their order has
// to be the order of the tabs in the sheet. The names in EveryPageShows follow the same order.
enum Tab { kGeneral, kAssociations, kDesign, kColour, kStandardDesign, kIcons, kMenuButtons };

// Base fixture. StartWith fills process_ and frame_, OpenSheet fills sheet_, and ShowTab picks the
// page; Control, Press and Checked then address whatever page is current at the moment of the
// call. A test therefore opens the sheet and shows the right tab before it touches a control.
class Sheet : public LauncherTest {
protected:
    // Writes the settings file anew, starts the program and waits until there are as many panels
    // as start files. Because the file is overwritten, extra sections have to be given in more
    // here, even if a test has already written them itself. To check what the program saved,
    // restart without this method.
    bool StartWith(const std::vector<std::string>& startFiles, const std::string& more = std::string())
    {
        if (!folder_.Write("Zentrova.INI", SettingsText(startFiles, more)))
            return false;
        frame_ = StartAndWaitFrame(&process_);
        // The frame can be up before its panels are, so the count of panel windows is waited for
        // too.
        return frame_ && WaitFor([&] { return PanelWindows(Pid()).size() == startFiles.size(); });
    }
    DWORD Pid() const { return process_->Id(); }

    // The frame's command, as "■ 設 定" in the main menu gives it.
    HWND OpenSheet()
    {
        // Posted rather than sent, so the test does not block while the program handles the
        // command.
        PostMessageW(frame_, WM_COMMAND, kCmdSettings, 0);
        sheet_ = WaitForWindow(Pid(), L"#32770", kSheetCaption, kWaitTimeoutMs);
        // A visible sheet is not enough: Control and Press look up their ids in the current page,
        // so that page has to exist first.
        if (sheet_)
            WaitFor([&] { return IsWindowVisible(sheet_) && Page() != nullptr; });
        return sheet_;
    }
    // Asked of the sheet on each call instead of being stored, because the handle changes with the
    // tab.
    HWND Page() const { return (HWND)SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0); }
    // PSM_SETCURSEL is sent, so the switch is done when it returns and Page() already gives the
    // new page. The idle wait afterwards lets the page finish its own work before a test reads it.
    // The result is null if the sheet has no current page.
    HWND ShowTab(int tab)
    {
        SendMessageW(sheet_, PSM_SETCURSEL, (WPARAM)tab, 0);
        HWND page = Page();
        process_->WaitIdle(3000);
        return page;
    }
    HWND Control(int id) const { return GetDlgItem(Page(), id); }
    // Presses a page button as a click would.
    void Press(int id)
    {
        // The message is sent, so this returns after the program has handled the click, and
        // results can be checked at once. A button that opens a modal box would hold the test here
        // until the box is gone; PressLater is for those.
        HWND page = Page();
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(page, id));
    }
    // Posts the click and returns at once, for buttons that ask a question or open a prompt. The
    // test stays free to find that box with FindBox or Answer.
    void PressLater(int id)
    {
        HWND page = Page();
        PostMessageW(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(page, id));
    }
    bool Checked(int id) const { return SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // BM_SETCHECK changes the mark but tells the page nothing, hence the click that follows. It
    // also leaves the other radio buttons of a group alone, so a test that moves a choice clears
    // the old button first and then sets the new one.
    void SetCheck(int id, bool on)
    {
        SendMessageW(Control(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
        Press(id);
    }
    // A message box of the program: a dialog that is not the sheet.
    HWND FindBox() const
    {
        // The click overlay is a dialog of the same class; its close button tells it apart, so it
        // is not taken for a message box. The design name prompt does match, and SaveAs finds it
        // this way.
        for (HWND hwnd : ProcessWindows(process_->Id(), L"#32770"))
            if (hwnd != sheet_ && IsWindowVisible(hwnd) && !GetDlgItem(hwnd, IDC_OVERLAY_CLOSE))
                return hwnd;
        return nullptr;
    }
    // Waits for a box, reads its question if text is given, presses the button and waits until the
    // box is gone and the program is idle. Returns false if no box comes or it does not go away in
    // time, so a true result means the program has dealt with the answer.
    bool Answer(int button, std::string* text = nullptr)
    {
        HWND box = nullptr;
        if (!WaitFor([&] { return (box = FindBox()) != nullptr; }))
            return false;
        if (text) {
            *text = std::string();
            // The question is taken to be the longest text among the box's children, since button
            // captions are shorter. This needs no control id for the text.
            for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                std::string t = e2e::Text(child);
                if (t.size() > text->size())
                    *text = t;
            }
        }
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), (LPARAM)GetDlgItem(box, button));
        // The box counts as gone when it is destroyed or merely hidden.
        return WaitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); }) && process_->WaitIdle(5000);
    }

    // Filled again at each start, so Pid() and the idle waits follow the newest process after a
    // restart.
    Process* process_ = nullptr;
    HWND frame_ = nullptr;
    // Keeps its old value after the sheet has closed. After a restart OpenSheet has to run before
    // anything that uses the page.
    HWND sheet_ = nullptr;
};

std::string OnePanel(const std::string& title, int xPermyriad = 0)
{
    // The tests that need two panels pass 6000 for the second one, which puts it to the right so
    // that the two do not cover each other.
    return PanelFileText(title, {ButtonLine(0, "パネルリスト", "パネルリスト"), ButtonLine(2, "note", "C:\\windows\\notepad.exe")},
                         xPermyriad);
}

// The lines of section header in bytes replaced by lines (the section's
// empty line stays).
std::string ReplaceSection(const std::string& bytes, const std::string& header, const std::vector<std::string>& lines)
{
    // Bytes without the header are returned unchanged.
    const size_t at = bytes.find(header + "\r\n");
    if (at == std::string::npos)
        return bytes;
    // from is the first byte after the header line. For "[STARTFILE]\r\na\r\n\r\n" it is 13, and
    // the blank line's mark is found at 14.
    const size_t from = at + header.size() + 2;
    // The search starts two bytes early so that the header's own line end can be the first half of
    // the mark. Without that, a section that is already empty would run on to the end of the next
    // one.
    const size_t end = bytes.find("\r\n\r\n", from - 2);
    std::string middle;
    for (const std::string& line : lines)
        middle += line + "\r\n";
    // Skips the first two of the four bytes found and keeps the other two, which are the empty
    // line. In the example above the rest starts at 16, and with no new lines the result is
    // "[STARTFILE]\r\n\r\n".
    return bytes.substr(0, from) + middle + bytes.substr(end + 4 - 2);
}

// The 32 values of a panel file's design line.
std::vector<int> DesignFields(const std::string& fileBytes)
{
    // Reads the first line of the [WINDOW] section. A file without that section gives an empty
    // list, which the callers' size check then reports.
    std::vector<int> values;
    std::vector<std::string> window = Section(SplitCrLf(fileBytes), "[WINDOW]");
    if (window.empty())
        return values;
    size_t start = 0;
    // A value counts when a comma follows it, so "0,0,300," gives three values and text after the
    // last comma is ignored. An empty field still takes its place, as 0, which keeps the later
    // indices right.
    for (size_t comma; (comma = window[0].find(',', start)) != std::string::npos; start = comma + 1)
        values.push_back(atoi(window[0].substr(start, comma - start).c_str()));
    return values;
}

// Every page shows, with the sheet where the user can see all of it.
TEST_F(Sheet, EveryPageShows)
{
    ASSERT_TRUE(folder_.Write("a.ixx", OnePanel("a")));
    ASSERT_TRUE(StartWith({"a.ixx"}));
    ASSERT_TRUE(OpenSheet());
    // In the order of Tab, since the loop index serves both as the tab number and as the index
    // here. The names also go into the screenshot names.
    const char* names[] = {"general", "associations", "design", "colour", "standard-design", "icons", "menu-buttons"};
    RECT area{};
    // This is the work area of the primary monitor, without the taskbar, so the sheet has to come
    // up there.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    RECT r = WindowRectOf(sheet_);
    EXPECT_TRUE(r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom)
        << Describe(r);
    for (int tab = 0; tab < 7; ++tab) {
        HWND page = ShowTab(tab);
        ASSERT_TRUE(page) << names[tab];
        // Every control lies inside its page.
        RECT pageRect = WindowRectOf(page);
        for (HWND c = GetWindow(page, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            // Hidden controls may lie anywhere; the user does not see them.
            if (!IsWindowVisible(c))
                continue;
            RECT cr = WindowRectOf(c);
            EXPECT_TRUE(cr.left >= pageRect.left && cr.top >= pageRect.top && cr.right <= pageRect.right &&
                        cr.bottom <= pageRect.bottom)
                << names[tab] << " control " << GetDlgCtrlID(c) << " " << Describe(cr);
        }
        // An idle program may still have its last painting on the way to the screen, and the
        // screenshot should show the finished page.
        Sleep(300);
        SaveNamedScreenshot(std::string("sheet-") + names[tab]);
    }
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
}

// "■ 設 定" of the main menu and of the design popup open the sheet; it
// opens where it was left, also after a restart.
TEST_F(Sheet, MenusOpenTheSheetWhereItWasLeft)
{
    ASSERT_TRUE(folder_.Write("a.ixx", OnePanel("a")));
    ASSERT_TRUE(StartWith({"a.ixx"}));
    HWND panel = WaitForPanel(Pid(), "a");
    const RECT p = WindowRectOf(panel);
    // The top-menu button, then "■ 設 定 (&D) ...".
    ClickStill((p.left + p.right) / 2, p.top + 40);
    // Keys sent before the menu is up would go to the window behind it.
    ASSERT_TRUE(WaitForPopupMenu(Pid(), 5000));
    PressKeys({'D'});
    sheet_ = WaitForWindow(Pid(), L"#32770", kSheetCaption, kWaitTimeoutMs);
    ASSERT_TRUE(sheet_) << "the main menu opens the sheet";
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == sheet_; })) << "the sheet is made active";
    // The odd coordinates are unlikely to be the place the sheet would choose itself, so finding
    // it there again shows that the position was remembered.
    SetWindowPos(sheet_, nullptr, 333, 222, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Read back after the move because the size is the program's own; right and bottom are needed
    // for the settings line checked below.
    const RECT moved = WindowRectOf(sheet_);
    PostMessageW(sheet_, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(sheet_); })) << "the system menu's close closes it";

    // The design popup of the empty area below the buttons.
    ClickStill(p.right - 15, p.bottom - 15, true);
    ASSERT_TRUE(WaitForPopupMenu(Pid(), 5000));
    PressKeys({'D'});
    sheet_ = WaitForWindow(Pid(), L"#32770", kSheetCaption, kWaitTimeoutMs);
    ASSERT_TRUE(sheet_) << "the design popup opens the sheet";
    EXPECT_EQ(Describe(moved), Describe(WindowRectOf(sheet_)));
    // Opening it again brings the same window back.
    HWND first = sheet_;
    // The sheet is still open here, so the command has to bring back the existing window and not
    // create a second one.
    ASSERT_EQ(first, OpenSheet());
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
    // Read after the program has ended, when its settings are written.
    const std::vector<std::string> kept = Section(SettingsLines(), "[COption]");
    ASSERT_EQ(1u, kept.size());
    // The line holds the four edges, left, top, right and bottom, each followed by a comma. It
    // stores the right and bottom edges, not the width and height.
    EXPECT_EQ("333,222," + std::to_string(moved.right) + "," + std::to_string(moved.bottom) + ",", kept[0]);

    // Started directly and not through StartWith, which would overwrite the settings file and with
    // it the position to be tested.
    frame_ = StartAndWaitFrame(&process_);
    ASSERT_TRUE(OpenSheet());
    EXPECT_EQ(Describe(moved), Describe(WindowRectOf(sheet_))) << "after a restart";
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
}

// The design page acts on the current panel at once, and follows the
// panel that is current.
TEST_F(Sheet, DesignPageChangesTheCurrentPanelAtOnce)
{
    ASSERT_TRUE(folder_.Write("a.ixx", OnePanel("a")));
    ASSERT_TRUE(folder_.Write("b.ixx", OnePanel("b", 6000)));
    // The panel opened last is the current one, so a comes second in order to be the panel the
    // design page acts on.
    ASSERT_TRUE(StartWith({"b.ixx", "a.ixx"}));
    HWND a = WaitForPanel(Pid(), "a"), b = WaitForPanel(Pid(), "b");
    ASSERT_TRUE(OpenSheet());
    ASSERT_TRUE(ShowTab(kDesign));
    EXPECT_TRUE(Checked(IDC_DESIGN_TYPE_BESIDE)) << "the page shows a's look";
    // a's buttons are about 60 pixels high (its window decided, not the 30
    // of its design line).
    WindowLook before = LookOf(a);
    Press(IDC_DESIGN_LARGER);
    EXPECT_TRUE(WaitFor([&] { return LookOf(a) != before; })) << "larger buttons";
    // Repainting left over from the larger buttons must be finished before the next look is taken;
    // otherwise it would pass for the effect of the type change.
    process_->WaitIdle(3000);
    before = LookOf(a);
    // The old type is cleared by hand because setting another radio button by message does not
    // clear it.
    SetCheck(IDC_DESIGN_TYPE_BESIDE, false);
    SetCheck(IDC_DESIGN_TYPE_ICON, true);
    EXPECT_TRUE(WaitFor([&] { return LookOf(a) != before; })) << "a click changes the panel";
    process_->WaitIdle(3000);
    const WindowLook untouched = LookOf(b);
    // Hiding the title bar makes the window shorter, so its bottom edge moves up while the top may
    // stay. That edge is what the wait below compares.
    const RECT withTitle = WindowRectOf(a);
    Press(IDC_DESIGN_TITLE_BAR);
    EXPECT_TRUE(WaitFor([&] { return WindowRectOf(a).bottom < withTitle.bottom; })) << "no title bar";
    EXPECT_EQ(untouched, LookOf(b)) << "b is not touched";

    // b becomes current: the page reads b.
    const WindowLook bBefore = LookOf(b);
    SetForegroundWindow(b);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == b; }));
    process_->WaitIdle(3000);
    // a was set to icons above, so this button can be checked only if the page now reads b.
    EXPECT_TRUE(WaitFor([&] { return Checked(IDC_DESIGN_TYPE_BESIDE); })) << "the page follows the current panel";
    SetCheck(IDC_DESIGN_FORM_FLOAT, true);
    EXPECT_TRUE(WaitFor([&] { return LookOf(b) != bBefore; }));
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
    std::string bytes;
    ASSERT_TRUE(folder_.Read("a.ixx", &bytes));
    std::vector<int> design = DesignFields(bytes);
    // The indices used below rely on the full length of the line: 4 is the type, 7 the button
    // height, 13 the hidden title bar and 14 the form.
    ASSERT_EQ(32u, design.size());
    // Icons only, twice as high as the text buttons were (30, then one step
    // larger), the title bar hidden.
    EXPECT_EQ(1, design[4]);
    EXPECT_GE(design[7], 60);
    EXPECT_EQ(1, design[13]);
    ASSERT_TRUE(folder_.Read("b.ixx", &bytes));
    design = DesignFields(bytes);
    ASSERT_EQ(32u, design.size());
    EXPECT_EQ(2, design[14]) << "b in float form";
    EXPECT_EQ(2, design[4]) << "b keeps its type";
}

// --- the general page: each option changes what it names, also after a restart

constexpr WPARAM kSysPanelMenu = 0x240;

// Fixture for options that must hold both at once and after a restart. The usual path is
// WriteFiles, StartWith, ChangeAndApply, a check on the panels, Restart, the same check again, and
// last a look at the [OPTION] lines of the closed program.
class GeneralOption : public Sheet {
protected:
    std::string Dir() { return folder_.PathCp932() + "\\"; }

    // Panel A: a panel button for B (cell 2) and a program (cell 3); B at
    // the right: a panel button for A.
    void WriteFiles(const std::vector<std::string>& start, const std::string& more)
    {
        // The helper leaves a record file beside itself when it runs, here rec1.exe.txt, so a test
        // can tell whether the button really started it.
        ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "rec1.exe"));
        // Cells are counted from 1 and the first is the top-menu button, so the first button
        // listed here is cell 2 and the second is cell 3.
        ASSERT_TRUE(folder_.Write("A.ixx", PanelFileText("A", {ButtonLine(1, "B", "B.ixx"),
                                                               ButtonLine(2, "rec1", Dir() + "rec1.exe")})));
        ASSERT_TRUE(folder_.Write("B.ixx", PanelFileText("B", {ButtonLine(1, "A", "A.ixx"),
                                                               ButtonLine(2, "rec1", Dir() + "rec1.exe")},
                                                         6000)));
        // StartWith writes this file again, so a test with extra sections passes the same text to
        // both calls.
        ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText(start, more)));
    }
    // Closes the program, waits for its end and starts it on the files it left, so what is seen
    // afterwards comes from the saved settings. Window handles from before are dead; the tests
    // look up their panels anew.
    bool Restart()
    {
        if (!CloseAndWait(frame_, *process_))
            return false;
        frame_ = StartAndWaitFrame(&process_);
        return frame_ != nullptr;
    }
    // The general page shown, the control changed, the change applied.
    void ChangeAndApply(const std::function<void()>& change)
    {
        // The asserts here end this method and not the test that called it.
        ASSERT_TRUE(OpenSheet());
        ASSERT_TRUE(ShowTab(kGeneral));
        // Runs with the general page in front, because the helpers used in the callback look for
        // their controls on the current page.
        change();
        // Applying asks a question in a modal box, so the click is posted and answered by the next
        // step.
        PressLater(IDC_GENERAL_APPLY);
        std::string question;
        ASSERT_TRUE(Answer(IDYES, &question));
        EXPECT_EQ("Zentrova に現在の選択を設定しますか？", question);
        Press(IDC_PAGE_CLOSE);
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(sheet_); })) << "閉じる closes the sheet";
    }
    void ClickCell(HWND panel, int index)
    {
        PanelCells cells;
        // Measured for each click, since a panel may have moved or been laid out again since the
        // last one.
        ASSERT_TRUE(cells.Measure(panel));
        POINT p = cells.Centre(index);
        ClickStill(p.x, p.y);
    }
    // The middle of a cell of the panel (its icon and caption), as the
    // screen shows it; where the cell lies does not count.
    WindowLook CellLook(HWND panel, int index)
    {
        PanelCells cells;
        WindowLook whole = LookOf(panel), look;
        // An empty look means that the panel could not be captured or measured. Two empty looks
        // would compare equal, so a test that builds on one checks its pixels first.
        if (whole.pixels.empty() || !cells.Measure(panel))
            return look;
        const LONG width = whole.rect.right - whole.rect.left;
        // Cell centres are screen coordinates, while the captured rows start at the window's top.
        const LONG middle = cells.Centre(index).y - whole.rect.top;
        // Sixteen rows around the middle and columns 8 up to at most 208. A panel 300 pixels wide
        // whose cell has its middle at row 100 gives rows 92 to 107 and columns 8 to 207, which is
        // 3200 pixels. The rectangle of look stays unset, so position plays no part in a
        // comparison.
        for (LONG y = middle - 8; y < middle + 8; ++y) {
            // Rows above the window or beyond the captured pixels are left out, so the iterators
            // below stay within the picture.
            if (y < 0 || (size_t)((y + 1) * width) > whole.pixels.size())
                continue;
            auto row = whole.pixels.begin() + y * width;
            look.pixels.insert(look.pixels.end(), row + 8, row + std::min(width - 8, 208L));
        }
        return look;
    }
    // The cell once the panel has stopped repainting it (icons arrive after
    // the first paint): two looks in a row alike.
    WindowLook SettledCellLook(HWND panel, int index)
    {
        // Looks every 150 ms and stops at the first look that equals the one before it. If the
        // cell keeps changing, the last look is returned after five seconds.
        process_->WaitIdle(3000);
        WindowLook last = CellLook(panel, index), now;
        WaitFor([&] {
            Sleep(150);
            now = CellLook(panel, index);
            const bool same = now == last;
            // Stored before the result is returned, so that each round compares neighbouring looks
            // and not the first one with all later ones.
            last = now;
            return same;
        }, 5000);
        return last;
    }
    // The panel menu's height on the screen.
    LONG PanelMenuHeight()
    {
        // Opens the menu through a system command of the frame, which needs no pointer position.
        // Returns 0 if no menu comes, which the test tells from a real height by its first check.
        PostMessageW(frame_, WM_SYSCOMMAND, kSysPanelMenu, 0);
        if (!WaitForPopupMenu(Pid(), 5000))
            return 0;
        // Lets the menu finish opening, so that its full height is measured.
        Sleep(200);
        RECT r = WindowRectOf(FindPopupMenu(Pid()));
        PressKeys({VK_ESCAPE});
        // The next command must not arrive while this menu is still open.
        WaitForNoPopupMenu(Pid(), 3000);
        return r.bottom - r.top;
    }
    // Reads the settings file, so the result is current once the program has been closed.
    std::vector<std::string> OptionLines() { return Section(SettingsLines(), "[OPTION]"); }
};

// B is the start file opened last and therefore the current panel: it is the one that has to
// survive when the option is applied. After the restart the other direction is tested, with B's
// button for A.
TEST_F(GeneralOption, SwitchPanelsClosesTheOthersAtOnceAndWheneverAPanelOpens)
{
    WriteFiles({"A.ixx", "B.ixx"}, std::string());
    ASSERT_TRUE(StartWith({"A.ixx", "B.ixx"}));
    HWND b = WaitForPanel(Pid(), "B");
    ChangeAndApply([&] { SetCheck(IDC_GENERAL_SWITCH_PANELS, true); });
    EXPECT_TRUE(WaitFor([&] { return PanelWindows(Pid()) == std::vector<HWND>{b}; })) << "only the current panel stays";
    ASSERT_TRUE(Restart());
    b = WaitForPanel(Pid(), "B");
    ASSERT_TRUE(b);
    ClickCell(b, 2);
    HWND a = WaitForPanel(Pid(), "A");
    ASSERT_TRUE(a);
    EXPECT_TRUE(WaitFor([&] { return PanelWindows(Pid()) == std::vector<HWND>{a}; })) << "opening A closes B";
    // No tab is chosen here, so the general page itself has to come up for the check box to be
    // found.
    ASSERT_TRUE(OpenSheet());
    EXPECT_TRUE(Checked(IDC_GENERAL_SWITCH_PANELS));
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
}

// The first pass checks the option right after applying it, the second after a restart from the
// saved settings.
TEST_F(GeneralOption, OpenAtMousePutsAnOpenedPanelAtThePointer)
{
    WriteFiles({"A.ixx"}, std::string());
    ASSERT_TRUE(StartWith({"A.ixx"}));
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run ? "after the restart" : "applied");
        if (run == 0)
            ChangeAndApply([&] { SetCheck(IDC_GENERAL_OPEN_AT_MOUSE, true); });
        else
            ASSERT_TRUE(Restart());
        HWND a = WaitForPanel(Pid(), "A");
        ASSERT_TRUE(a);
        PanelCells cells;
        ASSERT_TRUE(cells.Measure(a));
        // The centre of the button is also where the pointer rests after the click, so the new
        // panel's rectangle has to contain this point.
        const POINT at = cells.Centre(2);
        ClickStill(at.x, at.y);
        HWND b = WaitForPanel(Pid(), "B");
        ASSERT_TRUE(b);
        const RECT r = WindowRectOf(b);
        EXPECT_TRUE(PtInRect(&r, at)) << "B at " << Describe(r) << ", the pointer at " << at.x << "," << at.y;
        // B is closed again, so that the next start opens it anew.
        PostMessageW(b, WM_CLOSE, 0, 0);
        ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(b); }));
    }
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
}

TEST_F(GeneralOption, MinimizeAfterRunMinimisesAfterAProgramStarts)
{
    WriteFiles({"A.ixx"}, std::string());
    ASSERT_TRUE(StartWith({"A.ixx"}));
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run ? "after the restart" : "applied");
        if (run == 0)
            ChangeAndApply([&] { SetCheck(IDC_GENERAL_MINIMIZE_AFTER_RUN, true); });
        else
            ASSERT_TRUE(Restart());
        HWND a = WaitForPanel(Pid(), "A");
        ASSERT_TRUE(a);
        // Removes the record of the first pass; otherwise the second would take it for a fresh one
        // and prove nothing.
        DeleteFileW(folder_.FileW("rec1.exe.txt").c_str());
        ClickCell(a, 3);
        std::vector<std::pair<std::string, std::string>> record;
        // The program must have started before the frame is checked, since the option acts on a
        // successful start.
        ASSERT_TRUE(WaitFor([&] { return ReadRecord(folder_.FileW("rec1.exe"), &record); }));
        EXPECT_TRUE(WaitFor([&] { return IsIconic(frame_) != FALSE; })) << "the launcher is minimised";
        // Brings the panel back on the screen, so that the next pass starts from a normal window.
        PostMessageW(frame_, WM_SYSCOMMAND, SC_RESTORE, 0);
        ASSERT_TRUE(WaitFor([&] { return !IsIconic(frame_) && IsWindowVisible(a); }));
        process_->WaitIdle(3000);
    }
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
}

TEST_F(GeneralOption, MarkPanelButtonsPutsTheMarkBeforePanelButtonCaptions)
{
    WriteFiles({"A.ixx"}, std::string());
    ASSERT_TRUE(StartWith({"A.ixx"}));
    HWND a = WaitForPanel(Pid(), "A");
    // Both looks are taken once the icons have arrived. A late icon would otherwise count as the
    // mark, or spoil the comparison of the program button.
    const WindowLook plain = SettledCellLook(a, 2), program = SettledCellLook(a, 3);
    ASSERT_FALSE(plain.pixels.empty());
    ChangeAndApply([&] { SetCheck(IDC_GENERAL_MARK_PANEL_BUTTONS, true); });
    WindowLook marked;
    EXPECT_TRUE(WaitFor([&] { return CellLook(a, 2) != plain; })) << "the panel button shows the mark";
    // The wait above ends at the first difference, which may be a half-painted cell, so the look
    // kept for the restart is taken after it settles.
    marked = SettledCellLook(a, 2);
    EXPECT_EQ(program, CellLook(a, 3)) << "a program button has no mark";
    ASSERT_TRUE(Restart());
    a = WaitForPanel(Pid(), "A");
    ASSERT_TRUE(a);
    EXPECT_TRUE(WaitFor([&] { return CellLook(a, 2) == marked; })) << "the mark is there after the restart";
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
    const std::vector<std::string> option = OptionLines();
    ASSERT_EQ(2u, option.size());
    // find returning 0 makes this a test of the line's beginning: the sixth value, the mark
    // option, is 1 and the five before it are still 0. Later values are left open.
    EXPECT_EQ(0u, option[0].find("0,0,0,0,0,1,")) << option[0];
}

// Starts with the mark already switched on, as the sixth option value 1, and with ◆ at the front
// of the second line. The test then changes nothing but the character.
TEST_F(GeneralOption, PanelButtonMarkIsTheChosenCharacter)
{
    const std::string marking = "[OPTION]\r\n0,0,0,0,0,1,48,0,\r\n◆,11000000,,,s5,\r\n\r\n";
    WriteFiles({"A.ixx"}, marking);
    ASSERT_TRUE(StartWith({"A.ixx"}, marking));
    HWND a = WaitForPanel(Pid(), "A");
    const WindowLook diamond = SettledCellLook(a, 2);
    ChangeAndApply([&] {
        EXPECT_TRUE(IsWindowEnabled(Control(IDC_GENERAL_MARK))) << "the mark list follows the check box";
        // CB_SETCURSEL sends the page no notification, so the choice has to be picked up when the
        // apply button is pressed.
        SendMessageW(Control(IDC_GENERAL_MARK), CB_SETCURSEL, 4, 0);   // ★
    });
    WindowLook star;
    EXPECT_TRUE(WaitFor([&] { return CellLook(a, 2) != diamond; }));
    star = SettledCellLook(a, 2);
    ASSERT_TRUE(Restart());
    a = WaitForPanel(Pid(), "A");
    ASSERT_TRUE(a);
    EXPECT_TRUE(WaitFor([&] { return CellLook(a, 2) == star; }));
    ASSERT_TRUE(OpenSheet());
    EXPECT_EQ(4, (int)SendMessageW(Control(IDC_GENERAL_MARK), CB_GETCURSEL, 0, 0));
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
    const std::vector<std::string> option = OptionLines();
    ASSERT_EQ(2u, option.size());
    // The character is replaced and the other fields of the line come back exactly as they were
    // given.
    EXPECT_EQ("★,11000000,,,s5,", option[1]);
}

TEST_F(GeneralOption, PanelMenuItemsLimitsThePanelMenu)
{
    // Thirty remembered panels fill the menu well beyond the limit of 12 tested below.
    std::string history = "[PNLHISTRY]\r\n";
    for (int i = 1; i <= 30; ++i)
        history += "p" + std::to_string(i) + "\r\n";
    history += "\r\n";
    WriteFiles({"A.ixx"}, history);
    ASSERT_TRUE(StartWith({"A.ixx"}, history));
    const LONG all = PanelMenuHeight();
    ASSERT_GT(all, 0);
    ChangeAndApply([&] {
        EXPECT_TRUE(Checked(IDC_GENERAL_MENU_ITEMS_48));
        // The old choice is cleared by hand, as setting a radio button by message leaves its
        // neighbours checked.
        SetCheck(IDC_GENERAL_MENU_ITEMS_48, false);
        SetCheck(IDC_GENERAL_MENU_ITEMS_12, true);
    });
    const LONG twelve = PanelMenuHeight();
    // The bound is looser than 12 of 33 to allow for borders and separators. With rows of 20
    // pixels, 33 items are 660 high, the bound is 660 * 12 / 30 = 264, and 12 items take 240.
    EXPECT_LT(twelve, all * 12 / 30) << "12 items instead of 33";
    ASSERT_TRUE(Restart());
    EXPECT_EQ(twelve, PanelMenuHeight());
    ASSERT_TRUE(OpenSheet());
    EXPECT_TRUE(Checked(IDC_GENERAL_MENU_ITEMS_12));
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
    const std::vector<std::string> option = OptionLines();
    ASSERT_FALSE(option.empty());
    // The seventh value of the line is the number of menu items.
    EXPECT_EQ(0u, option[0].find("0,0,0,0,0,0,12,")) << option[0];
}

// Answering No leaves every option as it was, also the changed controls.
TEST_F(GeneralOption, NoChangesNothing)
{
    WriteFiles({"A.ixx"}, std::string());
    ASSERT_TRUE(StartWith({"A.ixx"}));
    ASSERT_TRUE(OpenSheet());
    SetCheck(IDC_GENERAL_MINIMIZE_AFTER_RUN, true);
    PressLater(IDC_GENERAL_APPLY);
    ASSERT_TRUE(Answer(IDNO));
    EXPECT_TRUE(Checked(IDC_GENERAL_MINIMIZE_AFTER_RUN)) << "the control keeps what the user set";
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
    const std::vector<std::string> option = OptionLines();
    ASSERT_FALSE(option.empty());
    // The first two values are still 0 in the file, although the check box was left set when the
    // program closed.
    EXPECT_EQ(0u, option[0].find("0,0,")) << option[0];
}

// --- the colour page --------------------------------------------------------

class ColourPage : public Sheet {
protected:
    std::string Dir() { return folder_.PathCp932() + "\\"; }
    // Starts one panel with three program buttons in cells 2 to 4, below the menu button in cell
    // 1, and opens the colour page. Each button has its own copy of the helper, so a record file
    // names the button that ran.
    void StartWithPrograms()
    {
        for (const char* name : {"rec1.exe", "rec2.exe", "rec3.exe"})
            ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", name));
        ASSERT_TRUE(folder_.Write("A.ixx", PanelFileText("A", {ButtonLine(2, "rec1", Dir() + "rec1.exe"),
                                                               ButtonLine(2, "rec2", Dir() + "rec2.exe"),
                                                               ButtonLine(2, "rec3", Dir() + "rec3.exe")})));
        ASSERT_TRUE(StartWith({"A.ixx"}));
        panel_ = WaitForPanel(Pid(), "A");
        ASSERT_TRUE(panel_);
        ASSERT_TRUE(cells_.Measure(panel_));
        ASSERT_TRUE(OpenSheet());
        ASSERT_TRUE(ShowTab(kColour));
        // The sheet away from the panel.
        RECT r = WindowRectOf(sheet_), p = WindowRectOf(panel_);
        // Colours are read from the screen, where a sheet lying over the panel would be read
        // instead of it.
        SetWindowPos(sheet_, nullptr, p.right + 20, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        process_->WaitIdle(3000);
    }
    // The colour at a screen point as the screen shows it.
    static COLORREF ScreenColour(POINT p)
    {
        // The device context of the whole screen gives whatever is on top at that point. The
        // result is a COLORREF with blue in the high byte, so 0xFF0000 is blue and 0x0000FF is
        // red.
        HDC screen = GetDC(nullptr);
        COLORREF c = GetPixel(screen, p.x, p.y);
        ReleaseDC(nullptr, screen);
        return c;
    }
    RECT ScreenRectOf(int id) { return WindowRectOf(Control(id)); }
    // A drag as a hand starts it: a few pixels inside the pressed item first.
    static void HandDrag(POINT from, POINT to)
    {
        // The pauses give the program time to see the press and each move as separate events.
        MovePointer(from.x, from.y);
        Sleep(80);
        SendMouseButton(true);
        Sleep(80);
        MovePointer(from.x + 3, from.y);
        Sleep(40);
        for (int i = 1; i <= 12; ++i) {
            // Multiplying before dividing makes the last step land exactly on the target. From x
            // 100 to 340 the steps start at 103, the first adds 237 * 1 / 12 = 19 and gives 122,
            // and the twelfth adds 237 and gives 340.
            MovePointer(from.x + 3 + (to.x - from.x - 3) * i / 12, from.y + (to.y - from.y) * i / 12);
            Sleep(30);
        }
        Sleep(80);
        SendMouseButton(false);
        Sleep(80);
    }
    // The face of a cell of the panel, away from its icon and caption.
    COLORREF CellFace(int index)
    {
        POINT c = cells_.Centre(index);
        RECT w = WindowRectOf(panel_);
        // 14 pixels in from the panel's right edge, at the height of the cell's centre.
        return ScreenColour(POINT{w.right - 14, c.y});
    }
    // Chooses the set with that id in the colour-set list.
    bool ChooseSet(int id)
    {
        // Searches by item data, since a set's id need not be its position in the list. Returns
        // false if no entry carries the id.
        HWND list = Control(IDC_COLOUR_SETS);
        const int count = (int)SendMessageW(list, CB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            if ((int)SendMessageW(list, CB_GETITEMDATA, i, 0) != id)
                continue;
            SendMessageW(list, CB_SETCURSEL, i, 0);
            // Selecting by message does not notify the page, so the notification that a user's
            // choice would cause is sent by hand.
            SendMessageW(Page(), WM_COMMAND, MAKEWPARAM(IDC_COLOUR_SETS, CBN_SELCHANGE), (LPARAM)list);
            return true;
        }
        return false;
    }
    // Reads the panel file as the program left it, so it is called after the program has closed.
    // Entry 0 is the menu button and entries 1 to 3 are the programs in cells 2 to 4.
    std::vector<std::vector<std::string>> ButtonsOfFile()
    {
        std::string bytes;
        EXPECT_TRUE(folder_.Read("A.ixx", &bytes));
        return PanelButtons(bytes);
    }

    HWND panel_ = nullptr;
    // Measured once at the start; the centres hold as long as the panel is neither moved nor
    // resized.
    PanelCells cells_;
};

// Built-in set 9: group 0 on blue, group 1 darker, group 2 dark blue, all
// with white text.
TEST_F(ColourPage, AppliedSetRecoloursThePanelOnScreenAndInItsFile)
{
    // A failed assert in the helper returns from the helper alone; this wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(StartWithPrograms());
    ASSERT_TRUE(ChooseSet(9));
    Press(IDC_COLOUR_SET_PANEL);
    EXPECT_TRUE(WaitFor([&] { return CellFace(2) == 0x800000 && CellFace(4) == 0x800000; }))
        << "the program buttons take group 2: " << Hex(CellFace(2));
    EXPECT_TRUE(WaitFor([&] { return CellFace(1) == 0xFF0000; })) << "the menu button group 0: " << Hex(CellFace(1));
    Sleep(200);
    SaveNamedScreenshot("colour-set-applied");
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
    const auto buttons = ButtonsOfFile();
    ASSERT_EQ(4u, buttons.size());
    // Starts at 1 to pass over the menu button, which belongs to another colour group. Fields 13
    // and 14 are the background and the text: 8388608 is 0x800000, the colour seen on the screen
    // above, and 16777215 is white.
    for (size_t i = 1; i < buttons.size(); ++i) {
        ASSERT_GT(buttons[i].size(), 14u);
        EXPECT_EQ("8388608", buttons[i][13]) << buttons[i][1];
        EXPECT_EQ("16777215", buttons[i][14]) << buttons[i][1];
    }
    std::string bytes;
    ASSERT_TRUE(folder_.Read("A.ixx", &bytes));
    std::vector<std::string> window = Section(SplitCrLf(bytes), "[WINDOW]");
    ASSERT_FALSE(window.empty());
    EXPECT_NE(std::string::npos, window[0].find(",0,16711680,16777215,")) << "group 0 of the design: " << window[0];
    EXPECT_NE(std::string::npos, window[0].find(",0,8388608,16777215,")) << "group 2 of the design: " << window[0];
}

// A palette colour dragged from the sample onto one button colours that
// button only; on the click overlay a click colours a button without
// running it.
TEST_F(ColourPage, DraggedColourRecoloursOnlyThatButtonAndTheOverlayColoursWithoutRunning)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPrograms());
    const RECT palette = ScreenRectOf(IDC_COLOUR_PALETTE_AREA);
    // Cell 8 of the palette (the first of the third row): blue.
    const int pitchX = (palette.right - palette.left + 3) / 4, pitchY = (palette.bottom - palette.top + 2) / 8;
    // With four cells in a row, cell 8 is column 0 of row 2, so its middle lies two and a half row
    // pitches down.
    ClickStill(palette.left + pitchX / 2, palette.top + 2 * pitchY + pitchY / 2);
    const RECT sample = ScreenRectOf(IDC_COLOUR_DRAG_AREA);
    const POINT from{(sample.left + sample.right) / 2, (sample.top + sample.bottom) / 2};
    // The drag carries the sample's colour, so it must not start before the sample shows the new
    // one.
    EXPECT_TRUE(WaitFor([&] { return ScreenColour(POINT{sample.right - 4, from.y}) == 0xFF0000; }))
        << "the drag sample shows the chosen colour";
    HandDrag(from, cells_.Centre(3));
    EXPECT_TRUE(WaitFor([&] { return CellFace(3) == 0xFF0000; })) << Hex(CellFace(3));
    // The cells above and below keep the colour the test panels start with.
    EXPECT_EQ(kCellMark, CellFace(2));
    EXPECT_EQ(kCellMark, CellFace(4));

    // Palette cell 12 (red), then the overlay over the panel.
    ClickStill(palette.left + pitchX / 2, palette.top + 3 * pitchY + pitchY / 2);
    Press(IDC_COLOUR_OVERLAY);
    HWND overlay = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        // The overlay has the same class as the other dialogs and is known by its close button.
        for (HWND w : ProcessWindows(Pid(), L"#32770"))
            if (IsWindowVisible(w) && GetDlgItem(w, IDC_OVERLAY_CLOSE))
                overlay = w;
        return overlay != nullptr;
    }));
    EXPECT_EQ(Describe(WindowRectOf(panel_)), Describe(WindowRectOf(overlay))) << "the overlay lies on the panel";
    EXPECT_TRUE(IsWindowVisible(Control(IDC_COLOUR_NOTE))) << "the note explains the overlay";
    Sleep(300);
    SaveNamedScreenshot("colour-overlay");
    const POINT fourth = cells_.Centre(4);
    ClickStill(fourth.x, fourth.y);
    // The overlay shows the panel's new picture; the panel below has it too.
    EXPECT_TRUE(WaitFor([&] { return CellFace(4) == 0x0000FF; })) << Hex(CellFace(4));
    PostMessageW(overlay, WM_COMMAND, MAKEWPARAM(IDC_OVERLAY_CLOSE, BN_CLICKED), (LPARAM)GetDlgItem(overlay, IDC_OVERLAY_CLOSE));
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(overlay); })) << "Ｘ closes the overlay";
    // Checked again with the overlay gone: now the colour must come from the panel itself.
    EXPECT_TRUE(WaitFor([&] { return CellFace(4) == 0x0000FF; }));
    EXPECT_FALSE(folder_.Exists("rec3.exe.txt")) << "a click on the overlay runs nothing";
    // Another tab closes the overlay.
    Press(IDC_COLOUR_OVERLAY);
    // overlay still holds the handle of the closed window, so this search reports a match directly
    // instead of testing the variable for null.
    ASSERT_TRUE(WaitFor([&] {
        for (HWND w : ProcessWindows(Pid(), L"#32770"))
            if (IsWindowVisible(w) && GetDlgItem(w, IDC_OVERLAY_CLOSE))
                return (overlay = w) != nullptr;
        return false;
    }));
    ShowTab(kDesign);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(overlay); })) << "switching tabs closes the overlay";

    ASSERT_TRUE(CloseAndWait(frame_, *process_));
    const auto buttons = ButtonsOfFile();
    ASSERT_EQ(4u, buttons.size());
    // Cells 2, 3 and 4 in the file: the untouched one, then blue (0xFF0000 is 16711680) and red
    // (0x0000FF is 255).
    EXPECT_EQ(std::to_string(kCellMark), buttons[1][13]);
    EXPECT_EQ("16711680", buttons[2][13]);
    EXPECT_EQ("255", buttons[3][13]);
}

// A button dragged from a panel onto the colour page gives the brush its
// colours; it becomes no free button.
TEST_F(ColourPage, ButtonDroppedOnThePageGivesTheBrushItsColours)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPrograms());
    const RECT brush = ScreenRectOf(IDC_COLOUR_BRUSH_AREA);
    // A point of the brush sample that shows its background and not its text.
    const POINT background{brush.left + 25, brush.top + 50};
    // If the brush had the button's colour from the start, the wait after the drop would pass
    // without any effect of the drop.
    ASSERT_NE(kCellMark, ScreenColour(background));
    HandDrag(cells_.Centre(3), POINT{(brush.left + brush.right) / 2, (brush.top + brush.bottom) / 2});
    EXPECT_TRUE(WaitFor([&] { return ScreenColour(background) == kCellMark; })) << Hex(ScreenColour(background));
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
    EXPECT_TRUE(Section(SettingsLines(), "[OUTSW]").empty()) << "no free button was made";
    EXPECT_EQ(4u, ButtonsOfFile().size()) << "the panel keeps its buttons";
}

// The picker reports the colour under the pointer while the button is
// held, into the brush's background.
TEST_F(ColourPage, PickerPicksTheColourUnderThePointer)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPrograms());
    // The picker is found by its window class, as a direct child of the colour page.
    HWND picker = FindWindowExW(Page(), nullptr, L"ZentrovaChildPane", nullptr);
    ASSERT_TRUE(picker);
    POINT origin{0, 0};
    ClientToScreen(picker, &origin);
    // Tile 5, green step 7, blue step 9: RGB(85, 119, 153).
    const POINT first{origin.x + 64 + 7 * 4 + 3, origin.y + 64 + 9 * 4 + 3};
    // Tile 3 in the first row, green step 2, blue step 14. The 3 at the end keeps the point inside
    // its 4-pixel step.
    const POINT second{origin.x + 3 * 64 + 2 * 4 + 3, origin.y + 14 * 4 + 3};
    EXPECT_TRUE(WaitFor([&] { return ScreenColour(first) == RGB(85, 119, 153); })) << Hex(ScreenColour(first));
    const RECT brush = ScreenRectOf(IDC_COLOUR_BRUSH_AREA);
    const POINT background{brush.left + 25, brush.top + 50};
    ClickStill(first.x, first.y);
    EXPECT_TRUE(WaitFor([&] { return ScreenColour(background) == ScreenColour(first); }))
        << "brush " << Hex(ScreenColour(background)) << ", picked " << Hex(ScreenColour(first));
    Drag(first, second);
    EXPECT_TRUE(WaitFor([&] { return ScreenColour(background) == ScreenColour(second); }))
        << "brush " << Hex(ScreenColour(background)) << ", last under the pointer " << Hex(ScreenColour(second));
    // The wait compares two places on the screen with each other; this pins the colour to its
    // expected value, RGB(51, 34, 238).
    EXPECT_EQ(RGB(3 * 17, 2 * 17, 14 * 17), ScreenColour(second));
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
}

// --- the standard-design page ----------------------------------------------

// Icons only, round, float form, 10 % spacing, each group in its own colour.
const char kLookOfA[] = "0,0,300,300,1,1,3,50,10,400,1,0,0,0,2,10,2,0,65535,0,16777215,8421504,0,33023,0,"
                        "16777215,8421504,0,16744448,0,16777215,8421504,";

// Fixture for the list of named designs. Panel A carries kLookOfA, and ExpectLookOfA follows that
// look through the saved design, the standard one, panel B and a newly made panel.
class StandardDesigns : public Sheet {
protected:
    bool SelectDesign(const std::wstring& name)
    {
        HWND list = Control(IDC_STDDESIGN_LIST);
        // The -1 searches the whole list from its beginning. The whole name has to match, not just
        // its start.
        const int index = (int)SendMessageW(list, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)name.c_str());
        if (index < 0)
            return false;
        SendMessageW(list, CB_SETCURSEL, index, 0);
        SendMessageW(Page(), WM_COMMAND, MAKEWPARAM(IDC_STDDESIGN_LIST, CBN_SELCHANGE), (LPARAM)list);
        return true;
    }
    // "デザイン保存", the name typed into the prompt, OK.
    void SaveAs(const std::wstring& name)
    {
        // Walks the prompt through an empty, a used and a forbidden name before it enters the real
        // one, so each use also checks when OK is available. Callers wrap it in
        // ASSERT_NO_FATAL_FAILURE, since an assert in here ends this method alone.
        ASSERT_TRUE(IsWindowEnabled(Control(IDC_STDDESIGN_SAVE)));
        // The prompt is modal, so the click is posted; a sent one would not return while the
        // prompt is open.
        PressLater(IDC_STDDESIGN_SAVE);
        HWND prompt = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (prompt = FindBox()) != nullptr; }));
        EXPECT_EQ("デザインの名前を指定", e2e::Text(prompt));
        HWND edit = GetDlgItem(prompt, IDC_PROMPT_EDIT);
        HWND ok = GetDlgItem(prompt, IDOK);
        EXPECT_FALSE(IsWindowEnabled(ok)) << "no name yet";
        // The text is sent, not posted, so the prompt has handled the change by the time the state
        // of OK is read.
        SendMessageW(edit, WM_SETTEXT, 0, (LPARAM)L"基本デザイン 01");
        EXPECT_FALSE(IsWindowEnabled(ok)) << "a name in use";
        SendMessageW(edit, WM_SETTEXT, 0, (LPARAM)L"a/b");
        EXPECT_FALSE(IsWindowEnabled(ok)) << "a forbidden character";
        SendMessageW(edit, WM_SETTEXT, 0, (LPARAM)name.c_str());
        EXPECT_TRUE(IsWindowEnabled(ok));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(prompt, IDC_PROMPT_HISTORY))) << "the design names typed before";
        PostMessageW(prompt, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)ok);
        ASSERT_TRUE(WaitFor([&] { return !IsWindow(prompt); }));
        process_->WaitIdle(3000);
    }
    std::vector<std::string> Designs() { return Section(SettingsLines(), "[DEFDESIGN]"); }
    // Splits as DesignFields does, but takes the design line itself, since designs also come from
    // the settings file.
    static std::vector<int> Fields(const std::string& design)
    {
        std::vector<int> values;
        size_t start = 0;
        for (size_t comma; (comma = design.find(',', start)) != std::string::npos; start = comma + 1)
            values.push_back(atoi(design.substr(start, comma - start).c_str()));
        return values;
    }
    static std::string DesignOfFile(const std::string& bytes)
    {
        std::vector<std::string> window = Section(SplitCrLf(bytes), "[WINDOW]");
        return window.empty() ? std::string() : window[0];
    }
    // Type, shape, form, spacing and the fifteen colours of kLookOfA.
    static void ExpectLookOfA(const std::string& design, const char* what)
    {
        const std::vector<int> got = Fields(design), want = Fields(kLookOfA);
        ASSERT_EQ(32u, got.size()) << what << ": " << design;
        // Type, spacing, shape and form, which are 1, 10, 1 and 2 in kLookOfA. Sizes and positions
        // are left out, as they may differ from panel to panel.
        for (int field : {4, 8, 10, 14})
            EXPECT_EQ(want[(size_t)field], got[(size_t)field]) << what << " field " << field;
        // Each group has five colour values, starting at 17, 22 and 27, and its background is the
        // second of them. The loop compares fields 18, 23 and 28, which hold 65535, 33023 and
        // 16744448.
        for (int field = 17; field < 32; field += 5)
            EXPECT_EQ(want[(size_t)field + 1], got[(size_t)field + 1]) << what << " background of group " << (field - 17) / 5;
    }
};

TEST_F(StandardDesigns, SavedMadeStandardAndGivenToANewPanelThenDeleted)
{
    ASSERT_TRUE(folder_.Write("A.ixx", PanelFileWithDesign("A", kLookOfA, {TopMenuLine(), ButtonLine(2, "x", "C:\\x.exe")})));
    ASSERT_TRUE(folder_.Write("B.ixx", OnePanel("B", 6000)));
    // A comes last and is therefore the current panel, whose look is copied below.
    ASSERT_TRUE(StartWith({"B.ixx", "A.ixx"}));
    ASSERT_TRUE(OpenSheet());
    ASSERT_TRUE(ShowTab(kStandardDesign));
    EXPECT_FALSE(IsWindowEnabled(Control(IDC_STDDESIGN_SAVE))) << "the standard design is not saved again";
    Press(IDC_STDDESIGN_COPY_PANEL);
    ASSERT_NO_FATAL_FAILURE(SaveAs(L"テスト保存"));
    // Another sample is chosen first, so that the second saved design differs from the first and
    // the two can be told apart.
    ASSERT_TRUE(SelectDesign(L"基本デザイン 05"));
    Sleep(200);
    SaveNamedScreenshot("standard-design-preview");
    ASSERT_NO_FATAL_FAILURE(SaveAs(L"消す"));
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
    std::vector<std::string> designs = Designs();
    // A design takes two lines, its name after a question mark and then its values, so three
    // designs make six lines.
    ASSERT_EQ(6u, designs.size()) << "two saved designs and the standard one";
    EXPECT_EQ("?テスト保存", designs[0]);
    // The first character of the line is a marker and not part of the values.
    ExpectLookOfA(designs[1].substr(1), "saved");
    EXPECT_EQ("?消す", designs[2]);
    // The names typed are offered again, the newest first, before the defaults.
    const std::vector<std::string> names = Section(SettingsLines(), "[HISDEFSTYLE]");
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ("消す", names[0]);
    EXPECT_EQ("テスト保存", names[1]);
    EXPECT_EQ(1, std::count(names.begin(), names.end(), std::string("文字"))) << "the defaults are kept once";

    // After a restart: the copy is deleted, the saved one made standard and
    // given to B.
    frame_ = StartAndWaitFrame(&process_);
    ASSERT_TRUE(frame_);
    ASSERT_TRUE(OpenSheet());
    ASSERT_TRUE(ShowTab(kStandardDesign));
    ASSERT_TRUE(SelectDesign(L"消す"));
    EXPECT_TRUE(IsWindowEnabled(Control(IDC_STDDESIGN_DELETE)));
    PressLater(IDC_STDDESIGN_DELETE);
    std::string question;
    ASSERT_TRUE(Answer(IDYES, &question));
    EXPECT_EQ("現在のデザインサンプルを破棄します。\n\nよろしいですか？", question);
    // The deleted design was the selected one, so a further one is chosen before the delete button
    // is looked at.
    ASSERT_TRUE(SelectDesign(L"基本デザイン 01"));
    EXPECT_FALSE(IsWindowEnabled(Control(IDC_STDDESIGN_DELETE))) << "a built-in design cannot be deleted";
    ASSERT_TRUE(SelectDesign(L"テスト保存"));
    PressLater(IDC_STDDESIGN_MAKE_STANDARD);
    ASSERT_TRUE(Answer(IDYES, &question));
    EXPECT_EQ("現在のサンプルを標準のデザインに設定し、\n\n新規パネル作成時に使用します。\n\nよろしいですか？", question);
    // B, made current, takes the design.
    HWND b = WaitForPanel(Pid(), "B");
    SetForegroundWindow(b);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == b; }));
    process_->WaitIdle(3000);
    // Back to the sheet, as a user would go to press its button. b remains the current panel,
    // because the sheet is not a panel.
    SetForegroundWindow(sheet_);
    process_->WaitIdle(3000);
    // Taken after the changes of activation, which can repaint a title bar; the difference found
    // below is then the design.
    const WindowLook before = LookOf(b);
    Press(IDC_STDDESIGN_SET_PANEL);
    EXPECT_TRUE(WaitFor([&] { return LookOf(b) != before; })) << "B shows the design";
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
    designs = Designs();
    // Two designs of two lines each. The former standard design moves to a name with a number in
    // front, and the saved one takes over the standard name instead of staying under its own.
    ASSERT_EQ(4u, designs.size()) << "the standard design and the former one under a new name";
    EXPECT_EQ("?100_ユーザー標準デザイン", designs[0]);
    EXPECT_EQ("?ユーザー標準デザイン", designs[2]);
    ExpectLookOfA(designs[3].substr(1), "standard");
    for (const std::string& line : designs)
        EXPECT_TRUE(line != "?消す" && line != "?テスト保存") << line;
    std::string bytes;
    ASSERT_TRUE(folder_.Read("B.ixx", &bytes));
    ExpectLookOfA(DesignOfFile(bytes), "B");

    // A start with nothing to reopen makes the default panel: it gets the design.
    ASSERT_TRUE(folder_.Read("Zentrova.INI", &bytes));
    // Empties both the list of panels to reopen and the list of remembered ones, so the next start
    // finds none. This is done while the program is closed, since a running one would write its
    // own lists over it.
    bytes = ReplaceSection(ReplaceSection(bytes, "[STARTFILE]", {}), "[PNLHISTRY]", {});
    ASSERT_TRUE(folder_.Write("Zentrova.INI", bytes));
    // The file must not be there yet; otherwise the check at the end could read an old panel.
    ASSERT_FALSE(folder_.Exists("00000000.ixx"));
    frame_ = StartAndWaitFrame(&process_);
    ASSERT_TRUE(frame_);
    ASSERT_TRUE(WaitFor([&] { return PanelWindows(Pid()).size() == 1; }));
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
    ASSERT_TRUE(folder_.Read("00000000.ixx", &bytes));
    ExpectLookOfA(DesignOfFile(bytes), "the new panel");
}

} // namespace
} // namespace e2e
