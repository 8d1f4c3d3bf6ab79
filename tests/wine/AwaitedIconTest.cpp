// A panel shows at once: its first paint goes without the icons that would
// have to be read, and they come in the idle time, a slice at a time, each
// button repainted on the screen as its icon arrives; a panel that starts
// waiting wakes the resting message loop, and one closed while waiting is
// left alone.
#include "framework/Win.h"

#include "IconFileSupport.h"
#include "TempFolderSupport.h"

#include "util/Globals.h"
#include "buttons/ButtonRecord.h"
#include "wine/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using rendertest::TestPanel;

namespace {

constexpr int kButtons = 6;

COLORREF ArtColour(int i) {
    return 0x204060u + 0x1A0000u * (unsigned)i;   // 0xRRGGBB of the art
}

// The colour as a pixel (COLORREF is 0x00BBGGRR).
COLORREF OnScreen(COLORREF rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// What the window itself shows in the cell (its own surface, so another
// window in front does not matter).
bool WindowShows(HWND window, const PixelRect& cell, COLORREF rgb) {
    rendertest::Canvas copy(cell.Width(), cell.Height());
    HDC dc = GetDC(window);
    BitBlt(copy.Dc(), 0, 0, cell.Width(), cell.Height(), dc, cell.left, cell.top, SRCCOPY);
    ReleaseDC(window, dc);
    for (int y = 0; y < cell.Height(); ++y)
        for (int x = 0; x < cell.Width(); ++x)
            if (copy.At(x, y) == OnScreen(rgb)) return true;
    return false;
}

bool Owed(TestPanel& p, int index) {
    std::string file;
    int i = 0;
    return p.buttons.ButtonAt(index)->PendingIconSource(file, i);
}

class AwaitedIcons : public ::testing::Test {
protected:
    void SetUp() override {
        SetUsableScreenArea({0, 0, 1280, 1024});
        for (int i = 0; i < kButtons; ++i) {
            const std::string name = "awaited" + std::to_string(i) + ".ico";
            ASSERT_TRUE(folder_.Put(name, iconfiles::IcoFile({iconfiles::SignatureArt(ArtColour(i))})));
            ButtonRecord record(kFileButton);
            record.title = name;
            record.target = "C:\\windows\\notepad.exe";
            record.iconFile = folder_.Path(name);
            lines_.push_back(record.LineText());
        }
        while (PanelBody::LoadAwaitedIcons(1000)) {
        }
    }
    std::unique_ptr<TestPanel> Shown() {
        return std::make_unique<TestPanel>(design_, 0, RECT{100, 100, 400, 300}, true, &lines_);
    }

    wintest::TempFolder folder_{"zv awaited icons "};
    std::vector<std::string> lines_;
    const std::string design_ = "0,0,200,300,1,1,1,40,5,400,0,1,50,0,0,12,2,255,12632256,0,16777215,8421504,0,"
                                "6356960,255,16777215,32896,0,8454016,0,16777215,32768,";
};

}  // namespace

TEST_F(AwaitedIcons, TheFirstPaintGoesWithoutThemAndEachComesToTheScreen) {
    auto p = Shown();
    ASSERT_TRUE(p->partsOk);
    MSG wake;
    EXPECT_TRUE(PeekMessageW(&wake, p->hwnd, WM_NULL, WM_NULL, PM_REMOVE)) << "the resting loop is woken";
    for (int b = 2; b <= kButtons + 1; ++b) {
        EXPECT_TRUE(Owed(*p, b)) << "button " << b;
        EXPECT_FALSE(WindowShows(p->hwnd, p->body.CellRect(b), ArtColour(b - 2))) << "button " << b;
    }
    // A slice with no time to spare still brings one icon.
    EXPECT_TRUE(PanelBody::LoadAwaitedIcons(0));
    EXPECT_FALSE(Owed(*p, 2));
    EXPECT_TRUE(Owed(*p, 3));
    EXPECT_TRUE(WindowShows(p->hwnd, p->body.CellRect(2), ArtColour(0))) << "repainted as it came";
    int slices = 0;
    while (PanelBody::LoadAwaitedIcons(1000) && slices < 100) ++slices;
    EXPECT_EQ(0, slices) << "the rest in one slice of time enough";
    for (int b = 2; b <= kButtons + 1; ++b) {
        EXPECT_FALSE(Owed(*p, b)) << "button " << b;
        EXPECT_TRUE(WindowShows(p->hwnd, p->body.CellRect(b), ArtColour(b - 2))) << "button " << b;
    }
    EXPECT_FALSE(PanelBody::LoadAwaitedIcons(1000));
}

TEST_F(AwaitedIcons, APanelClosedWhileWaitingIsLeftAlone) {
    auto p = Shown();
    auto q = Shown();
    p.reset();
    EXPECT_FALSE(PanelBody::LoadAwaitedIcons(1000));
    for (int b = 2; b <= kButtons + 1; ++b) EXPECT_FALSE(Owed(*q, b)) << "button " << b;
}
