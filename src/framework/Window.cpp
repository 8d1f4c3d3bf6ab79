/*
 * Ties window handles to C++ objects and routes their messages. Windows of the classes registered
 * here find their object through GWLP_USERDATA, subclassed ones through the reference data of the
 * subclass. Both procedures go through Dispatch to the virtual OnMessage, and from there to a
 * typed handler, DefaultProc or both. At WM_NCDESTROY the object is unlinked and Finished clears
 * its handle before OnFinalMessage runs. An object holds one window at a time, so Create, Subclass
 * and Attach refuse when hwnd_ is set.
 */
#include "framework/Window.h"

#include "framework/App.h"
#include "framework/Debug.h"
#include "framework/Resource.h"
#include "framework/Text.h"

#include <commctrl.h>

namespace fw {

std::string WindowRef::Text() const
{
    if (!hwnd_)
        return std::string();
    // The system may report more than the text really has, so the result is cut to got, the count
    // actually copied.
    int length = ::GetWindowTextLengthW(hwnd_);
    if (length <= 0)
        return std::string();
    std::wstring text((size_t)length + 1, L'\0');
    int got = ::GetWindowTextW(hwnd_, &text[0], length + 1);
    if (got <= 0)
        return std::string();
    return Narrow(text.data(), got);
}

bool WindowRef::SetText(const std::string& text) const
{
    return ::SetWindowTextW(hwnd_, Wide(text).c_str()) != FALSE;
}

RECT WindowRef::WindowRect() const
{
    RECT r = {0, 0, 0, 0};
    if (hwnd_ && !::GetWindowRect(hwnd_, &r))
        r = RECT{0, 0, 0, 0};
    return r;
}

RECT WindowRef::ClientRect() const
{
    RECT r = {0, 0, 0, 0};
    if (hwnd_ && !::GetClientRect(hwnd_, &r))
        r = RECT{0, 0, 0, 0};
    return r;
}

bool WindowRef::Move(const RECT& rect, bool repaint) const
{
    return Move(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

Window::~Window()
{
    if (!hwnd_)
        return;
    // The derived part is gone already: no message may reach it while the
    // window is torn down.
    HWND hwnd = Detach();
    if (::IsWindow(hwnd))
        ::DestroyWindow(hwnd);
}

bool Window::Create(const wchar_t* className, DWORD style, DWORD exStyle, const RECT& rect,
                    HWND ownerOrParent, const std::string& title, UINT_PTR idOrMenu)
{
    if (hwnd_)
        return false;
    // Passing this as the creation parameter lets WndProc link the object at WM_NCCREATE, so
    // OnCreate, which runs inside this call, can already use hwnd_.
    HWND hwnd = ::CreateWindowExW(exStyle, className, Wide(title).c_str(), style, rect.left,
                                  rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                  ownerOrParent, reinterpret_cast<HMENU>(idOrMenu), Instance(),
                                  this);
    if (!hwnd) {
        LogLastError("CreateWindowExW");
        hwnd_ = nullptr;
        return false;
    }
    hwnd_ = hwnd;
    return true;
}

namespace {

// The one id of this module's subclass in a window's subclass chain.
constexpr UINT_PTR kSubclassId = 1;

} // namespace

bool Window::Subclass(HWND hwnd)
{
    if (hwnd_ || !hwnd || !::IsWindow(hwnd))
        return false;
    if (!::SetWindowSubclass(hwnd, &Window::SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) {
        LogLastError("SetWindowSubclass");
        return false;
    }
    hwnd_ = hwnd;
    subclassed_ = true;
    return true;
}

bool Window::Attach(HWND hwnd)
{
    if (hwnd_ || !hwnd || !::IsWindow(hwnd))
        return false;
    WNDPROC proc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
    // Only a window with this procedure keeps a Window pointer in GWLP_USERDATA. In any other the
    // slot may hold someone else's data, so it is left alone and the object owns the handle
    // without seeing messages.
    if (proc == &Window::WndProc) {
        if (::GetWindowLongPtrW(hwnd, GWLP_USERDATA) != 0)
            return false;  // another object has it
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    hwnd_ = hwnd;
    return true;
}

HWND Window::Detach()
{
    HWND hwnd = hwnd_;
    if (hwnd && ::IsWindow(hwnd)) {
        // The link is undone the way it was made: the subclass is removed, or the slot is cleared,
        // but only while it still points to this object.
        if (subclassed_)
            ::RemoveWindowSubclass(hwnd, &Window::SubclassProc, kSubclassId);
        else if (FromHandle(hwnd) == this)
            ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    }
    subclassed_ = false;
    hwnd_ = nullptr;
    return hwnd;
}

bool Window::Destroy()
{
    if (!hwnd_)
        return false;
    return ::DestroyWindow(hwnd_) != FALSE;
}

Window* Window::FromHandle(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    // The procedure is checked before the slot is read, since another class may store something
    // there that is no Window pointer.
    WNDPROC proc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
    if (proc != &Window::WndProc)
        return nullptr;
    return reinterpret_cast<Window*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

LRESULT CALLBACK Window::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* self;
    if (message == WM_NCCREATE) {
        const CREATESTRUCTW* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        self = static_cast<Window*>(create->lpCreateParams);
        if (self) {
            self->hwnd_ = hwnd;
            ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
    } else {
        self = reinterpret_cast<Window*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE has linked the
    // object; they get the default treatment.
    if (!self)
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    const LRESULT result = self->Dispatch(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        // OnFinalMessage, called from here, may delete the object, so self must not be touched
        // afterwards; that is why the result was saved in a local.
        self->Finished(hwnd);
    }
    return result;
}

LRESULT CALLBACK Window::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR selfData)
{
    Window* self = reinterpret_cast<Window*>(selfData);
    const LRESULT result = self->Dispatch(message, wParam, lParam);
    // The chain must be left before the window is gone.
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(hwnd, &Window::SubclassProc, kSubclassId);
        self->Finished(hwnd);
    }
    return result;
}

LRESULT Window::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    // An exception must not leave a window procedure and unwind through the system code that
    // called it. The message gets the default answer instead.
    try {
        return OnMessage(message, wParam, lParam);
    } catch (...) {
        FW_ASSERT(!"exception in a window procedure");
        return DefaultProc(message, wParam, lParam);
    }
}

void Window::Finished(HWND hwnd)
{
    // The order matters: the main-window check uses the hwnd parameter because hwnd_ is cleared
    // first, and OnFinalMessage comes last because the object may not outlive it.
    subclassed_ = false;
    hwnd_ = nullptr;
    if (App* app = App::Current()) {
        // The end of the main window also ends the message loop: PostQuitMessage queues WM_QUIT.
        if (app->MainWindow() == hwnd) {
            app->SetMainWindow(nullptr);
            ::PostQuitMessage(0);
        }
    }
    OnFinalMessage();
}

LRESULT Window::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // DefSubclassProc hands the message down the chain to the control's original procedure;
    // DefWindowProcW would bypass it and the control would lose its own behaviour.
    if (subclassed_)
        return ::DefSubclassProc(hwnd_, message, wParam, lParam);
    return ::DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT Window::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // Answering -1 to WM_CREATE makes the system destroy the window and CreateWindowExW return
        // null, so Create answers false.
        if (!OnCreate(*reinterpret_cast<const CREATESTRUCTW*>(lParam)))
            return -1;
        return 0;
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_CLOSE:
        if (OnClose())
            return 0;
        break;
    case WM_SIZE:
        OnSize((UINT)wParam, (short)LOWORD(lParam), (short)HIWORD(lParam));
        break;
    case WM_MOVE:
        // The coordinates are signed 16-bit values: 0xFFF6 must arrive as -10, not 65526, for a
        // window left of the primary screen.
        OnMove((short)LOWORD(lParam), (short)HIWORD(lParam));
        break;
    case WM_PAINT:
        if (OnPaint())
            return 0;
        break;
    case WM_COMMAND:
        if (OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)))
            return 0;
        break;
    }
    return DefaultProc(message, wParam, lParam);
}

bool RegisterWindowClass(const wchar_t* name, UINT style, HBRUSH background, HICON icon,
                         HCURSOR cursor, HICON smallIcon)
{
    WNDCLASSEXW wc = {};
    // A class of this name with another procedure is refused, because its windows would never
    // reach a Window object.
    if (::GetClassInfoExW(Instance(), name, &wc))
        return wc.lpfnWndProc == &Window::WndProc;
    wc = WNDCLASSEXW{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = &Window::WndProc;
    wc.hInstance = Instance();
    wc.hIcon = icon;
    wc.hIconSm = smallIcon;
    wc.hCursor = cursor ? cursor : ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    if (!::RegisterClassExW(&wc)) {
        if (::GetLastError() == ERROR_CLASS_ALREADY_EXISTS)
            return true;
        LogLastError("RegisterClassExW");
        return false;
    }
    return true;
}

void WindowClassUsers::Release(bool& held)
{
    if (!held)
        return;
    // Clearing the caller's flag first makes a second Release for the same window do nothing. With
    // two holders count_ goes 2, 1, 0, and only the last step unregisters.
    held = false;
    if (count_ > 0 && --count_ == 0 && unregister_)
        ::UnregisterClassW(name_, Instance());
}

} // namespace fw
