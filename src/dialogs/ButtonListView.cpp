/*
 * Turns the mouse actions on a report list view into messages for its parent, which also supplies
 * the item texts through AnswerText. TakeOver has to succeed first, since the other members work
 * on the window it subclasses. OnMessage filters the mouse buttons, while DragItem is called by
 * the parent when the list reports a drag. Right clicks and finished drags are posted, not sent,
 * so the parent acts after the mouse handling here has returned.
 */
#include "framework/Win.h"

#include "dialogs/ButtonListView.h"

#include "dialogs/PanelDialogHost.h"
#include "framework/ListView.h"
#include "framework/Text.h"
#include "render/DragService.h"

#include <commctrl.h>
#include <windowsx.h>

#include <cwchar>

namespace {

constexpr int kColumns = 3;
const char* const kColumnTitles[kColumns] = {"ﾀｲﾄﾙ", "実行ﾌｧｲﾙ", "開くﾌｧｲﾙ"};
const int kColumnWidths[kColumns] = {100, 200, 200};
const int kColumnWeights[kColumns] = {1, 1, 1};

} // namespace

bool ButtonListView::TakeOver(HWND listView)
{
    if (!Subclass(listView))
        return false;
    fw::ListView list(hwnd_);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (int c = 0; c < kColumns; ++c)
        list.InsertColumn(c, kColumnTitles[c], kColumnWidths[c]);
    return true;
}

void ButtonListView::FitColumns()
{
    const RECT client = ClientRect();
    int sum = 0;
    for (int w : kColumnWeights)
        sum += w;
    // Whole-number division: a client width of 400 gives 400 * 1 / 3 = 133 for each column and
    // leaves one pixel over.
    for (int c = 0; c < kColumns; ++c)
        Send(LVM_SETCOLUMNWIDTH, (WPARAM)c, MAKELPARAM((client.right - client.left) * kColumnWeights[c] / sum, 0));
}

void ButtonListView::SetCount(int count)
{
    Send(WM_SETREDRAW, FALSE);
    // Item -1 means all items. Clearing before the new count is set keeps an old selected index
    // from carrying over to the new result.
    fw::ListView(hwnd_).SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    Send(LVM_SETITEMCOUNT, (WPARAM)count, 0);
    Send(WM_SETREDRAW, TRUE);
    // Needed because nothing was drawn while redrawing was off.
    Invalidate(true);
}

int ButtonListView::Selection() const
{
    return fw::ListView(hwnd_).Selection();
}

void ButtonListView::Select(int item)
{
    fw::ListView list(hwnd_);
    list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    // An index outside the list, such as -1, just clears the selection.
    if (item >= 0 && item < list.Count()) {
        list.Select(item);
        list.EnsureVisible(item);
    }
}

void ButtonListView::AnswerText(NMHDR& header, const std::string& text)
{
    NMLVDISPINFOW& info = reinterpret_cast<NMLVDISPINFOW&>(header);
    if (!(info.item.mask & LVIF_TEXT) || !info.item.pszText || info.item.cchTextMax <= 0)
        return;
    const std::wstring w = fw::Wide(text);
    // Leaves room for the terminator: a buffer of 260 takes at most 259 characters, and longer
    // text is cut.
    const size_t n = std::min(w.size(), (size_t)info.item.cchTextMax - 1);
    wmemcpy(info.item.pszText, w.data(), n);
    info.item.pszText[n] = L'\0';
}

int ButtonListView::HitColumn(POINT client, int* item) const
{
    LVHITTESTINFO hit{};
    hit.pt = client;
    *item = (int)Send(LVM_SUBITEMHITTEST, 0, (LPARAM)&hit);
    // Beside or below the items there is no hit: *item becomes -1, and callers test it before
    // using the column.
    if (!(hit.flags & LVHT_ONITEM))
        *item = -1;
    return hit.iSubItem;
}

void ButtonListView::DragItem(int item, POINT press)
{
    RECT r{};
    // LVM_GETITEMRECT reads the wanted part of the item from left before it fills in the
    // rectangle.
    r.left = LVIR_BOUNDS;
    if (item < 0 || !Send(LVM_GETITEMRECT, (WPARAM)item, (LPARAM)&r))
        return;
    // The list view saw the move that starts the drag: arm and start at once.
    CancelDrag(dragPending_);
    if (!ArmDrag(dragPending_, hwnd_, kDragLeftButton, kDropOutsideParent, press.x, press.y,
                 PixelRect{r.left, r.top, r.right, r.bottom}, nullptr, 0, 0) ||
        !DragStarts(dragPending_, hwnd_, kDragLeftButton, press.x, press.y))
        return;
    DropRecord drop;
    if (!ImageDrag(hwnd_, kDragLeftButton, press.x, press.y, DragPicture{}, -1, nullptr, drop))
        return;
    // A drop back onto the list is no drop.
    RECT dropped{drop.item.left, drop.item.top, drop.item.right, drop.item.bottom};
    // Brings the two corners from the drop window's client coordinates to screen coordinates, in
    // which WindowRect is compared.
    if (drop.window)
        MapWindowPoints(static_cast<HWND>(drop.window), nullptr, reinterpret_cast<POINT*>(&dropped), 2);
    RECT own = WindowRect(), overlap{};
    // One pixel of overlap is enough to drop the drag; rectangles that merely touch do not
    // overlap.
    if (IntersectRect(&overlap, &dropped, &own))
        return;
    Parent().Post(kMsgListDragEnded, (WPARAM)Id(), (LPARAM)item);
}

LRESULT ButtonListView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Meaningful for the mouse messages below only; other messages pass on without using it.
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_LBUTTONDOWN: {
        int item = -1;
        const int column = HitColumn(p, &item);
        // Swallowed before the list view sees it, so no drag starts from these columns. The title
        // column and unselected rows go on to the default handling.
        if (item >= 0 && item == Selection() && (column == 1 || column == 2))
            return 0;
        break;
    }
    case WM_RBUTTONDOWN: {
        int item = -1;
        HitColumn(p, &item);
        // Kept for the release: pressing on item 3 and letting go on item 4 posts nothing. As the
        // list view does not get this message, focus and selection are set here.
        rightItem_ = item;
        SetFocus();
        if (item >= 0 && item != Selection())
            Select(item);
        return 0;
    }
    case WM_RBUTTONUP: {
        int item = -1;
        HitColumn(p, &item);
        if (item >= 0 && item == rightItem_)
            Parent().Post(kMsgResultRightClick, (WPARAM)Id(), (LPARAM)item);
        rightItem_ = -1;
        return 0;
    }
    }
    return DefaultProc(message, wParam, lParam);
}
