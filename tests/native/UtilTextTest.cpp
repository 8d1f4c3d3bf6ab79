// Double-byte scanning, case folding, value lines and line lists.
#include "util/LineList.h"
#include "util/Mbcs.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// Characters whose trail byte is a separator the readers split at.
const std::string kHyo = "表";       // 95 5C
const std::string kSo = "ソ";        // 83 5C
const std::string kBar = "ー";       // 81 5B
const std::string kMinus = "−";      // 81 7C
// Has both blanks and, in its last character, the trail byte 5B, which is "[".
const std::string kMenu = "メ ニ ュ ー";

std::vector<std::string> Lines(const LineList& list)
{
    // The range runs over the stored lines only, without the empty slot 0 that list[0] reads.
    return std::vector<std::string>(list.begin(), list.end());
}

} // namespace

TEST(UtilMbcs, SeparatorTrailBytesAreNotSeparators)
{
    // Checks that the literals really were compiled to code page 932. In another encoding the rows
    // below would test nothing, hence ASSERT.
    ASSERT_EQ("\x95\x5C", kHyo);
    ASSERT_EQ("\x83\x5C", kSo);
    ASSERT_EQ("\x81\x5B", kBar);
    ASSERT_EQ("\x81\x7C", kMinus);
    // first and last are byte positions. "C:\" and 95 5C hold a backslash at 2 and a trail byte at
    // 4, so both searches must give 2. In the second row two characters fill bytes 0 to 3 and the
    // real backslash is at 4.
    struct Row {
        const char* name;
        std::string text;
        char c;
        std::size_t first, last;
    } rows[] = {
        {"hyo", "C:\\" + kHyo, '\\', 2, 2},
        {"so", kSo + kSo + "\\x", '\\', 4, 4},
        {"bar", kMenu, '[', kNoPos, kNoPos},
        {"minus", kMinus + "|" + kMinus, '|', 2, 2},
        {"plain", "a\\b\\", '\\', 1, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.first, FindChar(row.text, row.c));
        EXPECT_EQ(row.last, FindLastChar(row.text, row.c));
    }
    EXPECT_FALSE(EndsWithChar("C:\\" + kHyo, '\\'));
    EXPECT_TRUE(EndsWithChar("C:\\" + kHyo + "\\", '\\'));
    // The bytes 95 5C 78 do contain 5C 78, but from the middle of a character. With a backslash of
    // its own in the next check, the match is at byte 2.
    EXPECT_EQ(kNoPos, FindInText(kHyo + "x", "\\x"));
    EXPECT_EQ(2u, FindInText(kHyo + "\\x", "\\x"));
    // The backslash at the end closes the last part and adds no empty one.
    EXPECT_EQ((std::vector<std::string>{"C:", kHyo, kSo}),
              SplitAtChar("C:\\" + kHyo + "\\" + kSo + "\\", '\\'));
}

TEST(UtilMbcs, BrokenLeadByteStandsAlone)
{
    // A lead byte before "," (not a trail byte) must not take the comma.
    std::string text = "\x91,x";
    // "," is 2C and below the trail range, so the character is one byte long and the comma at 1 is
    // still found.
    EXPECT_EQ(1u, CharLength(text, 0));
    EXPECT_EQ(1u, FindChar(text, ','));
    // A lead byte at the very end.
    EXPECT_EQ(1u, CharLength("a\x95", 1));
}

TEST(UtilMbcs, CaseFoldingLeavesTrailBytesAlone)
{
    const std::string a = "ア";  // 83 41: its trail byte is an "A"
    ASSERT_EQ('\x41', a[1]);
    EXPECT_EQ("abc" + a + "x", LowerAscii("ABC" + a + "X"));
    EXPECT_EQ("ABC" + kHyo, UpperAscii("abc" + kHyo));
    // The trail bytes 41 and 61 differ just as "A" and "a" do, but here they make two different
    // characters.
    EXPECT_FALSE(EqualsNoCase(a, "\x83\x61"));
    EXPECT_TRUE(EqualsNoCase("C:\\Program Files\\" + a, "c:\\PROGRAM FILES\\" + a));
    EXPECT_EQ(0, CompareNoCase("Zebra", "zEBRA"));
    EXPECT_LT(CompareNoCase("apple", "Banana"), 0);
    EXPECT_GT(CompareNoCase("\x95\x5C", "a"), 0);  // bytes compare unsigned
    EXPECT_TRUE(ContainsNoCase("C:\\TOOLS\\EDIT.EXE", ".exe"));
    EXPECT_TRUE(StartsWithNoCase("[OPTION]x", "[option]"));
    // The prefix matches by bytes, yet it ends in the middle of the first character.
    EXPECT_FALSE(StartsWithNoCase(kHyo, "\x95"));
}

TEST(UtilMbcs, CutToBytesNeverSplitsACharacter)
{
    const std::string jitai = "字体";  // 8E 9A 91 CC
    ASSERT_EQ("\x8E\x9A\x91\xCC", jitai);
    // n counts bytes, and a character that does not fit whole is dropped: 95 5C 83 5C cut to 3
    // leaves 95 5C. In the same way "a" with 8E 9A behind it, cut to 2, leaves just "a". A
    // negative n acts like zero, and one beyond the end returns the whole text.
    struct Row {
        const char* name;
        std::string text;
        int n;
        std::string expected;
    } rows[] = {
        // The byte before the lone lead byte 0x91 is itself in the lead
        // range (a trail 0x9A): only a scan from the start tells.
        {"lead after lead-range trail", jitai, 3, "字"},
        {"whole characters", jitai, 4, jitai},
        {"ascii before", "a" + jitai, 2, "a"},
        {"ascii before, mid", "a" + jitai, 4, "a字"},
        {"trail backslash", kHyo + kSo, 3, kHyo},
        {"zero", "abc", 0, ""},
        {"negative", "abc", -3, ""},
        {"longer than text", "abc", 10, "abc"},
        {"one byte of a character", kHyo, 1, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.expected, CutToBytes(row.text, row.n));
    }
}

TEST(UtilLineList, SlotZeroStaysEmptyAndOutOfRangeReadsEmpty)
{
    LineList list;
    EXPECT_EQ(0, list.Count());
    list.Add("a");
    list.Add("b");
    // A position below 1 inserts in front of the first line, and one far behind the end appends.
    list.Insert(0, "first");
    list.Insert(99, "last");
    EXPECT_EQ((std::vector<std::string>{"first", "a", "b", "last"}), Lines(list));
    EXPECT_EQ("", list[0]);
    EXPECT_EQ("", list[5]);
    EXPECT_EQ("", list[-1]);
    // Slot 0 and positions behind the end are ignored on writing and removing, so the count stays
    // 4.
    list.Set(0, "ignored");
    list.Remove(0);
    list.Remove(9);
    EXPECT_EQ("", list[0]);
    EXPECT_EQ(4, list.Count());
    ResetLines(list, 0);
    EXPECT_EQ(0, list.Count());
    // The growth step is kept between 1 and 100000: 0 is raised to 1, and 1 << 30 is lowered to
    // 100000.
    EXPECT_EQ(1, list.Growth());
    ResetLines(list, 1 << 30);
    EXPECT_EQ(100000, list.Growth());
}

TEST(UtilLineList, SplitFields)
{
    // A field exists only when a separator closes it, so "a,b,c" gives two. An empty separator
    // gives none. The rows with trail bytes hold the byte of the separator inside a character,
    // where no split may happen, and in the last row the lone 91 does not swallow the comma.
    struct Row {
        const char* name;
        std::string text, separator;
        int maxFields;
        std::vector<std::string> expected;
    } rows[] = {
        {"text behind the last separator is no field", "a,b,c", ",", kAllFields, {"a", "b"}},
        {"every value ended", "a,b,c,", ",", kAllFields, {"a", "b", "c"}},
        {"empty fields", ",,", ",", kAllFields, {"", ""}},
        {"max fields", "a,b,c,", ",", 2, {"a", "b"}},
        {"no separator", "abc", ",", kAllFields, {}},
        {"empty text", "", ",", kAllFields, {}},
        {"empty separator", "a,b,", "", kAllFields, {}},
        {"separator longer than text", "a", ",,", kAllFields, {}},
        {"max fields zero", "a,", ",", 0, {}},
        {"trail backslash", kHyo + "\\" + kSo + "\\", "\\", kAllFields, {kHyo, kSo}},
        {"trail bracket", kMenu + "[x[", "[", kAllFields, {kMenu, "x"}},
        {"trail bar", kMinus + "|a|", "|", kAllFields, {kMinus, "a"}},
        {"double-byte separator", "a、b、", "、", kAllFields, {"a", "b"}},
        {"long separator", "a<>b<>", "<>", kAllFields, {"a", "b"}},
        {"broken lead byte before separator", "\x91,x,", ",", kAllFields, {"\x91", "x"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LineList fields;
        // Must disappear even in the rows that give no field, since the result replaces the list.
        fields.Add("stale");
        EXPECT_EQ((int)row.expected.size(), SplitFields(row.text, row.separator, row.maxFields, fields));
        EXPECT_EQ(row.expected, Lines(fields));
    }
    LineList fields;
    // A text of 1,000,001 bytes gives no fields at all rather than a shortened list; with one byte
    // less every field is delivered.
    EXPECT_EQ(0, SplitFields(std::string(1000001, ','), ",", kAllFields, fields));
    EXPECT_EQ(1000000, SplitFields(std::string(1000000, ','), ",", kAllFields, fields));
}

TEST(UtilLineList, FindLineClampsItsRange)
{
    LineList list;
    AppendLines(list, {"[OPTION]", "x", "[option]", kMenu, "x"});
    // Lines count from 1, so a result of 0 means not found. The last argument ignores letter case.
    EXPECT_EQ(1, FindLine(list, "[OPTION]", 0, 0, false));
    EXPECT_EQ(3, FindLine(list, "[OPTION]", 2, 99, true));
    EXPECT_EQ(0, FindLine(list, "[OPTION]", 2, 99, false));
    EXPECT_EQ(5, FindLine(list, "x", 3, 5, false));
    EXPECT_EQ(2, FindLine(list, "x", 2, 1, false));  // to below from: to the end
    EXPECT_EQ(5, FindLine(list, "x", 99, 0, false));  // from clamped to the last line
    EXPECT_EQ(4, FindLine(list, kMenu, 1, 5, true));
    // An empty text is not searched for and gives 0.
    EXPECT_EQ(0, FindLine(list, "", 1, 5, false));
    EXPECT_EQ(0, FindLine(LineList(), "x", 1, 5, false));
}

TEST(UtilLineList, SectionsRoundTrip)
{
    LineList file, start;
    // The second line starts with 81 5B. Its 5B is a trail byte, so the line must not be taken for
    // the header of a new section.
    AppendLines(start, {"C:\\" + kHyo + "\\a.ixx", kBar + "starts with a trail bracket", "relative.ixx"});
    file.Add("header");
    // The last argument empties the source list after writing, as the next check shows; with
    // false, further down, it stays. An empty line is written behind the section and later marks
    // its end.
    WriteSection(file, "[STARTFILE]", start, true);
    EXPECT_EQ(0, start.Count());
    LineList other;
    other.Add("y");
    WriteSection(file, "[NEXT]", other, false);
    EXPECT_EQ(1, other.Count());
    WriteSection(file, "[]", other, false);  // too short: nothing
    EXPECT_EQ((std::vector<std::string>{"header", "[STARTFILE]", "C:\\" + kHyo + "\\a.ixx",
                                        kBar + "starts with a trail bracket", "relative.ixx", "",
                                        "[NEXT]", "y", ""}),
              Lines(file));

    LineList all, absolute;
    ReadSection(file, "[STARTFILE]", all, false);
    // With true only absolute paths are kept, so two of the three lines drop out.
    ReadSection(file, "[STARTFILE]", absolute, true);
    EXPECT_EQ(3, all.Count());
    EXPECT_EQ((std::vector<std::string>{"C:\\" + kHyo + "\\a.ixx"}), Lines(absolute));
    LineList none;
    ReadSection(file, "[startfile]", none, false);  // letter case as written
    ReadSection(file, "[]", none, false);
    EXPECT_EQ(0, none.Count());

    // A section also ends at a header line without an empty line before it,
    // and at the end of the list.
    LineList tight, got;
    AppendLines(tight, {"[A]", "1", "[B]", "2"});
    ReadSection(tight, "[A]", got, false);
    // Reading appends: got still holds "1" from section "[A]" and gains "2".
    ReadSection(tight, "[B]", got, false);
    EXPECT_EQ((std::vector<std::string>{"1", "2"}), Lines(got));
    // Positions outside the list count as a section end, 5 behind the four lines as well as 0, so
    // a reader's loop stops there.
    EXPECT_TRUE(IsSectionEnd(tight, 5));
    EXPECT_TRUE(IsSectionEnd(tight, 0));
    EXPECT_TRUE(IsSectionEnd(""));
    EXPECT_FALSE(IsSectionEnd(kBar));
}

TEST(UtilLineList, CopyLines)
{
    LineList src, dest;
    AppendLines(src, {"a", "b", "a", "c"});
    dest.Add("b");
    // The range 0 to 99 is clamped to the four lines. The last argument skips lines that dest
    // already has: "b" was there before, and the second "a" repeats the one just copied.
    CopyLines(dest, src, 0, 99, true);
    EXPECT_EQ((std::vector<std::string>{"b", "a", "c"}), Lines(dest));
    LineList range;
    // Both ends are included, so 2 to 3 copies two lines.
    CopyLines(range, src, 2, 3, false);
    EXPECT_EQ((std::vector<std::string>{"b", "a"}), Lines(range));
    CopyLines(range, src, 5, 9, false);  // from behind the end
    EXPECT_EQ(2, range.Count());
    // An end below the start means up to the last line. The list grows while it is its own source,
    // so the copy has to stop at the original four lines and give eight.
    CopyLines(src, src, 1, 0, false);  // onto itself
    EXPECT_EQ((std::vector<std::string>{"a", "b", "a", "c", "a", "b", "a", "c"}), Lines(src));
}

TEST(UtilLineList, GroupDigits)
{
    // The sign is not a digit of the first group, so -100000 has no comma behind the minus.
    // LLONG_MIN has no positive counterpart in long long, so simply negating the number would
    // overflow.
    struct Row {
        long long number;
        const char* expected;
    } rows[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234, "1,234"}, {-1234, "-1,234"},
        {-999, "-999"}, {123456789, "123,456,789"}, {-100000, "-100,000"},
        {LLONG_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.expected, GroupDigits(row.number)) << row.number;
}
