// What the free-button design dialog applies: one property of a look, or
// all of them, into another look; what its lists and buttons stand for;
// the question before every free button changes.
#include "dialogs/FreeButtonDesignRules.h"
#include "freebutton/FreeButtonStyle.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two looks that differ in every value.
FreeButtonStyle From()
{
    // Every value also lies within its range, because the clamping test expects this look to come
    // back unchanged.
    FreeButtonStyle s;
    s.shape = 4, s.sizeKind = 7, s.fontStep = 5, s.frameWidth = 2, s.relief = 0, s.stretch = 4;
    s.backColour = 0x123456, s.textColour = 0xABCDEF;
    return s;
}
FreeButtonStyle Into()
{
    FreeButtonStyle s;
    s.shape = 1, s.sizeKind = 3, s.fontStep = 2, s.frameWidth = 0, s.relief = 2, s.stretch = 1;
    s.backColour = 0x0000FF, s.textColour = 0x00FF00;
    return s;
}

// The values of a look in property order (1 ... 8).
std::vector<unsigned long> Values(const FreeButtonStyle& s)
{
    // The position in this list is the property number less one, which the loops below rely on
    // when they compare v with v + 1. The casts give small numbers and colours one common type.
    return {(unsigned long)s.shape,  (unsigned long)s.sizeKind, (unsigned long)s.fontStep,
            (unsigned long)s.frameWidth, (unsigned long)s.relief, (unsigned long)s.stretch,
            s.backColour, s.textColour};
}

} // namespace

TEST(FreeButtonDesignRules, OnePropertyCopiesThatValueAloneAllCopiesEveryOne)
{
    const std::vector<unsigned long> from = Values(From()), into = Values(Into());
    // Runs one past each end of the range: -1 and 9 are no properties and must leave the target
    // untouched.
    for (int property = -1; property <= 9; ++property) {
        SCOPED_TRACE("property " + std::to_string(property));
        // Starts again from the target look each time, so a value copied for one property cannot
        // hide a miss in the next.
        FreeButtonStyle s = Into();
        TakeStyleProperties(s, From(), property);
        const std::vector<unsigned long> got = Values(s);
        for (int v = 0; v < 8; ++v) {
            const bool taken = property == kFreeAllProperties || property == v + 1;
            EXPECT_EQ(taken ? from[v] : into[v], got[v]) << "value " << v + 1;
        }
    }
    EXPECT_TRUE(IsFreeStyleProperty(kFreeAllProperties));
    EXPECT_TRUE(IsFreeStyleProperty(kFreeTextColour));
    EXPECT_FALSE(IsFreeStyleProperty(9));
    EXPECT_FALSE(IsFreeStyleProperty(-1));
}

TEST(FreeButtonDesignRules, ClampedIntoTheRanges)
{
    FreeButtonStyle s;
    // Each value is just outside its range or well beyond it. Font steps begin at 1, so 0 becomes
    // 1, while the other minimum tested is 0. The colour 0x1000000 becomes 0xFFFFFF, so colours
    // are limited and not masked, which would give 0.
    s.shape = 9, s.sizeKind = -3, s.fontStep = 0, s.frameWidth = 3, s.relief = -1, s.stretch = 5;
    s.backColour = 0x1000000, s.textColour = 0xFFFFFFFF;
    const FreeButtonStyle c = s.Clamped();
    EXPECT_EQ((std::vector<unsigned long>{4, 0, 1, 2, 0, 4, 0xFFFFFF, 0xFFFFFF}), Values(c));
    EXPECT_EQ(From(), From().Clamped()) << "values in range stay";
}

// Each list's selection is its value, the font list's plus one; a list
// without selection stands for its first entry; the lists hold one text
// per value of their range.
TEST(FreeButtonDesignRules, ListsAndTheLookTheyHold)
{
    FreeDesignSelections lists = FreeDesignSelectionsOf(From());
    // Font steps count from 1 and list positions from 0, so step 5 is selected at 4. The colours
    // are in no list, which is why FreeDesignStyleOf takes them separately.
    EXPECT_EQ(5 - 1, lists.index[(int)FreeDesignList::FontStep]);
    EXPECT_EQ(From(), FreeDesignStyleOf(lists, From().backColour, From().textColour));

    lists.index[(int)FreeDesignList::FontStep] = 2;
    EXPECT_EQ(3, FreeDesignStyleOf(lists, 0, 0).fontStep) << "ふつう is step 3";
    EXPECT_EQ("ふつう", FreeDesignListTexts(FreeDesignList::FontStep)[2]);

    FreeDesignSelections none;
    for (int& i : none.index)
        i = -1;
    // Each -1 is read as position 0, which for the font list means step 1. The background colour
    // passed in is also limited to 0xFFFFFF.
    const FreeButtonStyle first = FreeDesignStyleOf(none, 0x1000000, 5);
    EXPECT_EQ((std::vector<unsigned long>{0, 0, 1, 0, 0, 0, 0xFFFFFF, 5}), Values(first));

    // One row per list: its control number, the property it sets, the number of texts and the last
    // text. The number of texts matches the range, for example size kinds 0 to 7 make 8.
    const struct {
        FreeDesignList list;
        int control, property;
        size_t texts;
        const char* last;
    } rows[] = {
        {FreeDesignList::SizeKind, 1003, kFreeSizeKind, 8, "アイコン　特大"},
        {FreeDesignList::Shape, 1000, kFreeShape, 5, "三角六角形"},
        {FreeDesignList::FrameWidth, 1013, kFreeFrameWidth, 3, "３ pxl"},
        {FreeDesignList::Relief, 1007, kFreeRelief, 3, "凹型"},
        {FreeDesignList::Stretch, 1009, kFreeStretch, 5, "３倍"},
        {FreeDesignList::FontStep, 1005, kFreeFontStep, 5, "大きい"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.control);
        EXPECT_EQ(r.control, FreeDesignListControl(r.list));
        FreeDesignList back = FreeDesignList::Shape;
        ASSERT_TRUE(FreeDesignListOfControl(r.control, &back));
        EXPECT_EQ(r.list, back);
        EXPECT_EQ(r.property, FreeDesignListProperty(r.list));
        // Stops the test on a wrong count, so back() on the next line is not called on an empty
        // list.
        ASSERT_EQ(r.texts, FreeDesignListTexts(r.list).size());
        EXPECT_EQ(r.last, FreeDesignListTexts(r.list).back());
    }
    // A control that belongs to no list gives false, and no place for the result is needed then.
    EXPECT_FALSE(FreeDesignListOfControl(1010, nullptr));
}

TEST(FreeButtonDesignRules, ButtonsPicksAndTheQuestion)
{
    // The last two rows, 1011 and 1, are control numbers that pick no property, and the answer for
    // them is 0.
    const int buttons[][2] = {{1017, kFreeShape},      {1019, kFreeSizeKind}, {1024, kFreeFontStep},
                              {1018, kFreeFrameWidth}, {1020, kFreeRelief},   {1021, kFreeStretch},
                              {1022, kFreeBackColour}, {1023, kFreeTextColour}, {1011, 0}, {1, 0}};
    for (const auto& b : buttons)
        EXPECT_EQ(b[1], FreeDesignPickButtonProperty(b[0])) << b[0];

    // The three flags stand for background, text and outline in that order. With none set there is
    // no target, and the result is 0.
    EXPECT_EQ(kFreeBackColour, FreeDesignColourTarget(true, false, false));
    EXPECT_EQ(kFreeTextColour, FreeDesignColourTarget(false, true, false));
    EXPECT_EQ(kFreeOutlineColourPick, FreeDesignColourTarget(false, false, true));
    EXPECT_EQ(0, FreeDesignColourTarget(false, false, false));

    std::string text, caption;
    FreeDesignAllQuestion(kFreeAllProperties, text, caption);
    EXPECT_EQ("すべてのフリーボタンを同じデザインにする", caption);
    // A find result of 0 means that the text begins with these words; the rest of it is not
    // compared.
    EXPECT_EQ(0u, text.find("このダイアログで現在設定しているデザインを、\n\n"));
    // The question for a single property does not name it, so all eight give the same text and
    // caption. The strings are reused, so each call must replace what the last one left.
    for (int property = kFreeShape; property <= kFreeTextColour; ++property) {
        FreeDesignAllQuestion(property, text, caption);
        EXPECT_EQ("すべてのフリーボタンに同じ設定を適用する", caption);
        EXPECT_EQ("選択したプロパティの設定状態だけを、\n\n★すべての★　フリーボタンに適用します。\n\nよろしいですか",
                  text);
    }
}
