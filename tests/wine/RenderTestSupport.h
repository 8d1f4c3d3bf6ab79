#pragma once
// Helpers of the rendering tests: a plain popup window to host parts, and a
// memory canvas whose pixels the tests read back.
#include "framework/Gdi.h"
#include "framework/Win.h"

#include <string>

namespace rendertest {

inline LRESULT CALLBACK PlainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcW(w, m, wp, lp); }

// A window class of this program with the arrow cursor, registered on the
// first use.
inline void RegisterTestClass(const wchar_t* name, WNDPROC proc) {
    WNDCLASSW seen;
    if (GetClassInfoW(GetModuleHandleW(nullptr), name, &seen)) return;
    WNDCLASSW wc = {};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = name;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    RegisterClassW(&wc);
}

// A popup window at (x, y) of the given size, hidden unless shown.
inline HWND MakeWindow(int x, int y, int width, int height, bool show = false) {
    RegisterTestClass(L"ZvRenderTestWindow", PlainProc);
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
    Canvas(int width, int height, COLORREF fill = 0x00FF00FF)
        : width_(width), height_(height), dc_(fw::ScopedGetDC(nullptr)),
          bitmap_(Section(width, height, &bits_)), select_(dc_, bitmap_) {
        RECT all{0, 0, width, height};
        FillRect(dc_, &all, fw::Brush(fill));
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
    static fw::Bitmap Section(int width, int height, void** bits) {
        fw::Bitmap bitmap;
        bitmap.CreateSection32(nullptr, width, height, bits);
        return bitmap;
    }
    int width_, height_;
    void* bits_ = nullptr;
    fw::MemDC dc_;
    fw::Bitmap bitmap_;
    fw::SelectGuard select_;
};

inline std::string Hex(COLORREF c) {
    char b[16];
    snprintf(b, sizeof b, "0x%06lX", static_cast<unsigned long>(c));
    return b;
}

}  // namespace rendertest

#include "buttons/ButtonRecord.h"
#include "buttons/ButtonList.h"
#include "render/CornerHandle.h"
#include "render/Drawing.h"
#include "render/PanelBody.h"
#include "render/PartHost.h"
#include "render/TitleBar.h"

#include <vector>

namespace rendertest {

// A minimal panel window: a part host with title bar, panel body and corner
// handle, painting and routing the mouse the way the panel window does.
class TestPanel {
public:
    HWND hwnd = nullptr;
    PartHost host;
    TitleBar title;
    PanelBody body;
    CornerHandle handle;
    ButtonList buttons;
    bool partsOk = false;

    // A panel with the top-menu button and fileButtons file buttons
    // (Windows programs, so they carry real icons), laid out from rect.
    // With lines, the file buttons are those button lines instead, read as
    // a panel file reads them (their icons are loaded only when needed).
    TestPanel(const std::string& design, int fileButtons, const RECT& rect, bool show = true,
              const std::vector<std::string>* lines = nullptr) {
        RegisterTestClass(L"ZvRenderTestPanel", Proc);
        AddButton(kMenuButton, kTopMenuTitle, kTopMenuTitle);
        for (const std::string& line : lines ? *lines : std::vector<std::string>()) {
            ButtonRecord* b = new ButtonRecord;
            if (!b->ReadLineText(line, false) || !buttons.Add(b)) delete b;
        }
        if (lines) fileButtons = 0;
        static const char* const programs[] = {"C:\\windows\\notepad.exe", "C:\\windows\\regedit.exe",
                                               "C:\\windows\\system32\\winecfg.exe",
                                               "C:\\windows\\system32\\cmd.exe", "C:\\windows\\explorer.exe"};
        static const char* const titles[] = {"メモ帳", "レジストリ表示", "設定", "コマンド", "エクスプローラー"};
        for (int i = 0; i < fileButtons; ++i) AddButton(kFileButton, titles[i % 5], programs[i % 5]);
        hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, L"ZvRenderTestPanel", L"", WS_POPUP, rect.left, rect.top,
                               rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                               GetModuleHandleW(nullptr), this);
        if (!hwnd) return;
        partsOk = AddPanelParts(host, hwnd, title, body, handle);
        body.AttachButtons(&buttons);
        if (!design.empty()) body.ReadDesign(design);
        RECT client;
        GetClientRect(hwnd, &client);
        host.Resized(hwnd, ToPixelRect(client), 0);
        PixelRect r = ToPixelRect(rect);
        body.LayoutFromRect(hwnd, &r, buttons.Size(), true);
        body.RelayoutCurrent(hwnd);
        body.SetCornerHandleColours(false);
        if (show) {
            ShowWindow(hwnd, SW_SHOWNOACTIVATE);
            UpdateWindow(hwnd);
        }
    }
    ~TestPanel() {
        if (hwnd) DestroyWindow(hwnd);
    }
    TestPanel(const TestPanel&) = delete;
    TestPanel& operator=(const TestPanel&) = delete;

    void AddButton(int kind, const char* caption, const char* target) {
        ButtonRecord* b = ButtonRecord::CreateButton(false, false, kind, caption, target, nullptr, nullptr, 0, kShowNormal);
        if (b && !buttons.Add(b)) delete b;
    }

    // The whole client area painted into a canvas, as WM_PAINT paints it.
    void PaintInto(HDC dc) {
        RECT client;
        GetClientRect(hwnd, &client);
        body.PaintPanelBackground(dc, ToPixelRect(client), ToPixelRect(client));
        for (int slot = 1; slot <= host.PartCount(); ++slot)
            if (CellGrid* p = host.PartAt(slot)) p->MarkDirty(kAllCells, true, ToPixelRect(client));
        host.Paint(dc, ToPixelRect(client));
    }

    // The same once the icons the first paint went without have come, as
    // the message loop's idle time brings them.
    void PaintWithIcons(HDC dc) {
        PaintInto(dc);
        for (int slice = 0; slice < 1000 && PanelBody::LoadAwaitedIcons(50); ++slice) {
        }
        PaintInto(dc);
    }

private:
    static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
        if (m == WM_NCCREATE) SetWindowLongPtrW(w, GWLP_USERDATA, (LONG_PTR)((CREATESTRUCTW*)lp)->lpCreateParams);
        TestPanel* self = (TestPanel*)GetWindowLongPtrW(w, GWLP_USERDATA);
        if (self && self->hwnd == w) {
            switch (m) {
            case WM_ERASEBKGND: {
                RECT client, clip;
                GetClientRect(w, &client);
                if (GetClipBox((HDC)wp, &clip) == NULLREGION) break;
                self->body.PaintPanelBackground((HDC)wp, ToPixelRect(client), ToPixelRect(clip));
                return 1;
            }
            case WM_PAINT: {
                PAINTSTRUCT ps;
                HDC dc = BeginPaint(w, &ps);
                self->host.Paint(dc, ToPixelRect(ps.rcPaint));
                EndPaint(w, &ps);
                return 0;
            }
            case WM_SIZE: {
                RECT client;
                GetClientRect(w, &client);
                self->host.Resized(w, ToPixelRect(client), (int)wp);
                return 0;
            }
            case WM_LBUTTONDOWN:
                self->host.MouseDown(w, (short)LOWORD(lp), (short)HIWORD(lp));
                return 0;
            case WM_LBUTTONUP:
                self->host.MouseUp(w, (short)LOWORD(lp), (short)HIWORD(lp));
                return 0;
            case WM_MOUSEMOVE:
                if (PartHost::DragArmed()) self->host.DragMove(false, w, (short)LOWORD(lp), (short)HIWORD(lp), 0);
                return 0;
            }
        }
        return DefWindowProcW(w, m, wp, lp);
    }
};

}  // namespace rendertest
