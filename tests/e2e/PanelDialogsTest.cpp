// The panel dialogs as a user meets them: the button search finds and runs
// buttons of panels that are not open, and follows a panel file that
// changed; the new-panel dialog answers bad names and builds the desktop's
// panel; the panel list puts panel buttons on the current panel and takes
// them off again.
#include "e2e/Driver.h"

#include "input/KeyGrid.h"

#include <algorithm>

namespace e2e {
namespace {

constexpr WPARAM kSysPanelButtons = 0x230;
constexpr WPARAM kSysFindButton = 0x220;
constexpr WPARAM kCmdNewPanel = 32828;

const wchar_t kSearchCaption[] = L"登録されているボタンを検索";
const wchar_t kListCaption[] = L"パネルボタン登録／削除／実行";
const wchar_t kNewPanelCaption[] = L"新規ボタンパネル作成";
// The program reads the first; the shell writes it from the second
// whenever it looks the desktop up, so the test sets both.
const wchar_t* const kShellFolderKeys[] = {
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
};

constexpr int kSearchText = 1212;
constexpr int kResults = 1197;
constexpr int kNameEdit = 1002;
constexpr int kCreateNew = 1027;
constexpr int kCopyCurrent = 1028;
constexpr int kCopyDesktop = 1128;

using Record = std::vector<std::pair<std::string, std::string>>;

// Alt and a letter: the mnemonic of a menu bar item.
void PressAlt(WORD key)
{
    SendKey(VK_MENU, false);
    Sleep(30);
    PressKeys({key});
    SendKey(VK_MENU, true);
    Sleep(60);
}

// The text of a window as the user would type it (cp932 in, wide to the window).
void TypeInto(HWND edit, const std::string& text)
{
    std::wstring w(text.size() + 1, L'\0');
    const int n = MultiByteToWideChar(932, 0, text.data(), (int)text.size(), &w[0], (int)w.size());
    w.resize(n > 0 ? (size_t)n : 0);
    SendMessageW(edit, WM_SETTEXT, 0, (LPARAM)w.c_str());
}

// The buttons of a kind (1 panel, 2 file) in a panel file's bytes.
int CountOfKind(const std::string& fileBytes, const char* kind)
{
    int n = 0;
    for (const std::vector<std::string>& b : PanelButtons(fileBytes))
        n += !b.empty() && b[0] == kind;
    return n;
}

class PanelDialogs : public LauncherTest {
protected:
    std::string Dir() { return folder_.PathCp932() + "\\"; }

    void StartWith(const std::vector<std::string>& startFiles)
    {
        ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText(startFiles)));
        frame_ = StartAndWaitFrame(&process_);
        ASSERT_TRUE(frame_);
        ASSERT_TRUE(WaitFor([&] { return PanelWindows(Pid()).size() == startFiles.size(); }));
    }
    DWORD Pid() const { return process_->Id(); }

    HWND OpenFromSystemMenu(WPARAM command, const wchar_t* caption)
    {
        PostMessageW(frame_, WM_SYSCOMMAND, command, 0);
        HWND dialog = WaitForWindow(Pid(), L"#32770", caption, kWaitTimeoutMs);
        EXPECT_TRUE(dialog) << "no window " << Text(dialog);
        if (dialog)
            WaitFor([&] { return IsWindowVisible(dialog) != FALSE; });
        return dialog;
    }
    // Focuses a control of a dialog with a click, as the user does.
    void ClickInto(HWND dialog, int id)
    {
        // Keys typed next go to the focus. Under load the first click can
        // reach a box Wine has not finished showing: the user clicks again.
        HWND control = GetDlgItem(dialog, id);
        auto focused = [&] {
            GUITHREADINFO info{sizeof info};
            return GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info) &&
                   (info.hwndFocus == control || IsChild(control, info.hwndFocus));
        };
        bool done = false;
        for (int attempt = 0; attempt < 3 && !done; ++attempt) {
            SetForegroundWindow(dialog);
            ASSERT_TRUE(ClickButton(dialog, id));
            done = WaitFor(focused, 2000);
        }
        EXPECT_TRUE(done) << "clicks do not focus control " << id;
        Sleep(50);
    }
    bool WaitRecord(const std::string& program, Record* record)
    {
        return WaitFor([&] { return ReadRecord(folder_.FileW(program), record); });
    }
    void ForgetRecord(const std::string& program) { DeleteFileW((folder_.FileW(program) + L".txt").c_str()); }
    // The answer of a box, which must come.
    MessageBoxSeen Answer(int button)
    {
        MessageBoxSeen box;
        EXPECT_TRUE(AnswerBox(Pid(), button, &box)) << "no box came";
        WaitFor([&] { return !IsWindow(box.hwnd); }, 3000);
        return box;
    }

    Process* process_ = nullptr;
    HWND frame_ = nullptr;
};

// --- the button search ----------------------------------------------------------

class Search : public PanelDialogs {
protected:
    // Tools (not open) holds two buttons of one program: the first with a
    // document and a longer title, the second alone. Each line of the first
    // contains the title and the program of the second.
    void SetUpPanels()
    {
        ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "rec.exe"));
        ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "rec2.exe"));
        ASSERT_TRUE(folder_.Write("a.zvx", "x"));
        ASSERT_TRUE(folder_.Write("Main.ixx", PanelFileText("Main", {ButtonLine(2, "other", Dir() + "other.exe")})));
        WriteTools(Dir() + "rec.exe");
        StartWith({"Main.ixx"});
    }
    void WriteTools(const std::string& program)
    {
        ASSERT_TRUE(folder_.Write("Tools.ixx", PanelFileText("Tools", {ButtonLine(2, "rec x", Dir() + "rec.exe", Dir() + "a.zvx"),
                                                                       ButtonLine(2, "rec", program)},
                                                             5000)));
    }
    // Searches for the text with Enter in the search field and waits for
    // the count in the caption.
    HWND SearchFor(const std::string& text, int expected)
    {
        HWND dialog = OpenFromSystemMenu(kSysFindButton, kSearchCaption);
        if (!dialog)
            return nullptr;
        ClickInto(dialog, kSearchText);
        TypeInto(GetDlgItem(dialog, kSearchText), text);
        PressKeys({VK_RETURN});
        const std::string caption =
            "登録されているボタンを検索  ( " + std::to_string(expected) + " 個のボタンがあります )";
        EXPECT_TRUE(WaitFor([&] { return Text(dialog) == caption; })) << Text(dialog);
        return dialog;
    }
    // Selects result row (0: the first) with the keys and runs it ("ファイル実行  (&E)").
    void RunRow(HWND dialog, int row)
    {
        ClickInto(dialog, kResults);   // below the rows: nothing is selected
        PressKeys({VK_HOME});
        for (int i = 0; i < row; ++i)
            PressKeys({VK_DOWN});
        PressAlt('E');
    }
};

TEST_F(Search, FindsAButtonOfAPanelThatIsNotOpenAndRunsThatVeryButton)
{
    SetUpPanels();
    HWND dialog = SearchFor("rec", 2);
    ASSERT_TRUE(dialog);
    Sleep(300);
    SaveNamedScreenshot("button-search");

    // Row 2 is "rec" without a document, under "▼Tools" and "rec x".
    RunRow(dialog, 2);
    Record record;
    ASSERT_TRUE(WaitRecord("rec.exe", &record));
    EXPECT_EQ("0", RecordValue(record, "argc")) << "the button without the document ran";

    ForgetRecord("rec.exe");
    RunRow(dialog, 1);
    ASSERT_TRUE(WaitRecord("rec.exe", &record));
    EXPECT_EQ("1", RecordValue(record, "argc"));
    EXPECT_EQ(Utf8OfCp932(Dir() + "a.zvx"), RecordValue(record, "arg1"));
    EXPECT_EQ(1u, PanelWindows(Pid()).size()) << "Tools stays closed";
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
    const std::vector<std::string> history = Section(SettingsLines(), "[HISFINDSW]");
    ASSERT_FALSE(history.empty());
    EXPECT_EQ("rec", history[0]) << "the search text heads its history";
    EXPECT_FALSE(Section(SettingsLines(), "[CFindSw]").empty()) << "the search's place is kept";
}

// The panel file is written behind the result list: running the row that
// changed refreshes the list and runs nothing; the row now shows the new
// button, which runs.
TEST_F(Search, AResultWhosePanelFileChangedIsRefreshedBeforeItRuns)
{
    SetUpPanels();
    HWND dialog = SearchFor("rec", 2);
    ASSERT_TRUE(dialog);
    WriteTools(Dir() + "rec2.exe");

    RunRow(dialog, 2);
    Sleep(500);
    EXPECT_FALSE(folder_.Exists("rec.exe.txt")) << "the stale button ran";
    EXPECT_FALSE(folder_.Exists("rec2.exe.txt"));

    SetForegroundWindow(dialog);
    PressAlt('E');   // the row stays selected in the refreshed list
    Record record;
    ASSERT_TRUE(WaitRecord("rec2.exe", &record)) << "the refreshed row runs the new program";
    EXPECT_EQ("0", RecordValue(record, "argc"));
    EXPECT_FALSE(folder_.Exists("rec.exe.txt"));
}

// --- the new-panel dialog ---------------------------------------------------------

class NewPanel : public PanelDialogs {
protected:
    HWND OpenDialog()
    {
        PostMessageW(frame_, WM_COMMAND, kCmdNewPanel, 0);
        HWND dialog = WaitForWindow(Pid(), L"#32770", kNewPanelCaption, kWaitTimeoutMs);
        EXPECT_TRUE(dialog);
        if (dialog)
            WaitFor([&] { return IsWindowVisible(dialog) != FALSE; });
        return dialog;
    }
    bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
};

TEST_F(NewPanel, RefusesAnEmptyOrExistingNameAndTakesOneWithABackslashByteInside)
{
    ASSERT_TRUE(folder_.Write("Work1.ixx", PanelFileText("Work1", {ButtonLine(2, "one", "C:\\one.exe")})));
    StartWith({"Work1.ixx"});
    HWND dialog = OpenDialog();
    ASSERT_TRUE(dialog);
    Sleep(300);
    SaveNamedScreenshot("new-panel");
    // The aids beside the name work: "H" opens the panel names' history.
    for (int aid : {1251, 1253, 1286})
        EXPECT_TRUE(Enabled(dialog, aid)) << aid;
    const size_t boxes = ProcessWindows(Pid(), L"#32770").size();
    ASSERT_TRUE(ClickButton(dialog, 1251));
    EXPECT_TRUE(WaitFor([&] { return ProcessWindows(Pid(), L"#32770").size() > boxes; }, 5000))
        << "the history popup opens";
    for (HWND w : ProcessWindows(Pid(), L"#32770"))
        if (w != dialog && IsWindowVisible(w) && GetWindow(w, GW_OWNER) == dialog)
            PostMessageW(w, WM_CLOSE, 0, 0);
    WaitFor([&] { return ProcessWindows(Pid(), L"#32770").size() == boxes; }, 3000);
    ClickInto(dialog, kNameEdit);

    struct Row {
        const char* name;
        bool valid;
    } rows[] = {{"", false}, {"Work1", false}, {"work1", false}, {"画像", false}};
    for (const Row& r : rows) {
        TypeInto(GetDlgItem(dialog, kNameEdit), r.name);
        EXPECT_TRUE(WaitFor([&] { return !Enabled(dialog, IDOK); }, 3000)) << "[" << r.name << "]";
        EXPECT_FALSE(Enabled(dialog, kCreateNew)) << "[" << r.name << "]";
        EXPECT_FALSE(Enabled(dialog, kCopyCurrent)) << "[" << r.name << "]";
        EXPECT_TRUE(Enabled(dialog, kCopyDesktop)) << "[" << r.name << "]";
        PressKeys({VK_RETURN});
        EXPECT_EQ("名前が不正です", Answer(IDOK).text) << "[" << r.name << "]";
        EXPECT_TRUE(IsWindowVisible(dialog)) << "the dialog stays";
    }

    // 表 is 0x95 0x5C: its trail byte is no backslash.
    TypeInto(GetDlgItem(dialog, kNameEdit), "表計算パネル");
    EXPECT_TRUE(WaitFor([&] { return Enabled(dialog, IDOK); }, 3000));
    EXPECT_TRUE(Enabled(dialog, kCopyCurrent)) << "there is a current panel to copy";
    PressKeys({VK_RETURN});
    EXPECT_TRUE(WaitForPanel(Pid(), "表計算パネル")) << "the new panel opens";
    EXPECT_TRUE(folder_.Exists("表計算パネル.ixx")) << "and is written at once";
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
    const std::vector<std::string> history = Section(SettingsLines(), "[HISPANMAKE]");
    ASSERT_FALSE(history.empty());
    EXPECT_EQ("表計算パネル", history[0]);
}

// "H" beside the name: a click on an entry of the popup puts it in the
// field; the name confirmed heads the history once, after a restart too.
TEST_F(NewPanel, AHistoryEntryPickedFillsTheNameAndComesFirstOnce)
{
    ASSERT_TRUE(folder_.Write("Work1.ixx", PanelFileText("Work1", {ButtonLine(2, "one", "C:\\one.exe")})));
    ASSERT_TRUE(folder_.Write("Zentrova.INI",
                              SettingsText({"Work1.ixx"}, "[HISPANMAKE]\r\n古いパネル\r\n作業パネル\r\n\r\n")));
    frame_ = StartAndWaitFrame(&process_);
    ASSERT_TRUE(frame_);
    ASSERT_TRUE(WaitForPanel(Pid(), "Work1"));
    HWND dialog = OpenDialog();
    ASSERT_TRUE(dialog);
    ClickInto(dialog, kNameEdit);
    ASSERT_TRUE(ClickButton(dialog, 1251));
    HWND list = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (HWND w : ProcessWindows(Pid(), L"#32770"))
            if (w != dialog && IsWindowVisible(w))
                if (HWND l = FindWindowExW(w, nullptr, L"ListBox", nullptr))
                    list = l;
        return list != nullptr;
    }));
    process_->WaitIdle(3000);
    const int index = (int)SendMessageW(list, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)L"作業パネル");
    ASSERT_GE(index, 0);
    RECT item{};
    ASSERT_NE(LB_ERR, SendMessageW(list, LB_GETITEMRECT, index, (LPARAM)&item));
    POINT p{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(list, &p);
    ClickStill(p.x, p.y);
    HWND edit = GetDlgItem(dialog, kNameEdit);
    EXPECT_TRUE(WaitFor([&] { return Text(edit) == "作業パネル"; }, 3000)) << Text(edit);
    ASSERT_TRUE(WaitFor([&] { return Enabled(dialog, IDOK); }, 3000));
    SetForegroundWindow(dialog);
    ClickInto(dialog, kNameEdit);
    PressKeys({VK_RETURN});
    EXPECT_TRUE(WaitForPanel(Pid(), "作業パネル"));
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
    std::vector<std::string> history = Section(SettingsLines(), "[HISPANMAKE]");
    ASSERT_GE(history.size(), 2u);
    EXPECT_EQ("作業パネル", history[0]);
    EXPECT_EQ("古いパネル", history[1]);
    EXPECT_EQ(1, std::count(history.begin(), history.end(), std::string("作業パネル")));

    frame_ = StartAndWaitFrame(&process_);
    ASSERT_TRUE(frame_);
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
    EXPECT_EQ(history, Section(SettingsLines(), "[HISPANMAKE]")) << "the order survives a restart";
}

// A name made with the key box alone: the mouse picks a hiragana and a kanji
// from its pages, and OK, clicked too, makes the panel.
TEST_F(NewPanel, ANameClickedOnTheKeyBoxMakesThePanel)
{
    ASSERT_TRUE(folder_.Write("Work1.ixx", PanelFileText("Work1", {ButtonLine(2, "one", "C:\\one.exe")})));
    StartWith({"Work1.ixx"});
    HWND dialog = OpenDialog();
    ASSERT_TRUE(dialog);
    ClickInto(dialog, kNameEdit);
    const size_t boxes = ProcessWindows(Pid(), L"#32770").size();
    ASSERT_TRUE(ClickButton(dialog, 1253));
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (HWND w : ProcessWindows(Pid(), L"#32770"))
            if (w != dialog && IsWindowVisible(w) && Text(w).rfind("キー入力", 0) == 0)
                box = w;
        return box != nullptr;
    })) << ProcessWindows(Pid(), L"#32770").size() - boxes << " new boxes";
    process_->WaitIdle(3000);
    // Where the box has put its keys for its size on this screen.
    RECT client{}, work{};
    GetClientRect(box, &client);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    KeyGrid grid;
    grid.Arrange(ChooseKeyLayout(client.right, client.bottom, work.right - work.left, work.bottom - work.top));
    auto click = [&](int key) {
        const ScreenRect r = grid.KeyRect(key);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(box, &p);
        ClickStill(p.x, p.y);
        process_->WaitIdle(3000);
    };
    HWND edit = GetDlgItem(dialog, kNameEdit);
    click(3 * kModeKeyStep);   // hiragana
    click(11);                 // か
    click(11);
    EXPECT_TRUE(WaitFor([&] { return Text(edit) == "かか"; }, 3000)) << Text(edit);
    click(7 * kModeKeyStep);   // the kanji index
    click(11);                 // its first page of か
    const std::string kanji = TableCell(FindKeyTable("カ0")->text, 1);
    click(1);
    const std::string name = "かか" + kanji;   // a name needs five bytes
    EXPECT_TRUE(WaitFor([&] { return Text(edit) == name; }, 3000)) << Text(edit);
    // A right click closes the box, which lies over the dialog's buttons.
    RECT inside{};
    GetWindowRect(box, &inside);
    ClickStill((inside.left + inside.right) / 2, (inside.top + inside.bottom) / 2, true);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 3000));
    ASSERT_TRUE(WaitFor([&] { return Enabled(dialog, IDOK); }, 3000));
    RECT ok{};
    GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
    ClickStill((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
    EXPECT_TRUE(WaitForPanel(Pid(), name)) << "the new panel opens";
    EXPECT_TRUE(folder_.Exists(name + ".ixx"));
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
}

// The desktop folder (the registry's, pointed at a scratch folder) becomes
// a panel of its items; a second copy opens the same panel, reports every
// item it already has and adds only the new one.
class DesktopCopy : public NewPanel {
protected:
    void SetUp() override
    {
        NewPanel::SetUp();
        desktop_ = folder_.Path() + L"\\机の上";
        for (int k = 0; k < 2; ++k) {
            HKEY key = nullptr;
            ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, kShellFolderKeys[k], 0, nullptr, 0,
                                                     KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr));
            wchar_t old[1024] = {};
            DWORD size = sizeof old - sizeof old[0];
            had_[k] = RegQueryValueExW(key, L"Desktop", nullptr, &type_[k], (BYTE*)old, &size) == ERROR_SUCCESS;
            old_[k] = old;
            SetValue(key, REG_SZ, desktop_);
            RegCloseKey(key);
        }
    }
    void TearDown() override
    {
        for (int k = 0; k < 2; ++k) {
            HKEY key = nullptr;
            if (RegOpenKeyExW(HKEY_CURRENT_USER, kShellFolderKeys[k], 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS)
                continue;
            if (had_[k])
                SetValue(key, type_[k], old_[k]);
            else
                RegDeleteValueW(key, L"Desktop");
            RegCloseKey(key);
        }
        NewPanel::TearDown();
    }
    static void SetValue(HKEY key, DWORD type, const std::wstring& value)
    {
        RegSetValueExW(key, L"Desktop", 0, type, (const BYTE*)value.c_str(),
                       (DWORD)((value.size() + 1) * sizeof(wchar_t)));
    }
    void CopyDesktop()
    {
        HWND dialog = OpenDialog();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(ChooseButton(dialog, kCopyDesktop));
        EXPECT_EQ("デスクトップアイコンの登録パネルを作成／更新します。\n\nよろしいですか？", Answer(IDOK).text);
    }

    std::wstring desktop_, old_[2];
    DWORD type_[2] = {REG_SZ, REG_SZ};
    bool had_[2] = {false, false};
};

TEST_F(DesktopCopy, BuildsThenUpdatesTheDesktopsPanel)
{
    ASSERT_TRUE(folder_.MakeFolder("机の上"));
    ASSERT_TRUE(folder_.MakeFolder("机の上\\書類"));
    ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "机の上\\one.exe"));
    ASSERT_TRUE(folder_.Write("Work1.ixx", PanelFileText("Work1", {ButtonLine(2, "one", "C:\\one.exe")})));
    StartWith({"Work1.ixx"});

    CopyDesktop();
    HWND panel = WaitForPanel(Pid(), "机の上");
    ASSERT_TRUE(panel) << "the desktop's panel opens";
    EXPECT_EQ(2u, PanelWindows(Pid()).size()) << "the other panel stays open";
    std::string bytes;
    ASSERT_TRUE(WaitFor([&] { return folder_.Read("机の上.ixx", &bytes) && CountOfKind(bytes, "2") == 2; }))
        << "the folder and the program";

    ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "机の上\\two.exe"));
    CopyDesktop();
    for (int i = 0; i < 2; ++i) {
        MessageBoxSeen box = Answer(IDOK);
        EXPECT_EQ("既存のボタンと重複しています。", box.caption) << "item " << i;
    }
    EXPECT_TRUE(WaitFor([&] { return folder_.Read("机の上.ixx", &bytes) && CountOfKind(bytes, "2") == 3; }))
        << "only two.exe is added";
    EXPECT_EQ(nullptr, FindMessageBox(Pid()));
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
}

// --- the panel list -----------------------------------------------------------------

TEST_F(PanelDialogs, PanelListPutsPanelButtonsOnTheCurrentPanelAndTakesThemOff)
{
    ASSERT_TRUE(folder_.Write("A.ixx", PanelFileText("A", {ButtonLine(2, "one", "C:\\one.exe")})));
    ASSERT_TRUE(folder_.Write("ビデオ.ixx", PanelFileText("ビデオ", {ButtonLine(2, "two", "C:\\two.exe")})));
    ASSERT_TRUE(folder_.Write("表計算.ixx", PanelFileText("表計算", {ButtonLine(2, "three", "C:\\three.exe")})));
    ASSERT_TRUE(folder_.Write("スタート実行ファイル.ixx", PanelFileText("スタート実行ファイル", {})));
    StartWith({"A.ixx"});
    HWND a = WaitForPanel(Pid(), "A");
    HWND dialog = OpenFromSystemMenu(kSysPanelButtons, kListCaption);
    ASSERT_TRUE(dialog);
    // In the corner, out of the way of A (in the middle), which grows with its buttons.
    SetWindowPos(dialog, nullptr, 860, 560, 400, 420, SWP_NOZORDER | SWP_NOACTIVATE);
    HWND names = GetDlgItem(dialog, 1035);
    EXPECT_EQ(3, (int)SendMessageW(names, LB_GETCOUNT, 0, 0)) << "A, ビデオ and 表計算; never the start-up file";
    Sleep(300);
    SaveNamedScreenshot("panel-list");

    // The registrations wait for a panel to become active: A is clicked.
    RECT r = WindowRectOf(a);
    ClickStill((r.left + r.right) / 2, r.top + 8);
    Sleep(300);
    // "登録  (&R)" of the list's menu bar, then an item of it.
    auto registerMenu = [&](WORD item) {
        ClickInto(dialog, 1035);
        PressKeys({VK_F10, 'R'});
        ASSERT_TRUE(WaitForPopupMenu(Pid(), 3000));
        if (item == 'A') {
            Sleep(200);
            SaveNamedScreenshot("panel-list-register-menu");
        }
        PressKeys({item});
        ASSERT_TRUE(WaitForNoPopupMenu(Pid(), 3000));
    };
    registerMenu('A');   // "現在のボタンパネルに　全て登録  (&A)"
    std::string bytes;
    EXPECT_TRUE(WaitFor([&] { return folder_.Read("A.ixx", &bytes) && CountOfKind(bytes, "1") == 2; }))
        << "panel buttons for ビデオ and 表計算";
    registerMenu('D');   // "現在のボタンパネルから　全て削除  (&D)"

    // ビデオ alone: the second name, chosen with the keys.
    ClickInto(dialog, 1035);
    PressKeys({VK_HOME, VK_DOWN});
    PressKeys({VK_F10, 'R'});
    ASSERT_TRUE(WaitForPopupMenu(Pid(), 3000));
    PressKeys({'1'});   // "現在のボタンパネルに　登録  (&1)"
    ASSERT_TRUE(WaitForNoPopupMenu(Pid(), 3000));
    EXPECT_TRUE(WaitFor([&] { return folder_.Read("A.ixx", &bytes) && CountOfKind(bytes, "1") == 1; }));

    // A name's button menu, and a name dragged onto the panel.
    const int itemHeight = (int)SendMessageW(names, LB_GETITEMHEIGHT, 0, 0);
    POINT item0{20, itemHeight / 2}, item2{20, 2 * itemHeight + itemHeight / 2};
    ClientToScreen(names, &item0);
    ClientToScreen(names, &item2);
    ClickStill(item0.x, item0.y, true);
    ASSERT_TRUE(WaitForPopupMenu(Pid(), 3000)) << "the button menu of a name";
    Sleep(200);
    SaveNamedScreenshot("panel-list-button-menu");
    PressKeys({VK_ESCAPE});
    ASSERT_TRUE(WaitForNoPopupMenu(Pid(), 3000));
    r = WindowRectOf(a);
    Drag(item2, POINT{(r.left + r.right) / 2, r.bottom - 30}, 40, 15);
    EXPECT_TRUE(WaitFor([&] { return folder_.Read("A.ixx", &bytes) && CountOfKind(bytes, "1") == 2; }))
        << "表計算 dragged onto A";

    ASSERT_TRUE(CloseAndWait(frame_, *process_));
    ASSERT_TRUE(folder_.Read("A.ixx", &bytes));
    std::vector<std::string> targets;
    for (const std::vector<std::string>& b : PanelButtons(bytes))
        if (!b.empty() && b[0] == "1" && b.size() > 2)
            targets.push_back(b[2]);
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ((std::vector<std::string>{"ビデオ.ixx", "表計算.ixx"}), targets);
    EXPECT_FALSE(Section(SettingsLines(), "[CPnlop]").empty()) << "the list's place is kept";
}

} // namespace
} // namespace e2e
