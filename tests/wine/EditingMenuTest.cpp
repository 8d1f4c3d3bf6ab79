// The button menu (152) as the real resource is pruned for the button it
// is opened for, the copied button and what the caller allows; and the
// questions of the guarded commands.
#include "app/LauncherFrame.h"
#include "app/PanelManager.h"
#include "framework/Menu.h"
#include "app/ButtonEditing.h"
#include "res/MenuIds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "buttons/ButtonRecord.h"

namespace {

std::unique_ptr<ButtonRecord> Button(int kind, const char* title, const char* target, const char* document = nullptr)
{
    return std::unique_ptr<ButtonRecord>(
        ButtonRecord::CreateButton(false, false, kind, title, target, document, nullptr, 0, kShowNormal));
}

// Item ids from the top; 0 for a separator, -1 for a submenu.
std::vector<int> Ids(fw::MenuRef menu)
{
    std::vector<int> ids;
    for (int i = 0; i < menu.Count(); ++i)
        ids.push_back(menu.SubMenu(i) ? -1 : (int)menu.ItemId(i));
    return ids;
}

const std::vector<int> kTail{0, -1, 0, IDM_MAIN_MENU, IDM_PANEL_MENU, IDM_RESTORE, IDM_MINIMIZE, 0, IDM_EXIT};

std::vector<int> Then(std::vector<int> head)
{
    head.insert(head.end(), kTail.begin(), kTail.end());
    return head;
}

class ButtonMenu : public ::testing::Test {
protected:
    // The menu as pruned for button b with the copied button (none when
    // null) and the caller's three permissions.
    std::vector<int> Pruned(ButtonRecord& b, const ButtonRecord* copied, bool mayCut = true, bool mayPaste = true,
                            bool mayReplace = true)
    {
        ButtonEditor& editor = manager.Editor();
        editor.CopiedButton.Reset();
        if (copied)
            editor.CopiedButton.CopyFrom(copied);
        editor.Context = PopupContext();
        editor.Context.button = &b;
        editor.Context.mayCutOrDelete = mayCut;
        editor.Context.mayPaste = mayPaste;
        editor.Context.mayReplace = mayReplace;
        fw::Menu menu;
        EXPECT_TRUE(menu.Load(IDM_BUTTONPOPUP));
        fw::MenuRef popup = menu.SubMenu(0);
        EXPECT_TRUE(manager.PreparePopup(IDM_BUTTONPOPUP, popup));
        std::vector<int> ids = Ids(popup);
        editor.Context = PopupContext();
        return ids;
    }

    LauncherFrame frame;
    PanelManager manager{frame};
};

TEST_F(ButtonMenu, FileButtonWithoutACopiedButton)
{
    auto b = Button(kFileButton, "doc", "C:\\x\\a.exe");
    ASSERT_TRUE(b);
    EXPECT_EQ(Then({IDM_BUTTON_DETAILS, IDM_BUTTON_COPY, IDM_BUTTON_CUT, IDM_BUTTON_DELETE, IDM_BUTTON_FREE,
                    IDM_BUTTON_EXPLORER}),
              Pruned(*b, nullptr));
}

TEST_F(ButtonMenu, CopiedButtonOffersPasteAndReplaceOnlyWhereTheyFit)
{
    auto b = Button(kFileButton, "doc", "C:\\x\\a.exe");
    auto other = Button(kFileButton, "other", "C:\\x\\b.exe");
    auto same = Button(kFileButton, "same", "C:\\x\\a.exe");
    auto menuButton = Button(kMenuButton, "パネルリスト", "パネルリスト");
    ASSERT_TRUE(b && other && same && menuButton);
    const std::vector<int> head{IDM_BUTTON_DETAILS, IDM_BUTTON_COPY, IDM_BUTTON_CUT, IDM_BUTTON_DELETE,
                                IDM_BUTTON_FREE,    IDM_BUTTON_EXPLORER, 0,         IDM_COPIED_DETAILS,
                                IDM_COPIED_FREE};
    auto with = [&](std::vector<int> tail) {
        std::vector<int> ids = head;
        ids.insert(ids.end(), tail.begin(), tail.end());
        return Then(ids);
    };
    EXPECT_EQ(with({IDM_BUTTON_PASTE, IDM_BUTTON_REPLACE}), Pruned(*b, other.get()));
    // The copy is on this panel already: neither paste nor replace.
    EXPECT_EQ(with({}), Pruned(*b, other.get(), true, false, false));
    // A copied menu button pastes, but does not replace a file button.
    EXPECT_EQ(with({IDM_BUTTON_PASTE}), Pruned(*b, menuButton.get()));
    // The copied button is this button's duplicate: nothing to replace.
    EXPECT_EQ(with({IDM_BUTTON_PASTE}), Pruned(*b, same.get()));
}

TEST_F(ButtonMenu, MenuButtonsAndTheTopMenuButton)
{
    auto list = Button(kMenuButton, "パネルリスト", "パネルリスト");
    auto close = Button(kMenuButton, "パネル閉じる", "パネル閉じる");
    auto top = Button(kMenuButton, "メ ニ ュ ー", "メ ニ ュ ー");
    ASSERT_TRUE(list && close && top);
    ASSERT_TRUE(top->IsTopMenuButton());
    EXPECT_EQ(Then({IDM_BUTTON_DETAILS, IDM_BUTTON_COPY, IDM_BUTTON_CUT, IDM_BUTTON_DELETE, IDM_BUTTON_FREE}),
              Pruned(*list, nullptr));
    EXPECT_EQ(Then({IDM_BUTTON_DETAILS, IDM_BUTTON_COPY, IDM_BUTTON_CUT, IDM_BUTTON_DELETE}), Pruned(*close, nullptr))
        << "no free button that closes panels";
    // From a dialog's list, which allows no cut or delete.
    EXPECT_EQ(Then({IDM_BUTTON_DETAILS, IDM_BUTTON_FREE}), Pruned(*top, nullptr, false, false, false));
}

TEST(ButtonQuestions, TitleInQuotesThenTheQuestion)
{
    std::string text, caption;
    ASSERT_TRUE(ButtonEditor::QuestionFor(IDM_BUTTON_PASTE, "メモ帳", text, caption));
    EXPECT_EQ("\"メモ帳\"\n\n選択されているボタンの位置にコピー済みのボタンを貼り付けますか？", text);
    EXPECT_EQ("選択ボタンの位置にコピー済みのボタンを貼り付け", caption);
    ASSERT_TRUE(ButtonEditor::QuestionFor(IDM_BUTTON_DETAILS, "a", text, caption));
    EXPECT_EQ("選択ボタンの登録内容を変更", caption);
    EXPECT_FALSE(ButtonEditor::QuestionFor(IDM_BUTTON_COPY, "a", text, caption)) << "copying asks nothing";
}

} // namespace
