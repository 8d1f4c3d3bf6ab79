// The settings file: the frame's sections, sections kept for owners this
// build lacks, round trips, and the files that must never be lost.
#include "files/SettingsFile.h"
#include "files/KeptFile.h"

#include "util/Globals.h"
#include "util/FileIo.h"
#include "util/LineList.h"

#include "native/ScratchDrive.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {


// Settings lines count from 1: element 0 is an empty placeholder, so lines[1] is the first line of
// the file and size() - 1 is the number of lines.
SettingsLines Lines(std::initializer_list<std::string> lines)
{
    SettingsLines out(1);
    out.insert(out.end(), lines.begin(), lines.end());
    return out;
}

std::string Bytes(const SettingsLines& lines)
{
    std::string out;
    // Starts at 1 to leave out the placeholder, which would otherwise put an empty line before the
    // header.
    for (std::size_t i = 1; i < lines.size(); ++i)
        out += lines[i] + "\r\n";
    return out;
}

// The head of a settings file, up to (not including) the given section.
SettingsLines Head()
{
    // The positions matter, because tests replace lines by index: 1 is the header, 5 the caption
    // colours, 7 [STARTFILE], 8 its only entry and 9 the empty line that ends the section.
    // Sections added with With() begin at 10.
    return Lines({kSettingsHeader, "", "[AppDefFontData]:;|@|;:メイリオ:;|@|;:10000:;|@|;:", "",
                  "[ComWndFocusColor]:;|#|;:255:;|#|;:16777215:;|#|;:", "", "[STARTFILE]",
                  "CurrentIni=00000000.ixx", ""});
}

// Takes the lines by value, so the caller's list stays as it was. The added lines bring no
// placeholder of their own.
SettingsLines With(SettingsLines lines, std::initializer_list<std::string> more)
{
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// A settings file that accepts every panel name.
struct Fixture {
    SettingsFile file;
    FrameSettings frame;
    // Messages meant for the user land here instead of on the screen, so a test can count them and
    // search their text.
    std::vector<std::string> told;
    Fixture()
    {
        file.SetPanelFileTest([](const std::string&) { return true; });
        // The notifier holds this fixture's address, so a Fixture must not be copied or moved
        // while its file is in use.
        file.SetNotifier([this](const std::string& text) { told.push_back(text); });
        // A fixed screen of 1280 x 994 makes the clamped rectangles the same on every machine.
        SetUsableScreenArea({0, 0, 1280, 994});
        // The caption colours are globals. Setting them for each fixture keeps one table row or
        // test from passing its colours to the next.
        CaptionColor = 0x0000FF;
        CaptionTextColor = 0xFFFFFF;
    }
};

// An owner that holds its section's lines, dropping those it is told to.
struct ListOwner {
    std::string header;
    SettingsLines held;
    std::string refuse;   // lines beginning with this are dropped
    // Both callbacks refer to this object, so the ListOwner must stay in place for as long as the
    // SettingsFile may call them.
    SettingsOwner Owner()
    {
        SettingsOwner owner;
        owner.read = [this](const SettingsLines& lines) {
            // A new read replaces the old lines, so a missing section leaves the list empty rather
            // than stale.
            held.clear();
            // 0 can mean "not found" because index 0 is the placeholder and never a header. The
            // loop stops at the first match, compared with case.
            int at = 0;
            for (int i = 1; i < (int)lines.size() && !at; ++i)
                if (lines[i] == header)
                    at = i;
            // The section ends at an empty line or at a '[' in the first column. A '[' further
            // along a line is plain data, as in the [OUTSW] line of the round trip test. The test
            // for empty has to come before lines[i][0].
            for (int i = at + 1; at && i < (int)lines.size() && !lines[i].empty() && lines[i][0] != '['; ++i)
                if (refuse.empty() || lines[i].compare(0, refuse.size(), refuse) != 0)
                    held.push_back(lines[i]);
            // A dropped line still counts as a successful read, so a damaged flag set in that case
            // cannot stem from this return value.
            return true;
        };
        owner.write = [this](SettingsLines& lines) {
            lines.push_back(header);
            lines.insert(lines.end(), held.begin(), held.end());
            // The empty line closes the section; without it the next section would follow directly
            // on these lines.
            lines.push_back("");
            return true;
        };
        // True for this write: it only adds at the end and leaves the lines already there alone.
        owner.writeOnlyAppends = true;
        return owner;
    }
};

} // namespace

TEST(SettingsFile, OptionLineTakesPositionsByItsLength)
{
    // Only values followed by a comma count. This line has 23, and the count decides how far the
    // line is read: 23 gives all positions, 22 only the first ten, 8 the first eight, while 7 or
    // 24 change nothing. Without its last comma "1,1,1,0,0,1,30" has just 6 values and is ignored
    // as well.
    const std::string v23 = "1,1,1,0,0,1,30,1,1,2,0,0,0,1,0,1,1,12,7,6,5,4,3,";
    struct Row {
        const char* name;
        std::string line;
        // Expected results by position, counted from 0: minimize is 1, items 6, sort 7,
        // openAtMouse 8, keptChoice 9, keptNumber 17 and kept0 18. An ignored line shows the
        // defaults 48 for items and 9 for keptNumber. The low end of items is no plain clamp: 11
        // becomes 12, but 5 and -99999999999 become 20.
        int minimize, items, sort, openAtMouse, keptChoice, startMinimized, keptNumber, kept0;
    } rows[] = {
        {"23 values set all", v23, 1, 30, 1, 1, 2, 1, 12, 7},
        {"22 values stop at 10", "1,1,1,0,0,1,30,1,1,2,0,0,0,1,0,1,1,12,7,6,5,4,", 1, 30, 1, 1, 2, 0, 9, 0},
        {"8 values stop at 8", "1,1,1,0,0,1,30,1,", 1, 30, 1, 0, 0, 0, 9, 0},
        {"7 values change nothing", "1,1,1,0,0,1,30,", 0, 48, 0, 0, 0, 0, 9, 0},
        {"24 values change nothing", v23 + "9,", 0, 48, 0, 0, 0, 0, 9, 0},
        {"text behind the last comma is no value", "1,1,1,0,0,1,30", 0, 48, 0, 0, 0, 0, 9, 0},
        {"items 5 read as 20", "0,1,0,0,0,0,5,0,", 1, 20, 0, 0, 0, 0, 9, 0},
        {"items 60 read as 48", "0,1,0,0,0,0,60,0,", 1, 48, 0, 0, 0, 0, 9, 0},
        {"items 11 read as 12", "0,1,0,0,0,0,11,0,", 1, 12, 0, 0, 0, 0, 9, 0},
        {"sort 2 and three-way 7", "0,1,0,0,0,0,20,2,0,7,", 1, 20, 0, 0, 2, 0, 9, 0},
        {"small number 17 reads as 9", "0,1,0,0,0,0,20,0,0,0,0,0,0,0,0,0,0,17,0,0,0,0,0,", 1, 20, 0, 0, 0, 0, 9, 0},
        {"numbers past the int range saturate", "0,99999999999999999999,0,0,0,0,-99999999999,0,", INT_MAX, 20,
         0, 0, 0, 0, 9, 0},
        {"and below it", "0,-99999999999,0,0,0,0,48,0,", INT_MIN, 48, 0, 0, 0, 0, 9, 0},
        {"spaces and tabs before a number", "0, \t1,0,0,0,0,\t 30,0,", 1, 30, 0, 0, 0, 0, 9, 0},
        {"other white space is no blank", "0,\v1,0,0,0,0,48,0,", 0, 48, 0, 0, 0, 0, 9, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new fixture for each row, because rows for ignored lines expect untouched defaults.
        Fixture f;
        // The section holds two lines, first the numbers and then the mark with its flags; here
        // the second one is the same in every row.
        f.file.ReadLines(With(Head(), {"[OPTION]", row.line, "◆,11000000,,,s5,", ""}), f.frame);
        EXPECT_EQ(row.minimize, f.frame.options.MinimizeAfterRun);
        EXPECT_EQ(row.items, f.frame.options.PanelMenuItems);
        EXPECT_EQ(row.sort, f.frame.options.SortInputHistory);
        EXPECT_EQ(row.openAtMouse, f.frame.options.OpenAtMouse);
        EXPECT_EQ(row.keptChoice, f.frame.options.keptChoice);
        EXPECT_EQ(row.startMinimized, f.frame.options.StartMinimized);
        EXPECT_EQ(row.keptNumber, f.frame.options.keptNumber);
        EXPECT_EQ(row.kept0, f.frame.options.kept[0]);
    }
}

TEST(SettingsFile, OptionLineTwoMarkAndMenuButtonFlags)
{
    struct Row {
        const char* name;
        std::string line;
        // Mark and flags are judged apart: "*" is refused and ◆ stays, yet the flags of the same
        // line are taken. Flags are read character by character, anything but '0' as 1, and filled
        // up with 0 to eight: "1x0a" gives 1101 and then 0000. Flags that do not begin with 1
        // leave the default 11000000.
        std::string mark, flags;
    } rows[] = {
        {"both taken", "★,10101111,,,s5,", "★", "10101111"},
        {"single-byte mark ignored", "*,11000000,,,s5,", "◆", "11000000"},
        {"any non-zero counts as set", "★,1x0a,,,s5,", "★", "11010000"},
        {"short flags: the rest stays 0", "◆,101,,,s5,", "◆", "10100000"},
        {"flags must begin with 1", "◆,01111111,,,s5,", "◆", "11000000"},
        {"empty flags kept", "◆,,,,s5,", "◆", "11000000"},
        {"four values: line ignored", "★,10000000,,s5,", "◆", "11000000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f;
        f.file.ReadLines(With(Head(), {"[OPTION]", "0,0,0,0,0,0,48,0,", row.line, ""}), f.frame);
        EXPECT_EQ(row.mark, f.frame.PanelButtonMark);
        EXPECT_EQ(row.flags, f.frame.NewPanelMenuButtons);
    }
}

TEST(SettingsFile, FoldersColoursAndRectangles)
{
    struct Row {
        const char* name;
        // Built with Lines(), so element 0 is a placeholder here too and is skipped when the row
        // is joined to the head.
        SettingsLines sections;
        std::string exeFolder;
        // Taken from positions 4 and 5 of the [SCREENSW] line, where 99999999 is cut to 0xFFFFFF.
        // A result of 0 means "not set" and leaves the defaults 0x0000FF and 0x606060.
        unsigned long current, all;
        // All zero where the rectangle is ignored. In the clamped row left goes from 1200 to 980,
        // which is 300 short of the screen width 1280, and top from -40 to 0; right and bottom
        // stay, although 1600 lies outside the screen.
        ScreenRect bigText;
        unsigned long caption;
    } rows[] = {
        {"drive folder taken", Lines({"[DLGEXEFOLDER]", "D:\\表\\ソフト"}), "D:\\表\\ソフト", 0x0000FF, 0x606060, {}, 255},
        {"folder without drive ignored", Lines({"[dlgexefolder]", "tools\\bin"}), "C:\\WINDOWS", 0x0000FF, 0x606060, {}, 255},
        {"missing folder line ignored", Lines({"[DLGEXEFOLDER]"}), "C:\\WINDOWS", 0x0000FF, 0x606060, {}, 255},
        {"no drive letter before :\\", Lines({"[DLGEXEFOLDER]", "[:\\tools"}), "C:\\WINDOWS", 0x0000FF, 0x606060,
         {}, 255},
        {"screen line of 8 values", Lines({"[SCREENSW]", "0,0,0,0,123,99999999,0,0,"}), "C:\\WINDOWS", 123, 0xFFFFFF,
         {}, 255},
        // Written as 0, a colour clamped to 0 would read as "not set" next time.
        {"clamped to 0 is not set", Lines({"[SCREENSW]", "0,0,0,0,-1,-5,0,0,"}), "C:\\WINDOWS", 0x0000FF, 0x606060,
         {}, 255},
        {"zeros keep the colours", Lines({"[SCREENSW]", "0,0,0,0,0,0,0,0,"}), "C:\\WINDOWS", 0x0000FF, 0x606060, {}, 255},
        {"seven values change nothing", Lines({"[SCREENSW]", "0,0,0,0,123,456,0,"}), "C:\\WINDOWS", 0x0000FF, 0x606060, {}, 255},
        {"big text 200 wide ignored", Lines({"[CBigText]", "10,10,210,110,"}), "C:\\WINDOWS", 0x0000FF, 0x606060, {}, 255},
        {"big text clamped into the screen", Lines({"[CBigText]", "1200,-40,1600,60,"}), "C:\\WINDOWS", 0x0000FF,
         0x606060, {980, 0, 1600, 60}, 255},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f;
        // Set before the read, so that a refused folder shows as this value left in place.
        f.frame.ExeDialogFolder = "C:\\WINDOWS";
        SettingsLines lines = Head();
        // begin() + 1 skips the placeholder; an extra empty line after the head would otherwise
        // come in.
        lines.insert(lines.end(), row.sections.begin() + 1, row.sections.end());
        lines.push_back("");
        f.file.ReadLines(lines, f.frame);
        EXPECT_EQ(row.exeFolder, f.frame.ExeDialogFolder);
        EXPECT_EQ(row.current, f.frame.CurrentOutlineColour);
        EXPECT_EQ(row.all, f.frame.FreeOutlineColour);
        ScreenRect r = f.frame.DialogRect(DialogRectId::LongTextDialog);
        EXPECT_EQ(row.bigText.left, r.left);
        EXPECT_EQ(row.bigText.top, r.top);
        EXPECT_EQ(row.bigText.right, r.right);
        EXPECT_EQ(row.bigText.bottom, r.bottom);
        // None of these sections touches the caption colour: 255 is the value in both the fixture
        // and the head.
        EXPECT_EQ(row.caption, CaptionColor);
    }
}

TEST(SettingsFile, CaptionLineNeedsExactlyThreeParts)
{
    struct Row {
        const char* name;
        std::string line;
        // A line is taken only with the exact key, two values and a closing separator. Then -4
        // becomes 0 and 99999999 becomes 0xFFFFFF; otherwise the colours of the fixture remain.
        unsigned long caption, text;
    } rows[] = {
        {"taken and clamped", "[ComWndFocusColor]:;|#|;:-4:;|#|;:99999999:;|#|;:", 0, 0xFFFFFF},
        {"a fourth part", "[ComWndFocusColor]:;|#|;:1:;|#|;:2:;|#|;:3:;|#|;:", 0x0000FF, 0xFFFFFF},
        {"lower-case key", "[comwndfocuscolor]:;|#|;:1:;|#|;:2:;|#|;:", 0x0000FF, 0xFFFFFF},
        {"no closing separator", "[ComWndFocusColor]:;|#|;:1:;|#|;:2", 0x0000FF, 0xFFFFFF},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f;
        SettingsLines lines = Head();
        // Index 5 is the caption line of Head(). Replacing it also removes the head's own colours,
        // so they cannot hide a refused line.
        lines[5] = row.line;
        f.file.ReadLines(lines, f.frame);
        EXPECT_EQ(row.caption, CaptionColor);
        EXPECT_EQ(row.text, CaptionTextColor);
    }
}

TEST(SettingsFile, StartListTakesPlainExistingPanelNames)
{
    Fixture f;
    f.file.SetPanelFileTest([](const std::string& name) { return name != "gone.ixx"; });
    SettingsLines lines = Lines({kSettingsHeader, "", "", "", "", "", "[STARTFILE]"});
    for (int i = 0; i < 35; ++i)
        lines.push_back("CurrentIni=p" + std::to_string(i) + ".ixx");
    // Put in front of p0. Six of the seven fail: one missing file, three with a path, one with
    // another ending and one with another key. In Shift-JIS the second byte of 表 is 0x5C, the code
    // of the backslash, and the name must still count as plain.
    lines.insert(lines.begin() + 8, {"CurrentIni=gone.ixx", "CurrentIni=..\\up.ixx", "CurrentIni=C:\\x.ixx",
                                     "CurrentIni=a/b.ixx", "CurrentIni=notes.txt", "Other=q.ixx",
                                     "CurrentIni=表示.ixx"});
    lines.push_back("");
    SettingsReadResult r = f.file.ReadLines(lines, f.frame);
    ASSERT_TRUE(r.ok);
    // The list stops at 30 names: 表示 and p0 to p28, with p29 to p34 left out. ASSERT keeps the
    // index 29 below from running past a shorter list.
    ASSERT_EQ(30u, r.startList.size());
    EXPECT_EQ("表示.ixx", r.startList[0]);
    EXPECT_EQ("p0.ixx", r.startList[1]);
    EXPECT_EQ("p28.ixx", r.startList[29]);
}

TEST(SettingsFile, EmptyStartListFallsBackToHistoryThenDefault)
{
    struct Row {
        const char* name;
        // History entries have no ending; ".ixx" is added before the file is looked for, so "メール"
        // becomes "メール.ixx". "..\\evil" has to fail for its path, since the file test refuses only
        // "gone.ixx".
        SettingsLines history;
        std::string first;
    } rows[] = {
        {"first existing of five", Lines({"[PNLHISTRY]", "gone", "..\\evil", "メール", "x"}), "メール.ixx"},
        {"only five are looked at", Lines({"[PNLHISTRY]", "gone", "gone", "gone", "gone", "gone", "x"}), "00000000.ixx"},
        {"history header is case-sensitive", Lines({"[pnlhistry]", "メール"}), "00000000.ixx"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f;
        f.file.SetPanelFileTest([](const std::string& name) { return name != "gone.ixx"; });
        SettingsLines lines = Head();
        // The only start entry now names a missing file, which leaves the start list empty and
        // brings the fallback into play.
        lines[8] = "CurrentIni=gone.ixx";
        lines.insert(lines.end(), row.history.begin() + 1, row.history.end());
        lines.push_back("");
        SettingsReadResult r = f.file.ReadLines(lines, f.frame);
        // One panel only, even though "x" further down the first history would pass too.
        ASSERT_EQ(1u, r.startList.size());
        EXPECT_EQ(row.first, r.startList[0]);
    }
}

TEST(SettingsFile, PanelHistoryHoldsOneMoreThanItsMaximum)
{
    // Starts with the placeholder at index 0, so the newest entry is history[1] and the count is
    // size() - 1.
    std::vector<std::string> history{""};
    for (int i = 1; i <= 49; ++i)
        ASSERT_TRUE(AddToPanelHistory(history, "p" + std::to_string(i)));
    EXPECT_EQ(49u, history.size() - 1);
    EXPECT_EQ("p49", history[1]);
    // The list is full at 49, so each further new name pushes one out.
    AddToPanelHistory(history, "p50");
    EXPECT_EQ(49u, history.size() - 1);
    AddToPanelHistory(history, "P10");   // case ignored: moves to the front
    EXPECT_EQ(49u, history.size() - 1);
    // The entry takes the new spelling as well as the first place.
    EXPECT_EQ("P10", history[1]);
    // A name that begins with '[' would look like a section header when the file is read again.
    EXPECT_FALSE(AddToPanelHistory(history, "[x"));
    EXPECT_FALSE(AddToPanelHistory(history, std::string(251, 'a')));
    // Case is ignored here as well: "p10" removes the entry now spelled "P10".
    EXPECT_TRUE(RemoveFromPanelHistory(history, "p10"));
    EXPECT_EQ(48u, history.size() - 1);
}

TEST(SettingsFile, HeadersOfListsCompareWithCaseOthersWithout)
{
    Fixture f;
    ListOwner finder{"[HISFINDSW]"};
    f.file.SetOwner("[HISFINDSW]", finder.Owner());
    f.file.ReadLines(With(Head(), {"[option]", "1,0,0,0,0,0,48,0,", "◆,11000000,,,s5,", "", "[hisfindsw]", ".txt",
                                   ""}),
                     f.frame);
    // "[option]" was recognised, since the first value of its line arrived.
    EXPECT_EQ(1, f.frame.options.SwitchPanels);
    EXPECT_TRUE(finder.held.empty());
    // The lower-case section is not the history, but it is not lost either.
    SettingsLines out;
    ASSERT_TRUE(f.file.BuildLines(f.frame, {}, out));
    std::string text = Bytes(out);
    EXPECT_NE(std::string::npos, text.find("\r\n[hisfindsw]\r\n.txt\r\n"));
    // The owner also writes its own section, with no lines in it, so both spellings stand side by
    // side in the file.
    EXPECT_NE(std::string::npos, text.find("\r\n[HISFINDSW]\r\n\r\n"));
}

// A full file as the program writes it, every section filled, with
// double-byte names and paths whose trail bytes are separators.
TEST(SettingsFile, WrittenFileReadsBackToTheSameStateAndBytes)
{
    ListOwner designs{"[DEFDESIGN]"}, outsw{"[OUTSW]"}, history{"[HISRUNFILESELECT]"};
    Fixture a;
    a.file.SetOwner("[DEFDESIGN]", designs.Owner());
    a.file.SetOwner("[OUTSW]", outsw.Owner());
    a.file.SetOwner("[HISRUNFILESELECT]", history.Owner());
    designs.held = {"?表計算", "*0,0,200,400,2,1,2,26,5,400,0,0,0,0,0,12,2,0,12632256,0,16777215,8421504,0,6356960,"
                               "255,16777215,32896,0,8454016,0,16777215,32768,"};
    outsw.held = {"2,メモ帳,C:\\WINDOWS\\Notepad.exe,,5,0,,0,0,0,0,0,0,12632256,0,16777215,8421504,[18]★,"
                  "[19]OutSwData-->,2,2,2,1,1,0,3125,3922,65280,0,<--DataEnd[30],"};
    history.held = {"C:\\ソフト\\表.exe"};
    FrameSettings& s = a.frame;
    s.options.SwitchPanels = 1;
    s.options.PanelMenuItems = 30;
    s.options.keptChoice = 2;
    s.options.StartMinimized = 1;
    s.options.keptNumber = 12;
    // A negative number, to show that the sign survives writing and reading.
    s.options.kept[4] = -7;
    s.PanelButtonMark = "★";
    s.NewPanelMenuButtons = "10110000";
    s.ExeDialogFolder = "C:\\表\\";
    s.FileDialogFolder = "D:\\ソ";
    s.CurrentOutlineColour = 0x123456;
    s.DialogRect(DialogRectId::ButtonSearchDialog) = {10, 20, 410, 320};
    s.DialogRect(DialogRectId::StandardFontDialog) = {0, 0, 700, 500};
    // Fixture b sets this global back to 0x0000FF when it is built, so finding 0x00FF00 after the
    // read proves that it came from the lines.
    CaptionColor = 0x00FF00;
    SettingsWriteInput in;
    in.startList = {"メインパネル.ixx", "表.ixx"};
    in.openPanels = in.startList;
    in.frameWindowRect = {5100, 5100, 5250, 5125};
    SettingsLines first;
    ASSERT_TRUE(a.file.BuildLines(s, in, first));

    Fixture b;
    ListOwner designs2{"[DEFDESIGN]"}, outsw2{"[OUTSW]"}, history2{"[HISRUNFILESELECT]"};
    b.file.SetOwner("[DEFDESIGN]", designs2.Owner());
    b.file.SetOwner("[OUTSW]", outsw2.Owner());
    b.file.SetOwner("[HISRUNFILESELECT]", history2.Owner());
    // Starts as true, so the false expected below must have been set by ReadLines.
    bool damaged = true;
    SettingsReadResult r = b.file.ReadLines(first, b.frame, &damaged);
    EXPECT_FALSE(damaged);
    EXPECT_EQ(in.startList, r.startList);
    EXPECT_EQ(1, b.frame.options.SwitchPanels);
    EXPECT_EQ(30, b.frame.options.PanelMenuItems);
    EXPECT_EQ(2, b.frame.options.keptChoice);
    EXPECT_EQ(1, b.frame.options.StartMinimized);
    EXPECT_EQ(12, b.frame.options.keptNumber);
    EXPECT_EQ(-7, b.frame.options.kept[4]);
    EXPECT_EQ("★", b.frame.PanelButtonMark);
    EXPECT_EQ("10110000", b.frame.NewPanelMenuButtons);
    EXPECT_EQ("C:\\表\\", b.frame.ExeDialogFolder);
    EXPECT_EQ("D:\\ソ", b.frame.FileDialogFolder);
    EXPECT_EQ(0x123456u, b.frame.CurrentOutlineColour);
    EXPECT_EQ(410, b.frame.DialogRect(DialogRectId::ButtonSearchDialog).right);
    EXPECT_EQ(700, b.frame.DialogRect(DialogRectId::StandardFontDialog).right);
    EXPECT_EQ(0x00FF00u, CaptionColor);
    // The panels come back without their ending and with the last one first, because each name
    // added goes to the front.
    EXPECT_EQ((std::vector<std::string>{"", "表", "メインパネル"}), b.frame.PanelHistory);
    EXPECT_EQ(designs.held, designs2.held);
    EXPECT_EQ(outsw.held, outsw2.held);
    EXPECT_EQ(history.held, history2.held);

    SettingsLines second;
    // The same input names the same panels again. They only move to the front in the same order,
    // so the history and with it the bytes do not change.
    ASSERT_TRUE(b.file.BuildLines(b.frame, in, second));
    EXPECT_EQ(Bytes(first), Bytes(second));
}

TEST(SettingsFile, SectionsWithoutOwnerAndUnknownSectionsComeBackUnchanged)
{
    Fixture f;
    SettingsLines lines = With(Head(), {"[EXTTABLE]", "txt", "C:\\表\\edit.exe", "", "[HISPANMAKE]", "メール", "",
                                        "[FUTURE]", "a=1", "b=2", "", "[FONTSET]", "150202", ""});
    bool damaged = true;
    f.file.ReadLines(lines, f.frame, &damaged);
    EXPECT_FALSE(damaged);
    SettingsLines out;
    ASSERT_TRUE(f.file.BuildLines(f.frame, {}, out));
    std::string text = Bytes(out);
    // Each part begins with the line end before the header and closes with an empty line, so it
    // matches only a whole section with nothing added or lost.
    for (const char* part : {"\r\n[EXTTABLE]\r\ntxt\r\nC:\\表\\edit.exe\r\n\r\n", "\r\n[HISPANMAKE]\r\nメール\r\n\r\n",
                             "\r\n[FONTSET]\r\n150202\r\n\r\n", "\r\n[FUTURE]\r\na=1\r\nb=2\r\n\r\n"})
        EXPECT_NE(std::string::npos, text.find(part)) << part;
    // Unknown sections follow the known ones.
    EXPECT_LT(text.find("[FONTSET]"), text.find("[FUTURE]"));
}

// Many panels, free buttons and designs grow a file far past 2000 lines;
// all of it must come back.
TEST(SettingsFile, FileLongerThan2000LinesComesBackWhole)
{
    Fixture f;
    ListOwner outsw{"[OUTSW]"};
    f.file.SetOwner("[OUTSW]", outsw.Owner());
    SettingsLines lines = With(Head(), {"[DEFDESIGN]"});
    for (int i = 0; i < 1500; ++i) {
        lines.push_back("?d" + std::to_string(i));
        lines.push_back("*0,");
    }
    lines.push_back("");
    lines.push_back("[OUTSW]");
    for (int i = 0; i < 800; ++i)
        lines.push_back("2,b" + std::to_string(i) + ",C:\\x.exe,");
    lines.push_back("");
    lines.push_back("[HISFINDSW]");
    lines.push_back(".last");
    lines.push_back("");
    f.file.ReadLines(lines, f.frame);
    EXPECT_EQ(800u, outsw.held.size());
    SettingsLines out;
    ASSERT_TRUE(f.file.BuildLines(f.frame, {}, out));
    std::string text = Bytes(out);
    EXPECT_NE(std::string::npos, text.find("?d1499\r\n*0,\r\n\r\n"));
    EXPECT_NE(std::string::npos, text.find("2,b799,C:\\x.exe,\r\n\r\n"));
    EXPECT_NE(std::string::npos, text.find("[HISFINDSW]\r\n.last\r\n"));
}

TEST(SettingsFile, LinesThatCannotBeKeptMarkTheFileDamaged)
{
    struct Row {
        const char* name;
        // Damaged means that something in the file would be lost on the next write: a line the
        // owner dropped, lines after the empty line that ends a section, or a second section of
        // the same name in any case. An empty file has nothing to lose and counts as undamaged.
        SettingsLines lines;
        bool damaged;
    } rows[] = {
        {"clean", With(Head(), {"[OUTSW]", "2,a,", ""}), false},
        {"owner dropped a line", With(Head(), {"[OUTSW]", "2,a,", "bad", ""}), true},
        {"lines behind an empty line", With(Head(), {"[OUTSW]", "2,a,", "", "2,b,", ""}), true},
        {"a section twice", With(Head(), {"[OUTSW]", "2,a,", "", "[outsw]", "2,b,", ""}), true},
        {"no start list", Lines({kSettingsHeader, "", "", "", "", "", "[OPTION]"}), true},
        {"not a settings file", Lines({"\xEF\xBB\xBF" + std::string(kSettingsHeader), "", "", "", "", "", "[STARTFILE]"}),
         true},
        {"too short", Lines({kSettingsHeader, "", "[STARTFILE]"}), true},
        {"empty", Lines({}), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f;
        // The third member makes this owner drop lines that begin with "bad".
        ListOwner outsw{"[OUTSW]", {}, "bad"};
        f.file.SetOwner("[OUTSW]", outsw.Owner());
        // Starts as the opposite of the expected value, so a ReadLines that leaves the flag alone
        // fails in every row.
        bool damaged = !row.damaged;
        SettingsReadResult r = f.file.ReadLines(row.lines, f.frame, &damaged);
        EXPECT_EQ(row.damaged, damaged);
        // Damage does not stop the start: the read still succeeds and names at least one panel to
        // open.
        EXPECT_TRUE(r.ok);
        EXPECT_FALSE(r.startList.empty());
    }
}

TEST(SettingsFile, RejectedFileIsKeptBesideTheNewOneAndTheUserToldOnce)
{
    ScratchDrive drive;
    // The three bytes in front of the header are enough to make the first line differ, so a file
    // that is otherwise complete is rejected.
    const std::string old = "\xEF\xBB\xBF" + Bytes(With(Head(), {"[OUTSW]", "2,keep me,", ""}));
    drive.Put("Zentrova.INI", old);
    Fixture f;
    SettingsReadResult r = f.file.Read("C:\\Zentrova.INI", f.frame);
    // A rejected file counts as a first start with the default panel, though the file does exist.
    EXPECT_TRUE(r.firstStart);
    EXPECT_EQ((std::vector<std::string>{"00000000.ixx"}), r.startList);
    EXPECT_EQ("C:\\Zentrova.INI.bak", r.backupPath);
    EXPECT_EQ(old, drive.Get("Zentrova.INI.bak"));
    ASSERT_EQ(1u, f.told.size());
    EXPECT_NE(std::string::npos, f.told[0].find("Zentrova.INI.bak"));

    ASSERT_TRUE(f.file.Write("C:\\Zentrova.INI", f.frame, {}));
    // Position 0 means the new file begins with the header itself, with nothing in front of it.
    EXPECT_EQ(0u, drive.Get("Zentrova.INI").find(kSettingsHeader));
    EXPECT_EQ(old, drive.Get("Zentrova.INI.bak"));

    // The file the program wrote is taken as it is: no second copy, no word.
    Fixture g;
    r = g.file.Read("C:\\Zentrova.INI", g.frame);
    EXPECT_FALSE(r.firstStart);
    EXPECT_TRUE(r.backupPath.empty());
    EXPECT_TRUE(g.told.empty());
    EXPECT_FALSE(drive.Has("Zentrova.INI.bak2"));

    // A second rejected file never replaces the first copy.
    drive.Put("Zentrova.INI", "garbage\x01\x02");
    Fixture h;
    r = h.file.Read("C:\\Zentrova.INI", h.frame);
    // The name .bak is taken by the first copy, so the next free name is used.
    EXPECT_EQ("C:\\Zentrova.INI.bak2", r.backupPath);
    EXPECT_EQ(old, drive.Get("Zentrova.INI.bak"));
}

TEST(SettingsFile, MissingFileIsAFirstStartWithoutWord)
{
    ScratchDrive drive;
    Fixture f;
    SettingsReadResult r = f.file.Read("C:\\Zentrova.INI", f.frame);
    // Unlike a rejected file, a missing one leaves nothing to rescue, so there is no message.
    EXPECT_TRUE(r.missing);
    EXPECT_TRUE(r.firstStart);
    EXPECT_TRUE(f.told.empty());
    ASSERT_TRUE(f.file.Write("C:\\Zentrova.INI", f.frame, {}));
    EXPECT_EQ(0u, drive.Get("Zentrova.INI").find(std::string(kSettingsHeader) + "\r\n"));
}

TEST(SettingsFile, UnreadableFileIsNeverWrittenOver)
{
    ScratchDrive drive;
    // A folder in the file's place exists but cannot be read as a file.
    ASSERT_EQ(0, mkdir(drive.Host("Zentrova.INI").c_str(), 0755));
    // With a file inside, the folder cannot be removed or replaced by a plain rename or rmdir, and
    // its bytes show afterwards that nothing was touched.
    drive.Put("Zentrova.INI/inside", "x");
    Fixture f;
    SettingsReadResult r = f.file.Read("C:\\Zentrova.INI", f.frame);
    EXPECT_TRUE(r.unreadable);
    // The user hears of it once, as the file is there but its settings are not in use.
    EXPECT_EQ(1u, f.told.size());
    EXPECT_FALSE(f.file.Write("C:\\Zentrova.INI", f.frame, {}));
    EXPECT_EQ("x", drive.Get("Zentrova.INI/inside"));
}

TEST(SettingsFile, FailedWriteLeavesThePreviousFile)
{
    ScratchDrive drive;
    const std::string before = Bytes(With(Head(), {"[FUTURE]", "x", ""}));
    drive.Put("Zentrova.INI", before);
    Fixture f;
    f.file.Read("C:\\Zentrova.INI", f.frame);
    fileio::FailWritesAfter(100);
    // EXPECT and not ASSERT: an ASSERT would leave the test here and skip the call below, and the
    // write failures would carry over into later tests.
    EXPECT_FALSE(f.file.Write("C:\\Zentrova.INI", f.frame, {}));
    fileio::FailWritesAfter(-1);
    EXPECT_EQ(before, drive.Get("Zentrova.INI"));
}

TEST(SettingsFile, VitalOwnerFailures)
{
    Fixture f;
    SettingsOwner failing;
    // Both directions fail, so one owner serves to test reading and writing.
    failing.read = [](const SettingsLines&) { return false; };
    failing.write = [](SettingsLines&) { return false; };
    ASSERT_TRUE(f.file.SetOwner("[EXTTABLE]", failing));
    // [OPTION] belongs to the frame, so no outside owner is accepted for it.
    EXPECT_FALSE(f.file.SetOwner("[OPTION]", failing));
    // A failure of the [EXTTABLE] owner stops the whole read, and below it also stops the building
    // of the lines.
    EXPECT_FALSE(f.file.ReadLines(Head(), f.frame).ok);
    SettingsLines out;
    EXPECT_FALSE(f.file.BuildLines(f.frame, {}, out));
    // Other owners may fail without stopping anything.
    Fixture g;
    g.file.SetOwner("[HISFINDSW]", failing);
    EXPECT_TRUE(g.file.ReadLines(Head(), g.frame).ok);
    EXPECT_TRUE(g.file.BuildLines(g.frame, {}, out));
}

TEST(SettingsFile, MinimisedFrameWritesEmptyFrameRectangle)
{
    Fixture f;
    SettingsWriteInput in;
    in.frameMinimised = true;
    in.startList = {"a.ixx"};
    // A different name from the start list, so the two cannot be mixed up in the result.
    in.openPanels = {"b.ixx"};
    in.frameWindowRect = {5100, 5100, 5250, 5125};
    SettingsLines out;
    ASSERT_TRUE(f.file.BuildLines(f.frame, in, out));
    std::string text = Bytes(out);
    // The rectangle given is not used while the frame is minimised; four zeros stand in its place.
    EXPECT_NE(std::string::npos, text.find("[MENUSW]\r\n0,0,0,0,\r\n"));
    EXPECT_NE(std::string::npos, text.find("[STARTFILE]\r\nCurrentIni=a.ixx\r\n\r\n"));
    // Only the placeholder: the open panel b.ixx is not added to the history when the frame is
    // minimised.
    EXPECT_EQ((std::vector<std::string>{""}), f.frame.PanelHistory);
    // Read back: only an empty frame rectangle is taken.
    Fixture g;
    g.file.ReadLines(out, g.frame);
    // The default right side is 120, so 0 shows that the empty rectangle was taken.
    EXPECT_EQ(0, g.frame.FrameRect.right);
    Fixture h;
    h.file.ReadLines(With(Head(), {"[MENUSW]", "10,10,300,300,", ""}), h.frame);
    // A rectangle with a size is ignored and the defaults 50 and 120 stay.
    EXPECT_EQ(120, h.frame.FrameRect.right);
    EXPECT_EQ(50, h.frame.FrameRect.left);
}

TEST(SettingsFile, FirstStartStillLetsEveryOwnerRead)
{
    // No lines at all, and seven lines under a foreign header: the second is long enough, so it
    // fails only by its first line.
    for (const SettingsLines& lines : {Lines({}), Lines({"another program's file", "", "", "", "", "", ""})}) {
        Fixture f;
        int reads = 0;
        SettingsOwner counting;
        counting.read = [&](const SettingsLines& given) {
            ++reads;
            // Owners never see the rejected text: they get lines that start with the proper
            // header, even when the input was empty.
            EXPECT_EQ(kSettingsHeader, given[1]);
            return true;
        };
        counting.write = [](SettingsLines&) { return true; };
        f.file.SetOwner("[DEFDESIGN]", counting);
        f.file.SetOwner("[HISFINDSW]", counting);
        // Set before the read and still 1 after it: a first start leaves this option as the caller
        // set it.
        f.frame.options.RunStartup = 1;
        SettingsReadResult r = f.file.ReadLines(lines, f.frame);
        EXPECT_TRUE(r.firstStart);
        // One call for each of the two owners, none left out and none called twice.
        EXPECT_EQ(2, reads);
        EXPECT_EQ(1, f.frame.options.RunStartup);
        EXPECT_EQ((std::vector<std::string>{"00000000.ixx"}), r.startList);
    }
}
