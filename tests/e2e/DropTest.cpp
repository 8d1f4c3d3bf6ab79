// Files dropped on a panel, seen from outside: a real WM_DROPFILES whose
// drop block lives in the program's process, the questions and summaries
// the user answers, the buttons in the panel file that is written after.
#include "e2e/Driver.h"

#include "WinFileSupport.h"
#include "framework/Text.h"

#include <algorithm>

namespace e2e {
namespace {

const char kDropQuestion[] = "ドロップファイルのボタンを登録しますか？";
const char kDropCaption[] = "ファイルからボタンを作成";
const char kCannotAdd[] = "ボタンを追加できません";
const char kAllThere[] = "選択されたアイテムはすべて存在しています。\n\nあるいは登録するファイル位置に問題があります。"
                         "\n\nボタンを追加できません。";

class Drop : public LauncherTest {
protected:
    // Panel A with two program buttons (rec1, rec2) and an association of
    // ".zvx" documents with opener.exe.
    void SetUpPanel(const std::vector<std::string>& more = {})
    {
        ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "rec1.exe"));
        ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "rec2.exe"));
        ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "opener.exe"));
        dir = folder_.PathCp932() + "\\";
        std::vector<std::string> lines{ButtonLine(2, "rec1", dir + "rec1.exe"), ButtonLine(2, "rec2", dir + "rec2.exe")};
        lines.insert(lines.end(), more.begin(), more.end());
        ASSERT_TRUE(folder_.Write("A.ixx", PanelFileText("A", lines, 0, 400)));
        ASSERT_TRUE(folder_.Write("Zentrova.INI",
                                  SettingsText({"A.ixx"}, "[EXTTABLE]\r\nzvx\r\n" + dir + "opener.exe\r\n\r\n")));
    }

    HWND StartPanel()
    {
        HWND frame = StartAndWaitFrame(&process);
        if (!frame)
            return nullptr;
        HWND panel = WaitForPanel(process->Id(), "A");
        EXPECT_TRUE(panel) << "panel A did not show";
        return panel;
    }

    std::wstring Doc(const std::string& name)
    {
        EXPECT_TRUE(folder_.Write(name, "x")) << name;
        return folder_.FileW(name);
    }

    // The panel file's buttons once the file holds count of them.
    std::vector<std::vector<std::string>> ButtonsWhenCount(size_t count)
    {
        std::vector<std::vector<std::string>> buttons;
        WaitFor([&] {
            std::string bytes;
            buttons = folder_.Read("A.ixx", &bytes) ? PanelButtons(bytes) : buttons;
            return buttons.size() == count;
        });
        return buttons;
    }

    // Opens the main menu's "register several files" and chooses names
    // (the dialog's own quoting) in its file name field.
    void ChooseInFileDialog(HWND panel, const std::wstring& names)
    {
        PanelCells cells;
        ASSERT_TRUE(cells.Measure(panel));
        POINT top = cells.Centre(1);
        ClickStill(top.x, top.y);
        ASSERT_TRUE(WaitForPopupMenu(process->Id()));
        PressKeys({'F'});
        ASSERT_TRUE(e2e::ChooseInFileDialog(process->Id(), "ファイルのボタン登録", names)) << "no file dialog, or it stays";
    }

    Process* process = nullptr;
    std::string dir;
};

// A name that code page 932 cannot hold (the volume gives it a short name).
const std::wstring kForeignName = L"Caf\x00e9 r\x00e9sum\x00e9 \xd55c\xad6d \xd83d\xde00.zvx";

// The buttons from slot `from` on, one for each file, name exactly these
// files (in some order), through the short names where needed, and hold no
// "?" anywhere.
void ExpectButtonsForFiles(const std::vector<std::vector<std::string>>& buttons, size_t from,
                           std::vector<std::wstring> files)
{
    ASSERT_GE(buttons.size(), from + files.size());
    std::vector<std::wstring> named;
    for (size_t i = from; i < from + files.size(); ++i) {
        const std::vector<std::string>& b = buttons[i];
        ASSERT_GE(b.size(), 4u);
        for (int f = 1; f <= 3; ++f)
            EXPECT_EQ(std::string::npos, b[f].find('?')) << b[f];
        wchar_t full[MAX_PATH] = {};
        EXPECT_TRUE(GetLongPathNameW(fw::Wide(b[3]).c_str(), full, MAX_PATH)) << b[3];
        named.push_back(full);
    }
    auto noCase = [](const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) < 0; };
    std::sort(named.begin(), named.end(), noCase);
    std::sort(files.begin(), files.end(), noCase);
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(0, _wcsicmp(files[i].c_str(), named[i].c_str())) << fw::Narrow(named[i]);
}

// Dropped documents become buttons at the cell they were dropped on, in
// name order, with the program the association table names; the panel file
// holds them at once.
TEST_F(Drop, FilesBecomeButtonsAtTheDropPosition)
{
    ASSERT_NO_FATAL_FAILURE(SetUpPanel());
    HWND panel = StartPanel();
    ASSERT_TRUE(panel);
    PanelCells cells;
    ASSERT_TRUE(cells.Measure(panel));
    std::vector<std::wstring> files{Doc("c doc.zvx"), Doc("a&b.zvx"), Doc("表 資料.zvx")};
    ASSERT_TRUE(DropFiles(panel, files, cells.ClientCentre(3)));

    MessageBoxSeen box;
    ASSERT_TRUE(AnswerBox(process->Id(), IDYES, &box));
    EXPECT_EQ(kDropQuestion, box.text);
    EXPECT_EQ(kDropCaption, box.caption);
    ASSERT_TRUE(AnswerBox(process->Id(), IDOK, &box));
    EXPECT_EQ("現在のボタンパネルに　3　個のボタンを追加しました", box.text);
    EXPECT_EQ("ボタンを追加しました", box.caption);

    std::vector<std::vector<std::string>> buttons = ButtonsWhenCount(6);
    ASSERT_EQ(6u, buttons.size());
    EXPECT_EQ("rec1", buttons[1][1]);
    const char* sorted[] = {"a&b.zvx", "c doc.zvx", "表 資料.zvx"};
    for (int i = 0; i < 3; ++i) {
        const std::vector<std::string>& b = buttons[(size_t)i + 2];
        ASSERT_GE(b.size(), 4u);
        EXPECT_EQ("2", b[0]);
        EXPECT_EQ(sorted[i], b[1]);
        EXPECT_EQ(dir + "opener.exe", b[2]);
        EXPECT_EQ(dir + sorted[i], b[3]);
    }
    EXPECT_EQ("rec2", buttons[5][1]);
    EXPECT_EQ(nullptr, FindMessageBox(process->Id()));
}

// One dropped file that the panel holds already: nothing is added and the
// user is told so; one new file is added without a summary.
TEST_F(Drop, DuplicateIsReportedAndSingleFileNeedsNoSummary)
{
    ASSERT_NO_FATAL_FAILURE(SetUpPanel());
    HWND panel = StartPanel();
    ASSERT_TRUE(panel);
    PanelCells cells;
    ASSERT_TRUE(cells.Measure(panel));
    ASSERT_TRUE(DropFiles(panel, {folder_.FileW("rec1.exe")}, cells.ClientCentre(2)));
    MessageBoxSeen box;
    ASSERT_TRUE(AnswerBox(process->Id(), IDYES, &box));
    EXPECT_EQ(kDropQuestion, box.text);
    ASSERT_TRUE(AnswerBox(process->Id(), IDOK, &box));
    EXPECT_EQ(kAllThere, box.text);
    EXPECT_EQ(kCannotAdd, box.caption);

    ASSERT_TRUE(DropFiles(panel, {Doc("new.zvx")}, cells.ClientCentre(2)));
    ASSERT_TRUE(AnswerBox(process->Id(), IDYES, &box));
    std::vector<std::vector<std::string>> buttons = ButtonsWhenCount(4);
    ASSERT_EQ(4u, buttons.size());
    EXPECT_EQ("new.zvx", buttons[1][1]);
    Sleep(300);
    EXPECT_EQ(nullptr, FindMessageBox(process->Id())) << "a single new button shows no summary";
}

// A panel holds 179 buttons: a drop fills it up to there and says how many
// came; a full panel refuses with the capacity message.
TEST_F(Drop, StopsAtTheCapacityOfAPanel)
{
    std::vector<std::string> more;
    // 2 programs + 173 documents + the top-menu button = 176 buttons.
    for (int i = 1; i <= 173; ++i) {
        char name[32];
        snprintf(name, sizeof name, "have%03d.zvx", i);
        Doc(name);
        more.push_back(ButtonLine(2, name, folder_.PathCp932() + "\\opener.exe", folder_.PathCp932() + "\\" + name));
    }
    ASSERT_NO_FATAL_FAILURE(SetUpPanel(more));
    HWND panel = StartPanel();
    ASSERT_TRUE(panel);
    std::vector<std::wstring> files;
    for (int i = 1; i <= 6; ++i)
        files.push_back(Doc("drop" + std::to_string(i) + ".zvx"));
    ASSERT_TRUE(DropFiles(panel, files, POINT{10, 40}));
    MessageBoxSeen box;
    ASSERT_TRUE(AnswerBox(process->Id(), IDYES, &box));
    EXPECT_EQ(kDropQuestion, box.text);
    ASSERT_TRUE(AnswerBox(process->Id(), IDOK, &box));
    EXPECT_EQ("現在のボタンパネルに　3　個のボタンを追加しました", box.text);
    std::vector<std::vector<std::string>> buttons = ButtonsWhenCount(179);
    ASSERT_EQ(179u, buttons.size());
    int dropped = 0;
    for (const auto& b : buttons)
        dropped += b.size() > 1 && b[1].rfind("drop", 0) == 0;
    EXPECT_EQ(3, dropped);

    ASSERT_TRUE(DropFiles(panel, {Doc("late.zvx")}, POINT{10, 40}));
    ASSERT_TRUE(AnswerBox(process->Id(), IDYES, &box));
    ASSERT_TRUE(AnswerBox(process->Id(), IDOK, &box));
    EXPECT_EQ("現在のボタンパネルには　\n\n178　個のユーザーボタンがあります。\n\nこれ以上のボタンは追加できません。",
              box.text);
    EXPECT_EQ(kCannotAdd, box.caption);
    Sleep(300);
    EXPECT_EQ(nullptr, FindMessageBox(process->Id())) << "the full panel is reported once";
    std::string bytes;
    ASSERT_TRUE(folder_.Read("A.ixx", &bytes));
    EXPECT_EQ(179u, PanelButtons(bytes).size());
}


// A dropped folder becomes one button that opens it with Explorer.
TEST_F(Drop, FolderBecomesAnExplorerButton)
{
    ASSERT_NO_FATAL_FAILURE(SetUpPanel());
    ASSERT_TRUE(folder_.MakeFolder("My 資料"));
    HWND panel = StartPanel();
    ASSERT_TRUE(panel);
    PanelCells cells;
    ASSERT_TRUE(cells.Measure(panel));
    ASSERT_TRUE(DropFiles(panel, {folder_.FileW("My 資料")}, cells.ClientCentre(3)));
    ASSERT_TRUE(AnswerBox(process->Id(), IDYES));
    std::vector<std::vector<std::string>> buttons = ButtonsWhenCount(4);
    ASSERT_EQ(4u, buttons.size());
    ASSERT_GE(buttons[2].size(), 4u);
    EXPECT_EQ("My 資料", buttons[2][1]);
    const std::string& target = buttons[2][2];
    EXPECT_TRUE(target.size() > 13 && _stricmp(target.substr(target.size() - 13).c_str(), "\\explorer.exe") == 0)
        << target;
    EXPECT_EQ(dir + "My 資料", buttons[2][3]);
    Sleep(300);
    EXPECT_EQ(nullptr, FindMessageBox(process->Id()));
}

// Several files chosen in the file dialog of the main menu's "register
// several files" become buttons behind the panel's file buttons, and the
// dialog's folder is remembered.
TEST_F(Drop, SeveralChosenFiles)
{
    ASSERT_NO_FATAL_FAILURE(SetUpPanel());
    Doc("one.zvx");
    Doc("two 表.zvx");
    // The dialog starts in the program folder.
    std::string settings;
    ASSERT_TRUE(folder_.Read("Zentrova.INI", &settings));
    ASSERT_TRUE(folder_.Write("Zentrova.INI", settings + "[DLGFOLDER]\r\n" + folder_.PathCp932() + "\r\n\r\n"));
    HWND panel = StartPanel();
    ASSERT_TRUE(panel);
    ASSERT_NO_FATAL_FAILURE(ChooseInFileDialog(panel, L"\"one.zvx\" \"" + fw::Wide("two 表.zvx") + L"\""));
    MessageBoxSeen box;
    ASSERT_TRUE(AnswerBox(process->Id(), IDOK, &box));
    EXPECT_EQ("現在のボタンパネルに　2　個のボタンを追加しました", box.text);
    std::vector<std::vector<std::string>> buttons = ButtonsWhenCount(5);
    ASSERT_EQ(5u, buttons.size());
    EXPECT_EQ("rec2", buttons[2][1]);
    EXPECT_EQ("one.zvx", buttons[3][1]);
    EXPECT_EQ(dir + "two 表.zvx", buttons[4][3]);
    EXPECT_EQ(dir + "opener.exe", buttons[4][2]);
    ASSERT_TRUE(CloseAndWait(FindWindowW(L"ZentrovaFrame", nullptr), *process));
    std::vector<std::string> remembered = Section(SettingsLines(), "[DLGFOLDER]");
    ASSERT_EQ(1u, remembered.size());
    EXPECT_EQ(folder_.PathCp932(), remembered[0]);
}

// Dropped files whose names code page 932 cannot hold become buttons by
// their short names, which name the very files. One that has no short name
// (it is gone by the time the drop is taken) is refused by name, with each
// lost character shown as "?", and the rest of the drop goes on.
TEST_F(Drop, NamesWithoutCp932FormGoByTheirShortNames)
{
    ASSERT_NO_FATAL_FAILURE(SetUpPanel());
    HWND panel = StartPanel();
    ASSERT_TRUE(panel);
    PanelCells cells;
    ASSERT_TRUE(cells.Measure(panel));
    const std::wstring file = folder_.Path() + L"\\" + kForeignName;
    ASSERT_TRUE(testfiles::WriteWhole(file, "x"));
    const std::wstring gone = folder_.Path() + L"\\gone n\x00e9.zvx";
    ASSERT_TRUE(DropFiles(panel, {file, gone, Doc("plain.zvx")}, cells.ClientCentre(3)));

    MessageBoxSeen box;
    ASSERT_TRUE(AnswerBox(process->Id(), IDYES, &box));
    EXPECT_EQ(kDropQuestion, box.text);
    ASSERT_TRUE(AnswerBox(process->Id(), IDOK, &box));
    EXPECT_EQ("\"" + dir + "gone n?.zvx\"\n\nこのファイル／あるいはパネルは、実行できません。", box.text);
    EXPECT_EQ("ボタンの登録／実行はできません", box.caption);
    ASSERT_TRUE(AnswerBox(process->Id(), IDOK, &box));
    EXPECT_EQ("現在のボタンパネルに　2　個のボタンを追加しました", box.text);
    std::vector<std::vector<std::string>> buttons = ButtonsWhenCount(5);
    ASSERT_NO_FATAL_FAILURE(ExpectButtonsForFiles(buttons, 2, {file, folder_.FileW("plain.zvx")}));
    EXPECT_EQ("rec2", buttons[4][1]);
    Sleep(300);
    EXPECT_EQ(nullptr, FindMessageBox(process->Id()));
}

// The same name chosen in the file dialog.
TEST_F(Drop, ChosenNameWithoutCp932FormGoesByItsShortName)
{
    ASSERT_NO_FATAL_FAILURE(SetUpPanel());
    const std::wstring file = folder_.Path() + L"\\" + kForeignName;
    ASSERT_TRUE(testfiles::WriteWhole(file, "x"));
    Doc("plain.zvx");
    std::string settings;
    ASSERT_TRUE(folder_.Read("Zentrova.INI", &settings));
    ASSERT_TRUE(folder_.Write("Zentrova.INI", settings + "[DLGFOLDER]\r\n" + folder_.PathCp932() + "\r\n\r\n"));
    HWND panel = StartPanel();
    ASSERT_TRUE(panel);
    ASSERT_NO_FATAL_FAILURE(ChooseInFileDialog(panel, L"\"" + kForeignName + L"\" \"plain.zvx\""));

    MessageBoxSeen box;
    ASSERT_TRUE(AnswerBox(process->Id(), IDOK, &box));
    EXPECT_EQ("現在のボタンパネルに　2　個のボタンを追加しました", box.text);
    // Behind the panel's file buttons.
    ASSERT_NO_FATAL_FAILURE(ExpectButtonsForFiles(ButtonsWhenCount(5), 3, {file, folder_.FileW("plain.zvx")}));
    Sleep(300);
    EXPECT_EQ(nullptr, FindMessageBox(process->Id()));
    ASSERT_TRUE(CloseAndWait(FindWindowW(L"ZentrovaFrame", nullptr), *process));
    EXPECT_EQ(std::vector<std::string>{folder_.PathCp932()}, Section(SettingsLines(), "[DLGFOLDER]"));
}

} // namespace
} // namespace e2e
