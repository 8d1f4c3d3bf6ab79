/*
 * Runs one panel window: opens it from its file, lays out and paints its button cells, turns mouse
 * and keyboard input into runs, menus, drags and deletions, and writes the panel back. Messages
 * enter through OnMessage; a press leaves marks (pressed, rightPressed, dragPending) that later
 * moves and releases read. The buttons list, the body's cells and current share one numbering from
 * 1, so a change to the list has to be followed by an update of the cells. Index 1 is the top-menu
 * button, and deleting, moving and dragging buttons start at 2.
 */
#include "framework/Win.h"

#include "panel/PanelWindow.h"

#include "util/Globals.h"
#include "services/MessageBoxes.h"
#include "services/Placement.h"
#include "launch/Launch.h"
#include "framework/Gdi.h"
#include "framework/Resource.h"
#include "framework/Text.h"
#include "render/ButtonPainter.h"
#include "render/Drawing.h"
#include "render/RenderServices.h"
#include "render/WindowShapes.h"
#include "util/Mbcs.h"
#include "util/Numbers.h"

#include <shellapi.h>

#include <algorithm>
#include <vector>

// <windows.h> turned LoadIcon into a macro; the record's member must keep its name.
#include "buttons/ButtonRecord.h"

namespace {

constexpr wchar_t kPanelClass[] = L"ZentrovaPanel";
constexpr COLORREF kCurrentFrameColour = 0x0000FF;
constexpr int kDragThreshold = 2;

// The class is registered by the first panel window and unregistered when
// the last one is gone.
fw::WindowClassUsers& PanelClass()
{
    static fw::WindowClassUsers users(kPanelClass, CS_SAVEBITS | CS_BYTEALIGNCLIENT | CS_BYTEALIGNWINDOW,
                                      (HBRUSH)GetStockObject(WHITE_BRUSH), LoadIconW(nullptr, IDI_APPLICATION),
                                      nullptr, true);
    return users;
}

// A rectangle a window may be made with before its layout sets its real
// size (a hand-made file may hold any numbers).
bool PlausibleSize(const PixelRect& r)
{
    // The subtraction is done in long long because extreme file values would overflow: left
    // -2000000000 and right 2000000000 give 4000000000, which the limit of 8192 then refuses.
    const long long w = (long long)r.right - r.left, h = (long long)r.bottom - r.top;
    return w > 0 && h > 0 && w <= 8192 && h <= 8192;
}

POINT PointOf(LPARAM lParam)
{
    // The casts to short keep the sign: with the mouse captured, a point left of the window can
    // arrive as 0xFFFB and has to become -5, not 65531.
    return POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)};
}

} // namespace

PanelWindow::PanelWindow(PanelOwner& owner) : owner_(owner)
{
    // The lambda holds this, so the object must stay at its address as long as body can call it.
    body.onButtonsChanged = [this] { changed = true; };
}

PanelWindow::~PanelWindow()
{
    if (HWND hwnd = Detach())
        DestroyWindow(hwnd);
    PanelClass().Release(classHeld_);
}

// --- opening ---------------------------------------------------------------

bool PanelWindow::OpenShow(const std::string& name, const std::string& titleHint, bool atMouse, bool activate)
{
    // The name is taken once; a later call with another name keeps the first.
    if (fileName.empty()) {
        fileName = name;
        title = PanelNameOf(name);
        // The hint counts only if it names the same file apart from case: "Games" fits "games.ixx"
        // and gives the title its capitals. A title stored in the file still replaces it in
        // TakeFileData.
        if (!titleHint.empty() && EqualsNoCase(titleHint + ".ixx", name))
            title = titleHint;
        if (hwnd_)
            SetText(title);
    }
    // For an existing window atMouse and activate play no part: it is restored when minimised,
    // otherwise raised without being moved or resized.
    if (hwnd_) {
        if (IsIconic())
            Show(SW_RESTORE);
        else
            SetPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return true;
    }
    openAtMouse = atMouse;
    screenWidth = ScreenArea.width;
    screenHeight = ScreenArea.height;
    // After this point each failing return has to release the hold again, or the class would stay
    // registered once the last panel is gone.
    if (!PanelClass().Acquire(classHeld_)) {
        MessageBoxOwner::Inform("ウインドウを作成できません");
        return false;
    }
    // The file is read before the window is made, so that the window is
    // made where its file puts it: resizing it afterwards costs a start
    // (under Wine) a few milliseconds a panel.
    PanelFileData read;
    if (!loaded && !ReadFile(read)) {
        PanelClass().Release(classHeld_);
        MessageBoxOwner::Inform("ウインドウを作成できません");
        return false;
    }
    // Points at a local, so it is valid only while Create runs. Created takes the data from there,
    // and the pointer is cleared right after.
    readData_ = loaded ? nullptr : &read;
    const PixelRect stored = loaded ? body.windowRect : PixelRect{read.design.left, read.design.top,
                                                                   read.design.right, read.design.bottom};
    const RECT first = PlausibleSize(stored) ? ToRect(stored) : fw::MakeRect(0, 0, 300, 300);
    const DWORD style = activate ? WS_POPUP | WS_VISIBLE : WS_POPUP;
    const bool made = Create(kPanelClass, style, WS_EX_ACCEPTFILES, first, owner_.FrameWindow(), std::string());
    readData_ = nullptr;
    if (!made) {
        PanelClass().Release(classHeld_);
        MessageBoxOwner::Inform("ウインドウを作成できません");
        return false;
    }
    SetText(title);
    Show(activate ? SW_SHOW : SW_SHOWNA);
    Update();
    return true;
}

// Runs during Create, while readData_ is set. The order matters: the parts need the window, the
// file data brings the design, and only then can the grid be compared with the number of buttons
// and the final place be chosen. On a reopening loaded is already true, and the buttons and design
// in memory are used again.
bool PanelWindow::Created()
{
    if (firstUse) {
        if (!AddPanelParts(host, hwnd_, titleBar, body, corner))
            return false;
        firstUse = false;
    } else {
        // The parts outlive the window they were configured on.
        host.window = hwnd_;
        for (int slot = 1; slot <= host.PartCount(); ++slot)
            if (CellGrid* part = host.PartAt(slot))
                part->window = hwnd_;
    }
    if (!loaded) {
        if (!readData_)
            return false;
        body.AttachButtons(&buttons);
        TakeFileData(*readData_);
    }
    loaded = true;
    titleBar.SetCellText(1, title);

    PixelRect r = body.windowRect;
    if (r.IsEmpty())
        r = PixelRect{0, 0, 200, 300};
    // openAtMouse is cleared below, yet the centring further down must still know about it: it
    // would pull a grown panel away from the pointer.
    const bool atMouse = openAtMouse;
    if (openAtMouse) {
        RECT rect = ToRect(r);
        CentreAtPointer(rect);
        KeepOnScreen(rect);
        r = ToPixelRect(rect);
    }
    openAtMouse = false;
    host.Resized(hwnd_, ToPixelRect(ClientRect()), 0);
    const int cells = ClampInt(buttons.Size(), kMinCellCount, kMaxCellCount);
    // 5 columns by 4 rows make 20: a list size of 20 keeps the stored grid, 21 makes it grow. The
    // product is taken as long long because the numbers may come from a hand-made file.
    const bool grows = (long long)body.layout.columns * body.layout.rows < cells;
    if (!grows) {
        // The stored grid and button size are the panel as the user left
        // it. Fitting a grid to the stored rectangle instead would let the
        // gaps between buttons count as button size: the panel would grow
        // at every start.
        body.layout.cellCount = cells;
        body.windowRect = r;
    } else {
        // A new panel's design has no grid yet, a hand-made file may hold
        // too small a grid: the grid grows to the buttons in the
        // rectangle's shape, the buttons keep the design's height (sizing
        // them from the rectangle instead made giant buttons), and the
        // panel, whose place was meant for another size, is centred.
        if (!body.GrowGrid(hwnd_, r, buttons.Size()))
            body.LayoutFromRect(hwnd_, &r, buttons.Size(), true);
    }
    body.RelayoutCurrent(hwnd_);
    if (grows && !atMouse) {
        RECT w = WindowRect();
        const int width = w.right - w.left, height = w.bottom - w.top;
        // The usable area need not start at 0: with its left at 100 and a width of 1000, a panel
        // 200 wide goes to 100 + 400 = 500.
        const int left = ScreenArea.rect.left + (ScreenArea.width - width) / 2;
        const int top = ScreenArea.rect.top + (ScreenArea.height - height) / 2;
        Move(left, top, width, height, false);
    }
    // When no grid of these buttons fits the usable area, the layout leaves
    // the window where it was made; it still belongs inside the area.
    RECT placed = WindowRect();
    // Fitted on a copy, so that a panel already inside the area is spared another Move.
    RECT fitted = placed;
    FitOnScreen(fitted, 0);
    if (!EqualRect(&placed, &fitted))
        Move(fitted.left, fitted.top, fitted.right - fitted.left, fitted.bottom - fitted.top, false);
    // current may come straight from the file. With Size() 8 it is held to 1 to 7; for an empty
    // list std::max keeps the upper bound at 1, so the bounds never cross.
    current = ClampInt(current, 1, std::max(1, buttons.Size() - 1));
    previous = current;
    body.SetCornerHandleColours(active);
    titleBar.useHighlightColours = active;
    return true;
}

// Fills the panel's own buttons as well as data; the rest of data waits for TakeFileData. The name
// set here also serves the later Write, which goes through the same file_.
bool PanelWindow::ReadFile(PanelFileData& data)
{
    file_.SetFileName(fileName);
    PanelFileEnv env = owner_.FileEnv();
    return file_.Read(data, buttons, env);
}

// Takes the values as they were read; Created limits current and previous afterwards. An empty
// stored title leaves the one OpenShow chose.
void PanelWindow::TakeFileData(const PanelFileData& data)
{
    if (!data.title.empty())
        title = data.title;
    body.SetDesign(data.design);
    body.bold = data.bold;
    body.sizeStep = data.fontStep;
    current = data.currentButton;
    previous = data.previousButton;
    changed = false;
}

bool PanelWindow::WriteFile()
{
    // A panel that was never loaded holds no data of its own; writing it would replace the file's
    // content with an empty panel.
    if (!loaded)
        return true;
    PanelFileData data;
    data.title = title;
    data.currentButton = ClampInt(current, 1, std::max(1, buttons.ButtonCount()));
    data.previousButton = previous;
    data.bold = body.bold;
    data.fontStep = ClampInt(body.sizeStep, kFontStepMin, kFontStepMax);
    data.design = body.GetDesign();
    // The return value and status answer different questions: built goes to the caller, while
    // status decides whether changed is cleared or the owner hears of a failure. With NotWritten
    // changed stays as it was.
    PanelWriteStatus status = PanelWriteStatus::NotWritten;
    bool built = file_.Write(data, buttons, owner_.FileEnv(), &status);
    if (status == PanelWriteStatus::Failed)
        owner_.WriteFailed();
    else if (status == PanelWriteStatus::Written)
        changed = false;
    return built;
}

void PanelWindow::SetTitle(const std::string& text)
{
    title = text;
    if (hwnd_) {
        SetText(title);
        titleBar.SetCellText(1, title);
        titleBar.InvalidateCell(1, false);
    }
}

// -1 without a window, 0 normal, 1 minimised, 2 maximised. SizedOrMoved records a rectangle only
// for 0.
int PanelWindow::WindowState() const
{
    if (!hwnd_)
        return -1;
    return IsIconic() ? 1 : IsZoomed() ? 2 : 0;
}

// The condition for painting and laying out. Code that edits the buttons while this is false has
// to set layout.cellCount itself, as SinkButtonsChanged does.
bool PanelWindow::Usable() const
{
    return hwnd_ && IsVisible() && !IsIconic() && !IsZoomed();
}

// --- painting --------------------------------------------------------------

void PanelWindow::Paint()
{
    // Opened before any return: Windows keeps sending WM_PAINT for an area that was never
    // validated, so even a paint that draws nothing must go through it.
    fw::PaintScope paint(hwnd_);
    if (!Usable())
        return;
    // Only shrinking counts. From 1920 by 1080 to 1280 by 720 the grid is fitted again; on the way
    // back nothing happens here, and the smaller size stays the one compared with.
    if (ScreenArea.width < screenWidth || ScreenArea.height < screenHeight) {
        // A smaller screen: the grid is fitted again, which repaints.
        screenWidth = ScreenArea.width;
        screenHeight = ScreenArea.height;
        // A layout that fits invalidates the window and paints again; one
        // that does not leaves the old layout, which is painted now.
        if (body.RelayoutCurrent(hwnd_))
            return;
    }
    host.Paint(paint, ToPixelRect(paint.Dirty()));
    // Last, because the frame lies on top of the cell just painted.
    DrawRedFrame(paint);
}

bool PanelWindow::EraseBackground(HDC dc)
{
    RECT clip;
    int kind = GetClipBox(dc, &clip);
    // With nothing to erase, false sends the message on to the base window's handling.
    if (kind == ERROR || kind == NULLREGION)
        return false;
    // The paint that follows an erase draws the buttons it meets whole,
    // unless it paints nothing (see Paint): no background under them.
    std::vector<PixelRect> painted;
    // The same screen test as in Paint: if that paint is going to fit the grid again instead of
    // drawing, no cell may be left out of the background, so painted stays empty.
    if (Usable() && ScreenArea.width >= screenWidth && ScreenArea.height >= screenHeight)
        CellsPaintCovers(body, ToPixelRect(clip), painted);
    body.PaintPanelBackground(dc, ToPixelRect(ClientRect()), ToPixelRect(clip), &painted);
    return true;
}

// The outline is made at the origin and then moved onto the cell. Combining it with the clip
// already set keeps the frame inside both the cell's shape and the area being painted; the guard
// gives the caller its old clip back.
void PanelWindow::DrawRedFrame(HDC dc)
{
    if (current < 1 || current >= buttons.Size() || !body.ValidIndex(current))
        return;
    PixelRect r = body.CellRect(current);
    fw::Region outline(CreateCellOutlineRegion(body, r.Width(), r.Height()));
    if (!outline)
        return;
    OffsetRgn(outline, r.left, r.top);
    fw::SaveDCGuard saved(dc);
    ExtSelectClipRgn(dc, outline, RGN_AND);
    fw::Brush red(kCurrentFrameColour);
    FrameRgn(dc, outline, red, 2, 2);
}

// Moves the red frame: repainting the cell of previous wipes the old one, the new one is drawn at
// current, and previous catches up. Code that changes current must leave previous alone until this
// has run, or the old frame stays on the screen. With both equal the frame is just drawn again.
void PanelWindow::RedrawCurrent()
{
    if (!Usable())
        return;
    if (previous != current && body.ValidIndex(previous))
        RepaintPartNow(body, hwnd_, previous);
    fw::ScopedGetDC dc(hwnd_);
    if (dc)
        DrawRedFrame(dc);
    previous = current;
}

void PanelWindow::SetCurrent(int index)
{
    if (index < 1 || index >= buttons.Size())
        return;
    current = index;
    RedrawCurrent();
}

void PanelWindow::RedrawButton(int index)
{
    if (!Usable() || !body.ValidIndex(index))
        return;
    RepaintPartNow(body, hwnd_, index);
    // The repaint wiped the frame off this cell, so the current button gets it back at once.
    if (index == current) {
        fw::ScopedGetDC dc(hwnd_);
        if (dc)
            DrawRedFrame(dc);
    }
}

void PanelWindow::RedrawEntry(int menuEntry)
{
    for (int i = 1; i < buttons.Size(); ++i) {
        const ButtonRecord* b = buttons.ButtonAt(i);
        // File buttons are passed over even if their menuEntry holds the same number.
        if (b && b->kind != kFileButton && b->menuEntry == menuEntry)
            RedrawButton(i);
    }
}

void PanelWindow::RedrawPanelButtons()
{
    for (int i = 1; i < buttons.Size(); ++i) {
        const ButtonRecord* b = buttons.ButtonAt(i);
        if (b && b->kind == kPanelButton)
            RedrawButton(i);
    }
}

void PanelWindow::SetActiveLook(bool activeNow)
{
    // Kept even without a window, because Created reads it to colour a window made later.
    active = activeNow;
    if (!hwnd_)
        return;
    body.SetCornerHandleColours(activeNow);
    titleBar.useHighlightColours = activeNow;
    if (!Usable())
        return;
    for (int i = 1; i <= titleBar.count; ++i)
        titleBar.Cell(i).dirty = true;
    InvalidateWindowArea(hwnd_, titleBar.bounds, false);
    InvalidateWindowArea(hwnd_, corner.bounds, false);
}

// --- activation --------------------------------------------------------------

void PanelWindow::Activated(bool activeNow)
{
    if (ShuttingDown || IsIconic())
        return;
    if (!activeNow) {
        // A Delete press seen before the panel lost activation no longer counts; see KeyUp.
        deleteDown = false;
        host.ActiveChanged(hwnd_, false);
        return;
    }
    host.ActiveChanged(hwnd_, true);
    owner_.PanelActivated(*this);
}

// --- mouse -------------------------------------------------------------------

void PanelWindow::ClearTracking()
{
    // No press is -1 here, while ButtonAt answers 0 for no button; tests therefore ask for < 1 or
    // >= 1 and not for one exact value.
    pressed = -1;
    if (dragPending)
        CancelDrag(dragPending);
    dragButton = 0;
    rightPressed = -1;
    rightOnEmpty = false;
    pressedTopMenu = false;
}

// The grid can have more cells than there are buttons. With Size() 8, cell 7 is the last button
// and cell 8 gives 0.
int PanelWindow::ButtonAt(int x, int y) const
{
    int cell = body.HitTest(x, y, true);
    return cell >= 1 && cell < buttons.Size() ? cell : 0;
}

RECT PanelWindow::ButtonRect(int index) const
{
    return ToRect(body.CellRect(index));
}

// The resize zones are asked first, so a press on one never reaches the button below it. Otherwise
// the press is noted for the moves and the release that follow, and the host gets it as well.
void PanelWindow::LeftDown(int x, int y)
{
    ClearTracking();
    PixelRect changedRect;
    int zone = zones.ZoneAt(x, y);
    if (zone != 0) {
        resizing = true;
        int result = zones.ResizeByZone(hwnd_, x, y, changedRect);
        resizing = false;
        if (result == 2) {
            // The message is handled after this function has returned, when changedRect no longer
            // exists; the rectangle therefore travels in a member.
            resizeResult = changedRect;
            Post(kMsgWindowDragged, kDragResized, reinterpret_cast<LPARAM>(&resizeResult));
        }
        return;
    }
    int i = ButtonAt(x, y);
    pressPoint = POINT{x, y};
    if (i >= 1) {
        pressed = i;
        current = i;
        pressedRect = ButtonRect(i);
        // Button 1 drags the whole window, the others arm a drag of themselves that starts only
        // once the pointer has passed the threshold.
        if (i == 1) {
            pressedTopMenu = true;
            host.DragMove(true, hwnd_, x, y, kDragMove);
        } else {
            PixelRect item = body.CellRect(i);
            if (ArmDrag(dragPending, hwnd_, kDragLeftButton, kDropAnywhere, x, y, item, nullptr,
                        kDragThreshold, kDragThreshold))
                dragButton = kDragLeftButton;
        }
    }
    host.MouseDown(hwnd_, x, y);
    if (i >= 1)
        RedrawCurrent();
}

// Ends a drag that was armed but never started. The click is not run here: CellReleased acts on it
// when kMsgCellReleased comes in.
void PanelWindow::LeftUp(int x, int y)
{
    if (dragPending)
        CancelDrag(dragPending);
    dragButton = 0;
    host.MouseUp(hwnd_, x, y);
    // The released cell was painted again, without the current button's
    // frame.
    RedrawCurrent();
}

// Notes the press and, from index 2 on, arms a drag. The menu waits for RightUp, so a right-button
// drag can still take its place.
void PanelWindow::RightDown(int x, int y)
{
    ClearTracking();
    int i = ButtonAt(x, y);
    pressPoint = POINT{x, y};
    if (i < 1) {
        rightOnEmpty = true;
        return;
    }
    rightPressed = i;
    current = i;
    pressedRect = ButtonRect(i);
    if (i >= 2) {
        PixelRect item = body.CellRect(i);
        if (ArmDrag(dragPending, hwnd_, kDragRightButton, kDropAnywhere, x, y, item, nullptr,
                    kDragThreshold, kDragThreshold))
            dragButton = kDragRightButton;
    }
    RedrawCurrent();
}

void PanelWindow::RightUp(int x, int y)
{
    if (dragPending)
        CancelDrag(dragPending);
    dragButton = 0;
    RECT client = ClientRect();
    POINT p{x, y};
    if (rightOnEmpty) {
        rightOnEmpty = false;
        if (PtInRect(&client, p))
            owner_.DesignMenuRequested(*this);
        return;
    }
    // The button is the one that was pressed, wherever the release happens. ButtonDrag sets
    // rightPressed to -1, so a release after a drag opens no menu. The index is checked against
    // the list again below, as the list may have shrunk since the press.
    int i = rightPressed;
    rightPressed = -1;
    if (i == 1) {
        ToggleTitleBar();
    } else if (i >= 2 && i < buttons.Size()) {
        owner_.ButtonMenuRequested(*this, i, pressPoint, ButtonRect(i));
    }
}

void PanelWindow::MouseMove(WPARAM keys, int x, int y)
{
    if (keys & MK_LBUTTON) {
        // A left press on button 1 or beside the buttons can only move the window, and only if the
        // host has armed that drag.
        if (pressedTopMenu || pressed < 1) {
            if (PartHost::DragArmed())
                host.DragMove(false, hwnd_, x, y, 0);
        } else if (dragPending && dragButton == kDragLeftButton) {
            if (DragStarts(dragPending, hwnd_, kDragLeftButton, x, y))
                ButtonDrag(kDragLeftButton, x, y);
        }
        return;
    }
    if ((keys & MK_RBUTTON) && dragPending && dragButton == kDragRightButton) {
        if (DragStarts(dragPending, hwnd_, kDragRightButton, x, y))
            ButtonDrag(kDragRightButton, x, y);
    }
}

bool PanelWindow::DragPictureUsable(int index) const
{
    // The drag image is the cell as far as it lies on the usable area.
    RECT cell = ButtonRect(index);
    // Turns the rectangle, passed as two points, from client into screen coordinates, in which the
    // usable area is given.
    MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&cell), 2);
    const ScreenRect& a = ScreenArea.rect;
    RECT area{a.left, a.top, a.right, a.bottom}, seen{};
    if (!IntersectRect(&seen, &cell, &area))
        return false;
    const long w = seen.right - seen.left, h = seen.bottom - seen.top;
    // A cell 100 wide of which only 3 pixels lie on the area gives w = 3 and so no drag.
    return w >= 4 && h >= 4 && w <= 1200 && h <= 1000;
}

// Runs the whole drag inside ImageDrag, takes back the press and then offers the drop to the
// owner. When the owner answers 2, the button is moved within this panel.
void PanelWindow::ButtonDrag(int mouseButton, int x, int y)
{
    int index = mouseButton == kDragLeftButton ? pressed : rightPressed;
    dragButton = 0;
    if (index < 2 || index >= buttons.Size())
        return;
    // Without a drag image there is no drag: the press stays a plain click.
    if (!DragPictureUsable(index))
        return;
    // Identifies the button after the drag, when its index may have shifted; it is then only
    // handed to IndexOf, which gives 0 if the button is gone.
    const ButtonRecord* record = buttons.ButtonAt(index);
    PixelRect cell = body.CellRect(index);
    // Every cell has the same shape: the outline of one at the origin masks
    // the picture of any.
    fw::Region outline(CreateCellOutlineRegion(body, cell.Width(), cell.Height()));
    fw::Bitmap mask(outline ? MaskFromRegion(hwnd_, cell.Width(), cell.Height(), outline, false) : nullptr);
    DragPicture picture;
    DropRecord drop;
    bool dropped = ImageDrag(hwnd_, mouseButton, x, y, picture, -1, mask.Get(), drop);
    // The drag took the release: the press must not turn into a click.
    host.ClearPress();
    body.SetState(hwnd_, index, kStatePressed, false, false, true);
    RedrawCurrent();
    pressed = -1;
    rightPressed = -1;
    if (!dropped)
        return;
    // The drop may have changed this panel; find the record again.
    int now = buttons.IndexOf(record);
    if (!now)
        return;
    int result = owner_.ButtonDropped(*this, now, drop);
    if (result == 2 && Visible()) {
        POINT p{drop.x, drop.y};
        HWND target = static_cast<HWND>(drop.window);
        // The drop point belongs to the window it fell on and has to be brought into this panel's
        // coordinates before a cell can be looked up.
        if (target && target != hwnd_)
            MapWindowPoints(target, hwnd_, &p, 1);
        MoveButtonWithin(now, p.x, p.y);
    }
}

// Moves a button one cell at a time, in the list and on the screen, so that the buttons between
// its old and new place shift by one and keep their order. False means nothing moved.
bool PanelWindow::MoveButtonWithin(int index, int x, int y)
{
    if (!Usable() || index < 2 || index >= buttons.Size())
        return false;
    int target = body.HitTest(x, y, false);
    if (target < 1)
        return false;
    const int kind = buttons.KindAt(index);
    // A button stays within the group of its kind. If the kind starts at 4 and the next one at 9,
    // a drop on cell 12 ends at 8. The lower bound of 2 keeps the place of the top-menu button
    // free.
    const int first = std::max(2, buttons.FirstIndexOfKindFrom(kind));
    const int last = std::min(buttons.Size() - 1, buttons.FirstIndexOfKindFrom(kind + 1) - 1);
    target = ClampInt(target, first, last);
    if (target == index)
        return false;
    const int step = target > index ? 1 : -1;
    fw::ScopedGetDC dc(hwnd_);
    // From 3 to 5 the steps are Move(4, 3) and Move(5, 4): the old 4 and 5 become 3 and 4, and the
    // moved button ends at 5.
    for (int i = index; i != target; i += step) {
        // The neighbour's picture moves on the screen into the cell it takes.
        PixelRect from = body.CellRect(i + step), to = body.CellRect(i);
        if (dc)
            BitBlt(dc, to.left, to.top, to.Width(), to.Height(), dc, from.left, from.top, SRCCOPY);
        buttons.Move(i + step, i);
    }
    const int low = std::min(index, target), high = std::max(index, target);
    // The cells hold colours of their own, which did not travel with the records, so each cell in
    // the range takes them again from its new record.
    for (int i = low; i <= high; ++i) {
        if (const ButtonRecord* b = buttons.ButtonAt(i)) {
            ButtonColours c = b->GetColours();
            body.SetCellColours(i, (long)c[0], (long)c[1], (long)c[2], (long)c[3], (long)c[4], false);
        }
    }
    for (int i = low; i <= high; ++i)
        body.Cell(i).dirty = true;
    RepaintPartNow(body, hwnd_, kAllCells);
    current = target;
    RedrawCurrent();
    return true;
}

// --- clicks ------------------------------------------------------------------

void PanelWindow::CellReleased(int key, int cell)
{
    if (key != kKeyPanelBody || cell < 1 || cell >= buttons.Size())
        return;
    if (cell == 1) {
        // After kMsgKeyActivation this is the middle of button 1, so the pointer goes there before
        // the menu is asked for.
        POINT p = pressPoint;
        ClientToScreen(hwnd_, &p);
        SetCursorPos(p.x, p.y);
        owner_.MainMenuRequested(*this);
        return;
    }
    RunButton(cell);
}

void PanelWindow::RunButton(int index)
{
    ButtonRecord* record = buttons.ButtonAt(index);
    if (!record)
        return;
    current = index;
    RedrawCurrent();
    // Read before Run, which can change the list; afterwards this function uses record only to
    // find the button again and to name it to the owner.
    const int kind = record->kind;
    owner_.ClickStarted(*this, record);
    int result = record->Run(owner_.FrameWindow(), true, true);
    bool deleted = false;
    // Showing a panel can change this panel's buttons: the clicked record is
    // found again by itself, never by its old index.
    if (result == kRunPanelFailed || result == kRunFileFailed)
        deleted = DeleteRecord(record);
    owner_.ClickEnded(*this, record, deleted);
    if (!deleted)
        MinimizeAfterSuccessfulRun(kind, result);
}

// --- window drags ------------------------------------------------------------

void PanelWindow::WindowDragged(WPARAM kind, const PixelRect& rect)
{
    if (!Usable())
        return;
    if (kind == kDragResized) {
        // A result of 5 pixels or less in either direction is dropped and the old layout stays.
        if (rect.Width() > 5 && rect.Height() > 5)
            body.LayoutFromRect(hwnd_, &rect, -1, true);
        return;
    }
    if (kind != kDragMoved)
        return;
    // Dropped onto another panel's top-menu button: that panel gets a
    // button for this one instead of a move.
    POINT cursor;
    GetCursorPos(&cursor);
    // The top-level window under the pointer: GetParent would climb from a
    // panel on to its owner, the frame.
    HWND under = WindowFromPoint(cursor);
    if (under)
        under = GetAncestor(under, GA_ROOT);
    PanelWindow* other = under && under != hwnd_ ? owner_.PanelOfWindow(under) : nullptr;
    if (other && other->Visible()) {
        POINT p = cursor;
        ScreenToClient(other->Hwnd(), &p);
        if (other->ButtonAt(p.x, p.y) == 1) {
            int point[2] = {(int)p.x, (int)p.y};
            // The other panel receives this panel's file name as the path. If it does not take the
            // button, the drag goes on below as an ordinary move.
            if (PanelAddPath(*other, point, fileName))
                return;
        }
    }
    RECT now = WindowRect();
    if (rect.left == now.left && rect.top == now.top && rect.Width() == now.right - now.left &&
        rect.Height() == now.bottom - now.top)
        return;
    Move(rect.left, rect.top, rect.Width(), rect.Height(), true);
}

// Only the normal state is recorded, so the place of a minimised or maximised window never becomes
// the rectangle a reopened panel starts from.
void PanelWindow::SizedOrMoved(bool sized)
{
    windowStateValue = WindowState();
    if (windowStateValue != 0)
        return;
    RECT window = WindowRect();
    body.windowRect = ToPixelRect(window);
    if (!sized)
        return;
    host.Resized(hwnd_, ToPixelRect(ClientRect()), 0);
    // Built after host.Resized, so that the title bar's bounds belong to the new size. A grid of 6
    // columns and 3 rows gives a threshold of 3.
    int threshold = std::max(1, std::min(body.layout.columns, body.layout.rows));
    zones.Build(hwnd_, titleBar.bounds.top + 1, titleBar.bounds.bottom, threshold, 4, 12, 12, ScreenArea.width,
                ScreenArea.height);
}

// --- keyboard ------------------------------------------------------------------

void PanelWindow::KeyUp(WPARAM key)
{
    if (key != VK_DELETE)
        return;
    // A release whose press went to another window (the key was held while
    // this panel came to the front) is not a request to delete.
    if (!deleteDown)
        return;
    deleteDown = false;
    // Deletes the button under the pointer, not the current one; over empty ground or button 1
    // nothing happens.
    POINT p;
    if (!GetCursorPos(&p) || !ScreenToClient(hwnd_, &p))
        return;
    int i = ButtonAt(p.x, p.y);
    if (i >= 2)
        DeleteButton(i);
}

// --- editing -----------------------------------------------------------------

bool PanelWindow::DeleteButton(int index)
{
    if (index < 2 || index >= buttons.Size() || !buttons.ButtonAt(index))
        return false;
    const int before = current;
    int next = index;
    bool done = body.DeleteButtons(hwnd_, index, next);
    if (!done && buttons.ButtonAt(index)) {
        // Without a usable window the body does not lay out; the record
        // still goes.
        if (!buttons.DeleteRange(index, index))
            return false;
        body.layout.cellCount = ClampInt(buttons.Size(), kMinCellCount, kMaxCellCount);
    }
    changed = true;
    // The button that moved up into the gap becomes current. With buttons 1 to 7, deleting 4 makes
    // the new 4 current, while deleting 7 leaves Size() at 7 and gives 6.
    current = ClampInt(index, 1, std::max(1, buttons.Size() - 1));
    // A current button before the deleted one kept its cell, and with it
    // the red frame that now belongs to another button. The cells from the
    // deleted one on are painted again anyway.
    if (Usable() && before != current && before >= 1 && before < index && body.ValidIndex(before))
        RepaintPartNow(body, hwnd_, before);
    previous = current;
    if (Usable()) {
        fw::ScopedGetDC dc(hwnd_);
        if (dc)
            DrawRedFrame(dc);
    }
    return true;
}

int PanelWindow::DeleteWhere(const std::function<bool(const ButtonRecord&)>& picks)
{
    int deleted = 0, lowest = 0;
    // Runs from the end, so a deletion shifts only indexes already visited. lowest ends as the
    // smallest deleted index, from which the body must update: deleting 6 and then 3 leaves 3.
    for (int i = buttons.Size() - 1; i >= 2; --i) {
        const ButtonRecord* b = buttons.ButtonAt(i);
        if (b && picks(*b) && buttons.DeleteRange(i, i)) {
            ++deleted;
            lowest = i;
        }
    }
    if (!deleted)
        return 0;
    changed = true;
    // After several deletions the old indexes may mean other buttons, so both go back to the
    // top-menu button.
    current = previous = 1;
    if (Usable())
        body.ButtonCountChanged(hwnd_, buttons.Size(), lowest);
    body.layout.cellCount = ClampInt(buttons.Size(), kMinCellCount, kMaxCellCount);
    if (Usable())
        Invalidate(true);
    return deleted;
}

// A record not in the list (index 0) and the top-menu button (index 1) both give false. RunButton
// relies on this after a run that may have changed the list.
bool PanelWindow::DeleteRecord(const ButtonRecord* record)
{
    int index = record ? buttons.IndexOf(record) : 0;
    return index >= 2 && DeleteButton(index);
}

void PanelWindow::ButtonContentChanged(int index)
{
    if (index < 1 || index >= buttons.Size())
        return;
    changed = true;
    if (const ButtonRecord* b = buttons.ButtonAt(index)) {
        ButtonColours c = b->GetColours();
        body.SetCellColours(index, (long)c[0], (long)c[1], (long)c[2], (long)c[3], (long)c[4], false);
    }
    RedrawButton(index);
}

void PanelWindow::RecolourButton(int index, const ButtonColours& colours)
{
    ButtonRecord* b = buttons.ButtonAt(index);
    if (!b)
        return;
    b->SetColours(colours);
    // Read back from the record, so that the cell shows what the record actually holds after
    // SetColours.
    ButtonColours c = b->GetColours();
    body.SetCellColours(index, (long)c[0], (long)c[1], (long)c[2], (long)c[3], (long)c[4], false);
    RedrawButton(index);
}

bool PanelWindow::HoldsDuplicateOf(const ButtonRecord& record) const
{
    for (int i = 1; i < buttons.Size(); ++i)
        if (const ButtonRecord* b = buttons.ButtonAt(i))
            if (b->IsDuplicateOf(record, false))
                return true;
    return false;
}

void PanelWindow::SetFontStep(int step)
{
    if (!Usable())
        return;
    body.SetFontStep(hwnd_, ClampInt(step, kFontStepMin, kFontStepMax));
}

void PanelWindow::ToggleBold()
{
    if (Usable())
        body.ToggleBold(hwnd_);
}

void PanelWindow::ToggleTitleBar()
{
    if (Usable())
        body.ToggleTitleBar(hwnd_);
}

void PanelWindow::TogglePanelFrame()
{
    if (Usable())
        body.TogglePanelFrame(hwnd_);
}

bool PanelWindow::SetDesignLine(const std::string& design)
{
    return Usable() && body.ApplyDesign(hwnd_, design);
}

bool PanelWindow::SetDesignFields(const DesignFields& change)
{
    return Usable() && body.ChangeLook(hwnd_, change);
}

// --- bulk registration -----------------------------------------------------------

void PanelWindow::SinkCentrePointer()
{
    if (hwnd_ && !IsIconic())
        PointerToCentre(hwnd_);
}

void PanelWindow::SinkActivate()
{
    if (hwnd_)
        SetActiveWindow(hwnd_);
}

int PanelWindow::SinkDropIndex(int x, int y)
{
    // Not compared with buttons.Size(), so unlike ButtonAt this can return a cell past the last
    // button.
    return body.HitTest(x, y, false);
}

bool PanelWindow::SinkGroupColours(int kind, unsigned long colours[5])
{
    ColourGroup g = body.GetColourGroup(ClampInt(kind, 0, 2));
    // The kind is held to 0 to 2, so 5 gets group 2. The mask keeps the lower 24 bits: 0x02FF8040
    // becomes 0xFF8040.
    for (int i = 0; i < 5; ++i)
        colours[i] = g[(size_t)i] & 0xFFFFFF;
    return true;
}

// The new buttons are written at once. changed is set first, so that it survives a failed write,
// and the layout is brought up to date before WriteFile collects the design.
void PanelWindow::SinkButtonsChanged(int first, int count)
{
    changed = true;
    if (Usable())
        body.ButtonCountChanged(hwnd_, buttons.Size(), first);
    else
        body.layout.cellCount = ClampInt(buttons.Size(), kMinCellCount, kMaxCellCount);
    WriteFile();
    if (Usable())
        Update();
}

// --- messages ------------------------------------------------------------------

void PanelWindow::Closed()
{
    owner_.PanelClosed(*this);
}

// The pointer handler comes first, then the panel's own messages; true from either ends the
// handling with result as the answer. A handler may note something and still return false, as for
// WM_KEYDOWN, and the message then goes on to the switch and the base class.
LRESULT PanelWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (OnPointerMessage(message, wParam, lParam, result) || OnPanelMessage(message, wParam, lParam))
        return result;
    switch (message) {
    case WM_ERASEBKGND:
        if (EraseBackground((HDC)wParam))
            return 1;
        break;
    case WM_NCPAINT:
        // A panel has no frame, caption or scroll bar: nothing for the
        // system to draw there, and under Wine asking it costs a start
        // over a millisecond a panel. A minimised one keeps the system's.
        if (!IsIconic() && !(GetWindowLongW(hwnd_, GWL_STYLE) & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME |
                                                              WS_VSCROLL | WS_HSCROLL)))
            return 0;
        break;
    case WM_ACTIVATE:
        // The default handling gives an activated window the keyboard focus, so it runs before the
        // panel reacts. The high word of wParam carries the minimised state, hence LOWORD below.
        DefaultProc(message, wParam, lParam);
        Activated(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    case WM_GETMINMAXINFO: {
        MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam);
        const ScreenRect& a = ScreenArea.rect;
        info->ptMinTrackSize = POINT{20, 20};
        info->ptMaxTrackSize = POINT{ScreenArea.width, ScreenArea.height};
        info->ptMaxSize = POINT{ScreenArea.width, ScreenArea.height};
        info->ptMaxPosition = POINT{a.left, a.top};
        return 0;
    }
    case WM_SETTINGCHANGE:
        DefaultProc(message, wParam, lParam);
        body.CaptionMetricsChanged(hwnd_);
        return 0;
    case WM_SHOWWINDOW:
        // The default handling would show an owned window along with its owner; while the frame is
        // being restored that is left out.
        if (owner_.FrameRestoring())
            return 0;
        break;
    case WM_HELP:
        OpenHelp("CFff.html");
        return TRUE;
    case WM_NCDESTROY:
        // This is the last message a window receives. The hold is released after its default
        // handling, because the class cannot be unregistered while a window of it exists.
        DefaultProc(message, wParam, lParam);
        PanelClass().Release(classHeld_);
        return 0;
    }
    return fw::Window::OnMessage(message, wParam, lParam);
}

bool PanelWindow::OnClose()
{
    // Destroyed before the owner is told, so that OnDestroy has already stored lastWindowRect and
    // dropped any drag.
    Destroy();
    Closed();
    return true;
}

void PanelWindow::OnDestroy()
{
    // The window still exists here; afterwards its rectangle could no longer be asked for.
    lastWindowRect = WindowRect();
    ClearTracking();
    deleteDown = false;
}

bool PanelWindow::OnPointerMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // Meaningful for the mouse button and move messages only. The lParam of WM_SETCURSOR holds a
    // hit code and a message number, so that case asks for the pointer itself.
    const POINT p = PointOf(lParam);
    result = 0;
    switch (message) {
    case WM_SETCURSOR:
        if (LOWORD(lParam) != HTCLIENT || (HWND)wParam != hwnd_)
            return false;
        POINT cursor;
        GetCursorPos(&cursor);
        ScreenToClient(hwnd_, &cursor);
        zones.SetZoneCursor(cursor.x, cursor.y);
        result = TRUE;
        return true;
    case WM_LBUTTONDOWN:
        LeftDown(p.x, p.y);
        return true;
    case WM_LBUTTONUP:
        LeftUp(p.x, p.y);
        return true;
    case WM_RBUTTONDOWN:
        RightDown(p.x, p.y);
        return true;
    case WM_RBUTTONUP:
        RightUp(p.x, p.y);
        return true;
    case WM_MOUSEMOVE:
        MouseMove(wParam, p.x, p.y);
        return true;
    case WM_CAPTURECHANGED:
        // An armed drag cannot go on once another window has the mouse.
        if (dragPending && (HWND)lParam != hwnd_)
            CancelDrag(dragPending);
        return false;
    }
    return false;
}

bool PanelWindow::OnPanelMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kMsgCellReleased:
        CellReleased((int)wParam, (int)lParam);
        return true;
    case kMsgTitleCellClicked:
        host.TitleCellClicked(hwnd_, (int)wParam);
        return true;
    case kMsgWindowDragged:
        if (lParam) {
            // Copied first, because the pointer may lead to resizeResult, which another resize
            // would overwrite.
            PixelRect rect = *reinterpret_cast<const PixelRect*>(lParam);
            WindowDragged(wParam, rect);
        }
        return true;
    case kMsgKeyActivation:
        if (body.ValidIndex(1)) {
            PixelRect r = body.CellRect(1);
            // A key has no press point, so the middle of button 1 stands in: edges at 10 and 50
            // give 30.
            pressPoint = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        }
        CellReleased(kKeyPanelBody, 1);
        return true;
    case WM_CHAR:
        if (wParam != 13 && wParam != 32)
            return false;
        // Enter and Space are posted on, so the menu opens after this key message is finished.
        Post(kMsgKeyActivation);
        return true;
    case WM_KEYDOWN:
        if (wParam == VK_DELETE)
            deleteDown = true;
        return false;
    case WM_KEYUP:
        KeyUp(wParam);
        return false;
    case WM_KILLFOCUS:
        deleteDown = false;
        return false;
    case WM_DROPFILES: {
        HDROP drop = (HDROP)wParam;
        PanelDropFiles(*this, drop);
        // Frees the handle, so it has to follow PanelDropFiles, which still reads from it.
        DragFinish(drop);
        return true;
    }
    }
    return false;
}
