// Running and stopping seen from outside: minimise and restore, the close
// request with its question, the end of the session, a save that fails.
#include "e2e/Driver.h"
#include "util/Messages.h"

#include <algorithm>

namespace e2e {
namespace {

constexpr int kCmdMinimize = 32790;
constexpr int kCmdRestore = 33012;
const std::string kQuitQuestion = "すべてのボタンパネルが消えます。\r\rゼントロバ を終了しますか ？";

using Shutdown = LauncherTest;

TEST_F(Shutdown, ClosingTheLastPanelAsksFirst)
{
    Process* process = nullptr;
    HWND frame = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame);

    // No: everything stays (answered with the mouse, as a user would).
    PostMessageW(frame, kMsgClosePanel, 0, 0);
    MessageBoxSeen box;
    ASSERT_TRUE(WaitForMessageBox(process->Id(), &box));
    EXPECT_EQ(kQuitQuestion, box.text);
    EXPECT_EQ("ゼントロバ　メッセージ", box.caption);
    ASSERT_TRUE(ClickButton(box.hwnd, IDNO));
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(box.hwnd); }));
    Sleep(300);
    EXPECT_TRUE(process->Running());
    EXPECT_FALSE(folder_.Exists("Zentrova.INI"));

    // Yes: the program saves and ends.
    PostMessageW(frame, kMsgClosePanel, 0, 0);
    ASSERT_TRUE(WaitForMessageBox(process->Id(), &box));
    ASSERT_TRUE(ChooseButton(box.hwnd, IDYES));
    DWORD code = 1;
    EXPECT_TRUE(process->WaitExit(kWaitTimeoutMs, &code));
    EXPECT_EQ(0u, code);
    EXPECT_EQ(std::vector<std::string>{"CurrentIni=00000000.ixx"}, Section(SettingsLines(), "[STARTFILE]"));
}

TEST_F(Shutdown, MinimiseAndRestoreCommands)
{
    Process* process = nullptr;
    HWND frame = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame);
    PostMessageW(frame, WM_COMMAND, kCmdMinimize, 0);
    EXPECT_TRUE(WaitFor([frame] { return IsIconic(frame) != FALSE; }));
    PostMessageW(frame, WM_COMMAND, kCmdRestore, 0);
    EXPECT_TRUE(WaitFor([frame] {
        RECT r{};
        return !IsIconic(frame) && GetWindowRect(frame, &r) && r.left == 5100 && r.top == 5100;
    }));
    // Restoring a frame that is not minimised only beeps.
    PostMessageW(frame, WM_COMMAND, kCmdRestore, 0);
    ASSERT_TRUE(process->WaitIdle());
    EXPECT_FALSE(IsIconic(frame));
    EXPECT_TRUE(CloseAndWait(frame, *process));
}

struct MinimiseWay {
    const char* name;
    bool byCommand;   // else the way the task bar does it
};

class MinimisedAtExit : public LauncherTest, public ::testing::WithParamInterface<MinimiseWay> {};

// Ending minimised: the next start is minimised and reopens the panels that
// were open, however the frame was minimised.
TEST_P(MinimisedAtExit, NextStartIsMinimisedWithTheSamePanels)
{
    ASSERT_TRUE(folder_.Write("one.ixx", "[ITEM]\r\n"));
    ASSERT_TRUE(folder_.Write("two.ixx", "[ITEM]\r\n"));
    ASSERT_TRUE(folder_.Write("Zentrova.INI",
                              "ZentrovaのIniファイル  (Ver3.0)\r\n\r\nx\r\n\r\ny\r\n\r\n"
                              "[STARTFILE]\r\nCurrentIni=one.ixx\r\nCurrentIni=two.ixx\r\n\r\n"));
    Process* process = nullptr;
    HWND frame = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame);
    if (GetParam().byCommand)
        PostMessageW(frame, WM_COMMAND, kCmdMinimize, 0);
    else
        ShowWindow(frame, SW_MINIMIZE);
    ASSERT_TRUE(WaitFor([frame] { return IsIconic(frame) != FALSE; }));
    ASSERT_TRUE(CloseAndWait(frame, *process));

    std::vector<std::string> lines = SettingsLines();
    EXPECT_EQ(std::vector<std::string>{"0,0,0,0,"}, Section(lines, "[MENUSW]"));
    std::vector<std::string> started = Section(lines, "[STARTFILE]");
    std::sort(started.begin(), started.end());
    EXPECT_EQ((std::vector<std::string>{"CurrentIni=one.ixx", "CurrentIni=two.ixx"}), started);

    frame = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(IsIconic(frame)) << "starts minimised";
    ASSERT_TRUE(CloseAndWait(frame, *process));
    started = Section(SettingsLines(), "[STARTFILE]");
    std::sort(started.begin(), started.end());
    EXPECT_EQ((std::vector<std::string>{"CurrentIni=one.ixx", "CurrentIni=two.ixx"}), started);
}

INSTANTIATE_TEST_SUITE_P(Ways, MinimisedAtExit,
                         ::testing::Values(MinimiseWay{"ByCommand", true}, MinimiseWay{"ByTaskBar", false}),
                         [](const ::testing::TestParamInfo<MinimiseWay>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Shutdown, SessionEndSavesAndEnds)
{
    Process* process = nullptr;
    HWND frame = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame);
    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutW(frame, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer));
    EXPECT_EQ(TRUE, (BOOL)answer);
    EXPECT_TRUE(process->WaitExit());
    ASSERT_FALSE(SettingsLines().empty());
    EXPECT_EQ("ZentrovaのIniファイル  (Ver3.0)", SettingsLines()[1]);
}

// A modal box keeps the frame from closing when the session is queried; the
// session ends all the same, so the settings are saved when it does.
TEST_F(Shutdown, SessionEndWhileABoxIsOpenStillSaves)
{
    Process* process = nullptr;
    HWND frame = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame);
    PostMessageW(frame, kMsgClosePanel, 0, 0);
    MessageBoxSeen box;
    ASSERT_TRUE(WaitForMessageBox(process->Id(), &box));

    DWORD_PTR answer = 0;
    ASSERT_TRUE(SendMessageTimeoutW(frame, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer));
    EXPECT_EQ(TRUE, (BOOL)answer);
    EXPECT_TRUE(process->Running());
    EXPECT_FALSE(folder_.Exists("Zentrova.INI")) << "nothing is saved before the session really ends";

    ASSERT_TRUE(SendMessageTimeoutW(frame, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 10000, &answer));
    std::vector<std::string> lines = SettingsLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("ZentrovaのIniファイル  (Ver3.0)", lines[1]);
    EXPECT_EQ(std::vector<std::string>{"CurrentIni=00000000.ixx"}, Section(lines, "[STARTFILE]"));
}

// A settings file that cannot be written at the end is reported, not lost
// in silence; the program still ends.
TEST_F(Shutdown, FailedSaveIsReported)
{
    Process* process = nullptr;
    HWND frame = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(folder_.MakeFolder("Zentrova.INI"));   // the file's name is taken
    PostMessageW(frame, WM_COMMAND, 32780, 0);
    MessageBoxSeen box;
    ASSERT_TRUE(WaitForMessageBox(process->Id(), &box));
    EXPECT_EQ("Zentrova が存在するフォルダ    \n\n" + folder_.PathCp932() +
                  "　には    \n\nプログラム実行に必要なデーターを書き込めません。    \n\n"
                  "このまま実行しつづけるとエラーが発生するかもしれません。    \n\n"
                  "Zentrova を書き込み可能なフォルダに移動して再度起動してください。    ",
              box.text);
    EXPECT_EQ("Zentrova", box.caption);
    ASSERT_TRUE(ChooseButton(box.hwnd, IDOK));
    DWORD code = 1;
    EXPECT_TRUE(process->WaitExit(kWaitTimeoutMs, &code));
    EXPECT_EQ(0u, code);
}

} // namespace
} // namespace e2e
