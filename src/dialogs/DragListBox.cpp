/*
 * Turns mouse messages of a subclassed list box into list drags and right clicks for the parent
 * dialog. A left press arms a drag on the item hit, later moves start it once the threshold is
 * passed, and the release or a loss of capture cancels it. Right presses are handled here
 * entirely, and the results are posted, so the dialog acts on them after the handler has returned.
 */
#include "framework/Win.h"

#include "dialogs/DragListBox.h"

#include "dialogs/PanelDialogHost.h"
#include "framework/ListBox.h"
#include "render/DragService.h"

#include <windowsx.h>

#include <algorithm>

namespace {

int DragThreshold(int metric)
{
    // Keeps the system's drag distance within 1 to 10 pixels: 4 stays 4, 0 becomes 1 and 25
    // becomes 10.
    return std::min(10, std::max(1, GetSystemMetrics(metric)));
}

} // namespace

void DragListBox::Fill(const std::vector<std::string>& items)
{
    HWND box = Detach();
    if (!box)
        return;
    fw::ListBox list(box);
    list.SetRedraw(false);
    list.Clear();
    // Reserves room up front at 64 bytes of text an item, 19200 bytes for 300 items, to spare
    // repeated growing.
    list.Send(LB_INITSTORAGE, (WPARAM)items.size(), (LPARAM)(items.size() * 64));
    for (const std::string& item : items)
        list.Add(item);
    list.Select(-1);
    list.SetRedraw(true);
    InvalidateRect(box, nullptr, TRUE);
    Subclass(box);
}

int DragListBox::ItemAt(int x, int y, RECT* rect) const
{
    // The list box answers with the nearest item, even for the blank space below the last one, so
    // the item's own rectangle is checked afterwards.
    const LRESULT hit = Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(x, y));
    if (HIWORD(hit))
        return -1;
    const int item = (int)LOWORD(hit);
    RECT r{};
    if (Send(LB_GETITEMRECT, (WPARAM)item, (LPARAM)&r) == LB_ERR)
        return -1;
    POINT p{x, y};
    if (!PtInRect(&r, p))
        return -1;
    if (rect)
        *rect = r;
    return item;
}

LRESULT DragListBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (message) {
    case WM_LBUTTONDOWN: {
        CancelDrag(dragPending_);
        const LRESULT result = DefaultProc(message, wParam, lParam);
        RECT r{};
        pressedItem_ = ItemAt(x, y, &r);
        if (pressedItem_ >= 0)
            ArmDrag(dragPending_, hwnd_, kDragLeftButton, kDropOutsideParent, x, y,
                    PixelRect{r.left, r.top, r.right, r.bottom}, nullptr, DragThreshold(SM_CXDRAG),
                    DragThreshold(SM_CYDRAG));
        return result;
    }
    case WM_MOUSEMOVE:
        if (dragPending_ && (wParam & MK_LBUTTON) && pressedItem_ >= 0) {
            if (!DragStarts(dragPending_, hwnd_, kDragLeftButton, x, y))
                return DefaultProc(message, wParam, lParam);
            // The list box tracks the press with the capture; the drag takes it.
            if (GetCapture() == hwnd_)
                ReleaseCapture();
            DropRecord drop;
            const int item = pressedItem_;
            // Cleared before the drag runs, so further moves of the same press can't start a
            // second one.
            pressedItem_ = -1;
            if (ListDrag(dragPending_, hwnd_, kDragLeftButton, x, y, item, true, drop))
                Parent().Post(kMsgListDragEnded, (WPARAM)Id(), (LPARAM)item);
            return 0;
        }
        break;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        CancelDrag(dragPending_);
        break;
    case WM_RBUTTONDOWN:
        rightItem_ = ItemAt(x, y);
        if (rightItem_ >= 0) {
            SetFocus();
            if (Send(LB_GETCURSEL) != rightItem_) {
                // LB_SETCURSEL sends no LBN_SELCHANGE by itself, so the parent is told by hand, as
                // for a left click.
                Send(LB_SETCURSEL, (WPARAM)rightItem_);
                Parent().Send(WM_COMMAND, MAKEWPARAM(Id(), LBN_SELCHANGE), (LPARAM)hwnd_);
            }
        }
        return 0;
    case WM_RBUTTONUP: {
        const int item = ItemAt(x, y);
        // A press on item 3 released on item 4 posts nothing, nor does one that began on blank
        // space, where rightItem_ is -1.
        if (item >= 0 && item == rightItem_)
            Parent().Post(kMsgListRightClick, (WPARAM)Id(), (LPARAM)item);
        rightItem_ = -1;
        return 0;
    }
    }
    return DefaultProc(message, wParam, lParam);
}
