/*
 * Checks the text form of a panel design: 32 values, each ended by a comma, with position, size
 * and layout first and fifteen colours from index 17 on. The tests alter a sample line, parse it
 * for a given screen area, and compare the clamped fields or the line written back. Positions are
 * stored as ten-thousandths of the area but sizes in pixels, so the rounding between the two units
 * has tests of its own. The edge colours derived from a background are checked channel by channel.
 */
#include "design/PanelDesign.h"

#include "native/DesignTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// The sample line with one field replaced.
std::string SampleWith(int field, int value)
{
    return WithValue(kSampleDesignText, field, value);
}

} // namespace

TEST(DesignLine, ValidOnlyWithExactly32Separators)
{
    // The commas decide, not the values: without its last comma the sample still has 32 values but
    // just 31 separators, and is refused.
    const std::string sample = kSampleDesignText;
    struct Row {
        const char* name;
        std::string text;
        bool valid;
    } rows[] = {
        {"sample", sample, true},
        {"31 values", sample.substr(sample.find(',') + 1), false},
        {"33 values", "7," + sample, false},
        {"no trailing comma", sample.substr(0, sample.size() - 1), false},
        {"text behind the last comma", sample + "junk", true},
        {"empty", "", false},
        // 0x81 0x2C is no character: the comma stands alone and counts.
        {"broken lead byte before a comma", "\x81" + sample, true},
        // A double-byte character swallows its trail byte, never a comma.
        {"double-byte field", "表" + sample, true},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.valid, IsValidDesign(r.text)) << r.name;
}

TEST(DesignLine, InvalidLinesChangeNothing)
{
    PanelDesign d;
    // 99 here and 7 below are marks that a refused call must leave alone. The functions that
    // return text answer with an empty string instead.
    d.buttonHeight = 99;
    EXPECT_FALSE(ParseDesign("1,2,3,", 1000, 800, d));
    EXPECT_EQ(99, d.buttonHeight);
    ColourSet c{};
    c[0] = 7;
    EXPECT_FALSE(GetDesignColours("1,2,", c));
    EXPECT_EQ(7u, c[0]);
    EXPECT_EQ("", NormaliseDesign("1,2,", true, 200, 400));
    EXPECT_EQ("", ReplaceDesignColours("1,2,", c));
}

TEST(DesignLine, FieldsAreClampedWhenRead)
{
    // Field 16 packs two settings: the ones digit is the margin, the tens digit the panel frame,
    // each clamped by itself. 17 gives margin 7, cut to 5, and frame 1. -13 has the tens digit -1,
    // raised to 0, and INT_MIN the ones digit -8, raised to 1.
    struct Row {
        int field, value;
        int PanelDesign::*member;
        int expected;
    } rows[] = {
        {4, 7, &PanelDesign::buttonType, 3},
        {4, -1, &PanelDesign::buttonType, 0},
        {5, 0, &PanelDesign::columns, 1},
        {5, 101, &PanelDesign::columns, 100},
        {6, -5, &PanelDesign::rows, 1},
        {6, 1000, &PanelDesign::rows, 100},
        {7, 15, &PanelDesign::buttonHeight, 16},
        {7, 161, &PanelDesign::buttonHeight, 160},
        {8, 21, &PanelDesign::spacing, 20},
        {8, -1, &PanelDesign::spacing, 0},
        {10, 3, &PanelDesign::shape, 2},
        {11, 2, &PanelDesign::buttonFrame, 1},
        {12, 101, &PanelDesign::cornerPercent, 100},
        {14, 9, &PanelDesign::panelForm, 2},
        {15, 9, &PanelDesign::stretch, 10},
        {15, 41, &PanelDesign::stretch, 40},
        {16, 17, &PanelDesign::margin, 5},       // 7 clamped
        {16, 17, &PanelDesign::panelFrame, 1},
        {16, 0, &PanelDesign::margin, 1},
        {16, 0, &PanelDesign::panelFrame, 0},
        {16, 25, &PanelDesign::panelFrame, 1},   // tens digit 2
        {16, -3, &PanelDesign::margin, 1},
        {16, -13, &PanelDesign::panelFrame, 0},
        {16, INT_MIN, &PanelDesign::margin, 1},
    };
    for (const Row& r : rows) {
        PanelDesign d;
        ASSERT_TRUE(ParseDesign(SampleWith(r.field, r.value), 1000, 800, d));
        EXPECT_EQ(r.expected, d.*r.member) << "field " << r.field << " = " << r.value;
    }
}

TEST(DesignLine, AnyNonZeroTitleBarValueHidesItAndIsWrittenAsOne)
{
    PanelDesign d;
    ASSERT_TRUE(ParseDesign(SampleWith(13, 5), 1000, 800, d));
    EXPECT_TRUE(d.titleBarHidden);
    EXPECT_EQ(1, DesignValues(FormatDesign(d, 1000, 800))[13]);
    ASSERT_TRUE(ParseDesign(SampleWith(13, 0), 1000, 800, d));
    EXPECT_FALSE(d.titleBarHidden);
}

TEST(DesignLine, PositionRule)
{
    // Left is held between 0 and the screen width less 30, and right between 30 and one screen
    // width beyond left. Right is worked out from the position before clamping: x = 10000 gives
    // 1000 + 200 = 1200 although left is pulled back to 970, and x = -1000 gives -100 + 200 = 100
    // with left at 0. Top and bottom work alike with 15. On an area 10 wide the lower limits win:
    // left 0, right 30.
    struct Row {
        const char* name;
        int x, y, width, height, screenW, screenH;
        int left, top, right, bottom;
    } rows[] = {
        {"inside", 5000, 2500, 200, 300, 1000, 800, 500, 200, 700, 500},
        {"bottom-right limits", 10000, 10000, 200, 300, 1000, 800, 970, 785, 1200, 1100},
        {"left of the screen keeps the right edge", -1000, 0, 200, 300, 1000, 800, 0, 0, 100, 300},
        {"far left: at least 30 wide", -5000, -5000, 200, 300, 1000, 800, 0, 0, 30, 15},
        {"wider than the screen", 0, 0, 5000, 5000, 1000, 800, 0, 0, 1000, 800},
        {"negative size", 1000, 1000, -50, -50, 1000, 800, 100, 80, 130, 95},
        {"extreme values", INT_MAX, INT_MIN, INT_MAX, INT_MIN, 1000, 800, 970, 0, 1970, 15},
        // Ranges inverted by a tiny area still give a defined rectangle.
        {"area smaller than the minimum", 5000, 5000, 100, 100, 10, 5, 0, 0, 30, 15},
        {"zero area", 5000, 5000, 100, 100, 0, 0, 0, 0, 30, 15},
    };
    for (const Row& r : rows) {
        std::vector<int> v = DesignValues(kSampleDesignText);
        v[0] = r.x;
        v[1] = r.y;
        v[2] = r.width;
        v[3] = r.height;
        PanelDesign d;
        ASSERT_TRUE(ParseDesign(JoinValues(v), r.screenW, r.screenH, d)) << r.name;
        EXPECT_EQ(r.left, d.left) << r.name;
        EXPECT_EQ(r.top, d.top) << r.name;
        EXPECT_EQ(r.right, d.right) << r.name;
        EXPECT_EQ(r.bottom, d.bottom) << r.name;
    }
}

TEST(DesignLine, RelativePositionsRound)
{
    // The value is pixels * 10000 / side: 2 on 3 gives 6666 with remainder 2 and is rounded away
    // from zero to 6667. Negative values mirror this, and results too large for an int saturate.
    struct Row {
        int pixels, side, relative;
    } rows[] = {
        {500, 1000, 5000},
        {1, 3, 3333},      // remainder 1 is not above 3 / 2
        {2, 3, 6667},      // remainder 2 is
        {-1, 3, -3333},
        {-2, 3, -6667},
        {100, 0, 1000000}, // a side of 0 counts as 1
        {INT_MAX, 1, INT_MAX},
        {INT_MIN, 1, INT_MIN},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.relative, RelativeFromPixels(r.pixels, r.side)) << r.pixels << " / " << r.side;
}

// With truncation on one side the position of half the windows would creep
// a pixel towards the corner at every restart.
TEST(DesignLine, PositionsComeBackToTheSamePixel)
{
    for (int side : {200, 738, 768, 1024, 1366, 1920, 2560, 3840, 7680, 9999, 10000}) {
        // Up to 10000 pixels, one step of the stored value is at most one pixel, so a value
        // rounded to the nearest step leads back to its own pixel. The range takes in positions
        // off either side of the screen.
        for (int p = -side; p <= 2 * side; ++p) {
            ASSERT_EQ(p, PixelsFromRelative(RelativeFromPixels(p, side), side)) << p << " on " << side;
        }
    }
    // Wider screens cannot hit every pixel, but a stored value stays put.
    for (int side : {12000, 20000}) {
        for (int v = -10000; v <= 20000; ++v) {
            // Here the trip starts from the stored value: on 20000 pixels the value 3 is pixel 6,
            // which comes back as 3, while pixel 7 has no value of its own.
            const int p = int(PixelsFromRelative(v, side));
            ASSERT_EQ(v, RelativeFromPixels(p, side)) << v << " on " << side;
        }
    }
}

TEST(DesignLine, ReadAndWrittenBackUnchanged)
{
    // The second line has colours of INT_MAX and INT_MIN that come back as they are, since a
    // design's colours are not clamped on reading. The third has the smallest size, 30 x 15.
    const char* lines[] = {
        "0,0,200,300,2,1,1,26,5,400,0,0,0,0,0,12,2,0,12632256,0,16777215,8421504,0,6356960,255,16777215,32896,0,8454016,0,16777215,32768,",
        "1234,5678,333,444,3,7,9,160,20,400,2,1,100,1,2,40,15,-1,2147483647,-2147483648,0,1,2,3,4,5,6,7,8,9,10,11,",
        "0,0,30,15,0,100,100,16,0,400,0,0,0,0,0,10,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,",
    };
    // On a 10000-pixel area the relative and the pixel positions agree, so
    // every line reads back whole.
    for (const char* line : lines) {
        PanelDesign d;
        ASSERT_TRUE(ParseDesign(line, 10000, 10000, d)) << line;
        EXPECT_EQ(line, FormatDesign(d, 10000, 10000));
    }
    // On any other area the state comes back: write, read, write again.
    PanelDesign state;
    // 169 on 1366 is 1237.2 and is stored as 1237. That is 168.97 pixels, which rounds to 169,
    // where truncation would give 168.
    state.left = 169;
    state.top = 77;
    state.right = 500;
    state.bottom = 700;
    const std::string written = FormatDesign(state, 1366, 738);
    PanelDesign back;
    ASSERT_TRUE(ParseDesign(written, 1366, 738, back));
    EXPECT_EQ(state.left, back.left);
    EXPECT_EQ(state.top, back.top);
    EXPECT_EQ(state.right, back.right);
    EXPECT_EQ(state.bottom, back.bottom);
    EXPECT_EQ(written, FormatDesign(back, 1366, 738));
}

TEST(DesignLine, NormaliseMakesTheDesignPositionFree)
{
    // The last two arguments replace the 777 and 888 in the line and are clamped themselves: 1000
    // becomes 500, and 5 becomes 10. Columns and rows turn into 1 and 2 whatever they were.
    const std::string n = NormaliseDesign(
        "123,456,777,888,2,9,9,26,5,400,0,0,0,0,0,12,2,0,12632256,0,1,2,0,6356960,255,3,4,0,8454016,0,5,6,",
        true, 1000, 5);
    const std::vector<int> v = DesignValues(n);
    ASSERT_EQ(32u, v.size());
    EXPECT_EQ(0, v[0]);
    EXPECT_EQ(0, v[1]);
    EXPECT_EQ(500, v[2]);   // clamped to 10 ... 500
    EXPECT_EQ(10, v[3]);
    EXPECT_EQ(1, v[5]);
    EXPECT_EQ(2, v[6]);
    EXPECT_EQ(400, v[9]);
    // The 1 and 2 in the line give way to the light and dark edges of the background in field 18,
    // 12632256 or 0xC0C0C0. The other two groups derive theirs from fields 23 and 28.
    EXPECT_EQ(0xD9D9D9, v[20]);
    EXPECT_EQ(0x737373, v[21]);
    EXPECT_EQ(int(HighlightOf(6356960)), v[25]);
    EXPECT_EQ(int(ShadowOf(8454016)), v[31]);
    // Without deriveEdges the colours stay.
    const std::string kept = NormaliseDesign(
        "123,456,777,888,2,9,9,26,5,400,0,0,0,0,0,12,2,0,12632256,0,1,2,0,6356960,255,3,4,0,8454016,0,5,6,",
        false, 200, 400);
    EXPECT_EQ("0,0,200,400,2,1,2,26,5,400,0,0,0,0,0,12,2,0,12632256,0,1,2,0,6356960,255,3,4,0,8454016,0,5,6,", kept);
}

TEST(DesignLine, ColoursAreReplacedBehindTheOtherFields)
{
    ColourSet c;
    // Each colour shows its own index, such as 0x20002 for element 2, so a swapped or shifted
    // colour would be noticed.
    for (int i = 0; i < 15; ++i)
        c[i] = Colour(0x10000 * i + i);
    const std::string replaced = ReplaceDesignColours(kSampleDesignText, c);
    const std::vector<int> before = DesignValues(kSampleDesignText), after = DesignValues(replaced);
    EXPECT_EQ(std::vector<int>(before.begin(), before.begin() + 17),
              std::vector<int>(after.begin(), after.begin() + 17));
    ColourSet back{};
    ASSERT_TRUE(GetDesignColours(replaced, back));
    EXPECT_EQ(c, back);
}

TEST(Shading, HighlightAndShadowPerChannel)
{
    // In each channel the highlight goes two fifths of the way to 255 and the shadow keeps three
    // fifths, fractions dropped. For 0xC0 = 192, 192 + 25.2 gives 217 = 0xD9, and 115.2 gives 115
    // = 0x73.
    struct Row {
        Colour background, highlight, shadow;
    } rows[] = {
        {0xC0C0C0, 0xD9D9D9, 0x737373},
        {0x000000, 0x666666, 0x000000},   // 0 + 255 * 2/5 = 102
        {0xFFFFFF, 0xFFFFFF, 0x999999},   // 255 - 102
        {0x0000FF, 0x6666FF, 0x000099},   // red only
        {0x60FFE0, 0x9FFFEC, 0x399986},
        {0xFF123456, 0x708599, 0x0A1F33}, // high byte ignored
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.highlight, HighlightOf(r.background)) << std::hex << r.background;
        EXPECT_EQ(r.shadow, ShadowOf(r.background)) << std::hex << r.background;
    }
}

TEST(Shading, FiveShadesWithStepsClamped)
{
    const std::array<Colour, 5> six = ShadesOf(0x606060, 6);
    // 96 - 96*2/6 = 64, 96 - 16 = 80, 96, 96 + 159/6 = 122.5, 96 + 53 = 149
    EXPECT_EQ((std::array<Colour, 5>{0x404040, 0x505050, 0x606060, 0x7A7A7A, 0x959595}), six);
    // Step counts out of range act like the nearest limit: 60 like 6, and -1 like 3.
    EXPECT_EQ(ShadesOf(0x606060, 6), ShadesOf(0x606060, 60));
    EXPECT_EQ(ShadesOf(0x606060, 3), ShadesOf(0x606060, -1));
}

TEST(DesignLine, ValuesTakeAnyWhiteSpaceBeforeThemAndSaturate)
{
    struct Row {
        const char* text;
        int value;
    } rows[] = {
        {"12", 12}, {" -7x", -7}, {"+3", 3}, {"", 0}, {"abc", 0}, {"\t\v\f\r\n 8", 8},
        {"99999999999999999999", INT_MAX}, {"-99999999999999999999", INT_MIN},
        {"2147483648", INT_MAX}, {"-2147483648", INT_MIN},
    };
    for (const Row& r : rows) {
        std::vector<int> values;
        // The added comma makes the text one complete value. Reading stops at the first character
        // that does not fit, so " -7x" gives -7, and a text without digits gives 0.
        ASSERT_EQ(1, SplitValueLine(std::string(r.text) + ",", 1, values)) << r.text;
        EXPECT_EQ(r.value, values[0]) << r.text;
    }
}
