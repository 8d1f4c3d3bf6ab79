// The icon cache across starts: a panel painted once leaves the pictures of
// its icons read from files; the next start paints the very same pixels
// from them without loading an icon, in every look; a changed source, a
// damaged cache file and pictures that came through the shell are not
// taken from it; a cache that cannot be written keeps what it gained.
#include "framework/Win.h"

#include "IconFileSupport.h"
#include "TempFolderSupport.h"
#include "WinFileSupport.h"

#include "util/Globals.h"
#include "buttons/ButtonIcon.h"
#include "buttons/IconCache.h"
#include "framework/Text.h"
#include "util/IconCacheFile.h"
#include "wine/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using rendertest::Canvas;
using rendertest::TestPanel;

namespace {

// The sample design of the given button type and shape, spacing 5.
std::string Design(int type, int shape) {
    // The type is the fifth field and the shape the eleventh; everything else is fixed, so two
    // starts with the same pair get the same design and their pixels can be compared.
    return "0,0,200,300," + std::to_string(type) + ",1,1,40,5,400," + std::to_string(shape) +
           ",1,50,0,0,12,2,255,12632256,0,16777215,8421504,0,6356960,255,16777215,32896,0,8454016,0,16777215,"
           "32768,";
}

// A file button's line whose icon comes from file (its own target when
// target is empty).
std::string ButtonLine(const std::string& title, const std::string& target, const std::string& iconFile,
                       int index) {
    // With an empty iconFile the icon is that of the target itself, as in the fixture's "own" and
    // "folder" lines.
    ButtonRecord record(kFileButton);
    record.title = title;
    record.target = target;
    record.iconFile = iconFile;
    record.iconIndex = index;
    return record.LineText();
}

// Row by row from the top, so equal vectors from two canvases of the same size mean equal pixels
// at every place.
std::vector<COLORREF> PixelsOf(const Canvas& c) {
    std::vector<COLORREF> out;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) out.push_back(c.At(x, y));
    return out;
}

// The right and bottom edges are outside the rectangle. One pixel of exactly this colour is
// enough; an empty rectangle gives false.
bool ShowsColour(const Canvas& c, const PixelRect& r, COLORREF colour) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (c.At(x, y) == colour) return true;
    return false;
}

// True while the button still names an icon source to load, which after a paint means its picture
// came from the cache. The source itself is of no interest and is dropped.
bool Owed(TestPanel& p, int index) {
    std::string file;
    int i = 0;
    return p.buttons.ButtonAt(index)->PendingIconSource(file, i);
}

class IconCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetUsableScreenArea({0, 0, 1280, 1024});
        // One icon only: a later test puts two into the same file so that its size in bytes
        // differs.
        ASSERT_TRUE(folder_.Put("own.exe", iconfiles::ResourceImage({{iconfiles::SignatureArt(0x2080C0)}}, false)));
        ASSERT_TRUE(folder_.Put("pictures.ico", iconfiles::IcoFile({iconfiles::SignatureArt(0xC08020, 16),
                                                                    iconfiles::SignatureArt(0xC08020, 32)})));
        ASSERT_TRUE(folder_.Put("two.dll", iconfiles::ResourceImage({{iconfiles::SignatureArt(0x10A010)},
                                                                     {iconfiles::SignatureArt(0xA010A0, 32, 24)}},
                                                                    true)));
        // A real folder has no icon file of its own, so its picture has to come through the shell.
        CreateDirectoryW(fw::Wide(folder_.Path("folder")).c_str(), nullptr);
        // The order counts: the tests find these lines as buttons 2 to 5, so the folder, fourth
        // here, is button 5.
        lines_ = {ButtonLine("own", folder_.Path("own.exe"), "", 0),
                  ButtonLine("picture", WindowsFolderOf() + "notepad.exe", folder_.Path("pictures.ico"), 0),
                  ButtonLine("second", WindowsFolderOf() + "notepad.exe", folder_.Path("two.dll"), 1),
                  ButtonLine("folder", folder_.Path("folder"), "", 0)};
        cache_ = folder_.Path("test.icons");
    }
    void TearDown() override {
        // Closed here even when a test stopped early, so the next test begins without an open
        // cache.
        CloseButtonIconCache();
        RemoveDirectoryW(fw::Wide(folder_.Path("folder")).c_str());
    }
    static std::string WindowsFolderOf() {
        wchar_t w[MAX_PATH];
        GetWindowsDirectoryW(w, MAX_PATH);
        return fw::Narrow(w) + "\\";
    }
    // A start: the cache opened, the panel made and painted whole.
    void Start(const std::string& design, Canvas& canvas, std::unique_ptr<TestPanel>& panel) {
        // Opened before the panel paints. A second call stands for a new process: the tests do not
        // close the cache in between and count on the pictures being read from the file again.
        OpenButtonIconCache(cache_);
        panel.reset(new TestPanel(design, 0, RECT{100, 100, 400, 300}, false, &lines_));
        // ASSERT_TRUE needs a function returning void, which is why the panel is handed back
        // through a reference.
        ASSERT_TRUE(panel->partsOk);
        panel->PaintWithIcons(canvas.Dc());
    }

    wintest::TempFolder folder_{"zv icon cache "};
    std::vector<std::string> lines_;
    std::string cache_;
};

}  // namespace

TEST_F(IconCacheTest, TheNextStartPaintsTheSamePixelsWithoutLoadingAnIcon) {
    struct Row {
        const char* name;
        int type, shape;
    } rows[] = {{"icons only", 1, 0}, {"icon beside text", 2, 0}, {"icon above text", 3, 0},
                {"round icons", 1, 1}, {"rounded rectangles", 2, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each look begins without a file; otherwise the pictures saved for the row before could
        // serve the first start, where every icon has to be loaded.
        DeleteFileW(fw::Wide(cache_).c_str());
        Canvas first(300, 200), second(300, 200);
        std::unique_ptr<TestPanel> p;
        Start(Design(row.type, row.shape), first, p);
        for (int b = 2; b <= 5; ++b) EXPECT_FALSE(Owed(*p, b)) << "button " << b << ": painted once, loaded";
        // The art was given as 0x2080C0, red first; a COLORREF holds blue highest, so the same
        // colour reads 0xC08020 here.
        EXPECT_TRUE(ShowsColour(first, p->body.CellRect(2), 0xC08020)) << "the program's own icon (BGR)";
        // Three pictures of files; the folder's icon came through the shell.
        EXPECT_EQ(3, UnsavedButtonIcons());
        EXPECT_TRUE(SaveButtonIconCache());
        EXPECT_EQ(0, UnsavedButtonIcons());
        p.reset();

        Start(Design(row.type, row.shape), second, p);
        // Of the four buttons three had pictures in the file and paint without loading; the
        // fourth, the folder, is checked apart.
        for (int b = 2; b <= 4; ++b) EXPECT_TRUE(Owed(*p, b)) << "button " << b << " painted from the cache";
        EXPECT_FALSE(Owed(*p, 5)) << "the folder's icon is loaded";
        // Compared inside EXPECT_TRUE so that a failure does not print the 60000 values of each
        // canvas (300 x 200).
        EXPECT_TRUE(PixelsOf(first) == PixelsOf(second));
        // Pictures taken from the cache are not counted as gained, so there is nothing to write
        // again.
        EXPECT_EQ(0, UnsavedButtonIcons());
        p.reset();
    }
}

TEST_F(IconCacheTest, AChangedSourceOrADamagedFileIsNotTakenFrom) {
    const std::string design = Design(1, 0);
    Canvas first(300, 200);
    std::unique_ptr<TestPanel> p;
    Start(design, first, p);
    ASSERT_TRUE(SaveButtonIconCache());
    p.reset();

    // Another picture in the program's file, of another size in bytes.
    ASSERT_TRUE(folder_.Put("own.exe", iconfiles::ResourceImage({{iconfiles::SignatureArt(0x40C040)},
                                                                 {iconfiles::SignatureArt(0x40C040, 16)}},
                                                                false)));
    Canvas changed(300, 200);
    Start(design, changed, p);
    EXPECT_FALSE(Owed(*p, 2)) << "the changed program's icon is loaded";
    EXPECT_TRUE(Owed(*p, 3));
    EXPECT_TRUE(ShowsColour(changed, p->body.CellRect(2), 0x40C040));
    // Only own.exe was loaded anew; the two other files are unchanged and the folder is never
    // counted.
    EXPECT_EQ(1, UnsavedButtonIcons());
    ASSERT_TRUE(SaveButtonIconCache());
    p.reset();

    std::string bytes;
    ASSERT_TRUE(testfiles::ReadWhole(fw::Wide(cache_), &bytes));
    iconcache::Contents contents;
    ASSERT_TRUE(iconcache::Parse(bytes, contents));
    // Three, not four: an entry left behind for the old own.exe would show up here.
    EXPECT_EQ(3u, contents.entries.size()) << "the new picture replaced the old one";
    // A single flipped bit with the length unchanged, so the damage can be noticed only from the
    // contents.
    bytes[bytes.size() / 2] ^= 0x10;
    ASSERT_TRUE(testfiles::WriteWhole(fw::Wide(cache_), bytes));
    Canvas damaged(300, 200);
    Start(design, damaged, p);
    // No picture is taken from a damaged file, not even one the flipped bit did not touch. Button
    // 5 is left out because it is loaded in any case.
    for (int b = 2; b <= 4; ++b) EXPECT_FALSE(Owed(*p, b)) << "button " << b << " loaded again";
    EXPECT_TRUE(PixelsOf(changed) == PixelsOf(damaged));
    ASSERT_TRUE(SaveButtonIconCache());
    p.reset();
    ASSERT_TRUE(testfiles::ReadWhole(fw::Wide(cache_), &bytes));
    ASSERT_TRUE(iconcache::Parse(bytes, contents)) << "written anew";
    EXPECT_EQ(3u, contents.entries.size());
}

TEST_F(IconCacheTest, NothingIsKeptWithoutACacheAndAFailedWriteKeepsWhatWasGainedForLater) {
    Canvas canvas(300, 200);
    {
        // Made directly and not through Start, which would open a cache.
        TestPanel p(Design(1, 0), 0, RECT{100, 100, 400, 300}, false, &lines_);
        p.PaintWithIcons(canvas.Dc());
        EXPECT_EQ(0, UnsavedButtonIcons());
    }
    const std::string later = folder_.Path("later");
    // The folder "later" does not exist yet, so the file cannot be created and the first save has
    // to fail.
    OpenButtonIconCache(later + "\\test.icons");
    {
        TestPanel p(Design(1, 0), 0, RECT{100, 100, 400, 300}, false, &lines_);
        p.PaintWithIcons(canvas.Dc());
        EXPECT_EQ(3, UnsavedButtonIcons());
        EXPECT_FALSE(SaveButtonIconCache());
        // Still three: a failed write must not mark the pictures as saved, or they would be lost
        // to later saves.
        EXPECT_EQ(3, UnsavedButtonIcons());
        // The idle time's save is tried once, then only when many more came.
        SaveButtonIconCacheWhenDue();
        // From here on a write could succeed, so the file still missing below shows that the
        // second idle call did not try.
        CreateDirectoryW(fw::Wide(later).c_str(), nullptr);
        SaveButtonIconCacheWhenDue();
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(fw::Wide(later + "\\test.icons").c_str()));
        // The direct save does not wait as the idle one does, and writes all three.
        EXPECT_TRUE(SaveButtonIconCache());
        EXPECT_EQ(0, UnsavedButtonIcons());
    }
    // The file goes before its folder, since RemoveDirectoryW refuses a folder that is not empty.
    // TearDown closes the cache once more, so closing twice has to be harmless.
    CloseButtonIconCache();
    DeleteFileW(fw::Wide(later + "\\test.icons").c_str());
    RemoveDirectoryW(fw::Wide(later).c_str());
}
