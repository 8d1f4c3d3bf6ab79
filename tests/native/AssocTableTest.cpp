/*
 * Checks the table that maps file extensions to the programs opening them. The table is a flat run
 * of lines, an extension followed by its program, and the tests read it both through Lookup and as
 * raw lines, where one association counts as two. Sections are loaded from and saved to line lists
 * or plain vectors under the "[EXTTABLE]" header. Saving empties the table, so a test that goes on
 * must load it again or use a second table.
 */
#include "buttons/AssociationTable.h"

#include <gtest/gtest.h>

namespace {

LineList Lines(std::initializer_list<std::string> lines)
{
    LineList list;
    for (const std::string& line : lines)
        list.Add(line);
    return list;
}

} // namespace

TEST(AssocTable, LoadTakesTheSectionUpToItsEnd)
{
    struct Case {
        const char* name;
        LineList file;
        int expectedLines;
    } cases[] = {
        {"ends at empty line", Lines({"x", "[EXTTABLE]", "txt", "C:\\a\\ed.exe", "", "jpg", "C:\\v.exe"}), 2},
        {"ends at next header", Lines({"[EXTTABLE]", "txt", "C:\\a\\ed.exe", "[FONTSET]", "1"}), 2},
        {"ends at file end", Lines({"[EXTTABLE]", "txt", "C:\\a.exe", "log", "C:\\b.exe"}), 4},
        {"header case counts", Lines({"[exttable]", "txt", "C:\\a.exe", ""}), 0},
        {"missing section", Lines({"[OPTION]", "1,2,"}), 0},
    };
    for (const Case& c : cases) {
        AssociationMap table;
        // This entry must be gone after each Load, even where the section is missing: loading
        // replaces the table and does not merge.
        table.SetAssociation("old", "C:\\old.exe");
        EXPECT_TRUE(table.Load(c.file)) << c.name;
        EXPECT_EQ(c.expectedLines, table.Lines().Count()) << c.name;
        EXPECT_TRUE(table.Lookup("old").empty()) << c.name;
    }
}

TEST(AssocTable, LookupFindsExtensionsOnlyAndIgnoresCase)
{
    AssociationMap table;
    // A damaged section with a stray line: "log" stands where a program
    // would, and must not answer as an extension.
    table.Load(Lines({"[EXTTABLE]", "TXT", "C:\\表\\edit.exe", "log", "zzz", "C:\\z.exe", ""}));
    EXPECT_EQ("C:\\表\\edit.exe", table.Lookup("txt"));
    EXPECT_EQ("zzz", table.Lookup("LOG"));
    EXPECT_EQ("", table.Lookup("zzz")) << "program slot taken for an extension";
    EXPECT_EQ("", table.Lookup(""));
    EXPECT_EQ("", table.Lookup("doc"));
}

TEST(AssocTable, SetAssociationReplacesAndRefuses)
{
    AssociationMap table;
    EXPECT_TRUE(table.SetAssociation("txt", "C:\\a.exe"));
    EXPECT_TRUE(table.SetAssociation("jpg", "C:\\view.EXE"));
    EXPECT_TRUE(table.SetAssociation("TXT", "C:\\b.exe"));
    EXPECT_EQ("C:\\b.exe", table.Lookup("txt"));
    ASSERT_EQ(4, table.Lines().Count());
    EXPECT_EQ("jpg", table.Lines()[1]);
    EXPECT_EQ("txt", table.Lines()[3]) << "stored in lower case";

    struct Refused {
        const char* ext;
        const char* program;
    } refused[] = {
        {"", "C:\\a.exe"},
        {"abcdefghijk", "C:\\a.exe"},   // 11 bytes
        {"txt", "C:\\a.com"},
        {"txt", ""},
        {"[x", "C:\\a.exe"},
        {"txt", "[C:\\a.exe"},
    };
    for (const Refused& r : refused)
        EXPECT_FALSE(table.SetAssociation(r.ext, r.program)) << r.ext << " " << r.program;
    // Ten bytes is the longest extension taken; eleven was refused above. The refused calls added
    // nothing, so two pairs grow to three, six lines.
    EXPECT_TRUE(table.SetAssociation("abcdefghij", "C:\\a.exe"));
    EXPECT_EQ(6, table.Lines().Count());
}

TEST(AssocTable, SaveWritesTheSectionAndEmptiesTheTable)
{
    AssociationMap table;
    table.SetAssociation("txt", "C:\\ソ\\a.exe");
    LineList out = Lines({"[OPTION]"});
    EXPECT_TRUE(table.Save(out));
    // One line was there, and Save adds the header, the pair and a closing empty line.
    ASSERT_EQ(5, out.Count());
    EXPECT_EQ("[EXTTABLE]", out[2]);
    EXPECT_EQ("txt", out[3]);
    EXPECT_EQ("C:\\ソ\\a.exe", out[4]);
    EXPECT_EQ("", out[5]);
    EXPECT_EQ(0, table.Lines().Count());

    AssociationMap back;
    back.Load(out);
    EXPECT_EQ("C:\\ソ\\a.exe", back.Lookup("txt"));

    // The settings file hands plain vectors (slot 0 unused) the same way.
    std::vector<std::string> file{"", "[OPTION]"};
    EXPECT_TRUE(back.Save(file));
    EXPECT_EQ((std::vector<std::string>{"", "[OPTION]", "[EXTTABLE]", "txt", "C:\\ソ\\a.exe", ""}), file);
    // The Save above emptied back, so this answer can only come from the file.
    EXPECT_TRUE(back.Load(file));
    EXPECT_EQ("C:\\ソ\\a.exe", back.Lookup("txt"));
}

TEST(AssocTable, CopyOutAndInRoundTrip)
{
    AssociationMap table;
    table.SetAssociation("txt", "C:\\a.exe");
    LineList copy;
    // CopyOut must clear its target: with this line kept, the count would be 3.
    copy.Add("junk");
    table.CopyOut(copy);
    ASSERT_EQ(2, copy.Count());
    copy.Add("png");
    copy.Add("C:\\p.exe");
    table.CopyIn(copy);
    EXPECT_EQ("C:\\p.exe", table.Lookup("png"));
    EXPECT_EQ("C:\\a.exe", table.Lookup("txt"));
}
