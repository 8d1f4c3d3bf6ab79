/*
 * Runs the single modeless font dialog and passes its choices to the shared font set. Picking a
 * typeface changes only the sample until OK applies it, while picking a scale takes effect at
 * once. After either change the registered owner, if there is one, is told to repaint.
 * OpenStandardFontDialog allocates the dialog and records it in openDialog; from then on the
 * dialog deletes itself in OnFinalMessage. Its rectangle is read in Place and written back in
 * Remember.
 */
#include "dialogs/StandardFontDialog.h"

#include "services/MessageBoxes.h"
#include "services/Placement.h"
#include "fonts/FontFaceList.h"
#include "fonts/FontChoice.h"
#include "framework/ComboBox.h"
#include "framework/ListBox.h"
#include "framework/Win.h"
#include "res/FontDialogIds.h"

const char* const kFontSampleText = "FontSample フォントサンプル　書体見本";

namespace {

// May be null, so each use tests it first.
StandardFontOwner* fontOwner = nullptr;
StandardFontDialog* openDialog = nullptr;   // the one the opener made (heap)

ScreenRect& RememberedRect()
{
    if (fontOwner)
        return fontOwner->FontDialogRect();
    // Static because the dialog keeps a reference to the rectangle, which must outlive it and
    // still hold the position at the next opening.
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

void SetStandardFontOwner(StandardFontOwner* owner)
{
    fontOwner = owner;
}

StandardFontDialog::StandardFontDialog(FontChoice& fonts, ScreenRect& remembered)
    : fw::Dialog(IDD_FONTNAMESETDLG), fonts_(fonts), remembered_(remembered)
{
}

StandardFontDialog::~StandardFontDialog()
{
    // The base destroys a window still open without calling OnDestroy.
    if (Exists())
        Remember();
    // Keeps openDialog from pointing at a deleted object when the dialog is deleted by another way
    // than OnFinalMessage.
    if (openDialog == this)
        openDialog = nullptr;
}

std::string StandardFontDialog::SelectedFace() const
{
    fw::ComboBox faces(Item(IDC_FONT_FACES));
    const int index = faces.Selection();
    return index < 0 ? std::string() : faces.ItemText(index);
}

bool StandardFontDialog::OnInit()
{
    // While this is set, OnCommand ignores scale selections, so filling the list cannot change the
    // fonts.
    initialising_ = true;
    FillScales();
    FillFaces();
    SetItemText(IDC_FONT_SAMPLE, kFontSampleText);
    fw::ComboBox faces(Item(IDC_FONT_FACES));
    // The faces must be filled before this search. If the current face is not in the list, nothing
    // is selected, the sample falls back to the font set's face and OK stays disabled.
    const int current = faces.FindExact(fonts_.FaceName());
    if (current >= 0)
        faces.Select(current);
    BuildSampleFont();
    UpdateSetButton();
    Place();
    initialising_ = false;
    return true;
}

void StandardFontDialog::FillScales()
{
    fw::ListBox scales(Item(IDC_FONT_SCALES));
    scales.Clear();
    // The list index serves as the scale step in ApplyScale, so the captions must stay in step
    // order.
    for (int step = 0; step < kFontScaleStepCount; ++step)
        scales.Add(kFontScaleCaptions[step]);
    scales.Select(fonts_.ScaleStep());
}

void StandardFontDialog::FillFaces()
{
    fw::ComboBox faces(Item(IDC_FONT_FACES));
    faces.Clear();
    // A name the font set cannot take would only fail when chosen.
    for (const std::string& name : FontFaceNames())
        if (IsUsableFontFace(name))
            faces.Add(name);
}

void StandardFontDialog::BuildSampleFont()
{
    std::string face = SelectedFace();
    if (face.empty())
        face = fonts_.FaceName();
    int dpi = 96;
    if (fw::ScopedGetDC dc(hwnd_); dc)
        dpi = GetDeviceCaps(dc, LOGPIXELSY);
    fw::Font font;
    // Points become pixels at the screen's resolution: 14 points at 96 dpi give 14 * 96 / 72,
    // rounded to 19. The minus sign asks for character height rather than cell height.
    font.Create(face, -MulDiv(kFontSamplePoints, dpi, 72));
    fw::WindowRef sample = Item(IDC_FONT_SAMPLE);
    // The field lets go of the old font before it is deleted.
    sample.SetFont(font ? font.Get() : nullptr, true);
    sampleFont_ = std::move(font);
}

void StandardFontDialog::UpdateSetButton()
{
    const std::string face = SelectedFace();
    // OK is of use only for a selected face other than the current one, so it goes grey again once
    // a face has been applied.
    const bool differs = !face.empty() && face != fonts_.FaceName();
    fw::WindowRef button = Item(IDOK);
    if (!differs && GetFocus() == button.Handle())
        Item(IDC_FONT_FACES).SetFocus();   // a disabled button would keep the keys
    button.Enable(differs);
}

void StandardFontDialog::ApplyFace()
{
    const std::string face = SelectedFace();
    // OnOK leads here whatever the state of the button, so a disabled OK is turned away too.
    if (face.empty() || !Item(IDOK).IsEnabled())
        return;
    if (fonts_.CreateFonts(face)) {
        // The owner is told only after CreateFonts has succeeded, so that it repaints with the new
        // fonts. On failure the face still differs and OK can be tried again.
        if (StandardFontOwner* owner = fontOwner) {
            owner->StandardFontChanged();
            owner->TellSettingsSheetFont();
            owner->RefreshFontLists();
        }
    } else {
        MessageBeep(MB_ICONEXCLAMATION);
    }
    UpdateSetButton();
}

void StandardFontDialog::ApplyScale()
{
    const int step = fw::ListBox(Item(IDC_FONT_SCALES)).Selection();
    if (step < 0)
        return;
    // The typeface is unchanged here, so the lists of faces need no refresh.
    fonts_.SetScaleStep(step);
    if (StandardFontOwner* owner = fontOwner) {
        owner->StandardFontChanged();
        owner->TellSettingsSheetFont();
    }
}

void StandardFontDialog::Place()
{
    // An empty rectangle means that no position has been remembered yet.
    if (!IsEmptyRect(remembered_)) {
        RestorePosition(hwnd_, remembered_);
        return;
    }
    // The owner is the frame far off the screen: centre in the usable area.
    RECT r = Window().WindowRect();
    KeepOnScreen(r);   // measures the usable area afresh
    const ScreenRect area = ScreenArea.rect;
    // In a usable area from 0 to 1920, a dialog 400 wide gets its left edge at (1920 - 400) / 2 =
    // 760.
    ScreenRect placed = MovedTo(ToScreenRect(r), area.left + (RectWidth(area) - (r.right - r.left)) / 2,
                                area.top + (RectHeight(area) - (r.bottom - r.top)) / 2);
    KeepOnScreen(placed);
    SetWindowPos(hwnd_, nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void StandardFontDialog::Remember()
{
    // A minimised window has no rectangle worth keeping: the last one stays.
    const ScreenRect r = SavePosition(hwnd_);
    if (!IsEmptyRect(r))
        remembered_ = r;
}

bool StandardFontDialog::OnCommand(int id, int code, HWND control)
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

void StandardFontDialog::OnOK()
{
    // The base OnOK is not called, so the dialog stays open for further choices.
    ApplyFace();
}

bool StandardFontDialog::OnHelp()
{
    OpenHelp("CFontNameSetDlg.html");
    return true;
}

INT_PTR StandardFontDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The dialog manager only posts the cancel command for WM_CLOSE; closing
    // at once lets the frame write the rectangle right after asking.
    if (message == WM_CLOSE) {
        OnCancel();
        return TRUE;
    }
    return fw::Dialog::OnMessage(message, wParam, lParam);
}

void StandardFontDialog::OnDestroy()
{
    // The window still exists at this point, so its rectangle can be read. The sample field then
    // gives up the font before Reset deletes it.
    Remember();
    Item(IDC_FONT_SAMPLE).SetFont(nullptr, false);
    sampleFont_.Reset();
}

void StandardFontDialog::OnFinalMessage()
{
    // Only the dialog recorded in openDialog owns itself. One whose creation failed was never
    // recorded and is deleted by its opener, so it is not deleted twice.
    if (openDialog == this) {
        openDialog = nullptr;
        delete this;
    }
}

bool OpenStandardFontDialog(HWND owner)
{
    if (openDialog && openDialog->Exists()) {
        BringBack(openDialog->Handle());
        return true;
    }
    if (!owner && fontOwner)
        owner = fontOwner->FontDialogOwner();
    StandardFontDialog* dialog = new StandardFontDialog(AppFontSelectSet(), RememberedRect());
    if (!dialog->CreateModeless(owner)) {
        delete dialog;
        return false;
    }
    // Recorded only after the window has been made, because OnFinalMessage takes a recorded dialog
    // as its own to delete.
    openDialog = dialog;
    BringBack(dialog->Handle());
    return true;
}

HWND StandardFontDialogWindow()
{
    return openDialog && openDialog->Exists() ? openDialog->Handle() : nullptr;
}

void CloseStandardFontDialog()
{
    // Sent, not posted, so OnMessage has handled the close before this returns.
    if (HWND hwnd = StandardFontDialogWindow())
        SendMessageW(hwnd, WM_CLOSE, 0, 0);
}
