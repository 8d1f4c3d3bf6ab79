// The free button's size table and where its outline puts icon and caption.
#include "freebutton/FreeButtonLayout.h"

#include <gtest/gtest.h>

namespace {

// Puts the four edges into one string, so a single comparison covers the rectangle and a failure
// prints all of it.
std::string Of(const PixelRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

} // namespace

TEST(FreeButtonLayout, SizeTable)
{
    // Each row pairs the two arguments of FreeLayoutFor with the whole expected result. The
    // caption ends 8 pixels before the right edge in the icon-beside-caption kinds: kind 2
    // stretched to 216 ends at 208.
    struct Row {
        int sizeKind, stretch, width, height, iconX, iconY, iconSize;
        bool caption;
        const char* captionRect;
    } rows[] = {
        {0, 0, 120, 30, 8, 0, 0, true, "8,4,112,26"},
        {1, 2, 225, 40, 8, 8, 24, true, "36,7,217,34"},   // 150 x 1.5
        {2, 1, 216, 60, 12, 13, 32, true, "50,8,208,54"},  // 180 x 1.2, truncated
        {3, 3, 440, 80, 16, 16, 48, true, "70,8,432,74"},
        {4, 4, 150, 50, 59, 8, 32, false, ""},            // (150 - 32) / 2
        {5, 0, 80, 80, 16, 14, 48, false, ""},
        {6, 0, 110, 110, 31, 14, 48, true, "4,66,106,100"},
        {7, 0, 150, 150, 43, 20, 64, true, "4,90,146,138"},
        {9, 0, 110, 110, 31, 14, 48, true, "4,66,106,100"},   // unknown: as 6
        {-1, 7, 110, 110, 31, 14, 48, true, "4,66,106,100"},  // and no stretch
    };
    for (const Row& r : rows) {
        const FreeButtonLayout l = FreeLayoutFor(r.sizeKind, r.stretch);
        SCOPED_TRACE("size kind " + std::to_string(r.sizeKind) + " stretch " + std::to_string(r.stretch));
        EXPECT_EQ(r.width, l.width);
        EXPECT_EQ(r.height, l.height);
        EXPECT_EQ(r.iconX, l.iconX);
        EXPECT_EQ(r.iconY, l.iconY);
        EXPECT_EQ(r.iconSize, l.iconSize);
        EXPECT_EQ(r.caption, l.hasCaption);
        // Kinds without a caption have an empty captionRect here, so their caption rectangle is
        // left unchecked.
        if (r.caption) {
            EXPECT_EQ(r.captionRect, Of(l.caption));
        }
    }
}

// Round and pointed outlines move the icon in and narrow the caption from
// both ends by the same amount; icon buttons keep the icon centred but
// lower it in an ellipse or hexagon.
TEST(FreeButtonLayout, OutlineShiftsIconAndCaption)
{
    // The shift is the distance the icon moved. For kind 2 in an ellipse the icon goes from 12 to
    // 36, which is 24, so a caption of 50 to 172 becomes 74 to 148. Without an icon the same sum
    // holds: 8 becomes 24, and 8 to 112 becomes 24 to 96.
    struct Row {
        const char* name;
        int shape, sizeKind, stretch;
        bool icon;
        int iconLeft, iconTop;
        const char* caption;
        bool centred;
    } rows[] = {
        {"rounded: as the table", 2, 2, 0, true, 12, 13, "50,8,172,54", false},
        {"ellipse: 3 x the icon x", 1, 2, 0, true, 36, 13, "74,8,148,54", false},
        {"ellipse, stretched 3 x: 9 x", 1, 1, 4, true, 72, 8, "100,7,378,34", false},
        {"capsule: 2 x", 3, 1, 0, true, 16, 8, "44,7,134,34", false},
        {"pennant: 2 x", 4, 3, 0, true, 32, 16, "86,8,196,74", false},
        {"text only: no icon, still shifted", 1, 0, 0, false, 24, 0, "24,4,96,26", false},
        {"icon kind in an ellipse: lower", 1, 6, 0, true, 31, 19, "4,66,106,100", true},
        {"icon kind as a hexagon: a little lower", 4, 7, 0, true, 43, 24, "4,90,146,138", true},
        {"icon kind without caption", 0, 5, 0, true, 16, 14, "", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Size kind and stretch go to both calls and must agree, because the stretch widens the
        // layout and also multiplies the icon's shift: 8 x 3 x 3 = 72.
        const FreeButtonFace f = FreeFaceFor(FreeLayoutFor(r.sizeKind, r.stretch), r.shape, r.sizeKind, r.stretch);
        EXPECT_EQ(r.icon, f.drawIcon);
        EXPECT_EQ(r.iconLeft, f.iconLeft);
        EXPECT_EQ(r.iconTop, f.iconTop);
        // An empty caption in the row means that no caption may be drawn.
        EXPECT_EQ(*r.caption != 0, f.drawCaption);
        if (f.drawCaption) {
            EXPECT_EQ(r.caption, Of(f.caption));
        }
        EXPECT_EQ(r.centred, f.centreWhenFits);
    }
}
