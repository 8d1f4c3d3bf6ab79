// The drag service with real windows. The loops take mouse messages from
// the queue, so the tests post the pointer's path before starting a loop.
#include "framework/Win.h"

#include "render/DragService.h"
#include "util/Globals.h"
#include "wine/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// The casts keep the low 16 bits, so a negative coordinate survives: -5 is packed as 0xFFFB and
// reads back as -5 when taken as a signed short.
LPARAM Point(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

struct DragWindow {
    HWND hwnd;
    DragWindow(int x = 100, int y = 100, int w = 200, int h = 150) : hwnd(rendertest::MakeWindow(x, y, w, h, true)) {}
    ~DragWindow() { DestroyWindow(hwnd); }
    // The left-button flag goes only with moves, as in real input, where the release message no
    // longer carries it. Posting changes the queue but not the key state that GetAsyncKeyState
    // reports.
    void Post(UINT m, int x, int y) { PostMessageW(hwnd, m, m == WM_MOUSEMOVE ? MK_LBUTTON : 0, Point(x, y)); }
};

// Removes mouse messages for every window of this thread, so that leftovers of one test cannot
// steer the loop of the next.
void DropQueuedMouse() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
}

class DragService : public ::testing::Test {
protected:
    // A fixed area keeps the results independent of the screen the tests run on.
    void SetUp() override { SetUsableScreenArea({0, 0, 1280, 1024}); }
    void TearDown() override { DropQueuedMouse(); }
};

}  // namespace

TEST_F(DragService, ArmingIsRefusedForBadArguments) {
    DragWindow w;
    const PixelRect item{10, 10, 60, 40};
    int pending = 0;
    EXPECT_FALSE(ArmDrag(pending, nullptr, 1, 0, 20, 20, item, nullptr, 2, 2));
    EXPECT_FALSE(ArmDrag(pending, w.hwnd, 3, 0, 20, 20, item, nullptr, 2, 2)) << "button";
    EXPECT_FALSE(ArmDrag(pending, w.hwnd, 1, 0, 70, 20, item, nullptr, 2, 2)) << "outside the item";
    // 11 is refused, while the next test arms with 10, so the upper limit of the threshold lies
    // there.
    EXPECT_FALSE(ArmDrag(pending, w.hwnd, 1, 0, 20, 20, item, nullptr, 11, 2)) << "threshold";
    EXPECT_EQ(0, pending);
    EXPECT_TRUE(ArmDrag(pending, w.hwnd, 1, 0, 20, 20, item, nullptr, 2, 2));
    // The pending variable holds the number of the armed button, and 0 means that nothing is
    // armed. The refusals above had to leave it untouched.
    EXPECT_EQ(1, pending);
    EXPECT_FALSE(ArmDrag(pending, w.hwnd, 1, 0, 20, 20, item, nullptr, 2, 2)) << "already pending";
    CancelDrag(pending);
    EXPECT_EQ(0, pending);
}

TEST_F(DragService, SmallMovesNeverStartAndTheTwentyFirstCancels) {
    DragWindow w;
    int pending = 0;
    ASSERT_TRUE(ArmDrag(pending, w.hwnd, 1, 0, 20, 20, PixelRect{10, 10, 60, 40}, nullptr, 2, 2));
    for (int i = 1; i <= 20; ++i) {
        // x alternates between 21 and 20 and y stays at 21, so the pointer is never more than one
        // pixel from the press at 20,20. That is below the threshold of 2, and only the number of
        // moves can end the wait.
        EXPECT_FALSE(DragStarts(pending, w.hwnd, 1, 20 + (i % 2), 21)) << "move " << i;
        EXPECT_EQ(1, pending) << "move " << i;
    }
    EXPECT_FALSE(DragStarts(pending, w.hwnd, 1, 21, 20));
    EXPECT_EQ(0, pending) << "the 21st move disarms";

    ASSERT_TRUE(ArmDrag(pending, w.hwnd, 1, 0, 20, 20, PixelRect{10, 10, 60, 40}, nullptr, 2, 2));
    EXPECT_FALSE(DragStarts(pending, w.hwnd, 2, 30, 20)) << "another button disarms";
    EXPECT_EQ(0, pending);
    ASSERT_TRUE(ArmDrag(pending, w.hwnd, 1, 0, 20, 20, PixelRect{10, 10, 60, 40}, nullptr, 2, 2));
    // x 70 lies beyond the item's right edge at 60 and 50 pixels from the press, so the drag
    // starts. Starting also clears the pending button.
    EXPECT_TRUE(DragStarts(pending, w.hwnd, 1, 70, 20)) << "a quick move out of the item is a drag";
    EXPECT_EQ(0, pending);
    ASSERT_TRUE(ArmDrag(pending, w.hwnd, 1, 0, 11, 20, PixelRect{10, 10, 60, 40}, nullptr, 10, 10));
    // The press was at x 11 and the item begins at 10. Moving to 8 leaves the item but covers only
    // 3 of the 10 pixels needed.
    EXPECT_FALSE(DragStarts(pending, w.hwnd, 1, 8, 20)) << "leaving the item by less than the threshold disarms";
    EXPECT_EQ(0, pending);
    ASSERT_TRUE(ArmDrag(pending, w.hwnd, 1, 0, 20, 20, PixelRect{10, 10, 60, 40}, nullptr, 2, 2));
    // Two pixels down with no sideways move: reaching the threshold exactly on one axis is enough.
    EXPECT_TRUE(DragStarts(pending, w.hwnd, 1, 20, 22));
}

TEST_F(DragService, BorderZones) {
    BorderZones z;
    z.BuildForSize(200, 100, 5, 20, 1, 2, 0, 0, 0, 0);
    struct Row {
        // Zones run clockwise from 1 at the top left: 2 top, 3 top right, 4 right, 5 bottom right,
        // 6 bottom, 7 bottom left, 8 left. 0 is the interior or a point outside. Corners reach
        // along the edges: 2,90 is still zone 7 though it is 10 pixels above the bottom.
        int x, y, zone;
    } rows[] = {{2, 2, 1}, {2, 50, 8}, {2, 90, 7}, {198, 10, 3}, {198, 50, 4}, {198, 95, 5},
                {100, 2, 2}, {100, 98, 6}, {10, 2, 1}, {195, 98, 5}, {100, 50, 0}, {-1, 50, 0}, {201, 50, 0}};
    for (const Row& r : rows) EXPECT_EQ(r.zone, z.ZoneAt(r.x, r.y)) << r.x << "," << r.y;

    const PixelRect start{100, 100, 300, 200};
    PixelRect left = z.ResizedRect(8, start, 50, 150, 0, 0);
    EXPECT_EQ(300, left.right) << "zone 8 never moves the right edge";
    EXPECT_EQ(50, left.left);
    PixelRect narrow = z.ResizedRect(4, start, 105, 150, 0, 0);
    EXPECT_EQ(12, narrow.Width()) << "a 5-pixel width stops at 12";
    // Zone 1 moves the left and top edges. x 90 widens the rectangle to 300 - 90 = 210. y 2000
    // would push the top past the bottom, so the height stops at 12 and the bottom stays at 200.
    PixelRect corner = z.ResizedRect(1, start, 90, 2000, 0, 0);
    EXPECT_EQ(12, corner.Height());
    EXPECT_EQ(200, corner.bottom);
    EXPECT_EQ(210, corner.Width());
}

TEST_F(DragService, OutlineLoopsFollowThePointer) {
    DragWindow w;
    RECT wr;
    GetWindowRect(w.hwnd, &wr);
    const PixelRect start{wr.left, wr.top, wr.right, wr.bottom};

    w.Post(WM_MOUSEMOVE, 30, 30);
    w.Post(WM_MOUSEMOVE, 60, 45);
    w.Post(WM_LBUTTONUP, 60, 45);
    // The grab point is 10,10 and the pointer ends at 60,45, so the rectangle shifts by 50,35 and
    // keeps its size.
    PixelRect moved = OutlineMoveOrResize(w.hwnd, 1, nullptr, start, 10, 10, false, 2, 0, 0, 0, 0);
    EXPECT_EQ((PixelRect{start.left + 50, start.top + 35, start.right + 50, start.bottom + 35}), moved);

    w.Post(WM_MOUSEMOVE, 150, 120);
    w.Post(WM_MOUSEMOVE, -5, -5);     // too small: the previous rectangle stays
    w.Post(WM_LBUTTONUP, -5, -5);
    // Grabbed at 190,140, the pointer's move to 150,120 takes 40 off the width and 20 off the
    // height. The move to -5,-5 would leave 5 by 5 pixels.
    PixelRect sized = OutlineMoveOrResize(w.hwnd, 1, nullptr, start, 190, 140, true, 2, 0, 0, 0, 0);
    EXPECT_EQ((PixelRect{start.left, start.top, start.right - 40, start.bottom - 20}), sized);

    const PixelRect limit{start.left - 10, start.top - 10, start.right + 20, start.bottom + 20};
    w.Post(WM_MOUSEMOVE, 500, 10);
    w.Post(WM_LBUTTONUP, 500, 10);
    // The pointer asks for a shift of 490 to the right, but the limit leaves room for 20. The
    // rectangle is moved back, not cut, so its width stays.
    PixelRect kept = OutlineMoveOrResize(w.hwnd, 1, &limit, start, 10, 10, false, 2, 0, 0, 0, 0);
    EXPECT_EQ(limit.right, kept.right) << "pushed back inside the limit";
    EXPECT_EQ(start.Width(), kept.Width());

    EXPECT_TRUE(OutlineMoveOrResize(nullptr, 1, nullptr, start, 0, 0, false, 2, 0, 0, 0, 0).IsEmpty());
    EXPECT_TRUE(RectChanged(w.hwnd, moved, 0));
    // The loops only return a rectangle. The window itself has not moved, so its position still
    // equals the start.
    EXPECT_FALSE(RectChanged(w.hwnd, start, 0));
    PixelRect nudged = start;
    nudged.left += 2;
    // The left edge differs by 2 pixels, which a tolerance of 3 absorbs.
    EXPECT_FALSE(RectChanged(w.hwnd, nudged, 3));
    EXPECT_TRUE(RectChanged(w.hwnd, nudged, -2));
}

TEST_F(DragService, DropModeOneRefusesDropsOutsideTheParent) {
    DragWindow parent(100, 100, 300, 200);
    HWND child = CreateWindowExW(0, L"ZvRenderTestWindow", L"", WS_CHILD | WS_VISIBLE, 10, 10, 150, 100, parent.hwnd,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(child);
    int pending = 0;
    // The drop mode is given only here. The drag loops do not take it as an argument, so it has to
    // carry over from arming to the loop.
    ASSERT_TRUE(ArmDrag(pending, child, 1, kDropInsideParent, 20, 20, PixelRect{10, 10, 60, 40}, nullptr, 2, 2));
    ASSERT_TRUE(DragStarts(pending, child, 1, 25, 20));
    PostMessageW(child, WM_MOUSEMOVE, MK_LBUTTON, Point(600, 20));   // far right of the parent
    PostMessageW(child, WM_LBUTTONUP, 0, Point(600, 20));
    DropRecord drop;
    EXPECT_FALSE(OutlineDrag(child, 1, 25, 20, drop));

    // The same variable can be armed again because DragStarts set it back to 0.
    ASSERT_TRUE(ArmDrag(pending, child, 1, kDropInsideParent, 20, 20, PixelRect{10, 10, 60, 40}, nullptr, 2, 2));
    ASSERT_TRUE(DragStarts(pending, child, 1, 25, 20));
    PostMessageW(child, WM_MOUSEMOVE, MK_LBUTTON, Point(40, 30));
    PostMessageW(child, WM_LBUTTONUP, 0, Point(40, 30));
    EXPECT_TRUE(ImageDrag(child, 1, 25, 20, DragPicture{}, -1, nullptr, drop));
    EXPECT_EQ(child, drop.window);
    EXPECT_EQ(40, drop.x);
    EXPECT_EQ(30, drop.y);
    EXPECT_EQ(50, drop.item.Width());
    // The drag began at x 25, which is 15 pixels right of the item's left edge at 10. Dropped at
    // 40, the item's left edge is therefore 25.
    EXPECT_EQ(40 - 15, drop.item.left) << "the hot spot keeps the press offset inside the item";
    DestroyWindow(child);
}

// A loop can begin on a late pointer move after the release was already
// taken. It must end on its own instead of waiting for a release that does
// not come (which swallowed the user's next click). Should the loop wait
// anyway, a rescue posts the release so the test fails instead of hanging.
TEST_F(DragService, LoopWhoseButtonIsAlreadyUpEndsAtThePointer) {
    DragWindow w;
    // The test means something only while the real left button is up.
    ASSERT_FALSE(GetAsyncKeyState(VK_LBUTTON) & 0x8000);
    RECT wr;
    GetWindowRect(w.hwnd, &wr);
    const PixelRect start{wr.left, wr.top, wr.right, wr.bottom};
    SetCursorPos(wr.left + 40, wr.top + 30);
    std::mutex m;
    std::condition_variable done;
    bool finished = false;
    std::atomic<bool> rescued{false};
    std::thread rescue([&] {
        std::unique_lock<std::mutex> lock(m);
        // The predicate covers a finish that comes before the wait begins as well as spurious
        // wake-ups. wait_for returns false only if the loop is still running after five seconds.
        if (!done.wait_for(lock, std::chrono::seconds(5), [&] { return finished; })) {
            rescued = true;
            PostMessageW(w.hwnd, WM_LBUTTONUP, 0, Point(30, 20));
        }
    });
    PixelRect moved = OutlineMoveOrResize(w.hwnd, 1, nullptr, start, 30, 20, false, 2, 0, 0, 0, 0);
    {
        // Setting the flag under the lock keeps the wake-up from slipping in between the rescue
        // thread's check and its wait.
        std::lock_guard<std::mutex> lock(m);
        finished = true;
    }
    done.notify_all();
    // The thread uses locals of this test by reference, so it must end before they go. Destroying
    // a thread that was not joined would also terminate the program.
    rescue.join();
    EXPECT_FALSE(rescued.load()) << "the loop waited for a release that had already happened";
    // An empty rectangle is what a call without a window returns; here the loop must end with a
    // real result.
    EXPECT_FALSE(moved.IsEmpty());
}
