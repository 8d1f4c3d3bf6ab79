#pragma once
// The arithmetic of window placement, apart from any window: rectangles are
// (left, top, right, bottom) in screen pixels. Portable, so that the rules
// are tested as tables natively. Values may come from settings files: every
// rule copes with inverted rectangles and extreme coordinates without
// overflow, and never clamps into an inverted range.
#include "util/Globals.h"

struct ScreenPoint {
    int x = 0, y = 0;
};

// width/height of a rectangle as 64-bit values (they may not fit an int).
long long RectWidth(const ScreenRect& r);
long long RectHeight(const ScreenRect& r);
// No area: width or height not above 0.
bool IsEmptyRect(const ScreenRect& r);
// The two overlap in an area (touching edges do not count).
bool RectsIntersect(const ScreenRect& a, const ScreenRect& b);
bool SameRect(const ScreenRect& a, const ScreenRect& b);
// The rectangle with its top-left at (x, y), its size kept.
ScreenRect MovedTo(const ScreenRect& r, long long x, long long y);

// Only when the bounds are at least the rectangle's size plus twice the
// margin in both directions: shifted left/up until right and bottom are
// within bounds less the margin, then right/down until left and top are
// (the top-left corner wins). Otherwise unchanged. True when it moved.
bool KeepInside(const ScreenRect& bounds, ScreenRect& rect, int margin);
// KeepInside of the usable screen area, margin 0.
bool KeepOnScreen(ScreenRect& rect);
// The margin clamped to 0 ... a quarter of the area's height; the size
// reduced to the area's size less the margin; then KeepOnScreen.
void FitOnScreen(ScreenRect& rect, int margin);
// Centred on the point, size kept, then KeepOnScreen.
void CentreAtPointer(ScreenRect& rect, ScreenPoint pointer);
// Moves rect off other (see the rule in Placement.h); the original comes
// back when no attempt clears it. True when rect ends up not intersecting.
bool MoveAway(ScreenRect& rect, const ScreenRect& other, int gap);
// For grid >= 2: left and top to the nearest multiple of the grid (a
// remainder above half the grid rounds up); size kept.
void SnapToGrid(ScreenRect& rect, int grid);

// 0.825 for w < 600 or w > 2500, else (500 + (w - 500) * 0.2) / w.
double ScreenFactor(int areaWidth);

// What SavePosition stores for a window rectangle: state 1 (minimised)
// gives an empty rectangle; state 2 (maximised) with both sides at least
// 70 shrinks it by 10 on each side.
ScreenRect SavedPosition(const ScreenRect& windowRect, int state);
// The window rectangle after RestorePosition, false for an empty saved
// rectangle (nothing to do).
bool RestoredPosition(const ScreenRect& windowRect, const ScreenRect& saved, ScreenRect& out);
// The rectangle SizeToScreen gives: a saved rectangle wider and higher than
// 100 that fits the area, kept on screen; otherwise fx x fy of the area
// (factors outside 0.1 ... 1 become 0.7) centred in the area.
ScreenRect SizedToScreen(double fx, double fy, const ScreenRect& saved);
// PlaceAndKeep's decision: rect kept on screen and, for grid >= 2, snapped.
// False when nothing needs to move.
bool KeptAndSnapped(ScreenRect& rect, int grid);
// FillBelow's child rectangle in the parent's client coordinates; false for
// size type 1 (the parent was minimised).
bool FillBelowRect(int sizeType, int width, int height, int top, int minWidth, int minHeight,
                   ScreenRect& out);

struct MinMaxValues {
    int minTrackWidth = 0, minTrackHeight = 0;
    int maxWidth = 0, maxHeight = 0;   // maximised size and maximum tracking size
    int maxLeft = 0, maxTop = 0;       // maximised position
};
// Minimum tracking size at least 20 x 20; the maximum limited to the area
// (a maximum of 0 or less means the area); the minimum never above the
// maximum.
MinMaxValues MinMaxFor(int minWidth, int minHeight, int maxWidth, int maxHeight);

// A child rectangle for "move control": at least 10 x 5, at most the area.
ScreenRect ControlRectWithin(const ScreenRect& rect);
// (characters x factor + 2) clamped to 50 ... half the client width (50
// when the client is narrower than 100).
int ListColumnWidth(int characters, int factor, int clientWidth);
