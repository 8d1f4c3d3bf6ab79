/*
 * Paints captions, solid rectangles, frames and raised or sunken edges, and builds bitmaps from
 * window contents or regions. The geometry of fills, frames and thin edges is written once, in
 * templates that need only an object with Colour and Fill: SolidFill paints through a dc,
 * MemoryFill writes into a PixelCanvas, and both receive the same rectangles. Colour has to be set
 * before Fill, as the object keeps the current colour between calls. Round shapes and edges of 5
 * pixels or more are painted as regions and so need a dc. The bitmap builders hand a raw handle to
 * their caller.
 */
#include "framework/Win.h"

#include "render/Drawing.h"

#include "framework/Gdi.h"
#include "framework/Text.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>

// Compares only the low 24 bits, so flags in the top byte of a COLORREF do not matter. FrameLines
// uses the answer to choose between two ways of drawing a thin frame.
bool IsBasicColour(COLORREF c) {
    static const COLORREF basic[] = {0x000000, 0x000080, 0x0000FF, 0x008000, 0x008080, 0x00FF00,
                                     0x00FFFF, 0x800000, 0x800080, 0x808000, 0x808080, 0xC0C0C0,
                                     0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    return std::find(std::begin(basic), std::end(basic), c & 0xFFFFFF) != std::end(basic);
}

namespace {

// The number of leading characters of text that fit into width pixels.
int CharsThatFit(HDC dc, const std::wstring& text, int width) {
    int fit = 0;
    SIZE size;
    if (width <= 0) return 0;
    // When measuring fails the whole length is returned, so the caller leaves the text uncut
    // instead of losing it.
    if (!GetTextExtentExPointW(dc, text.c_str(), static_cast<int>(text.size()), width, &fit, nullptr, &size))
        return static_cast<int>(text.size());
    return fit;
}

// Solid fills through the dc's own brush: no brush object is made per fill,
// which matters for the thousands of small bands of a full repaint.
class SolidFill {
public:
    // Selects the stock DC_BRUSH and remembers the dc's previous brush and brush colour; the
    // destructor puts both back. The dc must therefore outlive this object.
    explicit SolidFill(HDC dc) : dc_(dc) {
        old_ = SelectObject(dc, GetStockObject(DC_BRUSH));
        oldColour_ = GetDCBrushColor(dc);
    }
    ~SolidFill() {
        SetDCBrushColor(dc_, oldColour_);
        if (old_) SelectObject(dc_, old_);
    }
    void Colour(COLORREF c) { SetDCBrushColor(dc_, c); }
    void Fill(int left, int top, int width, int height) {
        if (width > 0 && height > 0) PatBlt(dc_, left, top, width, height, PATCOPY);
    }

private:
    HDC dc_;
    HGDIOBJ old_;
    COLORREF oldColour_;
};

// The same fills written straight into 32-bit pixels, as the system fills
// them: clipped to the pixels, each 0x00RRGGBB.
class MemoryFill {
public:
    explicit MemoryFill(const PixelCanvas& canvas) : c_(canvas) {}
    // A COLORREF holds red in its low byte while the pixels hold blue there, so the outer bytes
    // change places: 0x0000FF (red) becomes 0xFF0000. The top byte ends as 0.
    void Colour(COLORREF c) { pixel_ = (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF); }
    void Fill(int left, int top, int width, int height) {
        if (width <= 0 || height <= 0) return;
        // The edges are computed in 64 bits so that left + width cannot overflow. With left -3 and
        // width 10, l is 0 and r is 7, so the part off the canvas is dropped and not shifted in.
        const long long l = std::max<long long>(left, 0), t = std::max<long long>(top, 0);
        const long long r = std::min<long long>((long long)left + width, c_.width);
        const long long b = std::min<long long>((long long)top + height, c_.height);
        if (l >= r || t >= b) return;   // wholly off the pixels
        for (long long y = t; y < b; ++y) std::fill(c_.pixels + y * c_.width + l, c_.pixels + y * c_.width + r, pixel_);
    }

private:
    // Held by reference: the canvas must live as long as the fill. Rows are taken to follow each
    // other without padding, width pixels apart.
    const PixelCanvas& c_;
    std::uint32_t pixel_ = 0;
};

// Shrinks the rectangle by inset on all four sides and paints nothing when no area is left: 10 x
// 10 with inset 3 fills 4 x 4, with inset 5 nothing.
template <class Fill>
void FillInset(Fill& fill, const RECT& rect, int inset, COLORREF colour) {
    RECT r{rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset};
    if (r.right <= r.left || r.bottom <= r.top) return;
    fill.Colour(colour);
    fill.Fill(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Draws the four sides of a frame, with cut leaving that many pixels open at both ends of each
// side. A cut too large for the side gives a length of zero or less, which Fill ignores.
template <class Fill>
void FrameLines(Fill& fill, const RECT& r, int width, int cut, COLORREF colour) {
    fill.Colour(colour);
    if (IsBasicColour(colour) && width < 5) {
        // One-pixel lines as the pen draws them (each ends one pixel short).
        for (int t = 0; t < width; ++t) {
            // For a rectangle from 0 to 10 with cut 0 this covers x 0 to 8, and the right-hand
            // column supplies x 9. With cut 2 it covers 2 to 6, one pixel less than the band form
            // below, which covers 2 to 7.
            fill.Fill(r.left + cut, r.top + t, r.right - 1 - cut - (r.left + cut), 1);
            fill.Fill(r.left + cut, r.bottom - 1 - t, r.right - 1 - cut - (r.left + cut), 1);
            fill.Fill(r.left + t, r.top + cut, 1, r.bottom - cut - (r.top + cut));
            fill.Fill(r.right - 1 - t, r.top + cut, 1, r.bottom - cut - (r.top + cut));
        }
        return;
    }
    fill.Fill(r.left + cut, r.top, r.right - r.left - 2 * cut, width);
    fill.Fill(r.left + cut, r.bottom - width, r.right - r.left - 2 * cut, width);
    fill.Fill(r.left, r.top + cut, width, r.bottom - r.top - 2 * cut);
    fill.Fill(r.right - width, r.top + cut, width, r.bottom - r.top - 2 * cut);
}

// Ring by ring as pen lines draw them: the top-right and bottom-left corner
// pixels belong to the top-left colour. Thin edges in other colours are
// filled the same way; on the displays of today neither dithers.
template <class Fill>
void ThinEdge(Fill& fill, const RECT& r, int width, COLORREF topLeft, COLORREF bottomRight) {
    const int R = r.right - 1, Bm = r.bottom - 1;
    for (int t = 0; t < width; ++t) {
        fill.Colour(topLeft);
        // The four fills of a ring meet without overlapping. For a 4 x 4 rectangle and t = 0, the
        // top row takes x 1 to 3, the left column y 0 to 3, the right column y 1 to 2 and the
        // bottom row x 1 to 3: 12 pixels, each painted once.
        fill.Fill(r.left + t + 1, r.top + t, R - t - (r.left + t), 1);
        fill.Fill(r.left + t, r.top + t, 1, Bm - t - (r.top + t) + 1);
        fill.Colour(bottomRight);
        fill.Fill(R - t, r.top + t + 1, 1, Bm - t - 1 - (r.top + t + 1) + 1);
        fill.Fill(r.left + t + 1, Bm - t, R - t - (r.left + t), 1);
    }
}

}  // namespace

// Draws with the font already selected in the dc; fontHeight only sets the shadow's distance. On
// return the background mode is restored, but the text colour stays at colour.
void DrawTextShadowed(HDC dc, const std::string& text, const RECT& rect, int format, int inset, int offset,
                      COLORREF colour, COLORREF shadowColour, int fontHeight, bool shadow) {
    if (text.empty()) return;
    std::wstring wide = fw::Wide(text);
    if (wide.empty()) return;
    int v = 0;
    // For these formats the text is measured first and centred vertically by hand. A rectangle 40
    // high with text 16 high gives (40 - 16 - 4) / 2 = 10, then v = 8, so the text starts 10 below
    // the top before offset is added. Text too tall gives v = 0 and starts near the top.
    if (format > 512) {
        RECT m{rect.left + inset, rect.top + 2, rect.right - inset, rect.bottom - 2};
        int textHeight = DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &m,
                                   static_cast<UINT>(format) | DT_CALCRECT);
        v = (rect.bottom - rect.top - textHeight - 4) / 2;
        v = v > 1 ? v - 2 : 0;
    }
    RECT r{rect.left + inset + offset, rect.top + v + offset + 2, rect.right - inset + offset,
           rect.bottom - v - 2 + offset};
    if (r.right <= r.left || r.bottom <= r.top) return;
    UINT f = static_cast<UINT>(format);
    if ((f & DT_SINGLELINE) && !(f & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))) {
        // Cut the caption at a character boundary rather than letting the
        // rectangle clip a glyph in half (centred text would lose both ends).
        int fit = CharsThatFit(dc, wide, r.right - r.left);
        if (fit < static_cast<int>(wide.size())) {
            wide.resize(static_cast<size_t>(std::max(fit, 0)));
            // The shortened text nearly fills the width, so it is set flush left to keep its
            // beginning in place.
            f = (f & ~static_cast<UINT>(DT_CENTER | DT_RIGHT)) | DT_LEFT;
            if (wide.empty()) return;
        }
    }
    // Ampersands are drawn as they stand and do not underline the next letter.
    f |= DT_NOPREFIX;
    const int old = SetBkMode(dc, TRANSPARENT);
    if (shadow) {
        // The height may be negative, as font heights often are, hence abs. Below 30 the shadow
        // moves 1 right only, from 30 to 39 it moves 1 right and 1 down, from 40 on 2 both ways.
        // It is drawn first so that the text covers it.
        int h = std::abs(fontHeight);
        int dx = h < 30 ? 1 : (h < 40 ? 1 : 2);
        int dy = h < 30 ? 0 : (h < 40 ? 1 : 2);
        RECT s = r;
        OffsetRect(&s, dx, dy);
        SetTextColor(dc, shadowColour);
        DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &s, f);
    }
    SetTextColor(dc, colour);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r, f);
    SetBkMode(dc, old);
}

void FillRectColour(HDC dc, const RECT& rect, int inset, COLORREF colour) {
    RECT r{rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset};
    // FillInset makes the same test; making it here too spares an empty rectangle the brush
    // selection.
    if (r.right <= r.left || r.bottom <= r.top) return;
    SolidFill fill(dc);
    FillInset(fill, rect, inset, colour);
}

void FillRectColour(const PixelCanvas& canvas, const RECT& rect, int inset, COLORREF colour) {
    MemoryFill fill(canvas);
    FillInset(fill, rect, inset, colour);
}

void FillRegionColour(HDC dc, HRGN region, COLORREF colour) {
    // A null region paints nothing, so a caller can pass on the result of a failed region
    // creation.
    if (!region) return;
    // Painting the region itself clips to it; the dc's clip stays as it was.
    SolidFill fill(dc);
    fill.Colour(colour);
    PaintRgn(dc, region);
}

// With rounded false the shape is the ellipse that fits the bounds, and diameter is ignored.
void FillRoundShape(HDC dc, bool rounded, int left, int top, int right, int bottom, int diameter,
                    COLORREF colour) {
    if (right <= left || bottom <= top) return;
    fw::Region region(rounded ? CreateRoundRectRgn(left, top, right, bottom, diameter, diameter)
                              : CreateEllipticRgn(left, top, right, bottom));
    FillRegionColour(dc, region, colour);
}

void DrawFrameLines(HDC dc, const RECT& rect, int inset, int width, int cut, COLORREF colour) {
    if (width <= 0) return;
    RECT r{rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset};
    // Both opposite sides must fit: width 3 needs at least 6 pixels each way, and at exactly 6 the
    // sides touch and leave no interior.
    if (r.right - r.left < 2 * width || r.bottom - r.top < 2 * width) return;
    SolidFill fill(dc);
    FrameLines(fill, r, width, cut, colour);
}

void DrawFrameLines(const PixelCanvas& canvas, const RECT& rect, int inset, int width, int cut, COLORREF colour) {
    if (width <= 0) return;
    RECT r{rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset};
    if (r.right - r.left < 2 * width || r.bottom - r.top < 2 * width) return;
    MemoryFill fill(canvas);
    FrameLines(fill, r, width, cut, colour);
}

void Draw3DEdge(HDC dc, const RECT& rect, int inset, int width, COLORREF topLeft, COLORREF bottomRight) {
    if (width <= 0) return;
    RECT r{rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset};
    if (r.right - r.left < 2 * width || r.bottom - r.top < 2 * width) return;
    if (width < 5) {
        SolidFill fill(dc);
        ThinEdge(fill, r, width, topLeft, bottomRight);
        return;
    }
    // Trapezoids with mitred corners; polygon regions cover exactly the
    // pixels inside, which filled polygons with a null pen do not.
    const int l = r.left, t = r.top, rr = r.right, b = r.bottom, w = width;
    const POINT top[4] = {{l, t}, {rr, t}, {rr - w, t + w}, {l + w, t + w}};
    const POINT left[4] = {{l, t}, {l + w, t + w}, {l + w, b - w}, {l, b}};
    const POINT bottom[4] = {{l, b}, {l + w, b - w}, {rr - w, b - w}, {rr, b}};
    const POINT right[4] = {{rr, t}, {rr, b}, {rr - w, b - w}, {rr - w, t + w}};
    fw::Region a(CreatePolygonRgn(top, 4, ALTERNATE)), c(CreatePolygonRgn(left, 4, ALTERNATE));
    fw::Region d(CreatePolygonRgn(bottom, 4, ALTERNATE)), e(CreatePolygonRgn(right, 4, ALTERNATE));
    // The bottom and right go first, so any pixel shared along a mitre ends in the top-left
    // colour, as the mixed corners do in ThinEdge.
    FillRegionColour(dc, d, bottomRight);
    FillRegionColour(dc, e, bottomRight);
    FillRegionColour(dc, a, topLeft);
    FillRegionColour(dc, c, topLeft);
}

// False means that nothing was drawn and the caller must use the dc form. True also covers a width
// of zero or less and a rectangle too small for the edge, where there is nothing to draw.
bool Draw3DEdge(const PixelCanvas& canvas, const RECT& rect, int inset, int width, COLORREF topLeft,
                COLORREF bottomRight) {
    if (width <= 0) return true;
    RECT r{rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset};
    if (r.right - r.left < 2 * width || r.bottom - r.top < 2 * width) return true;
    if (width >= 5) return false;   // mitred trapezoids: through a dc
    MemoryFill fill(canvas);
    ThinEdge(fill, r, width, topLeft, bottomRight);
    return true;
}

SIZE TextExtent(HDC dc, const std::string& text) {
    // This default size is returned for empty text, a missing dc or a failed measurement, so
    // callers never get an unset size.
    SIZE size{32, 16};
    std::wstring wide = fw::Wide(text);
    if (!dc || wide.empty()) return size;
    SIZE measured;
    if (GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &measured)) size = measured;
    return size;
}

// Copies source from the window's dc, stretched or shrunk to size, into a new bitmap that the
// caller must delete. Null is returned when a side is outside 1 to 4000 or a dc or the bitmap
// cannot be made.
HBITMAP SnapshotRect(HWND window, const RECT& source, SIZE size, bool invert, bool blackFrame) {
    if (size.cx <= 0 || size.cy <= 0 || size.cx > 4000 || size.cy > 4000) return nullptr;
    fw::ScopedGetDC windowDc(window);
    if (!windowDc) return nullptr;
    fw::MemDC mem(windowDc);
    fw::Bitmap bitmap;
    // The bitmap is made compatible with the window's dc, because a fresh memory dc holds a
    // monochrome bitmap and would give a monochrome result.
    if (!mem || !bitmap.CreateCompatible(windowDc, size.cx, size.cy)) return nullptr;
    {
        // The inner block ends the selection before the handle is released, since a bitmap still
        // selected in a dc cannot be selected into another or deleted.
        fw::SelectGuard select(mem, bitmap);
        SetStretchBltMode(mem, COLORONCOLOR);
        StretchBlt(mem, 0, 0, size.cx, size.cy, windowDc, source.left, source.top, source.right - source.left,
                   source.bottom - source.top, invert ? NOTSRCCOPY : SRCCOPY);
        // Framed after the copy, so the border stays black even when the picture is inverted.
        if (blackFrame) {
            RECT all{0, 0, size.cx, size.cy};
            FrameRect(mem, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
    }
    return bitmap.Release();
}

// Builds a one-bit mask, white inside the region and black outside, or the reverse when inverted.
// A null region leaves the background colour throughout. The caller must delete the bitmap; sides
// outside 5 to 20000 give null.
HBITMAP MaskFromRegion(HWND window, int width, int height, HRGN region, bool inverted) {
    if (width < 5 || height < 5 || width > 20000 || height > 20000) return nullptr;
    fw::ScopedGetDC windowDc(window);
    fw::MemDC mem(windowDc);
    fw::Bitmap bitmap(CreateBitmap(width, height, 1, 1, nullptr));
    if (!mem || !bitmap) return nullptr;
    {
        fw::SelectGuard select(mem, bitmap);
        RECT all{0, 0, width, height};
        FillRect(mem, &all, static_cast<HBRUSH>(GetStockObject(inverted ? WHITE_BRUSH : BLACK_BRUSH)));
        if (region) FillRgn(mem, region, static_cast<HBRUSH>(GetStockObject(inverted ? BLACK_BRUSH : WHITE_BRUSH)));
    }
    return bitmap.Release();
}
