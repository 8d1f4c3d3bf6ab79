/*
 * Checks the launch rules that need nothing but a string: which programs and documents are
 * excluded, whether a path holds a comma, and how a document path becomes a program's parameter.
 * Paths are Shift_JIS, where the second byte of a character can be 0x5C, the code of the
 * backslash. Many rows therefore test that such a byte is taken neither for a separator nor for a
 * closing backslash.
 */
#include "launch/LaunchArguments.h"
#include "launch/ResolveRules.h"

#include <gtest/gtest.h>

TEST(LaunchRules, ExcludedPrograms)
{
    // The name after the last real separator is compared whole and without regard to case; a bare
    // name such as os2.exe counts as well.
    struct Case {
        const char* path;
        bool excluded;
    } cases[] = {
        {"C:\\WINDOWS\\RUNDLL32.EXE", true},
        {"C:\\windows\\system32\\regsvr32.exe", true},
        {"os2.exe", true},
        {"C:\\x\\wsasrv.exe", true},
        {"C:\\WINDOWS\\notepad.exe", false},
        {"C:\\x\\myping.exe", false},       // whole names only
        {"C:\\x\\ping.exe.lnk", false},
        {"C:\\x\\ping", false},
        {"C:\\x\\.exe", false},             // 4 bytes
        {"C:\\表\\ping.exe", true},          // trail byte 0x5C is no separator
        {"C:\\x\\ソping.exe", false},        // 0x83 0x5C: the name is ソping.exe
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.excluded, resolve::IsExcludedProgramName(c.path)) << c.path;
}

TEST(LaunchRules, ExcludedDocuments)
{
    // Only a dot after the last separator starts an extension. No extension is allowed, but an
    // empty one after a final dot is excluded, as is one longer than 32 bytes.
    struct Case {
        const char* path;
        bool excluded;
    } cases[] = {
        {"C:\\a\\x.DLL", true},
        {"C:\\a\\run.bat", true},
        {"C:\\a\\b.us", true},
        {"C:\\a\\b.u", false},
        {"C:\\a\\b.s", false},
        {"C:\\a\\readme.txt", false},
        {"C:\\a\\readme", false},
        {"C:\\a\\x.", true},
        {"C:", true},
        {"C:\\a\\x.123456789012345678901234567890123", true},   // 33 bytes
        {"C:\\a\\x.12345678901234567890123456789012", false},   // 32 bytes
        {"C:\\my.dir\\readme", false},
        // A dot in a folder name is no extension of the file.
        {"C:\\Users\\john.doe\\Documents\\Important Projects 2024", false},
        {"C:\\my.dll\\readme", false},
        {"C:\\my.dir\\x.dll", true},
        {"C:\\表.dir\\readme", false},
        {"C:\\a\\ファイル.tmp", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.excluded, resolve::IsExcludedDocumentPath(c.path)) << c.path;
}

TEST(LaunchRules, CommasInPaths)
{
    EXPECT_TRUE(resolve::HasComma("C:\\a,b\\c.txt"));
    EXPECT_FALSE(resolve::HasComma("C:\\表示\\c.txt"));
    // "、" is 0x81 0x41 and "，" 0x81 0x43: no single-byte comma in them.
    EXPECT_FALSE(resolve::HasComma("C:\\あ、い，う.txt"));
}

TEST(LaunchRules, DocumentIsOneQuotedArgument)
{
    struct Case {
        const char* document;
        const char* parameters;
    } cases[] = {
        {"", ""},
        {"C:\\a\\b.txt", "\"C:\\a\\b.txt\""},
        {"C:\\My Docs\\a b.txt", "\"C:\\My Docs\\a b.txt\""},
        {"C:\\x\\R&D 100%^.txt", "\"C:\\x\\R&D 100%^.txt\""},
        {"C:\\My Docs\\", "\"C:\\My Docs\\\\\""},
        {"C:\\", "\"C:\\\\\""},
        {"C:\\表", "\"C:\\表\""},            // 0x95 0x5C ends it: not doubled
        {"C:\\ソ\\", "\"C:\\ソ\\\\\""},
    };
    for (const Case& c : cases) {
        // A value no row expects, so a call that succeeds without writing its result is noticed.
        std::string out = "unchanged";
        EXPECT_TRUE(launch::DocumentArgument(c.document, &out)) << c.document;
        EXPECT_EQ(c.parameters, out) << c.document;
    }
    std::string out = "unchanged";
    // A quote inside the path would end the argument early. It is refused, like a line break, and
    // the output keeps its old value.
    EXPECT_FALSE(launch::DocumentArgument("C:\\a\" b", &out));
    EXPECT_FALSE(launch::DocumentArgument("C:\\a\nb", &out));
    EXPECT_EQ("unchanged", out);
}
