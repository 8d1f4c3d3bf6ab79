/*
 * Checks the list of colour sets, in which slot 0 holds the standard set, further user sets follow
 * it and the built-in sets stand behind them. The tests fill a list from section lines, change it
 * by inserting or deleting, and read slots and ids back to see that the built-in sets shift along.
 * Where a design list is linked, the standard colours must reach it too. The line vectors carry an
 * unused element 0, so their text starts at index 1.
 */
#include "design/ColourSetList.h"
#include "design/DesignList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "native/FixtureSupport.h"

namespace {

using Lines = std::vector<std::string>;

Lines FixtureLines(const char* name)
{
    return CrLfLines(HostFileBytes(FixturePath("design", name)));
}

Lines Saved(const ColourSetList& list)
{
    // Save appends behind element 0, which is cut off again below so that the result compares
    // directly with lines taken from a file.
    Lines out{std::string()};
    list.Save("[COLORLIST]", out);
    return Lines(out.begin() + 1, out.end());
}

ColourSet Uniform(Colour c)
{
    ColourSet s;
    s.fill(c);
    return s;
}

// A [COLORLIST] section of n distinct user sets.
Lines SectionOf(int n)
{
    // Each set is one line: for i = 2 it is id 102 and then fifteen times 65538. The colours
    // differ from set to set, which matters because Insert looks for a set with equal colours.
    Lines lines{std::string(), "[COLORLIST]"};
    for (int i = 0; i < n; ++i) {
        std::string line = std::to_string(100 + i) + ",";
        for (int c = 0; c < 15; ++c)
            line += std::to_string(0x10000 + i) + ",";
        lines.push_back(line);
    }
    lines.emplace_back();
    return lines;
}

const Lines kNoFile{std::string()};

} // namespace

TEST(ColourSetList, BuiltInSetsFollowTheStandardColours)
{
    ColourSetList list;
    EXPECT_EQ(0, list.LastUser());
    EXPECT_EQ(kBuiltInColourSets, list.LastUsed());
    EXPECT_EQ(100, list.IdAt(0));
    // Slot 0 takes the standard set, so built-in set i stands at slot i + 1 as long as there is no
    // other user set. Slots outside the used range give -1.
    for (int i = 0; i < kBuiltInColourSets; ++i)
        EXPECT_EQ(i, list.IdAt(i + 1));
    EXPECT_EQ(-1, list.IdAt(kBuiltInColourSets + 1));
    EXPECT_EQ(-1, list.IdAt(-1));

    EXPECT_EQ((ColourSet{0x000000, 0xC0C0C0, 0x000000, 0xD9D9D9, 0x737373,
                         0x000000, 0x60FFE0, 0x0000FF, 0x9FFFEC, 0x399986,
                         0x000000, 0x80FF80, 0x000000, 0xB2FFB2, 0x4C994C}),
              BuiltInColourSet(0));
    // Elements 1, 6 and 11 are the backgrounds of the three groups of five, and the last two
    // elements of a group are its light and dark edges. For 0x800000 these are 0xB26666 and
    // 0x4C0000.
    ColourSet nine{};
    ASSERT_TRUE(list.ColoursById(9, nine));
    EXPECT_EQ(Colour(0xFF0000), nine[1]);
    EXPECT_EQ(Colour(0xFFFFFF), nine[2]);
    EXPECT_EQ(Colour(0xB00000), nine[6]);
    EXPECT_EQ(Colour(0x800000), nine[11]);
    EXPECT_EQ(HighlightOf(0x800000), nine[13]);
    EXPECT_EQ(ShadowOf(0x800000), nine[14]);
    std::array<Colour, 3> backgrounds{};
    ASSERT_TRUE(list.BackgroundsById(20, backgrounds));
    EXPECT_EQ((std::array<Colour, 3>{0x000000, 0x808080, 0xC0C0C0}), backgrounds);
    EXPECT_FALSE(list.BackgroundsById(77, backgrounds));
}

TEST(ColourSetList, GroupOfStandard)
{
    ColourSetList list;
    const ColourSet s = list.Standard();
    for (int first : {0, 5, 10}) {
        const ColourGroup g = list.GroupOfStandard(first);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(s[first + i], g[i]) << first;
    }
    // A start beyond the last group gives the last one, and a negative start gives the first.
    EXPECT_EQ(list.GroupOfStandard(10), list.GroupOfStandard(99));
    EXPECT_EQ(list.GroupOfStandard(0), list.GroupOfStandard(-4));
}

TEST(ColourSetList, SectionReadAndWrittenBackByteForByte)
{
    const Lines file = FixtureLines("colorlist.txt");
    ColourSetList list;
    EXPECT_EQ(3, list.Load("[COLORLIST]", file));
    // Load returns the number of sets, LastUser the slot of the last one. The first set goes to
    // slot 0, so 3 sets end at slot 2, and slot 3 already holds built-in set 0.
    EXPECT_EQ(2, list.LastUser());
    EXPECT_EQ(2 + kBuiltInColourSets, list.LastUsed());
    EXPECT_EQ(104, list.IdAt(1));
    EXPECT_EQ(0, list.IdAt(3));
    EXPECT_EQ(Lines(file.begin() + 1, file.begin() + 6), Saved(list));
    EXPECT_EQ(3, list.HeldLines());
}

TEST(ColourSetList, DamagedLinesAreSkippedAndValuesClamped)
{
    ColourSetList list;
    EXPECT_EQ(4, list.Load("[COLORLIST]", FixtureLines("colorlist-damaged.txt")));
    ASSERT_EQ(3, list.LastUser());
    EXPECT_EQ(108, list.IdAt(1));
    EXPECT_EQ(Colour(0), list.ColoursAt(1)[0]);
    EXPECT_EQ(Colour(0xFFFFFF), list.ColoursAt(1)[1]);
    // Ids of built-in sets or of earlier sets would pick or delete the wrong
    // set: such sets get fresh ids.
    EXPECT_EQ(101, list.IdAt(2));
    EXPECT_EQ(102, list.IdAt(3));
    EXPECT_EQ(Uniform(1), list.ColoursAt(3));
    EXPECT_EQ(0, list.IdAt(4));
}

TEST(ColourSetList, WithoutTheSectionTheStandardIsBuiltInSetZero)
{
    DesignList designs;
    ColourSetList list;
    list.LinkDesigns(&designs);
    designs.Load("[DEFDESIGN]", kNoFile);
    // A different standard is set first, so the comparison at the end holds only if Load has
    // passed built-in set 0 on to the linked design list.
    designs.SetStandardColours(Uniform(0x123456));
    EXPECT_EQ(0, list.Load("[COLORLIST]", kNoFile));
    EXPECT_EQ(0, list.LastUser());
    EXPECT_EQ(100, list.IdAt(0));
    EXPECT_EQ(BuiltInColourSet(0), list.Standard());
    // The design list's entry 1 follows slot 0.
    ColourSet standard{};
    ASSERT_TRUE(designs.StandardColours(standard));
    EXPECT_EQ(BuiltInColourSet(0), standard);
}

// Insert can hold 29 user sets, so 29 must come back after a restart.
TEST(ColourSetList, FullListSurvivesARestart)
{
    ColourSetList list;
    EXPECT_EQ(kMaxUserColourSets, list.Load("[COLORLIST]", SectionOf(kMaxUserColourSets)));
    // The 29 user sets fill slots 0 to 28, and the 21 built-in sets with ids 0 to 20 fill slots 29
    // to 49.
    EXPECT_EQ(kMaxUserColourSets - 1, list.LastUser());
    EXPECT_EQ(kColourSetSlots - 1, list.LastUsed());
    EXPECT_EQ(20, list.IdAt(kColourSetSlots - 1));   // every built-in set is there

    ColourSetList again;
    Lines saved{std::string()};
    list.Save("[COLORLIST]", saved);
    EXPECT_EQ(kMaxUserColourSets, again.Load("[COLORLIST]", saved));

    // The 30th line is not read.
    ColourSetList more;
    EXPECT_EQ(kMaxUserColourSets, more.Load("[COLORLIST]", SectionOf(kMaxUserColourSets + 1)));
    EXPECT_EQ(kColourSetSlots - 1, more.LastUsed());
}

TEST(ColourSetList, InsertRules)
{
    ColourSetList list;
    list.Load("[COLORLIST]", FixtureLines("colorlist.txt"));   // ids 100, 104, 101
    // These are copies because the insertions below move sets to other slots.
    const ColourSet a = list.ColoursAt(1), b = list.ColoursAt(2);

    // Already at the requested place, or at slot 0 when 1 was asked.
    EXPECT_TRUE(list.Insert(1, a));
    EXPECT_TRUE(list.Insert(1, list.ColoursAt(0)));
    EXPECT_EQ(2, list.LastUser());
    EXPECT_EQ(104, list.IdAt(1));

    // A user set with the colours moves to the front, keeping its id.
    EXPECT_TRUE(list.Insert(0, b));
    EXPECT_EQ(2, list.LastUser());
    EXPECT_EQ((std::vector<int>{101, 100, 104}), (std::vector<int>{list.IdAt(0), list.IdAt(1), list.IdAt(2)}));

    // New colours, and colours only a built-in set has, make a new user set
    // with the smallest free id from 100 on.
    EXPECT_TRUE(list.Insert(1, Uniform(0x42)));
    EXPECT_EQ(102, list.IdAt(1));
    EXPECT_TRUE(list.Insert(0, BuiltInColourSet(7)));
    EXPECT_EQ(103, list.IdAt(0));
    EXPECT_EQ(4, list.LastUser());
    EXPECT_EQ(4 + kBuiltInColourSets, list.LastUsed());

    // Colours are clamped into 0 ... 0xFFFFFF.
    EXPECT_TRUE(list.Insert(0, Uniform(0x7FFFFFFF)));
    EXPECT_EQ(Uniform(0xFFFFFF), list.Standard());

    EXPECT_FALSE(list.Insert(2, Uniform(1)));
    EXPECT_FALSE(list.Insert(-1, Uniform(1)));
}

TEST(ColourSetList, FullListMakesRoomOnlyForNewColours)
{
    ColourSetList list;
    list.Load("[COLORLIST]", SectionOf(kMaxUserColourSets));
    // The ids run from 100 to 128, so this is 128. When new colours push that set out, 100 to 127
    // are still taken, and the new set in slot 1 gets 128 again.
    const int lastId = list.IdAt(list.LastUser());
    const ColourSet lastColours = list.ColoursAt(list.LastUser());

    // Colours it holds already: nothing is dropped.
    EXPECT_TRUE(list.Insert(0, list.ColoursAt(0)));
    EXPECT_TRUE(list.Insert(0, list.ColoursAt(5)));
    EXPECT_EQ(kMaxUserColourSets - 1, list.LastUser());
    EXPECT_EQ(lastId, list.IdAt(list.LastUser()));

    // New colours: the last user set goes.
    EXPECT_TRUE(list.Insert(1, Uniform(0x99)));
    EXPECT_EQ(kMaxUserColourSets - 1, list.LastUser());
    EXPECT_EQ(kColourSetSlots - 1, list.LastUsed());
    EXPECT_NE(lastColours, list.ColoursAt(list.LastUser()));
    EXPECT_EQ(Uniform(0x99), list.ColoursAt(1));
    EXPECT_EQ(lastId, list.IdAt(1));   // the smallest free id is the one let go
}

TEST(ColourSetList, DeleteByIdTakesOnlyUserSetsBehindSlotZero)
{
    ColourSetList list;
    list.Load("[COLORLIST]", FixtureLines("colorlist.txt"));
    EXPECT_FALSE(list.DeleteById(100));   // slot 0
    EXPECT_FALSE(list.DeleteById(5));     // built-in
    EXPECT_FALSE(list.DeleteById(999));
    // The slots close up: set 101 moves from slot 2 to 1, and built-in set 0 from slot 3 to 2.
    EXPECT_TRUE(list.DeleteById(104));
    EXPECT_EQ(1, list.LastUser());
    EXPECT_EQ(1 + kBuiltInColourSets, list.LastUsed());
    EXPECT_EQ(101, list.IdAt(1));
    EXPECT_EQ(0, list.IdAt(2));
}

TEST(ColourSetList, SetStandardReachesTheDesignList)
{
    DesignList designs;
    ColourSetList list;
    designs.LinkColourSets(&list);
    list.LinkDesigns(&designs);
    designs.Load("[DEFDESIGN]", kNoFile);
    list.Load("[COLORLIST]", kNoFile);

    // The colours become a new user set in slot 0 and the former standard moves to slot 1, which
    // is why LastUser rises from 0 to 1.
    list.SetStandard(BuiltInColourSet(12));
    EXPECT_EQ(BuiltInColourSet(12), list.Standard());
    EXPECT_EQ(1, list.LastUser());
    ColourSet standard{};
    ASSERT_TRUE(designs.StandardColours(standard));
    EXPECT_EQ(BuiltInColourSet(12), standard);
}
