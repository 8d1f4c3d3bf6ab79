#pragma once
// Dragging between and of the program's windows: arming a possible drag on
// a press, deciding when the pointer has moved far enough, dragging a
// translucent picture (image-list drag) or an outline of the pressed item,
// the drop record handed back to the caller, the border zones of resizable
// windows and the rubber-band loops that move or resize a window. What a
// drop means is the caller's business. Only one drag runs at a time.
//
// The loops run modally inside the current message handler and take only
// mouse messages from the queue (their coordinates come from the messages,
// in the window's client coordinates); losing the mouse capture ends a loop
// as if the button had been released.
//
// Portable header: windows, icons and bitmaps are opaque handles.
#include "render/PixelRect.h"

constexpr int kDragLeftButton = 1;
constexpr int kDragRightButton = 2;
constexpr int kDropAnywhere = 0;
constexpr int kDropInsideParent = 1;
constexpr int kDropOutsideParent = 2;

struct DropRecord {
    void* window = nullptr;   // the window under the pointer at the drop
    int x = 0, y = 0;         // the drop point in that window's client coordinates
    PixelRect item;           // the dropped item: drop point - hot spot, item size
};

// Refused while pending is 1, without a window, with the point outside the
// window or the item, a threshold outside 0..10 or a button other than 1
// or 2. On success pending becomes 1. limit (screen coordinates) may be null.
bool ArmDrag(int& pending, void* window, int mouseButton, int dropMode, int x, int y,
             const PixelRect& item, const PixelRect* limit, int dx, int dy);
// On every mouse move: true once the pointer moved dx or dy from the press
// while staying inside the item. After 20 moves without that, or when the
// pointer leaves the item, the tracker disarms and pending becomes 0.
bool DragStarts(int& pending, void* window, int mouseButton, int x, int y);
// The tracker's pending flag is cleared and nothing is armed any more.
void CancelDrag(int& pending);

// The drag picture: a snapshot of the item (default), an icon (32 x 32), a
// given bitmap (32 x 32) or a rectangle of the given size centred on the
// point.
struct DragPicture {
    enum Kind { Snapshot, Icon, Bitmap, Rectangle } kind = Snapshot;
    void* handle = nullptr;    // the icon or bitmap; not owned
    int width = 0, height = 0; // for Rectangle
};
// After DragStarts said true. maskColour < 0: none; maskBitmap: a mask
// (for panel buttons the outline of the button) or null. False when the
// drag could not run (no picture, too small or too large) or the drop was
// refused by the drop mode.
bool ImageDrag(void* window, int mouseButton, int x, int y, const DragPicture& picture, long maskColour,
               void* maskBitmap, DropRecord& drop);
// The same with an outline of the item rectangle, kept inside the limit.
bool OutlineDrag(void* window, int mouseButton, int x, int y, DropRecord& drop);
// For list boxes: arming already done by the caller; drags the item with a
// snapshot (useImage) or an outline, and refuses a drop whose rectangle
// overlaps the list's own.
bool ListDrag(int& pending, void* listWindow, int mouseButton, int x, int y, int itemIndex, bool useImage,
              DropRecord& drop);

// The rubber band: moves (or, with resize, sizes from the bottom-right
// corner) the outline of start (screen coordinates) from the pressed point
// (client coordinates) until the starting button is released. Minimum size
// 10 x 10 unless larger values are given, maximum the usable screen area
// unless values of 10 or more are given, thickness 1..4. The result is the
// last rectangle; empty when the loop could not run.
PixelRect OutlineMoveOrResize(void* window, int mouseButton, const PixelRect* limit, const PixelRect& start,
                              int x, int y, bool resize, int thickness, int minWidth, int minHeight,
                              int maxWidth, int maxHeight);
// True when rect differs from the window's rectangle: with threshold 0 any
// difference; otherwise some edge must differ by at least |threshold|.
bool RectChanged(void* window, const PixelRect& rect, int threshold);

// The border zones of one resizable window: 1 top-left, 2 top, 3 top-right,
// 4 right, 5 bottom-right, 6 bottom, 7 bottom-left, 8 left, 0 none.
class BorderZones {
public:
    // Reads the window's size; depth 1..100, corner at most a third of the
    // smaller side, threshold 1..100, thickness 1..10.
    void Build(void* window, int depth, int corner, int threshold, int thickness, int minWidth,
               int minHeight, int maxWidth, int maxHeight);
    // The same from a size, without a window.
    void BuildForSize(int width, int height, int depth, int corner, int threshold, int thickness,
                      int minWidth, int minHeight, int maxWidth, int maxHeight);
    int ZoneAt(int x, int y) const;
    void SetZoneCursor(int x, int y) const;
    // 0 not in a zone, 1 unchanged, 2 changed; out is the final rectangle.
    int ResizeByZone(void* window, int x, int y, PixelRect& out) const;
    // One step of the resize loop: the rectangle for the pointer at
    // (screenX, screenY) when dragging zone from start with the pointer's
    // offset (offsetX, offsetY) from the dragged corner or edges.
    PixelRect ResizedRect(int zone, const PixelRect& start, int screenX, int screenY, int offsetX,
                          int offsetY) const;

    int width = 0, height = 0;
    int depth = 4, corner = 16, threshold = 1, thickness = 2;
    int minWidth = 12, minHeight = 12, maxWidth = 0, maxHeight = 0;
};
