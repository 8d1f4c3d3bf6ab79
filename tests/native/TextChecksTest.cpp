// The checks of the input-string dialog: forbidden characters compared as
// whole characters, blanks trimmed.
#include "input/TextChecks.h"

#include <gtest/gtest.h>

// Runs AcceptableText and TrimBlanks on cp932 text, where the second byte of a double-byte
// character can equal an ASCII character. The first test walks a table of texts paired with
// forbidden sets, the second compares trimmed strings directly.
TEST(TextChecks, ForbiddenCharactersAreComparedWhole)
{
    struct Row {
        const char* name;
        std::string text;
        std::string forbidden;
        bool acceptable;
    } rows[] = {
        {"plain name", "メインパネル", kDefaultForbiddenCharacters, true},
        {"slash", "a/b", kDefaultForbiddenCharacters, false},
        {"double quote", "a\"b", kDefaultForbiddenCharacters, false},
        {"backslash", "a\\b", kDefaultForbiddenCharacters, false},
        {"trail byte of 表 is no backslash", "表計算", kDefaultForbiddenCharacters, true},
        {"trail byte of ー is no bracket", "データー", kDefaultForbiddenCharacters, true},
        {"trail byte of − is no bar", "−", kDefaultForbiddenCharacters, true},
        {"full-width set", "名前＊", "＊？", false},
        {"lead byte alone is not the character", "\x81", "＊", true},
        {"blank", "  \t", kDefaultForbiddenCharacters, false},
        {"empty", "", kDefaultForbiddenCharacters, false},
        {"full-width space is a character", "\x81\x40", kDefaultForbiddenCharacters, true},
        {"empty set forbids nothing", "a/b", "", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // 表 is 0x95 0x5C, and 0x5C alone is the backslash, so a bytewise search would refuse 表計算.
        // Likewise a lone 0x81 must not match ＊, which is 0x81 0x96.
        EXPECT_EQ(row.acceptable, AcceptableText(row.text, row.forbidden));
    }
}

TEST(TextChecks, BlanksAreTrimmedAtBothEndsOnly)
{
    EXPECT_EQ("a b", TrimBlanks("  a b\t\r\n"));
    EXPECT_EQ("表", TrimBlanks(" 表 "));
    // The full-width space, 0x81 0x40, does not count as a blank, so both stay.
    EXPECT_EQ("\x81\x40x\x81\x40", TrimBlanks("\x81\x40x\x81\x40"));
    EXPECT_EQ("", TrimBlanks("   "));
}
