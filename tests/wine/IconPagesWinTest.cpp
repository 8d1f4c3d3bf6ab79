// The icon, menu-button and association pages in the settings sheet over a
// stand-in for the program, with a host that records what they ask: the
// association page rewrites the table from its list without harm to
// extensions of 9 or 10 bytes; the menu-button page stores the kinds for
// new panels and restores a changed icon; the icon page shows the system
// icons and takes a pressed one as its choice.
#include "framework/Win.h"

#include "buttons/AssociationTable.h"
#include "buttons/MenuEntryTable.h"
#include "framework/App.h"
#include "framework/Text.h"
#include "options/AssociationPage.h"
#include "options/IconPage.h"
#include "options/IconPagesHost.h"
#include "options/MenuButtonPage.h"
#include "options/SettingsSheet.h"
#include "res/IconPagesIds.h"
#include "services/MessageBoxes.h"
#include "util/Globals.h"
#include "util/Mbcs.h"
#include "wine/FrameworkTestSupport.h"
#include "wine/SettingsSheetSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingPagesHost : public IconPagesHost {
public:
    bool GiveIconAt(POINT, const std::string&, int) override { return false; }
    bool GiveIconToCurrentPanel(POINT, const std::string&, int) override { return false; }
    bool CurrentPanelHasMenuButton(const std::string&) const override { return false; }
    bool AddMenuButtonToCurrentPanel(const std::string&) override { return false; }
    void RedrawMenuButtons(const std::string& name) override { redrawn.push_back(name); }
    bool DropButton(const ButtonRecord&) override { return false; }

    std::vector<std::string> redrawn;
};

void Pump()
{
    fw::App::PumpMessages();
}

std::vector<std::string> Lines(const LineList& list)
{
    return std::vector<std::string>(list.begin(), list.end());
}

void Click(HWND page, int id)
{
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(page, id));
}

class IconPagesWin : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t folder[MAX_PATH] = {};
        GetWindowsDirectoryW(folder, MAX_PATH);
        WindowsFolder = fw::Narrow(folder);
        GetSystemDirectoryW(folder, MAX_PATH);
        SystemFolder = fw::Narrow(folder);
        associations_ = new AssociationPage(sheet_, pages_);
        icons_ = new IconPage(sheet_, pages_);
        menuButtons_ = new MenuButtonPage(sheet_, pages_);
        sheet_.InstallPage(SettingsTab::Associations, std::unique_ptr<SettingsPage>(associations_));
        sheet_.InstallPage(SettingsTab::Icons, std::unique_ptr<SettingsPage>(icons_));
        sheet_.InstallPage(SettingsTab::MenuButtons, std::unique_ptr<SettingsPage>(menuButtons_));
        SetMessageBoxHook([this](BoxKind, const std::string& text, const std::string&) {
            questions_.push_back(text);
            return answer_;
        });
    }
    void TearDown() override
    {
        sheet_.Close();
        Pump();
        SetMessageBoxHook(nullptr);
        AssociationTable.CopyIn(LineList());
    }
    HWND Show(SettingsTab tab)
    {
        if (!sheet_.Exists() && !sheet_.Open())
            return nullptr;
        sheet_.SelectPage(int(tab));
        Pump();
        return (HWND)SendMessageW(sheet_.Handle(), PSM_GETCURRENTPAGEHWND, 0, 0);
    }
    bool Enabled(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; }

    testwin::StandInSettingsHost host_;
    RecordingPagesHost pages_;
    SettingsSheet sheet_{host_};
    AssociationPage* associations_ = nullptr;
    IconPage* icons_ = nullptr;
    MenuButtonPage* menuButtons_ = nullptr;
    std::vector<std::string> questions_;
    bool answer_ = true;
};

} // namespace

TEST_F(IconPagesWin, TheAssociationPageKeepsLongExtensionsThroughARewrite)
{
    LineList table;
    for (const char* line : {"abcdefghij", "C:\\tools\\long.exe", "txt", "C:\\tools\\text.exe", "abcdefghi",
                             "C:\\tools\\nine.exe"})
        table.Add(line);
    AssociationTable.CopyIn(table);
    HWND page = Show(SettingsTab::Associations);
    ASSERT_NE(nullptr, page);
    HWND list = GetDlgItem(page, IDC_ASSOC_LIST);
    ASSERT_EQ(3, (int)SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int id : {IDC_ASSOC_ADD, IDC_ASSOC_CHANGE, IDC_ASSOC_DELETE, IDC_ASSOC_BROWSE})
        EXPECT_FALSE(Enabled(page, id)) << id;
    EXPECT_TRUE(Enabled(page, IDC_ASSOC_KEYBOX)) << "the key box for the extension";

    // The txt line chosen: its pair goes into the fields, only delete is on.
    SendMessageW(list, LB_SETCURSEL, 2, 0);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_ASSOC_LIST, LBN_SELCHANGE), (LPARAM)list);
    EXPECT_EQ("txt", fw::Narrow(testwin::TextOf(GetDlgItem(page, IDC_ASSOC_EXTENSION))));
    EXPECT_TRUE(Enabled(page, IDC_ASSOC_DELETE));
    EXPECT_FALSE(Enabled(page, IDC_ASSOC_ADD));
    EXPECT_TRUE(Enabled(page, IDC_ASSOC_BROWSE));

    // Another extension with the same program: a new pair, added, and the
    // whole table written anew from the list.
    SetDlgItemTextW(page, IDC_ASSOC_EXTENSION, L"doc");
    EXPECT_TRUE(Enabled(page, IDC_ASSOC_ADD));
    EXPECT_FALSE(Enabled(page, IDC_ASSOC_DELETE));
    Click(page, IDC_ASSOC_ADD);
    EXPECT_EQ((std::vector<std::string>{"abcdefghi", "C:\\tools\\nine.exe", "abcdefghij", "C:\\tools\\long.exe",
                                        "doc", "C:\\tools\\text.exe", "txt", "C:\\tools\\text.exe"}),
              Lines(AssociationTable.Lines()));
    EXPECT_EQ("C:\\tools\\long.exe", AssociationTable.Lookup("abcdefghij"));
    EXPECT_EQ("C:\\tools\\nine.exe", AssociationTable.Lookup("abcdefghi"));

    // A long extension chosen from the list is shown, but the page cannot
    // act on it: every action stays off.
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_ASSOC_LIST, LBN_SELCHANGE), (LPARAM)list);
    EXPECT_EQ("abcdefghij", fw::Narrow(testwin::TextOf(GetDlgItem(page, IDC_ASSOC_EXTENSION))));
    for (int id : {IDC_ASSOC_ADD, IDC_ASSOC_CHANGE, IDC_ASSOC_DELETE})
        EXPECT_FALSE(Enabled(page, id)) << id;

    // The table changed elsewhere: the page reads it again. A program path
    // wider than the list can be scrolled to.
    const std::string longProgram = "C:\\" + std::string(200, 'a') + "\\view.exe";
    ASSERT_TRUE(AssociationTable.SetAssociation("zvq", longProgram));
    sheet_.AssociationsChanged();
    EXPECT_EQ(5, (int)SendMessageW(list, LB_GETCOUNT, 0, 0));
    RECT client{};
    GetClientRect(list, &client);
    EXPECT_GT((int)SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0), client.right);
    EXPECT_EQ("", fw::Narrow(testwin::TextOf(GetDlgItem(page, IDC_ASSOC_EXTENSION))));

    Click(page, IDC_ASSOC_HELP);
    Click(page, IDC_ICONPAGES_MENU);
    EXPECT_EQ((std::vector<std::string>{"CPageExt.html"}), host_.topics);
    EXPECT_EQ((std::vector<std::string>{"設　定"}), host_.menus);
    Click(page, IDC_ICONPAGES_CLOSE);
    EXPECT_FALSE(sheet_.Exists());
}

TEST_F(IconPagesWin, TheMenuButtonPageStoresTheKindsAndRestoresAnIcon)
{
    MenuEntryTable& table = AppMenuEntryTable();
    table.RestoreStandardIcon(kEntryMinimise);
    HWND page = Show(SettingsTab::MenuButtons);
    ASSERT_NE(nullptr, page);
    EXPECT_EQ("最小化", fw::Narrow(testwin::TextOf(GetDlgItem(page, IDC_MENUBTN_CHECK_MINIMISE))));
    EXPECT_EQ(BST_CHECKED, (int)SendDlgItemMessageW(page, IDC_MENUBTN_CHECK_LIST, BM_GETCHECK, 0, 0));
    EXPECT_FALSE(Enabled(page, IDC_MENUBTN_RESTORE_MINIMISE)) << "the standard icon";

    // No: nothing changes. Yes: the checked kinds, the top menu always.
    CheckDlgButton(page, IDC_MENUBTN_CHECK_LIST, BST_UNCHECKED);
    CheckDlgButton(page, IDC_MENUBTN_CHECK_CLOSE, BST_CHECKED);
    CheckDlgButton(page, IDC_MENUBTN_CHECK_TOP, BST_UNCHECKED);
    answer_ = false;
    Click(page, IDC_MENUBTN_APPLY);
    EXPECT_EQ("11000000", host_.settings.NewPanelMenuButtons);
    answer_ = true;
    Click(page, IDC_MENUBTN_APPLY);
    EXPECT_EQ("10010000", host_.settings.NewPanelMenuButtons);
    ASSERT_EQ(2u, questions_.size());

    // An icon chosen elsewhere enables its restore button when the page is
    // shown again; restoring asks, changes the entry, redraws its buttons.
    const std::string shell = SystemFolder + "\\shell32.dll";
    ASSERT_TRUE(table.SetEntryIcon(kEntryMinimise, "最小化", "|", shell, 3));
    Show(SettingsTab::Associations);
    page = Show(SettingsTab::MenuButtons);
    EXPECT_TRUE(Enabled(page, IDC_MENUBTN_RESTORE_MINIMISE));
    Click(page, IDC_MENUBTN_RESTORE_MINIMISE);
    EXPECT_TRUE(table.IsStandardIcon(kEntryMinimise));
    EXPECT_FALSE(Enabled(page, IDC_MENUBTN_RESTORE_MINIMISE));
    EXPECT_EQ((std::vector<std::string>{"最小化"}), pages_.redrawn);
    EXPECT_NE(std::string::npos, questions_.back().find("標準に戻します"));

    // Each kind's icon lies left of its check box.
    RECT box;
    GetWindowRect(GetDlgItem(page, IDC_MENUBTN_CHECK_SEARCH), &box);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&box), 2);
    EXPECT_EQ(box.left - 45, menuButtons_->IconRect(4).left);
    EXPECT_EQ(32, menuButtons_->IconRect(4).Width());
}

TEST_F(IconPagesWin, TheIconPageShowsTheSystemIconsAndTakesAPressedOne)
{
    HWND page = Show(SettingsTab::Icons);
    ASSERT_NE(nullptr, page);
    IconGrid& grid = icons_->Grid();
    ASSERT_NE(nullptr, grid.Handle()) << "the grid is made over its rectangle";
    RECT r = icons_->GridRect();
    EXPECT_TRUE(IconGridSizeAccepted(r.right - r.left, r.bottom - r.top));
    EXPECT_FALSE(Enabled(page, IDC_ICONS_OVERLAY));
    EXPECT_TRUE(Enabled(page, IDC_ICONS_HISTORY)) << "the folder history";
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, IDC_ICONS_NOTE)));

    Click(page, IDC_ICONS_SYSTEM);
    grid.FinishFilling();
    ASSERT_GT(grid.Count(), 3);
    EXPECT_TRUE(EqualsNoCase(SystemFolder + "\\shell32.dll", grid.Entry(0)->file)) << grid.Entry(0)->file;

    // The fourth icon pressed: it is the page's choice, shown in the preview.
    PixelRect cell = grid.Entry(3)->cell;
    SendMessageW(grid.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.left + 5, cell.top + 5));
    SendMessageW(grid.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(cell.left + 5, cell.top + 5));
    Pump();
    EXPECT_EQ(3, icons_->ChosenIndex());
    EXPECT_TRUE(EqualsNoCase(SystemFolder + "\\shell32.dll", icons_->ChosenFile()));
    EXPECT_NE(nullptr, (HICON)SendDlgItemMessageW(page, IDC_ICONS_PREVIEW, STM_GETICON, 0, 0));
    HWND preview = GetDlgItem(page, IDC_ICONS_PREVIEW);
    RECT shown{};
    GetWindowRect(preview, &shown);
    EXPECT_TRUE(IsWindowVisible(preview) && shown.right - shown.left >= 24 && shown.bottom - shown.top >= 24)
        << "the preview shows the icon: " << shown.left << "," << shown.top << "-" << shown.right << "," << shown.bottom
        << " visible " << IsWindowVisible(preview);
    EXPECT_TRUE(Enabled(page, IDC_ICONS_OVERLAY)) << "a full path";
}
