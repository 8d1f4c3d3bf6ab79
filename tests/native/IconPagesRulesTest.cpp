// The rules of the association and menu-button pages: which extensions
// and programs the page takes, how a typed pair matches the list and which
// buttons it enables, the table rewritten from the list (extensions of 9
// or 10 bytes, which the page cannot type, come through unchanged), the
// value that says which menu buttons a new panel receives.
#include "options/AssociationRules.h"
#include "options/IconPageRules.h"
#include "options/MenuButtonRules.h"

#include <gtest/gtest.h>

namespace {

// Extension and program stand on alternating lines, so two arguments make one pair.
LineList Table(std::initializer_list<const char*> lines)
{
    LineList list;
    for (const char* line : lines)
        list.Add(line);
    return list;
}

// Copies the list into a vector, which can be compared with the expected lines and printed on
// failure.
std::vector<std::string> Lines(const LineList& list)
{
    return std::vector<std::string>(list.begin(), list.end());
}

const char kNotepad[] = "C:\\Windows\\notepad.exe";
const char kViewer[] = "C:\\Tools\\view.exe";

} // namespace

TEST(AssociationRules, ExtensionsAndProgramsThePageTakes)
{
    // An empty taken means refused. Blanks around the text are cut, letter case is kept, and eight
    // bytes is the longest accepted. The second byte of 表 has the value of a backslash, so the
    // search for forbidden characters must go by whole characters, or this extension would be
    // refused.
    struct Row {
        const char* typed;
        const char* taken;
    } rows[] = {
        {"txt", "txt"},         {"  TXT ", "TXT"},      {"abcdefgh", "abcdefgh"}, {"abcdefghi", ""},
        {"exe", ""},            {"COM", ""},            {"pif", ""},              {"a.b", ""},
        {"a b", ""},            {"[x", ""},             {"a\\b", ""},             {"a\"b", ""},
        {"", ""},               {"   ", ""},            {"表", "表"},             {"a*", ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.taken, PageExtension(r.typed)) << "\"" << r.typed << "\"";

    // A program needs a full path and the ending .exe in either case.
    EXPECT_TRUE(PageProgramValid(kNotepad));
    EXPECT_TRUE(PageProgramValid("D:\\x.EXE"));
    EXPECT_FALSE(PageProgramValid("notepad.exe"));
    EXPECT_FALSE(PageProgramValid("C:\\Windows\\notepad.com"));
    EXPECT_FALSE(PageProgramValid(""));

    // Blanks after the extension line the programs up: eight bytes are followed by two blanks. A
    // ten-byte extension still gets one, or the two parts would run together.
    EXPECT_EQ("txt       C:\\a.exe", AssociationLine({"txt", "C:\\a.exe"}));
    EXPECT_EQ("abcdefgh  C:\\a.exe", AssociationLine({"abcdefgh", "C:\\a.exe"}));
    EXPECT_EQ("abcdefghij C:\\a.exe", AssociationLine({"abcdefghij", "C:\\a.exe"}));
}

TEST(AssociationRules, TypedPairsAndTheirButtons)
{
    AssociationModel model;
    // The one loaded pair is what the rows below are compared with.
    model.Load(Table({"zzz", kViewer}));
    struct Row {
        const char* name;
        const char* extension;
        const char* program;
        bool browse, add, change, remove;
    } rows[] = {
        {"new pair", "txt", kNotepad, true, true, false, false},
        {"no program yet", "txt", "", true, false, false, false},
        {"not an absolute .exe", "txt", "notepad.exe", true, false, false, false},
        {"present with another program", "ZZZ", kNotepad, true, false, true, false},
        {"the very pair", "zzz", kViewer, true, false, false, true},
        {"same pair in other letters: a change", "ZZZ", kViewer, true, false, true, false},
        {"refused extension", "exe", kNotepad, false, false, false, false},
        {"nine bytes", "abcdefghi", kNotepad, false, false, false, false},
    };
    // The extension is looked up without regard to case, but Delete needs the exact pair. ZZZ with
    // the viewer therefore counts as a change, which would replace the spelling. Browse depends on
    // the extension alone and stays on while the program is still missing or unusable.
    for (const Row& r : rows) {
        AssociationButtons b = model.Buttons(r.extension, r.program);
        EXPECT_EQ(r.browse, b.browse) << r.name;
        EXPECT_EQ(r.add, b.add) << r.name;
        EXPECT_EQ(r.change, b.change) << r.name;
        EXPECT_EQ(r.remove, b.remove) << r.name;
    }
}

TEST(AssociationRules, AddChangeDeleteAndTheRewrittenTable)
{
    AssociationModel model;
    model.Load(Table({"zzz", kViewer, "abcdefghij", "C:\\long.exe", "abcdefghi", "C:\\nine.exe"}));
    // The steps build on each other. Change finds txt by TXT and replaces both spelling and
    // program, so the old pair is gone when Delete asks for it.
    EXPECT_TRUE(model.Add("txt", kNotepad));
    EXPECT_FALSE(model.Add("txt", kViewer)) << "present: only a change";
    EXPECT_TRUE(model.Change("TXT", kViewer));
    EXPECT_FALSE(model.Delete("txt", kNotepad)) << "no such pair any more";
    EXPECT_TRUE(model.Delete("zzz", kViewer));
    // The list's sorted order; the long extensions whole.
    EXPECT_EQ((std::vector<std::string>{"abcdefghi", "C:\\nine.exe", "abcdefghij", "C:\\long.exe", "TXT", kViewer}),
              Lines(model.TableLines()));
    // By byte value a capital T would come before a small a; the extensions are sorted without
    // regard to case, so TXT is last.
    EXPECT_EQ((std::vector<std::string>{"abcdefghi  C:\\nine.exe", "abcdefghij C:\\long.exe", "TXT       " +
                                                                                                std::string(kViewer)}),
              model.Lines());
    AssociationPair pair;
    // Positions count from 0 in the order of Lines, so with three pairs 3 is just past the end,
    // and PairAt says so by returning false.
    ASSERT_TRUE(model.PairAt(1, pair));
    EXPECT_EQ("abcdefghij", pair.extension);
    EXPECT_FALSE(model.PairAt(3, pair));

    // A long extension never matches what the page can type: its pair
    // cannot be changed or deleted from the page by accident.
    AssociationModel collide;
    collide.Load(Table({"abcdefghij", "C:\\long.exe"}));
    // The first eight bytes agree with the long extension. Add succeeds because whole extensions
    // are compared, and both pairs are then in the table.
    EXPECT_TRUE(collide.Add("abcdefgh", kNotepad));
    EXPECT_EQ((std::vector<std::string>{"abcdefgh", kNotepad, "abcdefghij", "C:\\long.exe"}),
              Lines(collide.TableLines()));

    // A last line without its program is kept.
    AssociationModel odd;
    // Three lines make one pair and a remainder, and rewriting the table must not lose the
    // remainder.
    odd.Load(Table({"txt", kNotepad, "stray"}));
    EXPECT_EQ((std::vector<std::string>{"txt", kNotepad, "stray"}), Lines(odd.TableLines()));
}

TEST(MenuButtonRules, WhatNewPanelsReceive)
{
    // Box n decides character n - 1 of the value: boxes 3 and 4 set the third and fourth
    // characters. The first character is 1 whatever the boxes say, and the last three stay 0.
    std::array<bool, 6> checked{};
    checked[1] = false;   // the top menu's box is not read
    checked[3] = checked[4] = true;
    EXPECT_EQ("10110000", NewPanelMenuButtonsFor(checked));
    EXPECT_EQ("10000000", NewPanelMenuButtonsFor({}));
    EXPECT_EQ("11111000", NewPanelMenuButtonsFor({true, true, true, true, true, true}));

    EXPECT_TRUE(NewPanelReceives("00000000", 1)) << "the top menu always";
    EXPECT_TRUE(NewPanelReceives("11000000", 2));
    EXPECT_FALSE(NewPanelReceives("11000000", 3));
    // The value is shorter than the button asked for; a missing character counts as not received.
    EXPECT_FALSE(NewPanelReceives("1", 2));

    // The icon is 32 x 32 and lies outside the given rectangle, 45 pixels left of and 12 above its
    // corner.
    EXPECT_EQ((PixelRect{55, 18, 87, 50}), MenuButtonIconRect(PixelRect{100, 30, 200, 42}));
    EXPECT_FALSE(kMenuButtonKinds[0].draggable);
    // Kind 0 was checked above as the one that cannot be dragged, so the loop starts at 1.
    for (size_t k = 1; k < kMenuButtonKinds.size(); ++k)
        EXPECT_TRUE(kMenuButtonKinds[k].draggable);
}

TEST(IconPageRules, IcoFilesAndTheFolderHistory)
{
    // The result begins with an empty element, even for a folder without icons. The ending is
    // matched whole and without regard to case, so c.icon is left out.
    EXPECT_EQ((std::vector<std::string>{"", "C:\\i\\a.ico", "C:\\i\\表.ICO"}),
              IcoFilesIn("C:\\i", {"a.ico", "b.exe", "表.ICO", "c.icon"}));
    EXPECT_EQ((std::vector<std::string>{""}), IcoFilesIn("C:\\i", {}));
    // Folders that differ only in case are the same folder, and an empty first argument is never
    // new.
    EXPECT_TRUE(FolderIsNewForHistory("C:\\a", "C:\\b"));
    EXPECT_FALSE(FolderIsNewForHistory("C:\\A", "c:\\a"));
    EXPECT_FALSE(FolderIsNewForHistory("", "c:\\a"));
}
