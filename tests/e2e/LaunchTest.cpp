// Clicking buttons of a real panel: programs and documents started with the
// command line they should get (recorded by a stand-in program), panels
// shown, dead buttons reported and removed when the user says so.
#include "e2e/Driver.h"

namespace e2e {
namespace {

const char kFileError[] = "ファイル実行エラーが発生しました";
const char kPanelError[] = "パネル表示エラーが発生しました";

using Record = std::vector<std::pair<std::string, std::string>>;

class Launch : public LauncherTest {
protected:
    std::string Dir() { return folder_.PathCp932() + "\\"; }

    void WriteSettings(const std::vector<std::string>& start, bool minimiseAfterRun = false)
    {
        std::string more = "[EXTTABLE]\r\nzvx\r\n" + Dir() + "opener.exe\r\n\r\n";
        if (minimiseAfterRun)
            more += "[OPTION]\r\n0,1,0,0,0,0,48,0,0,0,0,0,0,0,0,0,0,9,0,0,0,0,0,\r\n\r\n";
        ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText(start, more)));
    }

    // Starts the program and waits for panel A and its cells.
    HWND StartPanel(const std::string& title = "A")
    {
        frame = StartAndWaitFrame(&process);
        if (!frame)
            return nullptr;
        HWND panel = WaitForPanel(process->Id(), title);
        EXPECT_TRUE(panel) << "panel " << title << " did not show";
        if (panel) {
            EXPECT_TRUE(cells.Measure(panel)) << "the cells of " << title << " were not found";
        }
        return panel;
    }

    void ClickCell(int index)
    {
        POINT p = cells.Centre(index);
        ClickStill(p.x, p.y);
    }

    bool WaitRecord(const std::string& program, Record* record)
    {
        return WaitFor([&] { return ReadRecord(folder_.FileW(program), record); });
    }

    std::vector<std::vector<std::string>> FileButtons(const std::string& file)
    {
        std::string bytes;
        EXPECT_TRUE(folder_.Read(file, &bytes)) << file;
        return PanelButtons(bytes);
    }

    static bool HasTitle(const std::vector<std::vector<std::string>>& buttons, const std::string& title)
    {
        for (const auto& b : buttons)
            if (b.size() > 1 && b[1] == title)
                return true;
        return false;
    }

    HWND frame = nullptr;
    Process* process = nullptr;
    PanelCells cells;
};

class ProgramButton : public Launch, public ::testing::WithParamInterface<bool> {};

// A program button starts its program with no arguments; with
// MinimizeAfterRun the application is minimised after it.
TEST_P(ProgramButton, StartsItsProgram)
{
    const bool minimise = GetParam();
    ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "rec1.exe"));
    ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "rec2.exe"));
    ASSERT_TRUE(folder_.Write("A.ixx", PanelFileText("A", {ButtonLine(2, "rec1", Dir() + "rec1.exe"),
                                                            ButtonLine(2, "rec2", Dir() + "rec2.exe")})));
    WriteSettings({"A.ixx"}, minimise);
    ASSERT_TRUE(StartPanel());
    ClickCell(3);
    Record record;
    ASSERT_TRUE(WaitRecord("rec2.exe", &record));
    EXPECT_EQ("0", RecordValue(record, "argc"));
    EXPECT_FALSE(folder_.Exists("rec1.exe.txt"));
    EXPECT_EQ(minimise, WaitFor([&] { return IsIconic(frame) != FALSE; }, minimise ? kWaitTimeoutMs : 500));
    EXPECT_EQ(nullptr, FindMessageBox(process->Id()));
}

INSTANTIATE_TEST_SUITE_P(MinimizeAfterRun, ProgramButton, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

// Dropped documents that only the association table knows become buttons
// of the table's program; a click hands that program the document as its
// one argument, whatever characters the path holds.
TEST_F(Launch, DocumentOpensWithTheAssociatedProgramAsOneArgument)
{
    ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "rec1.exe"));
    ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "rec2.exe"));
    ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "opener.exe"));
    ASSERT_TRUE(folder_.MakeFolder("sub dir & 100%"));
    // ソ and 表 end in the byte of a backslash.
    const std::vector<std::string> documents{"a b.zvx", "R&D 100%.zvx", "x^y;z.zvx", "ソ 表.zvx",
                                             "sub dir & 100%\\新しい 資料.zvx"};
    std::vector<std::wstring> paths;
    for (const std::string& d : documents) {
        ASSERT_TRUE(folder_.Write(d, "x")) << d;
        paths.push_back(folder_.FileW(d));
    }
    ASSERT_TRUE(folder_.Write("A.ixx", PanelFileText("A", {ButtonLine(2, "rec1", Dir() + "rec1.exe"),
                                                            ButtonLine(2, "rec2", Dir() + "rec2.exe")},
                                                      0, 500)));
    WriteSettings({"A.ixx"});
    HWND panel = StartPanel();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(DropFiles(panel, paths, cells.ClientCentre(3)));
    ASSERT_TRUE(AnswerBox(process->Id(), IDYES));
    MessageBoxSeen box;
    ASSERT_TRUE(AnswerBox(process->Id(), IDOK, &box));
    EXPECT_EQ("現在のボタンパネルに　5　個のボタンを追加しました", box.text);
    std::vector<std::vector<std::string>> buttons;
    ASSERT_TRUE(WaitFor([&] {
        std::string bytes;
        buttons = folder_.Read("A.ixx", &bytes) ? PanelButtons(bytes) : buttons;
        return buttons.size() == 8;
    }));
    // The buttons are clicked in the next run, which reads them back.
    ASSERT_TRUE(CloseAndWait(frame, *process));
    panel = StartPanel();
    ASSERT_TRUE(panel);

    for (const std::string& d : documents) {
        SCOPED_TRACE(d);
        int cell = 0;
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i].size() > 3 && buttons[i][3] == Dir() + d)
                cell = (int)i + 1;
        ASSERT_GT(cell, 2) << "no button for the document";
        EXPECT_EQ(Dir() + "opener.exe", buttons[(size_t)cell - 1][2]);
        DeleteFileW(folder_.FileW("opener.exe.txt").c_str());
        ClickCell(cell);
        Record record;
        ASSERT_TRUE(WaitRecord("opener.exe", &record));
        EXPECT_EQ("1", RecordValue(record, "argc"));
        EXPECT_EQ(Utf8OfCp932(Dir() + d), RecordValue(record, "arg1"));
        // The next click waits until this program is gone: its end moves
        // the focus back, which would take the next click's release.
        EXPECT_TRUE(WaitNoProcess(L"opener.exe"));
    }
    EXPECT_FALSE(folder_.Exists("rec1.exe.txt"));
    EXPECT_FALSE(folder_.Exists("rec2.exe.txt"));
    EXPECT_EQ(nullptr, FindMessageBox(process->Id()));
}

// A panel button shows its panel and makes it the current one: it is the
// active window, and the start list written at exit ends with it.
TEST_F(Launch, PanelButtonShowsItsPanelAndMakesItCurrent)
{
    ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "rec1.exe"));
    ASSERT_TRUE(folder_.Write("A.ixx", PanelFileText("A", {ButtonLine(2, "rec1", Dir() + "rec1.exe"),
                                                            ButtonLine(1, "B", "B.ixx")})));
    ASSERT_TRUE(folder_.Write("B.ixx", PanelFileText("B", {ButtonLine(2, "rec1", Dir() + "rec1.exe")}, 4000)));
    WriteSettings({"A.ixx"});
    ASSERT_TRUE(StartPanel());
    EXPECT_EQ(1u, PanelWindows(process->Id()).size());
    ClickCell(3);
    HWND b = WaitForPanel(process->Id(), "B");
    ASSERT_TRUE(b);
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == b; }));
    EXPECT_EQ(nullptr, FindMessageBox(process->Id()));
    ASSERT_TRUE(CloseAndWait(frame, *process));
    EXPECT_EQ((std::vector<std::string>{"CurrentIni=A.ixx", "CurrentIni=B.ixx"}),
              Section(SettingsLines(), "[STARTFILE]"));
}

class DeadButton : public Launch, public ::testing::WithParamInterface<bool> {};

// A program button whose program was deleted reports it and offers to
// delete the button: No keeps it, Yes removes it from the panel file. The
// shell is not asked to open an empty document after the program failed.
TEST_P(DeadButton, ReportsAndRemovesTheButtonOnYes)
{
    const bool yes = GetParam();
    ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "rec1.exe"));
    ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "gone.exe"));
    ASSERT_TRUE(folder_.Write("A.ixx", PanelFileText("A", {ButtonLine(2, "rec1", Dir() + "rec1.exe"),
                                                            ButtonLine(2, "gone", Dir() + "gone.exe")})));
    WriteSettings({"A.ixx"});
    ASSERT_TRUE(StartPanel());
    ASSERT_TRUE(DeleteFileW(folder_.FileW("gone.exe").c_str()));
    ClickCell(3);
    MessageBoxSeen box;
    ASSERT_TRUE(AnswerBox(process->Id(), yes ? IDYES : IDNO, &box));
    EXPECT_EQ(kFileError, box.caption);
    EXPECT_EQ("ボタンタイトル　　　　\"gone\"      \n\n実行ファイル　　　　　\"" + Dir() +
                  "gone.exe\"      \n\nファイルが見つかりません　　\n\nこのボタンを削除しますか",
              box.text);
    Sleep(500);
    EXPECT_EQ(nullptr, FindMessageBox(process->Id())) << "one report, nothing after it";
    ASSERT_TRUE(CloseAndWait(frame, *process));
    std::vector<std::vector<std::string>> buttons = FileButtons("A.ixx");
    EXPECT_EQ(!yes, HasTitle(buttons, "gone"));
    EXPECT_TRUE(HasTitle(buttons, "rec1"));
}

INSTANTIATE_TEST_SUITE_P(Answer, DeadButton, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Yes" : "No"; });

class MissingPanel : public Launch, public ::testing::WithParamInterface<bool> {};

// A panel button whose panel file is gone: the user is told, asked once
// whether to delete the button, and the clicked button follows the answer.
// The other buttons for that panel (here on panel B) are purged after the
// click, never the clicked one under it.
TEST_P(MissingPanel, ClickedButtonFollowsTheOneAnswer)
{
    const bool yes = GetParam();
    ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "rec1.exe"));
    ASSERT_TRUE(folder_.Write("A.ixx", PanelFileText("A", {ButtonLine(2, "rec1", Dir() + "rec1.exe"),
                                                            ButtonLine(1, "Lost", "Lost.ixx")})));
    ASSERT_TRUE(folder_.Write("B.ixx", PanelFileText("B", {ButtonLine(2, "rec1", Dir() + "rec1.exe"),
                                                            ButtonLine(1, "Lost", "Lost.ixx")},
                                                      4000)));
    ASSERT_TRUE(folder_.Write("Lost.ixx", PanelFileText("Lost", {})));
    WriteSettings({"B.ixx", "A.ixx"});
    ASSERT_TRUE(StartPanel());
    ASSERT_TRUE(WaitForPanel(process->Id(), "B"));
    // The file goes while the program runs.
    ASSERT_TRUE(DeleteFileW(folder_.FileW("Lost.ixx").c_str()));
    ClickCell(3);
    MessageBoxSeen box;
    ASSERT_TRUE(AnswerBox(process->Id(), IDOK, &box));
    EXPECT_EQ("パネルファイル　Lost.ixx　が存在しません", box.text);
    ASSERT_TRUE(AnswerBox(process->Id(), yes ? IDYES : IDNO, &box));
    EXPECT_EQ(kPanelError, box.caption);
    EXPECT_EQ("ボタンタイトル　　　　\"Lost\"      \n\n表示するパネル　　　　\"Lost.ixx\"      \n\n"
              "ファイルが見つかりません　　\n\nこのボタンを削除しますか",
              box.text);
    Sleep(500);
    EXPECT_EQ(nullptr, FindMessageBox(process->Id())) << "asked once";
    ASSERT_TRUE(CloseAndWait(frame, *process));
    EXPECT_EQ(!yes, HasTitle(FileButtons("A.ixx"), "Lost"));
    EXPECT_FALSE(HasTitle(FileButtons("B.ixx"), "Lost"));
    EXPECT_TRUE(HasTitle(FileButtons("A.ixx"), "rec1"));
}

INSTANTIATE_TEST_SUITE_P(Answer, MissingPanel, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Yes" : "No"; });

} // namespace
} // namespace e2e
