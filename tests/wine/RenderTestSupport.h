#pragma once
// Helpers of the rendering tests: a plain popup window to host parts, and a
// memory canvas whose pixels the tests read back.
#include "framework/Win.h"

#include <string>

namespace rendertest {

inline LRESULT CALLBACK PlainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcW(w, m, wp, lp); }

// A popup window at (x, y) of the given size, hidden unless shown.
inline HWND MakeWindow(int x, int y, int width, int height, bool show = false) {
    static ATOM atom = 0;
    if (!atom) {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = PlainProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ZvRenderTestWindow";
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        atom = RegisterClassW(&wc);
    }
    HWND w = CreateWindowExW(0, L"ZvRenderTestWindow", L"", WS_POPUP, x, y, width, height, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    if (w && show) {
        ShowWindow(w, SW_SHOWNOACTIVATE);
        UpdateWindow(w);
    }
    return w;
}

// A 32-bit memory bitmap selected into a memory dc, filled with one colour.
class Canvas {
public:
    Canvas(int width, int height, COLORREF fill = 0x00FF00FF) : width_(width), height_(height) {
        HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = width;
        bi.bmiHeader.biHeight = -height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bitmap_ = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits_, nullptr, 0);
        ReleaseDC(nullptr, screen);
        old_ = SelectObject(dc_, bitmap_);
        RECT all{0, 0, width, height};
        HBRUSH b = CreateSolidBrush(fill);
        FillRect(dc_, &all, b);
        DeleteObject(b);
    }
    ~Canvas() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC Dc() const { return dc_; }
    COLORREF At(int x, int y) const {
        GdiFlush();
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
        unsigned v = static_cast<const unsigned*>(bits_)[y * width_ + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    void* bits_ = nullptr;
};

inline std::string Hex(COLORREF c) {
    char b[16];
    snprintf(b, sizeof b, "0x%06lX", static_cast<unsigned long>(c));
    return b;
}

}  // namespace rendertest
