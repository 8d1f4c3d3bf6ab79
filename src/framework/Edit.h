#pragma once
// Non-owning edit control wrapper; text is cp932.
#include "framework/Text.h"
#include "framework/Window.h"

namespace fw {

class Edit : public WindowRef {
public:
    using WindowRef::WindowRef;

    /* The limit counts characters (UTF-16 units), not cp932 bytes. */
    void LimitText(int characters) const { Send(EM_LIMITTEXT, (WPARAM)characters); }
    /* Positions count characters. end -1 selects to the end. */
    void SetSel(int start, int end) const { Send(EM_SETSEL, (WPARAM)start, (LPARAM)end); }
    void SelectAll() const { SetSel(0, -1); }
    void GetSel(int& start, int& end) const
    {
        DWORD s = 0, e = 0;
        Send(EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
        start = (int)s;
        end = (int)e;
    }
    void ReplaceSel(const std::string& text, bool canUndo = true) const
    {
        Send(EM_REPLACESEL, canUndo ? TRUE : FALSE, (LPARAM)Wide(text).c_str());
    }
    bool SetReadOnly(bool readOnly) const { return Send(EM_SETREADONLY, readOnly ? TRUE : FALSE) != 0; }
    bool IsModified() const { return Send(EM_GETMODIFY) != 0; }
    void SetModified(bool modified) const { Send(EM_SETMODIFY, modified ? TRUE : FALSE); }
    int LineCount() const { return (int)Send(EM_GETLINECOUNT); }
    void ScrollCaret() const { Send(EM_SCROLLCARET); }
};

} // namespace fw
