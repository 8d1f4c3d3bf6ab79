// Start-up seen from outside: the single-instance guard, the settings file
// a first start writes, the start list, the frame's place off the screen.
#include "e2e/Driver.h"

#include <algorithm>
#include <cstring>

namespace e2e {
namespace {

const std::string kHeader = "ZentrovaのIniファイル  (Ver3.0)";

// A settings file of this program with the given first line and start list
// section; at least six lines, as a real one has.
std::string SettingsFile(const std::string& firstLine, const std::vector<std::string>& startFile,
                         const std::string& more = std::string())
{
    std::string text = firstLine + "\r\n\r\n[AppDefFontData]:;|@|;:メイリオ:;|@|;:10000:;|@|;:\r\n\r\n"
                       "[ComWndFocusColor]:;|#|;:255:;|#|;:16777215:;|#|;:\r\n\r\n[STARTFILE]\r\n";
    for (const std::string& line : startFile)
        text += line + "\r\n";
    return text + "\r\n" + more;
}

using StartUp = LauncherTest;

TEST_F(StartUp, FirstStartThenCloseWritesTheSettingsFile)
{
    Process* process = nullptr;
    HWND frame = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame);
    EXPECT_EQ(nullptr, FindMessageBox(process->Id()));
    ASSERT_TRUE(CloseAndWait(frame, *process));

    std::string bytes;
    ASSERT_TRUE(folder_.Read("Zentrova.INI", &bytes));
    EXPECT_EQ(kHeader + "\r\n", bytes.substr(0, kHeader.size() + 2));
    bool crlf = false;
    std::vector<std::string> lines = SplitCrLf(bytes, &crlf);
    EXPECT_TRUE(crlf) << "every line ends in CR LF";
    EXPECT_EQ(std::vector<std::string>{"CurrentIni=00000000.ixx"}, Section(lines, "[STARTFILE]"));
    // The fields' histories start with their default entries.
    EXPECT_EQ((std::vector<std::string>{"文字", "アイコン", "アイコン横文字", "アイコン下文字", "文字ボタン",
                                        "アイコンボタン", "アイコン横文字ﾌﾛｰﾄ", "アイコン下文字ボタン"}),
              Section(lines, "[HISDEFSTYLE]"));
    const std::vector<std::string> names = Section(lines, "[HISPANMAKE]");
    EXPECT_EQ(8u, names.size());
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), std::string("メインパネル")));
    const std::vector<std::string> programs = Section(lines, "[HISRUNFILESELECT]");
    EXPECT_TRUE(std::any_of(programs.begin(), programs.end(), [](const std::string& p) {
        return p.size() > 12 && _stricmp(p.c_str() + p.size() - 12, "\\notepad.exe") == 0;
    })) << "the editor found in the Windows folder";
}

TEST_F(StartUp, SecondInstanceIsTurnedAwayAndTheFirstRunsOn)
{
    Process* first = nullptr;
    HWND frame = StartAndWaitFrame(&first);
    ASSERT_TRUE(frame);

    // Another folder: the guard is the session's, not the folder's.
    ScratchFolder other;
    ASSERT_TRUE(other.Make("second"));
    Process& second = Start(&other);
    MessageBoxSeen box;
    ASSERT_TRUE(WaitForMessageBox(second.Id(), &box));
    EXPECT_EQ("Zentrova はすでに実行されています。", box.text);
    EXPECT_EQ("Zentrova", box.caption);
    EXPECT_TRUE(ProcessWindows(second.Id(), L"ZentrovaFrame").empty()) << "no frame behind the box";
    ASSERT_TRUE(ChooseButton(box.hwnd, IDOK));
    DWORD code = 1;
    EXPECT_TRUE(second.WaitExit(kWaitTimeoutMs, &code));
    EXPECT_EQ(0u, code);
    EXPECT_FALSE(other.Exists("Zentrova.INI"));

    EXPECT_TRUE(first->Running());
    EXPECT_TRUE(IsWindow(frame));
    EXPECT_EQ(nullptr, FindMessageBox(first->Id()));
    ASSERT_TRUE(CloseAndWait(frame, *first));
    EXPECT_FALSE(SettingsLines().empty());
}

struct SettingsCase {
    const char* name;
    std::string firstLine;
    int extraEmptyLines;        // lines are cut to fewer than six when negative
    bool firstStart;
};

class SettingsFileKinds : public LauncherTest, public ::testing::WithParamInterface<SettingsCase> {};

// A file that is not this program's (or too short to be one) is a first
// start: the start list is the default panel alone, whatever the file named.
TEST_P(SettingsFileKinds, DecidesWhetherTheStartIsAFirstOne)
{
    const SettingsCase& c = GetParam();
    ASSERT_TRUE(folder_.Write("kept.ixx", "[ITEM]\r\n"));
    std::string text = c.extraEmptyLines < 0
                           ? c.firstLine + "\r\n[STARTFILE]\r\nCurrentIni=kept.ixx\r\n\r\n"
                           : SettingsFile(c.firstLine, {"CurrentIni=kept.ixx"});
    ASSERT_TRUE(folder_.Write("Zentrova.INI", text));

    Process& process = Start();
    HWND frame = WaitForFrame(process.Id());
    ASSERT_TRUE(frame);
    ASSERT_TRUE(process.WaitIdle());
    // A program may tell the user that it kept the old file aside; that
    // notice is not what this test is about.
    MessageBoxSeen box;
    if (WaitForMessageBox(process.Id(), &box, 500))
        ChooseButton(box.hwnd, IDOK);
    ASSERT_TRUE(CloseAndWait(frame, process));

    std::vector<std::string> lines = SettingsLines();
    ASSERT_GT(lines.size(), 1u);
    EXPECT_EQ(kHeader, lines[1]);
    std::vector<std::string> expected{c.firstStart ? "CurrentIni=00000000.ixx" : "CurrentIni=kept.ixx"};
    EXPECT_EQ(expected, Section(lines, "[STARTFILE]"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileKinds,
    ::testing::Values(SettingsCase{"OwnCurrentVersion", kHeader, 0, false},
                      SettingsCase{"OwnOlderVersion", "ZentrovaのIniファイル  (Ver2.1)", 0, false},
                      SettingsCase{"AnotherProgram", "OtherToolのIniファイル  (Ver3.0)", 0, true},
                      SettingsCase{"TitleNotAtTheStart", " ZentrovaのIniファイル  (Ver3.0)", 0, true},
                      SettingsCase{"FewerThanSixLines", kHeader, -1, true}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

TEST_F(StartUp, StartListKeepsOnlyPlainExistingPanelFiles)
{
    // 表 ends in the byte of a backslash: it must not count as a folder part.
    ASSERT_TRUE(folder_.Write("メニュー表.ixx", "[ITEM]\r\n"));
    ASSERT_TRUE(folder_.Write("b.ixx", "[ITEM]\r\n"));
    ASSERT_TRUE(folder_.Write("notes.txt", "x\r\n"));
    ASSERT_TRUE(folder_.MakeFolder("sub"));
    ASSERT_TRUE(folder_.Write("sub\\inner.ixx", "[ITEM]\r\n"));
    ASSERT_TRUE(folder_.Write("Zentrova.INI",
                              SettingsFile(kHeader, {"CurrentIni=メニュー表.ixx", "CurrentIni=gone.ixx",
                                                     "CurrentIni=notes.txt", "CurrentIni=sub\\inner.ixx",
                                                     "Other=b.ixx", "currentini=b.ixx",
                                                     "CurrentIni=b.ixx"})));
    Process* process = nullptr;
    HWND frame = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(CloseAndWait(frame, *process));
    EXPECT_EQ((std::vector<std::string>{"CurrentIni=メニュー表.ixx", "CurrentIni=b.ixx"}),
              Section(SettingsLines(), "[STARTFILE]"));
}

TEST_F(StartUp, StartListTakesAtMostThirtyPanels)
{
    std::vector<std::string> startFile;
    for (int i = 1; i <= 35; ++i) {
        std::string name = "p" + std::to_string(i) + ".ixx";
        ASSERT_TRUE(folder_.Write(name, "[ITEM]\r\n"));
        startFile.push_back("CurrentIni=" + name);
    }
    ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsFile(kHeader, startFile)));
    Process* process = nullptr;
    HWND frame = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(CloseAndWait(frame, *process));
    startFile.resize(30);
    EXPECT_EQ(startFile, Section(SettingsLines(), "[STARTFILE]"));
}

TEST_F(StartUp, EmptyStartListFallsBackToHistoryThenDefault)
{
    ASSERT_TRUE(folder_.Write("recent.ixx", "[ITEM]\r\n"));
    ASSERT_TRUE(folder_.Write("Zentrova.INI",
                              SettingsFile(kHeader, {"CurrentIni=gone.ixx"},
                                           "[PNLHISTRY]\r\nmissing\r\nrecent\r\n\r\n")));
    Process* process = nullptr;
    HWND frame = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(CloseAndWait(frame, *process));
    EXPECT_EQ(std::vector<std::string>{"CurrentIni=recent.ixx"}, Section(SettingsLines(), "[STARTFILE]"));
}

// A file that lost its start list still starts (with the default panel),
// tells the user, and keeps the old file as a copy before replacing it.
TEST_F(StartUp, SettingsFileWithoutStartListStartsWithTheDefaultPanel)
{
    std::string text = SettingsFile(kHeader, {}, "[DLGFOLDER]\r\nC:\\tools\r\n\r\n");
    text.replace(text.find("[STARTFILE]"), 11, "[PNLHISTRY]");
    ASSERT_TRUE(folder_.Write("Zentrova.INI", text));
    Process& process = Start();
    MessageBoxSeen box;
    ASSERT_TRUE(WaitForMessageBox(process.Id(), &box, kStartTimeoutMs));
    EXPECT_NE(std::string::npos, box.text.find("Zentrova.INI.bak")) << box.text;
    ChooseButton(box.hwnd, IDOK);
    HWND frame = WaitForFrame(process.Id());
    ASSERT_TRUE(frame);
    ASSERT_TRUE(process.WaitIdle());
    ASSERT_TRUE(CloseAndWait(frame, process));
    EXPECT_EQ(std::vector<std::string>{"CurrentIni=00000000.ixx"}, Section(SettingsLines(), "[STARTFILE]"));
    std::string kept;
    ASSERT_TRUE(folder_.Read("Zentrova.INI.bak", &kept));
    EXPECT_EQ(text, kept);
}

// The start list's panels open one after another; what the user finds is
// its last panel active and drawn as the current one (the active title bar
// in its own colour), the others not, and each name entered in the panel
// history in the list's order, the last on top.
TEST_F(StartUp, StartListEndsWithItsLastPanelCurrent)
{
    const COLORREF caption = 0x00345678;
    const std::vector<std::string> names = {"a", "b", "c"};
    std::vector<std::string> files;
    for (std::size_t i = 0; i < names.size(); ++i) {
        files.push_back(names[i] + ".ixx");
        ASSERT_TRUE(folder_.Write(files.back(), PanelFileText(names[i], {ButtonLine(2, "x", "C:\\x.exe")},
                                                             (int)i * 3000)));
    }
    ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText(files, "[PNLHISTRY]\r\nold\r\n\r\n", caption)));
    Process* process = nullptr;
    HWND frame = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame);
    std::vector<HWND> panels;
    for (const std::string& name : names) {
        panels.push_back(WaitForPanel(process->Id(), name));
        ASSERT_TRUE(panels.back()) << name;
    }
    ASSERT_TRUE(process->WaitIdle());
    Shot shot;
    RECT bounds;
    EXPECT_TRUE(WaitForColour(panels[2], caption, &shot, &bounds)) << "the last panel is drawn current";
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == panels[2]; })) << "and is the active window";
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(shot.Take(panels[(std::size_t)i]));
        EXPECT_FALSE(shot.Bounds(caption, &bounds)) << names[(std::size_t)i] << " is drawn as not current";
    }
    ASSERT_TRUE(CloseAndWait(frame, *process));
    const std::vector<std::string> lines = SettingsLines();
    EXPECT_EQ((std::vector<std::string>{"c", "b", "a", "old"}), Section(lines, "[PNLHISTRY]"));
    EXPECT_EQ((std::vector<std::string>{"CurrentIni=a.ixx", "CurrentIni=b.ixx", "CurrentIni=c.ixx"}),
              Section(lines, "[STARTFILE]"));
}

TEST_F(StartUp, FrameStaysOffTheScreen)
{
    Process* process = nullptr;
    HWND frame = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame);
    auto atHome = [frame] {
        RECT r{};
        return GetWindowRect(frame, &r) && r.left == 5100 && r.top == 5100 && r.right - r.left == 150;
    };
    EXPECT_TRUE(WaitFor(atHome)) << "created above the screen, it moves on to (5100, 5100)";
    EXPECT_EQ("Zentrova", Text(frame));
    LONG style = GetWindowLongW(frame, GWL_STYLE);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);

    // Moved onto the screen by someone else, it goes straight back.
    for (POINT p : {POINT{100, 100}, POINT{4999, 0}, POINT{-300, 200}}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        SetWindowPos(frame, nullptr, p.x, p.y, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_TRUE(WaitFor(atHome));
    }
    ASSERT_TRUE(CloseAndWait(frame, *process));
}

} // namespace
} // namespace e2e
