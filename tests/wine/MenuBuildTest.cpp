// The panel menu's items as the builder lays them out (maximum, separator,
// duplicates, columns), and the main popup as it is pruned when no panel
// opened it (the system menu's "メインメニュー").
#include "app/LauncherFrame.h"
#include "app/Menus.h"
#include "app/PanelManager.h"
#include "framework/Menu.h"
#include "res/MenuIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Names(const std::vector<PanelMenuItem>& items)
{
    std::vector<std::string> out;
    for (const PanelMenuItem& item : items)
        out.push_back(item.name.empty() ? "-" : item.name);
    return out;
}

std::vector<std::string> Numbered(const char* prefix, int count)
{
    std::vector<std::string> out;
    for (int i = 1; i <= count; ++i)
        out.push_back(prefix + std::to_string(i));
    return out;
}

TEST(PanelMenuItems, SeparatorCountsTowardsTheMaximum)
{
    std::vector<std::string> names = Names(PanelMenuItems({"main"}, Numbered("h", 30), 12, 50));
    std::vector<std::string> expected{"main", "-"};
    for (const std::string& h : Numbered("h", 10))
        expected.push_back(h);
    EXPECT_EQ(expected, names);
}

TEST(PanelMenuItems, MaximumIsClampedToTwelveAndFortyEight)
{
    EXPECT_EQ(12u, PanelMenuItems(Numbered("v", 60), {}, 3, 100).size());
    EXPECT_EQ(48u, PanelMenuItems(Numbered("v", 60), {}, 200, 100).size());
}

TEST(PanelMenuItems, NamesAppearOnceWhateverTheirCaseAndEmptyOnesNever)
{
    EXPECT_EQ((std::vector<std::string>{"Work", "main", "-", "tools"}),
              Names(PanelMenuItems({"Work", "main"}, {"", "MAIN", "tools", "work", "Tools"}, 48, 50)));
}

TEST(PanelMenuItems, WithoutVisiblePanelsThereIsNoSeparator)
{
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), Names(PanelMenuItems({}, {"a", "b"}, 48, 50)));
    EXPECT_TRUE(PanelMenuItems({}, {}, 48, 50).empty());
    // Nothing after the visible panels: no trailing separator.
    EXPECT_EQ((std::vector<std::string>{"a"}), Names(PanelMenuItems({"a"}, {"A"}, 48, 50)));
}

TEST(PanelMenuItems, LongMenusWrapIntoColumns)
{
    // Column height 10: the menu holds the fixed item, so item 11 of the
    // builder (the menu's 12th) starts column 2, item 21 column 3.
    std::vector<PanelMenuItem> items = PanelMenuItems({}, Numbered("h", 30), 48, 10);
    ASSERT_EQ(30u, items.size());
    for (size_t k = 0; k < items.size(); ++k)
        EXPECT_EQ(k == 10 || k == 20, items[k].columnBreak) << k;

    // A separator never starts a column: with ten visible panels it is left out.
    std::vector<PanelMenuItem> full = PanelMenuItems(Numbered("v", 10), {"h1", "h2"}, 48, 10);
    EXPECT_EQ((std::vector<std::string>{"v1", "v2", "v3", "v4", "v5", "v6", "v7", "v8", "v9", "v10", "h1", "h2"}),
              Names(full));
    EXPECT_TRUE(full[10].columnBreak);
}

TEST(PanelMenuItems, ColumnHeightFollowsTheScreenWithinItsRange)
{
    EXPECT_EQ(768 * 9 / 10 / 19, PanelMenuColumnHeight(768, 19));
    EXPECT_EQ(400 * 9 / 10 / 20, PanelMenuColumnHeight(200, 20));   // screen height clamped up to 400
    EXPECT_EQ(50, PanelMenuColumnHeight(1024, 1));
    EXPECT_EQ(10, PanelMenuColumnHeight(1024, 300));
    EXPECT_EQ(50, PanelMenuColumnHeight(1024, 0));
    EXPECT_EQ(1200 * 9 / 10 / 30, PanelMenuColumnHeight(5000, 30));
}

// Item ids of a menu from the top; 0 for a separator, -1 for a submenu.
std::vector<int> Ids(fw::MenuRef menu)
{
    std::vector<int> ids;
    for (int i = 0; i < menu.Count(); ++i)
        ids.push_back(menu.SubMenu(i) ? -1 : (int)menu.ItemId(i));
    return ids;
}

TEST(MainPopupPruning, WithoutAPanelOnlyTheApplicationCommandsStay)
{
    LauncherFrame frame;
    PanelManager manager(frame);
    fw::Menu menu;
    ASSERT_TRUE(menu.Load(IDM_MAINPOPUP));
    fw::MenuRef popup = menu.SubMenu(0);
    ASSERT_TRUE(manager.PreparePopup(IDM_MAINPOPUP, popup));
    EXPECT_EQ((std::vector<int>{IDM_PANEL_MENU, IDM_PANEL_BUTTONS, IDM_FIND_BUTTON, 0, IDM_HELP, IDM_ABOUT,
                                IDM_MINIMIZE}),
              Ids(popup));
    EXPECT_EQ("パネルメニユー  (&P)", popup.ItemText(IDM_PANEL_MENU));
    EXPECT_EQ("ヘルプ 　(Webブラウザ使用)  (&H)", popup.ItemText(IDM_HELP));
}

} // namespace
