#pragma once
// Window outlines that are not rectangles. WindowShape keeps the region of a
// free button's window (rounded rectangle, ellipse, capsule, pennant or
// hexagon) and the regions that paint its face, its two 3D bands and its
// frame, rebuilt only when the size or the style changes. The button
// outline regions give the shape of a panel's cells (the current-button
// frame and the drag picture's mask). Windows header.
#include "framework/Win.h"
#include "framework/Gdi.h"

class CellGrid;

// The region of the shape for a client size (both raised to at least 10);
// shape 0 rectangle, 1 ellipse, 2 rounded rectangle with corner diameter
// min(w, h) / cornerDivisor (at least 2), 3 capsule, 4 pennant (sizeKind
// below 4) or hexagon. The caller owns it.
HRGN CreateShapeRegion(int shape, int sizeKind, int cornerDivisor, int width, int height);

class WindowShape {
public:
    WindowShape() = default;
    ~WindowShape() = default;
    WindowShape(const WindowShape&) = delete;
    WindowShape& operator=(const WindowShape&) = delete;

    // Shapes outside 0..4 are stored as 0; frameWidth is kept in 0..2 and
    // relief (0 flat, 1 raised, 2 sunken) in 0..2. Marks the regions dirty
    // only when something changed.
    void SetStyle(int shape, int sizeKind, int frameWidth, int relief, int spare);
    bool Rebuild(HWND window, int width, int height);
    // Rebuilds for the client size and sets the window region when dirty.
    void Apply(HWND window);
    void OnSize(HWND window, bool minimised);
    void Paint(HWND window, HDC dc, COLORREF face, bool useHighlight, COLORREF highlightFrame,
               COLORREF frameColour);
    // type 1 or 2 frames with colourA, others with colourB.
    void DrawFrameOnly(int type, HWND window, bool minimised, COLORREF colourA, COLORREF colourB);
    // A new region equal to the outline; the caller owns it.
    HRGN CopyOuter(HWND window);
    void Release(HWND window);

    int Shape() const { return shape_; }
    bool Dirty() const { return dirty_; }
    int BandWidth() const { return relief_ == 0 ? frameWidth_ + 1 : frameWidth_ + 3; }
    HRGN Outer() const { return outer_; }
    HRGN TopLeftBand() const { return topLeftBand_; }
    HRGN BottomRightBand() const { return bottomRightBand_; }

    int cornerDivisor = 3;

private:
    bool EnsureBuilt(HWND window);
    void DropRegions();

    fw::Region windowRegion_;
    fw::Region outer_, inner_, topLeftBand_, bottomRightBand_;
    bool dirty_ = false;
    bool built_ = false;
    int shape_ = 2;
    int sizeKind_ = 2;
    int frameWidth_ = 2;
    int relief_ = 1;
    int spare_ = 0;
};

// The outline of one cell of a button part at the origin: its shape
// (rectangle, ellipse or rounded rectangle with the part's corner
// percent), one pixel larger to the right and bottom for the round shapes
// as they are painted, and with a drop shadow the shadow's shape too. The
// caller owns it; null for an empty cell.
HRGN CreateCellOutlineRegion(const CellGrid& part, int cellWidth, int cellHeight);
