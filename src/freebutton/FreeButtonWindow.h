#pragma once
// One free button: a button record shown alone in a small shaped pop-up
// window on the desktop, owned by the frame. A double click runs it, a drag
// moves it or drops it onto a panel, files dropped on it become free
// buttons beside it, a right click opens the button menu, and the free
// button activated last (the current one) wears its own outline colour.
//
// The window object lives on the heap and deletes itself when its window is
// gone; the record stays with the free-button list, which the window
// removes it from at its end. What the window needs from the frame comes
// through FreeButtonOwner.
#include "framework/Win.h"

#include "framework/Window.h"
#include "freebutton/FreeButtonStyle.h"
#include "render/DragService.h"
#include "render/WindowShapes.h"

#include <string>

class ButtonList;
class ButtonRecord;
class FreeButtonWindow;

// The window's own message: the display resolution changed (posted to
// itself, so that the frame has measured the new screen first).
constexpr UINT kMsgFreeDisplayChanged = 0x484;

// What a free button asks of the frame.
class FreeButtonOwner {
public:
    virtual ~FreeButtonOwner() = default;
    // The owner of every free button window; none: no window can be made.
    virtual HWND FrameWindow() const = 0;
    // The frame restores itself only to be minimised at once.
    virtual bool FrameRestoring() const { return false; }
    // The outline of the current free button and that of all others.
    virtual unsigned long CurrentOutlineColour() const { return 0x0000FF; }
    virtual unsigned long FreeOutlineColour() const { return 0x606060; }
    virtual void SetFreeOutlineColour(unsigned long colour) {}
    // The window exists from now on / is gone (its object is about to go;
    // with ClassUsers() 0 the class may be given back afterwards).
    virtual void WindowMade(FreeButtonWindow& window) {}
    virtual void WindowGone(FreeButtonWindow& window) {}
    // The window became the active one (the design dialog follows it).
    virtual void Activated(FreeButtonWindow& window) {}
    // A right click: the button menu at the screen point.
    virtual void ButtonMenuRequested(FreeButtonWindow& window, POINT screen) {}
    // The window was dragged to a new place: true when the drop was taken
    // elsewhere (a panel copied the button), and the window goes back.
    virtual bool ButtonDropped(FreeButtonWindow& window) { return false; }
    // Files were dropped on the window (dropHandle: HDROP, finished by the
    // window afterwards).
    virtual void FilesDropped(FreeButtonWindow& window, void* dropHandle) {}
};

class FreeButtonWindow : public fw::Window {
public:
    explicit FreeButtonWindow(FreeButtonOwner& owner);
    ~FreeButtonWindow() override;

    // The window for a record of the free-button list, at the record's
    // place in the record's look. With like, the new window takes like's
    // style and rectangle moved by (offset, offset) instead (a file dropped
    // on like). Refused without a frame window. On success the object
    // deletes itself when its window is destroyed; on failure the caller
    // deletes it.
    bool Create(ButtonList& list, ButtonRecord& record, const FreeButtonWindow* like = nullptr, int offset = 0);
    // The design dialog's preview copy of source: same style and size, far
    // left of the screen, no record; it reacts to no input and saves nothing.
    bool CreateSample(const FreeButtonWindow& source);

    ButtonRecord* Record() const { return record_; }
    // The record is going (deleted by its list): the window no longer
    // touches it and, at its end, has none to remove.
    void ForgetRecord() { record_ = nullptr; }
    ButtonList* List() const { return list_; }
    bool IsSample() const { return isSample_; }
    HWND Hwnd() const { return hwnd_; }
    FreeButtonOwner& Owner() const { return owner_; }

    // The look. Clamped on the way in. A new shape, size kind or stretch
    // resizes the window at its place (kept on the screen unless a sample);
    // the record gets the ten values last. only: one property (or all).
    void SetStyle(const FreeButtonStyle& style, int only = kFreeAllProperties, bool repaint = true);
    FreeButtonStyle Style() const { return style_.Clamped(); }
    // The property (or all) from the global style.
    void ApplyGlobalStyle(int property);
    // The values become the global style and every free button of the
    // list takes the property (or all); afterwards none is current.
    void SetGlobalStyle(int property, const FreeButtonStyle& style);
    static const FreeButtonStyle& GlobalStyle();
    // Every free button of the list redraws its outline in the new colour.
    void SetFreeOutlineColour(unsigned long colour);
    // 1 or 2 (activated) makes this the current free button; the outline
    // shows the current colour then and the other colour otherwise.
    void MarkCurrent(int state);
    // A confirmed command of the button menu: 32805 delete and 32806 cut
    // close the window, 32809 replace gives the record other's content
    // (unless the list holds it already), 32804 details repaints.
    void ButtonCommand(int command, const ButtonRecord* record, const ButtonRecord* other);
    // The owner list's notification 8632: redraw the outline.
    void Notified(int code, int value);
    // The caption and icon painted: the record's, or for a sample the
    // current free button's (a sample sample without it).
    void CaptionAndIcon(std::string& caption, HICON& icon) const;
    void Repaint();
    // The face as the window paints it, drawn at dc's origin in the
    // window's size (the design dialog's preview of its sample).
    void PaintInto(HDC dc);
    // A new region equal to the outline, in window coordinates; the caller
    // owns it. Null without a window.
    HRGN CopyOutline();
    // Runs the button as a double click does.
    void Run();

    // The free button activated last, or null.
    static FreeButtonWindow* Current();
    static void ClearCurrent();
    // Makes a free button the current one without drawing its outline
    // (ignored for a sample).
    static void SetCurrent(FreeButtonWindow* window);
    // Free button windows made and not yet gone.
    static int ClassUsers();
    // With no free button window left, the window class is given back. A
    // class cannot go while its last window is still being destroyed: the
    // owner calls this once that is over (after a posted message).
    static bool UnregisterUnusedClass();

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnFinalMessage() override;

private:
    bool CreateWindowAt(const RECT& rect);
    void ApplyShapeStyle();
    void Paint(HDC dc);
    void PaintFace(HDC dc);
    void SavePosition();
    // The look and the place go into the record (its ten free values).
    void StoreInRecord();
    void LeftDown(int x, int y);
    void MouseMove(WPARAM keys, int x, int y);
    void Drag();
    void Activated(int state);
    void DisplayChanged();
    void ClearTracking();
    // Ends a handler during which the window may have gone.
    bool EndBusy();

    FreeButtonOwner& owner_;
    ButtonRecord* record_ = nullptr;
    ButtonList* list_ = nullptr;
    bool isSample_ = false;
    FreeButtonStyle style_;
    WindowShape shape_;
    bool rightPending_ = false;
    int dragPending_ = 0;
    POINT pressPoint_{0, 0};
    bool dragging_ = false;
    bool classHeld_ = false;
    bool ownsItself_ = false;
    // Handlers that may run nested loops (running, the button menu, a drag)
    // keep the object while they run, even when its window goes meanwhile.
    int busy_ = 0;
    bool gone_ = false;
};
