// The button detail dialog opened from the button menu of a real panel: what
// it shows, how it cleans a typed title, and that its change reaches the
// panel file while its run starts the program.
#include "e2e/Driver.h"

#include "framework/Text.h"
#include "res/ButtonDetailIds.h"

namespace e2e {
namespace {

class Detail : public LauncherTest {
protected:
    std::string Dir() { return folder_.PathCp932() + "\\"; }

    void SetUp() override
    {
        LauncherTest::SetUp();
        for (const char* name : {"rec1.exe", "rec2.exe"})
            ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", name));
        ASSERT_TRUE(folder_.Write("A.ixx", PanelFileText("A", {ButtonLine(2, "rec1", Dir() + "rec1.exe"),
                                                                ButtonLine(2, "rec2", Dir() + "rec2.exe"),
                                                                ButtonLine(1, "B", "B.ixx"),
                                                                ButtonLine(2, "memo", Dir() + "rec1.exe", Dir() + "memo.zvx")})));
        ASSERT_TRUE(folder_.Write("memo.zvx", "a document\r\n"));
        ASSERT_TRUE(folder_.Write("B.ixx", PanelFileText("B", {ButtonLine(2, "rec1", Dir() + "rec1.exe"),
                                                                ButtonLine(2, "rec2", Dir() + "rec2.exe")})));
        ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText({"A.ixx"})));
        frame = StartAndWaitFrame(&process);
        ASSERT_NE(nullptr, frame);
        panel = WaitForPanel(process->Id(), "A");
        ASSERT_NE(nullptr, panel);
        ASSERT_TRUE(cells.Measure(panel));
    }

    // The detail dialog of a cell, through the button menu's "B" item.
    HWND OpenDetails(int index)
    {
        POINT p = cells.Centre(index);
        ClickStill(p.x, p.y, true);
        if (!WaitForPopupMenu(process->Id()))
            return nullptr;
        PressKeys({'B'});
        return WaitForWindow(process->Id(), L"#32770", fw::Wide("ボタンのデーター詳細    (現在のボタン)").c_str(),
                             kWaitTimeoutMs);
    }

    bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

    std::vector<std::string> Fields(const std::string& title)
    {
        std::string bytes;
        EXPECT_TRUE(folder_.Read("A.ixx", &bytes));
        for (const auto& b : PanelButtons(bytes))
            if (b.size() > 4 && b[1] == title)
                return b;
        return {};
    }

    Process* process = nullptr;
    HWND frame = nullptr;
    HWND panel = nullptr;
    PanelCells cells;
};

// Commas typed into the title become underscores one after the other, a
// menu function's name is refused, and a change of the start state alone
// enables the change; the change reaches the panel file.
TEST_F(Detail, TitleIsCleanedAndTheChangeIsWritten)
{
    HWND dialog = OpenDetails(2);
    ASSERT_NE(nullptr, dialog);
    HWND title = GetDlgItem(dialog, IDC_DETAIL_TITLE);
    EXPECT_EQ("rec1", Text(title));
    EXPECT_EQ("実行ファイル", Text(GetDlgItem(dialog, IDC_DETAIL_TARGET_LABEL)));
    EXPECT_FALSE(Enabled(dialog, IDC_DETAIL_CHANGE));
    EXPECT_FALSE(Enabled(dialog, IDC_DETAIL_CHOOSE));   // a program button has no document
    EXPECT_TRUE(Enabled(dialog, IDC_DETAIL_DELETE));
    EXPECT_NE(nullptr, (HICON)SendDlgItemMessageW(dialog, IDC_DETAIL_ICON, STM_GETICON, 0, 0));
    SaveNamedScreenshot("detail-dialog");

    SendMessageW(title, WM_SETTEXT, 0, (LPARAM)fw::Wide("最小化").c_str());
    EXPECT_TRUE(WaitFor([&] { return Text(title) == "rec1"; })) << Text(title);
    EXPECT_FALSE(Enabled(dialog, IDC_DETAIL_CHANGE));

    ClickButton(dialog, IDC_DETAIL_MINIMISED);
    EXPECT_TRUE(WaitFor([&] { return Enabled(dialog, IDC_DETAIL_CHANGE); }));
    ClickButton(dialog, IDC_DETAIL_MINIMISED);
    EXPECT_TRUE(WaitFor([&] { return !Enabled(dialog, IDC_DETAIL_CHANGE); }));

    SendMessageW(title, WM_SETTEXT, 0, (LPARAM)fw::Wide(" 新,しい,名前,").c_str());
    EXPECT_TRUE(WaitFor([&] { return Text(title) == "新_しい_名前_"; })) << Text(title);
    ClickButton(dialog, IDC_DETAIL_MINIMISED);
    EXPECT_TRUE(WaitFor([&] { return Enabled(dialog, IDC_DETAIL_CHANGE); }));
    ASSERT_TRUE(ClickButton(dialog, IDC_DETAIL_CHANGE));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
    MessageBoxSeen box;
    ASSERT_TRUE(AnswerBox(process->Id(), IDYES, &box));
    EXPECT_EQ("選択ボタンの登録内容を変更", box.caption);
    ASSERT_TRUE(CloseAndWait(frame, *process));
    std::vector<std::string> changed = Fields("新_しい_名前_");
    ASSERT_GT(changed.size(), 4u);
    EXPECT_EQ(Dir() + "rec1.exe", changed[2]);
    EXPECT_EQ("6", changed[4]);   // started as an icon
}

// 実行 starts the button's program; a panel button's details cannot change
// anything and cannot run.
TEST_F(Detail, RunStartsTheProgramAndAPanelButtonIsReadOnly)
{
    HWND dialog = OpenDetails(3);
    ASSERT_NE(nullptr, dialog);
    ASSERT_TRUE(ClickButton(dialog, IDC_DETAIL_RUN));
    std::vector<std::pair<std::string, std::string>> record;
    EXPECT_TRUE(WaitFor([&] { return ReadRecord(folder_.FileW("rec2.exe"), &record); }));

    dialog = OpenDetails(4);
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("表示パネル", Text(GetDlgItem(dialog, IDC_DETAIL_TARGET_LABEL)));
    EXPECT_EQ("", Text(GetDlgItem(dialog, IDC_DETAIL_DOC_LABEL)));
    EXPECT_FALSE(Enabled(dialog, IDC_DETAIL_TITLE));
    EXPECT_FALSE(Enabled(dialog, IDC_DETAIL_MINIMISED));
    EXPECT_FALSE(Enabled(dialog, IDC_DETAIL_RUN));
    EXPECT_FALSE(Enabled(dialog, IDC_DETAIL_CHANGE));
    EXPECT_TRUE(Enabled(dialog, IDCANCEL));
    ASSERT_TRUE(ClickButton(dialog, IDCANCEL));
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
}

// "●" on a document button: another program chosen in the file dialog is
// shown, written with the document kept, and is the one that opens it.
TEST_F(Detail, AnotherProgramForTheDocumentIsWrittenAndOpensIt)
{
    HWND dialog = OpenDetails(5);
    ASSERT_NE(nullptr, dialog);
    ASSERT_TRUE(Enabled(dialog, IDC_DETAIL_CHOOSE));
    EXPECT_FALSE(Enabled(dialog, IDC_DETAIL_CHANGE));
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_DETAIL_CHOOSE, BN_CLICKED), 0);
    ASSERT_TRUE(ChooseInFileDialog(process->Id(), "実行ファイルの選択", fw::Wide(Dir() + "rec2.exe")));
    EXPECT_TRUE(WaitFor([&] { return Text(GetDlgItem(dialog, IDC_DETAIL_TARGET)).find("rec2.exe") != std::string::npos; }))
        << Text(GetDlgItem(dialog, IDC_DETAIL_TARGET));
    ASSERT_TRUE(WaitFor([&] { return Enabled(dialog, IDC_DETAIL_CHANGE); })) << "a new program is a change";
    ASSERT_TRUE(ClickButton(dialog, IDC_DETAIL_CHANGE));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
    ASSERT_TRUE(AnswerBox(process->Id(), IDYES));
    process->WaitIdle(3000);

    const POINT p = cells.Centre(5);
    ClickStill(p.x, p.y);
    std::vector<std::pair<std::string, std::string>> record;
    ASSERT_TRUE(WaitFor([&] { return ReadRecord(folder_.FileW("rec2.exe"), &record); }));
    EXPECT_EQ("1", RecordValue(record, "argc"));
    EXPECT_EQ(Utf8OfCp932(Dir() + "memo.zvx"), RecordValue(record, "arg1"));
    EXPECT_FALSE(ReadRecord(folder_.FileW("rec1.exe"), &record)) << "the old program stayed";
    ASSERT_TRUE(CloseAndWait(frame, *process));
    const std::vector<std::string> fields = Fields("memo");
    ASSERT_GT(fields.size(), 3u);
    EXPECT_EQ(Dir() + "rec2.exe", fields[2]);
    EXPECT_EQ(Dir() + "memo.zvx", fields[3]);
}

} // namespace
} // namespace e2e
