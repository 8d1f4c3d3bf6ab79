// The frame as a real window in this process: its system menu, the move
// rule, the hooks later layers plug into, the close request; and the usable
// screen area rule.
#include "app/LauncherFrame.h"
#include "services/MessageBoxes.h"
#include "services/ScreenArea.h"
#include "framework/Text.h"

#include "WinFileSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// --- Usable screen area ------------------------------------------------------

struct AreaCase {
    const char* name;
    ScreenProbe probe;
    ScreenRect expected;
};

// The corner is the last pixel the pointer can reach, so the desktop is one larger each way:
// corner (1279, 1023) gives a desktop of 1280 by 1024. The work area is fixed at 1000 by 700, a
// size no corner in the table shares, so an expected {0, 0, 1000, 700} can only come from the
// fallback.
ScreenProbe Probe(int cx, int cy, bool bar, ScreenRect taskBar, bool moved = true)
{
    ScreenProbe p;
    p.cornerFound = moved;
    p.cornerX = cx;
    p.cornerY = cy;
    p.hasTaskBar = bar;
    p.taskBar = taskBar;
    p.desktop = ScreenRect{0, 0, cx + 1, cy + 1};
    p.hasWorkArea = true;
    p.workArea = ScreenRect{0, 0, 1000, 700};
    return p;
}

TEST(UsableArea, TaskBarRuleAndFallback)
{
    // A bar at the top or left moves that edge to the bar's inner side (30 or 60), and one at the
    // bottom ends the area just above itself: 994 - 1 = 993. A bar on the right changes nothing.
    // The rows expecting {0, 0, 1000, 700} are those where the probe is unusable: no corner found,
    // a bar starting at -2000, or a corner at (0, 0).
    const AreaCase cases[] = {
        {"bottom bar", Probe(1279, 1023, true, {0, 994, 1280, 1024}), {0, 0, 1279, 993}},
        {"top bar", Probe(1279, 1023, true, {0, 0, 1280, 30}), {0, 30, 1279, 1023}},
        {"left bar", Probe(1279, 1023, true, {0, 0, 60, 1024}), {60, 0, 1279, 1023}},
        {"right bar stays", Probe(1279, 1023, true, {1220, 0, 1280, 1024}), {0, 0, 1279, 1023}},
        {"no bar", Probe(1279, 1023, false, {}), {0, 0, 1279, 1023}},
        // 80 per cent of 1000 is 800: a bar reaching exactly there is not across.
        {"bar at 80 per cent", Probe(999, 700, true, {0, 650, 800, 700}), {0, 0, 999, 700}},
        {"no corner", Probe(400, 300, true, {0, 994, 1280, 1024}, false), {0, 0, 1000, 700}},
        {"tall bar", Probe(1279, 1023, true, {0, -2000, 1280, 1024}), {0, 0, 1000, 700}},
        {"no screen", Probe(0, 0, false, {}), {0, 0, 1000, 700}},
    };
    for (const AreaCase& c : cases) {
        // The row's name is added to each failure below, since the four comparisons alone would
        // not tell which case broke.
        SCOPED_TRACE(c.name);
        ScreenRect r = UsableAreaFromProbe(c.probe);
        EXPECT_EQ(c.expected.left, r.left);
        EXPECT_EQ(c.expected.top, r.top);
        EXPECT_EQ(c.expected.right, r.right);
        EXPECT_EQ(c.expected.bottom, r.bottom);
    }
}

TEST(UsableArea, WithoutWorkAreaTheMinimumStillHolds)
{
    // With the corner at (0, 0) and no work area there is nothing left to measure from, so both
    // sides must come out as exactly the minimum.
    ScreenProbe p = Probe(0, 0, false, {});
    p.hasWorkArea = false;
    SetUsableScreenArea(UsableAreaFromProbe(p));
    EXPECT_EQ(kMinScreenSide, ScreenArea.width);
    EXPECT_EQ(kMinScreenSide, ScreenArea.height);
}

TEST(UsableArea, MeasuringFindsTheScreenCornerAndLeavesThePointerAlone)
{
    // The pointer is put at a known place away from the corner, so that the check at the end
    // notices if either the probe or the refresh leaves it somewhere else.
    ASSERT_TRUE(SetCursorPos(123, 234));
    ScreenProbe probe = ProbeScreen();
    ASSERT_TRUE(probe.cornerFound);
    // Pixels count from 0, so the corner is one less than the screen's size.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN) - 1, probe.cornerX);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN) - 1, probe.cornerY);
    RefreshUsableScreenArea();
    POINT p{};
    ASSERT_TRUE(GetCursorPos(&p));
    EXPECT_EQ(123, p.x);
    EXPECT_EQ(234, p.y);
    EXPECT_GE(ScreenArea.width, kMinScreenSide);
    EXPECT_GE(ScreenArea.height, kMinScreenSide);
    EXPECT_LE(ScreenArea.rect.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LE(ScreenArea.rect.bottom, GetSystemMetrics(SM_CYSCREEN));
}

// --- The frame -----------------------------------------------------------------

// Stands for the panel layer and records what the frame asks of it.
class RecordingContent : public FrameContent {
public:
    // Answers true without recording anything, so a test cannot see from this class that a panel
    // was opened.
    bool OpenPanel(const std::string& fileName, bool mayCreate) override { return true; }
    // Derived from the count, so a test sets one number and the two answers cannot disagree.
    bool HasCurrentPanel() const override { return visible > 0; }
    int VisiblePanelCount() const override { return visible; }
    // This and the next method return the same list; a test cannot tell from the result which of
    // the two the frame asked.
    std::vector<std::string> VisiblePanelFiles() const override { return panels; }
    std::vector<std::string> ExistingPanelFiles() const override { return panels; }
    // The pointer is only stored, never followed, which lets a test pass the address of any
    // variable as a panel.
    void ClosePanel(void* panel) override { closed.push_back(panel); }
    void ClearPopupPanel() override { ++popupCleared; }
    void CloseSmallPopup() override { ++popupsClosed; }
    void CloseDialogs() override { ++dialogsClosed; }
    void FrameRestored() override { ++restored; }
    bool OnCommand(int id) override
    {
        commands.push_back(id);
        return true;
    }

    // Set by the tests independently of the list of files below; filling one does not change the
    // other.
    int visible = 0;
    std::vector<std::string> panels;
    std::vector<void*> closed;
    std::vector<int> commands;
    int popupCleared = 0, popupsClosed = 0, dialogsClosed = 0, restored = 0;
};

class Frame : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If this fails, the test body is skipped but TearDown still runs, so TearDown must cope
        // with a fixture that is only half set up.
        ASSERT_TRUE(frame_.Create());
        frame_.SetContent(&content_);
    }
    void TearDown() override
    {
        // The hook, the two flags and the settings path are global to the process. A hook left in
        // place would refer to local variables of a finished test, and a set ShuttingDown would
        // carry over into the next one.
        SetMessageBoxHook(nullptr);
        StartingUp = ShuttingDown = false;
        if (!settingsFile_.empty())
            DeleteFileW(fw::Wide(settingsFile_).c_str());
        SettingsPath.clear();
    }
    // Points SettingsPath at a fresh file in the temporary folder.
    void UseTemporarySettingsFile()
    {
        // GetTempFileNameW with 0 as its number creates the file to reserve the name. It is
        // deleted again so that empty settings text later means that nothing was saved.
        wchar_t folder[MAX_PATH], name[MAX_PATH];
        ASSERT_TRUE(GetTempPathW(MAX_PATH, folder));
        ASSERT_TRUE(GetTempFileNameW(folder, L"zvi", 0, name));
        DeleteFileW(name);
        settingsFile_ = SettingsPath = fw::Narrow(name);
    }
    // The settings file's text, empty when there is none.
    std::string SettingsText()
    {
        std::string bytes;
        testfiles::ReadWhole(settingsFile_, &bytes);
        return bytes;
    }
    RECT Rect()
    {
        RECT r{};
        GetWindowRect(frame_.Hwnd(), &r);
        return r;
    }

    LauncherFrame frame_;
    RecordingContent content_;
    std::string settingsFile_;
};

TEST_F(Frame, SystemMenuIsRebuilt)
{
    // FALSE asks for the window's own copy of the menu; TRUE would reset it to the system's
    // default and throw the rebuilt items away.
    HMENU menu = GetSystemMenu(frame_.Hwnd(), FALSE);
    ASSERT_TRUE(menu);
    struct Item {
        UINT id;
        const char* text;   // null for the separator
    };
    const Item top[] = {{0x250, "メインメニュー"},
                        {0x240, "パネルメニユー"},
                        {0x230, "パネルボタン登録／削除／実行 ..."},
                        {0x220, "登録されているボタンを検索 ..."},
                        {0, nullptr}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        wchar_t text[100] = {};
        // Filled in anew for each item, because the call overwrites cch with the length of the
        // text it found; kept over, that length would cut off the next text.
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 100;
        ASSERT_TRUE(GetMenuItemInfoW(menu, i, TRUE, &info));
        // For the separator only the type is compared; the id 0 in the table is a filler.
        if (!top[i].text) {
            EXPECT_TRUE(info.fType & MFT_SEPARATOR);
            continue;
        }
        EXPECT_EQ(top[i].id, info.wID);
        EXPECT_EQ(top[i].text, fw::Narrow(text));
    }
    // GetMenuState answers -1 as an unsigned number when the menu has no such item, hence the
    // cast.
    for (UINT gone : {SC_MOVE, SC_SIZE, SC_MAXIMIZE})
        EXPECT_EQ(-1, (int)GetMenuState(menu, gone, MF_BYCOMMAND)) << std::hex << gone;
    for (UINT kept : {SC_MINIMIZE, SC_CLOSE})
        EXPECT_NE(-1, (int)GetMenuState(menu, kept, MF_BYCOMMAND)) << std::hex << kept;
}

TEST_F(Frame, SystemCommandsReachTheMainPopupCommands)
{
    // The low four bits of a system command carry no meaning.
    const WPARAM sent[] = {0x250, 0x243, 0x23F, 0x220};
    for (WPARAM w : sent)
        SendMessageW(frame_.Hwnd(), WM_SYSCOMMAND, w, 0);
    // The order matches the array sent: 0x243 counts as 0x240 and gives 32975, 0x23F counts as
    // 0x230 and gives 32777. SendMessageW returns only after the window has handled the message,
    // so the list is complete here.
    EXPECT_EQ((std::vector<int>{32810, 32975, 32777, 32887}), content_.commands);
}

TEST_F(Frame, StaysAtItsPlaceOffTheScreen)
{
    RECT r = Rect();
    EXPECT_EQ(5100, r.left);
    EXPECT_EQ(5100, r.top);
    EXPECT_EQ(150, r.right - r.left);
    EXPECT_EQ("Zentrova", frame_.Text());
    // One coordinate short of the limit is enough to be sent back: (4999, 6000) fails by its x
    // alone and (-5000, 10) by both.
    for (POINT p : {POINT{0, 0}, POINT{4999, 6000}, POINT{-5000, 10}}) {
        frame_.SetPos(nullptr, p.x, p.y, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
        r = Rect();
        EXPECT_EQ(5100, r.left) << p.x;
        EXPECT_EQ(5100, r.top) << p.x;
    }
    // Beyond the limit it may stay where it was put.
    frame_.SetPos(nullptr, 6000, 6000, 150, 25, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(6000, Rect().left);
}

TEST_F(Frame, KeepsAnInvisibleSortedListOfPanelFiles)
{
    HWND list = frame_.PanelFileListBox;
    ASSERT_TRUE(list);
    EXPECT_EQ(frame_.Hwnd(), GetParent(list));
    EXPECT_EQ(123, GetDlgCtrlID(list));
    EXPECT_TRUE(GetWindowLongW(list, GWL_STYLE) & LBS_SORT);
    EXPECT_FALSE(IsWindowVisible(list));
}

TEST_F(Frame, MinimiseRecordsPanelsAndClosesDialogsRestoreRefreshes)
{
    content_.panels = {"a.ixx", "b.ixx"};
    // The frame must ask the content for its visible files and keep them itself, since the test
    // compares its MinimizedPanels with the list set above.
    frame_.MinimizeCommand();
    EXPECT_TRUE(frame_.IsIconic());
    EXPECT_EQ(content_.panels, frame_.MinimizedPanels);
    EXPECT_EQ(1, content_.dialogsClosed);
    EXPECT_GE(content_.popupsClosed, 1);

    frame_.RestoreCommand();
    EXPECT_FALSE(frame_.IsIconic());
    EXPECT_EQ(1, content_.restored);
    EXPECT_EQ(5100, Rect().left);

    // Minimised another way (the task bar), the panels are known all the same.
    content_.panels = {"c.ixx"};
    // This does not go through MinimizeCommand, so the recording has to hang on the window being
    // minimised, not on the command. The count of 2 below also shows that dialogs are closed once
    // per minimising.
    frame_.Show(SW_MINIMIZE);
    EXPECT_EQ(content_.panels, frame_.MinimizedPanels);
    EXPECT_EQ(2, content_.dialogsClosed);
}

TEST_F(Frame, CloseRequestAsksOnlyForTheLastPanel)
{
    std::vector<std::string> asked;
    bool answer = false;
    // The hook answers in place of a real box, which would wait for a user. It captures by
    // reference, so changing the variable answer later changes the reply.
    SetMessageBoxHook([&](BoxKind kind, const std::string& text, const std::string& caption) {
        EXPECT_EQ(BoxKind::YesNo, kind);
        EXPECT_EQ("ゼントロバ　メッセージ", caption);
        asked.push_back(text);
        return answer;
    });
    int panel = 0;

    content_.visible = 0;
    SendMessageW(frame_.Hwnd(), kMsgClosePanel, 0, (LPARAM)&panel);
    content_.visible = 2;
    SendMessageW(frame_.Hwnd(), kMsgClosePanel, 0, (LPARAM)&panel);
    SendMessageW(frame_.Hwnd(), WM_COMMAND, kCmdClosePanel, 0);
    EXPECT_TRUE(asked.empty());
    // Three requests lead to two calls of ClosePanel but three clearings of the popup, so a
    // request that closes nothing still clears it. The menu command names no panel and arrives as
    // null.
    EXPECT_EQ((std::vector<void*>{&panel, nullptr}), content_.closed);
    EXPECT_EQ(3, content_.popupCleared);

    content_.visible = 1;
    SendMessageW(frame_.Hwnd(), kMsgClosePanel, 0, (LPARAM)&panel);
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ("すべてのボタンパネルが消えます。\r\rゼントロバ を終了しますか ？", asked[0]);
    MSG msg;
    // A Yes posts WM_CLOSE instead of closing directly, so the queue shows the outcome while the
    // window still exists.
    EXPECT_FALSE(PeekMessageW(&msg, frame_.Hwnd(), WM_CLOSE, WM_CLOSE, PM_NOREMOVE)) << "No keeps it";

    answer = true;
    SendMessageW(frame_.Hwnd(), kMsgClosePanel, 0, 0);
    // PM_REMOVE takes the message out again, so it is never dispatched to the frame.
    EXPECT_TRUE(PeekMessageW(&msg, frame_.Hwnd(), WM_CLOSE, WM_CLOSE, PM_REMOVE)) << "Yes closes the frame";
    EXPECT_EQ(2, (int)content_.closed.size()) << "no panel is closed on its own";
}

TEST_F(Frame, SessionEndClosesAndSavesWhenNoBoxIsOpen)
{
    UseTemporarySettingsFile();
    content_.panels = {"a.ixx"};
    // The handle is kept in a local because the window is gone after the next message and IsWindow
    // needs the old value.
    HWND hwnd = frame_.Hwnd();
    // The closing and saving happen during the question itself; no WM_ENDSESSION is sent in this
    // test.
    EXPECT_EQ(TRUE, (BOOL)SendMessageW(hwnd, WM_QUERYENDSESSION, 0, 0));
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(ShuttingDown);
    std::string text = SettingsText();
    EXPECT_EQ(0u, text.find("ZentrovaのIniファイル  (Ver3.0)\r\n"));
    EXPECT_NE(std::string::npos, text.find("[STARTFILE]\r\nCurrentIni=a.ixx\r\n\r\n"));
}

// A modal box disables its owner; closing under it would pull the windows
// away from the code that waits for the answer. The end of the session
// saves instead, and only when the session really ends.
TEST_F(Frame, SessionEndUnderAModalBoxSavesWithoutClosing)
{
    UseTemporarySettingsFile();
    content_.panels = {"a.ixx"};
    HWND hwnd = frame_.Hwnd();
    // Disabling the window is all the test needs to imitate an open modal box.
    EnableWindow(hwnd, FALSE);
    EXPECT_EQ(TRUE, (BOOL)SendMessageW(hwnd, WM_QUERYENDSESSION, 0, 0));
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_TRUE(SettingsText().empty());
    // FALSE means that the session was not ended after all, for example because another program
    // refused; nothing may be written then.
    SendMessageW(hwnd, WM_ENDSESSION, FALSE, 0);
    EXPECT_TRUE(SettingsText().empty()) << "the session goes on";
    SendMessageW(hwnd, WM_ENDSESSION, TRUE, 0);
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_NE(std::string::npos, SettingsText().find("[STARTFILE]\r\nCurrentIni=a.ixx\r\n\r\n"));
    EnableWindow(hwnd, TRUE);
}

} // namespace
