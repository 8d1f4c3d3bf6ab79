#pragma once
// Non-owning list box wrapper; item text is cp932.
#include "framework/Text.h"
#include "framework/Window.h"

namespace fw {

class ListBox : public WindowRef {
public:
    using WindowRef::WindowRef;

    int Count() const { return (int)Send(LB_GETCOUNT); }
    /* Index of the new item; LB_ERR or LB_ERRSPACE on failure. */
    int Add(const std::string& text) const { return (int)Send(LB_ADDSTRING, 0, (LPARAM)Wide(text).c_str()); }
    /* index -1 appends. */
    int Insert(int index, const std::string& text) const
    {
        return (int)Send(LB_INSERTSTRING, (WPARAM)index, (LPARAM)Wide(text).c_str());
    }
    /* Answers the count left, or LB_ERR. */
    int Delete(int index) const { return (int)Send(LB_DELETESTRING, (WPARAM)index); }
    void Clear() const { Send(LB_RESETCONTENT); }
    /* start -1 searches from the top; LB_ERR (-1) when absent; ignores case. */
    int FindExact(const std::string& text, int start = -1) const
    {
        return (int)Send(LB_FINDSTRINGEXACT, (WPARAM)start, (LPARAM)Wide(text).c_str());
    }
    std::string ItemText(int index) const
    {
        int length = (int)Send(LB_GETTEXTLEN, (WPARAM)index);
        if (length <= 0)
            return std::string();
        std::wstring text((size_t)length + 1, L'\0');
        int got = (int)Send(LB_GETTEXT, (WPARAM)index, (LPARAM)&text[0]);
        return got > 0 ? Narrow(text.data(), got) : std::string();
    }
    /* If no item is selected, it returns LB_ERR (-1). Single-selection boxes only. */
    int Selection() const { return (int)Send(LB_GETCURSEL); }
    /* -1 clears the selection; LB_ERR also answers that clearing. */
    bool Select(int index) const { return (int)Send(LB_SETCURSEL, (WPARAM)index) != LB_ERR; }
    // Multiple-selection boxes.
    bool IsSelected(int index) const { return Send(LB_GETSEL, (WPARAM)index) > 0; }
    bool SetSelected(int index, bool selected) const
    {
        return (int)Send(LB_SETSEL, selected ? TRUE : FALSE, (LPARAM)index) != LB_ERR;
    }
    int SelectedCount() const { return (int)Send(LB_GETSELCOUNT); }

    LRESULT ItemData(int index) const { return Send(LB_GETITEMDATA, (WPARAM)index); }
    bool SetItemData(int index, LPARAM data) const { return (int)Send(LB_SETITEMDATA, (WPARAM)index, data) != LB_ERR; }
    bool ItemRect(int index, RECT& rect) const { return (int)Send(LB_GETITEMRECT, (WPARAM)index, (LPARAM)&rect) != LB_ERR; }
    int ItemHeight() const { return (int)Send(LB_GETITEMHEIGHT); }
    int TopIndex() const { return (int)Send(LB_GETTOPINDEX); }
    bool SetTopIndex(int index) const { return (int)Send(LB_SETTOPINDEX, (WPARAM)index) != LB_ERR; }
    /* The nearest item, even below the last one: check it with ItemRect. */
    int NearestItem(POINT client) const
    {
        LRESULT r = Send(LB_ITEMFROMPOINT, 0, MAKELPARAM(client.x, client.y));
        return HIWORD(r) ? -1 : (int)LOWORD(r);
    }
    void SetColumnWidth(int width) const { Send(LB_SETCOLUMNWIDTH, (WPARAM)width); }
    void SetHorizontalExtent(int width) const { Send(LB_SETHORIZONTALEXTENT, (WPARAM)width); }
    void SetRedraw(bool redraw) const { Send(WM_SETREDRAW, redraw ? TRUE : FALSE); }
};

} // namespace fw
