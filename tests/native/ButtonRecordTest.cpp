// The button record: its 30-field line written and read, the kinds' rules
// in Set, icons, colours, copies and the duplicate test.
#include "ButtonTestSupport.h"
#include "native/TextSupport.h"

#include "buttons/ButtonRecord.h"

#include <climits>
#include <memory>

namespace {

class ButtonRecordTest : public ButtonTest {};

using plaintext::Fields;

// The Notepad example's line with some fields replaced.
std::string LineWith(std::initializer_list<std::pair<int, std::string>> changes)
{
    // The indexes are zero-based positions in the 30-field line and are not range-checked, so a
    // change must name a field from 0 to 29.
    std::vector<std::string> fields = Fields(NotepadLine());
    for (auto& c : changes)
        fields[c.first] = c.second;
    std::string out;
    // Every field gets its closing comma, the last one too. Values go in after the split, so a
    // replacement that itself contains a comma yields a line with one more field; the 31-field
    // case below relies on this.
    for (auto& f : fields)
        out += f + ",";
    return out;
}

int CountCommas(const std::string& line)
{
    return (int)Fields(line).size();
}

} // namespace

TEST_F(ButtonRecordTest, NotepadExampleIsWrittenByteForByteAndReadsBackToTheSameLine)
{
    // Set does not take the five colours, so they are assigned afterwards to match the example;
    // only then can the whole line be compared.
    ButtonRecord r(kFileButton);
    ASSERT_TRUE(r.Set(false, false, kFileButton, "メモ帳", "C:\\WINDOWS\\Notepad.exe", "", "", 0, 5));
    r.frameColour = 0;
    r.backColour = 12632256;
    r.textColour = 0;
    r.topLeftColour = 16777215;
    r.bottomRightColour = 8421504;
    EXPECT_EQ(NotepadLine(), r.LineText());
    EXPECT_EQ(30, CountCommas(r.LineText()));

    ButtonRecord back;
    ASSERT_TRUE(back.ReadLineText(NotepadLine(), true));
    EXPECT_EQ(NotepadLine(), back.LineText());
    EXPECT_EQ(400, back.freeLeft);
    EXPECT_EQ(400, back.freeTop);
}

// The relative value is in ten-thousandths of the side, after the side is cut to a multiple of 10.
// For 400 pixels on 1024 the side becomes 1020, and 4000000 / 1020 = 3921.6 is rounded to 3922.
// For 1000 on 1280 the result is exactly 7812.5 and stays 7812; reading that back gives 999.9, cut
// to 999, so a round trip can lose a pixel.
TEST_F(ButtonRecordTest, FreePositionsAreRelativeToTheWorkAreaCutToTheGridStep)
{
    struct Row {
        const char* name;
        int pixels, side, relative, readBack;
    } rows[] = {
        {"remainder equal to half is not rounded up", 1000, 1280, 7812, 999},
        {"exact", 400, 1280, 3125, 400},
        {"side cut to 1020", 400, 1024, 3922, 400},
        {"side below 10 stays", 5, 8, 6250, 5},
        {"side 0 divides by 1", 3, 0, 30000, 3},
        {"huge pixels do not overflow", 2000000000, 1280, 2147483647, 274877906},
    };
    // The huge row needs arithmetic wider than int: 2000000000 * 10000 / 1280 is far above the int
    // range, so the result stops at 2147483647, and 2147483647 * 1280 / 10000 then reads back as
    // 274877906.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.relative, FreeRelativeFromPixels(row.pixels, row.side));
        EXPECT_EQ(row.readBack, FreePixelsFromRelative(row.relative, row.side));
    }
}

// Positions are limited to 10 pixels short of the right and bottom edges and never fall below 0.
// On the 1280 by 1024 area, 10000 gives 1280 across and 1020 down, which become 1270 and 1014.
// Numbers too long for an int end at the same limits instead of wrapping to a negative position.
TEST_F(ButtonRecordTest, FreePositionsReadFromALineAreClampedIntoTheWorkArea)
{
    struct Row {
        const char* left;
        const char* top;
        int x, y;
    } rows[] = {
        {"7812", "3922", 999, 400},
        {"10000", "10000", 1270, 1014},
        {"-500", "-1", 0, 0},
        {"2147483647", "99999999999999999999", 1270, 1014},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.left);
        ButtonRecord r;
        ASSERT_TRUE(r.ReadLineText(LineWith({{25, row.left}, {26, row.top}}), true));
        EXPECT_EQ(row.x, r.freeLeft);
        EXPECT_EQ(row.y, r.freeTop);
    }
}

// Converting pixels back would make a line drift a little with every load and save: 7812 reads as
// pixel 999, and 999 converts to 7805. The record therefore writes the value it read for as long
// as it still describes the position.
TEST_F(ButtonRecordTest, AnUnmovedFreeButtonIsWrittenBackAsItWasRead)
{
    ButtonRecord r;
    ASSERT_TRUE(r.ReadLineText(LineWith({{25, "7812"}}), true));
    ASSERT_EQ(999, r.freeLeft);
    EXPECT_EQ("7812", Fields(r.LineText())[25]);
    // The copy has to carry the value as read along with the pixels, or its line would say 7805.
    std::unique_ptr<ButtonRecord> copy(ButtonRecord::CreateButton(&r));
    EXPECT_EQ("7812", Fields(copy->LineText())[25]);
    // One pixel of movement is enough to have the value computed anew: 998 * 10000 / 1280 =
    // 7796.9, written as 7797.
    r.freeLeft = 998;
    EXPECT_EQ("7797", Fields(r.LineText())[25]);
    r.freeLeft = 999;
    // The pixel is back at 999, but the value read belonged to a 1280-wide area. With the width
    // now 1024 the line must hold 9990000 / 1020, which is 9794, and not 7812.
    SetUsableScreenArea(ScreenRect{0, 0, 1024, 768});
    EXPECT_EQ(FreeRelativeFromPixels(999, 1024), std::stoi(Fields(r.LineText())[25]));
}

// Out-of-range fields do not make a line fail; they are pulled to a permitted value. An unknown
// kind 7 becomes a file button and an unknown show command 3 becomes kShowNormal, while 6 is kept
// as kShowMinimised.
TEST_F(ButtonRecordTest, FieldsAreClampedWhenRead)
{
    ButtonRecord r;
    ASSERT_TRUE(r.ReadLineText(LineWith({{0, "7"}, {4, "3"}, {13, "-5"}, {14, "99999999"},
                                         {19, "9"}, {20, "-3"}, {21, "0"}, {22, "7"}, {23, "7"},
                                         {24, "99"}, {27, "-1"}, {28, "123456789012345678901234"}}),
                               true));
    EXPECT_EQ(kFileButton, r.kind);
    EXPECT_EQ(kShowNormal, r.showCommand);
    EXPECT_EQ(0ul, r.backColour);
    EXPECT_EQ(0xFFFFFFul, r.textColour);
    FreeButtonData d = r.GetFreeData();
    // These are fields 19 to 24 in order. Their limits differ: 9 drops to 4, -3 rises to 0, the 0
    // in the third place rises to 1, both 7s drop to 2 and 99 drops to 4.
    EXPECT_EQ((std::array<int, 6>{{4, 0, 1, 2, 2, 4}}), d.style);
    EXPECT_EQ(0ul, d.backColour);
    EXPECT_EQ(0xFFFFFFul, d.textColour);

    ButtonRecord minimised;
    ASSERT_TRUE(minimised.ReadLineText(LineWith({{4, "6"}}), true));
    EXPECT_EQ(kShowMinimised, minimised.showCommand);
}

// Parsing stops at the first character that is no digit, so "+7x" gives 7, and text without digits
// gives 0. Values beyond the int range end at INT_MAX or INT_MIN.
TEST_F(ButtonRecordTest, NumbersTakeAnyWhiteSpaceBeforeThemAndSaturate)
{
    struct Row {
        const char* text;
        int iconIndex;
    } rows[] = {
        {" \t5", 5}, {"\v\f\r\n6", 6}, {"+7x", 7}, {"", 0}, {"-", 0},
        {"99999999999999999999", INT_MAX}, {"-99999999999999999999", INT_MIN},
    };
    for (const Row& row : rows) {
        ButtonRecord r;
        ASSERT_TRUE(r.ReadLineText(LineWith({{6, "D:\\icons\\a.ico"}, {7, row.text}}), true)) << row.text;
        EXPECT_EQ(row.iconIndex, r.iconIndex) << row.text;
    }
}

// The second argument of ReadLineText decides whether fields 27 and 28 count. With false the free
// colours are taken from the button's own background and text colours, here 12632256 and 0; with
// true the 255 and 65535 of the line are kept.
TEST_F(ButtonRecordTest, FreeColoursFollowTheButtonColoursUnlessKept)
{
    const std::string line = LineWith({{27, "255"}, {28, "65535"}});
    ButtonRecord panelFileRecord, freeButtonRecord;
    ASSERT_TRUE(panelFileRecord.ReadLineText(line, false));
    ASSERT_TRUE(freeButtonRecord.ReadLineText(line, true));
    EXPECT_EQ(12632256ul, panelFileRecord.freeBackColour);
    EXPECT_EQ(0ul, panelFileRecord.freeTextColour);
    EXPECT_EQ(255ul, freeButtonRecord.freeBackColour);
    EXPECT_EQ(65535ul, freeButtonRecord.freeTextColour);

    // A new record made from another follows the button colours again, even though its source had
    // kept its own free colours.
    std::unique_ptr<ButtonRecord> copy(ButtonRecord::CreateButton(&freeButtonRecord));
    ASSERT_TRUE(copy);
    EXPECT_EQ(12632256ul, copy->freeBackColour);
    EXPECT_EQ(0ul, copy->freeTextColour);
}

// The field count decides how much of a line is used. With 29 or 31 fields the leading fields are
// still read, but the free position is not; 14 fields are refused outright.
TEST_F(ButtonRecordTest, LinesOfOtherLengths)
{
    const std::string full = NotepadLine();
    // One field fewer: the end marker is missing.
    const std::string short29 = full.substr(0, full.rfind("<--DataEnd[30],"));
    ButtonRecord r29;
    // Field 25 is set to 100, which would be pixel 12 if it were used. The expected 400 is the
    // record's default, which shows that the position of a 29-field line is ignored.
    ASSERT_TRUE(r29.ReadLineText(LineWith({{25, "100"}}).substr(0, short29.size()), true));
    EXPECT_EQ("メモ帳", r29.title);
    EXPECT_EQ(400, r29.freeLeft);
    EXPECT_EQ(2, r29.freeOutline);

    // A comma in the title: every later field moves one place on.
    ButtonRecord r31;
    // The split title pushes the program path into the document and the second half of the title
    // into the target. Since no field from 25 on can be trusted to be in its place, the position
    // again stays at 400.
    ASSERT_TRUE(r31.ReadLineText(LineWith({{1, "メモ,帳"}, {25, "100"}}), true));
    EXPECT_EQ("メモ", r31.title);
    EXPECT_EQ("帳", r31.target);
    EXPECT_EQ("C:\\WINDOWS\\Notepad.exe", r31.document);
    EXPECT_EQ(400, r31.freeLeft);

    ButtonRecord r14;
    r14.title = "kept";
    // A refused line must leave the record as it was, so the title set beforehand survives.
    EXPECT_FALSE(r14.ReadLineText("2,a,b,c,5,0,,0,0,0,0,0,0,1,", true));
    EXPECT_EQ("kept", r14.title);

    ButtonRecord r16;
    // Sixteen fields count as a successful read, yet the title "a" is not taken over. A caller
    // cannot conclude from true alone that the record was filled.
    EXPECT_TRUE(r16.ReadLineText("2,a,b,c,5,0,,0,0,0,0,0,0,1,2,3,", true));
    EXPECT_EQ("", r16.title);

    ButtonRecord trailing;
    // Text without a closing comma is not a field, so it neither changes the count of 30 nor
    // appears when the line is written again.
    ASSERT_TRUE(trailing.ReadLineText(full + "anything behind the last comma", true));
    EXPECT_EQ(full, trailing.LineText());
}

// The three long texts alone come to more than 2500 bytes, so a fixed-size line buffer anywhere
// between writing and reading would show up as a lost field or a shortened path.
TEST_F(ButtonRecordTest, LongLinesAreNeverCut)
{
    ButtonRecord r(kFileButton);
    const std::string title(700, 'T');
    const std::string target = "C:\\" + std::string(900, 'p') + "\\表示.exe";
    const std::string document = "C:\\" + std::string(900, 'd') + ".txt";
    ASSERT_TRUE(r.Set(false, false, kFileButton, title.c_str(), target.c_str(), document.c_str(), "", 0, 5));
    const std::string line = r.LineText();
    EXPECT_GT(line.size(), 2500u);
    EXPECT_EQ(30, CountCommas(line));
    ButtonRecord back;
    ASSERT_TRUE(back.ReadLineText(line, true));
    EXPECT_EQ(title, back.title);
    EXPECT_EQ(target, back.target);
    EXPECT_EQ(document, back.document);
    EXPECT_EQ(line, back.LineText());
}

// For kind 0 the title alone selects the menu function. The target field is overwritten with the
// title, whatever the line held, and a title that names no function fails the read with one
// message.
TEST_F(ButtonRecordTest, MenuButtonsTakeTheirTitleAsTarget)
{
    ButtonRecord r;
    ASSERT_TRUE(r.ReadLineText(LineWith({{0, "0"}, {1, "最小化"}, {2, "something else"}}), true));
    EXPECT_EQ("最小化", r.title);
    EXPECT_EQ("最小化", r.target);
    EXPECT_EQ(kEntryMinimise, r.menuEntry);
    EXPECT_FALSE(r.IsTopMenuButton());

    ButtonRecord top;
    ASSERT_TRUE(top.ReadLineText(LineWith({{0, "0"}, {1, "メ ニ ュ ー"}}), true));
    EXPECT_TRUE(top.IsTopMenuButton());

    ButtonRecord unknown;
    EXPECT_FALSE(unknown.ReadLineText(LineWith({{0, "0"}, {1, "no such function"}}), true));
    EXPECT_EQ(1, StandInMessageCount());
    EXPECT_EQ("ボタンの登録／実行はできません", StandInLastMessage().caption);
}

TEST_F(ButtonRecordTest, PanelButtonsNeedAPanelFileByAPlainName)
{
    struct Row {
        const char* target;
        bool present;
        bool reads;
    } rows[] = {
        {"Mail", false, false},
        {"Mail.txt", true, false},
        {"Mail.ixx", false, false},
        {"Mail.ixx", true, true},
        {"MAIL.IXX", true, true},
        {"..\\Mail.ixx", true, false},
        {"sub\\Mail.ixx", true, false},
        {"sub/Mail.ixx", true, false},
        {"C:Mail.ixx", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.target);
        RemovePanelFile("Mail.ixx");
        RemovePanelFile("Mail.txt");
        // Both files are created for a present row, so "Mail.txt" is refused for its extension and
        // not because it is missing.
        if (row.present) {
            PutPanelFile("Mail.ixx");
            PutPanelFile("Mail.txt");
        }
        ResetTable();
        StandInClearMessages();
        ButtonRecord r;
        EXPECT_EQ(row.reads, r.ReadLineText(LineWith({{0, "1"}, {1, "Mail"}, {2, row.target}}), true));
        if (row.reads) {
            EXPECT_EQ("Mail", r.title);
            EXPECT_GE(r.menuEntry, kFirstPanelEntry);
            EXPECT_EQ(0, StandInMessageCount());
        } else {
            ASSERT_EQ(1, StandInMessageCount());
            EXPECT_EQ(ButtonFailureText(row.target, false), StandInLastMessage().text);
        }
    }
}

// The caption passed in is only a suggestion: "stale caption" is replaced by the table's "Work".
// The target, by contrast, keeps the caller's spelling "work.ixx".
TEST_F(ButtonRecordTest, PanelButtonTitleComesFromTheTableWhenTheGivenOneDoesNotMatch)
{
    PutPanelFile("Work.ixx", "h\r\n\r\nPanelTitle=Work\r\n");
    ResetTable();
    ButtonRecord r(kPanelButton);
    ASSERT_TRUE(r.Set(false, false, kPanelButton, "stale caption", "work.ixx", nullptr, nullptr, 0, 5));
    EXPECT_EQ("Work", r.title);
    EXPECT_EQ("work.ixx", r.target);

    // Even when an open panel reports its caption as "WORK", the record must end up with the
    // table's spelling.
    TestHooks.openPanelCaption = [](const std::string& file) {
        return std::string(file == "work.ixx" ? "WORK" : "");
    };
    ButtonRecord open(kPanelButton);
    ASSERT_TRUE(open.Set(false, false, kPanelButton, "", "work.ixx", nullptr, nullptr, 0, 5));
    EXPECT_EQ("Work", open.title);   // the table spells the name
}

// A program that is not there must not cost the user the button or raise a message at load time;
// the record is simply left without an icon and without an icon file.
TEST_F(ButtonRecordTest, MissingProgramStillReadsWithoutIcon)
{
    ButtonRecord r;
    ASSERT_TRUE(r.ReadLineText(NotepadLine(), true));
    EXPECT_EQ(nullptr, r.Icon());
    EXPECT_EQ("", r.iconFile);
    EXPECT_EQ(0, StandInMessageCount());
}

// An empty icon-file field stands for the target itself. LineText leaves the field empty when the
// two paths are identical, and reading turns the empty field back into the target path, so both
// directions have to agree for the line to stay stable.
TEST_F(ButtonRecordTest, IconFileEqualToTheTargetIsWrittenEmptyAndComesBack)
{
    StandInAllowIconFile("C:\\WINDOWS\\Notepad.exe");
    ButtonRecord r(kFileButton);
    ASSERT_TRUE(r.Set(false, false, kFileButton, "メモ帳", "C:\\WINDOWS\\Notepad.exe", "",
                      "C:\\WINDOWS\\Notepad.exe", 0, 5));
    ASSERT_NE(nullptr, r.Icon());
    const std::string line = r.LineText();
    EXPECT_EQ("", Fields(line)[6]);
    EXPECT_EQ("C:\\WINDOWS\\Notepad.exe", Fields(line)[2]);

    ButtonRecord back;
    ASSERT_TRUE(back.ReadLineText(line, true));
    EXPECT_NE(nullptr, back.Icon());
    EXPECT_EQ("C:\\WINDOWS\\Notepad.exe", back.iconFile);
    EXPECT_EQ(line, back.LineText());

    // Letter case counts: a differently spelled source is written out.
    StandInAllowIconFile("c:\\windows\\notepad.exe");
    ASSERT_TRUE(r.LoadIcon("c:\\windows\\notepad.exe", 0));
    EXPECT_EQ("c:\\windows\\notepad.exe", Fields(r.LineText())[6]);
}

// LoadIcon changes the record only on success. After a failure the handle, the file and the index
// are all still the old ones, never a mixture of old and new.
TEST_F(ButtonRecordTest, AnIconThatCannotLoadNowIsNotForgotten)
{
    StandInAllowIconFile("D:\\icons\\a.ico");
    ButtonRecord r(kFileButton);
    ASSERT_TRUE(r.Set(false, false, kFileButton, "x", "C:\\x.exe", "", "D:\\icons\\a.ico", 2, 5));
    IconHandle before = r.Icon();
    ASSERT_NE(nullptr, before);

    EXPECT_FALSE(r.LoadIcon("E:\\gone.ico", 1));
    EXPECT_EQ(before, r.Icon());
    EXPECT_EQ("D:\\icons\\a.ico", r.iconFile);
    EXPECT_EQ(2, r.iconIndex);

    // Read with its drive away: the stored source is written back.
    StandInForbidIconFiles();
    ButtonRecord back;
    ASSERT_TRUE(back.ReadLineText(r.LineText(), true));
    EXPECT_EQ(nullptr, back.Icon());
    EXPECT_EQ(r.LineText(), back.LineText());
}

// A comma ends a field, so one inside a path would shift everything behind it. Paths cannot be
// altered without pointing elsewhere, so Set refuses them in target, document and icon file; a
// title is only shown, so its commas become underscores.
TEST_F(ButtonRecordTest, CommasInPathsAreRefusedAndReplacedInTitles)
{
    ButtonRecord r(kFileButton);
    EXPECT_FALSE(r.Set(false, false, kFileButton, "t", "C:\\a,b.exe", "", "", 0, 5));
    ASSERT_EQ(1, StandInMessageCount());
    EXPECT_EQ(ButtonFailureText("C:\\a,b.exe", false), StandInLastMessage().text);
    EXPECT_FALSE(r.Set(false, false, kFileButton, "t", "C:\\a.exe", "C:\\d,e.txt", "", 0, 5));
    EXPECT_FALSE(r.Set(false, false, kFileButton, "t", "C:\\a.exe", "", "C:\\i,j.ico", 0, 5));

    ASSERT_TRUE(r.Set(false, false, kFileButton, "a,b,表,", "C:\\a.exe", "", "", 0, 5));
    EXPECT_EQ("a_b_表_", r.title);
    EXPECT_EQ(30, CountCommas(r.LineText()));
}

TEST_F(ButtonRecordTest, FailureTextWithAndWithoutTheAssociationHint)
{
    EXPECT_EQ("\"C:\\x.abc\"\n\nこのファイル／あるいはパネルは、実行できません。",
              ButtonFailureText("C:\\x.abc", false));
    EXPECT_EQ("\"__ファイル名が選択されていません__\"\n\nこのファイル／あるいはパネルは、実行できません。"
              "\n\nこのファイルを開くための実行ファイルを\n\n[ 関連付け ]　プロパページ　で設定できます。",
              ButtonFailureText("", true));
}

// A true first argument to Set asks the resolveFileButton hook to work out title, target and
// document. Without a hook there is no answer, so Set fails with a message.
TEST_F(ButtonRecordTest, ResolutionGoesThroughTheInstalledResolver)
{
    ButtonRecord none(kFileButton);
    EXPECT_FALSE(none.Set(true, false, kFileButton, "", "C:\\doc.abc", nullptr, nullptr, 0, 5));
    EXPECT_EQ(1, StandInMessageCount());

    TestHooks.resolveFileButton = [](const std::string&, const std::string& target, bool, bool,
                                          ResolvedFile* out) {
        out->title = "doc.abc";
        out->target = "実行ファイル不明";
        out->document = target;
        return true;
    };
    StandInClearMessages();
    ButtonRecord unknown(kFileButton);
    EXPECT_FALSE(unknown.Set(true, false, kFileButton, "", "C:\\doc.abc", nullptr, nullptr, 0, 5));
    ASSERT_EQ(1, StandInMessageCount());
    // The resolver did answer, but with its text for an unknown program. The message therefore
    // names the file the caller gave, not the resolver's target, and adds the hint about
    // associations.
    EXPECT_EQ(ButtonFailureText("C:\\doc.abc", true), StandInLastMessage().text);

    // Now the file has an icon that can be loaded, and CreateButton gives a usable record from the
    // same resolver answer, without any message. The show command 3 is brought to kShowNormal here
    // as well.
    StandInAllowIconFile("C:\\doc.abc");
    StandInClearMessages();
    std::unique_ptr<ButtonRecord> made(
        ButtonRecord::CreateButton(true, false, kFileButton, "", "C:\\doc.abc", nullptr, nullptr, 0, 3));
    ASSERT_TRUE(made);
    EXPECT_EQ("doc.abc", made->title);
    EXPECT_EQ("C:\\doc.abc", made->document);
    EXPECT_EQ(kShowNormal, made->showCommand);
    EXPECT_EQ(0, StandInMessageCount());
}

// Duplicates are decided by target and document without regard to letter case; the differing
// titles do not matter. The message lists the candidate first and the existing button second, each
// in its own spelling.
TEST_F(ButtonRecordTest, DuplicateMessageIsBuiltAsTheUserSeesIt)
{
    ButtonRecord existing(kFileButton), candidate(kFileButton);
    ASSERT_TRUE(existing.Set(false, false, kFileButton, "旧", "c:\\A.EXE", "c:\\D.TXT", "", 0, 5));
    ASSERT_TRUE(candidate.Set(false, false, kFileButton, "新", "C:\\a.exe", "C:\\d.txt", "", 0, 5));
    EXPECT_TRUE(existing.IsDuplicateOf(candidate, true));
    ASSERT_EQ(1, StandInMessageCount());
    EXPECT_EQ("既存のボタンと重複しています。", StandInLastMessage().caption);
    EXPECT_EQ("\"新\"    \n実行ファイル　\"C:\\a.exe\"    \n表示ファイル　\"C:\\d.txt\"    \n"
              "\n"
              "\"旧\"    \n実行ファイル　\"c:\\A.EXE\"    \n表示ファイル　\"c:\\D.TXT\"    \n"
              "\n既存のボタンと重複しています。\n",
              StandInLastMessage().text);

    ButtonRecord menu;
    ASSERT_TRUE(menu.Set(false, false, kMenuButton, "最小化", "", nullptr, nullptr, 0, 5));
    // A menu button gets a single line with its own label, and no line for a document.
    EXPECT_EQ("\"最小化\"    \nメニューボタン　\"最小化\"    \n\n\"最小化\"    \nメニューボタン　\"最小化\"    \n"
              "\n既存のボタンと重複しています。\n",
              menu.DuplicateMessage(menu));
}

// The excluded name is compared exactly, so "SELF.ixx" passes where "Self.ixx" is refused, whereas
// the duplicate test ignores case and catches "c:\\F.EXE". The top-menu title is refused even on a
// file button.
TEST_F(ButtonRecordTest, AcceptsRefusesWhatMayNotStandBesideIt)
{
    ButtonRecord panelTop;
    ASSERT_TRUE(panelTop.Set(false, false, kMenuButton, "メ ニ ュ ー", "", nullptr, nullptr, 0, 5));
    ButtonRecord file(kFileButton);
    ASSERT_TRUE(file.Set(false, false, kFileButton, "f", "C:\\f.exe", "", "", 0, 5));
    struct Row {
        const char* name;
        int kind;
        const char* title;
        const char* target;
        bool accepted;
    } rows[] = {
        {"plain file", kFileButton, "g", "C:\\g.exe", true},
        {"top-menu title whatever the kind", kFileButton, "メ ニ ュ ー", "C:\\g.exe", false},
        {"excluded target", kFileButton, "p", "Self.ixx", false},
        {"excluded target in other case", kFileButton, "p", "SELF.ixx", true},
        {"duplicate", kFileButton, "other title", "c:\\F.EXE", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ButtonRecord candidate(row.kind);
        // The members are assigned directly, because Set would apply its own checks and could
        // change or refuse these values before Accepts sees them.
        candidate.kind = row.kind;
        candidate.title = row.title;
        candidate.target = row.target;
        EXPECT_EQ(row.accepted, file.Accepts(&candidate, "Self.ixx", false));
    }
    ButtonRecord empty(kFileButton);
    empty.title = "e";
    EXPECT_FALSE(panelTop.Accepts(&empty, "", false));
    EXPECT_FALSE(panelTop.Accepts(nullptr, "", false));
    // With false as the last argument, none of the refusals above may show a message.
    EXPECT_EQ(0, StandInMessageCount());
}

// The inner block destroys all records before the live icons are counted. Each record owns its own
// handle, so a copy that shared one, or a handle that was not released, would break either the
// inequality or the final count.
TEST_F(ButtonRecordTest, CopiesDuplicateTheIconAndAShownFreeButtonKeepsItsPlace)
{
    StandInAllowIconFile("C:\\a.exe");
    const int iconsBefore = StandInLiveIcons();
    {
        ButtonRecord source(kFileButton);
        ASSERT_TRUE(source.Set(false, false, kFileButton, "a", "C:\\a.exe", "", "", 0, 6));
        FreeButtonData other;
        other.style = {{0, 5, 3, 2, 0, 1}};
        other.left = 10;
        other.top = 20;
        source.SetFreeData(other);
        source.SetColours({{1, 2, 3, 4, 5}});

        ButtonRecord shown(kFileButton);
        FreeButtonWindow* window = reinterpret_cast<FreeButtonWindow*>(&shown);   // any address: no hooks run
        // A non-null window marks the record as a free button on screen. CopyFrom then keeps its
        // position and free background colour, so the button does not jump, but takes over title,
        // show command, button colours and the free style, such as outline 2.
        shown.freeButtonWindow = window;
        FreeButtonData own;
        own.left = 700;
        own.top = 300;
        own.backColour = 0x123456;
        shown.SetFreeData(own);
        ASSERT_TRUE(shown.CopyFrom(&source));
        EXPECT_EQ(window, shown.freeButtonWindow);
        EXPECT_EQ(700, shown.freeLeft);
        EXPECT_EQ(300, shown.freeTop);
        EXPECT_EQ(0x123456ul, shown.freeBackColour);
        EXPECT_EQ(2, shown.freeOutline);
        EXPECT_EQ("a", shown.title);
        EXPECT_EQ(kShowMinimised, shown.showCommand);
        EXPECT_EQ(2ul, shown.backColour);
        ASSERT_NE(nullptr, shown.Icon());
        EXPECT_NE(source.Icon(), shown.Icon());
        // The pointer is only a marker and leads to no window, so it is cleared before the record
        // is used or destroyed any further.
        shown.freeButtonWindow = nullptr;

        ButtonRecord plain;
        ASSERT_TRUE(plain.CopyFrom(&source));
        EXPECT_EQ(10, plain.freeLeft);
        EXPECT_EQ(5, plain.freeSizeKind);
        // Without a window the position comes from the source, but the free colours follow the
        // button colours just copied, 2 and 3.
        EXPECT_EQ(2ul, plain.freeBackColour);
        EXPECT_EQ(3ul, plain.freeTextColour);
        // Copying a record onto itself or from null is refused.
        EXPECT_FALSE(plain.CopyFrom(&plain));
        EXPECT_FALSE(plain.CopyFrom(nullptr));

        plain.Reset();
        EXPECT_EQ(nullptr, plain.Icon());
        EXPECT_EQ("", plain.title);
        EXPECT_EQ(400, plain.freeLeft);
    }
    EXPECT_EQ(iconsBefore, StandInLiveIcons());
}

// A menu button has no icon of its own to change: the new source goes into the shared table entry,
// the iconChanged hook is told which entry it was, and the button's line then shows the entry's
// values.
TEST_F(ButtonRecordTest, ChangeIconOfAMenuButtonChangesItsEntry)
{
    int told = 0;
    // The lambda captures nothing, so it reaches the local counter through this static pointer,
    // which must be set before the hook can run.
    static int* toldAt;
    toldAt = &told;
    TestHooks.iconChanged = [](int entry) { *toldAt = entry; };
    ButtonRecord minimise;
    ASSERT_TRUE(minimise.Set(false, false, kMenuButton, "最小化", "", nullptr, nullptr, 0, 5));

    // A null file and a negative index are both turned down with a beep and without touching the
    // entry.
    EXPECT_FALSE(minimise.ChangeIcon(nullptr, 0));
    EXPECT_FALSE(minimise.ChangeIcon("C:\\ICONS\\SET.DLL", -1));
    EXPECT_EQ(2, StandInBeepCount());

    ASSERT_TRUE(minimise.ChangeIcon("C:\\ICONS\\SET.DLL", 3));
    EXPECT_EQ(kEntryMinimise, told);
    LineList saved;
    AppMenuEntryTable().Save("[PANEL]", saved);
    EXPECT_EQ("最小化,|,C:\\ICONS\\SET.DLL,3,1,0,0,", saved.Line(1 + kEntryMinimise));
    std::vector<std::string> f = Fields(minimise.LineText());
    EXPECT_EQ("C:\\ICONS\\SET.DLL", f[6]);
    EXPECT_EQ("3", f[7]);
    EXPECT_EQ("3", f[8]);

    // The word "deficon" asks for the built-in icon. The index passed with it is ignored: the
    // entry returns to 134, not 7.
    ASSERT_TRUE(minimise.ChangeIcon("deficon", 7));
    EXPECT_EQ("", AppMenuEntryTable().EntryAt(kEntryMinimise)->entryIconFile);
    EXPECT_NE(nullptr, AppMenuEntryTable().EntryIcon(kEntryMinimise));
    EXPECT_EQ(134, AppMenuEntryTable().EntryAt(kEntryMinimise)->entryIconIndex);
}

// Internet shortcuts are recognised by extension in any letter case. For control.exe a path that
// merely ends in those letters is not enough, so mycontrol.exe keeps its own icon.
TEST_F(ButtonRecordTest, DefaultIconSources)
{
    PutFile("WINDOWS/system32/url.dll");
    PutFile("WINDOWS/shell32.dll");
    struct Row {
        const char* target;
        const char* file;
        int index;
    } rows[] = {
        {"C:\\links\\site.URL", "C:\\WINDOWS\\system32\\url.dll", 0},
        {"C:\\WINDOWS\\control.exe", "C:\\WINDOWS\\shell32.dll", 35},
        {"C:\\tools\\mycontrol.exe", "C:\\tools\\mycontrol.exe", 0},
        {"C:\\a.exe", "C:\\a.exe", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.target);
        ButtonRecord r(kFileButton);
        r.target = row.target;
        std::string file;
        int index = -1;
        r.DefaultIconSource(file, index);
        EXPECT_EQ(row.file, file);
        EXPECT_EQ(row.index, index);
    }

    // A file button set back to its default icon loads it from the target.
    StandInAllowIconFile("C:\\a.exe");
    StandInAllowIconFile("C:\\other.ico");
    ButtonRecord r(kFileButton);
    ASSERT_TRUE(r.Set(false, false, kFileButton, "a", "C:\\a.exe", "", "C:\\other.ico", 4, 5));
    EXPECT_EQ("C:\\other.ico", r.iconFile);
    ASSERT_TRUE(r.ChangeIcon("deficon", 9));
    EXPECT_EQ("C:\\a.exe", r.iconFile);
    EXPECT_EQ(0, r.iconIndex);
}

// Panel and menu buttons borrow their icon from the table entry, while a file button returns its
// own handle. The mark from the hook is put before panel captions only; the file and menu captions
// are fetched after it is installed and stay plain.
TEST_F(ButtonRecordTest, CaptionAndIconByKind)
{
    PutPanelFile("P.ixx");
    ResetTable();
    StandInAllowIconFile("C:\\a.exe");
    ButtonRecord panel(kPanelButton), file(kFileButton), menu;
    ASSERT_TRUE(panel.Set(false, false, kPanelButton, "P", "P.ixx", nullptr, nullptr, 0, 5));
    ASSERT_TRUE(file.Set(false, false, kFileButton, "a", "C:\\a.exe", "", "", 0, 5));
    ASSERT_TRUE(menu.Set(false, false, kMenuButton, "ボタン検索", "", nullptr, nullptr, 0, 5));

    std::string caption;
    IconHandle icon = nullptr;
    panel.GetCaptionAndIcon(caption, icon);
    EXPECT_EQ("P", caption);
    EXPECT_EQ(AppMenuEntryTable().EntryIcon(panel.menuEntry), icon);
    TestHooks.panelButtonMark = [] { return std::string("◆"); };
    panel.GetCaptionAndIcon(caption, icon);
    EXPECT_EQ("◆P", caption);
    file.GetCaptionAndIcon(caption, icon);
    EXPECT_EQ("a", caption);
    EXPECT_EQ(file.Icon(), icon);
    menu.GetCaptionAndIcon(caption, icon);
    EXPECT_EQ("ボタン検索", caption);
    EXPECT_EQ(AppMenuEntryTable().EntryIcon(kEntryButtonSearch), icon);
    EXPECT_NE(nullptr, icon);
}

// Reading only notes that an icon is owed. The load happens when the icon is asked for, shown or
// copied, or when the line to be written depends on which source would load.
TEST_F(ButtonRecordTest, IconsOfReadButtonsLoadWhenFirstNeeded)
{
    std::filesystem::create_directories(root_ + "/docs");
    auto lineOf = [](const char* document) {
        std::unique_ptr<ButtonRecord> b(ButtonRecord::CreateButton(false, false, kFileButton, "a", "C:\\a.exe", document,
                                                           nullptr, 0, kShowNormal));
        return b ? b->LineText() : std::string();
    };
    // Written while no icon loaded: the icon-file fields are empty.
    const std::string program = lineOf(""), folder = lineOf("C:\\docs"), text = lineOf("C:\\docs\\x.txt");
    ASSERT_EQ("", Fields(folder)[6]);
    // Icons become loadable only after the three lines were written; otherwise the folder's line
    // would already name its icon source.
    StandInAllowIconFile("C:\\a.exe");
    StandInAllowIconFile("C:\\docs");
    const int live = StandInLiveIcons();

    ButtonRecord p, d;
    ASSERT_TRUE(p.ReadLineText(program, true));
    ASSERT_TRUE(d.ReadLineText(folder, false));
    EXPECT_EQ(live, StandInLiveIcons());   // reading loads nothing
    // For this button the source would be the target, which is written as an empty field anyway,
    // so LineText has no need to load it.
    EXPECT_EQ(program, p.LineText());      // nor does a line that cannot depend on it
    ButtonRecord t;                            // a document that is no folder: from the target
    ASSERT_TRUE(t.ReadLineText(text, true));
    EXPECT_EQ(text, t.LineText());
    EXPECT_EQ(live, StandInLiveIcons());
    EXPECT_NE(nullptr, t.Icon());
    EXPECT_EQ("C:\\a.exe", t.iconFile);

    // Shown, each has the icon reading would have loaded, and the source
    // with it: the target, or the folder that is the document.
    std::string caption;
    IconHandle shown = nullptr;
    p.GetCaptionAndIcon(caption, shown);
    EXPECT_NE(nullptr, shown);
    EXPECT_EQ("C:\\a.exe", p.iconFile);
    // A folder as document is its own icon source and differs from the target, so the written
    // field depends on whether it loads. LineText has to settle the owed icon first.
    EXPECT_EQ("C:\\docs", Fields(d.LineText())[6]);
    EXPECT_NE(nullptr, d.Icon());
    EXPECT_EQ("C:\\docs", d.iconFile);

    // A copy takes the icon; a failed LoadIcon keeps the one owed.
    ButtonRecord read, copy, kept;
    // CopyFrom loads the source's owed icon and gives the copy a handle of its own, so both
    // records end up with an icon.
    ASSERT_TRUE(read.ReadLineText(program, false));
    ASSERT_TRUE(copy.CopyFrom(&read));
    EXPECT_NE(nullptr, copy.Icon());
    EXPECT_NE(read.Icon(), copy.Icon());
    EXPECT_EQ("C:\\a.exe", copy.iconFile);
    ASSERT_TRUE(kept.ReadLineText(program, false));
    EXPECT_FALSE(kept.LoadIcon("C:\\gone.ico", 0));
    EXPECT_NE(nullptr, kept.Icon());
    EXPECT_EQ("C:\\a.exe", kept.iconFile);

    // Read again over a record that owes an icon: the new line's counts.
    ASSERT_TRUE(kept.ReadLineText(folder, false));
    EXPECT_EQ("C:\\docs", Fields(kept.LineText())[6]);
    d.Reset();
    EXPECT_EQ(nullptr, d.Icon());
    EXPECT_EQ("", d.iconFile);
}
