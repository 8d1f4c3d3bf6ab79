// The settings sheet on its own, over a stand-in for the program: its seven
// tabs, the buttons every page shares (help with the page's topic, the menu,
// close), the keys of the hidden standard buttons, the remembered place,
// and a page put in for a tab that waits for its own.
#include "FrameworkTestSupport.h"
#include "SettingsSheetSupport.h"

#include "files/SettingsFile.h"
#include "framework/App.h"
#include "framework/Text.h"
#include "framework/Win.h"
#include "options/SettingsHost.h"
#include "options/SettingsPage.h"
#include "options/SettingsSheet.h"
#include "res/SettingsSheetIds.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

using StandInHost = testwin::StandInSettingsHost;

// A page in the place of a pending one, counting what it hears.
class CountingPage : public SettingsPage {
public:
    explicit CountingPage(SettingsSheet& sheet)
        : SettingsPage(sheet, IDD_PAGE_PENDING_ICONS, IDHELP, "CPageIcon.html")
    {
    }
    void CurrentPanelChanged() override { ++panelChanges; }
    int panelChanges = 0;
};

class Sheet : public ::testing::Test {
protected:
    void TearDown() override
    {
        sheet.Close();
        fw::App::PumpMessages();
    }
    HWND Page() const { return (HWND)SendMessageW(sheet.Handle(), PSM_GETCURRENTPAGEHWND, 0, 0); }
    void Show(int tab)
    {
        ASSERT_TRUE(sheet.SelectPage(tab));
        fw::App::PumpMessages();
    }
    void Press(int id)
    {
        HWND page = Page();
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(page, id));
        fw::App::PumpMessages();
    }

    StandInHost host;
    SettingsSheet sheet{host};
};

std::string TabText(HWND sheet, int index)
{
    HWND tab = (HWND)SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0);
    wchar_t text[64] = {};
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(tab, TCM_GETITEMW, index, (LPARAM)&item);
    return fw::Narrow(text);
}

TEST_F(Sheet, SevenTabsEachWithTheSharedButtonsAndItsHelpTopic)
{
    ASSERT_TRUE(sheet.Open());
    EXPECT_EQ("■ 設 定", fw::WindowRef(sheet.Handle()).Text());
    EXPECT_FALSE(GetWindowLongPtrW(sheet.Handle(), GWL_STYLE) & WS_MINIMIZEBOX);
    struct Tab {
        const char* caption;
        int helpId;
        const char* topic;
    } tabs[] = {{"一般", IDC_GENERAL_HELP, "CPagePanel.html"},       {"関連付け", IDHELP, "CPageExt.html"},
                {"デザイン", IDC_DESIGN_HELP, "CPageStyle.html"},     {"カラー", IDC_COLOUR_HELP, "CPageColor.html"},
                {"標準デザイン", IDC_STDDESIGN_HELP, "CPageDefStyle.html"}, {"表示アイコン", IDHELP, "CPageIcon.html"},
                {"メニューボタン", IDHELP, "CPageMenuSw.html"}};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(tabs[i].caption);
        EXPECT_EQ(tabs[i].caption, TabText(sheet.Handle(), i));
        Show(i);
        HWND page = Page();
        ASSERT_TRUE(page);
        EXPECT_EQ(sheet.Page(SettingsTab(i)), sheet.ShownPage());
        for (int id : {IDC_PAGE_CLOSE, IDC_PAGE_MENU, tabs[i].helpId})
            EXPECT_TRUE(GetDlgItem(page, id) && IsWindowVisible(GetDlgItem(page, id))) << "button " << id;
        host.topics.clear();
        Press(tabs[i].helpId);
        HELPINFO help = {sizeof help};
        SendMessageW(page, WM_HELP, 0, (LPARAM)&help);
        EXPECT_EQ((std::vector<std::string>{tabs[i].topic, tabs[i].topic}), host.topics) << "ヘルプ and F1";
        host.menus.clear();
        Press(IDC_PAGE_MENU);
        EXPECT_EQ(std::vector<std::string>{"設　定"}, host.menus);
    }
    Press(IDC_PAGE_CLOSE);
    EXPECT_FALSE(sheet.Exists()) << "閉じる destroys the window";
    ASSERT_TRUE(sheet.Open()) << "the object makes a new one";
}

// The F1 key on a control of a page, as the keyboard gives it.
TEST_F(Sheet, F1KeyOpensThePageHelp)
{
    ASSERT_TRUE(sheet.Open());
    Show(int(SettingsTab::Colour));
    SetForegroundWindow(sheet.Handle());
    SetFocus(GetDlgItem(Page(), IDC_COLOUR_ADD_SET));
    fw::App::PumpMessages();
    host.topics.clear();
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = VK_F1;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof keys[0]);
    for (int i = 0; i < 50 && host.topics.empty(); ++i) {
        Sleep(20);
        fw::App::PumpMessages();
    }
    EXPECT_EQ(std::vector<std::string>{"CPageColor.html"}, host.topics);
}

// The hidden OK and Cancel: Enter presses neither, Escape closes as 閉じる.
TEST_F(Sheet, EnterDoesNothingEscapeCloses)
{
    ASSERT_TRUE(sheet.Open());
    for (int id : {IDOK, IDCANCEL})
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(sheet.Handle(), id))) << id;
    SendMessageW(sheet.Handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    fw::App::PumpMessages();
    EXPECT_TRUE(sheet.Exists() && Page());
    SendMessageW(sheet.Handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    fw::App::PumpMessages();
    EXPECT_FALSE(sheet.Exists());
}

TEST_F(Sheet, OpensWhereItWasLeft)
{
    ASSERT_TRUE(sheet.Open());
    RECT first{};
    GetWindowRect(sheet.Handle(), &first);
    SetWindowPos(sheet.Handle(), nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    sheet.Close();
    const ScreenRect kept = host.settings.DialogRect(DialogRectId::SettingsSheet);
    EXPECT_EQ(40, kept.left);
    EXPECT_EQ(30, kept.top);
    EXPECT_EQ(first.right - first.left, kept.right - kept.left);
    ASSERT_TRUE(sheet.Open());
    RECT again{};
    GetWindowRect(sheet.Handle(), &again);
    EXPECT_EQ(40, again.left);
    EXPECT_EQ(30, again.top);
    // Opening the open sheet brings it back where it is.
    SetWindowPos(sheet.Handle(), nullptr, 60, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ASSERT_TRUE(sheet.Open());
    GetWindowRect(sheet.Handle(), &again);
    EXPECT_EQ(60, again.left);
}

// The tabs that wait for their pages take them before the window is made;
// a page hears the notifications only while it is shown.
TEST_F(Sheet, AWaitingTabTakesItsPageWhichHearsOnlyWhileShown)
{
    auto owned = std::make_unique<CountingPage>(sheet);
    CountingPage* page = owned.get();
    ASSERT_TRUE(sheet.InstallPage(SettingsTab::Icons, std::move(owned)));
    ASSERT_TRUE(sheet.Open());
    EXPECT_FALSE(sheet.InstallPage(SettingsTab::MenuButtons, std::make_unique<CountingPage>(sheet)))
        << "not while the window exists";
    sheet.CurrentPanelChanged();
    EXPECT_EQ(0, page->panelChanges) << "the general page is shown";
    Show(int(SettingsTab::Icons));
    EXPECT_EQ(page, sheet.ShownPage());
    sheet.CurrentPanelChanged();
    EXPECT_EQ(1, page->panelChanges);
    EXPECT_EQ("このページはまだ使えません。", fw::WindowRef(GetDlgItem(Page(), IDC_PENDING_NOTE)).Text());
    sheet.Close();
    sheet.CurrentPanelChanged();
    EXPECT_EQ(1, page->panelChanges) << "no window, no notification";
}

} // namespace
