/*
 * Checks the path menu, the help page paths, the debug trace line and the message box hook through
 * their results alone. A menu test builds a PathMenuModel from a path and its property texts,
 * compares the visible lines, then turns command numbers back into paths with PathForCommand. The
 * same model must serve both steps, because the numbers refer to the items built into it. Several
 * cases use two-byte characters whose second byte equals an ASCII character, so the sources must
 * keep the encoding those bytes come from.
 */
#include "services/MessageBoxes.h"
#include "services/PathMenu.h"

#include <gtest/gtest.h>

namespace {

FilePropertyTexts FoundFile()
{
    FilePropertyTexts p;
    p.found = true;
    p.isFile = true;
    p.size = "サイズ　　1,234 Byte";
    p.created = "作成日時　2024-01-31 09:05";
    p.written = "更新日時　2024-02-01 10:00";
    // The menu has no line for this text. The exact list comparisons would fail if it ever
    // appeared.
    p.accessed = "アクセス　2024-02-01";
    return p;
}

std::vector<std::string> Texts(const PathMenuModel& model)
{
    std::vector<std::string> texts;
    // A separator becomes "-", so its position is compared together with the texts.
    for (const PathMenuItem& item : model.items)
        texts.push_back(item.separator ? "-" : item.text);
    return texts;
}

} // namespace

TEST(PathMenu, FileShowsTreeSeparatorAndThreeInformationItems)
{
    PathMenuModel model;
    ASSERT_TRUE(BuildPathMenu("C:\\Program Files\\Tools\\edit.exe", FoundFile(), model));
    std::vector<std::string> expected = {
        "C:", "  Program Files", "    Tools", "      edit.exe", "-",
        "      サイズ　　1,234 Byte", "      作成日時　2024-01-31 09:05", "      更新日時　2024-02-01 10:00",
    };
    EXPECT_EQ(expected, Texts(model));
    // Commands are the item index plus one, and the separator uses up a number too. Here it is
    // item 4 with command 5, so the information items have 6 to 8.
    for (size_t i = 0; i < model.items.size(); ++i)
        EXPECT_EQ(i + 1, model.items[i].command) << "item " << i;
    // A component's command gives the path down to that component. The drive alone needs its
    // backslash, since "C:" would mean the current folder of that drive.
    EXPECT_EQ("C:\\Program Files", PathForCommand(model, 2));
    EXPECT_EQ("C:\\", PathForCommand(model, 1));
    EXPECT_EQ("C:\\Program Files\\Tools\\edit.exe", PathForCommand(model, 4));
    // An information item stands for the whole path, like the last component.
    EXPECT_EQ("C:\\Program Files\\Tools\\edit.exe", PathForCommand(model, 7));
    EXPECT_EQ("", PathForCommand(model, 5));  // the separator
    // With eight items 9 is one past the end. 0 belongs to no item either, as commands start at 1.
    EXPECT_EQ("", PathForCommand(model, 9));
    EXPECT_EQ("", PathForCommand(model, 0));
}

TEST(PathMenu, FoldersAndMissingPaths)
{
    FilePropertyTexts folder;
    folder.found = true;
    folder.size = "フォルダ　";
    folder.created = "作成日時　2024-01-31 09:05";
    folder.written = "更新日時　2024-01-31 09:05";
    PathMenuModel model;
    // The model is used again for the later builds, and each list holds only the new texts, so a
    // build must replace the old items. For this folder the written text is left out.
    ASSERT_TRUE(BuildPathMenu("D:\\", folder, model));
    EXPECT_EQ((std::vector<std::string>{"D:", "-", "フォルダ　", "作成日時　2024-01-31 09:05"}), Texts(model));
    EXPECT_EQ("D:\\", PathForCommand(model, 1));

    // With found left false the only information line is the size text behind a star, indented
    // like the last component.
    FilePropertyTexts drive;
    drive.size = "ドライブ";
    ASSERT_TRUE(BuildPathMenu("Q:\\", drive, model));
    EXPECT_EQ((std::vector<std::string>{"Q:", "-", "★ ドライブ"}), Texts(model));

    FilePropertyTexts missing;
    missing.size = "ファイルが見付かりません";
    ASSERT_TRUE(BuildPathMenu("C:\\gone\\x.txt", missing, model));
    EXPECT_EQ((std::vector<std::string>{"C:", "  gone", "    x.txt", "-", "    ★ ファイルが見付かりません"}),
              Texts(model));
}

TEST(PathMenu, RefusesWhatIsNoDrivePath)
{
    PathMenuModel model;
    EXPECT_FALSE(BuildPathMenu("", FoundFile(), model));
    EXPECT_FALSE(BuildPathMenu("notepad.exe", FoundFile(), model));
    EXPECT_FALSE(BuildPathMenu("\\\\server\\share\\a.txt", FoundFile(), model));
    EXPECT_TRUE(model.items.empty());
}

TEST(PathMenu, TrailBytesAreNotSeparators)
{
    // 表 is 0x95 0x5C and ソ is 0x83 0x5C: their trail bytes are no "\".
    PathMenuModel model;
    ASSERT_TRUE(BuildPathMenu("C:\\表示\\ソフト\\a.txt", FoundFile(), model));
    // Splitting at every 0x5C byte would cut both names in two and give six components.
    ASSERT_EQ(4u, model.components.size());
    EXPECT_EQ("表示", model.components[1]);
    EXPECT_EQ("ソフト", model.components[2]);
    EXPECT_EQ("C:\\表示\\ソフト", PathForCommand(model, 3));
}

TEST(PathMenu, DeepPathsShowFiftyLevels)
{
    // The drive and 60 folders make 61 components, of which the first 50 are kept. The separator
    // is then item 50, so the first information item is item 51 with command 52. It must still
    // give the full path, which the kept components alone could not supply.
    std::string path = "C:";
    for (int i = 0; i < 60; ++i)
        path += "\\d";
    PathMenuModel model;
    ASSERT_TRUE(BuildPathMenu(path, FoundFile(), model));
    EXPECT_EQ(50u, model.components.size());
    EXPECT_EQ(52u, model.items[51].command);  // first information item after 50 + separator
    EXPECT_EQ(path, PathForCommand(model, 52));
}

TEST(PathMenu, PropertiesAreAskedWithoutTrailingBackslash)
{
    EXPECT_EQ("C:\\a", PathForProperties("C:\\a\\"));
    EXPECT_EQ("C:\\", PathForProperties("C:\\"));
    EXPECT_EQ("C:\\表", PathForProperties("C:\\表"));  // 0x5C as a trail byte stays
}

TEST(HelpDocument, BuildFoldersOfTheProjectAreCutOut)
{
    // The project folder and its Release or Debug folder are cut out wherever they stand, so a
    // folder below them moves up, as "x" does in the fourth row.
    struct Row {
        const char* folder;
        const char* expected;
    } rows[] = {
        {"C:\\Tools\\Zentrova\\", "C:\\Tools\\Zentrova\\HelpHtml\\ZentrovaHelp.html"},
        {"C:\\src\\projcode\\Release\\", "C:\\src\\HelpHtml\\ZentrovaHelp.html"},
        {"C:\\src\\projcode\\Debug\\", "C:\\src\\HelpHtml\\ZentrovaHelp.html"},
        {"C:\\src\\projcode\\Debug\\x\\", "C:\\src\\x\\HelpHtml\\ZentrovaHelp.html"},
        // パ is 0x83 0x70: its trail byte is a "p" that must not start a match.
        {"C:\\パrojcode\\Debug\\", "C:\\パrojcode\\Debug\\HelpHtml\\ZentrovaHelp.html"},
        {"", "HelpHtml\\ZentrovaHelp.html"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.folder);
        EXPECT_EQ(row.expected, HelpDocumentPath(row.folder));
    }
}

TEST(HelpPage, TopicPagesStayInTheHelpFolder)
{
    // An accepted topic is a plain file name ending in ".html". Anything else gives an empty path.
    struct Row {
        const char* topic;
        const char* expected;
    } rows[] = {
        {"CFindSw.html", "C:\\Z\\HelpHtml\\CFindSw.html"},
        {"MenuMain.html", "C:\\Z\\HelpHtml\\MenuMain.html"},
        {"", ""},
        {"CFindSw", ""},
        {"..\\..\\x.html", ""},
        {"a/b.html", ""},
        {"..html", ""},
        {"表.html", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.topic);
        EXPECT_EQ(row.expected, HelpTopicPath("C:\\Z\\", row.topic));
    }
}

TEST(DebugTrace, LineFormat)
{
    EXPECT_EQ("■■ DEBUGOUT ---> 幅  -5\r\n", DebugTraceLine("幅", -5));
    // The largest 64-bit value shows that the number is not narrowed. Two spaces follow the text,
    // so an empty text leaves three after the arrow.
    EXPECT_EQ("■■ DEBUGOUT --->   9223372036854775807\r\n", DebugTraceLine("", 9223372036854775807LL));
}

TEST(MessageBoxHook, SeesTheCaptionShownAndAnswers)
{
    std::vector<std::string> seen;
    // The lambda holds a reference to seen, so the hook has to be taken out before seen goes out
    // of scope.
    SetMessageBoxHook([&](BoxKind kind, const std::string& text, const std::string& caption) {
        seen.push_back(caption + "|" + text);
        // Only yes/no boxes are answered with true. The false from AskOkCancel therefore comes
        // from the hook.
        return kind == BoxKind::YesNo;
    });
    EXPECT_TRUE(MessageBoxOwner::AskYesNo("消しますか", ""));
    EXPECT_FALSE(MessageBoxOwner::AskOkCancel("続けますか", "確認"));
    EXPECT_FALSE(MessageBoxOwner::AskYesNo(""));  // no box at all
    MessageBoxOwner::Inform("", "x");
    SetMessageBoxHook(nullptr);
    // Two entries for four calls: an empty text does not reach the hook, and an empty caption is
    // replaced by the default one.
    EXPECT_EQ((std::vector<std::string>{"Zentrova|消しますか", "確認|続けますか"}), seen);
}
