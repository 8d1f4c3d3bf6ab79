// Showing free buttons: the time from a record to its free button on the
// screen (window made, outline set, shown and painted with icon and
// caption), for one button and for a start with 30 of them, and a repaint
// of one, against the 100 ms within which any window should show.
// Each figure is the best of a few rounds.
#include "framework/Win.h"

#include "BenchSupport.h"

#include "util/Globals.h"
#include "buttons/ButtonList.h"
#include "fonts/FontChoice.h"
#include "freebutton/FreeButtonWindow.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "buttons/ButtonRecord.h"

namespace {

constexpr int kRounds = 7;
constexpr int kStartButtons = 30;
constexpr double kShowYardstick = 0.100;

using bench::Seconds;

class Owner : public FreeButtonOwner {
public:
    explicit Owner(HWND frame) : frame_(frame) {}
    HWND FrameWindow() const override { return frame_; }

private:
    HWND frame_;
};

void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
}

// Records of real programs (each with its icon), at places across the screen.
void Fill(ButtonList& list, int count)
{
    const std::string programs[] = {WindowsFolderSlash + "notepad.exe", WindowsFolderSlash + "regedit.exe",
                                    SystemFolderSlash + "winecfg.exe", SystemFolderSlash + "cmd.exe"};
    const char* const titles[] = {"メモ帳で表示", "レジストリ", "ワイン設定", "コマンド プロンプト"};
    for (int i = 0; i < count; ++i) {
        ButtonRecord* r = ButtonRecord::CreateButton(false, false, kFileButton, titles[i % 4],
                                                     programs[i % 4].c_str(), nullptr, nullptr, 0, kShowNormal);
        if (!r)
            continue;
        FreeButtonData d;
        d.style = {{i % 5, i % 8, 3, 1, 1 + i % 2, 0}};
        d.left = 40 + (i % 5) * 230;
        d.top = 40 + (i / 5) * 160;
        r->SetFreeData(d);
        if (!list.Add(r))
            delete r;
    }
}

// Makes the windows of the list's records; answers the seconds it took.
double ShowList(Owner& owner, ButtonList& list)
{
    const double start = Seconds();
    for (int i = 1; i < list.Size(); ++i) {
        ButtonRecord* r = list.ButtonAt(i);
        FreeButtonWindow* w = new FreeButtonWindow(owner);
        if (w->Create(list, *r))
            r->freeButtonWindow = w;
        else
            delete w;
    }
    GdiFlush();
    return Seconds() - start;
}

void CloseList(ButtonList& list)
{
    for (int i = list.Size() - 1; i >= 1; --i)
        if (ButtonRecord* r = list.ButtonAt(i))
            if (r->freeButtonWindow)
                r->freeButtonWindow->Destroy();
    Pump();
}

} // namespace

int main()
{
    bench::SetSystemFolders();
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    SetUsableScreenArea({work.left, work.top, work.right, work.bottom});
    AppFontSelectSet().EnsureFonts();
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ZvFreeBenchFrame";
    RegisterClassW(&wc);
    HWND frame = CreateWindowExW(0, L"ZvFreeBenchFrame", L"Zentrova", WS_VISIBLE | WS_CAPTION, 5100, 5100, 150, 25,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!frame) {
        std::printf("free button bench: no frame window\n");
        return 1;
    }
    Owner owner(frame);

    double one = 1e30, start = 1e30, repaint = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        ButtonList single;
        Fill(single, 1);
        // Made by a command: it becomes the active window. The first round
        // also pays for the class and the icon's picture.
        one = std::min(one, ShowList(owner, single));
        FreeButtonWindow* w = single.ButtonAt(1) ? single.ButtonAt(1)->freeButtonWindow : nullptr;
        if (w) {
            const double t = Seconds();
            w->Repaint();
            GdiFlush();
            repaint = std::min(repaint, Seconds() - t);
        }
        CloseList(single);

        ButtonList many;
        Fill(many, kStartButtons);
        StartingUp = true;
        start = std::min(start, ShowList(owner, many));
        StartingUp = false;
        CloseList(many);
    }
    std::printf("show one free button (made, shaped, shown, painted): %.2f ms against %.0f ms, repaint %.2f ms\n",
                one * 1000, kShowYardstick * 1000, repaint * 1000);
    std::printf("show %d free buttons as a start does: %.1f ms (%.2f ms each)\n", kStartButtons, start * 1000,
                start * 1000 / kStartButtons);
    DestroyWindow(frame);
    return one <= kShowYardstick ? 0 : 1;
}
