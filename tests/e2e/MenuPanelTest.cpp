// The main popup, the panel menu, the system-menu entries and the menu
// function buttons, driven as a user does: clicks on the panel's buttons,
// the keys of the menu items, the frame's system menu commands.
#include "e2e/Driver.h"

#include <algorithm>

namespace e2e {
namespace {

constexpr WPARAM kSysMainMenu = 0x250;
constexpr WPARAM kSysPanelMenu = 0x240;

const std::string kDestroyQuestion =
    "現在のパネルを破棄します    \n\nディスク上の ixx ﾌｧｲﾙも削除します    \n\nよろしいですか ?";
const std::string kQuitQuestion = "すべてのボタンパネルが消えます。\r\rゼントロバ を終了しますか ？";

// A panel with the three menu functions a user reaches from it.
std::string MenuPanel(const std::string& title, int xPermyriad, std::vector<std::string> more = {})
{
    std::vector<std::string> lines{ButtonLine(0, "パネルリスト", "パネルリスト"), ButtonLine(0, "最小化", "最小化"),
                                   ButtonLine(0, "パネル閉じる", "パネル閉じる")};
    lines.insert(lines.end(), more.begin(), more.end());
    return PanelFileText(title, lines, xPermyriad);
}

class Menus : public LauncherTest {
protected:
    // Starts with the panels of the start list; the last one is the current one.
    bool StartWith(const std::vector<std::string>& startFiles, const std::string& more = std::string())
    {
        if (!folder_.Write("Zentrova.INI", SettingsText(startFiles, more)))
            return false;
        frame_ = StartAndWaitFrame(&process_);
        return frame_ && WaitFor([&] { return PanelWindows(process_->Id()).size() == startFiles.size(); });
    }
    DWORD Pid() const { return process_->Id(); }
    // Clicks a button of a panel (1: the top-menu button) as a user does.
    // The panels here are one column of cells under the title bar, the
    // buttons and one empty cell, with a few pixels of edge around them.
    bool ClickCell(HWND panel, int index, int cells = 5)
    {
        RECT r{};
        if (!panel || !GetWindowRect(panel, &r))
            return false;
        const int top = r.top + 26, pitch = (r.bottom - 6 - top) / cells;
        Click((r.left + r.right) / 2, top + (index - 1) * pitch + pitch / 2);
        return true;
    }
    // The menu stays open and nothing else appears: the key named no item.
    void ExpectKeyIgnored(WORD key)
    {
        PressKeys({key});
        Sleep(500);
        EXPECT_NE(nullptr, FindPopupMenu(Pid())) << "key " << (char)key << " closed the menu";
        EXPECT_EQ(nullptr, FindMessageBox(Pid())) << "key " << (char)key << " ran a command";
    }
    void CloseMenus()
    {
        for (int i = 0; i < 3 && FindPopupMenu(Pid()); ++i)
            PressKeys({VK_ESCAPE});
        EXPECT_TRUE(WaitForNoPopupMenu(Pid(), 3000));
    }

    Process* process_ = nullptr;
    HWND frame_ = nullptr;
};

TEST_F(Menus, TopMenuButtonOpensTheMainMenuWithoutTheManyPanelItemsForOnePanel)
{
    ASSERT_TRUE(folder_.Write("a.ixx", MenuPanel("a", 1000)));
    ASSERT_TRUE(StartWith({"a.ixx"}));
    HWND a = WaitForPanel(Pid(), "a");
    ASSERT_TRUE(ClickCell(a, 1));
    ASSERT_TRUE(WaitForPopupMenu(Pid(), 5000)) << "the top-menu button opens the main menu";
    Sleep(200);
    SaveNamedScreenshot("main-menu-one-panel");
    // "このパネルを　破棄  (&Z)" and "他のパネルを　すべて閉じる  (&A)" are gone.
    ExpectKeyIgnored('Z');
    ExpectKeyIgnored('A');
    // "バージョン情報  (&V) ..." shows the About box.
    PressKeys({'V'});
    MessageBoxSeen about;
    ASSERT_TRUE(WaitForMessageBox(Pid(), &about)) << "no About box";
    if (!ChooseButton(about.hwnd, IDOK))
        PostMessageW(about.hwnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return FindMessageBox(Pid()) == nullptr; }));
    // "このアプリを　終了  (&X)" ends the program without a question, saving.
    ASSERT_TRUE(ClickCell(a, 1));
    ASSERT_TRUE(WaitForPopupMenu(Pid(), 5000));
    PressKeys({'X'});
    DWORD code = 1;
    ASSERT_TRUE(process_->WaitExit(kWaitTimeoutMs, &code));
    EXPECT_EQ(0u, code);
    EXPECT_EQ(std::vector<std::string>{"CurrentIni=a.ixx"}, Section(SettingsLines(), "[STARTFILE]"));
}

// "このパネルの　デザインポップメニュー表示  (&G)" opens the design popup for
// the current panel; its commands act on that panel.
TEST_F(Menus, MainMenuOpensTheDesignPopupForTheCurrentPanel)
{
    ASSERT_TRUE(folder_.Write("a.ixx", MenuPanel("a", 1000)));
    ASSERT_TRUE(StartWith({"a.ixx"}));
    HWND a = WaitForPanel(Pid(), "a");
    Sleep(300);
    const WindowLook before = LookOf(a);
    ASSERT_TRUE(ClickCell(a, 1));
    ASSERT_TRUE(WaitForPopupMenu(Pid(), 5000));
    PressKeys({'G'});
    Sleep(500);   // the main menu closes, the design popup opens
    ASSERT_TRUE(WaitForPopupMenu(Pid(), 3000));
    PressKeys({'T'});   // タイトルバー切り換え
    ASSERT_TRUE(WaitForNoPopupMenu(Pid(), 3000));
    EXPECT_TRUE(WaitFor([&] {
        WindowLook now = LookOf(a);
        return now.rect.bottom - now.rect.top < before.rect.bottom - before.rect.top;
    })) << "without its title bar the panel is lower";
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
    std::string bytes;
    ASSERT_TRUE(folder_.Read("a.ixx", &bytes));
    std::vector<std::string> design = Section(SplitCrLf(bytes), "[WINDOW]");
    ASSERT_EQ(1u, design.size());
    int field = 0;
    size_t at = 0;
    while (field < 13 && (at = design[0].find(',', at)) != std::string::npos)
        ++at, ++field;
    EXPECT_EQ("1,", design[0].substr(at, 2)) << "field 13: title bar hidden";
}

TEST_F(Menus, DestroyingAPanelAsksThenRemovesItsFileButtonsAndHistory)
{
    ASSERT_TRUE(folder_.Write("a.ixx", MenuPanel("a", 0, {ButtonLine(1, "b", "b.ixx")})));
    ASSERT_TRUE(folder_.Write("b.ixx", MenuPanel("b", 5000)));
    ASSERT_TRUE(StartWith({"a.ixx", "b.ixx"}, "[PNLHISTRY]\r\nb\r\na\r\n\r\n"));
    HWND b = WaitForPanel(Pid(), "b");
    ASSERT_TRUE(b);
    Sleep(300);

    // Cancel keeps everything.
    ASSERT_TRUE(ClickCell(b, 1));
    ASSERT_TRUE(WaitForPopupMenu(Pid(), 5000));
    PressKeys({'Z'});
    MessageBoxSeen box;
    ASSERT_TRUE(WaitForMessageBox(Pid(), &box));
    EXPECT_EQ(kDestroyQuestion, box.text);
    ASSERT_TRUE(ChooseButton(box.hwnd, IDCANCEL));
    ASSERT_TRUE(WaitFor([&] { return FindMessageBox(Pid()) == nullptr; }));
    EXPECT_TRUE(IsWindowVisible(b));
    EXPECT_TRUE(folder_.Exists("b.ixx"));

    ASSERT_TRUE(ClickCell(b, 1));
    ASSERT_TRUE(WaitForPopupMenu(Pid(), 5000));
    PressKeys({'Z'});
    ASSERT_TRUE(WaitForMessageBox(Pid(), &box));
    ASSERT_TRUE(ChooseButton(box.hwnd, IDOK));
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(b); })) << "the panel's window goes";
    EXPECT_TRUE(WaitFor([&] { return !folder_.Exists("b.ixx"); })) << "its file goes";
    ASSERT_TRUE(CloseAndWait(frame_, *process_));

    std::string bytes;
    ASSERT_TRUE(folder_.Read("a.ixx", &bytes));
    for (const std::vector<std::string>& button : PanelButtons(bytes))
        EXPECT_NE("b.ixx", button.size() > 2 ? button[2] : "") << "the panel button to b goes";
    std::vector<std::string> lines = SettingsLines();
    EXPECT_EQ(std::vector<std::string>{"CurrentIni=a.ixx"}, Section(lines, "[STARTFILE]"));
    for (const std::string& name : Section(lines, "[PNLHISTRY]"))
        EXPECT_NE("b", name);
}

TEST_F(Menus, CloseOthersLeavesOnlyTheCurrentPanel)
{
    ASSERT_TRUE(folder_.Write("a.ixx", MenuPanel("a", 0)));
    ASSERT_TRUE(folder_.Write("b.ixx", MenuPanel("b", 3300)));
    ASSERT_TRUE(folder_.Write("c.ixx", MenuPanel("c", 6600)));
    ASSERT_TRUE(StartWith({"a.ixx", "b.ixx", "c.ixx"}));
    HWND c = WaitForPanel(Pid(), "c");
    ASSERT_TRUE(ClickCell(c, 1));
    ASSERT_TRUE(WaitForPopupMenu(Pid(), 5000));
    Sleep(200);
    SaveNamedScreenshot("main-menu-three-panels");
    PressKeys({'A'});
    EXPECT_TRUE(WaitFor([&] { return PanelWindows(Pid()).size() == 1; }));
    EXPECT_EQ(std::vector<HWND>{c}, PanelWindows(Pid()));
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
    EXPECT_EQ(std::vector<std::string>{"CurrentIni=c.ixx"}, Section(SettingsLines(), "[STARTFILE]"));
}

// The panel-list button opens the panel menu: the visible panels, then the
// history; choosing a name opens that panel, choosing one whose file is gone
// drops it from the history without a word.
TEST_F(Menus, PanelMenuListsVisiblePanelsThenHistoryAndOpensTheChosenOne)
{
    ASSERT_TRUE(folder_.Write("a.ixx", MenuPanel("a", 0)));
    ASSERT_TRUE(folder_.Write("c.ixx", MenuPanel("c", 5000)));
    ASSERT_TRUE(StartWith({"a.ixx"}, "[PNLHISTRY]\r\nc\r\ngone\r\na\r\n\r\n"));
    HWND a = WaitForPanel(Pid(), "a");

    // [ パネルボタン登録／削除／実行 ... ], a, separator, c, gone.
    ASSERT_TRUE(ClickCell(a, 2));
    ASSERT_TRUE(WaitForPopupMenu(Pid(), 5000)) << "the panel-list button opens the panel menu";
    Sleep(200);
    SaveNamedScreenshot("panel-menu");
    PressKeys({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    HWND c = WaitForPanel(Pid(), "c");
    ASSERT_TRUE(c) << "the chosen panel opens";
    EXPECT_TRUE(IsWindowVisible(a));

    // Now: [ ... ], c, a, separator, gone.
    ASSERT_TRUE(ClickCell(a, 2));
    ASSERT_TRUE(WaitForPopupMenu(Pid(), 5000));
    PressKeys({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    ASSERT_TRUE(WaitForNoPopupMenu(Pid(), 3000));
    Sleep(300);
    EXPECT_EQ(nullptr, FindMessageBox(Pid()));
    EXPECT_EQ(2u, PanelWindows(Pid()).size());
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
    std::vector<std::string> history = Section(SettingsLines(), "[PNLHISTRY]");
    EXPECT_EQ(history.end(), std::find(history.begin(), history.end(), "gone")) << "the name leaves the history";
    EXPECT_NE(history.end(), std::find(history.begin(), history.end(), "c"));
}

// With SwitchPanels on, the panel opened from the panel menu is the only one left.
TEST_F(Menus, PanelMenuWithSwitchPanelsClosesTheOthers)
{
    ASSERT_TRUE(folder_.Write("a.ixx", MenuPanel("a", 0)));
    ASSERT_TRUE(folder_.Write("b.ixx", MenuPanel("b", 3300)));
    ASSERT_TRUE(folder_.Write("c.ixx", MenuPanel("c", 6600)));
    const std::string switching = "[OPTION]\r\n1,0,0,0,0,0,48,0,\r\n◆,11000000,,,s5,\r\n\r\n[PNLHISTRY]\r\nc\r\n\r\n";
    ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText({"a.ixx", "b.ixx"}, switching)));
    frame_ = StartAndWaitFrame(&process_);
    ASSERT_TRUE(frame_);
    // Opening the start list switches too: b is left.
    HWND b = WaitForPanel(Pid(), "b");
    ASSERT_TRUE(b);
    EXPECT_TRUE(WaitFor([&] { return PanelWindows(Pid()) == std::vector<HWND>{b}; }));
    // [ ... ], b, separator, then the history: a (opened first at the start), c.
    ASSERT_TRUE(PostMessageW(frame_, WM_SYSCOMMAND, kSysPanelMenu, 0));
    ASSERT_TRUE(WaitForPopupMenu(Pid(), 5000));
    Sleep(200);
    SaveNamedScreenshot("panel-menu-switching");
    PressKeys({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    HWND c = WaitForPanel(Pid(), "c");
    ASSERT_TRUE(c);
    EXPECT_TRUE(WaitFor([&] { return PanelWindows(Pid()) == std::vector<HWND>{c}; }));
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
    EXPECT_EQ(std::vector<std::string>{"CurrentIni=c.ixx"}, Section(SettingsLines(), "[STARTFILE]"));
}

// The entries the frame puts in its system menu open the main menu (without
// a panel: no panel commands, no exit) and the panel menu.
TEST_F(Menus, SystemMenuEntriesOpenTheMainMenuWithoutPanelItemsAndThePanelMenu)
{
    ASSERT_TRUE(folder_.Write("a.ixx", MenuPanel("a", 0)));
    ASSERT_TRUE(folder_.Write("b.ixx", MenuPanel("b", 5000)));
    ASSERT_TRUE(StartWith({"a.ixx", "b.ixx"}));
    ASSERT_TRUE(PostMessageW(frame_, WM_SYSCOMMAND, kSysMainMenu, 0));
    ASSERT_TRUE(WaitForPopupMenu(Pid(), 5000));
    Sleep(200);
    SaveNamedScreenshot("main-menu-no-panel");
    // Exit, close, destroy, close others, settings, new panel: all pruned.
    for (WORD key : {'X', 'C', 'Z', 'A', 'D', 'N'})
        ExpectKeyIgnored(key);
    CloseMenus();

    ASSERT_TRUE(PostMessageW(frame_, WM_SYSCOMMAND, kSysPanelMenu, 0));
    ASSERT_TRUE(WaitForPopupMenu(Pid(), 5000));
    CloseMenus();
    EXPECT_EQ(2u, PanelWindows(Pid()).size());
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
}

// What the screen shows counts, not the windows' visible style.
TEST_F(Menus, MinimiseButtonHidesEveryPanel)
{
    ASSERT_TRUE(folder_.Write("a.ixx", MenuPanel("a", 0)));
    ASSERT_TRUE(folder_.Write("b.ixx", MenuPanel("b", 5000)));
    ASSERT_TRUE(StartWith({"a.ixx", "b.ixx"}));
    HWND a = WaitForPanel(Pid(), "a"), b = WaitForPanel(Pid(), "b");
    // Off the screen, a panel's place shows the bare desktop: one colour.
    auto blank = [](HWND panel) {
        WindowLook look = LookOf(panel);
        return !look.pixels.empty() &&
               std::all_of(look.pixels.begin(), look.pixels.end(), [&](DWORD p) { return p == look.pixels[0]; });
    };
    ASSERT_FALSE(blank(a));
    ASSERT_TRUE(ClickCell(a, 3));
    EXPECT_TRUE(WaitFor([&] { return IsIconic(frame_) != FALSE; })) << "the frame is minimised";
    EXPECT_TRUE(WaitFor([&] { return blank(a) && blank(b); })) << "both panels leave the screen";
    // The task bar's restore.
    PostMessageW(frame_, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsIconic(frame_) && !blank(a) && !blank(b); })) << "restoring shows them again";
    ASSERT_TRUE(CloseAndWait(frame_, *process_));
    // a, whose button was clicked, is the current panel.
    EXPECT_EQ((std::vector<std::string>{"CurrentIni=b.ixx", "CurrentIni=a.ixx"}), Section(SettingsLines(), "[STARTFILE]"));
}

// The close cell at the right of the title bar: that panel closes, the
// last one asks first.
TEST_F(Menus, TitleBarCloseCellClosesItsPanel)
{
    ASSERT_TRUE(folder_.Write("a.ixx", MenuPanel("a", 0)));
    ASSERT_TRUE(folder_.Write("b.ixx", MenuPanel("b", 5000)));
    ASSERT_TRUE(StartWith({"a.ixx", "b.ixx"}));
    HWND a = WaitForPanel(Pid(), "a"), b = WaitForPanel(Pid(), "b");
    Sleep(300);
    auto clickClose = [](HWND panel) {
        RECT r{};
        GetWindowRect(panel, &r);
        Click(r.right - 12, r.top + 12);
    };
    clickClose(a);
    EXPECT_TRUE(WaitFor([&] { return PanelWindows(Pid()) == std::vector<HWND>{b}; }));
    EXPECT_EQ(nullptr, FindMessageBox(Pid()));
    clickClose(b);
    MessageBoxSeen box;
    ASSERT_TRUE(WaitForMessageBox(Pid(), &box));
    EXPECT_EQ(kQuitQuestion, box.text);
    ASSERT_TRUE(ChooseButton(box.hwnd, IDYES));
    DWORD code = 1;
    EXPECT_TRUE(process_->WaitExit(kWaitTimeoutMs, &code));
    EXPECT_EQ(0u, code);
}

TEST_F(Menus, ClosePanelButtonClosesItsPanelOrAsksToQuitWithTheLast)
{
    ASSERT_TRUE(folder_.Write("a.ixx", MenuPanel("a", 0)));
    ASSERT_TRUE(folder_.Write("b.ixx", MenuPanel("b", 5000)));
    ASSERT_TRUE(StartWith({"a.ixx", "b.ixx"}));
    HWND a = WaitForPanel(Pid(), "a"), b = WaitForPanel(Pid(), "b");
    // Not the current panel: the one whose button was clicked closes.
    ASSERT_TRUE(ClickCell(a, 4));
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(a) || !IsWindowVisible(a); }));
    EXPECT_TRUE(IsWindowVisible(b));

    ASSERT_TRUE(ClickCell(b, 4));
    MessageBoxSeen box;
    ASSERT_TRUE(WaitForMessageBox(Pid(), &box));
    EXPECT_EQ(kQuitQuestion, box.text);
    EXPECT_EQ("ゼントロバ　メッセージ", box.caption);
    ASSERT_TRUE(ChooseButton(box.hwnd, IDNO));
    ASSERT_TRUE(WaitFor([&] { return FindMessageBox(Pid()) == nullptr; }));
    Sleep(300);
    EXPECT_TRUE(IsWindowVisible(b)) << "No keeps the last panel";
    EXPECT_TRUE(process_->Running());

    ASSERT_TRUE(ClickCell(b, 4));
    ASSERT_TRUE(WaitForMessageBox(Pid(), &box));
    ASSERT_TRUE(ChooseButton(box.hwnd, IDYES));
    DWORD code = 1;
    EXPECT_TRUE(process_->WaitExit(kWaitTimeoutMs, &code)) << "Yes quits";
    EXPECT_EQ(0u, code);
    EXPECT_EQ(std::vector<std::string>{"CurrentIni=b.ixx"}, Section(SettingsLines(), "[STARTFILE]"));
}

} // namespace
} // namespace e2e
