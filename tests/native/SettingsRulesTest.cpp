// The rules of the settings pages that need no window: the colour picker's
// cells, the brush's slots, the height steps and spacing list of the design
// page, the general options' apply, the names a design may be saved under.
#include "design/DesignList.h"
#include "design/ColourSetList.h"
#include "files/SettingsFile.h"
#include "options/ColourRules.h"
#include "options/DesignRules.h"
#include "options/GeneralOptions.h"
#include "render/ColourCube.h"

#include <gtest/gtest.h>

namespace {

TEST(ColourCube, LevelsAreClampedSquares)
{
    struct Row {
        int root, levels, side, step;
    } rows[] = {{5, 16, 4, 17}, {1, 4, 2, 85}, {3, 9, 3, 31}, {4, 16, 4, 17}, {100000, 16, 4, 17}, {0, 4, 2, 85}};
    for (const Row& r : rows) {
        ColourCube cube;
        ConfigureCube(cube, r.root, -1, -1, -1);
        EXPECT_EQ(r.levels, cube.levels) << "root " << r.root;
        EXPECT_EQ(r.side, CubeSide(cube)) << "root " << r.root;
        EXPECT_EQ(r.step, CubeStep(cube)) << "root " << r.root;
    }
}

TEST(ColourCube, PagesGetTheirClientSizes)
{
    ColourCube colourPage, designPage;
    ConfigureCube(colourPage, 4, 2, 4, 4);
    ConfigureCube(designPage, 3, 2, 6, 6);
    EXPECT_EQ(261, CubeClientWidth(colourPage));
    EXPECT_EQ(261, CubeClientHeight(colourPage));
    EXPECT_EQ(167, CubeClientWidth(designPage));
    EXPECT_EQ(167, CubeClientHeight(designPage));
    ColourCube clamped;
    ConfigureCube(clamped, 4, 99, 1, 50);
    EXPECT_EQ(20, clamped.border);
    EXPECT_EQ(2, clamped.cellWidth);
    EXPECT_EQ(20, clamped.cellHeight);
}

// With (4, 2, 4, 4): the top-left cell covers pixels 2 ... 5, its right
// neighbour is green 17, the bottom-right cell of the last tile is white;
// the seam between two cells shows the later one.
TEST(ColourCube, ColoursUnderPoints)
{
    ColourCube cube;
    ConfigureCube(cube, 4, 2, 4, 4);
    struct Row {
        int x, y;
        bool cell;
        unsigned long colour;
    } rows[] = {
        {2, 2, true, 0x000000},    {5, 5, true, 0x000000},   {6, 2, true, 0x001100},
        {2, 6, true, 0x110000},    {258, 258, true, 0xFFFFFF}, {259, 259, false, 0},
        {1, 10, false, 0},         {10, 261, false, 0},      {66, 2, true, 0x000011},
        {2, 66, true, 0x000044},
    };
    for (const Row& r : rows) {
        unsigned long colour = 0xDEAD;
        EXPECT_EQ(r.cell, CubeColourAt(cube, r.x, r.y, &colour)) << r.x << "," << r.y;
        if (r.cell) {
            EXPECT_EQ(r.colour, colour) << r.x << "," << r.y;
        }
    }
    // Each cell is painted one pixel wider and higher than its pitch.
    const PixelRect first = CubeCellRect(cube, 0, 0, 0);
    EXPECT_EQ((PixelRect{2, 2, 7, 7}), first);
}

TEST(BrushSlots, ClicksSelectTheSlotUnderThem)
{
    // The brush is 150 x 100 with frame margin and edge width 10.
    struct Row {
        int x, y, slot;
    } rows[] = {{3, 50, 0}, {147, 50, 0}, {75, 3, 0}, {15, 50, 3}, {75, 15, 3},
                {135, 50, 4}, {75, 85, 4}, {75, 50, 2}, {40, 50, 2}, {30, 50, 1}, {75, 30, 1}};
    for (const Row& r : rows)
        EXPECT_EQ(r.slot, BrushSlotAt(150, 100, r.x, r.y, 10, 10)) << r.x << "," << r.y;
}

TEST(BrushSlots, PickedBackgroundBringsItsEdges)
{
    const std::array<unsigned long, 5> brush{0x000000, 0x808080, 0x000000, 0xFFFFFF, 0x404040};
    std::array<unsigned long, 5> after = PickIntoSlot(brush, 1, 0xC0C0C0);
    EXPECT_EQ((std::array<unsigned long, 5>{0x000000, 0xC0C0C0, 0x000000, 0xD9D9D9, 0x737373}), after);
    after = PickIntoSlot(brush, 3, 0x123456);
    EXPECT_EQ((std::array<unsigned long, 5>{0x000000, 0x808080, 0x000000, 0x123456, 0x404040}), after);
    EXPECT_EQ(brush, PickIntoSlot(brush, 1, 0xFFFFFFFF)) << "a failed read is no colour";
}

TEST(DesignPage, HeightSteps)
{
    struct Row {
        int from;
        bool larger;
        int to;
        bool beep;
    } rows[] = {{40, false, 34, false}, {40, true, 44, false}, {22, false, 20, true},
                {78, true, 80, true},   {80, true, 80, true},  {20, false, 20, true}, {27, true, 28, false}};
    for (const Row& r : rows) {
        const HeightStep step = StepHeight(r.from, r.larger);
        EXPECT_EQ(r.to, step.height) << r.from << (r.larger ? " larger" : " smaller");
        EXPECT_EQ(r.beep, step.beep) << r.from << (r.larger ? " larger" : " smaller");
    }
}

TEST(DesignPage, SpacingListAndRadios)
{
    EXPECT_EQ(5, kSpacingValues[SpacingChoiceFor(5)]);
    EXPECT_EQ(8, kSpacingValues[SpacingChoiceFor(7)]);
    EXPECT_EQ(20, kSpacingValues[SpacingChoiceFor(19)]);
    EXPECT_EQ(-1, SpacingChoiceFor(21));
    for (int i = 0; i < kSpacingChoiceCount; ++i)
        EXPECT_EQ(kSpacingValues[i], LeadingNumber(kSpacingChoices[i])) << kSpacingChoices[i];
    EXPECT_EQ(-1, LeadingNumber("％"));
    // Stretch 30 from the design popup shows "2.0倍" and is kept.
    EXPECT_EQ(3, StretchRadio(30));
    EXPECT_EQ(1, StretchRadio(12));
    EXPECT_EQ(4, ShapeRadio(2, 100));
    EXPECT_EQ(3, ShapeRadio(2, 50));
    EXPECT_EQ(2, ShapeRadio(2, 40));
    EXPECT_EQ(1, ShapeRadio(1, 50));
    EXPECT_EQ(3, TypeRadio(7));
    EXPECT_EQ(2, FormRadio(5));
}

TEST(GeneralOptions, MenuItemsRadios)
{
    EXPECT_EQ(1, MenuItemsRadio(20)) << "the value read for a stored number below 10 shows 24";
    EXPECT_EQ(0, MenuItemsRadio(12));
    EXPECT_EQ(2, MenuItemsRadio(36));
    EXPECT_EQ(3, MenuItemsRadio(48));
    EXPECT_EQ(24, MenuItemsOfRadio(1, 20));
    EXPECT_EQ(20, MenuItemsOfRadio(-1, 20)) << "no radio checked keeps the value";
    EXPECT_EQ(0, MarkIndex("◆"));
    EXPECT_EQ(12, MarkIndex("§"));
    EXPECT_EQ(-1, MarkIndex("x"));
}

TEST(GeneralOptions, ApplySaysWhatFollows)
{
    FrameSettings frame;
    GeneralOptions g = TakeGeneralOptions(frame);
    g.SwitchPanels = 1;
    GeneralApplyResult r = ApplyGeneralOptions(g, 3, frame);
    EXPECT_TRUE(r.switchTurnedOn);
    EXPECT_FALSE(r.markChanged);
    EXPECT_EQ(1, frame.options.SwitchPanels);
    r = ApplyGeneralOptions(g, 3, frame);
    EXPECT_FALSE(r.switchTurnedOn) << "switching on again closes nothing";

    // Only the mark, with the mark off: still a change.
    g.mark = "■";
    r = ApplyGeneralOptions(g, 0, frame);
    EXPECT_TRUE(r.markChanged);
    EXPECT_EQ("■", frame.PanelButtonMark);
    EXPECT_EQ(12, frame.options.PanelMenuItems);

    // Every option goes through, also the ones the page does not show.
    g = TakeGeneralOptions(frame);
    g.OpenAtMouse = g.MinimizeAfterRun = g.MarkPanelButtons = g.StartMinimized = g.StartWithoutPanels = 1;
    g.SortInputHistory = g.RunStartup = 1;
    r = ApplyGeneralOptions(g, -1, frame);
    EXPECT_TRUE(r.markChanged);
    const SettingsOptions& o = frame.options;
    for (int value : {o.OpenAtMouse, o.MinimizeAfterRun, o.MarkPanelButtons, o.StartMinimized, o.StartWithoutPanels,
                      o.SortInputHistory, o.RunStartup})
        EXPECT_EQ(1, value);
    EXPECT_EQ(12, o.PanelMenuItems);
}

TEST(DesignNames, WhatADesignMayBeSavedUnder)
{
    // As after start-up: the user's standard design is entry 1.
    AppDesignList().Load("[DEFDESIGN]", {std::string()});
    EXPECT_EQ("名前", TrimSpaces("  名前\t "));
    struct Row {
        const char* name;
        bool ok;
    } rows[] = {{"新しい", true},        {"", false},         {"a/b", false},   {"a.b", false},
                {"[x", false},           {"a\"b", false},     {"表示", true},   {"ソ", true},
                {"ユーザー標準デザイン", false}, {"基本デザイン 01", false}, {"基本デザイン 1", true},
                {"0123456789012345678901234567890123", false}};
    for (const Row& r : rows)
        EXPECT_EQ(r.ok, DesignNameAcceptable(r.name)) << r.name;
    // Letter case is ignored when a name is looked up.
    const int added = AppDesignList().Add(false, "MyDesign", AppDesignList().ValueAt(AppDesignList().SampleIndex() + 1), false);
    ASSERT_GT(added, 0);
    EXPECT_FALSE(DesignNameAcceptable("mydesign"));
    EXPECT_TRUE(AppDesignList().Delete(added));
}

} // namespace
