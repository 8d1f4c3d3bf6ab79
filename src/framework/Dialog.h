#pragma once
// Modal and modeless dialogs from the resource templates, with data exchange
// between controls and cp932 members.
#include "framework/Window.h"

#include <string>

namespace fw {

class Dialog {
public:
    explicit Dialog(int templateId);
    // A template built in memory (it must outlive the dialog's creation).
    explicit Dialog(const DLGTEMPLATE* memoryTemplate);
    virtual ~Dialog();  // a modeless dialog still open is destroyed
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Answers the value given to End, or -1 when the dialog could not be
    // made (missing template, failed OnInit chain).
    INT_PTR DoModal(HWND owner);
    // The dialog registers itself with the message loop for its keys.
    bool CreateModeless(HWND owner);
    // Ends a modal dialog with the result; destroys a modeless one.
    void End(INT_PTR result);

    HWND Handle() const { return hwnd_; }
    operator HWND() const { return hwnd_; }
    WindowRef Window() const { return WindowRef(hwnd_); }
    WindowRef Item(int id) const { return WindowRef(::GetDlgItem(hwnd_, id)); }
    bool Exists() const { return hwnd_ && ::IsWindow(hwnd_); }
    bool IsModal() const { return modal_; }
    int TemplateId() const { return templateId_; }

    std::string ItemText(int id) const { return Item(id).Text(); }
    bool SetItemText(int id, const std::string& text) const { return Item(id).SetText(text); }
    // ok tells whether the field held a number in the int range.
    int ItemInt(int id, bool* ok = nullptr) const;
    bool SetItemInt(int id, int value) const;
    bool IsChecked(int id) const { return ::IsDlgButtonChecked(hwnd_, id) == BST_CHECKED; }
    void Check(int id, bool checked) const
    {
        ::CheckDlgButton(hwnd_, id, checked ? BST_CHECKED : BST_UNCHECKED);
    }
    void EnableItem(int id, bool enable) const { Item(id).Enable(enable); }

    // Moves values between the controls and the members: save true reads the
    // controls. False when a value was refused (the focus is on its control).
    virtual bool Exchange(bool save) { return true; }
    bool UpdateData(bool save) { return Exchange(save); }

protected:
    // Helpers for Exchange. A text longer than maxBytes (0: no limit) is
    // refused rather than cut, so nothing is silently lost.
    bool ExchangeText(bool save, int id, std::string& value, size_t maxBytes = 0);
    // Out-of-range or non-numeric input is refused.
    bool ExchangeInt(bool save, int id, int& value, int minValue, int maxValue);
    void ExchangeCheck(bool save, int id, bool& value);
    void ExchangeCheck(bool save, int id, int& value);  // 0, 1, or 2 for indeterminate
    // firstId is the first radio button of a group (it has WS_GROUP); the
    // index counts the group's radio buttons in tab order, -1 for none.
    void ExchangeRadio(bool save, int firstId, int& index);

    // The dialog procedure's answer: FALSE passes the message on. Override
    // with a switch and call Dialog::OnMessage for the rest.
    virtual INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Answer false when the focus was set here.
    virtual bool OnInit() { return true; }
    virtual bool OnCommand(int id, int code, HWND control);
    virtual bool OnNotify(int id, NMHDR& header, LRESULT& result) { return false; }
    virtual void OnOK();      // Exchange(true), then End(IDOK)
    virtual void OnCancel();  // End(IDCANCEL)
    virtual bool OnHelp() { return false; }  // F1 (WM_HELP)
    virtual void OnDestroy() {}
    // After WM_NCDESTROY; the handle is gone.
    virtual void OnFinalMessage() {}

    // A result for messages that answer through DWLP_MSGRESULT.
    INT_PTR SetResult(LRESULT result) const;

    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Shared by the dialog and property-page procedures once the object is
    // known.
    static INT_PTR Dispatch(Dialog* self, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
    int templateId_;
    const DLGTEMPLATE* memoryTemplate_ = nullptr;
    bool modal_ = false;
};

} // namespace fw
