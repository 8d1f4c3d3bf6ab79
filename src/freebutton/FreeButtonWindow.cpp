/*
 * Runs a free button's window from creation to deletion, painting the record's caption and icon in
 * the button's shape and turning mouse, drop and activation messages into runs, drags and calls on
 * the owner. The look is held in style_, passed to shape_ for the outline, and written back to the
 * record together with the window's place. The current button and the global style are shared by
 * the windows. Handlers that can outlast their window raise busy_ and finish with EndBusy. Until
 * then OnFinalMessage puts off removing the record and deleting the object.
 */
#include "framework/Win.h"

#include "freebutton/FreeButtonWindow.h"

#include "util/Globals.h"
#include "services/MessageBoxes.h"
#include "services/Placement.h"
#include "buttons/ButtonList.h"
#include "fonts/FontChoice.h"
#include "framework/Gdi.h"
#include "framework/Resource.h"
#include "framework/Text.h"
#include "freebutton/FreeButtonLayout.h"
#include "launch/Launch.h"
#include "render/Drawing.h"
#include "res/resource.h"

#include <shellapi.h>

#include <algorithm>
#include <cwchar>

// <windows.h> turned LoadIcon into a macro; the record's member must keep its name.
#include "buttons/ButtonRecord.h"

namespace {

constexpr wchar_t kFreeButtonClass[] = L"ZentrovaFreeButton";
// Byte-aligned, saving the pixels below, one device context for the class,
// double clicks, redrawn whole on a size change.
constexpr UINT kFreeButtonClassStyle = 0x384B;
constexpr int kGrid = 10;
constexpr int kDragThreshold = 2;
constexpr int kCmdDetails = 32804;
constexpr int kCmdDelete = 32805;
constexpr int kCmdCut = 32806;
constexpr int kCmdReplace = 32809;
constexpr int kNotifyOutlineCode = 8632;
// A COLORREF has red in its low byte, so this is red, not blue.
constexpr COLORREF kInvalidTextColour = 0x0000FF;
const char kInvalidCaption[] = "ゼントロバ　無効";
const char kSampleCaption[] = "デザインサンプル";

// Not owned. The destructor, WM_DESTROY and OnFinalMessage each clear it when it is this window,
// so that it does not point at a deleted object.
FreeButtonWindow* current = nullptr;
FreeButtonStyle globalStyle;

// Left registered after the last free button: UnregisterUnusedClass gives
// it back when asked.
fw::WindowClassUsers& FreeButtonClass()
{
    static fw::WindowClassUsers users(kFreeButtonClass, kFreeButtonClassStyle, nullptr, nullptr,
                                      LoadCursorW(nullptr, IDC_ARROW), false);
    return users;
}

unsigned long ClampColourValue(unsigned long c)
{
    return c > 0xFFFFFF ? 0xFFFFFF : c;
}

// The positions in d.style must match those StoreInRecord writes; changing the order in one place
// only would swap values on the next load. Clamping here keeps out-of-range values in a record
// from reaching the size and layout functions.
FreeButtonStyle StyleOf(const FreeButtonData& d)
{
    FreeButtonStyle s;
    s.shape = d.style[0];
    s.sizeKind = d.style[1];
    s.fontStep = d.style[2];
    s.frameWidth = d.style[3];
    s.relief = d.style[4];
    s.stretch = d.style[5];
    s.backColour = d.backColour;
    s.textColour = d.textColour;
    return s.Clamped();
}

POINT PointOf(LPARAM lParam)
{
    // The casts to short keep the sign: a point left of the window arrives as 0xFFFB and must read
    // as -5, not 65531.
    return POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)};
}

} // namespace

FreeButtonWindow::FreeButtonWindow(FreeButtonOwner& owner) : owner_(owner)
{
}

FreeButtonWindow::~FreeButtonWindow()
{
    if (current == this)
        current = nullptr;
    // An object deleted while its window still exists (a failed start, or
    // one whose owner goes first): the window must not call back into it,
    // and the record must not point at it.
    if (HWND hwnd = Detach()) {
        DestroyWindow(hwnd);
        // Only the link is cut here. The record stays in its list, whereas OnFinalMessage also
        // removes it.
        if (record_ && record_->freeButtonWindow == this)
            record_->freeButtonWindow = nullptr;
        owner_.WindowGone(*this);
    }
    FreeButtonClass().Release(classHeld_);
}

FreeButtonWindow* FreeButtonWindow::Current()
{
    return current;
}

void FreeButtonWindow::ClearCurrent()
{
    current = nullptr;
}

void FreeButtonWindow::SetCurrent(FreeButtonWindow* window)
{
    // Null passes the test and clears the current button; a sample leaves the previous one in
    // place.
    if (!window || !window->isSample_)
        current = window;
}

int FreeButtonWindow::ClassUsers()
{
    return FreeButtonClass().Count();
}

// The present class name has 18 characters, so the user count decides. False also covers a failed
// UnregisterClassW, for instance when the class was not registered.
bool FreeButtonWindow::UnregisterUnusedClass()
{
    // A short class name may be shared with other code of the process:
    // only a name of our own is given back.
    if (FreeButtonClass().Count() != 0 || std::wcslen(kFreeButtonClass) <= 10)
        return false;
    return UnregisterClassW(kFreeButtonClass, fw::Instance()) != FALSE;
}

const FreeButtonStyle& FreeButtonWindow::GlobalStyle()
{
    return globalStyle;
}

// --- making the window ----------------------------------------------------------

bool FreeButtonWindow::CreateWindowAt(const RECT& rect)
{
    HWND frame = owner_.FrameWindow();
    if (hwnd_ || !frame || !IsWindow(frame))
        return false;
    if (!FreeButtonClass().Acquire(classHeld_))
        return false;
    // Made hidden and shown once it has its outline, so that no rectangle
    // flashes first.
    if (!fw::Window::Create(kFreeButtonClass, WS_POPUP, WS_EX_ACCEPTFILES, rect, frame, std::string())) {
        // Gives back the use acquired above, so that a failed creation does not keep ClassUsers()
        // from reaching 0.
        FreeButtonClass().Release(classHeld_);
        return false;
    }
    // The style must be in shape_ before Apply, which makes the outline from it and needs the
    // finished window.
    ApplyShapeStyle();
    shape_.Apply(hwnd_);
    // Set only after success: on failure the caller deletes the object, and a second delete from
    // OnFinalMessage must not happen.
    ownsItself_ = true;
    owner_.WindowMade(*this);
    return true;
}

bool FreeButtonWindow::Create(ButtonList& list, ButtonRecord& record, const FreeButtonWindow* like, int offset)
{
    if (hwnd_ || isSample_)
        return false;
    record_ = &record;
    list_ = &list;
    RECT rect;
    if (like && like->hwnd_) {
        const FreeButtonStyle look = like->style_;
        style_ = StyleOf(record.GetFreeData());
        // The look of the button the files were dropped on; the colours
        // stay the new button's own.
        style_.shape = look.shape;
        style_.sizeKind = look.sizeKind;
        style_.fontStep = look.fontStep;
        style_.frameWidth = look.frameWidth;
        style_.relief = look.relief;
        style_.stretch = look.stretch;
        rect = like->WindowRect();
        // With offset 20, a button at (100, 50) puts the new one at (120, 70). The size needs no
        // calculation, since the size kind and stretch were copied too.
        OffsetRect(&rect, offset, offset);
    } else {
        const FreeButtonData d = record.GetFreeData();
        style_ = StyleOf(d);
        int w = 0, h = 0;
        // The record gives only the left and top; width and height follow from the size kind and
        // the stretch.
        FreeButtonSize(style_.sizeKind, style_.stretch, w, h);
        rect = fw::MakeRect(d.left, d.top, w, h);
    }
    // Made at the pointer near an edge, or read back on a smaller screen:
    // the whole button belongs on the screen.
    KeepOnScreen(rect);
    if (!CreateWindowAt(rect)) {
        record_ = nullptr;
        list_ = nullptr;
        return false;
    }
    // Comes after the window is made, so that the place stored is the one KeepOnScreen settled on,
    // not the one first read.
    StoreInRecord();
    // A new free button is the active one; those of the start are only
    // shown (activation means nothing while the program starts).
    Show(StartingUp ? SW_SHOWNA : SW_SHOW);
    Update();
    return true;
}

bool FreeButtonWindow::CreateSample(const FreeButtonWindow& source)
{
    if (hwnd_)
        return false;
    // Set before the window is made, so that messages arriving during creation already find a
    // sample. It is taken back if creation fails.
    isSample_ = true;
    style_ = source.style_;
    RECT rect = source.WindowRect();
    // Moves left by 10000 and puts the top at 0: a source at (300, 200) gives a sample at (-9700,
    // 0).
    OffsetRect(&rect, -10000, -rect.top);
    if (!CreateWindowAt(rect)) {
        isSample_ = false;
        return false;
    }
    // Shown although it is out of sight: Paint draws nothing for a hidden window, and PaintInto
    // goes through Paint.
    Show(SW_SHOWNA);
    return true;
}

void FreeButtonWindow::ApplyShapeStyle()
{
    const FreeButtonStyle s = style_.Clamped();
    shape_.SetStyle(s.shape, s.sizeKind, s.frameWidth, s.relief, s.stretch);
}

// --- the look --------------------------------------------------------------------

void FreeButtonWindow::SetStyle(const FreeButtonStyle& style, int only, bool repaint)
{
    const FreeButtonStyle before = style_;
    TakeStyleProperties(style_, style.Clamped(), only);
    style_ = style_.Clamped();
    // The shape does not enter into FreeButtonSize, but a new shape needs a new outline and so
    // takes the same path. The font step, frame width, relief and colours leave the window's size
    // alone.
    const bool resized = style_.shape != before.shape || style_.sizeKind != before.sizeKind ||
                         style_.stretch != before.stretch;
    if (resized && hwnd_) {
        int w = 0, h = 0;
        FreeButtonSize(style_.sizeKind, style_.stretch, w, h);
        RECT r = WindowRect();
        r.right = r.left + w;
        r.bottom = r.top + h;
        if (!isSample_)
            KeepOnScreen(r);
        // The old outline goes first: a window growing under its old region
        // would show only the old shape until the next size change.
        SetWindowRgn(hwnd_, nullptr, FALSE);
        // Going through 1 by 1 makes the next call a real size change even when only the shape is
        // new and w and h are the old ones. SavePosition may store (0, 0) on the way; the next
        // move and StoreInRecord put the final place in the record.
        SetPos(nullptr, 0, 0, 1, 1, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        SetPos(nullptr, r.left, r.top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // During the resize shape_ still held the old style, so the outline is made again here from
    // the new one.
    ApplyShapeStyle();
    if (hwnd_)
        shape_.Apply(hwnd_);
    if (repaint)
        Repaint();
    StoreInRecord();
}

void FreeButtonWindow::StoreInRecord()
{
    if (!record_ || isSample_)
        return;
    // Starts from the stored data, so that left and top keep their values when the window is
    // minimised or not yet made. The rectangle of a minimised window is not the button's place.
    FreeButtonData d = record_->GetFreeData();
    d.style = {{style_.shape, style_.sizeKind, style_.fontStep, style_.frameWidth, style_.relief, style_.stretch}};
    d.backColour = style_.backColour;
    d.textColour = style_.textColour;
    if (hwnd_ && !IsIconic()) {
        RECT r = WindowRect();
        d.left = r.left;
        d.top = r.top;
    }
    record_->SetFreeData(d);
}

void FreeButtonWindow::ApplyGlobalStyle(int property)
{
    SetStyle(globalStyle, property, true);
}

void FreeButtonWindow::SetGlobalStyle(int property, const FreeButtonStyle& style)
{
    globalStyle = style.Clamped();
    // Current while the windows repaint below, so that PaintFace draws this button with the
    // current outline colour.
    current = this;
    if (list_) {
        for (int i = 1; i < list_->Size(); ++i) {
            ButtonRecord* r = list_->ButtonAt(i);
            FreeButtonWindow* w = r ? r->freeButtonWindow : nullptr;
            if (w && w->hwnd_)
                w->ApplyGlobalStyle(property);
        }
    }
    current = nullptr;
}

void FreeButtonWindow::SetFreeOutlineColour(unsigned long colour)
{
    // The owner must have the colour before the list is notified: Notified ignores the value
    // passed to it and asks the owner for both colours.
    owner_.SetFreeOutlineColour(ClampColourValue(colour));
    if (list_)
        list_->Notify(kNotifyOutlineCode, (int)ClampColourValue(colour));
}

void FreeButtonWindow::MarkCurrent(int state)
{
    if (StartingUp || isSample_ || !hwnd_)
        return;
    const bool activated = state == WA_ACTIVE || state == WA_CLICKACTIVE;
    if (activated)
        current = this;
    // Losing the activation redraws the outline in the free colour but does not clear `current`,
    // which stays until another button takes over or it is cleared.
    shape_.DrawFrameOnly(activated ? state : 0, hwnd_, IsIconic(), owner_.CurrentOutlineColour(),
                         owner_.FreeOutlineColour());
}

void FreeButtonWindow::Notified(int code, int value)
{
    if (code != kNotifyOutlineCode || isSample_ || !hwnd_)
        return;
    shape_.DrawFrameOnly(current == this ? 1 : 0, hwnd_, IsIconic(), owner_.CurrentOutlineColour(),
                         owner_.FreeOutlineColour());
}

void FreeButtonWindow::ButtonCommand(int command, const ButtonRecord* record, const ButtonRecord* other)
{
    // Records are compared by address, so a command meant for another button is ignored here.
    if (!record_ || record != record_ || !hwnd_)
        return;
    switch (command) {
    case kCmdDelete:
    case kCmdCut:
        // Posted, so that the window is not destroyed while the caller of this command is still
        // using it.
        Post(WM_CLOSE);
        break;
    case kCmdReplace:
        // The record keeps its window, its place and its look: only what
        // the button is changes.
        if (other && list_ && !list_->FindConflict(*other, std::string(), false))
            record_->CopyFrom(other);
        Repaint();
        break;
    case kCmdDetails:
        Repaint();
        break;
    }
}

void FreeButtonWindow::CaptionAndIcon(std::string& caption, HICON& icon) const
{
    caption.clear();
    icon = nullptr;
    IconHandle handle = nullptr;
    if (isSample_) {
        // A sample borrows the caption and icon of the current button, so its preview changes with
        // whichever button is current.
        if (current && current != this && current->record_)
            current->record_->GetCaptionAndIcon(caption, handle);
        icon = static_cast<HICON>(handle);
        // An empty caption replaces the icon as well, even if the record supplied one.
        if (caption.empty()) {
            caption = kSampleCaption;
            icon = LoadIconW(fw::Instance(), MAKEINTRESOURCEW(IDR_MAINFRAME));
        }
        return;
    }
    // A caption still empty after this makes PaintFace draw the invalid face.
    if (record_)
        record_->GetCaptionAndIcon(caption, handle);
    icon = static_cast<HICON>(handle);
}

void FreeButtonWindow::Repaint()
{
    if (hwnd_ && !IsIconic()) {
        Invalidate(true);
        Update();
    }
}

// --- painting ---------------------------------------------------------------------

void FreeButtonWindow::PaintInto(HDC dc)
{
    if (hwnd_ && dc)
        Paint(dc);
}

HRGN FreeButtonWindow::CopyOutline()
{
    return hwnd_ ? shape_.CopyOuter(hwnd_) : nullptr;
}

void FreeButtonWindow::Paint(HDC target)
{
    if (!IsVisible())
        return;
    RECT client = ClientRect();
    const int w = client.right, h = client.bottom;
    if (w <= 0 || h <= 0)
        return;
    // Composed off the window and copied in one block: no flicker.
    fw::MemDC mem(target);
    fw::Bitmap bitmap;
    if (!mem || !bitmap.CreateCompatible(target, w, h)) {
        // Without a memory bitmap the face is drawn straight to the target: it may flicker, but
        // the button still appears.
        PaintFace(target);
        return;
    }
    // Declared after mem and bitmap and therefore destroyed before them: a bitmap has to leave its
    // device context before it is deleted.
    fw::SelectGuard select(mem, bitmap);
    // A new bitmap has no defined content, and PaintFace can return without drawing, so every
    // pixel gets a colour before the copy.
    FillRectColour(mem, client, 0, style_.backColour);
    PaintFace(mem);
    BitBlt(target, 0, 0, w, h, mem, 0, 0, SRCCOPY);
}

void FreeButtonWindow::PaintFace(HDC dc)
{
    if (!record_ && !isSample_)
        return;
    std::string caption;
    HICON icon = nullptr;
    CaptionAndIcon(caption, icon);
    RECT client = ClientRect();
    if (caption.empty()) {
        FillRectColour(dc, client, 0, 0xFFFFFF);
        RECT r = client;
        r.left += 4;
        const ButtonFont font = AppFontSelectSet().FontForButton(r.bottom - r.top, style_.fontStep, false);
        fw::SelectGuard selectFont(dc, static_cast<HFONT>(font.font));
        DrawTextShadowed(dc, kInvalidCaption, r, kFreeCaptionLeft, 0, 0, kInvalidTextColour, 0, font.height,
                         false);
        return;
    }
    const FreeButtonStyle s = style_.Clamped();
    shape_.Paint(hwnd_, dc, s.backColour, current == this, owner_.CurrentOutlineColour(),
                 owner_.FreeOutlineColour());
    const FreeButtonLayout layout = FreeLayoutFor(s.sizeKind, s.stretch);
    const FreeButtonFace face = FreeFaceFor(layout, s.shape, s.sizeKind, s.stretch);
    if (face.drawIcon && icon)
        DrawIconEx(dc, face.iconLeft, face.iconTop, icon, face.iconSize, face.iconSize, 0, nullptr, DI_NORMAL);
    if (!face.drawCaption)
        return;
    RECT r = ToRect(face.caption);
    const ButtonFont font = AppFontSelectSet().FontForButton(r.bottom - r.top, s.fontStep, false);
    fw::SelectGuard selectFont(dc, static_cast<HFONT>(font.font));
    int format = kFreeCaptionLeft;
    // The width is measured with the font selected above, so the order matters. In a rectangle 100
    // wide, a caption of 60 may be centred, while one of 140 stays left-aligned and keeps its
    // beginning visible.
    if (face.centreWhenFits && TextExtent(dc, caption).cx <= r.right - r.left)
        format = kFreeCaptionCentred;
    DrawTextShadowed(dc, caption, r, format, 0, 0, s.textColour, 0, font.height, false);
}

// --- place ----------------------------------------------------------------------------

void FreeButtonWindow::SavePosition()
{
    if (isSample_ || !record_ || !hwnd_ || IsIconic())
        return;
    RECT r = WindowRect();
    FreeButtonData d = record_->GetFreeData();
    // Moves, size changes and the window's end all come here, so an unchanged place is not written
    // again.
    if (d.left == r.left && d.top == r.top)
        return;
    d.left = r.left;
    d.top = r.top;
    record_->SetFreeData(d);
}

void FreeButtonWindow::DisplayChanged()
{
    if (isSample_ || !hwnd_)
        return;
    PlaceAndKeep(hwnd_, kGrid);
    Repaint();
}

// --- the mouse ------------------------------------------------------------------------

void FreeButtonWindow::ClearTracking()
{
    if (dragPending_)
        CancelDrag(dragPending_);
    rightPending_ = false;
}

void FreeButtonWindow::LeftDown(int x, int y)
{
    ClearTracking();
    if (isSample_ || !record_)
        return;
    RECT client = ClientRect();
    pressPoint_ = POINT{x, y};
    // The press only arms the drag. MouseMove starts it once DragStarts agrees; releasing the
    // button or losing the capture cancels it.
    ArmDrag(dragPending_, hwnd_, kDragLeftButton, kDropAnywhere, x, y, ToPixelRect(client), nullptr, kDragThreshold,
            kDragThreshold);
}

void FreeButtonWindow::MouseMove(WPARAM keys, int x, int y)
{
    if (!(keys & MK_LBUTTON) || !dragPending_)
        return;
    if (DragStarts(dragPending_, hwnd_, kDragLeftButton, x, y))
        Drag();
}

void FreeButtonWindow::Drag()
{
    // The picture hangs at the pressed point, not where the pointer was
    // when it had moved far enough: the window lands where it was grabbed.
    const int x = pressPoint_.x, y = pressPoint_.y;
    RECT client = ClientRect();
    fw::Region outline(shape_.CopyOuter(hwnd_));
    // Black where the button is: the picture has the button's shape.
    fw::Bitmap mask(outline ? MaskFromRegion(hwnd_, client.right, client.bottom, outline, true) : nullptr);
    DropRecord drop;
    ++busy_;
    // Keeps a double click that arrives during the drag from running the button.
    dragging_ = true;
    const bool dropped = ImageDrag(hwnd_, kDragLeftButton, x, y, DragPicture(), -1, mask.Get(), drop);
    dragging_ = false;
    // gone_ is tested first: the window can be destroyed while ImageDrag runs, and then there is
    // nothing left to place.
    if (!gone_ && dropped && drop.window && hwnd_) {
        const RECT before = WindowRect();
        RECT r = ToRect(drop.item);
        // Turns both corners from the drop window's coordinates into screen ones: with its client
        // origin at (200, 100), an item at (5, 8) lands at (205, 108).
        MapWindowPoints(static_cast<HWND>(drop.window), nullptr, reinterpret_cast<POINT*>(&r), 2);
        ScreenRect placed{(int)r.left, (int)r.top, (int)r.right, (int)r.bottom};
        PlaceAndKeep(hwnd_, kGrid, &placed);
        // Saved before the owner is asked, so that ButtonDropped finds the new place in the
        // record.
        SavePosition();
        // A panel that took a copy of the button leaves the free button
        // where it was.
        if (owner_.ButtonDropped(*this) && !gone_ && hwnd_) {
            Move(before);
            SavePosition();
        }
    }
    EndBusy();
}

void FreeButtonWindow::Run()
{
    if (!record_ || isSample_ || !hwnd_)
        return;
    ++busy_;
    // Read before the run, because ForgetRecord can set record_ to null while it lasts.
    const int kind = record_->kind;
    const int result = record_->Run(owner_.FrameWindow(), true, true);
    if (!gone_) {
        // A button whose target could not be opened closes itself, and with that its record leaves
        // the list.
        if (result == kRunPanelFailed || result == kRunFileFailed)
            Post(WM_CLOSE);
        else
            MinimizeAfterSuccessfulRun(kind, result);
    }
    EndBusy();
}

void FreeButtonWindow::Activated(int state)
{
    if (StartingUp || isSample_ || !hwnd_ || IsIconic())
        return;
    // The owner is told before MarkCurrent, so Current() still gives the previous button inside
    // its handler.
    if (state == WA_ACTIVE || state == WA_CLICKACTIVE)
        owner_.Activated(*this);
    MarkCurrent(state);
}

// Handlers can nest: a run started from the button menu raises busy_ to 2, the inner call brings
// it to 1 and leaves the cleanup, and the outer one reaches 0 and does it. OnFinalMessage may
// delete the object, so a caller must not touch any member after a true result.
bool FreeButtonWindow::EndBusy()
{
    if (--busy_ > 0 || !gone_)
        return gone_;
    // The window went while a handler ran: what its end does was left
    // until now, when nothing uses the record or the object any more.
    OnFinalMessage();
    return true;
}

// --- messages ---------------------------------------------------------------------------

LRESULT FreeButtonWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        fw::PaintScope paint(hwnd_);
        Paint(paint);
        return 0;
    }
    case WM_ERASEBKGND:
        // Reports the background as erased; Paint fills the whole client area itself, and erasing
        // first would flicker.
        return 1;
    case WM_ACTIVATE: {
        LRESULT r = DefaultProc(message, wParam, lParam);
        Activated(LOWORD(wParam));
        return r;
    }
    case WM_LBUTTONDOWN: {
        POINT p = PointOf(lParam);
        LeftDown(p.x, p.y);
        return 0;
    }
    case WM_LBUTTONUP:
        if (dragPending_)
            CancelDrag(dragPending_);
        return 0;
    case WM_MOUSEMOVE: {
        POINT p = PointOf(lParam);
        MouseMove(wParam, p.x, p.y);
        return 0;
    }
    case WM_LBUTTONDBLCLK:
        ClearTracking();
        if (!dragging_)
            Run();
        return 0;
    case WM_RBUTTONDOWN:
        ClearTracking();
        // The menu needs both press and release on this button; a release whose press went
        // elsewhere opens nothing.
        rightPending_ = !isSample_ && record_;
        return 0;
    case WM_RBUTTONUP:
        if (rightPending_ && !isSample_ && record_) {
            rightPending_ = false;
            POINT p{0, 0};
            GetCursorPos(&p);
            ++busy_;
            owner_.ButtonMenuRequested(*this, p);
            EndBusy();
        }
        return 0;
    case WM_CAPTURECHANGED:
        // lParam is the window gaining the capture. If it is this one, the armed drag goes on.
        if (dragPending_ && (HWND)lParam != hwnd_)
            CancelDrag(dragPending_);
        break;
    case WM_DROPFILES: {
        HDROP drop = (HDROP)wParam;
        if (!isSample_ && record_) {
            ++busy_;
            owner_.FilesDropped(*this, drop);
            // Finished only after the owner has read the files, since the handle is invalid
            // afterwards.
            DragFinish(drop);
            EndBusy();
        } else {
            // Refused files are finished too, or the memory behind the handle would leak.
            DragFinish(drop);
        }
        return 0;
    }
    case WM_SIZE: {
        LRESULT r = DefaultProc(message, wParam, lParam);
        // A minimised or maximised size is not the button's own, so neither outline nor place
        // follows it.
        if (wParam != SIZE_MINIMIZED && wParam != SIZE_MAXIMIZED && !StartingUp) {
            shape_.OnSize(hwnd_, false);
            SavePosition();
        }
        return r;
    }
    case WM_MOVE: {
        LRESULT r = DefaultProc(message, wParam, lParam);
        SavePosition();
        return r;
    }
    case WM_SHOWWINDOW:
        // The frame shows itself only to minimise at once: the buttons stay
        // as they are.
        if (owner_.FrameRestoring())
            return 0;
        break;
    case WM_HELP:
        OpenHelp("COutSw.html");
        return TRUE;
    case WM_DISPLAYCHANGE:
        Post(kMsgFreeDisplayChanged);
        break;
    case kMsgFreeDisplayChanged:
        DisplayChanged();
        return 0;
    case WM_DESTROY:
        // The last chance to read the place: the window still has its rectangle, and the record is
        // still in its list.
        SavePosition();
        ClearTracking();
        shape_.Release(hwnd_);
        if (current == this) {
            current = nullptr;
            DebugTrace("COutSw::OnDestroy()     COutSw::m_CurOutSw == this", 0);
        }
        break;
    }
    return DefaultProc(message, wParam, lParam);
}

void FreeButtonWindow::OnFinalMessage()
{
    if (busy_ > 0) {
        // Still inside a handler of this window (a run, the button menu, a
        // drag): the record stays until the handler is over (EndBusy), but
        // nothing finds it through this window any more.
        if (!gone_) {
            if (record_ && record_->freeButtonWindow == this)
                record_->freeButtonWindow = nullptr;
            owner_.WindowGone(*this);
        }
        gone_ = true;
        return;
    }
    gone_ = true;
    // Released before the owner is told, so that ClassUsers() no longer counts this window when
    // WindowGone looks at it.
    FreeButtonClass().Release(classHeld_);
    if (current == this)
        current = nullptr;
    if (!isSample_ && record_) {
        // Both pointers are copied and the links cut before Remove, so that the list finds no
        // window on a record it may delete, and this object keeps no pointer to it.
        ButtonRecord* record = record_;
        ButtonList* list = list_;
        record_ = nullptr;
        if (record->freeButtonWindow == this)
            record->freeButtonWindow = nullptr;
        if (list)
            list->Remove(record);
    }
    // After an end that was put off, the owner gets this call a second time for the same window,
    // so its handler must bear both.
    owner_.WindowGone(*this);
    // Has to stay last, since no member exists afterwards. Samples are deleted here too, because
    // CreateWindowAt sets ownsItself_ for them as well.
    if (ownsItself_)
        delete this;
}
