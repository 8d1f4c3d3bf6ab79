/*
 * Applies the placement rules to real windows: a typical function reads rectangles from Windows,
 * converts them to ScreenRect, lets the arithmetic rule of PlacementMath.h decide, and moves the
 * window to the result. Rules that depend on the screen call FreshArea first, which measures once
 * and then reuses the answer until ScreenAreaMayHaveChanged or SetScreenAreaRefresh marks it
 * stale. The rest are helpers for dialog controls and list boxes. A missing window or control
 * generally means that nothing happens, so callers need not check first.
 */
#include "services/Placement.h"

#include "services/ScreenArea.h"
#include "framework/ListBox.h"
#include "framework/Text.h"
#include "framework/Win.h"
#include "util/LineList.h"

namespace {

bool refreshArea = true;
// Measuring asks the system several questions (under Wine 1-9 ms), and a
// start places every panel: the area is measured again only after the
// display or the system's settings (the work area among them) changed.
bool areaKnown = false;

// Call this before any rule that uses the screen area. With refreshing off it does nothing, so an
// area set beforehand stays in force.
void FreshArea()
{
    if (refreshArea && !areaKnown) {
        RefreshUsableScreenArea();
        areaKnown = true;
    }
}

ScreenPoint Pointer(bool* ok = nullptr)
{
    POINT p = {0, 0};
    BOOL got = GetCursorPos(&p);
    if (ok)
        *ok = got != FALSE;
    return ScreenPoint{p.x, p.y};
}

// A null window or a failed query gives the zero rectangle.
ScreenRect WindowScreenRect(HWND window)
{
    RECT r = {0, 0, 0, 0};
    if (window)
        GetWindowRect(window, &r);
    return ToScreenRect(r);
}

// MoveWindow takes screen coordinates for a top-level window but the parent's client coordinates
// for a child, so r must already be in the right system.
void MoveWindowTo(HWND window, const ScreenRect& r)
{
    MoveWindow(window, r.left, r.top, (int)RectWidth(r), (int)RectHeight(r), TRUE);
}

} // namespace

void SetScreenAreaRefresh(bool enabled)
{
    refreshArea = enabled;
    // Forgotten here too, so turning the refresh back on measures again at the next placement.
    areaKnown = false;
}

void ScreenAreaMayHaveChanged()
{
    areaKnown = false;
}

ScreenRect ToScreenRect(const RECT& r)
{
    return ScreenRect{r.left, r.top, r.right, r.bottom};
}

RECT ToRECT(const ScreenRect& r)
{
    RECT out = {r.left, r.top, r.right, r.bottom};
    return out;
}

HWND WindowExists(HWND window)
{
    return window && IsWindow(window) ? window : nullptr;
}

// Visible means the style of the window and its parents; a window wholly behind others still
// counts.
HWND WindowVisible(HWND window)
{
    return WindowExists(window) && IsWindowVisible(window) ? window : nullptr;
}

int WindowState(HWND window)
{
    if (!WindowExists(window))
        return -1;
    if (IsIconic(window))
        return 1;
    if (IsZoomed(window))
        return 2;
    return 0;
}

bool WindowNormal(HWND window)
{
    return WindowState(window) == 0;
}

// Compares whole rectangles, not what is really drawn, so a see-through or oddly shaped window
// above counts as covering.
bool CoveredByHigherWindow(HWND window)
{
    if (!WindowExists(window))
        return false;
    RECT mine;
    if (!GetWindowRect(window, &mine))
        return false;
    // Walk up the Z order from the window itself to the top.
    for (HWND above = GetWindow(window, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
        if (!IsWindowVisible(above) || IsIconic(above))
            continue;
        // Rectangles that only share an edge do not intersect: one ending at x = 100 is not
        // covered by one starting at 100.
        RECT theirs, common;
        if (GetWindowRect(above, &theirs) && IntersectRect(&common, &mine, &theirs))
            return true;
    }
    return false;
}

void PointerToCentre(HWND window)
{
    if (WindowState(window) < 0 || IsIconic(window))
        return;
    RECT r;
    // Half the size is added to the left and top edges, so 100 to 301 gives 200; this also holds
    // for negative coordinates on a second screen.
    if (GetWindowRect(window, &r))
        SetCursorPos(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
}

void RepaintWindow(HWND window)
{
    if (!WindowExists(window) || IsIconic(window))
        return;
    InvalidateRect(window, nullptr, TRUE);
    // Paints at once instead of waiting for the message queue to run empty.
    UpdateWindow(window);
}

// The inner call has ScreenRect arguments, so it picks the arithmetic overload and does not
// recurse; the other RECT versions below work the same way. The bounds come from the caller, so no
// screen measurement is needed.
bool KeepInside(const RECT& bounds, RECT& rect, int margin)
{
    ScreenRect r = ToScreenRect(rect);
    bool moved = KeepInside(ToScreenRect(bounds), r, margin);
    rect = ToRECT(r);
    return moved;
}

bool KeepOnScreen(RECT& rect)
{
    FreshArea();
    ScreenRect r = ToScreenRect(rect);
    bool moved = KeepOnScreen(r);
    rect = ToRECT(r);
    return moved;
}

void FitOnScreen(RECT& rect, int margin)
{
    FreshArea();
    ScreenRect r = ToScreenRect(rect);
    FitOnScreen(r, margin);
    rect = ToRECT(r);
}

void CentreAtPointer(RECT& rect)
{
    FreshArea();
    ScreenRect r = ToScreenRect(rect);
    CentreAtPointer(r, Pointer());
    rect = ToRECT(r);
}

bool MoveAway(RECT& rect, const RECT& other, int gap)
{
    FreshArea();
    ScreenRect r = ToScreenRect(rect);
    bool apart = MoveAway(r, ToScreenRect(other), gap);
    rect = ToRECT(r);
    return apart;
}

void SnapToGrid(RECT& rect, int grid)
{
    ScreenRect r = ToScreenRect(rect);
    SnapToGrid(r, grid);
    rect = ToRECT(r);
}

void PlaceAtPointer(HWND window, bool corner)
{
    if (!WindowExists(window))
        return;
    FreshArea();
    ScreenRect r = WindowScreenRect(window);
    ScreenPoint p = Pointer();
    // With corner the window's top left goes to the pointer and is then pulled back onto the
    // screen; otherwise the window is centred there.
    if (corner) {
        r = MovedTo(r, p.x, p.y);
        KeepOnScreen(r);
    } else {
        CentreAtPointer(r, p);
    }
    MoveWindowTo(window, r);
}

void PlaceNearPointer(HWND window, HWND other, int dx, int dy)
{
    if (!WindowExists(window))
        return;
    FreshArea();
    ScreenRect r = WindowScreenRect(window);
    ScreenPoint p = Pointer();
    // Widened before subtracting, so extreme offsets cannot overflow an int. A pointer at x = 500
    // with dx = 20 puts the left edge at 480.
    r = MovedTo(r, (long long)p.x - dx, (long long)p.y - dy);
    KeepOnScreen(r);
    // Done last, because it must judge the overlap at the position the window would really get.
    if (WindowExists(other))
        MoveAway(r, WindowScreenRect(other), 5);
    MoveWindowTo(window, r);
}

void PlaceOnWindow(HWND window, HWND other, int gap)
{
    if (!WindowExists(window) || !WindowExists(other))
        return;
    FreshArea();
    ScreenRect theirs = WindowScreenRect(other);
    // Laid exactly over the other window first, since MoveAway acts only on rectangles that
    // intersect. With the other's right edge at 300 and a gap of 10, its first attempt puts the
    // left edge at 310.
    ScreenRect r = MovedTo(WindowScreenRect(window), theirs.left, theirs.top);
    MoveAway(r, theirs, gap);
    MoveWindowTo(window, r);
}

void RestorePosition(HWND window, const ScreenRect& saved)
{
    // The zero rectangle that SavePosition answers for a missing window is empty, so restoring it
    // leaves the window where it is.
    if (!WindowExists(window) || IsEmptyRect(saved))
        return;
    FreshArea();
    ScreenRect r;
    if (RestoredPosition(WindowScreenRect(window), saved, r))
        MoveWindowTo(window, r);
}

ScreenRect SavePosition(HWND window)
{
    int state = WindowState(window);
    if (state < 0)
        return ScreenRect{0, 0, 0, 0};
    // The state goes along because the rectangle of a minimised or maximised window is not its
    // normal position.
    return SavedPosition(WindowScreenRect(window), state);
}

void SizeToScreen(HWND window, double fx, double fy, const ScreenRect& saved)
{
    if (!WindowNormal(window))
        return;
    FreshArea();
    MoveWindowTo(window, SizedToScreen(fx, fy, saved));
}

void PlaceAndKeep(HWND window, int grid, const ScreenRect* rect)
{
    if (!WindowNormal(window))
        return;
    FreshArea();
    ScreenRect r = rect ? *rect : WindowScreenRect(window);
    // Keep KeptAndSnapped on the left: it adjusts r, and with the operands swapped a given rect
    // would skip it. Without rect, a false answer spares the window a needless move and repaint.
    if (KeptAndSnapped(r, grid) || rect)
        MoveWindowTo(window, r);
}

void FillBelow(HWND parent, HWND child, int sizeType, int width, int height, int top, int minWidth,
               int minHeight)
{
    if (!WindowExists(child))
        return;
    ScreenRect r;
    if (FillBelowRect(sizeType, width, height, top, minWidth, minHeight, r))
        MoveWindowTo(child, r);
}

// The same maximum serves the maximised size and the largest size reachable by dragging, so the
// border cannot be pulled beyond the maximised window.
void MinMaxInfo(MINMAXINFO& info, int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    FreshArea();
    MinMaxValues v = MinMaxFor(minWidth, minHeight, maxWidth, maxHeight);
    info.ptMinTrackSize.x = v.minTrackWidth;
    info.ptMinTrackSize.y = v.minTrackHeight;
    info.ptMaxSize.x = v.maxWidth;
    info.ptMaxSize.y = v.maxHeight;
    info.ptMaxTrackSize.x = v.maxWidth;
    info.ptMaxTrackSize.y = v.maxHeight;
    info.ptMaxPosition.x = v.maxLeft;
    info.ptMaxPosition.y = v.maxTop;
}

RECT ControlRect(HWND parent, int id)
{
    RECT r = {0, 0, 0, 0};
    HWND child = GetDlgItem(parent, id);
    if (!child || !GetWindowRect(child, &r))
        return RECT{0, 0, 0, 0};
    // Both corners go in one call: given two points, MapWindowPoints treats them as a rectangle
    // and keeps left and right in order for a mirrored parent.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// A missing control leaves rect untouched; otherwise rect is filled even when the point is
// outside. Left and top edges count as inside, right and bottom do not: for 10 to 50, x = 10 hits
// and x = 50 misses.
bool PointInControl(HWND parent, int id, POINT client, RECT* rect)
{
    if (!GetDlgItem(parent, id))
        return false;
    RECT r = ControlRect(parent, id);
    if (rect)
        *rect = r;
    return PtInRect(&r, client) != FALSE;
}

void MoveControl(HWND parent, int id, const RECT& rect)
{
    HWND child = GetDlgItem(parent, id);
    if (!child)
        return;
    MoveWindowTo(child, ControlRectWithin(ToScreenRect(rect)));
}

void EnableControl(HWND parent, int id, bool enable)
{
    HWND child = GetDlgItem(parent, id);
    if (child)
        EnableWindow(child, enable ? TRUE : FALSE);
}

// Setting an unchanged size would send the control no size message, so it grows by one pixel and
// shrinks back, for example 80 x 20 to 81 x 21 and back. Position, Z order and activation stay as
// they are.
void NudgeControl(HWND parent, int id)
{
    HWND child = GetDlgItem(parent, id);
    if (!child)
        return;
    RECT r = ControlRect(parent, id);
    int w = r.right - r.left, h = r.bottom - r.top;
    const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    SetWindowPos(child, nullptr, 0, 0, w + 1, h + 1, flags);
    SetWindowPos(child, nullptr, 0, 0, w, h, flags);
}

// A negative index is refused rather than passed on, so this cannot be used to clear the
// selection.
int ListSelectIndex(HWND list, int index)
{
    fw::ListBox box(list);
    if (!list || index < 0 || index >= box.Count())
        return -1;
    box.Select(index);
    return index;
}

int ListSelectedText(HWND list, std::string& text)
{
    text.clear();
    if (!list)
        return -1;
    fw::ListBox box(list);
    int index = box.Selection();
    if (index < 0)
        return -1;
    text = box.ItemText(index);
    return index;
}

void ListSetColumnWidth(HWND list, int characters, int factor)
{
    if (!list)
        return;
    RECT client = {0, 0, 0, 0};
    GetClientRect(list, &client);
    fw::ListBox(list).SetColumnWidth(ListColumnWidth(characters, factor, client.right - client.left));
}

// Lines count from 1, and the range is clipped: 0 to 99 of a ten-line list means 1 to 10. The
// limit includes items already in the box, so with 8 present and a limit of 10 at most two are
// added.
int ListAddLines(HWND list, const LineList& lines, int from, int to, int limit, bool skipPresent)
{
    if (!list)
        return 0;
    fw::ListBox box(list);
    if (from < 1)
        from = 1;
    if (to > lines.Count())
        to = lines.Count();
    int added = 0;
    for (int i = from; i <= to && box.Count() < limit; ++i) {
        const std::string& line = lines.Line(i);
        // LB_FINDSTRINGEXACT ignores case; "present" means the same bytes.
        if (skipPresent) {
            bool present = false;
            for (int at = -1;;) {
                int found = box.FindExact(line, at);
                // The search wraps round to the top, so a hit at or before the last one means
                // there are no further matches; without this test the loop might never end.
                // Looking for "abc" with "ABC" at 2 and "abc" at 5 finds 2, rejects it, then
                // accepts 5.
                if (found < 0 || found <= at)
                    break;
                if (box.ItemText(found) == line) {
                    present = true;
                    break;
                }
                at = found;
            }
            if (present)
                continue;
        }
        // A negative answer means the box refused the item, so the rest is not tried.
        if (box.Add(line) < 0)
            break;
        ++added;
    }
    return added;
}

// Drawing stops before the box is emptied, so the user does not see it go blank. It stays off
// until ListThaw, which must follow on every path.
void ListFreeze(HWND list, bool empty)
{
    if (!list)
        return;
    fw::ListBox box(list);
    box.SetRedraw(false);
    if (empty)
        box.Clear();
}

void ListThaw(HWND list)
{
    if (!list)
        return;
    fw::ListBox(list).SetRedraw(true);
    // Switching drawing on does not show what changed meanwhile, so the whole list is invalidated
    // and painted now.
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
}

// The comparisons are strict, so a point on an item's edge hits nothing: with items at 0 to 16 and
// 16 to 32, y = 16 belongs to neither. With selectedOnly just the selected item is tested.
int ListItemAtPoint(HWND list, POINT client, bool selectedOnly)
{
    if (!list)
        return -1;
    fw::ListBox box(list);
    int count = box.Count();
    if (selectedOnly) {
        int sel = box.Selection();
        RECT r;
        if (sel >= 0 && box.ItemRect(sel, r) && client.x > r.left && client.x < r.right &&
            client.y > r.top && client.y < r.bottom)
            return sel;
        return -1;
    }
    // Items above the top index are scrolled out of view, and the walk ends once an item starts
    // below the client area.
    for (int i = box.TopIndex(); i >= 0 && i < count; ++i) {
        RECT r;
        if (!box.ItemRect(i, r))
            break;
        if (client.x > r.left && client.x < r.right && client.y > r.top && client.y < r.bottom)
            return i;
        RECT area;
        GetClientRect(list, &area);
        if (r.top > area.bottom)
            break;
    }
    return -1;
}

bool ListHasItems(HWND list)
{
    // The window test comes first, so a list already destroyed answers false without being asked
    // for its count.
    return WindowExists(list) && fw::ListBox(list).Count() > 0;
}
