/*
 * Exercises DesignList from its built-in entries through loading, adding, deleting and saving.
 * Positions count from 1. After a load the user's entries stand in front, with the user standard
 * design at 1, and the sample design and the presets follow, so SampleIndex moves whenever a user
 * entry comes or goes. Sections travel as vectors of lines whose slot 0 is unused, and the helpers
 * below cut them to a form that can be compared line by line. Add answers with the new position or
 * -1, Find with a position or 0.
 */
#include "design/ColourSetList.h"
#include "design/DesignList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "native/DesignTestSupport.h"
#include "native/FixtureSupport.h"

namespace {

using Lines = std::vector<std::string>;

// Lines of a fixture file (code page 932, CR LF), slot 0 unused.
Lines FixtureLines(const char* name)
{
    return CrLfLines(HostFileBytes(FixturePath("design", name)));
}

// Copies from the header up to and including the first empty line. The header must match exactly
// here, and a header that is not found gives an empty result.
Lines Section(const Lines& lines, const std::string& header)
{
    Lines out;
    bool in = false;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (!in && lines[i] == header)
            in = true;
        if (in) {
            out.push_back(lines[i]);
            // The empty line has been copied before the loop stops, because Save also ends its
            // section with one and the two are compared whole.
            if (lines[i].empty())
                break;
        }
    }
    return out;
}

// Save writes behind what the vector already holds, so it gets the unused slot 0 first. That slot
// is dropped again to make the result comparable with Section.
Lines Saved(const DesignList& list)
{
    Lines out{std::string()};
    list.Save("[DEFDESIGN]", out);
    return Lines(out.begin() + 1, out.end());
}

// Just the unused slot 0, so a load finds no section at all.
const Lines kNoFile{std::string()};

} // namespace

// Before any load the sample design is entry 1 and the fifteen presets follow at 2 to 16, which is
// why preset i is read at i + 1.
TEST(DesignList, BuiltInEntriesInOrderNormalisedAndShaded)
{
    DesignList list;
    ASSERT_EQ(kBuiltInDesignCount, list.Count());
    EXPECT_EQ(1, list.SampleIndex());
    EXPECT_EQ(kSampleDesignName, list.NameAt(1));
    for (int i = 1; i <= 15; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "基本デザイン %02d", i);
        EXPECT_EQ(name, list.NameAt(i + 1));
        const std::vector<int> v = DesignValues(list.ValueAt(i + 1));
        ASSERT_EQ(32u, v.size()) << name;
        EXPECT_EQ((std::vector<int>{0, 0, 200, 400}), std::vector<int>(v.begin(), v.begin() + 4)) << name;
        EXPECT_EQ(1, v[5]) << name;
        EXPECT_EQ(2, v[6]) << name;
        // Three colour groups of five fields start at field 18, so the base colours are fields 18,
        // 23 and 28. Two and three fields further on lie the highlight and the shadow derived from
        // each. In preset 04 the base 12632256 (0xC0C0C0) gives 14277081 (0xD9D9D9) and 7566195
        // (0x737373).
        for (int g = 0; g < 3; ++g) {
            EXPECT_EQ(int(HighlightOf(Colour(v[18 + 5 * g]))), v[20 + 5 * g]) << name;
            EXPECT_EQ(int(ShadowOf(Colour(v[18 + 5 * g]))), v[21 + 5 * g]) << name;
        }
    }
    EXPECT_EQ("0,0,200,400,3,1,2,50,10,400,0,1,0,1,1,20,2,255,12632256,0,14277081,7566195,16711680,12632256,0,"
              "14277081,7566195,32768,12632256,0,14277081,7566195,",
              list.ValueAt(list.Find("基本デザイン 04")));
    EXPECT_EQ("0,0,200,400,2,1,2,26,5,400,0,0,0,0,0,12,2,0,12632256,0,14277081,7566195,0,6356960,255,10485740,"
              "3774854,0,8454016,0,11730866,5019980,",
              list.ValueAt(1));
}

TEST(DesignList, LoadingWithoutTheSectionGivesTheStandardDesignTheSampleValue)
{
    DesignList list;
    // The result counts entries read from the file, so it is 0 although a standard design is
    // created at 1. That entry pushes the sample from 1 to 2.
    EXPECT_EQ(0, list.Load("[DEFDESIGN]", kNoFile));
    EXPECT_EQ(kUserStandardDesignName, list.NameAt(1));
    EXPECT_EQ(list.ValueAt(list.SampleIndex()), list.ValueAt(1));
    EXPECT_EQ(2, list.SampleIndex());
    EXPECT_FALSE(list.IsDeletable(1));
}

TEST(DesignList, SectionReadAndWrittenBackByteForByte)
{
    const Lines file = FixtureLines("defdesign.txt");
    const Lines section = Section(file, "[DEFDESIGN]");
    // Ten lines are the header, four entries of two lines each (name and value) and the closing
    // empty line. HeldLines counts the entry lines alone, hence 8 further down.
    ASSERT_EQ(10u, section.size());
    DesignList list;
    EXPECT_EQ(4, list.Load("[DEFDESIGN]", file));
    EXPECT_EQ(kUserStandardDesignName, list.NameAt(1));
    EXPECT_EQ("100_ユーザー標準デザイン", list.NameAt(2));
    EXPECT_EQ("表示ソフト用", list.NameAt(4));   // trail bytes 0x5C are no backslash
    EXPECT_EQ(5, list.SampleIndex());
    EXPECT_EQ(section, Saved(list));
    EXPECT_EQ(8, list.HeldLines());

    // Loads what Save itself wrote, so the round trip is proved for the list's own output as well
    // as for the fixture.
    DesignList again;
    Lines saved{std::string()};
    list.Save("[DEFDESIGN]", saved);
    again.Load("[DEFDESIGN]", saved);
    EXPECT_EQ(section, Saved(again));
}

// Three whole entries survive, so the sample follows at 4. In the value compared below, fields 20
// and 21 still hold 3 and 4 as stored instead of shades worked out from field 18. The last check
// looks for a name that must not be taken into the list.
TEST(DesignList, DamagedSectionKeepsWhatIsWhole)
{
    DesignList list;
    // The header is found in any letter case; the section ends at "[".
    EXPECT_EQ(3, list.Load("[DEFDESIGN]", FixtureLines("defdesign-damaged.txt")));
    EXPECT_EQ(kUserStandardDesignName, list.NameAt(1));
    EXPECT_EQ("最後", list.NameAt(2));
    EXPECT_EQ("正しい", list.NameAt(3));
    EXPECT_EQ(4, list.SampleIndex());
    // Loaded values are normalised but keep their stored edges.
    EXPECT_EQ("0,0,200,400,1,1,2,40,5,400,2,1,50,0,0,15,12,0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,", list.ValueAt(3));
    EXPECT_EQ(0, list.Find("後ろの節"));
}

TEST(DesignList, SavingTheStandardDesignAgainKeepsThePreviousOne)
{
    ColourSetList colours;
    DesignList list;
    // The lists are linked to each other before the load, because the check of colours.Standard()
    // further down needs a new entry 1 to reach the colour list.
    list.LinkColourSets(&colours);
    colours.LinkDesigns(&list);
    list.Load("[DEFDESIGN]", kNoFile);
    // Kept as a copy, since entry 1 holds another value after the Add below.
    const std::string previous = list.ValueAt(1);

    // One colour of a preset is changed so that the value equals neither the preset nor the
    // present entry 1.
    const std::string design = WithValue(list.ValueAt(list.Find("基本デザイン 07")), 18, 0x123456);
    EXPECT_EQ(1, list.Add(false, kUserStandardDesignName, design, false));
    EXPECT_EQ(kUserStandardDesignName, list.NameAt(1));
    EXPECT_EQ("100_ユーザー標準デザイン", list.NameAt(2));
    EXPECT_EQ(previous, list.ValueAt(2));
    EXPECT_TRUE(list.IsDeletable(2));
    // The new standard design's colours became the standard colours.
    EXPECT_EQ(Colour(0x123456), colours.Standard()[1]);

    // The next number is taken by the leading number of every name.
    EXPECT_EQ(1, list.Add(false, kUserStandardDesignName, WithValue(design, 18, 1), false));
    EXPECT_EQ("101_ユーザー標準デザイン", list.NameAt(2));
    // This name was typed, not generated, yet its leading 102 counts as used, so NewName goes on
    // with 103.
    EXPECT_EQ(2, list.Add(false, "102abc", WithValue(design, 18, 2), false));
    EXPECT_EQ("103_ユーザー標準デザイン", list.NewName());
}

// An accepted design goes to position 2, right behind the standard design. A refusal is -1 and
// depends on both the name and the value.
TEST(DesignList, AddRules)
{
    DesignList list;
    list.Load("[DEFDESIGN]", kNoFile);
    const std::string preset = list.ValueAt(list.Find("基本デザイン 03"));
    const std::string mine = WithValue(preset, 18, 0x111111);

    // Equal to a built-in preset: both stay.
    EXPECT_EQ(2, list.Add(false, "プリセット写し", preset, false));
    EXPECT_EQ(preset, list.ValueAt(2));
    // Two entries now hold this value, and the search gives the user's own at 2 rather than the
    // preset further back.
    EXPECT_EQ(list.FindValue(preset), 2);
    EXPECT_NE(0, list.Find("基本デザイン 03"));

    EXPECT_EQ(2, list.Add(false, "Mine", mine, false));
    // Equal to entry 1: refused.
    EXPECT_EQ(-1, list.Add(false, "copy", list.ValueAt(1), false));
    // The same value under a new name replaces the old entry.
    const int count = list.Count();
    // One entry goes and one comes, so the count stays. As names compare without case,
    // Find("mine") giving 0 shows that "Mine" is really gone.
    EXPECT_EQ(2, list.Add(false, "Renamed", mine, false));
    EXPECT_EQ(count, list.Count());
    EXPECT_EQ(0, list.Find("mine"));
    // Names compare without letter case.
    EXPECT_EQ(2, list.Find("RENAMED"));
    // The value is new (field 18 is 5), so the name, taken in another letter case, is the reason
    // for the refusal.
    EXPECT_EQ(-1, list.Add(false, "renamed", WithValue(mine, 18, 5), false));
    // The position and size of the panel do not make a design different.
    EXPECT_EQ(2, list.Add(false, "Moved", WithValue(WithValue(mine, 0, 4000), 2, 321), false));
    // "Moved" differed from "Renamed" in fields 0 and 2 alone, so it counted as the same design
    // and replaced it.
    EXPECT_EQ(0, list.Find("Renamed"));
}

// A refused name must not cost the user the design that has the same value.
TEST(DesignList, TakenNameIsRefusedBeforeAnythingIsDeleted)
{
    DesignList list;
    list.Load("[DEFDESIGN]", kNoFile);
    const std::string base = list.ValueAt(1);
    // Field 18 alone makes Alpha and Beta different designs. Both land at 2, the later one pushing
    // the earlier to 3.
    ASSERT_EQ(2, list.Add(false, "Alpha", WithValue(base, 18, 1), false));
    ASSERT_EQ(2, list.Add(false, "Beta", WithValue(base, 18, 2), false));
    const int count = list.Count();

    // "Alpha" is taken; the value is Beta's.
    EXPECT_EQ(-1, list.Add(false, "Alpha", WithValue(base, 18, 2), false));
    EXPECT_EQ(count, list.Count());
    EXPECT_NE(0, list.Find("Beta"));
    // Name and value of one entry: refused, the entry stays.
    EXPECT_EQ(-1, list.Add(false, "Beta", WithValue(base, 18, 2), false));
    EXPECT_EQ(count, list.Count());
    EXPECT_NE(0, list.Find("Beta"));
}

TEST(DesignList, OnlyUserEntriesAreDeleted)
{
    DesignList list;
    list.Load("[DEFDESIGN]", FixtureLines("defdesign.txt"));
    // The fixture has four user entries, so the sample is at 5. The rows then cover the last user
    // entry (4), the sample, a preset (8) and positions outside the list (0 and 99).
    const int sample = list.SampleIndex();
    struct Row {
        int index;
        bool deletable;
    } rows[] = {{0, false}, {1, false}, {2, true}, {sample - 1, true}, {sample, false}, {sample + 3, false}, {99, false}};
    for (const Row& r : rows)
        EXPECT_EQ(r.deletable, list.IsDeletable(r.index)) << r.index;
    EXPECT_FALSE(list.Delete(sample));
    EXPECT_FALSE(list.Delete(list.Count()));
    EXPECT_TRUE(list.Delete(2));
    // The position read before the deletion is compared with the new one: a user entry less moves
    // the sample forward by one.
    EXPECT_EQ(sample - 1, list.SampleIndex());
}

TEST(DesignList, NamingRule)
{
    // The digit rows have 32 and 33 characters, the longest name allowed and one too many. In the
    // last row 0x81 is a lead byte without its trail byte, so the name ends in half a character.
    struct Row {
        const char* name;
        bool valid;
    } rows[] = {
        {"表示ソフト", true},       // trail bytes 0x5C
        {"メ ニ ュ ー", true},       // trail byte 0x5B is no "["
        {"ﾌﾛｰﾄ", true},
        {"a", true},
        {"12345678901234567890123456789012", true},
        {"123456789012345678901234567890123", false},
        {"", false},
        {"   ", false},
        {"[x", false},
        {"a.b", false}, {"a/b", false}, {"a\\b", false}, {"a:b", false}, {"a,b", false},
        {"a;b", false}, {"a*b", false}, {"a?b", false}, {"a\"b", false}, {"a<b", false},
        {"a>b", false}, {"a|b", false}, {"a\tb", false}, {"a\x81", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.valid, IsValidDesignName(r.name)) << r.name;
}

// An edited file may give a user design a built-in name; the user entries
// behind it must still be saved.
TEST(DesignList, UserEntryWithABuiltInNameKeepsTheOthers)
{
    // All three entries share this value. A load keeps them all, whereas Add would let a later one
    // replace an earlier one.
    const std::string value = "0,0,200,400,1,1,2,40,5,400,2,1,50,0,0,15,12,0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,";
    const Lines file = {"", "[DEFDESIGN]", "?Older", "*" + value, std::string("?") + kSampleDesignName,
                        "*" + value, "?" + std::string(kUserStandardDesignName), "*" + value, ""};
    DesignList list;
    EXPECT_EQ(3, list.Load("[DEFDESIGN]", file));
    // The sample is at 4, behind the three user entries, although one of those bears the sample's
    // name. Its position therefore cannot come from the first entry with that name.
    EXPECT_EQ(4, list.SampleIndex());
    EXPECT_EQ(Lines(file.begin() + 1, file.end()), Saved(list));
}

TEST(DesignList, SavedBeforeLoadingWritesNoBuiltIns)
{
    DesignList list;
    // Without a load there are no user entries, so the section is just its header and the closing
    // empty line.
    EXPECT_EQ((Lines{"[DEFDESIGN]", ""}), Saved(list));
}

TEST(DesignList, ValueOfFallsBackToEntryOne)
{
    DesignList list;
    list.Load("[DEFDESIGN]", FixtureLines("defdesign.txt"));
    // An unknown name gives the value of the standard design, so a caller gets a usable design
    // line even when the named design is gone.
    EXPECT_EQ(list.ValueAt(1), list.ValueOf("どこにもない"));
    EXPECT_EQ(list.ValueAt(3), list.ValueOf("ﾌﾛｰﾄ 大"));
}

TEST(DesignList, StandardColoursFollowEntryOne)
{
    DesignList list;
    list.Load("[DEFDESIGN]", kNoFile);
    ColourSet c = BuiltInColourSet(9);
    list.SetStandardColours(c);
    // Starts zeroed, so the comparison holds only if StandardColours really filled it from entry
    // 1. No colour list is linked in this test.
    ColourSet back{};
    ASSERT_TRUE(list.StandardColours(back));
    EXPECT_EQ(c, back);
    EXPECT_EQ(kUserStandardDesignName, list.NameAt(1));
}
