#include "framework/Win.h"

#include "dialogs/FreeButtonDesignDialog.h"

#include "dialogs/DialogCommon.h"
#include "dialogs/FreeButtonDesignRules.h"
#include "framework/Gdi.h"
#include "framework/ListBox.h"
#include "framework/Menu.h"
#include "framework/Resource.h"
#include "framework/Timing.h"
#include "freebutton/FreeButtonWindow.h"
#include "render/Drawing.h"
#include "res/FreeButtonDesignIds.h"
#include "res/MenuIds.h"
#include "res/resource.h"
#include "services/MessageBoxes.h"
#include "services/Placement.h"

#include <string>

namespace {

// Where an opening's time goes, step by step, in the timing file (see
// framework/Timing.h); off otherwise, one flag test per mark.
class OpenTiming {
public:
    static void Start()
    {
        if (fw::TimingOn())
            Last() = fw::TimingSeconds();
    }
    static void Mark(const char* what)
    {
        if (!fw::TimingOn())
            return;
        const double now = fw::TimingSeconds();
        fw::TimingLine((std::string("free-button design: ") + what).c_str(), now - Last());
        Last() = now;
    }

private:
    static double& Last()
    {
        static double last = 0;
        return last;
    }
};

// Activation states as MarkCurrent takes them: 2 marks the free button as
// the current one (as a click would), 1 as a load does, 0 unmarks it.
constexpr int kUnmarked = 0;
constexpr int kMarkedByLoad = 1;
constexpr int kMarked = 2;
// The picker's cells lie this far inside the palette's placeholder.
constexpr int kPickerMargin = 1;
// Room kept right of and below the picker when the dialog must grow for it.
constexpr int kPickerRoom = 6;
constexpr COLORREF kPreviewBackground = 0xFFFFFE;

void SetDialogSmallIcon(HWND hwnd)
{
    // A shared icon: the system keeps it, nobody destroys it. Looked up
    // once: finding the size in the icon resource takes milliseconds.
    static HICON icon = (HICON)LoadImageW(fw::Instance(), MAKEINTRESOURCEW(IDI_DIALOG), IMAGE_ICON,
                                          GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED);
    if (icon)
        SendMessageW(hwnd, WM_SETICON, ICON_SMALL, (LPARAM)icon);
}

} // namespace

// --- the preview surface -------------------------------------------------------------

LRESULT FreeButtonDesignDialog::Preview::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        fw::PaintScope scope(hwnd_);
        // Composed off the window and copied in one block: the sample does
        // not flicker while a list is walked with the arrow keys.
        const RECT client = ClientRect();
        fw::MemDC memory(scope);
        fw::Bitmap bitmap;
        if (!memory || !bitmap.CreateCompatible(scope, client.right, client.bottom)) {
            FillRectColour(scope, client, 0, kPreviewBackground);
            if (paint)
                paint(scope);
            return 0;
        }
        fw::SelectGuard select(memory, bitmap);
        FillRectColour(memory, client, 0, kPreviewBackground);
        if (paint)
            paint(memory);
        BitBlt(scope, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        OpenTiming::Mark("preview painted");
        return 0;
    }
    }
    return ChildPane::OnMessage(message, wParam, lParam);
}

// --- the object ---------------------------------------------------------------------

FreeButtonDesignDialog::FreeButtonDesignDialog(FreeButtonDesignHost& host)
    : fw::Dialog(IDD_FREEBUTTONDESIGN), host_(host)
{
    preview_.paint = [this](HDC dc) { PaintPreview(dc); };
}

FreeButtonDesignDialog::~FreeButtonDesignDialog()
{
    // The base destroys a window still there without calling OnDestroy.
    if (IsOpen())
        Withdraw();
}

bool FreeButtonDesignDialog::TargetAlive() const
{
    return target_ && host_.FreeButtonExists(target_);
}

FreeButtonWindow* FreeButtonDesignDialog::LiveSample()
{
    // A sample whose window went (with the program's free buttons at the
    // end) has deleted itself.
    if (sample_ && !host_.FreeButtonExists(sample_))
        sample_ = nullptr;
    return sample_;
}

FreeButtonStyle FreeButtonDesignDialog::WorkingDesign() const
{
    FreeDesignSelections lists;
    for (int i = 0; i < kFreeDesignLists; ++i)
        lists.index[i] = IsOpen() ? fw::ListBox(Item(FreeDesignListControl((FreeDesignList)i))).Selection() : 0;
    return FreeDesignStyleOf(lists, backColour_, textColour_);
}

bool FreeButtonDesignDialog::OpenFor(FreeButtonWindow* freeButton)
{
    if (!freeButton)
        return false;
    if (IsOpen()) {
        BringDialogBack(hwnd_);
        return true;
    }
    if (!host_.FreeButtonExists(freeButton))
        return false;
    // The sample went at the last closing; Refresh makes a new one.
    sample_ = nullptr;
    target_ = freeButton;
    pendingProperty_ = 0;
    OpenTiming::Start();
    const bool again = Exists();
    if (again) {
        Reopen();
    } else {
        // Open while it is made, as it is from WM_INITDIALOG on.
        open_ = true;
        if (!CreateModeless(nullptr)) {
            open_ = false;
            return false;
        }
    }
    OpenTiming::Mark("set up");
    BringDialogBack(hwnd_);
    // The focus and the default button as a new window has them, on the
    // first control in the tab order ("閉じる"): the dialog manager gave the
    // focus back, as the window became active, to the control that had it
    // when it was hidden.
    if (again)
        SendMessageW(hwnd_, WM_NEXTDLGCTL, (WPARAM)GetNextDlgTabItem(hwnd_, nullptr, FALSE), TRUE);
    OpenTiming::Mark("shown");
    return true;
}

void FreeButtonDesignDialog::Reopen()
{
    open_ = true;
    // A press on the palette that the hiding cut short is over.
    if (picker_.Handle() && picker_.Pressed())
        picker_.Send(WM_LBUTTONUP, 0, 0);
    // Scrolled to the top as new lists are; the selection is made visible
    // later.
    for (int i = 0; i < kFreeDesignLists; ++i) {
        fw::ListBox list(Item(FreeDesignListControl((FreeDesignList)i)));
        if (list.TopIndex() != 0)
            list.SetTopIndex(0);
    }
    Prepare();
    // Focus rectangles and access-key lines hidden or shown again as the
    // last input decides, as for a new window.
    SendMessageW(hwnd_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_INITIALIZE, 0), 0);
}

void FreeButtonDesignDialog::Close()
{
    if (!IsOpen())
        return;
    // Hidden the way destroying hides it: the activation moves on (perhaps
    // to a free button, which becomes the target) while the window still
    // counts as open, and then the sample goes and the target is unmarked.
    ShowWindow(hwnd_, SW_HIDE);
    Withdraw();
}

void FreeButtonDesignDialog::Destroy()
{
    if (Exists())
        DestroyWindow(hwnd_);
    open_ = false;
}

bool FreeButtonDesignDialog::SetTarget(FreeButtonWindow* freeButton)
{
    if (!IsOpen())
        return false;
    if (freeButton && freeButton->IsSample())
        return TargetAlive();
    if (TargetAlive() && target_ != freeButton)
        target_->MarkCurrent(kUnmarked);
    target_ = freeButton && host_.FreeButtonExists(freeButton) ? freeButton : nullptr;
    if (target_)
        FreeButtonWindow::SetCurrent(target_);
    EnableTargetCommands();
    // The sample shows the new free button's caption and icon.
    RepaintPreview();
    return target_ != nullptr;
}

void FreeButtonDesignDialog::FreeButtonRemoved(int count)
{
    target_ = nullptr;
    if (count <= 0 && IsOpen()) {
        Close();
        return;
    }
    if (IsOpen()) {
        EnableTargetCommands();
        RepaintPreview();
    }
}

void FreeButtonDesignDialog::Refresh()
{
    refreshRequest_ = false;
    if (IsOpen())
        LoadFromTarget();
}

// --- making the window ------------------------------------------------------------------

bool FreeButtonDesignDialog::OnInit()
{
    OpenTiming::Mark("controls made");
    SetDialogSmallIcon(hwnd_);
    OpenTiming::Mark("icon");
    initialising_ = true;
    for (int i = 0; i < kFreeDesignLists; ++i) {
        fw::ListBox list(Item(FreeDesignListControl((FreeDesignList)i)));
        // Each item would otherwise update the list's scroll bar.
        list.Send(WM_SETREDRAW, FALSE);
        for (const std::string& text : FreeDesignListTexts((FreeDesignList)i))
            list.Add(text);
        list.Send(WM_SETREDRAW, TRUE);
    }
    OpenTiming::Mark("lists filled");
    // The colours to pick from: 4096, in the picker's standard cells, laid
    // just inside the palette's placeholder.
    const RECT palette = ControlRect(hwnd_, IDC_FD_PALETTE);
    const RECT pickerRect{palette.left + kPickerMargin, palette.top + kPickerMargin, palette.right - kPickerMargin,
                          palette.bottom - kPickerMargin};
    if (picker_.CreateAt(hwnd_, pickerRect, IDC_FD_PALETTE + 1))
        FitPicker();
    OpenTiming::Mark("picker");
    previewRect_ = ControlRect(hwnd_, IDC_FD_PREVIEW);
    if (preview_.CreateAt(hwnd_, previewRect_, IDC_FD_PREVIEW)) {
        // "閉じる" stands inside the preview's area and stays above it.
        SetWindowPos(preview_.Handle(), Item(IDOK).Handle(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        preview_.Show(SW_SHOW);
    }
    OpenTiming::Mark("preview");
    backSwatch_ = ControlRect(hwnd_, IDC_FD_BACK_SWATCH);
    textSwatch_ = ControlRect(hwnd_, IDC_FD_TEXT_SWATCH);
    outlineSwatch_ = ControlRect(hwnd_, IDC_FD_OUTLINE_SWATCH);
    initialising_ = false;
    Prepare();
    return true;
}

void FreeButtonDesignDialog::Prepare()
{
    // A colour pick sets the background. Only a button whose state changes
    // is told: each repaints at once, in milliseconds.
    for (int id : {IDC_FD_SET_BACK, IDC_FD_SET_TEXT, IDC_FD_SET_OUTLINE})
        if (IsChecked(id) != (id == IDC_FD_SET_BACK))
            Check(id, id == IDC_FD_SET_BACK);
    if (TargetAlive())
        PlaceOnWindow(hwnd_, target_->Hwnd(), 0);
    else
        PlaceAtPointer(hwnd_, false);
    OpenTiming::Mark("placed");
    // The sample is a window of its own, made at the first pause after the
    // dialog has shown (Refresh), so that the dialog does not wait for it.
    LoadFromTarget(false);
    EnableTargetCommands();
    refreshRequest_ = true;
    OpenTiming::Mark("loaded");
}

void FreeButtonDesignDialog::FitPicker()
{
    // The dialog's font decides its size in pixels, the picker's cells do
    // not: a dialog too small for them grows rather than cutting them off.
    const RECT picker = ControlRect(hwnd_, IDC_FD_PALETTE + 1);
    const RECT client = Window().ClientRect();
    const int wider = picker.right + kPickerRoom - client.right;
    const int taller = picker.bottom + kPickerRoom - client.bottom;
    if (wider <= 0 && taller <= 0)
        return;
    const RECT window = Window().WindowRect();
    SetWindowPos(hwnd_, nullptr, 0, 0, window.right - window.left + (wider > 0 ? wider : 0),
                 window.bottom - window.top + (taller > 0 ? taller : 0),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- loading and applying ------------------------------------------------------------

void FreeButtonDesignDialog::LoadFromTarget(bool withSample)
{
    if (!Exists() || !TargetAlive())
        return;
    initialising_ = true;
    const FreeButtonStyle style = target_->Style();
    const FreeDesignSelections lists = FreeDesignSelectionsOf(style);
    for (int i = 0; i < kFreeDesignLists; ++i)
        fw::ListBox(Item(FreeDesignListControl((FreeDesignList)i))).Select(lists.index[i]);
    backColour_ = style.backColour;
    textColour_ = style.textColour;
    outlineColour_ = target_->Owner().FreeOutlineColour();
    initialising_ = false;
    target_->MarkCurrent(kMarkedByLoad);
    if (withSample && !LiveSample()) {
        FreeButtonWindow* sample = new FreeButtonWindow(target_->Owner());
        if (sample->CreateSample(*target_))
            sample_ = sample;
        else
            delete sample;
    } else if (withSample) {
        sample_->SetStyle(style, kFreeAllProperties, true);
    }
    InvalidateSwatches();
    RepaintPreview();
}

void FreeButtonDesignDialog::ApplyDialogValues(bool toAll, int property, bool toSample)
{
    if (!TargetAlive() || !IsFreeStyleProperty(property))
        return;
    const FreeButtonStyle design = WorkingDesign();
    if (!toAll) {
        FreeButtonWindow* receiver = toSample ? LiveSample() : target_;
        if (receiver)
            receiver->SetStyle(design, property, true);
        return;
    }
    std::string text, caption;
    FreeDesignAllQuestion(property, text, caption);
    if (!MessageBoxOwner::AskOkCancel(text, caption))
        return;
    // The box let other things happen meanwhile.
    if (TargetAlive())
        target_->SetGlobalStyle(property, design);
}

void FreeButtonDesignDialog::ListChanged(int controlId)
{
    FreeDesignList list;
    if (initialising_ || !FreeDesignListOfControl(controlId, &list))
        return;
    ApplyDialogValues(false, FreeDesignListProperty(list), true);
    RepaintPreview();
}

void FreeButtonDesignDialog::ColourPicked(unsigned long colour)
{
    if (initialising_ || colour > 0xFFFFFF)
        return;
    const int property =
        FreeDesignColourTarget(IsChecked(IDC_FD_SET_BACK), IsChecked(IDC_FD_SET_TEXT), IsChecked(IDC_FD_SET_OUTLINE));
    if (property == kFreeBackColour)
        backColour_ = colour;
    else if (property == kFreeTextColour)
        textColour_ = colour;
    else if (property == kFreeOutlineColourPick)
        outlineColour_ = colour;
    else
        return;
    InvalidateSwatches();
    if (property == kFreeBackColour || property == kFreeTextColour) {
        ApplyDialogValues(false, property, true);
        RepaintPreview();
    } else if (TargetAlive()) {
        target_->SetFreeOutlineColour(colour);
        target_->MarkCurrent(kMarked);
    }
    UpdateWindow(hwnd_);
}

void FreeButtonDesignDialog::ShowApplyMenu(int property)
{
    pendingProperty_ = 0;
    POINT at{};
    if (!TargetAlive() || !Exists() || !GetCursorPos(&at))
        return;
    fw::Menu menu;
    if (!menu.Load(IDM_FREEAPPLY))
        return;
    fw::MenuRef popup = menu.SubMenu(0);
    if (!popup)
        return;
    pendingProperty_ = property;
    const UINT chosen = popup.TrackPopup(hwnd_, at.x, at.y, TPM_LEFTALIGN | TPM_RIGHTBUTTON);
    if (chosen)
        OnCommand((int)chosen, 0, nullptr);
}

void FreeButtonDesignDialog::EnableTargetCommands()
{
    if (!Exists())
        return;
    const bool target = TargetAlive();
    for (int id : {IDC_FD_LOAD, IDC_FD_APPLY_TARGET, IDC_FD_APPLY_ALL, IDC_FD_PICK_SHAPE, IDC_FD_PICK_SIZE,
                   IDC_FD_PICK_FONT, IDC_FD_PICK_FRAME, IDC_FD_PICK_RELIEF, IDC_FD_PICK_STRETCH, IDC_FD_PICK_BACK,
                   IDC_FD_PICK_TEXT})
        EnableItem(id, target);
}

// --- painting ------------------------------------------------------------------------------

void FreeButtonDesignDialog::InvalidateSwatches()
{
    if (!Exists())
        return;
    for (const RECT* r : {&backSwatch_, &textSwatch_, &outlineSwatch_})
        InvalidateRect(hwnd_, r, FALSE);
}

void FreeButtonDesignDialog::RepaintPreview()
{
    if (preview_.Handle()) {
        preview_.Invalidate(false);
        preview_.Update();
    }
}

void FreeButtonDesignDialog::Paint(HDC dc)
{
    const struct {
        const RECT& rect;
        unsigned long colour;
    } swatches[] = {{backSwatch_, backColour_}, {textSwatch_, textColour_}, {outlineSwatch_, outlineColour_}};
    for (const auto& s : swatches) {
        if (s.colour > 0xFFFFFF || IsRectEmpty(&s.rect))
            continue;
        FillRectColour(dc, s.rect, 1, s.colour);
        DrawFrameLines(dc, s.rect, 0, 2, 0, 0x000000);
    }
}

void FreeButtonDesignDialog::PaintPreview(HDC dc)
{
    FreeButtonWindow* sample = LiveSample();
    if (!sample)
        return;
    fw::Region outline(sample->CopyOutline());
    if (!outline)
        return;
    // The sample in its real size at the top-left corner, cut to its
    // outline as it would be on the desktop.
    SelectClipRgn(dc, outline);
    sample->PaintInto(dc);
    SelectClipRgn(dc, nullptr);
}

// --- messages ---------------------------------------------------------------------------------

bool FreeButtonDesignDialog::OnCommand(int id, int code, HWND control)
{
    if (control && code == LBN_SELCHANGE) {
        ListChanged(id);
        return true;
    }
    if (control && code != BN_CLICKED)
        return false;
    if (const int property = FreeDesignPickButtonProperty(id)) {
        ShowApplyMenu(property);
        return true;
    }
    switch (id) {
    case IDC_FD_LOAD:
        LoadFromTarget();
        return true;
    case IDC_FD_APPLY_TARGET:
        ApplyDialogValues(false, kFreeAllProperties, false);
        return true;
    case IDC_FD_APPLY_ALL:
        ApplyDialogValues(true, kFreeAllProperties, false);
        return true;
    case IDM_FREE_APPLY_ONE: {
        const int property = pendingProperty_;
        pendingProperty_ = 0;
        if (property)
            ApplyDialogValues(false, property, false);
        return true;
    }
    case IDM_FREE_APPLY_ALL: {
        const int property = pendingProperty_;
        pendingProperty_ = 0;
        if (property)
            ApplyDialogValues(true, property, false);
        return true;
    }
    }
    return fw::Dialog::OnCommand(id, code, control);
}

INT_PTR FreeButtonDesignDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        OpenTiming::Mark("before dialog paint");
        fw::PaintScope scope(hwnd_);
        Paint(scope);
        OpenTiming::Mark("dialog painted");
        return TRUE;
    }
    case kMsgColourPicked:
        // The latest pick: a later one overwrites what an earlier message
        // pointed at.
        if (wParam)
            ColourPicked(*reinterpret_cast<const unsigned long*>(wParam));
        return TRUE;
    case WM_ACTIVATE:
        if (TargetAlive())
            target_->MarkCurrent(kMarked);
        return FALSE;
    }
    return fw::Dialog::OnMessage(message, wParam, lParam);
}

bool FreeButtonDesignDialog::OnHelp()
{
    OpenHelp("FreeButtonDesignDialog.html");
    return true;
}

void FreeButtonDesignDialog::DropSample()
{
    // The sample's object goes with its window.
    if (FreeButtonWindow* sample = LiveSample())
        sample->Destroy();
    sample_ = nullptr;
}

void FreeButtonDesignDialog::Withdraw()
{
    DropSample();
    if (TargetAlive())
        target_->MarkCurrent(kUnmarked);
    refreshRequest_ = false;
    pendingProperty_ = 0;
    open_ = false;
}

void FreeButtonDesignDialog::OnDestroy()
{
    // A hidden window withdrew when it was closed.
    if (open_)
        Withdraw();
}
