/*
 * Checks how a button gets its font and how the font settings are stored. FontChoice holds the
 * typeface and a scale step, reads and writes them as one settings line, and turns a button's
 * height into one of a fixed row of font sizes. FontSet separately keeps a size choice per control
 * slot in a section of numbers. Typeface names offered to the user pass a filter of their own.
 * Fonts exist only after EnsureFonts; the other tests work on numbers and text alone.
 */
#include "fonts/FontFaceList.h"
#include "fonts/FontChoice.h"
#include "fonts/FontSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Held as a std::string so that the concatenations below build strings.
const std::string kSep = kFontDataSeparator;

// Every part, the last included, is closed by a separator. The scale is passed as text so that
// rows can hold malformed or overlong numbers.
std::string FontLine(const std::string& face, const std::string& scale)
{
    return kFontDataHeader + kSep + face + kSep + scale + kSep;
}

} // namespace

// The height is multiplied by the scale, the product picks an index from 0 to 6, and the panel
// step moves that index by its distance from 3. Height 40 gives 4, so panel step 1 makes it 2 and
// step 4 makes it 5. The result is then held within 0 to 6: height 100 at panel step 5 would be 8
// and stays 6. The row with 2000000000 has a product past the int range and must still end at the
// largest size.
TEST(FontSettings, SizeIndexForAButton)
{
    struct Row {
        int height, scaleStep, panelStep;
        bool pageMode;
        int index;
    } rows[] = {
        {40, 3, 3, false, 4},
        {40, 5, 3, false, 5},   // 40 x 1.2904961 = 51
        {40, 3, 1, false, 2},
        {22, 3, 3, false, 0}, {23, 3, 3, false, 1}, {25, 3, 3, false, 1},
        {26, 3, 3, false, 2}, {30, 3, 3, false, 2}, {31, 3, 3, false, 3},
        {38, 3, 3, false, 3}, {39, 3, 3, false, 4}, {50, 3, 3, false, 4},
        {51, 3, 3, false, 5}, {70, 3, 3, false, 5}, {71, 3, 3, false, 6},
        {0, 3, 3, false, 0}, {-40, 3, 3, false, 0}, {2000000000, 6, 3, false, 6},
        {100, 3, 5, false, 6},  // moved past the largest size
        {16, 3, 1, false, 0},   // and below the smallest
        {40, 3, 4, false, 5},
        {40, 3, 0, false, 2},   // panel step clamped to 1 ... 5
        {40, 3, 99, false, 6},
        {160, 6, 5, true, 1},   // settings pages always take index 1
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.index, FontSizeIndexFor(r.height, kFontScales[r.scaleStep], r.panelStep, r.pageMode))
            << r.height << " at step " << r.scaleStep << ", panel step " << r.panelStep;
    }
}

// A value takes the first step whose upper limit is not below it. Step 2 ends at 0.88, so 0.9 is
// already step 3, which reaches as far as 1.05.
TEST(FontSettings, ScaleSnapsToALevel)
{
    struct Row {
        double value;
        int step;
    } rows[] = {
        {0.5, 0}, {0.681472, 0}, {0.7, 1}, {0.7743, 1}, {0.7745, 2}, {0.88, 2}, {8800 * 0.0001, 2},
        {1.0, 3}, {1.05, 3}, {1.0501, 4}, {1.136, 4}, {1.2904961, 5}, {1.3, 6}, {1.5, 6},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.step, FontScaleStepFor(r.value)) << r.value;

    FontChoice fonts;
    // Too large a step is held at the last one, 6, while a negative step is ignored and leaves the
    // 6 in place.
    fonts.SetScaleStep(9);
    EXPECT_EQ(6, fonts.ScaleStep());
    fonts.SetScaleStep(-1);
    EXPECT_EQ(6, fonts.ScaleStep());
    // Scale() gives back the level of the step, 1.0, and not the 0.9 that was set.
    fonts.SetScale(0.9);
    EXPECT_EQ(3, fonts.ScaleStep());
    EXPECT_EQ(1.0f, fonts.Scale());
}

TEST(FontSettings, SettingsLineRead)
{
    // The stored scale is in ten-thousandths, so 12000 is 1.2 and falls into step 5. The flag
    // "taken" tells whether the line has the right header and exactly three parts. It stays true
    // when the typeface is refused, and then the scale still counts.
    struct Row {
        const char* name;
        std::string line;
        bool taken;
        std::string face;
        int step;
    } rows[] = {
        {"face and scale", FontLine("ＭＳ ゴシック", "12000"), true, "ＭＳ ゴシック", 5},
        {"7743 is step 1", FontLine("メイリオ", "7743"), true, "メイリオ", 1},
        {"20000 reads as 15000", FontLine("メイリオ", "20000"), true, "メイリオ", 6},
        {"below 5000", FontLine("メイリオ", "-7"), true, "メイリオ", 0},
        {"spaces and tabs before the scale", FontLine("メイリオ", " \t8800"), true, "メイリオ", 2},
        {"other white space is no blank", FontLine("メイリオ", "\v8800"), true, "メイリオ", 0},
        {"past the int range", FontLine("メイリオ", "99999999999"), true, "メイリオ", 6},
        {"below the int range", FontLine("メイリオ", "-99999999999"), true, "メイリオ", 0},
        {"face missing", kFontDataHeader + kSep + "10000" + kSep, false, "メイリオ", 3},
        {"four parts", FontLine("A", "10000") + "x" + kSep, false, "メイリオ", 3},
        {"other header case", "[appdeffontdata]" + kSep + "A" + kSep + "9000" + kSep, false, "メイリオ", 3},
        {"no header", "[ComWndFocusColor]:;|#|;:255:;|#|;:", false, "メイリオ", 3},
        // Trail bytes "|" (0x81 0x7C) and "@" (0x81 0x40) do not start a separator.
        {"trail bytes like the separator", FontLine("書体−　名", "10000"), true, "書体−　名", 3},
        {"31 bytes", FontLine(std::string(31, 'F'), "10000"), true, std::string(31, 'F'), 3},
        // The system's face field holds 31 bytes: a longer face is refused,
        // the scale is still taken.
        {"32 bytes", FontLine(std::string(32, 'F'), "8000"), true, "メイリオ", 2},
        {"300 bytes", FontLine(std::string(300, 'F'), "10000"), true, "メイリオ", 3},
        {"empty face", FontLine("", "10000"), true, "メイリオ", 3},
        {"control byte", FontLine("a\tb", "10000"), true, "メイリオ", 3},
    };
    for (const Row& r : rows) {
        // A new object for each row, so that メイリオ and step 3 are the defaults and show what a
        // refused line or typeface left alone.
        FontChoice fonts;
        EXPECT_EQ(r.taken, fonts.ReadSettingsLine(r.line)) << r.name;
        EXPECT_EQ(r.face, fonts.FaceName()) << r.name;
        EXPECT_EQ(r.step, fonts.ScaleStep()) << r.name;
    }
}

TEST(FontSettings, EveryScaleStepSurvivesTheSettingsLine)
{
    for (int step = 0; step < kFontScaleStepCount; ++step) {
        FontChoice fonts;
        fonts.SetScaleStep(step);
        FontChoice back;
        ASSERT_TRUE(back.ReadSettingsLine(fonts.SettingsLine()));
        EXPECT_EQ(step, back.ScaleStep());
        // Writing the reloaded settings gives the same line, so repeated saving does not drift.
        // Step 1 is written as 7743, which still reads as step 1.
        EXPECT_EQ(fonts.SettingsLine(), back.SettingsLine());
    }
    FontChoice fonts;
    EXPECT_EQ(FontLine("メイリオ", "10000"), fonts.SettingsLine());
    fonts.SetScaleStep(1);
    EXPECT_EQ(FontLine("メイリオ", "7743"), fonts.SettingsLine());
}

TEST(FontSettings, FontsForButtons)
{
    FontChoice fonts;
    // Until fonts are made a button gets a null font, and PointSize answers 10 even for the
    // largest index.
    EXPECT_EQ(nullptr, fonts.FontForButton(40, 3, false).font);
    EXPECT_EQ(10, fonts.PointSize(6));
    fonts.EnsureFonts();
    ASSERT_TRUE(fonts.HasFonts());
    EXPECT_EQ("メイリオ", fonts.FaceName());
    for (int i = 0; i < kFontSizeCount; ++i)
        EXPECT_EQ(kStandardPointSizes[i], fonts.PointSize(i));
    // Height 40 at the default scale and panel step 3 is index 4, so both fonts must be the ones
    // held at 4.
    const ButtonFont normal = fonts.FontForButton(40, 3, false);
    const ButtonFont bold = fonts.FontForButton(40, 3, true);
    EXPECT_EQ(fonts.NormalFont(4), normal.font);
    EXPECT_EQ(fonts.BoldFont(4), bold.font);
    EXPECT_NE(normal.font, bold.font);
    EXPECT_GT(normal.height, fonts.FontForButton(20, 3, false).height);
    // In page mode the index is 1 whatever the height and panel step, even for a button 160 high.
    fonts.SetSettingsPageMode(true);
    EXPECT_EQ(fonts.NormalFont(1), fonts.FontForButton(160, 5, false).font);

    // The face is longer than the 31 bytes allowed. The call fails and must leave the present
    // typeface and fonts as they were.
    EXPECT_FALSE(fonts.CreateFonts(std::string(40, 'x')));
    EXPECT_EQ("メイリオ", fonts.FaceName());
    EXPECT_TRUE(fonts.HasFonts());
}

// A line is the slot times 100 plus the choice, so 15101 is choice 1 for slot 151. The two
// overlong numbers contain those same digits and must be dropped, not cut down or wrapped into a
// valid line.
TEST(FontSettings, ControlSlotNumbersTakeSpacesAndTabsBeforeThem)
{
    struct Row {
        const char* line;
        int kept, slot, choice;
    } rows[] = {
        {" \t15101", 1, 151, 1},
        {"\v15101", 0, 151, -1},
        {"15101999999999999999", 0, 151, -1},
        {"-99999999999999915101", 0, 151, -1},
    };
    for (const Row& r : rows) {
        FontSet set;
        EXPECT_EQ(r.kept, set.Load(kFontSetHeader, {"", "[FONTSET]", r.line, ""})) << r.line;
        EXPECT_EQ(r.choice, set.ChoiceOf(r.slot)) << r.line;
    }
}

TEST(FontSettings, ControlSlotsSection)
{
    const std::vector<std::string> lines = {
        "", "[FontSet]", "150202", "201", "15105", "-15101", "138901", "x", "999999999", "[HISFINDSW]", "139002", "",
    };
    FontSet set;
    // Kept are 150202, 15105 and 138901. Slot 2 (from 201), the negative number, the text and slot
    // 9999999 are dropped, and the next header ends the section before 139002.
    EXPECT_EQ(3, set.Load(kFontSetHeader, lines));
    EXPECT_EQ(2, set.ChoiceOf(1502));
    EXPECT_EQ(-1, set.ChoiceOf(2));
    EXPECT_EQ(2, set.ChoiceOf(151));   // choice 5 clamped
    EXPECT_EQ(1, set.ChoiceOf(1389));
    EXPECT_EQ(-1, set.ChoiceOf(1390)); // behind the section's end
    EXPECT_EQ(-1, set.ChoiceOf(9999999));
    // Choice 2 stands for 14 points. A slot without a stored choice gets the size passed in by the
    // caller.
    EXPECT_EQ(14, set.SlotSize(1502, 9));
    EXPECT_EQ(9, set.SlotSize(185, 9));

    std::vector<std::string> saved{std::string()};
    set.Save(kFontSetHeader, saved);
    // The header is written in its standard case, and the clamped choice is what gets saved: 15105
    // comes back as 15102.
    EXPECT_EQ((std::vector<std::string>{"", "[FONTSET]", "150202", "15102", "138901", ""}), saved);
    FontSet again;
    EXPECT_EQ(3, again.Load(kFontSetHeader, saved));
    EXPECT_EQ(3, again.HeldLines());

    EXPECT_TRUE(set.StoreChoice(1502, 0));
    EXPECT_EQ(0, set.ChoiceOf(1502));
    // A choice above 2 is clamped on loading but refused here. Slots that are too small or too
    // large are refused too.
    EXPECT_FALSE(set.StoreChoice(1502, 3));
    EXPECT_FALSE(set.StoreChoice(2, 1));
    EXPECT_FALSE(set.StoreChoice(1000000, 1));
}

TEST(FontSettings, DefaultChoiceIsTheFirstAtLeastAsLarge)
{
    // The choices change after 10 and 12 points. Sizes above the last choice, such as 36, still
    // get choice 2.
    struct Row {
        int points, choice;
    } rows[] = {{9, 0}, {10, 0}, {11, 1}, {12, 1}, {13, 2}, {14, 2}, {36, 2}};
    for (const Row& r : rows)
        EXPECT_EQ(r.choice, FontSet::ChoiceForPoints(r.points)) << r.points;
}

TEST(FontSettings, TypefacesOffered)
{
    // "rial" is part of an excluded name and "Arial C" extends one, yet both are offered, so just
    // an exact whole name is excluded. The Bahnschrift name has 31 bytes, the most a face field
    // holds, and is therefore matched in its cut form.
    struct Row {
        const char* name;
        bool offered;
    } rows[] = {
        {"メイリオ", true},
        {"ＭＳ ゴシック", true},
        {"@ＭＳ ゴシック", false},
        {"@Anything", false},
        {"Arial", false},
        {"Arial C", true},          // only whole names between the marks count
        {"rial", true},
        {"Bahnschrift SemiLight SemiConde", false},
        {"HoloLens MDL2 Assets", false},
        {"System", true},            // only "@System" is listed
        {"", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.offered, IsOfferedFontFace(r.name)) << r.name;
}
