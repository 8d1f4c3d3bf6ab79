/*
 * Runs a modal on-screen keyboard that edits another window's text. The grid holds the keys, the
 * table shown and the pressed key; this class lays it out, paints it and feeds it the mouse. A
 * press captures the mouse and marks a key, the release asks the grid for an outcome, and Apply
 * carries that out on the target at once. Relayout recomputes keys and font for the client size
 * and can then fit the window to the layout. The table shown is kept when the box closes.
 */
#include "input/KeyBox.h"

#include "services/MessageBoxes.h"
#include "services/Placement.h"
#include "framework/Edit.h"
#include "framework/Text.h"
#include "framework/Win.h"
#include "input/InputAidHost.h"
#include "res/InputDialogIds.h"
#include "files/SettingsFile.h"

#include <windowsx.h>

namespace {

KeyBox* showing = nullptr;
// Outlives each box, so the next one opens on the table shown last.
std::string lastTable;

constexpr int kModeTables = 7;   // mode keys 1 ... 7 show tables

RECT ToRect(const ScreenRect& r)
{
    return RECT{r.left, r.top, r.right, r.bottom};
}

bool Meets(const ScreenRect& key, const RECT& area)
{
    RECT r = ToRect(key), out;
    return IntersectRect(&out, &r, &area) != FALSE;
}

} // namespace

KeyBox::KeyBox(HWND target) : fw::Dialog(IDD_KEYBOX), target_(target) {}

KeyBox::~KeyBox()
{
    if (showing == this)
        showing = nullptr;
}

bool KeyBox::Open(HWND owner, HWND target)
{
    if (!target || !IsWindow(target))
        return false;
    if (!owner)
        owner = GetAncestor(target, GA_ROOT);
    KeyBox box(target);
    // The result says only whether the box could run; the keys have already acted on the target by
    // then.
    return box.DoModal(owner) != -1;
}

KeyBox* KeyBox::Showing()
{
    return showing;
}

const std::string& KeyBox::LastTable()
{
    return lastTable;
}

bool KeyBox::OnInit()
{
    showing = this;
    const ScreenRect& remembered = InputAids().RememberedRect(DialogRectId::KeyBox);
    if (remembered.right - remembered.left > 100)
        Window().Move(ToRect(remembered), false);
    grid_.ShowTable(lastTable.empty() ? std::string(kFirstTable) : lastTable);
    // Fitting comes before placing, because the fit can change the window's size.
    Relayout(true);
    PlaceNearPointer(hwnd_, target_, 0, 80);
    return true;
}

bool KeyBox::OnHelp()
{
    OpenHelp("CKeyBox.html");
    return true;
}

void KeyBox::OnDestroy()
{
    if (WindowNormal(hwnd_))
        InputAids().RememberedRect(DialogRectId::KeyBox) = ToScreenRect(Window().WindowRect());
    lastTable = grid_.CurrentTable();
    if (showing == this)
        showing = nullptr;
}

INT_PTR KeyBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint();
        return TRUE;
    case WM_ERASEBKGND:
        // Paint covers every pixel.
        return SetResult(1);
    // A quick second click on a key is a double click for the dialog class;
    // it enters the character once more like any other click.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ButtonDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return TRUE;
    case WM_LBUTTONUP:
        ButtonUp(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return TRUE;
    case WM_CAPTURECHANGED:
        // Losing the mouse to another window drops the pressed key without entering it. lParam is
        // the window that gains the capture.
        if (grid_.Pressed() && (HWND)lParam != hwnd_) {
            const int key = grid_.Pressed();
            grid_.Press(0);
            RepaintKey(key);
        }
        return TRUE;
    case WM_RBUTTONUP:
        End(IDCANCEL);
        return TRUE;
    case WM_ENTERSIZEMOVE:
        inSizeLoop_ = true;
        return TRUE;
    case WM_EXITSIZEMOVE:
        inSizeLoop_ = false;
        Relayout(true);
        return TRUE;
    case WM_SIZE:
        // While the user drags the frame the keys follow; the window itself
        // is fitted to them once the drag is over.
        if (wParam != SIZE_MINIMIZED && !fitting_)
            Relayout(!inSizeLoop_ && wParam != SIZE_MAXIMIZED);
        return TRUE;
    }
    return fw::Dialog::OnMessage(message, wParam, lParam);
}

void KeyBox::Relayout(bool fitWindow)
{
    RECT client = Window().ClientRect();
    RECT window = Window().WindowRect();
    // Refreshes the usable area the layout is measured against.
    RECT kept = window;
    KeepOnScreen(kept);
    const KeyLayout layout = ChooseKeyLayout(client.right - client.left, client.bottom - client.top,
                                             ScreenArea.width, ScreenArea.height);
    grid_.Arrange(layout);
    // The font is made anew only when there is none or the point size changes. At 96 dpi, 9 points
    // give a height of -12, where the minus sign asks for character height instead of cell height.
    // fontPoints_ changes only on success, so a failed creation is tried again at the next layout.
    if (!font_ || fontPoints_ != layout.points) {
        HDC screen = GetDC(nullptr);
        const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
        if (screen)
            ReleaseDC(nullptr, screen);
        if (font_.Create(kKeyFontFace, -MulDiv(layout.points, dpi, 72)))
            fontPoints_ = layout.points;
    }
    if (fitWindow) {
        // The frame is what the window has beyond its client area: a 210 by 140 window around a
        // 200 by 100 client has 10 and 40, so a layout of 180 by 90 needs a window of 190 by 130.
        const int frameW = (window.right - window.left) - (client.right - client.left);
        const int frameH = (window.bottom - window.top) - (client.bottom - client.top);
        RECT fitted = {kept.left, kept.top, kept.left + layout.clientWidth + frameW,
                       kept.top + layout.clientHeight + frameH};
        KeepOnScreen(fitted);
        if (!EqualRect(&fitted, &window)) {
            // Resizing the window sends WM_SIZE before the move is finished; the flag keeps that
            // from starting another layout inside this one.
            fitting_ = true;
            Window().Move(fitted, true);
            fitting_ = false;
        }
    }
    Window().Invalidate(false);
}

// A mode key's caption doubles as the name of its table. 0 means that none of these keys stands
// for the current table, and as Paint counts keys from 1, none is then greyed.
int KeyBox::CurrentModeKey() const
{
    for (int n = 1; n <= kModeTables; ++n)
        if (grid_.ModeKey(n).caption == grid_.CurrentTable())
            return n;
    return 0;
}

void KeyBox::Paint()
{
    fw::PaintScope paint(hwnd_);
    const RECT client = Window().ClientRect();
    const int width = client.right, height = client.bottom;
    if (width <= 0 || height <= 0)
        return;
    const RECT& dirty = paint.Dirty();
    // Drawing off screen and copying in one step avoids flicker. The canvas covers the whole
    // client area so that keys keep their window coordinates, but only keys touching the dirty
    // part are drawn, and only that part is copied.
    fw::MemDC memory(paint);
    fw::Bitmap canvas;
    if (!memory || !canvas.CreateCompatible(paint, width, height))
        return;
    fw::SelectGuard useCanvas(memory, canvas);
    FillRect(memory, &client, GetSysColorBrush(COLOR_BTNFACE));
    fw::SelectGuard useFont(memory, font_.Get());
    SetBkMode(memory, TRANSPARENT);
    const int current = CurrentModeKey();
    for (int n = 1; n <= kModeKeyCount; ++n) {
        const Key& key = grid_.ModeKey(n);
        // The grid reports a pressed mode key as kModeKeyStep times its number, and a character
        // key as its plain index.
        if (Meets(key.rect, dirty))
            DrawKey(memory, key, grid_.Pressed() == kModeKeyStep * n, n == current);
    }
    for (int i = 1; i <= kCharKeyCount; ++i) {
        const Key& key = grid_.CharKey(i);
        if (Meets(key.rect, dirty))
            DrawKey(memory, key, grid_.Pressed() == i, false);
    }
    BitBlt(paint, dirty.left, dirty.top, dirty.right - dirty.left, dirty.bottom - dirty.top, memory, dirty.left,
           dirty.top, SRCCOPY);
}

void KeyBox::DrawKey(HDC dc, const Key& key, bool pressed, bool grey) const
{
    const RECT r = ToRect(key.rect);
    if (r.right - r.left < 4 || r.bottom - r.top < 4)
        return;
    // The outline, then (raised only) the light top-left and dark
    // bottom-right inner edges.
    fw::Pen outline(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW));
    {
        fw::SelectGuard pen(dc, outline);
        fw::SelectGuard brush(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, r.left, r.top, r.right, r.bottom);
    }
    if (!pressed) {
        fw::Pen light(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        fw::Pen dark(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        {
            // Rectangle leaves out its right and bottom edges, and LineTo its end point. For a key
            // from 0 to 20 the outline lies at 0 and 19 and the inner edges at 1 and 18.
            fw::SelectGuard pen(dc, light);
            MoveToEx(dc, r.left + 1, r.bottom - 2, nullptr);
            LineTo(dc, r.left + 1, r.top + 1);
            LineTo(dc, r.right - 1, r.top + 1);
        }
        fw::SelectGuard pen(dc, dark);
        MoveToEx(dc, r.left + 1, r.bottom - 2, nullptr);
        LineTo(dc, r.right - 2, r.bottom - 2);
        LineTo(dc, r.right - 2, r.top);
    }
    if (key.caption.empty())
        return;
    RECT text = r;
    if (pressed)
        OffsetRect(&text, 1, 1);
    SetTextColor(dc, GetSysColor(grey ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    const std::wstring caption = fw::Wide(key.caption);
    DrawTextW(dc, caption.c_str(), (int)caption.size(), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void KeyBox::RepaintKey(int key)
{
    RECT r = ToRect(grid_.KeyRect(key));
    if (IsRectEmpty(&r))
        return;
    InvalidateRect(hwnd_, &r, FALSE);
    // Paints at once instead of waiting for the message queue, so that even a quick press is seen.
    UpdateWindow(hwnd_);
}

void KeyBox::RepaintCharacterKeys()
{
    // The mode row too: it greys the key of the table shown.
    Window().Invalidate(false);
    UpdateWindow(hwnd_);
}

void KeyBox::ButtonDown(int x, int y)
{
    const int key = grid_.KeyAt(x, y);
    if (!key)
        return;
    grid_.Press(key);
    // With the capture, a release outside the window still arrives here.
    SetCapture(hwnd_);
    RepaintKey(key);
}

void KeyBox::ButtonUp(int x, int y)
{
    const int pressed = grid_.Pressed();
    // The press began elsewhere or was dropped when the capture was lost.
    if (!pressed)
        return;
    // The grid is asked before the capture is released, since ReleaseCapture sends
    // WM_CAPTURECHANGED, whose handler drops a key that is still pressed.
    const KeyOutcome outcome = grid_.Release(grid_.KeyAt(x, y));
    if (GetCapture() == hwnd_)
        ReleaseCapture();
    RepaintKey(pressed);
    if (outcome.tableChanged)
        RepaintCharacterKeys();
    Apply(outcome);
}

void KeyBox::Apply(const KeyOutcome& outcome)
{
    if (!IsWindow(target_))
        return;
    fw::Edit field(target_);
    switch (outcome.effect) {
    case KeyEffect::None:
        break;
    case KeyEffect::Text:
        field.ReplaceSel(outcome.text, true);
        break;
    case KeyEffect::Space:
        field.ReplaceSel(" ", true);
        break;
    case KeyEffect::Backspace: {
        int start = 0, end = 0;
        field.GetSel(start, end);
        if (end <= 0) {
            MessageBeep(MB_ICONEXCLAMATION);
            break;
        }
        // Selects the one character before the caret or the selection's end and replaces it with
        // nothing: with the caret at 3 in "abc", 2 to 3 is selected and "ab" remains.
        field.SetSel(end - 1, end);
        field.ReplaceSel("", true);
        break;
    }
    case KeyEffect::Clear:
        field.SetText("");
        break;
    }
}
