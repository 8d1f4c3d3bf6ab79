// Cells painted through the scratch canvas into a memory dc and read back
// pixel by pixel: frame lines, the 3D edges of the shading rule, pressed
// looks of the three panel forms, round shapes, and the window shapes.
#include "framework/Win.h"

#include "render/ButtonGroup.h"
#include "render/ButtonPainter.h"
#include "render/Drawing.h"
#include "render/PartHost.h"
#include "render/RenderServices.h"
#include "render/WindowShapes.h"
#include "wine/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using rendertest::Canvas;
using rendertest::Hex;

namespace {

constexpr COLORREF kHostFace = 0x00FF00;   // green: the background around the cells
constexpr COLORREF kFrame = 0x0000FF;      // red, a basic colour: pen lines
constexpr COLORREF kFace = 0xC0C0C0;

// The destructor body clears the host while part still exists and the window is still open;
// members are destroyed after that body, part before host. Success is kept in ok because gtest's
// ASSERT macros cannot be used in a constructor, so the tests assert it before they use the cells.
struct Painted {
    HWND window;
    PartHost host;
    ButtonGroup part;
    bool ok = false;

    // One part of cells 60 x 30 at the origin with frame 1, edge 2.
    explicit Painted(const char* layout = "1,1,0,0,60,30,0,0,", const char* options = "1,1,0,0,1,2,0,37,0,7,0,",
                     const char* extra = "")
        : window(rendertest::MakeWindow(0, 0, 200, 100)) {
        host.SetColours(-1, -1, kHostFace, -1, -1, -1);
        PartStrings s;
        s.layout = layout;
        s.options = options;
        s.extra = extra;
        // Colours are decimal COLORREFs: 255 is 0x0000FF, the red of kFrame, and 12632256 is
        // 0xC0C0C0, the grey of kFace. They must change together with those constants.
        s.colourSpec = "0:,255:12632256:0:12632256:0:0:0:0:0:0:,";
        ok = host.AddPart(window, &part, kPartButtonGrid, kKeyPanelBody, s);
    }
    ~Painted() {
        host.Clear();
        DestroyWindow(window);
    }
    // Passing true with the whole canvas as the rectangle draws a cell again even when an earlier
    // paint has cleared its dirty flag, which lets one part be painted twice.
    void PaintInto(Canvas& c) { PaintPart(part, c.Dc(), kAllCells, true, PixelRect{0, 0, c.Width(), c.Height()}); }
};

}  // namespace

// With frame 1 and edge 2, the 30 rows of the cell are frame at 0, highlight at 1 and 2, then
// face, shadow at 27 and 28, and frame at 29. The edge colours fit the face value 192 in whole
// numbers: 192 + 63 * 2 / 5 = 217 = 0xD9, and 192 * 3 / 5 = 115 = 0x73.
TEST(RenderPaint, SquareCellFrameAndShadingRuleEdges) {
    Painted p;
    ASSERT_TRUE(p.ok);
    Canvas c(100, 50);
    p.PaintInto(c);
    struct Row {
        const char* what;
        int x, y;
        COLORREF expected;
    } rows[] = {
        {"corner cut of the frame", 0, 0, kHostFace},
        {"top frame line", 30, 0, kFrame},
        {"left frame line", 0, 15, kFrame},
        {"bottom frame line", 30, 29, kFrame},
        {"top-left edge: highlight of the face", 30, 1, 0xD9D9D9},
        {"top-left edge, second pixel", 30, 2, 0xD9D9D9},
        {"left edge", 1, 15, 0xD9D9D9},
        {"bottom-right edge: shadow of the face", 30, 28, 0x737373},
        {"right edge", 58, 15, 0x737373},
        {"face", 30, 15, kFace},
        {"outside the cell untouched", 70, 15, 0xFF00FF},
    };
    for (const Row& r : rows) EXPECT_EQ(Hex(r.expected), Hex(c.At(r.x, r.y))) << r.what;
}

// The extra string selects the form: 0 in the menu block, 2 in the float block, while the button
// block keeps the defaults. Separate parts keep a pressed state from carrying over.
TEST(RenderPaint, PressedLooksOfTheThreeForms) {
    {
        SCOPED_TRACE("menu form: edge 0, press offset 0 inverts face and text");
        Painted p("1,1,0,0,60,30,0,0,", "1,1,0,0,1,0,0,37,0,7,0,", "0,");
        ASSERT_TRUE(p.ok);
        p.part.Cell(1).pressed = true;
        Canvas c(100, 50);
        p.PaintInto(c);
        EXPECT_EQ(Hex(kFace ^ 0xFFFFFF), Hex(c.At(30, 15)));
    }
    {
        SCOPED_TRACE("button form: pressed edges swap to the pressed colours");
        Painted p;
        ASSERT_TRUE(p.ok);
        p.part.Cell(1).pressed = true;
        Canvas c(100, 50);
        p.PaintInto(c);
        EXPECT_EQ(Hex(0x737373), Hex(c.At(30, 1))) << "pressed top-left is the shadow";
        EXPECT_EQ(Hex(0xD9D9D9), Hex(c.At(30, 28)));
        EXPECT_EQ(Hex(kFace), Hex(c.At(30, 15)));
    }
    {
        SCOPED_TRACE("float form: a drop shadow; pressed, the button moves by the press offset");
        Painted p("1,1,0,0,60,30,0,0,", "1,1,0,0,1,2,0,37,0,7,0,", "2,");
        ASSERT_TRUE(p.ok);
        p.part.shadowDepth = 4;
        Canvas released(100, 50);
        p.PaintInto(released);
        // The shadow is the green background darkened to 4 tenths: 255 * 4 / 10 = 102, with red
        // and blue staying 0.
        const COLORREF shadow = RGB(0, 0xFF * 4 / 10, 0);
        EXPECT_EQ(Hex(shadow), Hex(released.At(58, 28))) << "shadow at the bottom right";
        EXPECT_EQ(Hex(kHostFace), Hex(released.At(1, 28))) << "no shadow at the bottom left";
        EXPECT_EQ(Hex(kFrame), Hex(released.At(30, 0)));
        // The sixth option, 2, is the press offset as well as the edge width: the frame moves from
        // row 0 to row 2 and the highlight from row 1 to row 3, where a swapped edge would show
        // 0x737373.
        p.part.Cell(1).pressed = true;
        Canvas pressed(100, 50);
        p.PaintInto(pressed);
        EXPECT_EQ(Hex(kFrame), Hex(pressed.At(30, 2))) << "frame line moved down by 2";
        EXPECT_EQ(Hex(0xD9D9D9), Hex(pressed.At(30, 3))) << "colours kept";
    }
}

TEST(RenderPaint, EllipseAndRoundedCellsLeaveTheirCornersToTheBackground) {
    // The fourth option is the shape, 1 for the ellipse and 2 for the rounded rectangle. The pixel
    // (1, 1) lies within the 2-pixel edge of a square cell, so green there shows that the corner
    // was cut.
    for (const char* options : {"1,1,0,1,1,2,0,37,0,15,0,", "1,1,0,2,1,2,100,37,0,7,0,"}) {
        SCOPED_TRACE(options);
        Painted p("1,1,0,0,60,30,0,0,", options);
        ASSERT_TRUE(p.ok);
        Canvas c(100, 50);
        p.PaintInto(c);
        EXPECT_EQ(Hex(kHostFace), Hex(c.At(1, 1)));
        EXPECT_EQ(Hex(kHostFace), Hex(c.At(58, 28)));
        EXPECT_EQ(Hex(kFace), Hex(c.At(30, 15)));
        EXPECT_EQ(Hex(kFrame), Hex(c.At(30, 0))) << "the frame colour outlines the shape";
    }
}

TEST(RenderPaint, CellKeepsItsPositionModuloEightOnTheCanvas) {
    // A cell at x = 13 is composed at canvas x = 5 and lands at 13 again.
    Painted p("1,1,13,0,60,30,0,0,");
    ASSERT_TRUE(p.ok);
    ASSERT_EQ(13, p.part.CellRect(1).left);
    Canvas c(100, 50);
    p.PaintInto(c);
    // These pixels pin the column exactly: 13 is the cut corner, 14 the first frame pixel, 12
    // untouched canvas. Landing one column too far left would put red at 13, one too far right
    // green at 14.
    EXPECT_EQ(Hex(kHostFace), Hex(c.At(13, 0)));
    EXPECT_EQ(Hex(kFrame), Hex(c.At(14, 0)));
    EXPECT_EQ(Hex(0xFF00FF), Hex(c.At(12, 5)));
}

TEST(RenderPaint, OnlyDirtyCellsArePainted) {
    Painted p("2,1,0,0,120,30,0,0,");
    ASSERT_TRUE(p.ok);
    Canvas c(130, 40);
    p.PaintInto(c);
    // Painting must clear the flag; were it still set, the second paint would draw cell 2 too and
    // the last check would fail.
    EXPECT_FALSE(p.part.Cell(2).dirty);
    RECT r{0, 0, 130, 40};
    HBRUSH b = CreateSolidBrush(0xFF00FF);
    FillRect(c.Dc(), &r, b);
    DeleteObject(b);
    // Marks cell 1 for repainting. PaintPart then gets false and an empty rectangle, which leaves
    // the dirty flag as the reason to draw a cell.
    p.part.SetState(nullptr, 1, kStatePressed, true, false, false);
    PaintPart(p.part, c.Dc(), kAllCells, false, PixelRect{0, 0, 0, 0});
    EXPECT_EQ(Hex(kFace), Hex(c.At(30, 15))) << "the pressed cell was repainted";
    EXPECT_EQ(Hex(0xFF00FF), Hex(c.At(90, 15))) << "the clean cell was not";
}

TEST(RenderPaint, PrimitivesDrawBandsOrLinesByColourAndWidth) {
    Canvas c(60, 60);
    RECT r{0, 0, 60, 60};
    // Width 5 in a basic colour: filled bands, the corner cut honoured.
    DrawFrameLines(c.Dc(), r, 0, 5, 2, 0x0000FF);
    // A band 5 wide covers rows 0 to 4, so row 4 is its last and row 5 the first one left magenta.
    EXPECT_EQ(Hex(0x0000FF), Hex(c.At(30, 4)));
    EXPECT_EQ(Hex(0x0000FF), Hex(c.At(2, 30)));
    EXPECT_EQ(Hex(0xFF00FF), Hex(c.At(30, 5)));
    EXPECT_EQ(Hex(0xFF00FF), Hex(c.At(0, 0))) << "corner cut";
    // Too small for the width: nothing.
    Canvas small(8, 8);
    // Bands of 5 along two opposite sides would need 10 pixels, more than the 8 there are.
    DrawFrameLines(small.Dc(), RECT{0, 0, 8, 8}, 0, 5, 0, 0x0000FF);
    EXPECT_EQ(Hex(0xFF00FF), Hex(small.At(0, 0)));
    // A 3D edge with mitred corners in non-basic colours.
    Canvas e(40, 40);
    Draw3DEdge(e.Dc(), RECT{0, 0, 40, 40}, 0, 6, 0xD9D9D9, 0x737373);
    EXPECT_EQ(Hex(0xD9D9D9), Hex(e.At(20, 0)));
    EXPECT_EQ(Hex(0x737373), Hex(e.At(20, 39)));
    EXPECT_EQ(Hex(0xD9D9D9), Hex(e.At(1, 30)));
    EXPECT_EQ(Hex(0x737373), Hex(e.At(38, 10)));
    EXPECT_EQ(Hex(0xFF00FF), Hex(e.At(20, 20)));
    // A colour counts as basic on an exact match: one step more of red and this grey no longer
    // qualifies.
    EXPECT_TRUE(IsBasicColour(0xC0C0C0));
    EXPECT_FALSE(IsBasicColour(0xC0C0C1));
}

TEST(RenderPaint, GrowingCopiesTheLastCellsIcon) {
    Painted p("2,1,0,0,120,30,0,0,");
    ASSERT_TRUE(p.ok);
    // LoadIconW returns a shared icon that must not be destroyed, so the cell is handed a copy.
    p.part.SetCellIcon(2, CopyIcon(LoadIconW(nullptr, IDI_APPLICATION)));
    ASSERT_TRUE(p.part.Relayout(3, 1, -1, -1, 180, -1));
    ASSERT_TRUE(p.part.Cell(3).HasIcon());
    EXPECT_NE(p.part.Cell(2).icon, p.part.Cell(3).icon);
    ICONINFO info;
    // GetIconInfo fails on a dead handle. On success it creates bitmaps that belong to the caller,
    // hence the deletes.
    EXPECT_TRUE(GetIconInfo(static_cast<HICON>(p.part.Cell(3).icon), &info)) << "a real, separate icon";
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

TEST(RenderPaint, ScratchCanvasLivesWhileAPartExists) {
    // Compared with a starting count rather than 0, since other living parts would count too.
    // Constructing a group is enough to raise the count, without a window or host.
    const int before = ScratchCanvasUsers();
    {
        ButtonGroup a, b;
        EXPECT_EQ(before + 2, ScratchCanvasUsers());
    }
    EXPECT_EQ(before, ScratchCanvasUsers());
}

TEST(RenderWindowShape, EllipseWindowLeavesItsCornersOutside) {
    HWND w = rendertest::MakeWindow(50, 50, 120, 60, true);
    ASSERT_TRUE(w);
    WindowShape shape;
    shape.SetStyle(1, 2, 2, 1, 0);
    EXPECT_TRUE(shape.Dirty());
    shape.Apply(w);
    EXPECT_FALSE(shape.Dirty());
    // GetWindowRgn copies into a region that must already exist. It returns ERROR if the window
    // has no region, so the assert also proves that Apply set one.
    HRGN r = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(ERROR, GetWindowRgn(w, r));
    RECT client;
    // This popup has no border, so its client coordinates equal the window coordinates in which
    // the region is expressed.
    GetClientRect(w, &client);
    EXPECT_FALSE(PtInRegion(r, 0, 0));
    EXPECT_FALSE(PtInRegion(r, client.right - 1, client.bottom - 1));
    EXPECT_FALSE(PtInRegion(r, client.right - 1, 0));
    EXPECT_TRUE(PtInRegion(r, client.right / 2, client.bottom / 2));
    EXPECT_TRUE(PtInRegion(r, 2, client.bottom / 2));
    DeleteObject(r);
    shape.Release(w);
    DestroyWindow(w);
}

TEST(RenderWindowShape, BandsCornersAndStyleChanges) {
    WindowShape shape;
    shape.SetStyle(2, 2, 2, 0, 0);   // relief 0, frame 2: bands 3 pixels wide
    ASSERT_TRUE(shape.Rebuild(nullptr, 120, 30));
    // Read at mid height, away from the rounded corners: columns 0 to 2 are the band, the frame's
    // 2 pixels and 1 more.
    EXPECT_TRUE(PtInRegion(shape.TopLeftBand(), 2, 15));
    EXPECT_FALSE(PtInRegion(shape.TopLeftBand(), 3, 15));
    shape.SetStyle(2, 2, 2, 1, 0);   // raised: 5 pixels
    EXPECT_TRUE(shape.Dirty());
    ASSERT_TRUE(shape.Rebuild(nullptr, 120, 30));
    EXPECT_TRUE(PtInRegion(shape.TopLeftBand(), 4, 15));
    EXPECT_FALSE(PtInRegion(shape.TopLeftBand(), 5, 15));
    EXPECT_TRUE(PtInRegion(shape.BottomRightBand(), 117, 15));
    shape.SetStyle(2, 2, 2, 1, 0);
    EXPECT_FALSE(shape.Dirty()) << "unchanged values do not rebuild";
    shape.SetStyle(7, 2, 2, 1, 0);
    EXPECT_EQ(0, shape.Shape());

    // 120 x 30, divisor 3: corner diameter 10, so (1, 1) is outside and
    // (3, 3) inside; a 20 x 5 request is built at 20 x 10.
    HRGN rounded = CreateShapeRegion(2, 2, 3, 120, 30);
    EXPECT_FALSE(PtInRegion(rounded, 0, 0));
    EXPECT_TRUE(PtInRegion(rounded, 3, 3));
    DeleteObject(rounded);
    HRGN tiny = CreateShapeRegion(0, 2, 3, 20, 5);
    RECT box;
    // The box's bottom is exclusive, so 10 means rows 0 to 9.
    GetRgnBox(tiny, &box);
    EXPECT_EQ(10, box.bottom);
    DeleteObject(tiny);
    HRGN pennant = CreateShapeRegion(4, 2, 3, 100, 40);
    EXPECT_TRUE(PtInRegion(pennant, 20, 20));
    EXPECT_FALSE(PtInRegion(pennant, 98, 2)) << "narrows to half the height at the right end";
    DeleteObject(pennant);
}

TEST(RenderWindowShape, CellOutlineIncludesTheDropShadow) {
    Painted p("1,1,0,0,60,30,0,0,", "1,1,0,1,1,2,0,37,0,15,0,");
    ASSERT_TRUE(p.ok);
    // The depth has to be set before the outline is built: a region is a fixed result and does not
    // follow later changes to the part.
    p.part.shadowDepth = 4;
    HRGN outline = CreateCellOutlineRegion(p.part, 60, 30);
    ASSERT_TRUE(outline);
    EXPECT_FALSE(PtInRegion(outline, 0, 0));
    EXPECT_TRUE(PtInRegion(outline, 30, 15));
    EXPECT_TRUE(PtInRegion(outline, 34, 29)) << "the shadow's bottom";
    DeleteObject(outline);
}

TEST(RenderPaint, CaptionsTooWideAreCutAfterAWholeCharacter) {
    Canvas c(200, 40, 0xFFFFFF);
    // Smoothing is off so that a pixel is either ink or background; softened glyph edges could
    // spill past the last whole character and upset the ink checks.
    HFONT font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0,
                             L"IPAGothic");
    HGDIOBJ old = SelectObject(c.Dc(), font);
    const std::wstring wide = L"\x8868\x793A\x8868\x793A\x8868\x793A\x8868\x793A";   // 表示表示表示表示
    SIZE full;
    GetTextExtentPoint32W(c.Dc(), wide.c_str(), static_cast<int>(wide.size()), &full);
    // If the eight characters were 16 pixels wide, full.cx would be 128 and width 67: four
    // characters take 64, and the 3 left over cannot hold a fifth.
    const int width = full.cx / 2 + 3;   // room for a little more than half of it
    int fit = 0;
    SIZE part;
    GetTextExtentExPointW(c.Dc(), wide.c_str(), static_cast<int>(wide.size()), width, &fit, nullptr, &part);
    ASSERT_GT(fit, 0);
    ASSERT_LT(fit, static_cast<int>(wide.size()));
    // The call above stores the extent of the whole string in part, so the characters that fit are
    // measured again on their own.
    GetTextExtentPoint32W(c.Dc(), wide.c_str(), fit, &part);
    // Centred and single-line: the cut caption starts at the left edge.
    DrawTextShadowed(c.Dc(), "表示表示表示表示", RECT{10, 0, 10 + width, 40}, DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0,
                     0, 0x000000, 0xFFFFFF, -16, false);
    // The left strip is 4 columns wide because centring the cut text may shift it slightly, by (67
    // - 64) / 2 = 1 in the example. The search beyond it runs to the canvas's edge, so text
    // overflowing the rectangle is caught too.
    bool inkLeft = false, inkBeyond = false;
    for (int y = 0; y < 40; ++y) {
        for (int x = 10; x < 14; ++x) inkLeft |= c.At(x, y) != 0xFFFFFF;
        for (int x = 10 + part.cx + 1; x < 200; ++x) inkBeyond |= c.At(x, y) != 0xFFFFFF;
    }
    EXPECT_TRUE(inkLeft) << "the first character is drawn from the left edge";
    EXPECT_FALSE(inkBeyond) << "nothing of a cut character shows";
    SelectObject(c.Dc(), old);
    DeleteObject(font);
}

TEST(RenderPaint, IconPicturesMatchTheSystemsDrawingAndFollowAReplacedIcon) {
    // One icon cell, natural size, on a grey face.
    Painted p("1,1,0,0,60,60,0,0,", "1,1,0,0,0,0,0,37,1,1000,0,");
    ASSERT_TRUE(p.ok);
    HICON question = CopyIcon(LoadIconW(nullptr, IDI_QUESTION));
    p.part.SetCellIcon(1, question);
    Canvas c(100, 100);
    p.PaintInto(c);
    // The icon's position comes from the layout used by the paint, so it is read after PaintInto.
    ASSERT_TRUE(p.part.layoutInUse.valid);
    const int x0 = p.part.layoutInUse.naturalX, y0 = p.part.layoutInUse.naturalY;
    // Soft icon edges blend with what lies beneath, so the reference needs the cell's own face
    // colour as its background.
    Canvas direct(100, 100, kFace);
    DrawIconEx(direct.Dc(), x0, y0, question, 32, 32, 0, nullptr, DI_NORMAL);
    int differing = 0;
    for (int y = y0; y < y0 + 32; ++y)
        for (int x = x0; x < x0 + 32; ++x) {
            const COLORREF a = c.At(x, y), b = direct.At(x, y);
            // Shifts 0, 8 and 16 take red, green and blue in turn, so differing counts channels
            // rather than pixels; a difference of up to 2 is tolerated.
            for (int shift = 0; shift <= 16; shift += 8)
                if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2)
                    ++differing;
        }
    EXPECT_EQ(0, differing) << "the cached picture blends like the icon itself";

    // Another icon in the cell: its own picture, not the old one.
    p.part.SetCellIcon(1, CopyIcon(LoadIconW(nullptr, IDI_ERROR)));
    Canvas again(100, 100);
    p.PaintInto(again);
    Canvas error(100, 100, kFace);
    DrawIconEx(error.Dc(), x0, y0, static_cast<HICON>(p.part.Cell(1).icon), 32, 32, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(Hex(error.At(x0 + 16, y0 + 16)), Hex(again.At(x0 + 16, y0 + 16)));
}
