// The one number reader and the one clamp; the rule each file format gives
// the reader is pinned by that format's own tests.
#include "util/Numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

TEST(UtilNumbers, ReadsAsAtolWouldButSaturates)
{
    // The NUL row gives its length, 3, because a std::string made from the bare literal would end
    // at the NUL. Its literal is in two pieces since "\02" would be read as one octal escape. In
    // the wider rows 1LL << 40 is 1099511627776, so -1099511627775 lies just inside the range and
    // comes back unchanged.
    struct Row {
        const char* name;
        std::string text;
        Blanks blanks;
        long long lowest, highest, value;
    } rows[] = {
        {"digits", "1234", Blanks::SpacesAndTabs, INT_MIN, INT_MAX, 1234},
        {"ends at the first other byte", "12,3", Blanks::SpacesAndTabs, INT_MIN, INT_MAX, 12},
        {"nothing", "", Blanks::SpacesAndTabs, INT_MIN, INT_MAX, 0},
        {"sign alone", "-", Blanks::SpacesAndTabs, INT_MIN, INT_MAX, 0},
        {"sign then blank", "- 5", Blanks::WhiteSpace, INT_MIN, INT_MAX, 0},
        {"two signs", "+-5", Blanks::SpacesAndTabs, INT_MIN, INT_MAX, 0},
        {"spaces and tabs", " \t-42", Blanks::SpacesAndTabs, INT_MIN, INT_MAX, -42},
        {"line break not a blank", "\n42", Blanks::SpacesAndTabs, INT_MIN, INT_MAX, 0},
        {"white space", "\t\n\v\f\r 42", Blanks::WhiteSpace, INT_MIN, INT_MAX, 42},
        {"a NUL ends it", std::string("4\0" "2", 3), Blanks::WhiteSpace, INT_MIN, INT_MAX, 4},
        {"digits beyond any range", std::string(400, '9'), Blanks::SpacesAndTabs, INT_MIN, INT_MAX, INT_MAX},
        {"int's lowest exactly", "-2147483648", Blanks::SpacesAndTabs, INT_MIN, INT_MAX, INT_MIN},
        {"one past it", "-2147483649", Blanks::SpacesAndTabs, INT_MIN, INT_MAX, INT_MIN},
        {"a wider range", "99999999999999", Blanks::WhiteSpace, -(1LL << 40), 1LL << 40, 1LL << 40},
        {"inside it", "-1099511627775", Blanks::WhiteSpace, -(1LL << 40), 1LL << 40, -1099511627775LL},
        {"the widest range", "-100000000000000001", Blanks::WhiteSpace, -100000000000000000LL,
         100000000000000000LL, -100000000000000000LL},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.value, ParseNumber(r.text, r.blanks, r.lowest, r.highest)) << r.name;
    // 4294967297 is 2^32 + 1: cut down to 32 bits it would read as 1, so the result shows that the
    // range is applied before the value becomes an int.
    EXPECT_EQ(INT_MAX, ParseInt("4294967297", Blanks::SpacesAndTabs));
}

TEST(UtilNumbers, ClampGivesTheLowerBoundWhenTheLimitsAreInverted)
{
    // With lo 10 and hi 0 the inputs 5, 20 and -20 all give 10, so lo wins whatever the value. The
    // last two rows check that the ends of long long pass through without overflow.
    struct Row {
        long long v, lo, hi, clamped;
    } rows[] = {
        {5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10},
        {5, 10, 0, 10}, {20, 10, 0, 10}, {-20, 10, 0, 10},
        {LLONG_MIN, LLONG_MIN, LLONG_MAX, LLONG_MIN}, {LLONG_MAX, 0, LLONG_MAX, LLONG_MAX},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.clamped, Clamp(r.v, r.lo, r.hi)) << r.v << " in " << r.lo << " ... " << r.hi;
    // LLONG_MAX has to be clamped while it is still a long long; narrowed to int first it would
    // typically become -1.
    EXPECT_EQ(INT_MAX, ClampInt(LLONG_MAX, INT_MIN, INT_MAX));
    // Inverted limits again, now through the int form: 3 is the lower bound and wins over 1.
    EXPECT_EQ(3, ClampInt(-7, 3, 1));
}
