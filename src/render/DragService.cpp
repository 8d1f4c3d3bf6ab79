/*
 * Recognises mouse drags and runs them as modal loops that hold the mouse capture. ArmDrag records
 * a press in the one tracker, DragStarts then judges the following moves, and once it answers true
 * the caller runs ImageDrag, OutlineDrag or ListDrag, which take the item, limit and drop rule
 * from that tracker. The outline loops draw by inverting screen pixels, so an outline has to be
 * removed exactly where it was drawn. BorderZones divides a window's edge into eight zones and
 * computes the rectangle that dragging one of them gives; moving the window is left to the caller.
 */
#include "framework/Win.h"

#include "render/DragService.h"

#include "util/Globals.h"
#include "util/Numbers.h"
#include "framework/Gdi.h"
#include "render/Drawing.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The one drag tracker of the program.
struct Tracker {
    // The armed window; null while no press is waiting to become a drag.
    HWND window = nullptr;
    int button = 0;
    POINT start{};
    // Distance in pixels, across or down, at which a press becomes a drag.
    int dx = 0, dy = 0;
    // The dragged item in client coordinates of the window, unlike limit and parent, which are
    // compared with screen points.
    RECT item{};
    bool hasLimit = false;
    RECT limit{};
    int dropMode = kDropAnywhere;
    // Stays empty for a window without a parent; DropAllowed then accepts every place.
    RECT parent{};
    // Moves seen since the press that stayed below the drag distance.
    int moves = 0;
    // Offset of the pointer from the top-left corner of what is dragged.
    POINT hotSpot{};
    int* pending = nullptr;
};
Tracker tracker;

// Clears only the window and the caller's flag. Item, limit, drop mode and hot spot stay, because
// the drag loops still read them after the tracker has let go of the window.
void Disarm(int& pending) {
    tracker.window = nullptr;
    pending = 0;
}

UINT EndMessage(int button) { return button == kDragRightButton ? WM_RBUTTONUP : WM_LBUTTONUP; }

// Waits for and takes the next mouse message of the thread; false when the
// window lost the mouse capture, which ends every loop. A loop may begin on
// a late pointer move whose button was already released (its release taken
// before the loop): when the queue is empty and the button is up, the
// release is made up at the pointer, so the loop never waits for a release
// that will not come and the next click is not swallowed.
bool NextMouseMessage(HWND window, MSG& msg, UINT endMessage) {
    int key = endMessage == WM_RBUTTONUP ? VK_RBUTTON : VK_LBUTTON;
    // GetAsyncKeyState reports the physical buttons while the messages name the logical ones, so
    // with swapped buttons the other key has to be asked.
    if (GetSystemMetrics(SM_SWAPBUTTON)) key = key == VK_LBUTTON ? VK_RBUTTON : VK_LBUTTON;
    for (;;) {
        if (GetCapture() != window) return false;
        if (PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) return true;
        if (!(GetAsyncKeyState(key) & 0x8000)) {
            POINT p{0, 0};
            GetCursorPos(&p);
            ScreenToClient(window, &p);
            msg = MSG{};
            msg.hwnd = window;
            msg.message = endMessage;
            msg.lParam = MAKELPARAM(p.x, p.y);
            return true;
        }
        // The wait ends after 50 ms even without mouse input, so that a lost capture or a released
        // button is noticed by the checks above.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_MOUSE);
    }
}

// The pointer of a mouse message in the client coordinates of window.
POINT ClientPointOf(HWND window, const MSG& msg) {
    POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    // The queue is read for all windows of the thread, so a message may carry coordinates of
    // another window; these go through the screen.
    if (msg.hwnd && msg.hwnd != window) {
        ClientToScreen(msg.hwnd, &p);
        ScreenToClient(window, &p);
    }
    return p;
}

// An XOR outline on the display: drawing it twice removes it.
void InvertOutline(HDC screen, const RECT& r, int thickness) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return;
    const int t = std::min(thickness, std::min(w, h) / 2 + 1);
    PatBlt(screen, r.left, r.top, w, t, DSTINVERT);
    PatBlt(screen, r.left, r.bottom - t, w, t, DSTINVERT);
    // The side strips run only between the top and bottom ones, since a corner inverted twice
    // would vanish. For 100 x 50 and a thickness of 2 they are 46 high.
    if (h > 2 * t) {
        PatBlt(screen, r.left, r.top + t, t, h - 2 * t, DSTINVERT);
        PatBlt(screen, r.right - t, r.top + t, t, h - 2 * t, DSTINVERT);
    }
}

// Keeps the outline on screen and replaces it as it moves.
class Outline {
public:
    // The dc of the whole screen; DCX_LOCKWINDOWUPDATE lets it draw even while window updating is
    // locked.
    explicit Outline(int thickness)
        : dc_(nullptr, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE), thickness_(thickness) {}
    // Takes the outline off the screen on every way out of a loop; the dc is a member and is
    // released only after this body.
    ~Outline() { Hide(); }
    bool Ok() const { return dc_.Get() != nullptr; }
    void Show(const RECT& r) {
        if (shown_ && EqualRect(&r, &rect_)) return;
        // Has to run before rect_ changes, as the old outline is erased by inverting the old
        // rectangle again.
        Hide();
        rect_ = r;
        InvertOutline(dc_, rect_, thickness_);
        shown_ = true;
    }
    void Hide() {
        if (shown_ && dc_.Get()) InvertOutline(dc_, rect_, thickness_);
        shown_ = false;
    }

private:
    fw::ScopedGetDC dc_;
    int thickness_;
    RECT rect_{};
    bool shown_ = false;
};

bool DropAllowed(const POINT& screen) {
    if (tracker.dropMode == kDropAnywhere || IsRectEmpty(&tracker.parent)) return true;
    const bool inside = PtInRect(&tracker.parent, screen) != FALSE;
    return tracker.dropMode == kDropInsideParent ? inside : !inside;
}

// Describes the drop in client coordinates of the window under the pointer, or in screen
// coordinates if there is none. With a hot spot of (5, 4), a pointer at (100, 60) and an item of
// 20 x 10, the item becomes 95, 56, 115, 66.
void FillDrop(const POINT& screen, int itemWidth, int itemHeight, DropRecord& drop) {
    HWND under = WindowFromPoint(screen);
    POINT p = screen;
    if (under) ScreenToClient(under, &p);
    drop.window = under;
    drop.x = p.x;
    drop.y = p.y;
    drop.item = {p.x - tracker.hotSpot.x, p.y - tracker.hotSpot.y, p.x - tracker.hotSpot.x + itemWidth,
                 p.y - tracker.hotSpot.y + itemHeight};
}

// The pointer limit that keeps the item inside the limit rectangle.
RECT PointerLimit(int itemWidth, int itemHeight) {
    // For a limit from 0 to 200, an item 32 wide and a hot spot of 16, the pointer range is 16 to
    // 184, the right end excluded. The max keeps at least one position when the item is larger
    // than the limit, so the clamp in ImageDrag never gets a reversed range.
    RECT l = tracker.limit;
    return RECT{l.left + tracker.hotSpot.x, l.top + tracker.hotSpot.y,
                std::max(l.left + tracker.hotSpot.x + 1, l.right - (itemWidth - tracker.hotSpot.x)),
                std::max(l.top + tracker.hotSpot.y + 1, l.bottom - (itemHeight - tracker.hotSpot.y))};
}

}  // namespace

// Notes a press that may become a drag. All checks come before the tracker is touched, so a
// refused call leaves an earlier state as it was; the caller's pending flag is set to 1 only on
// success.
bool ArmDrag(int& pending, void* window, int mouseButton, int dropMode, int x, int y, const PixelRect& item,
             const PixelRect* limit, int dx, int dy) {
    HWND hwnd = static_cast<HWND>(window);
    if (pending == 1 || !hwnd || !IsWindow(hwnd)) return false;
    if (mouseButton != kDragLeftButton && mouseButton != kDragRightButton) return false;
    // Distances run from 0 to 10; with 0 the first matching call of DragStarts already counts as a
    // drag.
    if (dx < 0 || dx > 10 || dy < 0 || dy > 10) return false;
    RECT client;
    GetClientRect(hwnd, &client);
    POINT p{x, y};
    if (!PtInRect(&client, p) || !item.Contains(x, y)) return false;
    // A fresh tracker drops the limit, parent rectangle and move count of the previous drag.
    tracker = Tracker();
    tracker.window = hwnd;
    tracker.button = mouseButton;
    tracker.start = p;
    tracker.dx = dx;
    tracker.dy = dy;
    tracker.item = ToRect(item);
    tracker.hasLimit = limit != nullptr;
    if (limit) tracker.limit = ToRect(*limit);
    tracker.dropMode = Clamp(dropMode, 0, 2);
    HWND parent = GetParent(hwnd);
    if (parent) GetWindowRect(parent, &tracker.parent);
    tracker.hotSpot = POINT{x - item.left, y - item.top};
    pending = 1;
    return true;
}

// Called for the moves after ArmDrag. True means the drag begins now; after false, pending tells
// whether the press is still waiting (1) or given up (0). A call with another window or button
// gives it up.
bool DragStarts(int& pending, void* window, int mouseButton, int x, int y) {
    HWND hwnd = static_cast<HWND>(window);
    if (pending != 1 || !tracker.window || hwnd != tracker.window || mouseButton != tracker.button) {
        Disarm(pending);
        return false;
    }
    POINT p{x, y};
    // Moved far enough is a drag wherever the point now is: a quick move
    // leaves a small button before its first mouse message arrives (moves
    // are coalesced), and was lost as a drag when the item had to hold it.
    if (std::abs(x - tracker.start.x) >= tracker.dx || std::abs(y - tracker.start.y) >= tracker.dy) {
        // With a distance of 4 and a press at x = 50, x = 53 is not yet a drag and x = 54 is.
        tracker.window = nullptr;   // dragging: the tracker forgets the armed window
        pending = 0;
        return true;
    }
    if (!PtInRect(&tracker.item, p)) {
        Disarm(pending);
        return false;
    }
    // Twenty small moves within the item are tolerated; the twenty-first gives the drag up.
    if (tracker.moves < 20) {
        ++tracker.moves;
        return false;
    }
    Disarm(pending);
    return false;
}

void CancelDrag(int& pending) { Disarm(pending); }

namespace {

// An image list holding the drag picture, width x height (a snapshot of
// pictureRect of the window, a framed white rectangle, a copy of a bitmap or
// an icon), masked by colour or bitmap when given; null when it cannot be
// made.
HIMAGELIST MakeDragImage(HWND hwnd, const DragPicture& picture, const RECT& pictureRect, int width, int height,
                         long maskColour, void* maskBitmap) {
    // Icons and bitmaps get a mask even when the caller names none; a rectangle or snapshot gets
    // one only on request.
    const bool masked = maskColour >= 0 || maskBitmap || picture.kind == DragPicture::Icon ||
                        picture.kind == DragPicture::Bitmap;
    HIMAGELIST list = ImageList_Create(width, height, ILC_COLOR24 | (masked ? ILC_MASK : 0), 1, 0);
    if (!list) return nullptr;
    int added = -1;
    if (picture.kind == DragPicture::Icon && picture.handle) {
        added = ImageList_AddIcon(list, static_cast<HICON>(picture.handle));
    } else {
        fw::Bitmap bitmap;
        if (picture.kind == DragPicture::Bitmap && picture.handle) {
            // A copy in 32 x 32, the size ImageDrag uses for pictures other than rectangles and
            // snapshots. The caller's bitmap stays untouched.
            bitmap.Reset(static_cast<HBITMAP>(CopyImage(picture.handle, IMAGE_BITMAP, 32, 32, 0)));
        } else if (picture.kind == DragPicture::Rectangle) {
            fw::ScopedGetDC screen(nullptr);
            fw::MemDC mem(screen);
            if (bitmap.CreateCompatible(screen, width, height)) {
                // The inner scope matters: the bitmap must be out of the memory dc before it can
                // be added to the image list.
                fw::SelectGuard select(mem, bitmap);
                RECT all{0, 0, width, height};
                FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
                FrameRect(mem, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            }
        } else {
            // Also reached by an icon or bitmap kind that came without a handle: the window area
            // around the pointer is shown instead.
            bitmap.Reset(SnapshotRect(hwnd, pictureRect, SIZE{width, height}, false, false));
        }
        if (bitmap) {
            // A mask bitmap takes precedence over a mask colour when both are given.
            if (maskBitmap)
                added = ImageList_Add(list, bitmap, static_cast<HBITMAP>(maskBitmap));
            else if (maskColour >= 0)
                added = ImageList_AddMasked(list, bitmap, static_cast<COLORREF>(maskColour));
            else
                added = ImageList_Add(list, bitmap, nullptr);
        }
    }
    // Covers every failure above, since added stays -1 if no picture was made or the list refused
    // it.
    if (added < 0) {
        ImageList_Destroy(list);
        return nullptr;
    }
    return list;
}

}  // namespace

// Drags a picture with the pointer until the button is released or the capture is lost. False
// means the drag could not start or the drop mode forbids the place; drop is filled only on
// success.
bool ImageDrag(void* window, int mouseButton, int x, int y, const DragPicture& picture, long maskColour,
               void* maskBitmap, DropRecord& drop) {
    HWND hwnd = static_cast<HWND>(window);
    if (!hwnd || (mouseButton != kDragLeftButton && mouseButton != kDragRightButton)) return false;
    RECT item = tracker.item;
    int width = 32, height = 32;
    RECT pictureRect{x - 16, y - 16, x + 16, y + 16};
    if (picture.kind == DragPicture::Rectangle) {
        width = picture.width;
        height = picture.height;
        pictureRect = RECT{x - width / 2, y - height / 2, x - width / 2 + width, y - height / 2 + height};
    } else if (picture.kind == DragPicture::Snapshot) {
        // The item as far as it is on the usable screen area.
        RECT s = item;
        // The clipping is done in screen coordinates, where the usable area is defined, and the
        // result goes back to client coordinates for the snapshot.
        MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&s), 2);
        RECT area{ScreenArea.rect.left, ScreenArea.rect.top, ScreenArea.rect.right, ScreenArea.rect.bottom};
        IntersectRect(&s, &s, &area);
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&s), 2);
        pictureRect = s;
        width = s.right - s.left;
        height = s.bottom - s.top;
    }
    // Also catches an item wholly outside the screen area, whose clipped rectangle is empty.
    if (width <= 3 || height <= 3 || width > 1200 || height > 1000) return false;
    // Replaces the offset stored by ArmDrag with the one inside the picture, (16, 16) for a 32 x
    // 32 picture. PointerLimit depends on it and so is called later.
    tracker.hotSpot = POINT{x - pictureRect.left, y - pictureRect.top};

    HIMAGELIST list = MakeDragImage(hwnd, picture, pictureRect, width, height, maskColour, maskBitmap);
    if (!list) return false;
    if (!ImageList_BeginDrag(list, 0, tracker.hotSpot.x, tracker.hotSpot.y)) {
        ImageList_Destroy(list);
        return false;
    }
    POINT screen{x, y};
    ClientToScreen(hwnd, &screen);
    // Without a window the image list works in screen coordinates, which is why the moves below
    // pass screen points.
    ImageList_DragEnter(nullptr, screen.x, screen.y);
    SetCapture(hwnd);
    const RECT limit = PointerLimit(width, height);
    MSG msg;
    while (NextMouseMessage(hwnd, msg, EndMessage(mouseButton))) {
        POINT p = ClientPointOf(hwnd, msg);
        ClientToScreen(hwnd, &p);
        if (tracker.hasLimit) {
            POINT c{ClampInt(p.x, limit.left, limit.right - 1), ClampInt(p.y, limit.top, limit.bottom - 1)};
            // The real pointer is pulled back too, so that it does not run away from the picture
            // held at the limit.
            if (c.x != p.x || c.y != p.y) SetCursorPos(c.x, c.y);
            p = c;
        }
        screen = p;
        ImageList_DragMove(p.x, p.y);
        if (msg.message == EndMessage(mouseButton)) break;
    }
    // The image is taken off the screen and the drag ended before the list that holds the picture
    // is destroyed.
    ImageList_DragLeave(nullptr);
    ImageList_EndDrag();
    ImageList_Destroy(list);
    // Another window may have taken the capture, which ended the loop; its capture must not be
    // released here.
    if (GetCapture() == hwnd) ReleaseCapture();
    if (!DropAllowed(screen)) return false;
    FillDrop(screen, item.right - item.left, item.bottom - item.top, drop);
    return true;
}

bool OutlineDrag(void* window, int mouseButton, int x, int y, DropRecord& drop) {
    HWND hwnd = static_cast<HWND>(window);
    if (!hwnd || (mouseButton != kDragLeftButton && mouseButton != kDragRightButton)) return false;
    RECT item = tracker.item;
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&item), 2);
    POINT press{x, y};
    ClientToScreen(hwnd, &press);
    // Measured from the whole item, so that the pointer's place can be worked out from the final
    // outline below.
    tracker.hotSpot = POINT{press.x - item.left, press.y - item.top};
    PixelRect start = ToPixelRect(item);
    PixelRect limit = ToPixelRect(tracker.limit);
    PixelRect end = OutlineMoveOrResize(window, mouseButton, tracker.hasLimit ? &limit : nullptr, start, x, y,
                                        false, 2, 0, 0, 0, 0);
    // OutlineMoveOrResize answers with an empty rectangle when it could not run.
    if (end.IsEmpty()) return false;
    // Derived from the outline and not from the last message, so a shift made to respect the limit
    // is included.
    POINT screen{end.left + tracker.hotSpot.x, end.top + tracker.hotSpot.y};
    if (!DropAllowed(screen)) return false;
    FillDrop(screen, end.Width(), end.Height(), drop);
    return true;
}

// Drags one list box item and succeeds only if it is dropped clear of the list's own window. The
// limit and drop mode still come from the tracker, while the item rectangle is asked from the list
// itself.
bool ListDrag(int& pending, void* listWindow, int mouseButton, int x, int y, int itemIndex, bool useImage,
              DropRecord& drop) {
    HWND list = static_cast<HWND>(listWindow);
    pending = 0;
    if (!list) return false;
    RECT item;
    if (SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(itemIndex), reinterpret_cast<LPARAM>(&item)) == LB_ERR)
        return false;
    // Both kinds of drag take the item from the tracker, so this has to be stored first.
    tracker.item = item;
    bool ok = useImage ? ImageDrag(list, mouseButton, x, y, DragPicture{}, -1, nullptr, drop)
                       : OutlineDrag(list, mouseButton, x, y, drop);
    if (!ok) return false;
    RECT dropped = ToRect(drop.item);
    // The drop is relative to the window under the pointer; without such a window it is in screen
    // coordinates already.
    if (drop.window) MapWindowPoints(static_cast<HWND>(drop.window), nullptr, reinterpret_cast<POINT*>(&dropped), 2);
    RECT own, overlap;
    GetWindowRect(list, &own);
    return !IntersectRect(&overlap, &dropped, &own);
}

// Runs the outline loop and returns the final rectangle in screen coordinates, or an empty one if
// it cannot start. The window itself is not moved.
PixelRect OutlineMoveOrResize(void* window, int mouseButton, const PixelRect* limit, const PixelRect& start,
                              int x, int y, bool resize, int thickness, int minWidth, int minHeight,
                              int maxWidth, int maxHeight) {
    HWND hwnd = static_cast<HWND>(window);
    if (!hwnd || !IsWindow(hwnd) || (mouseButton != kDragLeftButton && mouseButton != kDragRightButton)) return {};
    // Minimums below 10 become 10, and maximums below 10 become the usable screen size.
    const int minW = minWidth > 10 ? minWidth : 10, minH = minHeight > 10 ? minHeight : 10;
    const int maxW = maxWidth >= 10 ? maxWidth : ScreenArea.width;
    const int maxH = maxHeight >= 10 ? maxHeight : ScreenArea.height;
    Outline outline(Clamp(thickness, 1, 4));
    if (!outline.Ok()) return {};
    SetCapture(hwnd);
    RECT current = ToRect(start);
    outline.Show(current);
    // The window stays where it is during the loop, so client coordinates
    // of the pointer stay comparable.
    POINT pressScreen{x, y};
    ClientToScreen(hwnd, &pressScreen);
    // The press is rarely exactly on the corner. Keeping this distance stops the outline from
    // jumping at the first move.
    const int cornerDx = start.right - pressScreen.x, cornerDy = start.bottom - pressScreen.y;
    MSG msg;
    while (NextMouseMessage(hwnd, msg, EndMessage(mouseButton))) {
        POINT p = ClientPointOf(hwnd, msg);
        ClientToScreen(hwnd, &p);
        RECT next = current;
        if (resize) {
            next.right = p.x + cornerDx;
            next.bottom = p.y + cornerDy;
            if (limit) {
                next.right = std::min<LONG>(next.right, limit->right);
                next.bottom = std::min<LONG>(next.bottom, limit->bottom);
            }
            const int w = next.right - next.left, h = next.bottom - next.top;
            // A size out of range leaves the last accepted outline, width and height together. The
            // minimum itself is excluded, so 11 is the smallest width under a minimum of 10; the
            // maximum is allowed.
            if (w > minW && w <= maxW && h > minH && h <= maxH) current = next;
        } else {
            const int dx = p.x - pressScreen.x, dy = p.y - pressScreen.y;
            // Computed from the start rectangle and not from the previous one, so limit
            // corrections do not add up from move to move.
            next = RECT{start.left + dx, start.top + dy, start.right + dx, start.bottom + dy};
            if (limit) {
                int px = 0, py = 0;
                if (next.right > limit->right) px = limit->right - next.right;
                // Tested after the right edge and with its correction included, so the left edge
                // wins if the item is wider than the limit. With a limit of 0 to 100, an outline
                // at 80 to 110 is shifted by -10, and one at -5 to 115 by 5 to start at 0.
                if (next.left + px < limit->left) px = limit->left - next.left;
                if (next.bottom > limit->bottom) py = limit->bottom - next.bottom;
                if (next.top + py < limit->top) py = limit->top - next.top;
                if (px || py) {
                    OffsetRect(&next, px, py);
                    POINT cursor;
                    // The pointer is shifted by the same amount, so it keeps its place on the
                    // outline.
                    if (GetCursorPos(&cursor)) SetCursorPos(cursor.x + px, cursor.y + py);
                }
            }
            current = next;
        }
        outline.Show(current);
        // Checked after the outline was updated, so the position of the release itself counts.
        if (msg.message == EndMessage(mouseButton)) break;
    }
    outline.Hide();
    if (GetCapture() == hwnd) ReleaseCapture();
    return ToPixelRect(current);
}

// Compares the four edges with the window's present rectangle, or with zeros without a window. The
// sign of threshold is ignored: 5 lets a difference of 4 pass as unchanged but not one of 5, and 0
// reports any difference.
bool RectChanged(void* window, const PixelRect& rect, int threshold) {
    RECT w{};
    if (window) GetWindowRect(static_cast<HWND>(window), &w);
    const int t = std::abs(threshold);
    const int d[4] = {std::abs(rect.left - static_cast<int>(w.left)), std::abs(rect.top - static_cast<int>(w.top)),
                      std::abs(rect.right - static_cast<int>(w.right)), std::abs(rect.bottom - static_cast<int>(w.bottom))};
    for (int v : d)
        if (t == 0 ? v != 0 : v >= t) return true;
    return false;
}

void BorderZones::BuildForSize(int w, int h, int d, int c, int th, int thick, int minW, int minH, int maxW,
                               int maxH) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    depth = Clamp(d, 1, 100);
    // At most a third of the shorter side, so two corners on one side never meet: a window of 300
    // x 90 allows 30.
    corner = Clamp(c, 0, std::min(width, height) / 3);
    threshold = Clamp(th, 1, 100);
    thickness = Clamp(thick, 1, 10);
    const int sw = ScreenArea.width, sh = ScreenArea.height;
    minWidth = Clamp(minW, 12, sw - 12);
    minHeight = Clamp(minH, 12, sh - 12);
    // A maximum below 10 stands for no own limit and becomes the screen size.
    maxWidth = maxW < 10 ? sw : Clamp(maxW, 20, sw);
    maxHeight = maxH < 10 ? sh : Clamp(maxH, 20, sh);
}

void BorderZones::Build(void* window, int d, int c, int th, int thick, int minW, int minH, int maxW, int maxH) {
    RECT r{};
    if (window) GetWindowRect(static_cast<HWND>(window), &r);
    BuildForSize(r.right - r.left, r.bottom - r.top, d, c, th, thick, minW, minH, maxW, maxH);
}

// Zones run clockwise from the top-left corner: 1, 3, 5 and 7 are corners, 2, 4, 6 and 8 the sides
// between them, 0 is none. Corners extend along both edges, so for 200 x 100 with depth 5 and
// corner 20, (2, 10) is 1, (2, 50) is 8, (150, 98) is 6 and (190, 98) is 5.
int BorderZones::ZoneAt(int x, int y) const {
    const int W = width, H = height, d = depth, c = corner;
    if (x < 0 || x > W || y < 0 || y > H) return 0;
    if (x < d) return y < c ? 1 : (y > H - c ? 7 : 8);
    if (x > W - d) return y < c ? 3 : (y > H - c ? 5 : 4);
    if (y < d) return x < c ? 1 : (x > W - c ? 3 : 2);
    if (y > H - d) return x < c ? 7 : (x > W - c ? 5 : 6);
    return 0;
}

void BorderZones::SetZoneCursor(int x, int y) const {
    // The arrow stays for zone 0, the inside of the window and points outside it.
    LPCWSTR shape = IDC_ARROW;
    switch (ZoneAt(x, y)) {
    case 1: case 5: shape = IDC_SIZENWSE; break;
    case 3: case 7: shape = IDC_SIZENESW; break;
    case 2: case 6: shape = IDC_SIZENS; break;
    case 4: case 8: shape = IDC_SIZEWE; break;
    }
    SetCursor(LoadCursorW(nullptr, shape));
}

// Moves one edge for a side zone and two for a corner, while the opposite edges stay fixed and
// serve as the base of the size limits. For zone 4 with left = 100, widths of 50 to 400 and ox =
// -2, a pointer at 350 puts the right edge at 352, and one at 520 is held at 500. The long long
// arithmetic keeps the differences from overflowing.
PixelRect BorderZones::ResizedRect(int zone, const PixelRect& start, int sx, int sy, int ox, int oy) const {
    PixelRect r = start;
    if (zone >= 1 && zone <= 3)
        r.top = Clamp(static_cast<long long>(sy) - oy, static_cast<long long>(r.bottom) - maxHeight,
                      static_cast<long long>(r.bottom) - minHeight);
    if (zone >= 5 && zone <= 7)
        r.bottom = Clamp(static_cast<long long>(sy) - oy, static_cast<long long>(r.top) + minHeight,
                         static_cast<long long>(r.top) + maxHeight);
    if (zone >= 3 && zone <= 5)
        r.right = Clamp(static_cast<long long>(sx) - ox, static_cast<long long>(r.left) + minWidth,
                        static_cast<long long>(r.left) + maxWidth);
    if (zone == 7 || zone == 8 || zone == 1)
        r.left = Clamp(static_cast<long long>(sx) - ox, static_cast<long long>(r.right) - maxWidth,
                       static_cast<long long>(r.right) - minWidth);
    return r;
}

// Answers 0 when the point is in no zone or there is no window, 1 when nothing changed enough or
// no outline could be drawn, and 2 when the new rectangle differs by the threshold. Once the loop
// has run, out is set for 1 as well.
int BorderZones::ResizeByZone(void* window, int x, int y, PixelRect& out) const {
    HWND hwnd = static_cast<HWND>(window);
    const int zone = ZoneAt(x, y);
    if (!hwnd || zone == 0) return 0;
    RECT w;
    GetWindowRect(hwnd, &w);
    const PixelRect start = ToPixelRect(w);
    POINT press{x, y};
    ClientToScreen(hwnd, &press);
    // The pointer's offset from the edges it drags.
    const int ox = press.x - ((zone == 7 || zone == 8 || zone == 1) ? start.left : start.right);
    // For a side zone one of the two offsets has no meaning; ResizedRect does not use it there.
    const int oy = press.y - ((zone >= 1 && zone <= 3) ? start.top : start.bottom);
    Outline outline(thickness);
    if (!outline.Ok()) return 1;
    SetCapture(hwnd);
    PixelRect current = start;
    outline.Show(ToRect(current));
    MSG msg;
    while (NextMouseMessage(hwnd, msg, WM_LBUTTONUP)) {
        POINT p = ClientPointOf(hwnd, msg);
        ClientToScreen(hwnd, &p);
        // Starts from the original rectangle each time, so an edge held at a size limit follows
        // the pointer again as soon as it returns.
        current = ResizedRect(zone, start, p.x, p.y, ox, oy);
        outline.Show(ToRect(current));
        if (msg.message == WM_LBUTTONUP) break;
    }
    outline.Hide();
    if (GetCapture() == hwnd) ReleaseCapture();
    out = current;
    // The window has not been moved during the loop, so its present rectangle is still the one
    // from before the drag.
    return RectChanged(window, current, threshold) ? 2 : 1;
}
