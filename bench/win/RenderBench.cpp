// Painting and laying out one full panel of 179 buttons (the top-menu
// button and 178 file buttons with real program icons), per operation:
//   - a full repaint (background, title bar, every cell composed on the
//     scratch canvas and copied) in each of the four button types;
//   - a relayout after the user resized the window (grid, sizes, cell
//     colours, window moved), alternating between two window sizes.
// Each figure is the best of a few rounds of many operations; a repaint is
// meant to stay well within a 16 ms frame.
#include "framework/Win.h"

#include "BenchSupport.h"

#include "util/Globals.h"
#include "buttons/ButtonRecord.h"
#include "buttons/ButtonList.h"
#include "fonts/FontChoice.h"
#include "render/CornerHandle.h"
#include "render/Drawing.h"
#include "render/PanelBody.h"
#include "render/PartHost.h"
#include "render/TitleBar.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRounds = 9;   // the best of many rounds: the machine may be busy
constexpr int kRepaints = 10;
constexpr int kRelayouts = 20;

using bench::Seconds;

// Best time of one operation over the rounds.
double PerOperation(int operations, const std::function<void(int)>& work) {
    double best = 1e30;
    for (int r = 0; r < kRounds; ++r) {
        const double start = Seconds();
        for (int i = 0; i < operations; ++i) work(i);
        best = std::min(best, (Seconds() - start) / operations);
    }
    return best;
}

struct Panel {
    HWND hwnd = nullptr;
    PartHost host;
    TitleBar title;
    PanelBody body;
    CornerHandle handle;
    ButtonList buttons;

    bool Create() {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ZvRenderBench";
        RegisterClassW(&wc);
        hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, L"ZvRenderBench", L"", WS_POPUP | WS_VISIBLE, 10, 10, 900, 800,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        if (!hwnd || !AddPanelParts(host, hwnd, title, body, handle)) return false;
        ButtonRecord* top = ButtonRecord::CreateButton(false, false, kMenuButton, kTopMenuTitle, kTopMenuTitle, nullptr,
                                               nullptr, 0, kShowNormal);
        if (!top || !buttons.Add(top)) return false;
        const char* const programs[] = {"C:\\windows\\notepad.exe", "C:\\windows\\regedit.exe",
                                        "C:\\windows\\system32\\winecfg.exe", "C:\\windows\\system32\\cmd.exe"};
        const char* const titles[] = {"メモ帳で表示", "レジストリ", "ワイン設定", "コマンド プロンプト"};
        for (int i = 0; i < kButtonLimit - 1; ++i) {
            ButtonRecord* b = ButtonRecord::CreateButton(false, false, kFileButton, titles[i % 4], programs[i % 4], nullptr,
                                                 nullptr, 0, kShowNormal);
            if (b && !buttons.Add(b)) delete b;
        }
        body.AttachButtons(&buttons);
        PixelRect r{10, 10, 910, 810};
        if (!body.LayoutFromRect(hwnd, &r, buttons.Size(), true)) return false;
        RECT client;
        GetClientRect(hwnd, &client);
        host.Resized(hwnd, ToPixelRect(client), 0);
        return true;
    }

    void FullRepaint(HDC dc) {
        RECT client;
        GetClientRect(hwnd, &client);
        const PixelRect all = ToPixelRect(client);
        body.PaintPanelBackground(dc, all, all);
        for (int slot = 1; slot <= host.PartCount(); ++slot)
            if (CellGrid* p = host.PartAt(slot)) p->MarkDirty(kAllCells, true, all);
        host.Paint(dc, all);
        GdiFlush();
    }
};

}  // namespace

int main() {
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    SetUsableScreenArea({work.left, work.top, work.right, work.bottom});
    AppFontSelectSet().EnsureFonts();
    Panel panel;
    if (!panel.Create()) {
        std::printf("render bench: the panel could not be made\n");
        return 1;
    }
    std::printf("render bench: a panel of %d buttons\n", panel.buttons.Size() - 1);
    const char* const names[] = {"text", "icon", "icon beside text", "icon above text"};
    const int heights[] = {21, 40, 26, 52};
    HDC dc = GetDC(panel.hwnd);
    auto withType = [](int type) {
        DesignFields fields;
        fields.buttonType = type;
        return fields;
    };
    for (int type = 0; type <= 3; ++type) {
        panel.body.ChangeLook(panel.hwnd, withType(type));
        DesignFields height;
        height.buttonHeight = heights[type];
        panel.body.ChangeLook(panel.hwnd, height);
        const double firstStart = Seconds();
        panel.FullRepaint(dc);   // the first paint makes the icon pictures
        const double first = Seconds() - firstStart;
        const double t = PerOperation(kRepaints, [&](int) { panel.FullRepaint(dc); });
        // The same composed into a memory bitmap: the program's own share,
        // without the display server.
        HDC mem = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, 1000, 1000);
        HGDIOBJ old = SelectObject(mem, bitmap);
        const double tm = PerOperation(kRepaints, [&](int) { panel.FullRepaint(mem); });
        SelectObject(mem, old);
        DeleteObject(bitmap);
        DeleteDC(mem);
        std::printf("full repaint, %s (%d x %d cells of %d x %d): %.2f ms per repaint on the window, "
                    "%.2f ms into a memory bitmap; the first after the change of look %.2f ms\n",
                    names[type], panel.body.columns, panel.body.rows, panel.body.layout.buttonWidth,
                    panel.body.layout.buttonHeight, t * 1000.0, tm * 1000.0, first * 1000.0);
    }
    ReleaseDC(panel.hwnd, dc);

    panel.body.ChangeLook(panel.hwnd, withType(2));
    const PixelRect sizes[2] = {{10, 10, 910, 810}, {10, 10, 710, 960}};
    const double t = PerOperation(kRelayouts, [&](int i) {
        panel.body.LayoutFromRect(panel.hwnd, &sizes[i % 2], -1, true);
    });
    std::printf("relayout after a resize (179 buttons, icon beside text): %.3f ms per relayout\n", t * 1000.0);
    DestroyWindow(panel.hwnd);
    return 0;
}
