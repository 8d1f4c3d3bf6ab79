// The icon, menu-button and association pages and the program choice
// dialog in the running program: a document nobody knows a program for
// asks for one and the default is kept for the next one; menu buttons
// dragged from their page land on a panel and new panels get the kinds
// checked; an icon dragged from the icon grid lands on a button, a free
// button takes one and the panel click overlay gives one; a folder
// of a thousand icon files fills the grid while the panels keep answering.
#include "e2e/Driver.h"

#include "WinFileSupport.h"

#include "framework/Text.h"
#include "res/IconPagesIds.h"
#include "res/InputDialogIds.h"
#include "res/MenuIds.h"
#include "res/SettingsSheetIds.h"

#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace e2e {
namespace {

const wchar_t kChoiceCaption[] = L"データーファイルを開く、実行ファイルを指定";
const int kFileNameCombo = 0x47C;  // cmb13 of the file dialog
const int kFileNameEdit = 0x480;   // edt1

bool EqualsIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
           });
}

class IconPages : public LauncherTest {
protected:
    std::string Dir() { return folder_.PathCp932() + "\\"; }

    void StartWithPanel(const std::vector<std::string>& buttonLines, const std::string& more = std::string())
    {
        ASSERT_TRUE(folder_.Write("A.ixx", PanelFileText("A", buttonLines)));
        ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText({"A.ixx"}, more)));
        StartToPanel("A", &process, &frame, &panel);
        ASSERT_NE(nullptr, panel);
    }

    // The settings command ("■ 設 定" of the main menu), then the tab of a
    // page template.
    HWND OpenPage(int templateId)
    {
        if (!sheet || !IsWindow(sheet)) {
            PostMessageW(frame, WM_COMMAND, IDM_SETTINGS, 0);
            sheet = WaitForWindow(process->Id(), L"#32770", L"■ 設 定", kWaitTimeoutMs);
            if (!sheet || !WaitFor([&] { return IsWindowVisible(sheet) != FALSE; }))
                return nullptr;
        }
        SendMessageW(sheet, PSM_SETCURSELID, 0, (LPARAM)templateId);
        HWND page = nullptr;
        // The page of that template, not a stand-in: it has the template's own controls.
        const int own = templateId == IDD_PAGE_ICONS ? IDC_ICONS_SYSTEM
                        : templateId == IDD_PAGE_MENU_BUTTONS ? IDC_MENUBTN_ADD : IDC_ASSOC_LIST;
        WaitFor([&] {
            page = (HWND)SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0);
            return page && IsWindowVisible(page) && GetDlgItem(page, own);
        });
        process->WaitIdle(5000);
        return page && GetDlgItem(page, own) ? page : nullptr;
    }

    bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

    // The file dialog opened by a dialog's button: the path typed, OK.
    bool ChooseInFileDialog(HWND owner, int button, const std::string& path)
    {
        ClickButton(owner, button);
        HWND files = WaitForWindow(process->Id(), L"#32770", fw::Wide("実行ファイルの選択").c_str(), kWaitTimeoutMs);
        if (!files)
            return false;
        Sleep(300);   // the dialog fills its controls after it shows
        const std::wstring wide = fw::Wide(path);
        if (GetDlgItem(files, kFileNameCombo))
            SetDlgItemTextW(files, kFileNameCombo, wide.c_str());
        if (GetDlgItem(files, kFileNameEdit))
            SetDlgItemTextW(files, kFileNameEdit, wide.c_str());
        PostMessageW(files, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(files, IDOK));
        return WaitFor([&] { return !IsWindow(files); });
    }

    // The panel sits in the middle, under the sheet: the panel goes to the
    // left edge, the sheet to the right edge.
    void SideBySide(PanelCells& cells)
    {
        RECT p = WindowRectOf(panel);
        SetWindowPos(panel, nullptr, 10, p.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT r = WindowRectOf(sheet);
        SetWindowPos(sheet, nullptr, GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left), r.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Sleep(200);
        ASSERT_TRUE(cells.Measure(panel));
    }

    // The icon page beside the panel showing the program folder's ".ico"
    // icons (the folder shown first); the screen point of the icon in
    // colour, with the page and its grid.
    bool ShowFolderIcon(PanelCells& cells, COLORREF colour, HWND* page, HWND* grid, POINT* icon)
    {
        if (!cells.Measure(panel) || !(*page = OpenPage(IDD_PAGE_ICONS)))
            return false;
        SideBySide(cells);
        if (!WaitFor([&] { return Enabled(*page, IDC_ICONS_ALL_ICO); }) || !ClickButton(*page, IDC_ICONS_ALL_ICO))
            return false;
        *grid = GetDlgItem(*page, IDC_ICONS_GRID);
        Shot shot;
        RECT bounds;
        if (!*grid || !WaitForColour(*grid, colour, &shot, &bounds))
            return false;
        EXPECT_FALSE(shot.Bounds(colour, &bounds, nullptr) && bounds.right - bounds.left > 40) << "one icon only";
        *icon = POINT{shot.ScreenX((bounds.left + bounds.right) / 2), shot.ScreenY((bounds.top + bounds.bottom) / 2)};
        return true;
    }

    // The centre of a control in screen coordinates.
    POINT CentreOf(HWND control)
    {
        RECT r = WindowRectOf(control);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    std::vector<std::vector<std::string>> Buttons(const std::string& file)
    {
        std::string bytes;
        EXPECT_TRUE(folder_.Read(file, &bytes));
        return PanelButtons(bytes);
    }

    Process* process = nullptr;
    HWND frame = nullptr;
    HWND panel = nullptr;
    HWND sheet = nullptr;
};

// Every new page and the program choice dialog on the screen, kept for a
// look: the Japanese texts must fit their controls.
TEST_F(IconPages, ScreenshotsOfThePagesAndTheDialog)
{
    ASSERT_TRUE(folder_.Write("a.ico", testfiles::IconFileBytes(12)));
    StartWithPanel({ButtonLine(2, "rec", Dir() + "rec.exe")},
                   "[EXTTABLE]\r\ntxt\r\nC:\\windows\\notepad.exe\r\nabcdefghij\r\nC:\\tools\\long.exe\r\n\r\n");
    for (int id : {IDD_PAGE_ASSOCIATIONS, IDD_PAGE_ICONS, IDD_PAGE_MENU_BUTTONS}) {
        HWND page = OpenPage(id);
        ASSERT_NE(nullptr, page) << id;
        if (id == IDD_PAGE_ICONS) {
            // The system's icons in the grid, the first one chosen.
            ASSERT_TRUE(ClickButton(page, IDC_ICONS_SYSTEM));
            HWND grid = GetDlgItem(page, IDC_ICONS_GRID);
            Sleep(500);
            POINT first{4 + 18, 4 + 18};
            ClientToScreen(grid, &first);
            ClickStill(first.x, first.y);
            EXPECT_TRUE(WaitFor([&] { return Enabled(page, IDC_ICONS_OVERLAY); })) << "an icon of Shell32.dll";
        }
        Sleep(400);
        SaveNamedScreenshot("page-" + std::to_string(id));
    }
    ASSERT_TRUE(folder_.Write("doc.zvq", "x"));
    ASSERT_TRUE(DropFiles(panel, {folder_.FileW("doc.zvq")}, POINT{20, 60}));
    ASSERT_TRUE(AnswerBox(process->Id(), IDYES));
    HWND choice = WaitForWindow(process->Id(), L"#32770", kChoiceCaption, kWaitTimeoutMs);
    ASSERT_NE(nullptr, choice);
    Sleep(300);
    SaveNamedScreenshot("program-choice");
    ClickButton(choice, IDCANCEL);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(choice); }));
}

// A document whose extension neither the shell nor the table knows asks for
// its program; made the default, the program is kept in [EXTTABLE] and the
// next document of the kind is registered without asking and opens with the
// document as its one argument. A cancelled choice leaves the document to
// the shell.
TEST_F(IconPages, ADocumentWithoutProgramAsksAndTheDefaultIsKept)
{
    for (const char* name : {"rec1.exe", "rec2.exe", "viewer.exe"})
        ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", name));
    StartWithPanel({ButtonLine(2, "rec1", Dir() + "rec1.exe"), ButtonLine(2, "rec2", Dir() + "rec2.exe")});
    const std::string first = Dir() + "報告 書1.zvq", second = Dir() + "報告 書2.zvq", other = Dir() + "memo.zvr";
    for (const std::string& doc : {first, second, other})
        ASSERT_TRUE(folder_.Write(doc.substr(Dir().size()), "x"));
    const POINT nowhere{2, 2};   // no cell: the buttons go after the others

    ASSERT_TRUE(DropFiles(panel, {fw::Wide(first)}, nowhere));
    ASSERT_TRUE(AnswerBox(process->Id(), IDYES));
    HWND choice = WaitForWindow(process->Id(), L"#32770", kChoiceCaption, kWaitTimeoutMs);
    ASSERT_NE(nullptr, choice);
    EXPECT_FALSE(Enabled(choice, IDOK));
    EXPECT_FALSE(Enabled(choice, IDC_CHOICE_TEST));
    EXPECT_TRUE(Enabled(choice, IDC_CHOICE_HISTORY)) << "the programs chosen before";
    EXPECT_EQ(BST_CHECKED, SendDlgItemMessageW(choice, IDC_CHOICE_MAKE_DEFAULT, BM_GETCHECK, 0, 0));
    EXPECT_NE(std::string::npos, Text(GetDlgItem(choice, IDC_CHOICE_DOCUMENT)).find("報告 書1.zvq"));
    ASSERT_TRUE(ChooseInFileDialog(choice, IDC_CHOICE_BROWSE, Dir() + "viewer.exe"));
    ASSERT_TRUE(WaitFor([&] { return Enabled(choice, IDOK); }));
    EXPECT_TRUE(Enabled(choice, IDC_CHOICE_MAKE_DEFAULT));
    ASSERT_TRUE(ClickButton(choice, IDOK));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(choice); }));

    // The next document of the kind is not asked for.
    ASSERT_TRUE(DropFiles(panel, {fw::Wide(second)}, nowhere));
    ASSERT_TRUE(AnswerBox(process->Id(), IDYES));
    EXPECT_EQ(nullptr, WaitForWindow(process->Id(), L"#32770", kChoiceCaption, 1500));

    // Another kind asks again. Cancelled, the document is left to the
    // shell, which knows nothing for it either: no button, and the
    // message points to the association page.
    ASSERT_TRUE(DropFiles(panel, {fw::Wide(other)}, nowhere));
    ASSERT_TRUE(AnswerBox(process->Id(), IDYES));
    choice = WaitForWindow(process->Id(), L"#32770", kChoiceCaption, kWaitTimeoutMs);
    ASSERT_NE(nullptr, choice);
    // "H" offers the program chosen before, first.
    ASSERT_TRUE(ClickButton(choice, IDC_CHOICE_HISTORY));
    HWND history = WaitForWindow(process->Id(), L"#32770", fw::Wide("入力の履歴").c_str(), kWaitTimeoutMs);
    ASSERT_NE(nullptr, history);
    HWND entries = GetDlgItem(history, IDC_HISTORY_LIST);
    ASSERT_NE(nullptr, entries);
    POINT firstEntry{12, 6};
    ClientToScreen(entries, &firstEntry);
    ClickStill(firstEntry.x, firstEntry.y);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(history); }));
    EXPECT_TRUE(WaitFor([&] { return Enabled(choice, IDOK); }));
    EXPECT_NE(std::string::npos, Text(GetDlgItem(choice, IDC_CHOICE_PROGRAM)).find("viewer.exe"))
        << Text(GetDlgItem(choice, IDC_CHOICE_PROGRAM));
    ASSERT_TRUE(ClickButton(choice, IDCANCEL));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(choice); }));
    MessageBoxSeen refused;
    ASSERT_TRUE(AnswerBox(process->Id(), IDOK, &refused));
    EXPECT_NE(std::string::npos, refused.text.find("[ 関連付け ]")) << refused.text;
    ASSERT_TRUE(AnswerBox(process->Id(), IDOK, &refused));   // nothing was added
    EXPECT_EQ("ボタンを追加できません", refused.caption);

    // The second document's button (cell 5) opens it with the program.
    PanelCells cells;
    ASSERT_TRUE(cells.Measure(panel));
    POINT p = cells.Centre(5);
    ClickStill(p.x, p.y);
    std::vector<std::pair<std::string, std::string>> record;
    ASSERT_TRUE(WaitFor([&] { return ReadRecord(folder_.FileW("viewer.exe"), &record); }));
    EXPECT_EQ("1", RecordValue(record, "argc"));
    EXPECT_EQ(Utf8OfCp932(second), RecordValue(record, "arg1"));

    ASSERT_TRUE(CloseAndWait(frame, *process));
    const std::vector<std::string> settings = SettingsLines();
    EXPECT_EQ((std::vector<std::string>{"zvq", Dir() + "viewer.exe"}), Section(settings, "[EXTTABLE]"));
    const std::vector<std::string> programs = Section(settings, "[HISRUNFILESELECT]");
    ASSERT_FALSE(programs.empty());
    EXPECT_EQ(Dir() + "viewer.exe", programs[0]) << "the chosen program is remembered first";
    const auto buttons = Buttons("A.ixx");
    ASSERT_EQ(5u, buttons.size());
    EXPECT_EQ(first, buttons[3][3]);
    EXPECT_EQ(Dir() + "viewer.exe", buttons[3][2]);
    EXPECT_EQ(second, buttons[4][3]);
    EXPECT_EQ(Dir() + "viewer.exe", buttons[4][2]);
}

// The menu-button page: the kinds a new panel receives are the ones
// checked (the top menu always), and a kind's icon dragged onto a panel
// makes that menu button there; the top menu's icon does not drag.
TEST_F(IconPages, MenuButtonsForNewPanelsAndDraggedOntoAPanel)
{
    ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "rec1.exe"));
    ASSERT_TRUE(folder_.Write("N.ixx", "ZentrovaのIniファイル  (Ver3.0)\r\n\r\nPanelTitle=N\r\n\r\n"));
    StartWithPanel({ButtonLine(2, "rec1", Dir() + "rec1.exe"), ButtonLine(1, "N", "N.ixx")});
    PanelCells cells;
    ASSERT_TRUE(cells.Measure(panel));
    HWND page = OpenPage(IDD_PAGE_MENU_BUTTONS);
    ASSERT_NE(nullptr, page);
    SideBySide(cells);
    EXPECT_EQ("メ ニ ュ ー", Text(GetDlgItem(page, IDC_MENUBTN_CHECK_TOP)));

    // パネルリスト off, 最小化 and ボタン検索 on; the top menu's box does not count.
    for (int id : {IDC_MENUBTN_CHECK_LIST, IDC_MENUBTN_CHECK_MINIMISE, IDC_MENUBTN_CHECK_SEARCH, IDC_MENUBTN_CHECK_TOP})
        ASSERT_TRUE(ClickButton(page, id));
    ASSERT_TRUE(ClickButton(page, IDC_MENUBTN_APPLY));
    MessageBoxSeen box;
    ASSERT_TRUE(AnswerBox(process->Id(), IDYES, &box));
    EXPECT_NE(std::string::npos, box.text.find("新規作成パネルに登録します"));

    // The top menu's icon does not drag; 最小化's lands on the panel.
    RECT top = WindowRectOf(GetDlgItem(page, IDC_MENUBTN_CHECK_TOP));
    const POINT target = cells.Centre(2);
    // Small steps, as a hand moves: the first move must stay on the icon.
    Drag(POINT{top.left - 29, (top.top + top.bottom) / 2 - 2}, target, 60, 10);
    RECT minimise = WindowRectOf(GetDlgItem(page, IDC_MENUBTN_CHECK_MINIMISE));
    Drag(POINT{minimise.left - 29, (minimise.top + minimise.bottom) / 2 - 2}, target, 60, 10);

    // The panel button to N moved down by the new menu button: N opens
    // with the checked kinds only.
    ASSERT_TRUE(cells.Measure(panel, kWaitTimeoutMs, 3));
    POINT n = cells.Centre(4);
    ClickStill(n.x, n.y);
    ASSERT_NE(nullptr, WaitForPanel(process->Id(), "N"));

    ASSERT_TRUE(CloseAndWait(frame, *process));
    std::vector<std::string> titles;
    for (const auto& b : Buttons("A.ixx"))
        titles.push_back(b.size() > 1 ? b[0] + ":" + b[1] : std::string());
    EXPECT_EQ((std::vector<std::string>{"0:メ ニ ュ ー", "0:最小化", "2:rec1", "1:N"}), titles);
    titles.clear();
    for (const auto& b : Buttons("N.ixx"))
        titles.push_back(b.size() > 1 ? b[0] + ":" + b[1] : std::string());
    EXPECT_EQ((std::vector<std::string>{"0:メ ニ ュ ー", "0:最小化", "0:ボタン検索"}), titles);
    const std::vector<std::string> option = Section(SettingsLines(), "[OPTION]");
    ASSERT_GE(option.size(), 2u);
    EXPECT_EQ(0u, option[1].find("◆,10101000,")) << option[1];
}

// An icon dragged from the icon grid onto a button gives it to that button:
// on the screen at once, in the panel file, and again after a restart.
TEST_F(IconPages, AnIconDraggedFromTheGridLandsOnAButton)
{
    const COLORREF yellow = RGB(255, 255, 0);
    ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "rec1.exe"));
    ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "rec2.exe"));
    ASSERT_TRUE(folder_.Write("yellow.ico", testfiles::IconFileBytes(11)));
    StartWithPanel({ButtonLine(2, "rec1", Dir() + "rec1.exe"), ButtonLine(2, "rec2", Dir() + "rec2.exe")});
    PanelCells cells;
    HWND page = nullptr, grid = nullptr;
    POINT from{};
    ASSERT_TRUE(ShowFolderIcon(cells, yellow, &page, &grid, &from));
    Shot shot;

    Shot before;
    ASSERT_TRUE(before.Take(panel));
    RECT found;
    ASSERT_FALSE(before.Bounds(yellow, &found));
    Drag(from, cells.Centre(2), 60, 10);
    ASSERT_TRUE(WaitForColour(panel, yellow, &shot, &found));
    // The icon sits in rec1's cell, not rec2's.
    const POINT in = cells.ClientCentre(2);
    EXPECT_LT(std::abs((found.top + found.bottom) / 2 - in.y), cells.Pitch() / 2) << Describe(found);

    ASSERT_TRUE(CloseAndWait(frame, *process));
    const auto buttons = Buttons("A.ixx");
    ASSERT_EQ(3u, buttons.size());
    ASSERT_GT(buttons[1].size(), 7u);
    EXPECT_EQ("rec1", buttons[1][1]);
    EXPECT_TRUE(EqualsIgnoringCase(Dir() + "yellow.ico", buttons[1][6])) << buttons[1][6];
    EXPECT_EQ("0", buttons[1][7]);
    EXPECT_FALSE(EqualsIgnoringCase(Dir() + "yellow.ico", buttons[2][6])) << "rec2 keeps its own icon";

    panel = nullptr;
    StartToPanel("A", &process, &frame, &panel);
    ASSERT_NE(nullptr, panel);
    EXPECT_TRUE(WaitForColour(panel, yellow, &shot, &found));
}

// An icon clicked in the grid is the page's choice: dragged onto a free
// button it is the free button's; through "設定ウインドウ" the overlay over
// the panel gives it to the clicked button without running it.
TEST_F(IconPages, TheChosenIconGoesToAFreeButtonAndThroughTheOverlay)
{
    const COLORREF yellow = RGB(255, 255, 0);
    ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "rec1.exe"));
    ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "rec2.exe"));
    ASSERT_TRUE(folder_.Write("yellow.ico", testfiles::IconFileBytes(11)));
    // The free button stands at (400, 400), between the panel and the sheet.
    StartWithPanel({ButtonLine(2, "rec1", Dir() + "rec1.exe"), ButtonLine(2, "rec2", Dir() + "rec2.exe")},
                   "[OUTSW]\r\n" + FreeLine(2, "free", Dir() + "rec1.exe", "2,2,3,1,1,0", 3125, 3922) + "\r\n\r\n");
    HWND free = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (HWND w : ProcessWindows(process->Id(), kFreeClass))
            if (IsWindowVisible(w))
                free = w;
        return free != nullptr;
    }));
    PanelCells cells;
    HWND page = nullptr, grid = nullptr;
    POINT icon{};
    ASSERT_TRUE(ShowFolderIcon(cells, yellow, &page, &grid, &icon));
    Shot shot;
    RECT bounds;
    EXPECT_FALSE(Enabled(page, IDC_ICONS_OVERLAY)) << "nothing chosen yet";
    ClickStill(icon.x, icon.y);
    ASSERT_TRUE(WaitFor([&] { return Enabled(page, IDC_ICONS_OVERLAY); })) << "an icon of a file with a full path";

    Drag(icon, CentreOf(free), 60, 10);
    ASSERT_TRUE(process->WaitIdle(5000));

    ASSERT_TRUE(ClickButton(page, IDC_ICONS_OVERLAY));
    HWND overlay = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (HWND w : ProcessWindows(process->Id(), L"#32770"))
            if (IsWindowVisible(w) && GetDlgItem(w, IDC_OVERLAY_CLOSE))
                overlay = w;
        return overlay != nullptr;
    }));
    EXPECT_EQ(Describe(WindowRectOf(panel)), Describe(WindowRectOf(overlay))) << "the overlay lies on the panel";
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(page, IDC_ICONS_NOTE))) << "the note explains the overlay";
    Sleep(300);
    SaveNamedScreenshot("icon-overlay");
    const POINT third = cells.Centre(3);
    ClickStill(third.x, third.y);
    ASSERT_TRUE(WaitForColour(overlay, yellow, &shot, &bounds)) << "the overlay shows the new icon";
    PostMessageW(overlay, WM_COMMAND, MAKEWPARAM(IDC_OVERLAY_CLOSE, BN_CLICKED), (LPARAM)GetDlgItem(overlay, IDC_OVERLAY_CLOSE));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(overlay); }));
    RECT found;
    ASSERT_TRUE(WaitForColour(panel, yellow, &shot, &found));
    EXPECT_LT(std::abs((found.top + found.bottom) / 2 - cells.ClientCentre(3).y), cells.Pitch() / 2) << Describe(found);
    std::vector<std::pair<std::string, std::string>> record;
    EXPECT_FALSE(ReadRecord(folder_.FileW("rec2.exe"), &record)) << "a click on the overlay runs nothing";

    ASSERT_TRUE(CloseAndWait(frame, *process));
    const auto buttons = Buttons("A.ixx");
    ASSERT_EQ(3u, buttons.size());
    ASSERT_GT(buttons[2].size(), 7u);
    EXPECT_TRUE(EqualsIgnoringCase(Dir() + "yellow.ico", buttons[2][6])) << buttons[2][6];
    EXPECT_FALSE(EqualsIgnoringCase(Dir() + "yellow.ico", buttons[1][6])) << "rec1 keeps its own icon";
    const std::vector<std::string> freeLines = Section(SettingsLines(), "[OUTSW]");
    ASSERT_EQ(1u, freeLines.size());
    std::vector<std::string> fields;
    for (size_t from = 0, comma; (comma = freeLines[0].find(',', from)) != std::string::npos; from = comma + 1)
        fields.push_back(freeLines[0].substr(from, comma - from));
    ASSERT_GT(fields.size(), 7u);
    EXPECT_TRUE(EqualsIgnoringCase(Dir() + "yellow.ico", fields[6])) << freeLines[0];
    EXPECT_EQ("0", fields[7]);
}

// A folder of a thousand icon files fills the grid while the panels keep
// answering: the grid is filled a slice at a time between messages.
TEST_F(IconPages, AThousandIconFilesFillTheGridWithoutHoldingThePanels)
{
    const COLORREF yellow = RGB(255, 255, 0);
    const std::string icon = testfiles::IconFileBytes(11);
    for (int i = 0; i < 1000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "i%04d.ico", i);
        ASSERT_TRUE(folder_.Write(name, icon));
    }
    StartWithPanel({ButtonLine(2, "rec1", Dir() + "rec1.exe")});
    HWND page = OpenPage(IDD_PAGE_ICONS);
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(WaitFor([&] { return Enabled(page, IDC_ICONS_ALL_ICO); }));
    HWND grid = GetDlgItem(page, IDC_ICONS_GRID);
    ASSERT_NE(nullptr, grid);
    ASSERT_TRUE(ClickButton(page, IDC_ICONS_ALL_ICO));

    // While it fills, the panel answers within a blink every time.
    DWORD slowest = 0;
    int asked = 0;
    const DWORD start = GetTickCount();
    Shot shot;
    // Filled: scrolled to the bottom, the last row holds the last icons and
    // the picture no longer changes.
    WindowLook previous;
    auto filled = [&] {
        SendMessageTimeoutW(grid, WM_VSCROLL, SB_BOTTOM, 0, SMTO_NORMAL, 2000, nullptr);
        if (!shot.Take(grid))
            return false;
        // The grid counts its columns with its scroll bar shown, as it is
        // once there is more than a view of icons.
        RECT client{};
        GetClientRect(grid, &client);
        const int columns = (client.right - 4) / 36, visible = (client.bottom - 4) / 36;
        const int lastRowIcons = 1000 - ((1000 - 1) / columns) * columns;
        POINT origin{0, 0};
        ClientToScreen(grid, &origin);
        const int dx = origin.x - WindowRectOf(grid).left, dy = origin.y - WindowRectOf(grid).top;
        const int top = dy + 4 + (visible - 1) * 36;
        RECT last{dx + 4 + (lastRowIcons - 1) * 36, top, dx + 4 + lastRowIcons * 36, top + 36};
        RECT after{dx + 4 + lastRowIcons * 36, top, dx + 4 + (lastRowIcons + 1) * 36, top + 36};
        RECT found;
        const WindowLook now = LookOf(grid);
        const bool still = now == previous;
        previous = now;
        return still && shot.Bounds(yellow, &found, &last) && !shot.Bounds(yellow, &found, &after);
    };
    bool done = false;
    while (!done && GetTickCount() - start < 60000) {
        const DWORD asking = GetTickCount();
        DWORD_PTR answer = 0;
        EXPECT_NE(0, SendMessageTimeoutW(panel, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer));
        slowest = std::max<DWORD>(slowest, GetTickCount() - asking);
        ++asked;
        Sleep(50);
        if (asked % 20 == 0)
            done = filled();
    }
    EXPECT_TRUE(done) << "the grid did not fill within a minute";
    EXPECT_LT(slowest, 250u) << "the panel waited " << slowest << " ms for an answer";
    EXPECT_GT(asked, 3) << "filling was over before the panel was asked";
    SaveNamedScreenshot("icon-grid-1000");
}

} // namespace
} // namespace e2e
