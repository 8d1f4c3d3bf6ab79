/*
 * Builds GDI regions for shaped button windows and uses them both to clip the window and to paint
 * it. SetStyle and OnSize mark the cached regions dirty; Apply reads the client size, lets Rebuild
 * create the outline and the bands cut from it, and hands the window a copy. Paint, DrawFrameOnly
 * and CopyOuter pass through EnsureBuilt first and give up when it fails. CreateCellOutlineRegion
 * shares no state with the class and works from a CellGrid alone.
 */
#include "framework/Win.h"

#include "render/WindowShapes.h"

#include "render/CellGrid.h"
#include "render/Drawing.h"

#include <algorithm>

HRGN CreateShapeRegion(int shape, int sizeKind, int cornerDivisor, int w, int h) {
    w = std::max(w, 10);
    h = std::max(h, 10);
    switch (shape) {
    case 1:
        return CreateEllipticRgn(0, 0, w + 1, h + 1);
    case 2: {
        // A 90 by 30 client with divisor 3 gets corners of 30 / 3 = 10. The inner max keeps a
        // divisor of 0 from dividing by zero.
        int d = std::min(w, h) / std::max(cornerDivisor, 1);
        if (d < 2) d = 2;
        return CreateRoundRectRgn(0, 0, w + 1, h + 1, d, d);
    }
    case 3:
        return CreateRoundRectRgn(0, 0, w + 1, h + 1, h, h);
    case 4:
        if (sizeKind < 4) {
            // Both peaks sit at x = h / 2 instead of the middle: at 100 by 40 they are (20, 0) and
            // (20, 40).
            const POINT p[6] = {{0, h / 4}, {h / 2, 0}, {w, h / 4}, {w, 3 * h / 4}, {h / 2, h}, {0, 3 * h / 4}};
            return CreatePolygonRgn(p, 6, ALTERNATE);
        } else {
            const POINT p[6] = {{w / 2, 0}, {w, h / 5}, {w, 4 * h / 5}, {w / 2, h}, {0, 4 * h / 5}, {0, h / 5}};
            return CreatePolygonRgn(p, 6, ALTERNATE);
        }
    default:
        return CreateRectRgn(0, 0, w, h);
    }
}

void WindowShape::SetStyle(int shape, int sizeKind, int frameWidth, int relief, int spare) {
    if (shape < 0 || shape > 4) shape = 0;
    frameWidth = std::min(std::max(frameWidth, 0), 2);
    relief = std::min(std::max(relief, 0), 2);
    // Compared after clamping, so asking again for frameWidth 7, stored as 2, forces no rebuild.
    if (shape == shape_ && sizeKind == sizeKind_ && frameWidth == frameWidth_ && relief == relief_ && spare == spare_)
        return;
    shape_ = shape;
    sizeKind_ = sizeKind;
    frameWidth_ = frameWidth;
    relief_ = relief;
    spare_ = spare;
    dirty_ = true;
}

// Takes the old region off the window and builds the new set, but leaves setting the new one to
// Apply. On failure built_ stays false from DropRegions, so EnsureBuilt keeps a partial set from
// being painted.
bool WindowShape::Rebuild(HWND window, int w, int h) {
    if (window) SetWindowRgn(window, nullptr, FALSE);
    DropRegions();
    w = std::max(w, 10);
    h = std::max(h, 10);
    windowRegion_.Reset(CreateShapeRegion(shape_, sizeKind_, cornerDivisor, w, h));
    outer_.Reset(CreateShapeRegion(shape_, sizeKind_, cornerDivisor, w, h));
    const int x = BandWidth();
    // With relief 1 and frameWidth 2 the band is 5, so 100 by 40 gives an inner shape of 95 by 35.
    inner_.Reset(CreateShapeRegion(shape_, sizeKind_, cornerDivisor, w - x, h - x));
    if (!windowRegion_ || !outer_ || !inner_) return false;
    // Outer minus the inner shape at the origin leaves a band along the
    // right and bottom; moved by the band width, along the left and top.
    if (!bottomRightBand_.Combine(outer_, inner_, RGN_DIFF)) return false;
    OffsetRgn(inner_, x, x);
    if (!topLeftBand_.Combine(outer_, inner_, RGN_DIFF)) return false;
    built_ = true;
    dirty_ = false;
    return true;
}

bool WindowShape::EnsureBuilt(HWND window) {
    if (dirty_ || !built_) Apply(window);
    return built_;
}

void WindowShape::Apply(HWND window) {
    if (!dirty_ && built_) return;
    RECT client{0, 0, 50, 50};
    if (window) GetClientRect(window, &client);
    dirty_ = true;
    if (!Rebuild(window, client.right - client.left, client.bottom - client.top)) {
        dirty_ = true;
        return;
    }
    if (window) {
        // The window owns the region it is given; ours stays for painting.
        fw::Region copy;
        if (copy.Combine(windowRegion_, nullptr, RGN_COPY) && SetWindowRgn(window, copy, FALSE)) copy.Release();
    }
}

void WindowShape::OnSize(HWND window, bool minimised) {
    // The client size of a minimised window says nothing about the button, so the last regions are
    // kept.
    if (minimised) return;
    dirty_ = true;
    Apply(window);
}

void WindowShape::Paint(HWND window, HDC dc, COLORREF face, bool useHighlight, COLORREF highlightFrame,
                        COLORREF frameColour) {
    if (!dc || !EnsureBuilt(window)) return;
    FillRegionColour(dc, outer_, face);
    if (relief_ != 0) {
        unsigned long hi, lo;
        ShadeColour(face, 6, hi, lo);
        if (relief_ == 2) std::swap(hi, lo);
        FillRegionColour(dc, topLeftBand_, hi);
        FillRegionColour(dc, bottomRightBand_, lo);
    }
    fw::Brush brush(useHighlight ? highlightFrame : frameColour);
    // Stored widths 0..2 draw as 1..3 pixels. With relief, BandWidth is two more than this, which
    // leaves shading visible inside the frame drawn last.
    const int width = std::min(std::max(frameWidth_, 0), 2) + 1;
    FrameRgn(dc, outer_, brush, width, width);
}

void WindowShape::DrawFrameOnly(int type, HWND window, bool minimised, COLORREF colourA, COLORREF colourB) {
    if (minimised || !window || !EnsureBuilt(window)) return;
    fw::ScopedGetDC dc(window);
    if (!dc) return;
    fw::Brush brush(type == 1 || type == 2 ? colourA : colourB);
    const int width = frameWidth_ + 1;
    FrameRgn(dc, outer_, brush, width, width);
}

HRGN WindowShape::CopyOuter(HWND window) {
    if (!EnsureBuilt(window)) return nullptr;
    fw::Region copy;
    return copy.Combine(outer_, nullptr, RGN_COPY) ? copy.Release() : nullptr;
}

// The style survives; the dirty flag makes the next EnsureBuilt start over.
void WindowShape::Release(HWND window) {
    if (window && IsWindow(window)) SetWindowRgn(window, nullptr, FALSE);
    DropRegions();
    dirty_ = true;
}

void WindowShape::DropRegions() {
    windowRegion_.Reset();
    outer_.Reset();
    inner_.Reset();
    topLeftBand_.Reset();
    bottomRightBand_.Reset();
    built_ = false;
}

HRGN CreateCellOutlineRegion(const CellGrid& part, int cw, int ch) {
    if (cw <= 0 || ch <= 0) return nullptr;
    const int d = part.shadowDepth;
    auto shapeAt = [&](int l, int t, int r, int b) -> HRGN {
        if (part.shape == 1) return CreateEllipticRgn(l, t, r + 1, b + 1);
        if (part.shape == 2) {
            // Measured on the whole cell, so face and shadow get equal corners: 40 by 30 at 30
            // percent gives 30 * 30 / 100 = 9.
            const int q = std::min(cw, ch);
            const int percent = std::min(std::max(part.cornerPercent, 1), 100);
            const int p = std::min(q * percent / 100, q);
            return CreateRoundRectRgn(l, t, r + 1, b + 1, p, p);
        }
        return CreateRectRgn(l, t, r, b);
    };
    // The face gives up the shadow's depth: with depth 3 a 40 by 30 cell has a 37 by 27 face, and
    // its shadow starts at (3, 3).
    fw::Region face(shapeAt(0, 0, cw - d, ch - d));
    if (!face) return nullptr;
    if (d > 0) {
        fw::Region shadow(shapeAt(d, d, cw, ch));
        if (shadow) CombineRgn(face, face, shadow, RGN_OR);
    }
    return face.Release();
}
