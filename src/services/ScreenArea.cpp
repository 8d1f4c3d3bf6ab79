#include "services/ScreenArea.h"

#include "framework/Win.h"

#include <algorithm>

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
    if (probe.cornerFound && probe.hasTaskBar) {
        const ScreenRect& bar = probe.taskBar;
        long long desktopWidth = (long long)probe.desktop.right - probe.desktop.left;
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
    if ((!probe.cornerFound || !Plausible(area)) && probe.hasWorkArea)
        return probe.workArea;
    return area;
}

ScreenProbe ProbeScreen()
{
    ScreenProbe probe;
    // The corner is where a pointer sent to (10000, 10000) would stop: the
    // system keeps the pointer on the nearest monitor, at its edge. That is
    // asked of the monitor instead of sending the pointer there and back,
    // which jerks it away under the user at every placement and loses a
    // move the user makes meanwhile.
    const POINT away{10000, 10000};
    MONITORINFO info{};
    info.cbSize = sizeof info;
    HMONITOR monitor = MonitorFromPoint(away, MONITOR_DEFAULTTONEAREST);
    if (monitor && GetMonitorInfoW(monitor, &info) && info.rcMonitor.right > info.rcMonitor.left &&
        info.rcMonitor.bottom > info.rcMonitor.top) {
        probe.cornerFound = true;
        probe.cornerX = (int)std::max<LONG>(info.rcMonitor.left, std::min<LONG>(away.x, info.rcMonitor.right - 1));
        probe.cornerY = (int)std::max<LONG>(info.rcMonitor.top, std::min<LONG>(away.y, info.rcMonitor.bottom - 1));
    }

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
