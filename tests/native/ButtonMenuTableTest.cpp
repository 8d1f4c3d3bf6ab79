// The menu entry table: fixed entries, panel entries from the program
// folder, emptied slots, icons per entry and the "[PANEL]" lines.
#include "ButtonTestSupport.h"

#include "buttons/ButtonRecord.h"

#include <climits>
#include <vector>

namespace {

class ButtonMenuTable : public ButtonTest {
protected:
    // Element 0 is the header, so element n is the line of entry n as long as no entry before it
    // was left out of the saving.
    std::vector<std::string> Saved()
    {
        LineList lines;
        AppMenuEntryTable().Save("[PANEL]", lines);
        return std::vector<std::string>(lines.begin(), lines.end());
    }
    // Adds the header and the closing empty line around body, so a test lists entry lines only.
    void LoadLines(std::initializer_list<std::string> body)
    {
        LineList lines;
        lines.Add("[PANEL]");
        for (const std::string& line : body)
            lines.Add(line);
        lines.Add("");
        AppMenuEntryTable().Load("[PANEL]", lines);
    }
};

// In entry order: line n here, counted from 1, is entry number n, and panels can only follow from
// 9 on.
const char* const kFixedLines[] = {
    "メ ニ ュ ー,|,,133,1,0,0,", "パネルリスト,|,,136,1,0,0,", "最小化,|,,134,1,0,0,",
    "パネル閉じる,|,,168,1,0,0,", "ボタン検索,|,,215,1,0,0,",  "defpnl,|,,166,1,0,0,",
    "defapp,|,,165,1,0,0,",       "deficon,|,,164,1,0,0,",
};

} // namespace

TEST_F(ButtonMenuTable, FixedEntriesComeFirstAndAreSavedAsLines)
{
    MenuEntryTable& t = AppMenuEntryTable();
    // Slot 0 and the eight fixed entries; there are no panel files yet.
    EXPECT_EQ(9, t.Size());
    std::vector<std::string> expected{"[PANEL]"};
    expected.insert(expected.end(), std::begin(kFixedLines), std::end(kFixedLines));
    expected.push_back("");
    EXPECT_EQ(expected, Saved());
    EXPECT_EQ(1, MenuEntryTable::MenuFunctionIndex("メ ニ ュ ー"));
    EXPECT_EQ(8, MenuEntryTable::MenuFunctionIndex("DEFICON"));
    EXPECT_EQ(0, MenuEntryTable::MenuFunctionIndex("other"));
    EXPECT_EQ("ボタン検索", MenuEntryTable::MenuFunctionName(5));
    // There is no ninth function, and the answer is an empty name. The number for an unknown name
    // is 0, so 0 can never be a real entry.
    EXPECT_EQ("", MenuEntryTable::MenuFunctionName(9));
    EXPECT_TRUE(MenuEntryTable::IsTopMenuName("メ ニ ュ ー"));
    EXPECT_TRUE(t.IsReservedName("最小化", true));
    EXPECT_EQ("|", t.FileOfName("パネルリスト"));
    IconHandle icon = nullptr;
    EXPECT_EQ("deficon", t.DefaultIconName(&icon));
    EXPECT_NE(nullptr, icon);
    EXPECT_EQ(nullptr, t.EntryAt(0));
    EXPECT_EQ(nullptr, t.EntryIcon(0));
    EXPECT_EQ(nullptr, t.EntryIcon(9));
}

TEST_F(ButtonMenuTable, RegisterAddsOnlyPanelsWhoseFileExists)
{
    MenuEntryTable& t = AppMenuEntryTable();
    // Refused with 0, because no such file is in the program folder yet.
    EXPECT_EQ(0, t.Register("Mail", "Mail.ixx", "", 0));
    EXPECT_EQ(0, t.Register("", "Mail.ixx", "", 0));
    PutPanelFile("Mail.ixx");
    EXPECT_EQ(9, t.Register("Mail", "Mail.ixx", "", -2));
    // The same panel in other letter case gets its existing slot back. The entry had no icon file,
    // so this one is taken; the next call finds one chosen and leaves it.
    EXPECT_EQ(9, t.Register("MAIL", "Mail.ixx", "C:\\i.ico", 4));   // takes the first chosen icon
    EXPECT_EQ("C:\\i.ico", t.EntryAt(9)->entryIconFile);
    EXPECT_EQ(9, t.Register("mail", "Mail.ixx", "C:\\other.ico", 1));
    EXPECT_EQ("C:\\i.ico", t.EntryAt(9)->entryIconFile);
    // A fixed entry answers with its own number and needs no file.
    EXPECT_EQ(3, t.Register("最小化", "最小化", "", 0));

    // The file exists, so it is the ending that makes the table refuse it.
    PutPanelFile("x.txt");
    EXPECT_EQ(0, t.Register("x", "x.txt", "", 0));
}

TEST_F(ButtonMenuTable, LookupsCutTheExtensionAndIgnoreLetterCase)
{
    PutPanelFile("メインパネル.ixx");
    PutPanelFile("Work.ixx", "ZentrovaのIniファイル  (Ver3.0)\r\n\r\nPanelTitle=WORK\r\n");
    ResetTable();
    MenuEntryTable& t = AppMenuEntryTable();
    const int main = t.FindEntry("メインパネル");
    ASSERT_GE(main, 9);
    EXPECT_EQ(main, t.FindEntry("メインパネル.ixx"));
    EXPECT_EQ(main, t.FindEntry("メインパネル.IXX"));
    EXPECT_EQ(0, t.FindEntry(""));
    // Cutting the extension leaves an empty name, which matches nothing, not even slot 0.
    EXPECT_EQ(0, t.FindEntry(".ixx"));
    EXPECT_EQ("メインパネル.ixx", t.FileOfName("メインパネル"));
    // The title in the file keeps its letter case when it matches the name.
    EXPECT_EQ("WORK", t.NameOfFile("work.ixx"));
    EXPECT_EQ("", t.NameOfFile("none.ixx"));
    // With true only the fixed entries count as reserved; with false the names of existing panels
    // do too.
    EXPECT_FALSE(t.IsReservedName("Work", true));
    EXPECT_TRUE(t.IsReservedName("work", false));
}

TEST_F(ButtonMenuTable, AnEmptiedSlotKeepsTheNumbersBehindIt)
{
    PutPanelFile("Alpha.ixx");
    PutPanelFile("Work.ixx");
    PutPanelFile("zeta.ixx");
    ResetTable();
    MenuEntryTable& t = AppMenuEntryTable();
    EXPECT_EQ((std::vector<std::string>{"Alpha", "Work", "zeta"}), t.PanelNames());
    const int work = t.FindEntry("Work");
    const int zeta = t.FindEntry("zeta");
    // Fetches the icon while the entry is alive, so the null answer after the removal shows that
    // the slot let go of it.
    ASSERT_NE(nullptr, t.EntryIcon(work));
    int told = 0;
    static int* toldAt;
    // The hook is a lambda without captures, so it counts through a static pointer to this test's
    // local.
    toldAt = &told;
    TestHooks.panelEntriesChanged = [] { ++*toldAt; };

    // Removing empties the slot and does not close the gap. Other code may hold entry numbers, and
    // "zeta" must keep its own.
    t.UpdatePanelEntry(false, "work", "Work.ixx");
    EXPECT_EQ(1, told);
    EXPECT_EQ(nullptr, t.EntryIcon(work));
    EXPECT_EQ("", t.EntryAt(work)->entryName);
    EXPECT_EQ(0, t.FindEntry("WORK"));
    EXPECT_EQ("", t.NameOfFile("Work.ixx"));
    EXPECT_EQ((std::vector<std::string>{"Alpha", "zeta"}), t.PanelNames());
    EXPECT_EQ(zeta, t.FindEntry("zeta"));
    t.UpdatePanelEntry(false, "最小化", "|");   // fixed entries never go
    EXPECT_EQ(3, t.FindEntry("最小化"));

    PutPanelFile("New.ixx");
    t.UpdatePanelEntry(true, "New", "New.ixx");
    // The new panel goes behind "zeta" and not into the slot emptied by "Work". That slot is not
    // used again when "Work" itself returns either; it becomes zeta + 2.
    EXPECT_EQ(zeta + 1, t.FindEntry("New"));
    EXPECT_EQ(kIconNotChosen, t.EntryAt(zeta + 1)->entryIconIndex);
    // A name that went comes back in a new slot.
    t.UpdatePanelEntry(true, "WORK", "Work.ixx");
    EXPECT_EQ(zeta + 2, t.FindEntry("work"));
    EXPECT_EQ("WORK", t.NameOfFile("work.IXX"));
}

TEST_F(ButtonMenuTable, RefreshFollowsTheProgramFolder)
{
    PutPanelFile("a.ixx");
    PutPanelFile("b.ixx");
    PutPanelFile("c.IXX");
    // The ending has to match in full, so this file is no panel, and neither is the folder below
    // that has a panel's name.
    PutPanelFile("d.ixxa");
    PutPanelFile("e.txt");
    std::filesystem::create_directories(root_ + "/zv/folder.ixx");
    ResetTable();
    MenuEntryTable& t = AppMenuEntryTable();
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), t.PanelNames());
    const int b = t.FindEntry("b");

    RemovePanelFile("b.ixx");
    // With false an entry whose file is gone keeps its slot and can still be found, and only the
    // saving leaves it out. With true the entry goes as well.
    t.Refresh(false);
    EXPECT_EQ(b, t.FindEntry("b"));
    // A panel whose file is gone is not saved.
    for (const std::string& line : Saved())
        EXPECT_NE(0u, line.find("b,"));
    t.Refresh(true);
    EXPECT_EQ(0, t.FindEntry("b"));
    EXPECT_EQ((std::vector<std::string>{"a", "c"}), t.PanelNames());
}

TEST_F(ButtonMenuTable, LoadTakesSevenFieldLinesOfPanelsThatExist)
{
    PutPanelFile("Main.ixx");
    PutPanelFile("Other.ixx");
    // Only the first and the fifth line are taken. The others name a panel without a file, have
    // six or eight fields, carry a path in the file name, or repeat "Main", whose first line wins.
    // The line for "最小化" changes the icon of the fixed entry and adds no new one.
    LoadLines({
        "Main,Main.ixx,C:\\icons\\m.ico,4,0,1,1,",
        "Gone,Gone.ixx,,166,1,0,0,",
        "Six,Other.ixx,,166,1,0,",
        "Eight,Other.ixx,,166,1,0,0,0,",
        "最小化,|,C:\\ICONS\\SET.DLL,3,1,0,0,",
        "Evil,..\\Main.ixx,,166,1,0,0,",
        "Main,Main.ixx,,1,1,0,0,",
    });
    MenuEntryTable& t = AppMenuEntryTable();
    const int main = t.FindEntry("Main");
    ASSERT_EQ(9, main);
    EXPECT_EQ("C:\\icons\\m.ico", t.EntryAt(main)->entryIconFile);
    EXPECT_EQ(4, t.EntryAt(main)->entryIconIndex);
    EXPECT_EQ(0, t.EntryAt(main)->keptFlags[0]);
    EXPECT_EQ(1, t.EntryAt(main)->keptFlags[2]);
    EXPECT_EQ(0, t.FindEntry("Gone"));
    EXPECT_EQ(0, t.FindEntry("Six"));
    EXPECT_EQ(0, t.FindEntry("Eight"));
    EXPECT_EQ(0, t.FindEntry("Evil"));
    // Its own two lines were refused for their field counts, so it gets the slot behind "Main" and
    // a standard icon.
    EXPECT_EQ(10, t.FindEntry("Other"));   // added by the rescan
    EXPECT_EQ("C:\\ICONS\\SET.DLL", t.EntryAt(kEntryMinimise)->entryIconFile);
    // Slot 0, eight fixed entries and two panels.
    EXPECT_EQ(11, t.Size());

    std::vector<std::string> saved = Saved();
    EXPECT_EQ("最小化,|,C:\\ICONS\\SET.DLL,3,1,0,0,", saved[kEntryMinimise]);
    EXPECT_EQ("Main,Main.ixx,C:\\icons\\m.ico,4,0,1,1,", saved[9]);
    EXPECT_EQ("Other,Other.ixx,,-2,1,0,0,", saved[10]);

    // Written and read again: the same lines.
    LineList lines;
    lines.Add("[PANEL]");
    // Starts at 1 because element 0 is the header, already added. The closing empty line is part
    // of saved.
    for (std::size_t i = 1; i < saved.size(); ++i)
        lines.Add(saved[i]);
    t.Load("[PANEL]", lines);
    EXPECT_EQ(saved, Saved());
}

TEST_F(ButtonMenuTable, IconsPerEntry)
{
    PutPanelFile("P.ixx");
    ResetTable();
    MenuEntryTable& t = AppMenuEntryTable();
    const int p = t.FindEntry("P");

    // The standard icon of a panel is the default panel icon.
    ASSERT_NE(nullptr, t.EntryIcon(p));
    // The number that the fixed "defpnl" line carries as well.
    EXPECT_EQ(166, t.EntryAt(p)->entryIconIndex);
    EXPECT_TRUE(t.IsStandardIcon(p));
    EXPECT_EQ(t.EntryIcon(p), t.EntryIcon(p));   // cached

    // A chosen icon that does not load now shows the standard one but stays.
    ASSERT_TRUE(t.SetEntryIcon(p, "P", "p.ixx", "E:\\away\\set.dll", 5));
    EXPECT_NE(nullptr, t.EntryIcon(p));
    EXPECT_EQ("E:\\away\\set.dll", t.EntryAt(p)->entryIconFile);
    EXPECT_EQ(5, t.EntryAt(p)->entryIconIndex);

    StandInAllowIconFile("C:\\set.dll");
    ASSERT_TRUE(t.SetEntryIcon(p, "P", "P.ixx", "C:\\set.dll", 2));
    EXPECT_NE(nullptr, t.EntryIcon(p));
    EXPECT_FALSE(t.IsStandardIcon(p));
    // The call is refused when the file does not belong to the slot, when the slot is past the
    // end, and when the icon path has a comma, which would split the saved line into too many
    // fields.
    EXPECT_FALSE(t.SetEntryIcon(p, "P", "Q.ixx", "C:\\set.dll", 2));
    EXPECT_FALSE(t.SetEntryIcon(p + 1, "P", "P.ixx", "C:\\set.dll", 2));
    EXPECT_FALSE(t.SetEntryIcon(p, "P", "P.ixx", "C:\\a,b.dll", 2));

    ASSERT_TRUE(t.SetEntryIcon(kEntryButtonSearch, "ボタン検索", "ボタン検索", "C:\\set.dll", 1));
    // Restoring brings back the number of the fixed line, 215, and the entry counts as standard
    // again.
    EXPECT_TRUE(t.RestoreStandardIcon(kEntryButtonSearch));
    EXPECT_TRUE(t.IsStandardIcon(kEntryButtonSearch));
    EXPECT_EQ(215, t.EntryAt(kEntryButtonSearch)->entryIconIndex);
    EXPECT_FALSE(t.RestoreStandardIcon(kEntryDefaultPanel));

    // A panel whose file went has no icon.
    RemovePanelFile("P.ixx");
    // The entry is still in its slot, so setting an icon succeeds; the missing file only shows
    // when the icon is asked for.
    ASSERT_TRUE(t.SetEntryIcon(p, "P", "P.ixx", "", 0));
    EXPECT_EQ(nullptr, t.EntryIcon(p));

    ButtonRecord button;
    // The button names its entry by number, and the copy takes icon file and index from that slot.
    button.menuEntry = kEntryButtonSearch;
    t.CopyIconToButton(button);
    EXPECT_EQ("", button.iconFile);
    EXPECT_EQ(215, button.iconIndex);
}

TEST_F(ButtonMenuTable, IconNumbersTakeAnyWhiteSpaceBeforeThemAndSaturate)
{
    struct Row {
        const char* text;
        int iconIndex;
    } rows[] = {
        {" \v\t7", 7}, {"+8x", 8}, {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
    };
    for (const Row& row : rows) {
        // The text stands in the fourth field, the icon number. Reading stops at the first
        // character that is no digit, so "+8x" gives 8, and values beyond the int range end at its
        // limits.
        LoadLines({std::string("最小化,|,,") + row.text + ",1,0,0,"});
        const MenuEntryTable& t = AppMenuEntryTable();
        EXPECT_EQ(row.iconIndex, t.EntryAt(t.FindEntry("最小化"))->entryIconIndex) << row.text;
    }
}

TEST_F(ButtonMenuTable, PanelFileNamesMustBePlain)
{
    struct Row {
        const char* name;
        bool safe;
    } rows[] = {
        {"a.ixx", true},
        {"A.IXX", true},
        {"表.ixx", true},          // trail byte 0x5C is no backslash
        {"ソフト一覧.ixx", true},
        {"メ ニ ュ ー.ixx", true},
        {".ixx", false},
        {"a.txt", false},
        {"a.ixx.bak", false},
        {"..\\a.ixx", false},
        {"sub\\a.ixx", false},
        {"sub/a.ixx", false},
        {"C:a.ixx", false},
        {"C:\\zv\\a.ixx", false},
        {"a..ixx", false},
        {"a,b.ixx", false},
        {"a?.ixx", false},
        {"a\t.ixx", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.safe, IsSafePanelFileName(row.name)) << row.name;
    // Each character is harmless and the ending is right, so the length of 304 bytes is what gets
    // the name refused.
    EXPECT_FALSE(IsSafePanelFileName(std::string(300, 'a') + ".ixx"));
}
