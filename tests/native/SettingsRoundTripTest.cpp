// A user's settings file and panel files with every owner this build has:
// read, written, read and written again. Fixtures in tests/fixtures/files:
// user.INI (every section filled, double-byte names and paths), cut.INI (the
// same file cut short inside the free buttons), sheet.ixx (a panel with
// double-byte title and paths) and odd.ixx (wrong field counts, values out
// of range, a line of several kilobytes), sparse.INI (missing and empty
// sections, wrong value counts, values out of range, an entry of 4000 bytes).
#include "files/SettingsFile.h"

#include "util/Globals.h"
#include "buttons/AssociationTable.h"
#include "buttons/ButtonList.h"
#include "buttons/MenuEntryTable.h"
#include "fonts/FontChoice.h"
#include "fonts/FontSet.h"
#include "input/InputHistories.h"
#include "files/PanelFile.h"
#include "design/ColourSetList.h"
#include "design/DesignList.h"
#include "files/KeptFile.h"
#include "util/FileIo.h"

#include "native/FixtureSupport.h"
#include "native/ScratchDrive.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The scratch drive on a screen whose work area is 1280 x 994, the Windows
// folder C:\WINDOWS (empty unless a test puts programs there).
class ProgramFolderOnDisk : public ScratchDrive {
public:
    ProgramFolderOnDisk()
    {
        SetUsableScreenArea({0, 0, 1280, 994});
        WindowsFolder = "C:\\WINDOWS";
        SystemFolder = "C:\\WINDOWS\\system32";
        mkdir(Host("WINDOWS").c_str(), 0700);
    }
};

// Fresh objects behind every owner, as at a start of the program.
struct Owners {
    ButtonList freeButtons;
    DesignList designs;
    ColourSetList colourSets;
    AssociationMap associations;
    FontChoice fonts;
    FontSet fontSlots;
    InputHistories histories;
    SettingsFile file;
    FrameSettings frame;
    std::vector<std::string> told;
    Owners()
    {
        designs.LinkColourSets(&colourSets);
        colourSets.LinkDesigns(&designs);
        file.InstallOwners({&freeButtons, &designs, &colourSets, &associations, &fonts, &fontSlots});
        InstallHistoryOwners(file, histories);
        file.SetNotifier([this](const std::string& text) { told.push_back(text); });
        frame.ExeDialogFolder = frame.FileDialogFolder = "C:\\WINDOWS";
    }
};

// "" when equal, else the first line that differs (cut short), so a failure
// does not print kilobytes of cp932.
std::string Difference(const std::string& a, const std::string& b)
{
    if (a == b)
        return std::string();
    std::istringstream x(a), y(b);
    std::string la, lb;
    for (int n = 1;; ++n) {
        bool ga = (bool)std::getline(x, la), gb = (bool)std::getline(y, lb);
        if (!ga && !gb)
            return "same lines, different ends";
        if (la != lb || ga != gb)
            return "line " + std::to_string(n) + ": [" + la.substr(0, 120) + "] vs [" + lb.substr(0, 120) + "]";
    }
}

// The bytes without one section (its header up to the empty line after it).
std::string WithoutSection(const std::string& bytes, const std::string& header)
{
    const std::size_t at = bytes.find("\r\n" + header + "\r\n");
    if (at == std::string::npos)
        return bytes;
    const std::size_t end = bytes.find("\r\n\r\n", at + 2);
    return bytes.substr(0, at) + (end == std::string::npos ? std::string() : bytes.substr(end));
}

const std::string kSheet = "表計算.ixx";
const std::string kMain = "メインパネル.ixx";

SettingsWriteInput InputFor(const SettingsReadResult& read, const FrameSettings& frame)
{
    SettingsWriteInput in;
    in.startList = read.startList;
    in.openPanels = read.startList;
    in.frameWindowRect = {50, 50, 200, 75};   // the frame window as the fixture has it
    return in;
}

} // namespace

TEST(SettingsRoundTrip, UserFileWithEveryOwnerComesBackByteForByte)
{
    ProgramFolderOnDisk disk;
    const std::string original = HostFileBytes(FixturePath("files", "user.INI"));
    ASSERT_FALSE(original.empty());
    disk.Put("Zentrova.INI", original);
    disk.Put(kSheet, HostFileBytes(FixturePath("files", "sheet.ixx")));
    disk.Put(kMain, "");
    disk.Put("WINDOWS/notepad.exe", "");
    disk.Put("WINDOWS/write.exe", "");

    std::string first;
    {
        Owners o;
        SettingsReadResult r = o.file.Read("C:\\Zentrova.INI", o.frame);
        ASSERT_TRUE(r.ok);
        EXPECT_FALSE(r.firstStart);
        EXPECT_TRUE(o.told.empty()) << (o.told.empty() ? "" : o.told[0]);
        EXPECT_EQ((std::vector<std::string>{kSheet, kMain}), r.startList);
        EXPECT_EQ(1, o.frame.options.RunStartup);
        EXPECT_EQ(24, o.frame.options.PanelMenuItems);
        EXPECT_EQ(12, o.frame.options.keptNumber);
        EXPECT_EQ(-1, o.frame.options.kept[4]);
        EXPECT_EQ("11010000", o.frame.NewPanelMenuButtons);
        EXPECT_EQ("C:\\Program Files\\表ソフト", o.frame.ExeDialogFolder);
        EXPECT_EQ(8388608u, CaptionColor);
        EXPECT_EQ(6316128u, o.frame.FreeOutlineColour);
        EXPECT_EQ(500, o.frame.DialogRect(DialogRectId::PanelListDialog).bottom);
        EXPECT_EQ(2, o.designs.Find("表デザイン"));
        EXPECT_EQ(1, o.colourSets.LastUser());
        EXPECT_EQ(101, o.colourSets.IdAt(1));
        ASSERT_EQ(3, o.freeButtons.ButtonCount());
        EXPECT_EQ("表計算", o.freeButtons.ButtonAt(2)->title);
        EXPECT_EQ(128, o.freeButtons.ButtonAt(2)->freeLeft);
        EXPECT_EQ(255u, o.freeButtons.ButtonAt(2)->freeBackColour);
        EXPECT_EQ("D:\\表\\予定表.txt", o.freeButtons.ButtonAt(3)->document);
        EXPECT_EQ("C:\\ソフト\\表エディタ.exe", o.associations.Lookup("txt"));
        EXPECT_EQ("ＭＳ ゴシック", o.fonts.FaceName());
        EXPECT_EQ(4, o.fonts.ScaleStep());
        EXPECT_EQ(2, o.fontSlots.ChoiceOf(151));
        const InputHistory& programs = o.histories.Get(HistoryList::ProgramPath);
        ASSERT_EQ(3, programs.Count());
        EXPECT_EQ("C:\\ソフト\\表エディタ.exe", programs.Entry(1));
        EXPECT_EQ("C:\\WINDOWS\\write.exe", programs.Entry(3));
        const InputHistory& search = o.histories.Get(HistoryList::SearchText);
        ASSERT_EQ(16, search.Count());
        EXPECT_EQ(".TXT", search.Entry(2));
        EXPECT_EQ(".txt", search.Entry(3));
        EXPECT_EQ("C:\\アイコン", o.histories.Get(HistoryList::IconSource).Entry(1));
        EXPECT_EQ("表計算", o.histories.Get(HistoryList::PanelName).Entry(1));
        EXPECT_EQ(9, o.histories.Get(HistoryList::DesignName).Count());
        ASSERT_TRUE(o.file.Write("C:\\Zentrova.INI", o.frame, InputFor(r, o.frame)));
        first = disk.Get("Zentrova.INI");
    }
    // Every section but the free buttons' comes back as it was; their lines
    // are written in the program's own form (the styles clamped, the free
    // colours as read), and from then on every section is stable.
    EXPECT_EQ("", Difference(WithoutSection(original, "[OUTSW]"), WithoutSection(first, "[OUTSW]")));
    {
        Owners o;
        SettingsReadResult r = o.file.Read("C:\\Zentrova.INI", o.frame);
        EXPECT_TRUE(o.told.empty());
        ASSERT_TRUE(o.file.Write("C:\\Zentrova.INI", o.frame, InputFor(r, o.frame)));
    }
    EXPECT_EQ("", Difference(first, disk.Get("Zentrova.INI")));
    EXPECT_FALSE(disk.Has("Zentrova.INI.bak"));
}

TEST(SettingsRoundTrip, FileCutShortIsKeptAndWhatCouldBeReadStays)
{
    ProgramFolderOnDisk disk;
    const std::string cut = HostFileBytes(FixturePath("files", "cut.INI"));
    ASSERT_FALSE(cut.empty());
    disk.Put("Zentrova.INI", cut);
    disk.Put(kSheet, "");
    disk.Put(kMain, "");
    Owners o;
    SettingsReadResult r = o.file.Read("C:\\Zentrova.INI", o.frame);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(1u, o.told.size());
    EXPECT_EQ(cut, disk.Get("Zentrova.INI.bak"));
    EXPECT_EQ(2, o.freeButtons.ButtonCount());
    EXPECT_EQ(2, o.designs.Find("表デザイン"));
    ASSERT_TRUE(o.file.Write("C:\\Zentrova.INI", o.frame, InputFor(r, o.frame)));
    std::string written = disk.Get("Zentrova.INI");
    EXPECT_NE(std::string::npos, written.find("[FONTSET]\r\n"));
    EXPECT_EQ(cut, disk.Get("Zentrova.INI.bak"));
}

// Panel files as users have them are written in the program's own form on
// the first save and come back byte for byte from then on. A line taken
// only in part (a comma in a title) keeps the old file as a copy.
TEST(SettingsRoundTrip, PanelFilesFromUsersSettleAfterOneWrite)
{
    struct Row {
        const char* name;
        std::string fixture, file;
        int buttons;
        bool keptAsCopy;
    } rows[] = {
        {"double-byte title and paths", "sheet.ixx", kSheet, 6, false},
        {"odd counts and values", "odd.ixx", "odd.ixx", 5, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ProgramFolderOnDisk disk;
        const std::string original = HostFileBytes(FixturePath("files", row.fixture));
        ASSERT_FALSE(original.empty());
        disk.Put(row.file, original);
        disk.Put(kMain, "");
        AppMenuEntryTable().Refresh(true);
        std::vector<std::string> told;
        PanelFileEnv env;
        env.tell = [&](const std::string& text) { told.push_back(text); };
        env.addDefaultPanelButtons = [](ButtonList&) {};

        PanelFile file(row.file);
        PanelFileData data;
        data.title = PanelNameOf(row.file);
        ButtonList buttons;
        PanelReadStatus status;
        ASSERT_TRUE(file.Read(data, buttons, env, &status));
        EXPECT_EQ(PanelReadStatus::Read, status);
        EXPECT_EQ(row.keptAsCopy ? 1u : 0u, told.size());
        EXPECT_EQ(row.keptAsCopy, disk.Has(row.file + ".bak"));
        EXPECT_EQ(row.buttons, buttons.ButtonCount());
        ASSERT_TRUE(file.Write(data, buttons, env));
        const std::string first = disk.Get(row.file);
        told.clear();

        PanelFile again(row.file);
        PanelFileData back;
        back.title = data.title;
        ButtonList backButtons;
        ASSERT_TRUE(again.Read(back, backButtons, env));
        EXPECT_EQ(data.title, back.title);
        EXPECT_EQ(data.currentButton, back.currentButton);
        EXPECT_EQ(data.bold, back.bold);
        EXPECT_EQ(data.fontStep, back.fontStep);
        EXPECT_EQ(FormatDesign(data.design), FormatDesign(back.design));
        ASSERT_EQ(buttons.ButtonCount(), backButtons.ButtonCount());
        for (int i = 1; i <= buttons.ButtonCount(); ++i)
            EXPECT_TRUE(buttons.ButtonAt(i)->LineText() == backButtons.ButtonAt(i)->LineText()) << i;
        EXPECT_TRUE(told.empty());
        ASSERT_TRUE(again.Write(back, backButtons, env));
        EXPECT_EQ("", Difference(first, disk.Get(row.file)));
    }
}

TEST(SettingsRoundTrip, OddPanelValuesAreClampedOnTheWayIn)
{
    ProgramFolderOnDisk disk;
    disk.Put("odd.ixx", HostFileBytes(FixturePath("files", "odd.ixx")));
    PanelFileEnv env;
    env.tell = [](const std::string&) {};
    PanelFile file("odd.ixx");
    PanelFileData data;
    ButtonList buttons;
    ASSERT_TRUE(file.Read(data, buttons, env));
    EXPECT_EQ("odd", data.title);
    EXPECT_GE(data.design.left, 0);
    EXPECT_LE(data.design.right - data.design.left, ScreenArea.width);
    EXPECT_EQ(100, data.design.rows);
    ButtonRecord* odd = buttons.ButtonAt(2);
    ASSERT_TRUE(odd);
    EXPECT_EQ(kFileButton, odd->kind);
    EXPECT_EQ(kShowNormal, odd->showCommand);
    EXPECT_EQ(0u, odd->frameColour);
    EXPECT_EQ(0xFFFFFFu, odd->backColour);
    EXPECT_GE(odd->freeLeft, 0);
    EXPECT_LE(odd->freeTop, ScreenArea.height - 10);
    // The long line is read whole, not cut into fewer fields.
    EXPECT_EQ(3000u, buttons.ButtonAt(5)->title.size());
}

// Many panels, free buttons and designs grow a settings file far past the
// 2000 lines a reader once took. Everything the program wrote must come
// back after a restart, and be written again unchanged; a free button line
// with more fields than a line is split into comes back as it was, too.
TEST(SettingsRoundTrip, FileGrownPast2000LinesComesBackWhole)
{
    ProgramFolderOnDisk disk;
    const int kPanels = 1200, kDesigns = 400, kFree = kButtonLimit;
    auto number = [](int i) {
        std::string s = std::to_string(i);
        return std::string(4 - s.size(), '0') + s;
    };
    std::string text = kSettingsHeader + std::string("\r\n\r\n")
                       + "[AppDefFontData]:;|@|;:メイリオ:;|@|;:10000:;|@|;:\r\n\r\n"
                         "[ComWndFocusColor]:;|#|;:255:;|#|;:16777215:;|#|;:\r\n\r\n"
                         "[STARTFILE]\r\nCurrentIni=表" + number(kPanels) + ".ixx\r\n\r\n[DEFDESIGN]\r\n";
    for (int i = kDesigns; i >= 1; --i) {
        // Every design different, the user's standard design last in the
        // file (it is entry 1 in the list).
        text += "?" + (i == 1 ? std::string(kUserStandardDesignName) : "表デザイン" + number(i)) + "\r\n";
        text += "*0,0,200,400," + std::to_string(i % 4) + ",1,2," + std::to_string(16 + i % 140) + "," +
                std::to_string(i % 21) + ",400,0,0,0,0,0,10,2," + std::to_string(i) +
                ",12632256,0,14277081,7566195,0,6356960,255,10485740,3774854,0,8454016,0,11730866,5019980,\r\n";
    }
    text += "\r\n[COLORLIST]\r\n";
    // Slot 0 holds the standard design's colours, as the program keeps it.
    text += "100,1,12632256,0,14277081,7566195,0,6356960,255,10485740,3774854,0,8454016,0,11730866,5019980,\r\n";
    for (int i = 1; i < kMaxUserColourSets; ++i) {
        text += std::to_string(100 + i) + ",";
        for (int c = 0; c < 15; ++c)
            text += std::to_string(i * 1000 + c) + ",";
        text += "\r\n";
    }
    text += "\r\n[PANEL]\r\n"
            "メ ニ ュ ー,|,,133,1,0,0,\r\nパネルリスト,|,,136,1,0,0,\r\n最小化,|,,134,1,0,0,\r\n"
            "パネル閉じる,|,,168,1,0,0,\r\nボタン検索,|,,215,1,0,0,\r\ndefpnl,|,,166,1,0,0,\r\n"
            "defapp,|,,165,1,0,0,\r\ndeficon,|,,164,1,0,0,\r\n";
    for (int i = 1; i <= kPanels; ++i) {
        const std::string name = "表" + number(i);
        disk.Put(name + ".ixx", "");
        text += name + "," + name + ".ixx,,-2,1,0,0,\r\n";
    }
    text += "\r\n[OUTSW]\r\n";
    for (int i = 1; i <= kFree; ++i) {
        std::string line = "2,b" + number(i) + ",C:\\表\\b" + number(i) +
                           ".exe,,5,0,,0,0,0,0,0,0,12632256,0,14277081,7566195,[18]★,[19]OutSwData-->,"
                           "2,2,2,1,1,0," + std::to_string(i * 50) + ",3922,65280,0,<--DataEnd[30],";
        text += line + "\r\n";
    }
    // A search history as the program writes it: the user's entry, then the
    // defaults.
    text += "\r\n[HISFINDSW]\r\n.表\r\n";
    for (const std::string& entry : SplitHistoryDefaults(
             ".txt,.exe,.hlp,.bmp,.url,.wri,\\windows,\\system,\\program files,\\help,\\temp,\\temporary,\\command,\\dos,"))
        text += entry + "\r\n";
    text += "\r\n[FONTSET]\r\n15102\r\n\r\n";
    disk.Put("Zentrova.INI", text);

    std::string first;
    {
        Owners o;
        SettingsReadResult r = o.file.Read("C:\\Zentrova.INI", o.frame);
        ASSERT_TRUE(r.ok);
        EXPECT_TRUE(o.told.empty()) << (o.told.empty() ? "" : o.told[0]);
        EXPECT_EQ((std::vector<std::string>{"表" + number(kPanels) + ".ixx"}), r.startList);
        EXPECT_EQ(kDesigns + kBuiltInDesignCount, o.designs.Count());
        EXPECT_EQ(kMaxUserColourSets - 1, o.colourSets.LastUser());
        EXPECT_EQ(kFree, o.freeButtons.ButtonCount());
        EXPECT_EQ(2, o.fontSlots.ChoiceOf(151));
        EXPECT_EQ(kPanels, (int)AppMenuEntryTable().PanelNames().size());
        ASSERT_TRUE(o.file.Write("C:\\Zentrova.INI", o.frame, InputFor(r, o.frame)));
        first = disk.Get("Zentrova.INI");
    }
    std::vector<std::string> lines;
    SplitTextLines(first, lines);
    EXPECT_GT((int)lines.size(), 2000);
    // The sections come back as the file had them.
    auto section = [](const std::string& bytes, const std::string& header) {
        std::size_t at = bytes.find("\r\n" + header + "\r\n");
        if (at == std::string::npos)
            return std::string();
        return bytes.substr(at, bytes.find("\r\n\r\n", at) - at);
    };
    for (const char* header : {"[DEFDESIGN]", "[COLORLIST]", "[PANEL]", "[OUTSW]", "[HISFINDSW]", "[FONTSET]"}) {
        SCOPED_TRACE(header);
        EXPECT_FALSE(section(text, header).empty());
        EXPECT_EQ("", Difference(section(text, header), section(first, header)));
    }
    {
        Owners o;
        SettingsReadResult r = o.file.Read("C:\\Zentrova.INI", o.frame);
        EXPECT_TRUE(o.told.empty());
        EXPECT_EQ(kFree, o.freeButtons.ButtonCount());
        EXPECT_EQ(kDesigns + kBuiltInDesignCount, o.designs.Count());
        EXPECT_EQ(kPanels, (int)AppMenuEntryTable().PanelNames().size());
        ASSERT_TRUE(o.file.Write("C:\\Zentrova.INI", o.frame, InputFor(r, o.frame)));
    }
    EXPECT_EQ("", Difference(first, disk.Get("Zentrova.INI")));
    EXPECT_FALSE(disk.Has("Zentrova.INI.bak"));
}

// A design or colour set that the lists could not take keeps the file as a
// copy, even when the list makes up for it by itself (the user's standard
// design is added when the file lacks it).
TEST(SettingsRoundTrip, DesignsAndColourSetsThatCannotBeTakenKeepTheFile)
{
    const std::string design = "*0,0,200,400,1,1,2,40,5,400,2,1,50,0,0,15,12,0,12632256,0,16777215,8421504,0,"
                               "6356960,255,16777215,32896,0,8454016,0,16777215,32768,";
    const std::string head = std::string(kSettingsHeader) + "\n\n\n\n\n\n[STARTFILE]\nCurrentIni=a.ixx\n\n";
    struct Row {
        const char* name;
        std::string more;
        bool damaged;
    } rows[] = {
        {"designs and sets taken", "[DEFDESIGN]\n?表\n" + design + "\n?ユーザー標準デザイン\n" + design +
                                       "\n\n[COLORLIST]\n100,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,\n\n", false},
        {"last design cut short", "[DEFDESIGN]\n?表\n" + design + "\n?切れた\n*0,0,20\n", true},
        {"design name not allowed", "[DEFDESIGN]\n?a:b\n" + design + "\n\n", true},
        {"value without a name", "[DEFDESIGN]\n" + design + "\n\n", true},
        {"colour set of 15 values", "[COLORLIST]\n100,1,2,3,4,5,6,7,8,9,10,11,12,13,14,\n\n", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Owners o;
        SettingsLines lines;
        SplitTextLines(head + row.more, lines);
        bool damaged = !row.damaged;
        o.file.SetPanelFileTest([](const std::string&) { return true; });
        o.file.ReadLines(lines, o.frame, &damaged);
        EXPECT_EQ(row.damaged, damaged);
    }
}

// A file with missing and empty sections, wrong value counts, values out of
// range, a double-byte folder and an entry of 4000 bytes: read as the owners
// take it, written once in full, and from then on it reads back to the same
// state and bytes.
TEST(SettingsRoundTrip, SparseFileSettlesAfterOneWrite)
{
    ProgramFolderOnDisk disk;
    const std::string original = HostFileBytes(FixturePath("files", "sparse.INI"));
    ASSERT_FALSE(original.empty());
    disk.Put("Zentrova.INI", original);
    disk.Put(kSheet, "");

    auto check = [](const Owners& o) {
        EXPECT_TRUE(o.told.empty()) << (o.told.empty() ? "" : o.told[0]);
        EXPECT_EQ("ＭＳ 明朝", o.fonts.FaceName());
        EXPECT_EQ(6, o.fonts.ScaleStep());
        EXPECT_EQ(0xFFFFFFu, CaptionColor);
        EXPECT_EQ(0u, CaptionTextColor);
        EXPECT_EQ("D:\\表\\ソース", o.frame.FileDialogFolder);
        EXPECT_EQ("C:\\WINDOWS", o.frame.ExeDialogFolder);
        EXPECT_EQ(48, o.frame.options.PanelMenuItems);
        EXPECT_EQ(0, o.frame.options.SortInputHistory);
        EXPECT_EQ(2, o.frame.options.keptChoice);
        EXPECT_EQ(9, o.frame.options.keptNumber);
        EXPECT_EQ("表", o.frame.PanelButtonMark);
        EXPECT_EQ("11100000", o.frame.NewPanelMenuButtons);
        EXPECT_EQ(0x606060u, o.frame.FreeOutlineColour);
        EXPECT_EQ(0, o.frame.dialogRects[int(DialogRectId::PanelListDialog)].right);
        EXPECT_EQ(0, o.frame.dialogRects[int(DialogRectId::LongTextDialog)].right);
        EXPECT_EQ((std::vector<std::string>{"", "表計算"}), o.frame.PanelHistory);
        EXPECT_EQ(kBuiltInDesignCount + 1, o.designs.Count());
        EXPECT_EQ(0, o.colourSets.LastUser());
        EXPECT_EQ(0, o.freeButtons.ButtonCount());
    };
    std::string first;
    {
        Owners o;
        SettingsReadResult r = o.file.Read("C:\\Zentrova.INI", o.frame);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ((std::vector<std::string>{kSheet}), r.startList);
        check(o);
        SettingsWriteInput in = InputFor(r, o.frame);
        in.openPanels.clear();
        ASSERT_TRUE(o.file.Write("C:\\Zentrova.INI", o.frame, in));
        first = disk.Get("Zentrova.INI");
    }
    // The long entry stays first in its history, the defaults follow (the
    // user's "メインパネル" among them, in their place); an empty history gets
    // the defaults.
    const std::string longEntry = original.substr(original.find("[HISPANMAKE]") + 14, 4000);
    EXPECT_NE(std::string::npos, first.find("\r\n[HISPANMAKE]\r\n" + longEntry +
                                            "\r\nWindows\r\nメインパネル\r\nテキスト\r\n"));
    EXPECT_NE(std::string::npos, first.find("\r\n[HISFINDSW]\r\n.txt\r\n.exe\r\n"));
    for (const char* header : {"[DEFDESIGN]", "[COLORLIST]", "[OUTSW]", "[CFindSw]", "[DLGEXEFOLDER]"})
        EXPECT_NE(std::string::npos, first.find(std::string("\r\n") + header + "\r\n")) << header;
    {
        Owners o;
        SettingsReadResult r = o.file.Read("C:\\Zentrova.INI", o.frame);
        check(o);
        SettingsWriteInput in = InputFor(r, o.frame);
        in.openPanels.clear();
        ASSERT_TRUE(o.file.Write("C:\\Zentrova.INI", o.frame, in));
    }
    EXPECT_EQ("", Difference(first, disk.Get("Zentrova.INI")));
    EXPECT_FALSE(disk.Has("Zentrova.INI.bak"));
}

// A free button line with fields past the thirtieth would lose them at the
// next save: the file is kept as a copy first, with one notice.
TEST(SettingsRoundTrip, FreeButtonLineTakenInPartKeepsTheFile)
{
    ProgramFolderOnDisk disk;
    std::string text = HostFileBytes(FixturePath("files", "user.INI"));
    const std::size_t outsw = text.find("\r\n[OUTSW]\r\n");
    ASSERT_NE(std::string::npos, outsw);
    const std::size_t lineEnd = text.find("\r\n", outsw + 11);
    text.insert(lineEnd, "extra,");
    disk.Put("Zentrova.INI", text);
    disk.Put(kSheet, "");
    disk.Put(kMain, "");
    Owners o;
    SettingsReadResult r = o.file.Read("C:\\Zentrova.INI", o.frame);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(1u, o.told.size());
    EXPECT_EQ(text, disk.Get("Zentrova.INI.bak"));
    EXPECT_EQ(3, o.freeButtons.ButtonCount());
}
