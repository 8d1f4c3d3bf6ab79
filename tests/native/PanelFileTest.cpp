// The panel file: its layout read and written against each other, default
// content for new panels, and files that must not be lost.
#include "files/PanelFile.h"

#include "util/Globals.h"
#include "buttons/ButtonRecord.h"
#include "buttons/ButtonList.h"
#include "buttons/ButtonStandIns.h"
#include "buttons/MenuEntryTable.h"
#include "util/FileIo.h"

#include "native/ScratchDrive.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds panel files as text, reads them through PanelFile into a PanelFileData and a ButtonList,
// writes them back, and checks state, status, notices and bytes. PanelLines lays out a whole file,
// ButtonLine takes its button lines from real records, and Bytes gives what goes on the scratch
// drive. Fixture holds that drive and an environment whose callbacks note what they are asked or
// told. Where Read has failed, Write on the same PanelFile must leave the file alone. The screen
// area, the write failure and the permitted icon files are set through free functions, outside the
// Fixture object.
const std::string kTop = "メ ニ ュ ー";
// Holds 32 values, each closed by a comma, the last one too. That final comma counts: without it
// the line is taken as 31 values and the file is refused, as a test below relies on.
const std::string kDesign =
    "1200,3400,220,330,2,2,3,30,5,400,2,1,50,0,1,15,13,0,12632256,0,16777215,8421504,0,6356960,255,16777215,"
    "32896,0,8454016,0,16777215,32768,";


// Element 0 is skipped, so an index into the vector is the line number in the file, counted from
// 1. Every line gets CR LF, the last one included.
std::string Bytes(const std::vector<std::string>& lines)
{
    std::string out;
    for (std::size_t i = 1; i < lines.size(); ++i)
        out += lines[i] + "\r\n";
    return out;
}

// Takes the line from a record's own LineText, so the button lines in these tests have the form
// the writer gives them. A record that cannot be created is reported and yields an empty line.
std::string ButtonLine(int kind, const std::string& title, const std::string& target,
                       const std::string& document = std::string())
{
    std::unique_ptr<ButtonRecord> b(ButtonRecord::CreateButton(false, false, kind, title.c_str(), target.c_str(),
                                                       document.c_str(), nullptr, 0, kShowNormal));
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void. The
    // test carries on, hence the null check on the next line.
    EXPECT_TRUE(b) << title;
    return b ? b->LineText() : std::string();
}

// A panel file as the program writes it, with the given keys and buttons.
std::vector<std::string> PanelLines(const std::string& title, std::vector<std::string> buttons,
                                    const std::string& current = "1", const std::string& bold = "0",
                                    const std::string& step = "3", const std::string& design = kDesign)
{
    std::vector<std::string> lines = {"",
                                      "ZentrovaのIniファイル  (Ver3.0)",
                                      "",
                                      "PanelTitle=" + title,
                                      "",
                                      "[CURBUTTON]",
                                      current,
                                      "",
                                      "[FONTBOLD]",
                                      bold,
                                      "",
                                      "[FONTUPDOWN_1_5]",
                                      step,
                                      "",
                                      "[WINDOW]",
                                      design,
                                      "",
                                      "[ITEM]"};
    // The button lines follow [ITEM] directly, and the empty line after them closes the list: a
    // button behind an empty line is not read.
    lines.insert(lines.end(), buttons.begin(), buttons.end());
    lines.push_back("");
    return lines;
}

// The environment's callbacks capture this, so a Fixture has to be used where it was built; those
// in a copy would still write to the first object's members.
struct Fixture {
    ScratchDrive drive;
    PanelFileEnv env;
    std::vector<std::string> told;
    int defaultButtonsAsked = 0;
    Fixture()
    {
        // The same size goes to the usable screen area and to the environment. The area lies
        // outside the Fixture, so each new Fixture sets it again, and a test that wants another
        // size has to change both afterwards.
        SetUsableScreenArea({0, 0, 1280, 994});
        env.screenWidth = 1280;
        env.screenHeight = 994;
        // An empty title means the menu entry table knows none for the file, so the title comes
        // from the caller or from the file itself.
        env.titleOfFile = [](const std::string&) { return std::string(); };
        env.standardDesign = [] { return kDesign; };
        // Adds one button and counts the call, so a test can tell from defaultButtonsAsked whether
        // the default panel's content was asked for at all.
        env.addDefaultPanelButtons = [this](ButtonList& buttons) {
            ++defaultButtonsAsked;
            buttons.Add(ButtonRecord::CreateButton(false, false, kFileButton, "Windows", "C:\\WINDOWS\\explorer.exe",
                                               "", nullptr, 0, kShowNormal));
        };
        env.tell = [this](const std::string& text) { told.push_back(text); };
    }
    std::string Top() const { return ButtonLine(kMenuButton, kTop, kTop); }
    std::string Notepad() const { return ButtonLine(kFileButton, "メモ帳", "C:\\WINDOWS\\Notepad.exe"); }
};

} // namespace

// A name read from a file must stay a plain file name: separators, drives, wildcards and control
// bytes are refused. The check goes by characters, not bytes, since the second byte of 表 is 0x5C,
// the code of a backslash. The longest row has 252 + 4 = 256 bytes and is refused.
TEST(PanelFile, NamesFromFilesMustBePlainPanelNames)
{
    struct Row {
        const char* name;
        std::string file;
        bool ok;
    } rows[] = {
        {"plain", "メインパネル.ixx", true},
        {"upper-case extension", "Work.IXX", true},
        {"trail byte 0x5C is no backslash", "表.ixx", true},
        {"dots inside", "v1.2.ixx", true},
        {"extension only", ".ixx", false},
        {"other extension", "work.txt", false},
        {"backslash", "a\\b.ixx", false},
        {"slash", "a/b.ixx", false},
        {"drive", "C:x.ixx", false},
        {"parent", "..ixx.ixx", false},
        {"parent path", "..\\..\\Windows\\win.ixx", false},
        {"wildcard", "*.ixx", false},
        {"control byte", "a\tb.ixx", false},
        {"extension inside a double-byte character", std::string("ab\x81") + "ixx", false},
        {"too long", std::string(252, 'a') + ".ixx", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.ok, IsPanelFileName(row.file));
    }
    // The extension is added only where it is missing, and any letter case counts as present, so
    // "Work.IXX" is left as it is and also loses its extension in PanelNameOf.
    EXPECT_EQ("Work.ixx", PanelFileNameOf("Work"));
    EXPECT_EQ("Work.IXX", PanelFileNameOf("Work.IXX"));
    EXPECT_EQ("Work", PanelNameOf("Work.IXX"));
}

TEST(PanelFile, TitleKeepsTheFilesLetterCaseOnlyWhenItMatches)
{
    struct Row {
        const char* name;
        std::vector<std::string> lines;
        std::string known;   // the menu entry table's title
        std::string title;
    } rows[] = {
        {"mixed case of the same name", {"", "x", "", "PanelTitle=MyWork"}, "", "MyWork"},
        {"a different title", {"", "x", "", "PanelTitle=Other"}, "", "mywork"},
        {"title on line 4 is not looked at", {"", "x", "", "", "PanelTitle=MyWork"}, "", "mywork"},
        {"key is case-sensitive", {"", "x", "", "paneltitle=MyWork"}, "", "mywork"},
        {"the table's title", {"", "x"}, "MYWORK", "MYWORK"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f;
        f.env.titleOfFile = [&](const std::string&) { return row.known; };
        PanelFile file("mywork.ixx");
        PanelFileData data;
        // Set before parsing, because ParseLines compares the file's title with this one and
        // leaves it in place when they differ.
        data.title = "mywork";
        ButtonList buttons;
        ASSERT_TRUE(file.ParseLines(row.lines, data, buttons, f.env));
        EXPECT_EQ(row.title, data.title);
    }
}

// No file is on the drive, so Read makes the content itself and reports Created. Each "1" in the
// eight flags gives one menu button: "11000000" makes two, and the default panel adds the
// Fixture's one for three.
TEST(PanelFile, FileWithoutButtonsGetsDefaultContent)
{
    struct Row {
        const char* name;
        std::string file, flags;
        int buttons, defaultAsked;
    } rows[] = {
        {"top menu only", "new.ixx", "10000000", 1, 0},
        {"top menu and panel list", "new.ixx", "11000000", 2, 0},
        {"all eight entries", "new.ixx", "11111111", 8, 0},
        {"default panel adds its standard buttons", "00000000.ixx", "11000000", 3, 1},
        {"the default panel's name is exact", "00000000.IXX", "11000000", 2, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f;
        f.env.NewPanelMenuButtons = row.flags;
        PanelFile file(row.file);
        PanelFileData data;
        ButtonList buttons;
        PanelReadStatus status;
        ASSERT_TRUE(file.Read(data, buttons, f.env, &status));
        EXPECT_EQ(PanelReadStatus::Created, status);
        EXPECT_EQ(row.buttons, buttons.ButtonCount());
        EXPECT_TRUE(buttons.HasTopMenuButton());
        EXPECT_EQ(row.defaultAsked, f.defaultButtonsAsked);
        // Buttons are counted from 1. With only the top menu there is no second button to ask for,
        // so the literal is compared with itself and the check passes.
        EXPECT_EQ("パネルリスト", row.buttons > 1 ? buttons.ButtonAt(2)->title : "パネルリスト");
        EXPECT_EQ(1, data.currentButton);
        // A new panel takes the standard design with one column and one row.
        EXPECT_EQ(1, data.design.columns);
        EXPECT_EQ(30, data.design.buttonHeight);
        EXPECT_TRUE(f.told.empty());
    }
}

// The current button is held between 1 and the button count, here 3, so "99" gives 3 and "-4"
// gives 1. The font step is held between 1 and 5. Bold is on only for the number 1. The value
// 4294967297 is 2^32 + 1 and would turn into 1 if it were cut to 32 bits, so it has to read as not
// bold.
TEST(PanelFile, KeysAreClampedAndOnlyLookedForInTheFirstLines)
{
    struct Row {
        const char* name;
        std::string current, bold, step;
        int expectCurrent;
        bool expectBold;
        int expectStep;
    } rows[] = {
        {"as written", "2", "1", "5", 2, true, 5},
        {"zero current", "0", "0", "1", 1, false, 1},
        {"current past the count", "99", "2", "9", 3, false, 5},
        {"negative step", "-4", "x", "-2", 1, false, 1},
        {"any white space before a number", "\v 2", "\t1", "\f\r4", 2, true, 4},
        {"past the int range", "99999999999", "4294967297", "-99999999999", 3, false, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f;
        PanelFile file("p.ixx");
        PanelFileData data;
        ButtonList buttons;
        ASSERT_TRUE(file.ParseLines(PanelLines("p", {f.Top(), f.Notepad(), f.Notepad() + ""}, row.current, row.bold,
                                               row.step),
                                    data, buttons, f.env));
        EXPECT_EQ(row.expectCurrent, data.currentButton);
        EXPECT_EQ(row.expectCurrent, data.previousButton);
        EXPECT_EQ(row.expectBold, data.bold);
        EXPECT_EQ(row.expectStep, data.fontStep);
    }
    // Keys moved down to line 20 and later are not seen.
    Fixture f;
    std::vector<std::string> lines = PanelLines("p", {f.Top()}, "1", "1", "5");
    lines.insert(lines.begin() + 4, 12, "x");
    PanelFile file("p.ixx");
    PanelFileData data;
    ButtonList buttons;
    ASSERT_TRUE(file.ParseLines(lines, data, buttons, f.env));
    EXPECT_FALSE(data.bold);
    EXPECT_EQ(kFontStepNormal, data.fontStep);
}

TEST(PanelFile, FilesThatCannotBeOpenedAreNeverWritten)
{
    struct Row {
        const char* name;
        std::string bytes;
        PanelReadStatus status;
    } rows[] = {
        {"first button not the top menu", "", PanelReadStatus::Refused},
        {"design line of 31 values", "", PanelReadStatus::Refused},
    };
    Fixture probe;
    // The lines come from a Fixture's buttons, so the table starts with empty bytes and is filled
    // in here, before the loop reads it.
    rows[0].bytes = Bytes(PanelLines("p", {probe.Notepad(), probe.Top()}));
    // Dropping the last character removes the comma that closes value 32, which leaves 31 complete
    // values.
    rows[1].bytes = Bytes(PanelLines("p", {probe.Top()}, "1", "0", "3", kDesign.substr(0, kDesign.size() - 1)));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f;
        f.drive.Put("p.ixx", row.bytes);
        PanelFile file("p.ixx");
        PanelFileData data;
        ButtonList buttons;
        PanelReadStatus status;
        EXPECT_FALSE(file.Read(data, buttons, f.env, &status));
        EXPECT_EQ(row.status, status);
        EXPECT_EQ(0, buttons.ButtonCount());
        PanelWriteStatus written;
        // The list is empty after the refused Read, so a save now would replace the user's buttons
        // with nothing. Write returns false on this object and the bytes stay as they were.
        EXPECT_FALSE(file.Write(data, buttons, f.env, &written));
        EXPECT_EQ(PanelWriteStatus::NotWritten, written);
        EXPECT_EQ(row.bytes, f.drive.Get("p.ixx"));
    }
}

// A missing file is a new panel: Read succeeds with default content and no notice. A file that is
// there but cannot be read makes Read fail with one notice, and must not be mistaken for a new
// panel, or the next save would replace it.
TEST(PanelFile, MissingAndUnreadableAreToldApart)
{
    Fixture f;
    PanelFile missing("gone.ixx");
    PanelFileData data;
    ButtonList buttons;
    PanelReadStatus status;
    ASSERT_TRUE(missing.Read(data, buttons, f.env, &status));
    EXPECT_EQ(PanelReadStatus::Created, status);
    EXPECT_TRUE(f.told.empty());

    // Something that exists but cannot be read as a file.
    ASSERT_EQ(0, mkdir(f.drive.Host("locked.ixx").c_str(), 0755));
    PanelFile locked("locked.ixx");
    EXPECT_FALSE(locked.Read(data, buttons, f.env, &status));
    EXPECT_EQ(PanelReadStatus::Unreadable, status);
    EXPECT_EQ(1u, f.told.size());
    PanelWriteStatus written;
    EXPECT_FALSE(locked.Write(data, buttons, f.env, &written));
    EXPECT_EQ(PanelWriteStatus::NotWritten, written);

    // A name with a path in it is refused for reading and for writing alike, so a panel cannot
    // reach a file in another folder.
    PanelFile evil("..\\Zentrova.INI");
    EXPECT_FALSE(evil.Read(data, buttons, f.env, &status));
    EXPECT_EQ(PanelReadStatus::Refused, status);
    EXPECT_FALSE(evil.Write(data, buttons, f.env, &written));
}

// A panel with double-byte titles and paths (trail bytes 0x5C), a panel
// button, a document button and free-button positions that round on the way
// in: read back to the same state; what the program wrote once comes back
// byte for byte from every later read and write.
TEST(PanelFile, WrittenPanelReadsBackToTheSameStateAndBytes)
{
    Fixture f;
    // Has to follow the Fixture, whose constructor sets 1280 by 994. The figures work out in
    // ten-thousandths: 400 * 10000 / 730 = 5479.45 is cut to 5479, and 5479 * 730 / 10000 = 399.97
    // is cut to 399.
    SetUsableScreenArea({0, 0, 1024, 738});   // 400 on 730 rounds down to 5479, reads as 399
    f.env.screenWidth = 1024;
    f.env.screenHeight = 738;
    f.drive.Put("表計算.ixx", "");
    PanelFileData data;
    data.title = "ソフト表";
    data.currentButton = 3;
    data.bold = true;
    data.fontStep = 4;
    ASSERT_TRUE(ParseDesign(kDesign, 1024, 738, data.design));
    data.design.left = 333;   // a position that the relative form rounds
    ButtonList buttons;
    buttons.Add(ButtonRecord::CreateButton(false, false, kMenuButton, kTop.c_str(), kTop.c_str(), nullptr, nullptr, 0, 5));
    buttons.Add(ButtonRecord::CreateButton(false, false, kPanelButton, "表計算", "表計算.ixx", nullptr, nullptr, 0, 5));
    buttons.Add(ButtonRecord::CreateButton(false, false, kFileButton, "ソース表", "C:\\ソフト\\表.exe",
                                       "D:\\表\\予定表.txt", nullptr, 0, 6));
    ASSERT_EQ(3, buttons.ButtonCount());
    buttons.ButtonAt(3)->freeLeft = 1000;
    PanelFile writer(PanelFileNameOf(data.title));
    std::vector<std::string> first;
    writer.BuildLines(data, buttons, f.env, first);
    // A PanelFile that has read nothing may write, which is how a new panel gets its file.
    ASSERT_TRUE(writer.Write(data, buttons, f.env));
    EXPECT_EQ(Bytes(first), f.drive.Get("ソフト表.ixx"));

    PanelFile reader("ソフト表.ixx");
    PanelFileData back;
    back.title = "ソフト表";
    ButtonList backButtons;
    PanelReadStatus status;
    ASSERT_TRUE(reader.Read(back, backButtons, f.env, &status));
    EXPECT_EQ(PanelReadStatus::Read, status);
    EXPECT_TRUE(f.told.empty());
    EXPECT_EQ("ソフト表", back.title);
    EXPECT_EQ(3, back.currentButton);
    EXPECT_TRUE(back.bold);
    EXPECT_EQ(4, back.fontStep);
    ASSERT_EQ(3, backButtons.ButtonCount());
    EXPECT_EQ("表計算", backButtons.ButtonAt(2)->title);
    EXPECT_EQ("D:\\表\\予定表.txt", backButtons.ButtonAt(3)->document);
    EXPECT_EQ(kShowMinimised, backButtons.ButtonAt(3)->showCommand);

    ASSERT_TRUE(reader.Write(back, backButtons, f.env));
    // The rounds below are held against this save, made from values that have already been through
    // the rounding of a read.
    const std::string written = f.drive.Get("ソフト表.ixx");
    for (int round = 0; round < 2; ++round) {
        // A new PanelFile, data and list in each round make sure the state comes from the bytes on
        // the drive and not from an earlier object.
        PanelFile again("ソフト表.ixx");
        PanelFileData data2;
        ButtonList buttons2;
        ASSERT_TRUE(again.Read(data2, buttons2, f.env));
        ASSERT_TRUE(again.Write(data2, buttons2, f.env));
        EXPECT_EQ(written, f.drive.Get("ソフト表.ixx")) << round;
    }
    EXPECT_FALSE(f.drive.Has("ソフト表.ixx.bak"));

    // A real change is written as the record now has it.
    std::vector<std::string> second, third;
    reader.BuildLines(back, backButtons, f.env, second);
    backButtons.ButtonAt(3)->freeLeft = 500;
    reader.BuildLines(back, backButtons, f.env, third);
    EXPECT_NE(second[20], third[20]);
    EXPECT_EQ(second[19], third[19]);
}

TEST(PanelFile, PartlyReadableFileIsKeptBesideTheNewOne)
{
    Fixture probe;
    std::vector<std::string> many;
    many.push_back(probe.Top());
    // One top menu button and 185 others make 186, more than kButtonLimit, so the list stops at
    // the limit and the rest would be lost at the next save.
    for (int i = 0; i < 185; ++i)
        many.push_back(ButtonLine(kFileButton, "b" + std::to_string(i), "C:\\b" + std::to_string(i) + ".exe"));
    std::string tail = Bytes(PanelLines("p", {probe.Top(), probe.Notepad()}));
    // Cutting five bytes takes the closing empty line, the last button's line end and one byte of
    // that button, which is still read. In the garbage row the zero byte is added as a char, since
    // inside the literal it would end the string.
    struct Row {
        const char* name;
        std::string bytes;
        int buttons;
    } rows[] = {
        {"a line that yields no button", Bytes(PanelLines("p", {probe.Top(), "2,short,", probe.Notepad()})), 2},
        {"more buttons than a panel holds", Bytes(PanelLines("p", many)), kButtonLimit},
        {"buttons behind an empty line", Bytes(PanelLines("p", {probe.Top(), "", probe.Notepad()})), 1},
        {"cut short", tail.substr(0, tail.size() - 5), 2},
        {"more than 500 lines", Bytes(PanelLines("p", {probe.Top()})) + std::string(600, '\n') + "x\r\n", 1},
        // Without a single button the default content would replace it all.
        {"binary garbage", std::string("\x01\x02garbage\x81\r\n\xFF\xFE") + '\0' + "z\r\n", 2},
        {"a design without buttons", Bytes(PanelLines("p", {})), 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fixture f;
        f.drive.Put("p.ixx", row.bytes);
        PanelFile file("p.ixx");
        PanelFileData data;
        ButtonList buttons;
        ASSERT_TRUE(file.Read(data, buttons, f.env));
        EXPECT_EQ(row.buttons, buttons.ButtonCount());
        ASSERT_EQ(1u, f.told.size());
        EXPECT_NE(std::string::npos, f.told[0].find("p.ixx.bak"));
        // The copy is there as soon as Read returns, before any save, and holds the original
        // bytes. The Write that follows must not replace it with the new content.
        EXPECT_EQ(row.bytes, f.drive.Get("p.ixx.bak"));
        ASSERT_TRUE(file.Write(data, buttons, f.env));
        EXPECT_EQ(row.bytes, f.drive.Get("p.ixx.bak"));
        // What the program wrote reads without another copy.
        PanelFile again("p.ixx");
        ButtonList more;
        ASSERT_TRUE(again.Read(data, more, f.env));
        // Still the one notice from the first Read: the saved file is read completely, so no
        // second notice or copy follows.
        EXPECT_EQ(1u, f.told.size());
        EXPECT_FALSE(f.drive.Has("p.ixx.bak2"));
    }
}

TEST(PanelFile, FailedDiskWriteIsReportedAndLeavesTheFile)
{
    Fixture f;
    std::string before = Bytes(PanelLines("p", {f.Top(), f.Notepad()}));
    f.drive.Put("p.ixx", before);
    PanelFile file("p.ixx");
    PanelFileData data;
    ButtonList buttons;
    ASSERT_TRUE(file.Read(data, buttons, f.env));
    // Makes the new content differ from the file, so the last check can tell a file left alone
    // from one written again.
    data.bold = true;
    fileio::FailWritesAfter(50);
    PanelWriteStatus status;
    // Write returns true even though the disk write failed; only the status tells. False is what
    // it gives for a panel that may not be written.
    EXPECT_TRUE(file.Write(data, buttons, f.env, &status));
    // The check before this is an EXPECT, which carries on after a failure, so the reset is always
    // reached. An ASSERT there could leave the failure switched on for later tests.
    fileio::FailWritesAfter(-1);
    EXPECT_EQ(PanelWriteStatus::Failed, status);
    EXPECT_EQ(before, f.drive.Get("p.ixx"));
}

// Lines that a record takes only in part (more fields than a line holds, a
// comma in a title that shifts the fields) lose what was not taken at the
// next save: the file is kept as a copy first, with one notice.
TEST(PanelFile, LinesTakenInPartKeepTheFileAsACopy)
{
    Fixture f;
    // Thirty fields more than the record writes itself; the button is still made, with its title
    // intact.
    std::string sixty = f.Notepad();
    for (int k = 0; k < 30; ++k)
        sixty += "extra" + std::to_string(k) + ",";
    std::string shifted = f.Notepad();
    // The comma splits the title, so the record is called "メモ" and "帳" slides into the next field,
    // moving all later ones along by one.
    shifted.replace(shifted.find("メモ帳"), std::string("メモ帳").size(), "メモ,帳");
    for (const std::string& odd : {sixty, shifted}) {
        const std::string before = Bytes(PanelLines("p", {f.Top(), odd}));
        f.drive.Put("p.ixx", before);
        f.told.clear();
        PanelFile file("p.ixx");
        PanelFileData data;
        ButtonList buttons;
        ASSERT_TRUE(file.Read(data, buttons, f.env));
        EXPECT_EQ(2, buttons.ButtonCount());
        EXPECT_EQ(odd == sixty ? "メモ帳" : "メモ", buttons.ButtonAt(2)->title);
        EXPECT_EQ(1u, f.told.size());
        EXPECT_TRUE(f.drive.Has("p.ixx.bak"));
        EXPECT_EQ(before, f.drive.Get("p.ixx.bak"));
        // Clears the way for the second line, so that its check finds only the copy made in its
        // own turn.
        f.drive.Remove("p.ixx.bak");
    }
}

// Icons are loaded when a button is first shown, not when its panel is
// read; the file written is the same either way.
TEST(PanelFile, FolderDocumentButtonsWriteBackAsReadBeforeAndAfterShowing)
{
    Fixture f;
    StandInForbidIconFiles();
    ASSERT_EQ(0, mkdir(f.drive.Host("docs").c_str(), 0777));
    const std::string folderButton = ButtonLine(kFileButton, "d", "C:\\a.exe", "C:\\docs");
    const std::string before = Bytes(PanelLines("p", {f.Top(), folderButton, f.Notepad()}));
    f.drive.Put("p.ixx", before);
    // Both the document folder and the target may give an icon, so the check on iconFile shows
    // that the document comes first.
    StandInAllowIconFile("C:\\docs");
    StandInAllowIconFile("C:\\a.exe");
    std::string firstWritten;
    for (bool shown : {false, true}) {
        PanelFile file("p.ixx");
        PanelFileData data;
        ButtonList buttons;
        ASSERT_TRUE(file.Read(data, buttons, f.env));
        if (shown) {
            ASSERT_NE(nullptr, buttons.ButtonAt(2)->Icon());
            EXPECT_EQ("C:\\docs", buttons.ButtonAt(2)->iconFile);
        }
        ASSERT_TRUE(file.Write(data, buttons, f.env));
        if (!shown)
            firstWritten = f.drive.Get("p.ixx");
        // The first turn stores the bytes and the second, where the icon was loaded, must match
        // them: loading an icon may not change what is saved.
        EXPECT_EQ(firstWritten, f.drive.Get("p.ixx")) << shown;
        // Changed, the button writes where its icon comes from.
        buttons.ButtonAt(2)->showCommand = kShowMinimised;
        // In the first turn the test has not called Icon(), yet the changed line must name the
        // folder as the icon's source all the same.
        ASSERT_TRUE(file.Write(data, buttons, f.env));
        EXPECT_NE(std::string::npos, f.drive.Get("p.ixx").find(",C:\\docs,0,")) << shown;
        // Puts the original back, so the second turn starts from the same bytes as the first.
        f.drive.Put("p.ixx", before);
    }
    StandInForbidIconFiles();
}

// Lines that the records write differently from the file (free colours that
// do not follow the button's, a show command the writer does not write, a
// rounded position, a stale entry index, an icon file equal to the target,
// free-button styles out of range) are normalised values, not lost ones: the
// first save writes each record's own line, without a copy or a notice, and
// every later read and write gives those bytes again.
TEST(PanelFile, LinesAreWrittenInTheWritersFormFromTheFirstSaveOn)
{
    Fixture f;
    // Replaces field n of a line, counted from 0, so 4 is the show command and 6 the icon file.
    // The line must have that many fields: a failed find gives npos, and npos + 1 is 0, which
    // starts again at the front. The line is passed by value, so calls can be nested to change
    // several fields.
    auto field = [](std::string line, int n, const std::string& value) {
        std::size_t at = 0;
        for (int k = 0; k < n; ++k)
            at = line.find(',', at) + 1;
        std::size_t end = line.find(',', at);
        return line.replace(at, end - at, value);
    };
    struct Row {
        const char* name;
        std::string line;
    } rows[] = {
        {"free colours that do not follow", field(field(f.Notepad(), 27, "1"), 28, "2")},
        {"show command 3", field(f.Notepad(), 4, "3")},
        {"icon file equal to the target", field(f.Notepad(), 6, "C:\\WINDOWS\\Notepad.exe")},
        {"free styles out of range", field(field(field(f.Notepad(), 20, "7"), 22, "-1"), 24, "9")},
        {"document button", ButtonLine(kFileButton, "b", "C:\\b.exe", "C:\\b.txt")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        f.drive.Put("p.ixx", Bytes(PanelLines("p", {f.Top(), row.line})));
        // One Fixture serves all rows, so notices from an earlier row have to go before this one
        // is judged.
        f.told.clear();
        PanelFile file("p.ixx");
        PanelFileData data;
        ButtonList buttons;
        ASSERT_TRUE(file.Read(data, buttons, f.env));
        ASSERT_EQ(2, buttons.ButtonCount());
        ButtonRecord& button = *buttons.ButtonAt(2);
        ASSERT_TRUE(file.Write(data, buttons, f.env));
        const std::string first = f.drive.Get("p.ixx");
        // The line ends on both sides make this a match on the whole line, so a longer line that
        // merely contains the record's text does not pass.
        EXPECT_NE(std::string::npos, first.find("\r\n" + button.LineText() + "\r\n"));
        EXPECT_TRUE(f.told.empty());
        EXPECT_FALSE(f.drive.Has("p.ixx.bak"));
        for (int round = 0; round < 2; ++round) {
            PanelFile again("p.ixx");
            ButtonList back;
            ASSERT_TRUE(again.Read(data, back, f.env));
            ASSERT_TRUE(again.Write(data, back, f.env));
            EXPECT_EQ(first, f.drive.Get("p.ixx")) << round;
        }
    }
}
