/*
 * Covers the current panel with a window showing its picture, and turns clicks there into messages
 * for the page that opened it. Open records panel and page and creates the window; OnInit then
 * takes the picture and lays the window over the panel. Paint only copies the stored picture, so a
 * changed panel shows after Refresh or BringToTop. Close ends all this and may be called
 * repeatedly.
 */
#include "framework/Win.h"

#include "options/PanelClickOverlay.h"

#include "options/PanelColours.h"
#include "options/SettingsHost.h"
#include "panel/PanelWindow.h"
#include "res/SettingsSheetIds.h"

#include <cstdlib>

namespace {

constexpr COLORREF kFrameColour = 0x0000FF;
constexpr int kFrameWidth = 6;
constexpr int kClickSlack = 4;

} // namespace

PanelClickOverlay::PanelClickOverlay(SettingsHost& host) : fw::Dialog(IDD_PANEL_CLICK_OVERLAY), host_(host) {}

PanelClickOverlay::~PanelClickOverlay()
{
    Close();
}

bool PanelClickOverlay::Open(HWND page)
{
    Close();
    PanelWindow* panel = host_.CurrentPanel();
    if (!panel || !panel->Visible() || !page)
        return false;
    // Both members are set before the window is created because OnInit reads panel_ for the
    // position and the picture; a failed creation clears them again.
    panel_ = panel;
    page_ = page;
    if (!CreateModeless(page)) {
        panel_ = nullptr;
        page_ = nullptr;
        return false;
    }
    return true;
}

void PanelClickOverlay::Close()
{
    if (Exists())
        DestroyWindow(hwnd_);
    panel_ = nullptr;
    page_ = nullptr;
    picture_.Reset();
}

bool PanelClickOverlay::OnInit()
{
    RECT r = panel_ ? panel_->WindowRect() : RECT{0, 0, 0, 0};
    TakePicture();
    SetWindowPos(hwnd_, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW);
    return true;
}

void PanelClickOverlay::TakePicture()
{
    if (!panel_ || !panel_->Hwnd())
        return;
    RECT client = panel_->ClientRect();
    fw::ScopedGetDC screen(panel_->Hwnd());
    if (!screen)
        return;
    // The new picture is built in a local bitmap, so a failure on the way keeps the previous one.
    // The inner scope ends the selection into the memory DC before the bitmap is handed over.
    fw::Bitmap picture;
    fw::MemDC memory(screen);
    if (!memory || !picture.CreateCompatible(screen, client.right, client.bottom))
        return;
    {
        fw::SelectGuard select(memory, picture);
        RenderPanelPicture(*panel_, memory);
    }
    picture_ = std::move(picture);
}

void PanelClickOverlay::Paint()
{
    fw::PaintScope paint(hwnd_);
    RECT client = Window().ClientRect();
    if (picture_) {
        fw::MemDC memory(paint);
        fw::SelectGuard select(memory, picture_);
        BitBlt(paint, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    }
    fw::Brush red(kFrameColour);
    // FrameRect draws a border one unit thick, so six nested rectangles, inset by 0 to 5, make up
    // the frame.
    for (int i = 0; i < kFrameWidth; ++i) {
        RECT edge{i, i, client.right - i, client.bottom - i};
        FrameRect(paint, &edge, red);
    }
}

void PanelClickOverlay::Refresh()
{
    if (!Exists() || !panel_)
        return;
    // The panel paints what changed first, so the picture shows it.
    if (panel_->Hwnd())
        UpdateWindow(panel_->Hwnd());
    TakePicture();
    InvalidateRect(hwnd_, nullptr, FALSE);
    UpdateWindow(hwnd_);
}

void PanelClickOverlay::BringToTop()
{
    if (!Exists())
        return;
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Refresh();
}

bool PanelClickOverlay::OnCommand(int id, int code, HWND control)
{
    if (id == IDC_OVERLAY_CLOSE || id == IDCANCEL) {
        Close();
        return true;
    }
    return fw::Dialog::OnCommand(id, code, control);
}

void PanelClickOverlay::OnDestroy()
{
    down_ = false;
}

INT_PTR PanelClickOverlay::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The casts keep the sign: with the mouse captured, a release left of or above the window has
    // negative coordinates.
    const int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
    switch (message) {
    case WM_PAINT:
        Paint();
        return TRUE;
    case WM_ERASEBKGND:
        return SetResult(1);
    case WM_LBUTTONDOWN:
        pressed_ = POINT{x, y};
        down_ = true;
        SetCapture(hwnd_);
        return TRUE;
    case WM_LBUTTONUP:
        if (GetCapture() == hwnd_)
            ReleaseCapture();
        // A shift of 3 pixels on either axis still counts as a click, 4 does not. The point sent
        // is that of the press, and posting lets this handler finish before the page reacts.
        if (down_ && std::abs(x - pressed_.x) < kClickSlack && std::abs(y - pressed_.y) < kClickSlack && page_)
            PostMessageW(page_, kMsgOverlayClicked, 0, MAKELPARAM(pressed_.x, pressed_.y));
        down_ = false;
        return TRUE;
    case WM_CLOSE:
        Close();
        return TRUE;
    }
    return fw::Dialog::OnMessage(message, wParam, lParam);
}
