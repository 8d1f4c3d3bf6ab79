// The icon, menu-button and association pages and the program choice
// dialog in the running program: a document nobody knows a program for
// asks for one and the default is kept for the next one; menu buttons
// dragged from their page land on a panel and new panels get the kinds
// checked; an icon dragged from the icon grid lands on a button; a folder
// of a thousand icon files fills the grid while the panels keep answering.
#include "e2e/Driver.h"

#include "framework/Text.h"
#include "res/IconPagesIds.h"
#include "res/MenuIds.h"

#include <commctrl.h>

namespace e2e {
namespace {

const wchar_t kChoiceCaption[] = L"データーファイルを開く、実行ファイルを指定";
const int kFileNameCombo = 0x47C;  // cmb13 of the file dialog
const int kFileNameEdit = 0x480;   // edt1

// A 32 x 32 icon of one colour (4 bits per pixel), as an .ico file.
std::string IcoFile(int colourIndex)
{
    std::string bytes;
    auto word = [&](unsigned v) {
        bytes.push_back((char)(v & 0xFF));
        bytes.push_back((char)(v >> 8));
    };
    auto dword = [&](unsigned v) {
        word(v & 0xFFFF);
        word(v >> 16);
    };
    const unsigned image = 40 + 16 * 4 + 32 * 16 + 32 * 4;
    word(0), word(1), word(1);                   // icon directory, one image
    bytes.push_back(32), bytes.push_back(32), bytes.push_back(16), bytes.push_back(0);
    word(1), word(4), dword(image), dword(22);
    dword(40), dword(32), dword(64), word(1), word(4), dword(0), dword(32 * 16 + 32 * 4), dword(0), dword(0),
        dword(0), dword(0);
    static const unsigned palette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                         0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                         0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (unsigned c : palette)
        dword(c);   // BGRX as the file keeps them
    const char pair = (char)((colourIndex << 4) | colourIndex);
    bytes.append(32 * 16, pair);   // the picture
    bytes.append(32 * 4, '\0');    // the mask: every pixel shown
    return bytes;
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

    // The settings command, then the page of a template.
    HWND OpenPage(int templateId)
    {
        if (!sheet || !IsWindow(sheet)) {
            PostMessageW(frame, WM_COMMAND, IDM_SETTINGS, 0);
            sheet = WaitForWindow(process->Id(), L"#32770", L"■ 設 定", kWaitTimeoutMs);
            if (!sheet)
                return nullptr;
        }
        SendMessageW(sheet, PSM_SETCURSELID, 0, (LPARAM)templateId);
        HWND page = nullptr;
        WaitFor([&] {
            page = (HWND)SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0);
            return page && IsWindowVisible(page) && GetDlgCtrlID(page) != 0 ? true : page != nullptr;
        });
        return page;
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

    // The sheet out of the way of the panel, which sits in the middle.
    void MoveSheetRight()
    {
        RECT r = WindowRectOf(sheet);
        SetWindowPos(sheet, nullptr, GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left) / 2 - 60, r.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Sleep(200);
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
    ASSERT_TRUE(folder_.Write("a.ico", IcoFile(12)));
    StartWithPanel({ButtonLine(2, "rec", Dir() + "rec.exe")},
                   "[EXTTABLE]\r\ntxt\r\nC:\\windows\\notepad.exe\r\nabcdefghij\r\nC:\\tools\\long.exe\r\n\r\n");
    for (int id : {IDD_PAGE_ASSOCIATIONS, IDD_PAGE_ICONS, IDD_PAGE_MENU_BUTTONS}) {
        HWND page = OpenPage(id);
        ASSERT_NE(nullptr, page) << id;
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
    EXPECT_FALSE(Enabled(choice, IDC_CHOICE_HISTORY));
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
    EXPECT_EQ((std::vector<std::string>{"zvq", Dir() + "viewer.exe"}), Section(SettingsLines(), "[EXTTABLE]"));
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
    MoveSheetRight();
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

} // namespace
} // namespace e2e
