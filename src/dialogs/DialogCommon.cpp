#include "framework/Win.h"

#include "dialogs/DialogCommon.h"

#include "framework/Resource.h"
#include "res/resource.h"

void BringDialogBack(HWND hwnd)
{
    if (IsIconic(hwnd)) {
        ShowWindow(hwnd, SW_RESTORE);
    } else if (!IsWindowVisible(hwnd)) {
        // Showing a new window puts it on top already.
        ShowWindow(hwnd, SW_SHOW);
    } else {
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    SetForegroundWindow(hwnd);
}

void SetSmallProgramIcon(HWND hwnd)
{
    // A shared icon: the system keeps it, nobody destroys it.
    HICON icon = (HICON)LoadImageW(fw::Instance(), MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON,
                                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED);
    if (icon)
        SendMessageW(hwnd, WM_SETICON, ICON_SMALL, (LPARAM)icon);
}
