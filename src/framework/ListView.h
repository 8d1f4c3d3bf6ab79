/*
 * Turns a list view's window messages into typed calls made on the window the wrapper refers to.
 * Rows, texts, images and selection live in the control, so a call takes effect there at once and
 * a copy of the wrapper sees the same list. Text is widened on the way in and narrowed on the way
 * out, and the structures passed along are locals that need to last only until Send returns.
 * Failure shows as -1, false, 0 or an empty string, depending on the answer's type.
 */
#pragma once
// Non-owning list-view wrapper (report and icon views); text is cp932.
// Image lists are attached, never owned: the list view is made with
// LVS_SHAREIMAGELISTS by its users so that one list can serve several views.
#include "framework/Text.h"
#include "framework/Window.h"

#include <commctrl.h>

namespace fw {

class ListView : public WindowRef {
public:
    using WindowRef::WindowRef;

    int Count() const { return (int)Send(LVM_GETITEMCOUNT); }
    bool DeleteAll() const { return Send(LVM_DELETEALLITEMS) != 0; }
    bool Delete(int index) const { return Send(LVM_DELETEITEM, (WPARAM)index) != 0; }

    /* Answers the new column's index or -1. */
    int InsertColumn(int index, const std::string& title, int width, int format = LVCFMT_LEFT) const
    {
        // pszText is not const, so the text needs a writable named buffer. An empty title still
        // works: &w[0] is then the terminator.
        std::wstring w = Wide(title);
        LVCOLUMNW col = {};
        col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        col.fmt = format;
        col.cx = width;
        col.pszText = &w[0];
        // Ties the column to the sub-item of the same number: columns inserted as 0, 1, 2 show the
        // text set for sub-item 2 in the third one.
        col.iSubItem = index;
        return (int)Send(LVM_INSERTCOLUMNW, (WPARAM)index, (LPARAM)&col);
    }
    /* image -1: no image. Answers the new item's index or -1. */
    int InsertItem(int index, const std::string& text, int image = -1, LPARAM data = 0) const
    {
        std::wstring w = Wide(text);
        LVITEMW item = {};
        // With image -1 LVIF_IMAGE stays out of the mask, so the control ignores the -1 in iImage.
        // In a sorting list view the item may land elsewhere than index; use the answer for later
        // calls on the row.
        item.mask = LVIF_TEXT | LVIF_PARAM | (image >= 0 ? LVIF_IMAGE : 0);
        item.iItem = index;
        item.pszText = &w[0];
        item.iImage = image;
        item.lParam = data;
        return (int)Send(LVM_INSERTITEMW, 0, (LPARAM)&item);
    }
    bool SetItemText(int index, int subItem, const std::string& text) const
    {
        std::wstring w = Wide(text);
        LVITEMW item = {};
        item.iSubItem = subItem;
        item.pszText = &w[0];
        // This message takes the row from wParam and needs no mask. Sub-item 0 is the item's own
        // label.
        return Send(LVM_SETITEMTEXTW, (WPARAM)index, (LPARAM)&item) != 0;
    }
    std::string ItemText(int index, int subItem = 0) const
    {
        // Room for 1023 characters and the terminator; longer text comes back cut. An empty cell
        // and a failed call both give an empty string.
        std::wstring buffer(1024, L'\0');
        LVITEMW item = {};
        item.iSubItem = subItem;
        item.pszText = &buffer[0];
        item.cchTextMax = (int)buffer.size();
        int got = (int)Send(LVM_GETITEMTEXTW, (WPARAM)index, (LPARAM)&item);
        return got > 0 ? Narrow(buffer.data(), got) : std::string();
    }
    bool SetItemImage(int index, int image) const
    {
        LVITEMW item = {};
        item.mask = LVIF_IMAGE;
        item.iItem = index;
        item.iImage = image;
        return Send(LVM_SETITEMW, 0, (LPARAM)&item) != 0;
    }
    LPARAM ItemData(int index) const
    {
        LVITEMW item = {};
        item.mask = LVIF_PARAM;
        item.iItem = index;
        // A 0 may be a stored 0 as well as a failed read.
        return Send(LVM_GETITEMW, 0, (LPARAM)&item) ? item.lParam : 0;
    }
    /* -1 when none. */
    int NextItem(int start, UINT flags) const { return (int)Send(LVM_GETNEXTITEM, (WPARAM)start, MAKELPARAM(flags, 0)); }
    // Starting at -1 includes item 0 in the search. With several items selected this is the first
    // of them.
    int Selection() const { return NextItem(-1, LVNI_SELECTED); }
    int SelectedCount() const { return (int)Send(LVM_GETSELECTEDCOUNT); }
    // Only the bits in mask change. Index -1 addresses all items: state 0 with mask LVIS_SELECTED
    // then clears the whole selection.
    bool SetItemState(int index, UINT state, UINT mask) const
    {
        LVITEMW item = {};
        item.state = state;
        item.stateMask = mask;
        return Send(LVM_SETITEMSTATE, (WPARAM)index, (LPARAM)&item) != 0;
    }
    // In a multiple-selection view the items selected before stay selected.
    bool Select(int index) const
    {
        return SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    bool EnsureVisible(int index) const { return Send(LVM_ENSUREVISIBLE, (WPARAM)index, FALSE) != 0; }
    /* which: LVSIL_NORMAL, LVSIL_SMALL or LVSIL_STATE; answers the previous list. */
    HIMAGELIST SetImageList(HIMAGELIST list, int which) const
    {
        return (HIMAGELIST)Send(LVM_SETIMAGELIST, (WPARAM)which, (LPARAM)list);
    }
    HIMAGELIST ImageList(int which) const { return (HIMAGELIST)Send(LVM_GETIMAGELIST, (WPARAM)which); }
    // Only the style bits named in mask change, but a mask of 0 replaces the whole extended style.
    void SetExtendedStyle(DWORD mask, DWORD style) const { Send(LVM_SETEXTENDEDLISTVIEWSTYLE, mask, style); }
    /* -1 when the point hits no item. */
    int HitTest(POINT client) const
    {
        LVHITTESTINFO info = {};
        info.pt = client;
        return (int)Send(LVM_HITTEST, 0, (LPARAM)&info);
    }
    bool ItemRect(int index, RECT& rect, int code = LVIR_BOUNDS) const
    {
        // The control reads from rect.left which part of the item is wanted, then overwrites the
        // rectangle, so the caller need not fill it.
        rect.left = code;
        return Send(LVM_GETITEMRECT, (WPARAM)index, (LPARAM)&rect) != 0;
    }
    void SetRedraw(bool redraw) const { Send(WM_SETREDRAW, redraw ? TRUE : FALSE); }
};

} // namespace fw
