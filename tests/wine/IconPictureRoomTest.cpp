// The painter's pictures of icons: when they outgrow their room, the least
// recently drawn go, one at a time (the ones on show stay), and a picture
// made again draws the same pixels.
#include "framework/Win.h"

#include "IconFileSupport.h"
#include "TempFolderSupport.h"

#include "util/Globals.h"
#include "buttons/ButtonRecord.h"
#include "render/ButtonPainter.h"
#include "wine/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using rendertest::Canvas;
using rendertest::TestPanel;

namespace {

// The kept pictures are asked for by icon and size, and the test does not know at which size the
// painter drew. So each size from 1 to 256 is tried, and one hit is enough.
bool Kept(void* icon) {
    for (int size = 1; size <= 256; ++size)
        if (IconPictureKept(icon, size)) return true;
    return false;
}

std::vector<COLORREF> PixelsOf(const Canvas& c) {
    std::vector<COLORREF> out;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) out.push_back(c.At(x, y));
    return out;
}

}  // namespace

TEST(IconPictureRoom, TheLeastRecentlyDrawnGoFirst) {
    SetUsableScreenArea({0, 0, 1280, 1024});
    wintest::TempFolder folder("zv picture room ");
    std::vector<std::string> lines;
    // Each file gets a colour of its own, from 0x204060 for i = 0 to 0xA24060 for i = 5, so the
    // buttons share neither a file nor a picture.
    for (int i = 0; i < 6; ++i) {
        const std::string name = "icon" + std::to_string(i) + ".ico";
        ASSERT_TRUE(folder.Put(name, iconfiles::IcoFile({iconfiles::SignatureArt(0x204060u + 0x1A0000u * i)})));
        ButtonRecord record(kFileButton);
        record.title = name;
        record.target = "C:\\windows\\notepad.exe";
        record.iconFile = folder.Path(name);
        lines.push_back(record.LineText());
    }
    const std::string design = "0,0,200,300,1,1,1,40,5,400,0,1,50,0,0,12,2,255,12632256,0,16777215,8421504,0,"
                               "6356960,255,16777215,32896,0,8454016,0,16777215,32768,";
    TestPanel p(design, 0, RECT{100, 100, 400, 300}, false, &lines);
    ASSERT_TRUE(p.partsOk);
    // With room for three, painting the six icons (buttons 2 to 7) must leave only those of 5, 6
    // and 7.
    SetIconPictureRoom(3);
    Canvas first(300, 200), again(300, 200);
    p.PaintWithIcons(first.Dc());
    auto iconOf = [&](int button) { return p.buttons.ButtonAt(button)->Icon(); };
    EXPECT_EQ(3, IconPicturesKept());
    EXPECT_FALSE(Kept(iconOf(2)));
    EXPECT_TRUE(Kept(iconOf(5)) && Kept(iconOf(6)) && Kept(iconOf(7))) << "the last three drawn";

    RECT client;
    GetClientRect(p.hwnd, &client);
    // Only button 2 is drawn again. Its picture has to be made anew and takes the place of button
    // 5's, now the least recently drawn.
    PaintPart(p.body, first.Dc(), 2, false, ToPixelRect(client));
    EXPECT_EQ(3, IconPicturesKept());
    EXPECT_TRUE(Kept(iconOf(2)));
    EXPECT_FALSE(Kept(iconOf(5))) << "the oldest went";
    EXPECT_TRUE(Kept(iconOf(6)) && Kept(iconOf(7)));

    p.PaintInto(again.Dc());
    EXPECT_TRUE(PixelsOf(first) == PixelsOf(again)) << "pictures made again draw the same";
    // The room outlasts this test, so it is widened again for whatever runs next in the same
    // process.
    SetIconPictureRoom(1024);
}
