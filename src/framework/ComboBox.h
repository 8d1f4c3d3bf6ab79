#pragma once
// Non-owning combo box wrapper; item text is cp932.
#include "framework/Text.h"
#include "framework/Window.h"

namespace fw {

class ComboBox : public WindowRef {
public:
    using WindowRef::WindowRef;

    int Count() const { return (int)Send(CB_GETCOUNT); }
    /* Index of the new item; CB_ERR or CB_ERRSPACE on failure. */
    int Add(const std::string& text) const { return (int)Send(CB_ADDSTRING, 0, (LPARAM)Wide(text).c_str()); }
    int Insert(int index, const std::string& text) const
    {
        return (int)Send(CB_INSERTSTRING, (WPARAM)index, (LPARAM)Wide(text).c_str());
    }
    int Delete(int index) const { return (int)Send(CB_DELETESTRING, (WPARAM)index); }
    void Clear() const { Send(CB_RESETCONTENT); }
    /* CB_ERR (-1) when absent; ignores case. */
    int FindExact(const std::string& text, int start = -1) const
    {
        return (int)Send(CB_FINDSTRINGEXACT, (WPARAM)start, (LPARAM)Wide(text).c_str());
    }
    std::string ItemText(int index) const
    {
        int length = (int)Send(CB_GETLBTEXTLEN, (WPARAM)index);
        if (length <= 0)
            return std::string();
        std::wstring text((size_t)length + 1, L'\0');
        int got = (int)Send(CB_GETLBTEXT, (WPARAM)index, (LPARAM)&text[0]);
        return got > 0 ? Narrow(text.data(), got) : std::string();
    }
    /* If no item is selected, it returns CB_ERR (-1). */
    int Selection() const { return (int)Send(CB_GETCURSEL); }
    /* -1 clears the selection (and the edit field). */
    bool Select(int index) const { return (int)Send(CB_SETCURSEL, (WPARAM)index) == index; }
    LRESULT ItemData(int index) const { return Send(CB_GETITEMDATA, (WPARAM)index); }
    bool SetItemData(int index, LPARAM data) const { return (int)Send(CB_SETITEMDATA, (WPARAM)index, data) != CB_ERR; }
    bool ShowDropDown(bool show) const { return Send(CB_SHOWDROPDOWN, show ? TRUE : FALSE) != 0; }
    /* Limit of the edit field in characters (not bytes). */
    void LimitText(int characters) const { Send(CB_LIMITTEXT, (WPARAM)characters); }
};

} // namespace fw
