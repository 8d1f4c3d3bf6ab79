/*
 * Handles what the panel dialogs have in common: opening or raising a modeless window, keeping its
 * rectangle in the host, and finding the path under a click. Open reuses a live window or makes
 * one, and both ways end in BringDialogBack. Remember measures hwnd_, so it has to run while the
 * window still exists.
 */
#include "framework/Win.h"

#include "dialogs/DialogCommon.h"

#include "dialogs/PanelDialogHost.h"
#include "framework/Resource.h"
#include "res/resource.h"
#include "services/PathMenu.h"
#include "services/Placement.h"

#include <windowsx.h>

ModelessPanelDialog::ModelessPanelDialog(int templateId, PanelDialogHost& host, DialogRectId rect)
    : fw::Dialog(templateId), host_(host), rect_(rect)
{
}

ModelessPanelDialog::~ModelessPanelDialog()
{
    // The base destroys a window still open without calling OnDestroy.
    if (Exists())
        Remember();
}

bool ModelessPanelDialog::Open()
{
    if (Exists()) {
        BringDialogBack(hwnd_);
        return true;
    }
    if (!CreateModeless(host_.FrameWindow()))
        return false;
    BringDialogBack(hwnd_);
    return true;
}

void ModelessPanelDialog::Close()
{
    if (!Exists())
        return;
    Remember();
    DestroyWindow(hwnd_);
}

void ModelessPanelDialog::Remember()
{
    // A minimised window has no rectangle worth keeping: the last one stays.
    const ScreenRect r = SavePosition(hwnd_);
    if (!IsEmptyRect(r))
        host_.DialogRect(rect_) = r;
}

void BringDialogBack(HWND hwnd)
{
    // Tested first because a minimised window still counts as visible: the last branch would raise
    // it without restoring it.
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

bool ShowPathMenuOfStaticAt(HWND dialog, POINT screen, std::initializer_list<PathStatic> statics)
{
    for (const PathStatic& field : statics) {
        RECT r;
        // An id the dialog lacks gives a null window, so GetWindowRect fails and the field is
        // passed over.
        if (!GetWindowRect(GetDlgItem(dialog, field.id), &r) || !PtInRect(&r, screen))
            continue;
        ShowPathMenu(*field.path, true);
        return true;
    }
    return false;
}

POINT ContextMenuPoint(LPARAM lParam)
{
    // The signed macros keep coordinates left of or above the primary monitor negative; (-1, -1)
    // is what a keyboard request carries.
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (p.x == -1 && p.y == -1)
        GetCursorPos(&p);
    return p;
}
