#pragma once
// Windows of the program: a non-owning handle with cp932 text helpers, and
// the owning base class whose one virtual OnMessage switch handles messages.
#include "framework/Win.h"

#include <string>

namespace fw {

// A window handle that owns nothing; copies freely. Text goes in and out as
// cp932.
class WindowRef {
public:
    WindowRef(HWND hwnd = nullptr) : hwnd_(hwnd) {}

    operator HWND() const { return hwnd_; }
    HWND Handle() const { return hwnd_; }
    // The handle is set and still names a window.
    bool Exists() const { return hwnd_ && ::IsWindow(hwnd_); }

    std::string Text() const;
    bool SetText(const std::string& text) const;

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendMessageW(hwnd_, message, wParam, lParam);
    }
    bool Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::PostMessageW(hwnd_, message, wParam, lParam) != FALSE;
    }

    // The answer of ShowWindow is the previous visibility, not success.
    bool Show(int command) const { return ::ShowWindow(hwnd_, command) != FALSE; }
    bool Enable(bool enable) const { return ::EnableWindow(hwnd_, enable ? TRUE : FALSE) != FALSE; }
    bool IsEnabled() const { return ::IsWindowEnabled(hwnd_) != FALSE; }
    bool IsVisible() const { return ::IsWindowVisible(hwnd_) != FALSE; }
    bool IsIconic() const { return ::IsIconic(hwnd_) != FALSE; }
    bool IsZoomed() const { return ::IsZoomed(hwnd_) != FALSE; }

    RECT WindowRect() const;   // screen coordinates; empty when no window
    RECT ClientRect() const;
    bool Move(const RECT& rect, bool repaint = true) const;
    bool Move(int x, int y, int width, int height, bool repaint = true) const
    {
        return ::MoveWindow(hwnd_, x, y, width, height, repaint ? TRUE : FALSE) != FALSE;
    }
    bool SetPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) const
    {
        return ::SetWindowPos(hwnd_, insertAfter, x, y, cx, cy, flags) != FALSE;
    }

    bool Invalidate(bool erase = true) const { return ::InvalidateRect(hwnd_, nullptr, erase ? TRUE : FALSE) != FALSE; }
    bool Update() const { return ::UpdateWindow(hwnd_) != FALSE; }
    HWND SetFocus() const { return ::SetFocus(hwnd_); }

    WindowRef Item(int id) const { return WindowRef(::GetDlgItem(hwnd_, id)); }
    int Id() const { return ::GetDlgCtrlID(hwnd_); }
    WindowRef Parent() const { return WindowRef(::GetParent(hwnd_)); }
    WindowRef Owner() const { return WindowRef(::GetWindow(hwnd_, GW_OWNER)); }
    LONG_PTR Style() const { return ::GetWindowLongPtrW(hwnd_, GWL_STYLE); }
    LONG_PTR ExStyle() const { return ::GetWindowLongPtrW(hwnd_, GWL_EXSTYLE); }

    void SetFont(HFONT font, bool redraw = true) const { Send(WM_SETFONT, (WPARAM)font, redraw ? TRUE : FALSE); }
    HFONT Font() const { return (HFONT)Send(WM_GETFONT); }
    // Answers the icon that was set before; the window never owns its icons.
    HICON SetIcon(HICON icon, bool big) const
    {
        return (HICON)Send(WM_SETICON, big ? ICON_BIG : ICON_SMALL, (LPARAM)icon);
    }

protected:
    HWND hwnd_;
};

// Owns one HWND, destroyed with the object unless Detach'ed. The window
// procedure finds the object through GWLP_USERDATA (stored at WM_NCCREATE
// from the creation parameter) and calls OnMessage, whose default switch
// calls the typed handlers below; everything else goes to DefaultProc.
class Window : public WindowRef {
public:
    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // A window of a class registered with RegisterWindowClass. For a child
    // window, idOrMenu is the control id. False when the window was not made
    // (also when OnCreate refused).
    bool Create(const wchar_t* className, DWORD style, DWORD exStyle, const RECT& rect,
                HWND ownerOrParent, const std::string& title = std::string(),
                UINT_PTR idOrMenu = 0);
    // Takes over a window made elsewhere (a control of a dialog) through
    // the common controls' subclass chain, so other subclassers of the
    // window keep theirs: its messages come to OnMessage from now on, the
    // procedures below answer what OnMessage leaves to DefaultProc.
    bool Subclass(HWND hwnd);
    // Takes ownership of a window made elsewhere without taking over its
    // procedure; a window of a Window::WndProc class that has no object yet
    // sends its messages to this one from now on.
    bool Attach(HWND hwnd);
    // Gives the handle up: the object no longer destroys it nor sees its
    // messages.
    HWND Detach();
    bool Destroy();

    // The object of a window of a Window::WndProc class (made by Create or
    // given to Attach); null for any other window, subclassed ones too.
    static Window* FromHandle(HWND hwnd);
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR self);

protected:
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Typed handlers called by the default OnMessage. Those answering bool
    // answer whether they handled the message; the rest go to DefaultProc.
    virtual bool OnCreate(const CREATESTRUCTW& create) { return true; }  // false: creation fails
    virtual void OnDestroy() {}
    virtual bool OnClose() { return false; }              // true keeps the window
    virtual void OnSize(UINT type, int cx, int cy) {}
    virtual void OnMove(int x, int y) {}
    virtual bool OnPaint() { return false; }
    virtual bool OnCommand(int id, int code, HWND control) { return false; }
    // Called after WM_NCDESTROY; the handle is already gone. An object that
    // lives on the heap for its window's lifetime may delete itself here.
    virtual void OnFinalMessage() {}

private:
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    // After WM_NCDESTROY: the object lets go of the handle.
    void Finished(HWND hwnd);

    bool subclassed_ = false;
};

// Registers a window class whose procedure is Window::WndProc. Answers true
// also when this module registered the class before. A null cursor means the
// arrow.
bool RegisterWindowClass(const wchar_t* name, UINT style = 0, HBRUSH background = nullptr,
                         HICON icon = nullptr, HCURSOR cursor = nullptr, HICON smallIcon = nullptr);

// The windows of one class registered with RegisterWindowClass, counted:
// the class is registered for the first and, when asked, given back after
// the last. Each window keeps a flag of its own, so that a window released
// twice (on a failed create, then at its destruction) counts once.
class WindowClassUsers {
public:
    WindowClassUsers(const wchar_t* name, UINT style, HBRUSH background, HICON icon, HCURSOR cursor,
                     bool unregisterWhenUnused)
        : name_(name), style_(style), background_(background), icon_(icon), cursor_(cursor),
          unregister_(unregisterWhenUnused)
    {
    }
    bool Acquire(bool& held)
    {
        if (held)
            return true;
        if (count_ == 0 && !RegisterWindowClass(name_, style_, background_, icon_, cursor_))
            return false;
        ++count_;
        held = true;
        return true;
    }
    void Release(bool& held);
    int Count() const { return count_; }

private:
    const wchar_t* name_;
    UINT style_;
    HBRUSH background_;
    HICON icon_;
    HCURSOR cursor_;
    bool unregister_;
    int count_ = 0;
};

// The Create rectangle as x, y, width, height.
inline RECT MakeRect(int x, int y, int width, int height)
{
    RECT r = {x, y, x + width, y + height};
    return r;
}

} // namespace fw
