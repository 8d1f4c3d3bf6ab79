#pragma once
// Drawing primitives shared by the cell painter, the title bar, the window
// shapes and the free buttons. Windows header: include only from Windows
// sources (after framework/Win.h).
#include "framework/Win.h"
#include "render/PixelRect.h"

#include <cstdint>
#include <string>

inline RECT ToRect(const PixelRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }
inline PixelRect ToPixelRect(const RECT& r) { return PixelRect{r.left, r.top, r.right, r.bottom}; }

// The sixteen basic colours, which thin pen lines draw without dithering.
bool IsBasicColour(COLORREF colour);

// Text drawn in colour, with the shadow option first in shadowColour moved
// by (1, 0), (1, 1) or (2, 2) for font heights below 30, 30..39 and from 40.
// Formats above 512 are multi-line and centred vertically by measuring. A
// single-line caption wider than its rectangle is cut after the last whole
// character that fits, so no half glyph shows and a double-byte character
// is never split.
void DrawTextShadowed(HDC dc, const std::string& text, const RECT& rect, int format, int inset,
                      int offset, COLORREF colour, COLORREF shadowColour, int fontHeight, bool shadow);
void FillRectColour(HDC dc, const RECT& rect, int inset, COLORREF colour);
void FillRegionColour(HDC dc, HRGN region, COLORREF colour);
// A rounded rectangle (corner ellipse diameter x diameter) or an ellipse.
void FillRoundShape(HDC dc, bool rounded, int left, int top, int right, int bottom, int diameter,
                    COLORREF colour);
void DrawFrameLines(HDC dc, const RECT& rect, int inset, int width, int cornerCut, COLORREF colour);
void Draw3DEdge(HDC dc, const RECT& rect, int inset, int width, COLORREF topLeft, COLORREF bottomRight);

// 32-bit pixels in memory (the scratch canvas's), width per row, top row
// first. The fills below write there the pixels the dc versions above give
// (colours of 24 bits); a canvas's owner calls GdiFlush between drawing
// through its dc and writing its memory.
struct PixelCanvas {
    std::uint32_t* pixels;
    int width, height;
};
void FillRectColour(const PixelCanvas& canvas, const RECT& rect, int inset, COLORREF colour);
void DrawFrameLines(const PixelCanvas& canvas, const RECT& rect, int inset, int width, int cornerCut,
                    COLORREF colour);
// false, with nothing drawn, for the wide edges (5 pixels and more), which
// only the dc version draws.
bool Draw3DEdge(const PixelCanvas& canvas, const RECT& rect, int inset, int width, COLORREF topLeft,
                COLORREF bottomRight);
// Width and height of the text in the dc's font; 32 x 16 when it cannot be
// measured.
SIZE TextExtent(HDC dc, const std::string& text);
// A bitmap of the window's client area within source, stretched to size,
// optionally inverted and framed in black. The caller owns it.
HBITMAP SnapshotRect(HWND window, const RECT& source, SIZE size, bool invert, bool blackFrame);
// A one-bit bitmap, white inside the region and black outside (the reverse
// when inverted). Refused (null) below 5 or above 20000 pixels a side.
HBITMAP MaskFromRegion(HWND window, int width, int height, HRGN region, bool inverted);
