/*
 * Works out the part of the screen that windows may use. ProbeScreen gathers the raw readings,
 * UsableAreaFromProbe turns them into a rectangle by arithmetic alone, with no system call, and
 * RefreshUsableScreenArea chains the two and hands the result to SetUsableScreenArea. A reading
 * that fails leaves its flag false, which steers the choice between the task-bar rule and the work
 * area.
 */
#include "app/ScreenArea.h"

#include "framework/Win.h"

namespace {

bool Plausible(const ScreenRect& r)
{
    return r.right - r.left >= kMinScreenSide && r.bottom - r.top >= kMinScreenSide;
}

ScreenRect FromRect(const RECT& r)
{
    return ScreenRect{(int)r.left, (int)r.top, (int)r.right, (int)r.bottom};
}

} // namespace

ScreenRect UsableAreaFromProbe(const ScreenProbe& probe)
{
    ScreenRect area{0, 0, probe.cornerX, probe.cornerY};
    if (probe.pointerMoved && probe.hasTaskBar) {
        const ScreenRect& bar = probe.taskBar;
        long long desktopWidth = (long long)probe.desktop.right - probe.desktop.left;
        // A bar from x = 0 counts as horizontal when it spans over 80% of the desktop: at 1920
        // wide, its right must exceed 1536.
        if (bar.left == 0 && bar.right > desktopWidth * 80 / 100) {
            // Along the top or the bottom edge.
            int barHeight = bar.bottom - bar.top;
            if (bar.top != 0)
                area.bottom -= barHeight;
            else
                area.top = barHeight;
        } else if (bar.left == 0 && bar.top == 0) {
            area.left = bar.right;   // along the left edge
        }
    }
    if ((!probe.pointerMoved || !Plausible(area)) && probe.hasWorkArea)
        return probe.workArea;
    return area;
}

ScreenProbe ProbeScreen()
{
    ScreenProbe probe;
    POINT before{};
    bool hadPointer = GetCursorPos(&before) != FALSE;
    POINT corner{};
    if (SetCursorPos(10000, 10000) && GetCursorPos(&corner)) {
        probe.pointerMoved = true;
        probe.cornerX = (int)corner.x;
        probe.cornerY = (int)corner.y;
    }
    // Without a saved position, before is still (0, 0) and the pointer would jump there.
    if (hadPointer)
        SetCursorPos(before.x, before.y);

    RECT r{};
    if (HWND bar = FindWindowW(L"Shell_TrayWnd", nullptr)) {
        if (GetWindowRect(bar, &r)) {
            probe.hasTaskBar = true;
            probe.taskBar = FromRect(r);
        }
    }
    if (GetWindowRect(GetDesktopWindow(), &r))
        probe.desktop = FromRect(r);
    if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) {
        probe.hasWorkArea = true;
        probe.workArea = FromRect(r);
    }
    return probe;
}

void RefreshUsableScreenArea()
{
    SetUsableScreenArea(UsableAreaFromProbe(ProbeScreen()));
}
