/*
 * Carries out on Windows what the portable parts ask of the system, turning their opaque pointers
 * into window handles. Both repaint calls end in one helper, which paints straight into the window
 * without waiting for a paint message. Nothing is kept between calls.
 */
#include "framework/Win.h"

#include "render/RenderServices.h"

#include "render/DragService.h"
#include "framework/Gdi.h"
#include "render/ButtonPainter.h"
#include "render/CellGrid.h"
#include "render/Drawing.h"

void InvalidateWindowArea(void* window, const PixelRect& area, bool erase) {
    // InvalidateRect takes a null window to mean every window on the screen, so null must stop
    // here.
    if (!window) return;
    RECT r = ToRect(area);
    InvalidateRect(static_cast<HWND>(window), &r, erase ? TRUE : FALSE);
}

void UpdateWindowNow(void* window) {
    if (window) UpdateWindow(static_cast<HWND>(window));
}

namespace {

// Paints the parts (the cell at index, or all cells for an index no cell
// has) into the window's device context. Under Wine a window's device
// context costs about as much as painting a title bar: one serves all parts.
void PaintPartsNow(void* window, CellGrid* const* parts, int count, int index) {
    HWND hwnd = static_cast<HWND>(window);
    // A null handle would yield the screen's device context, and the parts would be painted over
    // the desktop.
    if (!hwnd || !IsWindow(hwnd)) return;
    fw::ScopedGetDC dc(hwnd);
    if (!dc) return;
    RECT client;
    GetClientRect(hwnd, &client);
    for (int p = 0; p < count; ++p) {
        if (!parts[p]) continue;
        const bool one = parts[p]->ValidIndex(index);
        PaintPart(*parts[p], dc.Get(), one ? index : kAllCells, one, ToPixelRect(client));
    }
}

}  // namespace

void RepaintPartNow(CellGrid& part, void* window, int index) {
    CellGrid* const parts[] = {&part};
    PaintPartsNow(window, parts, 1, index);
}

void RepaintPartsNow(void* window, CellGrid* const* parts, int count) {
    // Cells count from 1, so index 0 matches none and selects all cells of each part.
    PaintPartsNow(window, parts, count, 0);
}

bool PaintPending(void* window) {
    // Only asks: with no rectangle and no erasing, the waiting area stays as it was.
    return window && GetUpdateRect(static_cast<HWND>(window), nullptr, FALSE);
}

SystemButtonColours GetSystemButtonColours() {
    SystemButtonColours c;
    c.face = GetSysColor(COLOR_BTNFACE);
    c.text = GetSysColor(COLOR_BTNTEXT);
    c.grayText = GetSysColor(COLOR_GRAYTEXT);
    c.highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    c.shadow = GetSysColor(COLOR_BTNSHADOW);
    return c;
}

void CaptureMouseFor(void* window) {
    if (window) SetCapture(static_cast<HWND>(window));
}

void ReleaseMouseCapture() { ReleaseCapture(); }

void PostToWindow(void* window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    // Posting returns before the window handles the message, so whatever lParam points at must
    // outlive this call.
    if (window) PostMessageW(static_cast<HWND>(window), message, wParam, lParam);
}

void* OwnerWindow(void* window) { return window ? GetWindow(static_cast<HWND>(window), GW_OWNER) : nullptr; }

bool IsWindowNormal(void* window) {
    HWND hwnd = static_cast<HWND>(window);
    return hwnd && IsWindow(hwnd) && !IsIconic(hwnd) && !IsZoomed(hwnd);
}

bool RunOutlineDrag(void* window, int x, int y, bool resize, PixelRect& result) {
    HWND hwnd = static_cast<HWND>(window);
    if (!hwnd) return false;
    RECT start;
    GetWindowRect(hwnd, &start);
    PixelRect out = OutlineMoveOrResize(window, 1, nullptr, ToPixelRect(start), x, y, resize, 2, 0, 0, 0, 0);
    // An empty rectangle means no new position; result then keeps the caller's value.
    if (out.IsEmpty()) return false;
    result = out;
    return true;
}
