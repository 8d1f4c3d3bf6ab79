/*
 * Binds a C++ object to a system dialog window and routes its messages to virtual handlers. The
 * object's address travels as the creation parameter, is stored in DWLP_USER on WM_INITDIALOG, and
 * is looked up there for later messages. DialogProc finds the object, Dispatch guards the call and
 * handles the end of the window, and OnMessage picks the handler. hwnd_ is set from WM_INITDIALOG
 * until WM_NCDESTROY, and it decides whether the object may open another window. The Exchange
 * helpers copy values between controls and variables in the direction given by save.
 */
#include "framework/Dialog.h"

#include "framework/App.h"
#include "framework/Debug.h"
#include "framework/Resource.h"
#include "framework/SystemInit.h"
#include "framework/Text.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace fw {

Dialog::Dialog(int templateId) : templateId_(templateId) {}

Dialog::Dialog(const DLGTEMPLATE* memoryTemplate) : templateId_(0), memoryTemplate_(memoryTemplate) {}

Dialog::~Dialog()
{
    // DWLP_USER is cleared before DestroyWindow so that messages sent during destruction find no
    // object and cannot call virtuals on one half destroyed. OnDestroy and OnFinalMessage are
    // therefore not called on this path.
    if (hwnd_ && ::IsWindow(hwnd_)) {
        HWND hwnd = hwnd_;
        ::SetWindowLongPtrW(hwnd, DWLP_USER, 0);
        App::RemoveModeless(hwnd);
        hwnd_ = nullptr;
        ::DestroyWindow(hwnd);
    }
}

INT_PTR Dialog::DoModal(HWND owner)
{
    if (hwnd_)
        return -1;
    EnsureCommonControls();
    // Set before the dialog exists because OnInit runs inside the creating call and may already
    // use End, which chooses its way of closing by this flag.
    modal_ = true;
    const LPARAM self = reinterpret_cast<LPARAM>(this);
    INT_PTR result =
        memoryTemplate_
            ? ::DialogBoxIndirectParamW(Instance(), memoryTemplate_, owner, &Dialog::DialogProc, self)
            : ::DialogBoxParamW(Instance(), MAKEINTRESOURCEW(templateId_), owner, &Dialog::DialogProc,
                                self);
    if (result == -1)
        LogLastError("DialogBoxParamW");
    modal_ = false;
    return result;
}

bool Dialog::CreateModeless(HWND owner)
{
    if (hwnd_)
        return false;
    EnsureCommonControls();
    modal_ = false;
    const LPARAM self = reinterpret_cast<LPARAM>(this);
    HWND hwnd =
        memoryTemplate_
            ? ::CreateDialogIndirectParamW(Instance(), memoryTemplate_, owner, &Dialog::DialogProc, self)
            : ::CreateDialogParamW(Instance(), MAKEINTRESOURCEW(templateId_), owner, &Dialog::DialogProc,
                                   self);
    if (!hwnd) {
        LogLastError("CreateDialogParamW");
        hwnd_ = nullptr;
        return false;
    }
    App::AddModeless(hwnd);
    return true;
}

void Dialog::End(INT_PTR result)
{
    if (!hwnd_)
        return;
    // EndDialog only marks the dialog, which closes once its procedure has returned. DestroyWindow
    // delivers WM_NCDESTROY before it returns, so OnFinalMessage has already run by then.
    if (modal_)
        ::EndDialog(hwnd_, result);
    else
        ::DestroyWindow(hwnd_);
}

int Dialog::ItemInt(int id, bool* ok) const
{
    std::string text = ItemText(id);
    size_t start = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t");
    bool good = false;
    long value = 0;
    if (start != std::string::npos) {
        text = text.substr(start, end - start + 1);
        errno = 0;
        char* stop = nullptr;
        value = std::strtol(text.c_str(), &stop, 10);
        // The whole trimmed text must be a number: " 42 " gives 42, while "42a" stops at the
        // letter and is refused. errno catches values too large for long, and the INT limits
        // matter where long is wider than int.
        good = stop && *stop == '\0' && errno == 0 && value >= INT_MIN && value <= INT_MAX;
    }
    if (ok)
        *ok = good;
    return good ? (int)value : 0;
}

bool Dialog::SetItemInt(int id, int value) const
{
    return SetItemText(id, std::to_string(value));
}

bool Dialog::ExchangeText(bool save, int id, std::string& value, size_t maxBytes)
{
    if (!save) {
        SetItemText(id, value);
        return true;
    }
    std::string text = ItemText(id);
    // The limit counts cp932 bytes, so with maxBytes 4 three double-byte characters (6 bytes) are
    // refused. value keeps its old content then.
    if (maxBytes && text.size() > maxBytes) {
        ::MessageBeep(MB_ICONEXCLAMATION);
        Item(id).SetFocus();
        return false;
    }
    value = text;
    return true;
}

bool Dialog::ExchangeInt(bool save, int id, int& value, int minValue, int maxValue)
{
    if (!save) {
        SetItemInt(id, value);
        return true;
    }
    bool ok = false;
    int read = ItemInt(id, &ok);
    if (!ok || read < minValue || read > maxValue) {
        ::MessageBeep(MB_ICONEXCLAMATION);
        Item(id).SetFocus();
        return false;
    }
    value = read;
    return true;
}

void Dialog::ExchangeCheck(bool save, int id, bool& value)
{
    if (save)
        value = IsChecked(id);
    else
        Check(id, value);
}

void Dialog::ExchangeCheck(bool save, int id, int& value)
{
    if (save) {
        UINT state = ::IsDlgButtonChecked(hwnd_, id);
        value = state == BST_CHECKED ? 1 : state == BST_INDETERMINATE ? 2 : 0;
    } else {
        UINT state = value == 1 ? BST_CHECKED : value == 2 ? BST_INDETERMINATE : BST_UNCHECKED;
        ::CheckDlgButton(hwnd_, id, state);
    }
}

// The class name is checked too, because the low style bits mean something different for each
// control class. A name cut to fit the buffer is still longer than "Button" and cannot match.
static bool IsRadioButton(HWND hwnd)
{
    LONG_PTR type = ::GetWindowLongPtrW(hwnd, GWL_STYLE) & BS_TYPEMASK;
    if (type != BS_RADIOBUTTON && type != BS_AUTORADIOBUTTON)
        return false;
    wchar_t cls[16];
    return ::GetClassNameW(hwnd, cls, 16) && ::lstrcmpiW(cls, L"Button") == 0;
}

void Dialog::ExchangeRadio(bool save, int firstId, int& index)
{
    HWND first = ::GetDlgItem(hwnd_, firstId);
    if (!first)
        return;
    if (save)
        index = -1;
    int i = 0;
    // Walks the siblings in z-order, which is also tab order, until the next control with
    // WS_GROUP; first is exempt because it carries that style itself. Other controls are skipped
    // without being counted: for radio, label, checked radio the index is 1. When saving, the
    // first checked button wins.
    for (HWND h = first; h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (h != first && (::GetWindowLongPtrW(h, GWL_STYLE) & WS_GROUP))
            break;
        if (!IsRadioButton(h))
            continue;
        if (save) {
            if (::SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED && index < 0)
                index = i;
        } else {
            ::SendMessageW(h, BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++i;
    }
}

INT_PTR Dialog::SetResult(LRESULT result) const
{
    ::SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, result);
    return TRUE;
}

void Dialog::OnOK()
{
    if (Exchange(true))
        End(IDOK);
}

void Dialog::OnCancel()
{
    End(IDCANCEL);
}

bool Dialog::OnCommand(int id, int code, HWND control)
{
    // Menu and accelerator commands have no control handle and pass whatever their code; from a
    // control only a click counts, so an edit's change notification goes no further.
    if (code != BN_CLICKED && control)
        return false;
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    // Every dialog's "ヘルプ" button does what F1 does.
    if (id == IDHELP)
        return OnHelp();
    return false;
}

INT_PTR Dialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return OnInit() ? TRUE : FALSE;
    case WM_COMMAND:
        return OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)) ? TRUE
                                                                                        : FALSE;
    case WM_NOTIFY: {
        NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
        LRESULT result = 0;
        if (header && OnNotify((int)header->idFrom, *header, result))
            return SetResult(result);
        return FALSE;
    }
    case WM_HELP:
        return OnHelp() ? TRUE : FALSE;
    case WM_DESTROY:
        OnDestroy();
        return FALSE;
    }
    return FALSE;
}

INT_PTR Dialog::Dispatch(Dialog* self, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    INT_PTR result = FALSE;
    // An exception must not unwind through the system's window-procedure frames, so it is recorded
    // as a failed assertion and the message counts as unhandled.
    try {
        result = self->OnMessage(message, wParam, lParam);
    } catch (...) {
        FW_ASSERT(!"exception in a dialog procedure");
        result = FALSE;
    }
    // The window's last message. OnFinalMessage comes last, and self is not touched after it, so
    // an override may delete the object.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, DWLP_USER, 0);
        App::RemoveModeless(hwnd);
        self->hwnd_ = nullptr;
        self->OnFinalMessage();
    }
    return result;
}

INT_PTR CALLBACK Dialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Dialog* self;
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<Dialog*>(lParam);
        if (self) {
            self->hwnd_ = hwnd;
            ::SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        }
    } else {
        self = reinterpret_cast<Dialog*>(::GetWindowLongPtrW(hwnd, DWLP_USER));
    }
    // Messages such as WM_SETFONT arrive before WM_INITDIALOG, when no object is bound yet; they
    // get default handling.
    if (!self)
        return FALSE;
    return Dispatch(self, hwnd, message, wParam, lParam);
}

} // namespace fw
