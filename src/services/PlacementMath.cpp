/*
 * Works out where windows and child controls go and how large they are, using plain numbers and no
 * window handles. Sizes and shifted edges are computed as 64-bit values, and Make turns them back
 * into int rectangles. KeepInside holds the shifting rule; KeepOnScreen applies it to the global
 * ScreenArea, and the centring, move-away, restore and snap functions build on that. ScreenArea is
 * only read here, so it has to be refreshed before these calls for the results to match the
 * current screen.
 */
#include "services/PlacementMath.h"

#include "util/Numbers.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

int ToInt(long long v)
{
    return ClampInt(v, INT_MIN, INT_MAX);
}

// The widest int rectangle measures 4294967295, which puts the upper limit for left exactly at
// INT_MIN, so the clamp range does not invert for any size taken from a ScreenRect. With width
// 100, a left of 2147483600 becomes 2147483547 and right lands on INT_MAX.
ScreenRect Make(long long left, long long top, long long width, long long height)
{
    // Keeps the size whole when the position would push an edge past the
    // int range: the rectangle moves back inside instead of shrinking.
    left = Clamp(left, INT_MIN, (long long)INT_MAX - std::max(0LL, width));
    top = Clamp(top, INT_MIN, (long long)INT_MAX - std::max(0LL, height));
    return ScreenRect{ToInt(left), ToInt(top), ToInt(left + width), ToInt(top + height)};
}

} // namespace

long long RectWidth(const ScreenRect& r)
{
    return (long long)r.right - r.left;
}

long long RectHeight(const ScreenRect& r)
{
    return (long long)r.bottom - r.top;
}

bool IsEmptyRect(const ScreenRect& r)
{
    return RectWidth(r) <= 0 || RectHeight(r) <= 0;
}

bool RectsIntersect(const ScreenRect& a, const ScreenRect& b)
{
    if (IsEmptyRect(a) || IsEmptyRect(b))
        return false;
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

bool SameRect(const ScreenRect& a, const ScreenRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

ScreenRect MovedTo(const ScreenRect& r, long long x, long long y)
{
    return Make(x, y, RectWidth(r), RectHeight(r));
}

bool KeepInside(const ScreenRect& bounds, ScreenRect& rect, int margin)
{
    long long m = std::max(0, margin);
    long long w = RectWidth(rect), h = RectHeight(rect);
    // This test is what lets the later left/top correction stand without a second look at right
    // and bottom: once the size plus both margins fits, aligning to the near edge cannot push the
    // far edge out.
    if (RectWidth(bounds) < w + 2 * m || RectHeight(bounds) < h + 2 * m)
        return false;
    long long left = rect.left, top = rect.top;
    // With bounds 0 to 1000, margin 10 and width 300, a left of 900 would end at 1200, so it
    // becomes 690.
    if (left + w > bounds.right - m)
        left = bounds.right - m - w;
    if (top + h > bounds.bottom - m)
        top = bounds.bottom - m - h;
    if (left < bounds.left + m)
        left = bounds.left + m;
    if (top < bounds.top + m)
        top = bounds.top + m;
    ScreenRect moved = Make(left, top, w, h);
    bool changed = !SameRect(moved, rect);
    rect = moved;
    return changed;
}

bool KeepOnScreen(ScreenRect& rect)
{
    return KeepInside(ScreenArea.rect, rect, 0);
}

void FitOnScreen(ScreenRect& rect, int margin)
{
    long long areaW = ScreenArea.width, areaH = ScreenArea.height;
    // The margin comes off each dimension once, not once per side. In a 1920 x 1080 area a margin
    // of 500 is cut to 270, which limits the size to 1650 x 810.
    long long m = Clamp(margin, 0, areaH / 4);
    long long w = RectWidth(rect), h = RectHeight(rect);
    if (w > areaW - m)
        w = areaW - m;
    if (h > areaH - m)
        h = areaH - m;
    // An inverted rectangle keeps its (negative) size: only the right and
    // bottom edges are ever reduced.
    rect = Make(rect.left, rect.top, w, h);
    KeepInside(ScreenArea.rect, rect, 0);
}

void CentreAtPointer(ScreenRect& rect, ScreenPoint pointer)
{
    long long w = RectWidth(rect), h = RectHeight(rect);
    // Halves are truncated, so an odd size has its extra pixel right of or below the pointer:
    // width 101 runs from x - 50 to x + 51.
    rect = Make(pointer.x - w / 2, pointer.y - h / 2, w, h);
    KeepOnScreen(rect);
}

bool MoveAway(ScreenRect& rect, const ScreenRect& other, int gap)
{
    if (!RectsIntersect(rect, other))
        return true;
    const ScreenRect original = rect;
    long long w = RectWidth(rect), h = RectHeight(rect);
    ScreenRect r = rect;
    // The overlap test follows KeepOnScreen because the shift back onto the screen can push a
    // candidate over other again. r keeps the latest candidate even when it fails.
    auto apart = [&](ScreenRect candidate) {
        KeepOnScreen(candidate);
        r = candidate;
        return !RectsIntersect(r, other);
    };
    // Tries right, below, above, then left, stopping at the first that clears. The third attempt
    // takes r.left as the second left it, already shifted onto the screen, while the fourth
    // returns to the original top.
    if (apart(Make((long long)other.right + gap, r.top, w, h)) ||
        apart(Make(other.left, (long long)other.bottom + gap, w, h)) ||
        apart(Make(r.left, (long long)other.top - gap - h, w, h)) ||
        apart(Make((long long)other.left - gap - w, original.top, w, h))) {
        rect = r;
        return true;
    }
    rect = original;
    return false;
}

void SnapToGrid(ScreenRect& rect, int grid)
{
    if (grid < 2)
        return;
    auto snap = [grid](long long v) {
        // The second modulo keeps the remainder non-negative for coordinates left of or above
        // zero: -7 on a grid of 10 gives 3, so down is -10 and the result is -10. An exact half
        // goes down.
        long long rest = ((v % grid) + grid) % grid;
        long long down = v - rest;
        return rest * 2 > grid ? down + grid : down;
    };
    rect = Make(snap(rect.left), snap(rect.top), RectWidth(rect), RectHeight(rect));
}

double ScreenFactor(int areaWidth)
{
    // Besides choosing the fixed factor, this keeps zero out of the division below. A width of
    // 1000 gives 600 / 1000 = 0.6.
    if (areaWidth < 600 || areaWidth > 2500)
        return 0.825;
    return (500.0 + (areaWidth - 500) * 0.2) / areaWidth;
}

ScreenRect SavedPosition(const ScreenRect& windowRect, int state)
{
    if (state == 1)
        return ScreenRect{0, 0, 0, 0};
    // The minimum of 70 leaves at least 50 after both insets, and also means that the int
    // additions cannot overflow.
    if (state == 2 && RectWidth(windowRect) >= 2 * 10 + 50 && RectHeight(windowRect) >= 2 * 10 + 50)
        return ScreenRect{windowRect.left + 10, windowRect.top + 10, windowRect.right - 10,
                          windowRect.bottom - 10};
    return windowRect;
}

bool RestoredPosition(const ScreenRect& windowRect, const ScreenRect& saved, ScreenRect& out)
{
    if (IsEmptyRect(saved))
        return false;
    // Only the saved corner is used; the size stays that of windowRect.
    out = MovedTo(windowRect, saved.left, saved.top);
    KeepOnScreen(out);
    return true;
}

ScreenRect SizedToScreen(double fx, double fy, const ScreenRect& saved)
{
    long long areaW = ScreenArea.width, areaH = ScreenArea.height;
    long long w = RectWidth(saved), h = RectHeight(saved);
    if (w > 100 && h > 100 && w <= areaW && h <= areaH) {
        ScreenRect r = saved;
        KeepOnScreen(r);
        return r;
    }
    // NaN fails both comparisons and so becomes 0.7 as well.
    if (!(fx >= 0.1 && fx <= 1.0))
        fx = 0.7;
    if (!(fy >= 0.1 && fy <= 1.0))
        fy = 0.7;
    w = (long long)(fx * (double)areaW);
    h = (long long)(fy * (double)areaH);
    return Make(ScreenArea.rect.left + (areaW - w) / 2, ScreenArea.rect.top + (areaH - h) / 2, w, h);
}

bool KeptAndSnapped(ScreenRect& rect, int grid)
{
    bool moved = KeepOnScreen(rect);
    if (!moved && grid < 2)
        return false;
    // Taken after the shift onto the screen, so the comparison sees snapping alone; moved has to
    // be combined with it to report either change.
    ScreenRect before = rect;
    SnapToGrid(rect, grid);
    return moved || !SameRect(before, rect);
}

bool FillBelowRect(int sizeType, int width, int height, int top, int minWidth, int minHeight,
                   ScreenRect& out)
{
    if (sizeType == 1)
        return false;
    long long w = std::max({(long long)width, (long long)minWidth, 100LL});
    // The floors win over the remaining space: height 60 with top 40 leaves 20, which is raised to
    // at least 50.
    long long h = std::max({(long long)height - std::min(top, 200), (long long)minHeight, 50LL});
    out = Make(0, top, w, h);
    return true;
}

MinMaxValues MinMaxFor(int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    MinMaxValues v;
    long long areaW = ScreenArea.width, areaH = ScreenArea.height;
    long long maxW = maxWidth > 0 ? std::min<long long>(maxWidth, areaW) : areaW;
    long long maxH = maxHeight > 0 ? std::min<long long>(maxHeight, areaH) : areaH;
    long long minW = std::max(20, minWidth), minH = std::max(20, minHeight);
    v.maxWidth = ToInt(maxW);
    v.maxHeight = ToInt(maxH);
    // The maximum is settled first and then caps the minimum: in an area 1920 wide, minWidth 800
    // with maxWidth 640 gives 640 for both.
    v.minTrackWidth = ToInt(std::min(minW, maxW));
    v.minTrackHeight = ToInt(std::min(minH, maxH));
    v.maxLeft = ToInt((areaW - maxW) / 2);
    v.maxTop = ToInt((areaH - maxH) / 2);
    return v;
}

ScreenRect ControlRectWithin(const ScreenRect& rect)
{
    // Only the size is limited; the position is not pulled onto the screen.
    long long w = Clamp(RectWidth(rect), 10, ScreenArea.width);
    long long h = Clamp(RectHeight(rect), 5, ScreenArea.height);
    return Make(rect.left, rect.top, w, h);
}

int ListColumnWidth(int characters, int factor, int clientWidth)
{
    // Widened before multiplying, so large int factors cannot overflow. 20 characters at 8 give
    // 162, which a client width of 300 cuts to 150.
    long long width = (long long)characters * factor + 2;
    return ToInt(Clamp(width, 50, clientWidth / 2));
}
