// Input histories: the adding rule, the section read with its defaults, the
// program's five lists, and their sections of a real settings file.
#include "input/InputHistories.h"
#include "input/InputHistory.h"

#include "util/Globals.h"
#include "files/SettingsFile.h"

#include "native/FixtureSupport.h"
#include "native/ScratchDrive.h"

#include <gtest/gtest.h>

namespace {

// Puts an empty element in front, because line lists are counted from 1 here and element 0 is not
// used.
std::vector<std::string> Lines(std::initializer_list<std::string> lines)
{
    std::vector<std::string> out(1);
    out.insert(out.end(), lines.begin(), lines.end());
    return out;
}

// Leaves out the unused element 0; the list must have one, or begin() + 1 would be out of range.
std::vector<std::string> EntriesOf(const InputHistory& list)
{
    return std::vector<std::string>(list.Entries().begin() + 1, list.Entries().end());
}

// Configure only sets the rules and the defaults; Reset then fills the list with those defaults,
// so without any it starts empty.
InputHistory List(bool ignoreCase, int maxEntries = 50, int maxLength = 30, const std::string& defaults = "")
{
    InputHistory list;
    list.Configure("[HISTEST]", maxEntries, 0, ignoreCase, maxLength, defaults);
    list.Reset();
    return list;
}

} // namespace

TEST(InputHistory, AddingMovesTheEntryToTheTopAndRefusesWhatCannotBeALine)
{
    // before and after are written with the top entry first. The bytes 95 7C differ from 表 only by
    // 0x20 in the second byte, the distance between a capital and its small letter in ASCII, so
    // folding single bytes carelessly could merge the two. An entry beginning with [ would be
    // taken for the next section header when the file is read.
    struct Row {
        const char* name;
        bool ignoreCase;
        std::vector<std::string> before;
        std::string added;
        bool taken;
        std::vector<std::string> after;
    } rows[] = {
        {"case ignored: the new spelling moves up", true, {"x", "ABC"}, "abc", true, {"abc", "x"}},
        {"case kept: both stay", false, {"x", "ABC"}, "abc", true, {"abc", "x", "ABC"}},
        {"same entry moves up", false, {"a", "b", "c"}, "c", true, {"c", "a", "b"}},
        {"only ASCII letters fold", true, {"Ａ"}, "ａ", true, {"ａ", "Ａ"}},
        {"trail byte is no letter", true, {"表"}, "\x95\x7C", true, {"\x95\x7C", "表"}},
        {"empty", true, {"a"}, "", false, {"a"}},
        {"begins with [", true, {"a"}, "[x", false, {"a"}},
        {"30 bytes fit", true, {}, std::string(30, 'x'), true, {std::string(30, 'x')}},
        {"31 bytes do not", true, {"a"}, std::string(31, 'x'), false, {"a"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        InputHistory list = List(row.ignoreCase);
        // Add puts each entry on top, so adding from the back leaves them in the order written.
        for (auto it = row.before.rbegin(); it != row.before.rend(); ++it)
            ASSERT_TRUE(list.Add(*it));
        // A refused entry must also leave the list as it was, which the next line checks.
        EXPECT_EQ(row.taken, list.Add(row.added));
        EXPECT_EQ(row.after, EntriesOf(list));
    }
}

TEST(InputHistory, AFullListHoldsOneMoreRightAfterAnAddition)
{
    InputHistory list = List(true, 50);
    // After the loop e50 is on top and e1 is at 50.
    for (int i = 1; i <= 50; ++i)
        list.Add("e" + std::to_string(i));
    ASSERT_EQ(50, list.Count());
    // The list is cut to its limit before the new entry goes in, not after. new1 therefore makes
    // 51 and keeps e1; new2 first drops e1, then makes 51 again with e2 at the end.
    list.Add("new1");
    EXPECT_EQ(51, list.Count());
    EXPECT_EQ("e1", list.Entry(51));
    list.Add("new2");
    EXPECT_EQ(51, list.Count());
    EXPECT_EQ("new2", list.Entry(1));
    EXPECT_EQ("e2", list.Entry(51));   // e1 went first
    // This list ignores case, so NEW1 removes new1, and the second call finds nothing left to
    // remove.
    EXPECT_TRUE(list.Remove("NEW1"));
    EXPECT_FALSE(list.Remove("new1"));
    EXPECT_EQ(50, list.Count());
}

TEST(InputHistory, ConfigureClampsItsLimits)
{
    // The entry limit is held to 1 to 200, the length to 1 to 1000, and a negative width hint
    // becomes 0.
    InputHistory list;
    list.Configure("[HISTEST]", 0, -4, true, 5000, "");
    EXPECT_EQ(1, list.MaxEntries());
    EXPECT_EQ(1000, list.MaxLength());
    EXPECT_EQ(0, list.WidthHint());
    list.Configure("[HISTEST]", 900, 0, true, 0, "");
    EXPECT_EQ(200, list.MaxEntries());
    EXPECT_EQ(1, list.MaxLength());
}

TEST(InputHistory, LoadingPutsTheDefaultsAfterTheUsersEntriesInTheirOrder)
{
    InputHistories lists;
    // One list serves all the rows, so each Load must replace what the row before left behind. A
    // row that expects no entries of the user's would otherwise still show 表計算.
    InputHistory& names = lists.Get(HistoryList::PanelName);
    const std::vector<std::string> defaults = {"Windows", "メインパネル", "テキスト", "画像",
                                               "ビデオ", "メール", "サウンド", "ヘルプ"};
    // An entry that is also a default moves to its place among the defaults and takes the
    // default's spelling: windows and Windows in the file both end as the one Windows. The length
    // limit holds for Add, not for entries already in the file, so 40 bytes stay although 30 is
    // the limit.
    struct Row {
        const char* name;
        std::vector<std::string> file;
        std::vector<std::string> users;   // what comes before the defaults
    } rows[] = {
        {"a default first goes last", {"[HISPANMAKE]", "ヘルプ", "表計算", ""}, {"表計算"}},
        {"entries end at a header", {"[HISPANMAKE]", "表計算", "[HISDEFSTYLE]", "x", ""}, {"表計算"}},
        {"header with other case is not the section", {"[hispanmake]", "表計算", ""}, {}},
        {"no section", {"[OPTION]", "1,", ""}, {}},
        {"the first copy of the header counts", {"[HISPANMAKE]", "a", "", "[HISPANMAKE]", "b", ""}, {"a"}},
        {"a long entry from the file stays", {"[HISPANMAKE]", std::string(40, 'L'), ""}, {std::string(40, 'L')}},
        {"a repeated entry is taken once", {"[HISPANMAKE]", "windows", "表計算", "Windows", "表計算", ""}, {"表計算"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> file(1);
        file.insert(file.end(), row.file.begin(), row.file.end());
        // Load reports success even when the file has no such section; the list then holds the
        // defaults alone.
        EXPECT_TRUE(names.Load(file));
        std::vector<std::string> expected = row.users;
        expected.insert(expected.end(), defaults.begin(), defaults.end());
        EXPECT_EQ(expected, EntriesOf(names));
    }
}

TEST(InputHistory, LoadingAFullListKeepsItsFirstEntriesAndTheLastDefault)
{
    InputHistory list = List(true, 3, 30, "d1,d2,d3,");
    // The limit is 3, yet four entries result, as right after an addition. The entries e and f lie
    // beyond the limit and are dropped, and of the defaults only the last one keeps a place.
    list.Load(Lines({"[HISTEST]", "a", "b", "c", "e", "f", ""}));
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c", "d3"}), EntriesOf(list));
    // A default longer than the entries may be is never added.
    InputHistory shortList = List(true, 50, 3, "abcd,ok,");
    shortList.Load(Lines({"[HISTEST]", ""}));
    EXPECT_EQ((std::vector<std::string>{"ok"}), EntriesOf(shortList));
}

TEST(InputHistory, SavedSectionReadsBackTheSame)
{
    // The entries include a backslash, both as a character and as the second byte of 表, so any
    // escaping or byte-wise handling on the way would show.
    InputHistory list = List(false, 50, 30, ".txt,\\windows,");
    list.Add("表\\計");
    list.Add("ABC");
    std::vector<std::string> lines(1);
    lines.push_back("[OTHER]");
    list.Save(lines);
    // Save appends after the lines already present: the header, the entries from the top, then a
    // blank line. Defaults are written like any other entry.
    EXPECT_EQ(Lines({"[OTHER]", "[HISTEST]", "ABC", "表\\計", ".txt", "\\windows", ""}), lines);
    // Needs the same header to find the section and the same defaults to put them in the same
    // order.
    InputHistory again = List(false, 50, 30, ".txt,\\windows,");
    again.Load(lines);
    EXPECT_EQ(EntriesOf(list), EntriesOf(again));
}

TEST(InputHistory, AHeaderOfTwoBytesNeitherLoadsNorSaves)
{
    // A header of only the two brackets names no section. Load returns false and leaves the
    // entries from Reset, and Save writes nothing, so just the unused element 0 remains.
    InputHistory list;
    list.Configure("[]", 50, 0, true, 30, "a,b,");
    list.Reset();
    EXPECT_FALSE(list.Load(Lines({"[]", "x", ""})));
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), EntriesOf(list));
    std::vector<std::string> lines(1);
    list.Save(lines);
    EXPECT_EQ(1u, lines.size());
}

TEST(InputHistory, DefaultsSplitAtCommasUpToFifty)
{
    // A comma ends an item, so the last one does not start another, while an empty item in the
    // middle is kept. Text without a final comma still counts, and a lone comma gives nothing.
    EXPECT_EQ((std::vector<std::string>{"a", "", "表"}), SplitHistoryDefaults("a,,表,"));
    EXPECT_EQ((std::vector<std::string>{"ab"}), SplitHistoryDefaults("ab"));
    EXPECT_TRUE(SplitHistoryDefaults(",").empty());
    std::string many;
    for (int i = 0; i < 60; ++i)
        many += "d" + std::to_string(i) + ",";
    EXPECT_EQ(50u, SplitHistoryDefaults(many).size());
}

TEST(InputHistory, AChosenTextIsCutWithoutHalvingACharacter)
{
    // The limit counts bytes, and 表 takes two: ab表 fills exactly four, while abc表 would need five
    // and loses the whole character.
    InputHistory list = List(true, 50, 4);
    EXPECT_EQ("ab表", list.CutToMaxLength("ab表c"));
    EXPECT_EQ("abc", list.CutToMaxLength("abc表"));   // 表 would end at byte 5
    EXPECT_EQ("abcd", list.CutToMaxLength("abcd"));
}

TEST(InputHistories, TheProgramsListsAreFoundByTheirSections)
{
    InputHistories lists;
    // The rows stand in the order of At, which index follows from 0.
    struct Row {
        HistoryList id;
        const char* section;
        int maxEntries, widthHint, maxLength;
        bool ignoreCase;
        std::size_t defaults;
    } rows[] = {
        {HistoryList::ProgramPath, "[HISRUNFILESELECT]", 50, 0, 256, true, 0},
        {HistoryList::SearchText, "[HISFINDSW]", 50, 120, 32, false, 14},
        {HistoryList::IconSource, "[HISPAGEICON]", 50, 0, 256, true, 0},
        {HistoryList::PanelName, "[HISPANMAKE]", 50, 150, 30, true, 8},
        {HistoryList::DesignName, "[HISDEFSTYLE]", 50, 150, 30, true, 8},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.section);
        InputHistory& list = lists.Get(row.id);
        // Addresses are compared, because Get, Find and At must lead to the same list and not to
        // equal copies.
        EXPECT_EQ(&list, lists.Find(row.section));
        EXPECT_EQ(&list, &lists.At(index++));
        EXPECT_EQ(row.maxEntries, list.MaxEntries());
        EXPECT_EQ(row.widthHint, list.WidthHint());
        EXPECT_EQ(row.maxLength, list.MaxLength());
        EXPECT_EQ(row.ignoreCase, list.IgnoreCase());
        EXPECT_EQ(row.defaults, list.Defaults().size());
        // Nothing has been loaded or reset here, so the lists already hold their defaults once
        // constructed. ProgramPath has none until FindDefaultPrograms has run.
        EXPECT_EQ((int)row.defaults, list.Count());
    }
    // Section names are matched with their case, and an unknown one gives a null pointer that
    // callers must check.
    EXPECT_EQ(nullptr, lists.Find("[hisfindsw]"));
    EXPECT_EQ("\\program files", lists.Get(HistoryList::SearchText).Entry(9));
    EXPECT_EQ("アイコン横文字ﾌﾛｰﾄ", lists.Get(HistoryList::DesignName).Entry(7));
}

TEST(InputHistories, DefaultProgramsAreLookedForInTheWindowsFolderFirst)
{
    ScratchDrive disk;
    // WindowsFolder and SystemFolder are globals shared with other tests. The destructor restores
    // them even when an ASSERT leaves the test early.
    struct KeepFolders {
        std::string windows = WindowsFolder, system = SystemFolder;
        ~KeepFolders()
        {
            WindowsFolder = windows;
            SystemFolder = system;
        }
    } keep;
    WindowsFolder = "C:\\WIN";
    SystemFolder = "C:\\WIN\\sys";
    ASSERT_EQ(0, mkdir(disk.Host("WIN").c_str(), 0700));
    ASSERT_EQ(0, mkdir(disk.Host("WIN/sys").c_str(), 0700));
    // notepad.exe exists only in the system folder, write.exe in both, so the result shows which
    // folder is searched first.
    disk.Put("WIN/sys/notepad.exe", "x");
    disk.Put("WIN/sys/write.exe", "x");
    disk.Put("WIN/write.exe", "x");
    InputHistories lists;
    // This only sets the defaults; ResetAll has to follow to bring them into the list.
    lists.FindDefaultPrograms();
    lists.ResetAll();
    EXPECT_EQ((std::vector<std::string>{"C:\\WIN\\sys\\notepad.exe", "C:\\WIN\\write.exe"}),
              EntriesOf(lists.Get(HistoryList::ProgramPath)));
    // A program found in neither folder is left out.
    SystemFolder = "C:\\none";
    // A second search replaces the earlier defaults, so notepad.exe disappears although it was
    // found before.
    lists.FindDefaultPrograms();
    lists.ResetAll();
    EXPECT_EQ((std::vector<std::string>{"C:\\WIN\\write.exe"}), EntriesOf(lists.Get(HistoryList::ProgramPath)));
}

// The lists as the owners of their sections: a first start writes their
// defaults; a file whose lists lack them gets them once and then stays.
TEST(InputHistories, SettingsFileSectionsStartWithTheDefaultsAndSettle)
{
    // ScreenArea is global; setting it here keeps the result independent of tests that ran
    // earlier.
    SetUsableScreenArea({0, 0, 1280, 994});
    // Runs one start and save: reads the lines into a new SettingsFile, with lists holding the
    // history sections, and returns the text that would be written.
    auto build = [](const std::vector<std::string>& file, InputHistories& lists) {
        SettingsFile settings;
        settings.SetPanelFileTest([](const std::string&) { return true; });
        settings.SetNotifier([](const std::string&) {});
        // The lists must be installed before ReadLines, or their sections would not reach them.
        InstallHistoryOwners(settings, lists);
        FrameSettings frame;
        settings.ReadLines(file, frame);
        std::vector<std::string> out;
        settings.BuildLines(frame, SettingsWriteInput{}, out);
        std::string bytes;
        // Element 0 is the unused one and does not belong in the file.
        for (std::size_t i = 1; i < out.size(); ++i)
            bytes += out[i] + "\r\n";
        return bytes;
    };
    {
        InputHistories lists;
        // Left over from before the read. The count of 8 below shows that reading a file without
        // the section removes it and leaves only the defaults.
        lists.Get(HistoryList::PanelName).Add("前の実行");
        const std::string fresh = build(Lines({}), lists);
        EXPECT_EQ(8, lists.Get(HistoryList::PanelName).Count());
        EXPECT_NE(std::string::npos, fresh.find("\r\n[HISPANMAKE]\r\nWindows\r\nメインパネル\r\nテキスト\r\n画像\r\n"
                                                 "ビデオ\r\nメール\r\nサウンド\r\nヘルプ\r\n\r\n"));
        // A list without entries still writes its header and a blank line.
        EXPECT_NE(std::string::npos, fresh.find("\r\n[HISPAGEICON]\r\n\r\n[HISPANMAKE]\r\n"));
    }
    // Both sections mix entries of the user's with defaults. The search list keeps case, so .TXT
    // is an entry of its own and stays before the default .txt, while \windows goes back among the
    // defaults. In the design list アイコン likewise returns to its place after 文字.
    const std::vector<std::string> old = Lines({kSettingsHeader, "", "", "", "", "", "[STARTFILE]",
                                                "CurrentIni=a.ixx", "", "[HISFINDSW]", "\\windows", ".TXT", "",
                                                "[HISDEFSTYLE]", "表デザイン", "アイコン", ""});
    InputHistories first;
    const std::string once = build(old, first);
    EXPECT_NE(std::string::npos, once.find("\r\n[HISFINDSW]\r\n.TXT\r\n.txt\r\n"));
    EXPECT_NE(std::string::npos, once.find("\\command\r\n\\dos\r\n\r\n"));
    EXPECT_NE(std::string::npos, once.find("\r\n[HISDEFSTYLE]\r\n表デザイン\r\n文字\r\nアイコン\r\n"));
    std::vector<std::string> again(1);
    // Splits the text at CR LF again, keeping blank lines, since they separate the sections. Each
    // line ends in CR LF, so nothing is left over after the last.
    for (std::size_t start = 0, end; (end = once.find("\r\n", start)) != std::string::npos; start = end + 2)
        again.push_back(once.substr(start, end - start));
    // New lists, so the second result depends on the written text alone. Equal text shows that the
    // defaults are not added again and the order no longer changes.
    InputHistories second;
    EXPECT_EQ(once, build(again, second));
}
