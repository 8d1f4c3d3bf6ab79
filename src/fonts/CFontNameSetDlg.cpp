/*
 * Runs the modeless window in which the user picks the standard font's face and scale and sees a
 * sample of the face. A new face changes only the sample until OK applies it, while a new scale is
 * applied as soon as it is selected; both then call the installed hooks so that other windows can
 * follow. The opener shows an existing window again instead of making a second one. The window's
 * rectangle lives outside the dialog, which holds a reference to it, reads it when placing itself
 * and writes it back on the way out.
 */
#include "fonts/CFontNameSetDlg.h"

#include "app/LauncherFrame.h"
#include "app/MessageBoxes.h"
#include "app/Placement.h"
#include "fonts/FontFaceList.h"
#include "fonts/FontSelectSet.h"
#include "framework/ComboBox.h"
#include "framework/ListBox.h"
#include "framework/Win.h"
#include "res/FontDialogIds.h"

const char* const kFontSampleText = "FontSample フォントサンプル　書体見本";

namespace {

StandardFontHooks hooks;
CFontNameSetDlg* openDialog = nullptr;   // the one the opener made (heap)
ScreenRect* rectStore = nullptr;

void Call(const std::function<void()>& hook)
{
    // Calling an empty std::function throws, so a hook nobody installed is skipped here.
    if (hook)
        hook();
}

// An installed store comes first, then the frame's settings, and without either a static that
// lasts as long as the process. The dialog keeps the returned reference and writes through it when
// it is destroyed, so the target must outlive the dialog.
ScreenRect& RememberedRect()
{
    if (rectStore)
        return *rectStore;
    if (CLauncherFrame* frame = CLauncherFrame::Instance())
        return frame->Settings.DialogRect(DialogRectId::CFontNameSetDlg);
    static ScreenRect forTheRun;
    return forTheRun;
}

void BringBack(HWND hwnd)
{
    if (IsIconic(hwnd))
        ShowWindow(hwnd, SW_RESTORE);
    else if (!IsWindowVisible(hwnd))
        ShowWindow(hwnd, SW_SHOW);
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(hwnd);
}

} // namespace

void SetStandardFontHooks(StandardFontHooks h)
{
    hooks = std::move(h);
}

CFontNameSetDlg::CFontNameSetDlg(CFontSelectSet& fonts, ScreenRect& remembered)
    : fw::Dialog(IDD_FONTNAMESETDLG), fonts_(fonts), remembered_(remembered)
{
}

CFontNameSetDlg::~CFontNameSetDlg()
{
    // The base destroys a window still open without calling OnDestroy.
    if (Exists())
        Remember();
    if (openDialog == this)
        openDialog = nullptr;
}

std::string CFontNameSetDlg::SelectedFace() const
{
    fw::ComboBox faces(Item(IDC_FONT_FACES));
    const int index = faces.Selection();
    // No selection gives an empty string, which the callers test for.
    return index < 0 ? std::string() : faces.ItemText(index);
}

bool CFontNameSetDlg::OnInit()
{
    // While this is set, OnCommand ignores scale notifications, so filling the list cannot count
    // as a choice by the user.
    initialising_ = true;
    FillScales();
    FillFaces();
    SetItemText(IDC_FONT_SAMPLE, kFontSampleText);
    fw::ComboBox faces(Item(IDC_FONT_FACES));
    // When the face in use is not in the list, nothing is selected: the sample falls back to that
    // face and the OK button stays disabled.
    const int current = faces.FindExact(fonts_.FaceName());
    if (current >= 0)
        faces.Select(current);
    BuildSampleFont();
    UpdateSetButton();
    Place();
    initialising_ = false;
    return true;
}

void CFontNameSetDlg::FillScales()
{
    fw::ListBox scales(Item(IDC_FONT_SCALES));
    scales.Clear();
    for (int step = 0; step < kFontScaleStepCount; ++step)
        scales.Add(kFontScaleCaptions[step]);
    scales.Select(fonts_.ScaleStep());
}

void CFontNameSetDlg::FillFaces()
{
    fw::ComboBox faces(Item(IDC_FONT_FACES));
    faces.Clear();
    // A name the font set cannot take would only fail when chosen.
    for (const std::string& name : FontFaceNames())
        if (IsUsableFontFace(name))
            faces.Add(name);
}

void CFontNameSetDlg::BuildSampleFont()
{
    std::string face = SelectedFace();
    if (face.empty())
        face = fonts_.FaceName();
    int dpi = 96;
    if (HDC dc = GetDC(hwnd_)) {
        dpi = GetDeviceCaps(dc, LOGPIXELSY);
        ReleaseDC(hwnd_, dc);
    }
    fw::Font font;
    // A negative height asks for character height rather than cell height. A size of 9 points at
    // 96 dpi, for example, gives -12.
    font.Create(face, -MulDiv(kFontSamplePoints, dpi, 72));
    fw::WindowRef sample = Item(IDC_FONT_SAMPLE);
    // The field lets go of the old font before it is deleted.
    sample.SetFont(font ? font.Get() : nullptr, true);
    sampleFont_ = std::move(font);
}

void CFontNameSetDlg::UpdateSetButton()
{
    const std::string face = SelectedFace();
    const bool differs = !face.empty() && face != fonts_.FaceName();
    fw::WindowRef button = Item(IDOK);
    if (!differs && GetFocus() == button.Handle())
        Item(IDC_FONT_FACES).SetFocus();   // a disabled button would keep the keys
    button.Enable(differs);
}

void CFontNameSetDlg::ApplyFace()
{
    const std::string face = SelectedFace();
    // The button's state stands for "the selection differs from the face in use", as
    // UpdateSetButton left it.
    if (face.empty() || !Item(IDOK).IsEnabled())
        return;
    if (fonts_.CreateFonts(face)) {
        const StandardFontHooks now = hooks;   // a hook may install others
        Call(now.redrawButtons);
        Call(now.notifySettingsSheet);
        Call(now.refreshLists);
    } else {
        MessageBeep(MB_ICONEXCLAMATION);
    }
    UpdateSetButton();
}

void CFontNameSetDlg::ApplyScale()
{
    const int step = fw::ListBox(Item(IDC_FONT_SCALES)).Selection();
    if (step < 0)
        return;
    fonts_.SetScaleStep(step);
    const StandardFontHooks now = hooks;
    Call(now.redrawButtons);
    Call(now.notifySettingsSheet);
}

void CFontNameSetDlg::Place()
{
    if (!IsEmptyRect(remembered_)) {
        RestorePosition(hwnd_, remembered_);
        return;
    }
    // The owner is the frame far off the screen: centre in the usable area.
    RECT r = Window().WindowRect();
    KeepOnScreen(r);   // measures the usable area afresh
    const ScreenRect area = ScreenArea.rect;
    // Half of the spare space goes on each side: a window 400 wide in an area from 0 to 1920 gets
    // left = 0 + (1920 - 400) / 2 = 760.
    ScreenRect placed = MovedTo(ToScreenRect(r), area.left + (RectWidth(area) - (r.right - r.left)) / 2,
                                area.top + (RectHeight(area) - (r.bottom - r.top)) / 2);
    KeepOnScreen(placed);
    SetWindowPos(hwnd_, nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFontNameSetDlg::Remember()
{
    // A minimised window has no rectangle worth keeping: the last one stays.
    const ScreenRect r = SavePosition(hwnd_);
    if (!IsEmptyRect(r))
        remembered_ = r;
}

bool CFontNameSetDlg::OnCommand(int id, int code, HWND control)
{
    if (id == IDC_FONT_FACES && code == CBN_SELCHANGE) {
        BuildSampleFont();
        UpdateSetButton();
        return true;
    }
    if (id == IDC_FONT_SCALES && code == LBN_SELCHANGE) {
        if (!initialising_)
            ApplyScale();
        return true;
    }
    return fw::Dialog::OnCommand(id, code, control);
}

void CFontNameSetDlg::OnOK()
{
    // The base handler is not called here, so applying a face does not itself close the window.
    ApplyFace();
}

bool CFontNameSetDlg::OnHelp()
{
    OpenHelp("CFontNameSetDlg.html");
    return true;
}

INT_PTR CFontNameSetDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The dialog manager only posts the cancel command for WM_CLOSE; closing
    // at once lets the frame write the rectangle right after asking.
    if (message == WM_CLOSE) {
        OnCancel();
        return TRUE;
    }
    return fw::Dialog::OnMessage(message, wParam, lParam);
}

void CFontNameSetDlg::OnDestroy()
{
    // Must run while the window still exists, since the rectangle is taken from its handle.
    Remember();
    Item(IDC_FONT_SAMPLE).SetFont(nullptr, false);
    sampleFont_.Reset();
}

void CFontNameSetDlg::OnFinalMessage()
{
    // Only the dialog registered by the opener deletes itself. While CreateModeless runs it is not
    // yet registered, so after a failure the opener's own delete is the only one.
    if (openDialog == this) {
        openDialog = nullptr;
        delete this;
    }
}

bool OpenFontNameSetDlg(HWND owner)
{
    if (openDialog && openDialog->Exists()) {
        BringBack(openDialog->Handle());
        return true;
    }
    if (!owner) {
        if (CLauncherFrame* frame = CLauncherFrame::Instance())
            owner = frame->Hwnd();
    }
    CFontNameSetDlg* dialog = new CFontNameSetDlg(AppFontSelectSet(), RememberedRect());
    if (!dialog->CreateModeless(owner)) {
        delete dialog;
        return false;
    }
    openDialog = dialog;
    BringBack(dialog->Handle());
    return true;
}

HWND FontNameSetDlgWindow()
{
    return openDialog && openDialog->Exists() ? openDialog->Handle() : nullptr;
}

void CloseFontNameSetDlg()
{
    // SendMessageW returns only after OnMessage has handled the close; a posted message would let
    // the caller go on too early.
    if (HWND hwnd = FontNameSetDlgWindow())
        SendMessageW(hwnd, WM_CLOSE, 0, 0);
}

void SetFontNameSetDlgRectStore(ScreenRect* store)
{
    // A dialog already open keeps the rectangle it was constructed with; the new store counts from
    // the next opening.
    rectStore = store;
}
