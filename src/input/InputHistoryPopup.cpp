/*
 * Shows a history in a modal list box and puts the chosen entry into a field. PickFromHistory runs
 * the popup and returns the entry cut to length; the other helpers insert it, set it as the text
 * or test it as a folder. Inside the popup, OnInit builds and places the list, and a mouse press
 * sets armed_, which lets one selection change or button release reach Take. Take ends the popup
 * with the entry or, in delete mode, removes it and leaves the popup open. The window rectangle is
 * stored separately for one and several columns.
 */
#include "input/InputHistoryPopup.h"

#include "services/MessageBoxes.h"
#include "services/Placement.h"
#include "fonts/FontSet.h"
#include "framework/Edit.h"
#include "framework/ListBox.h"
#include "framework/Text.h"
#include "framework/Win.h"
#include "input/InputAidHost.h"
#include "res/InputDialogIds.h"
#include "res/MenuIds.h"
#include "files/SettingsFile.h"
#include "util/Mbcs.h"
#include "util/Path.h"

#include <algorithm>
#include <windowsx.h>

namespace {

InputHistoryPopup* showing = nullptr;

constexpr int kMaxListed = 5000;
constexpr int kDefaultPoints = 9;
constexpr COLORREF kDeleteModeText = 0x0000FF;
constexpr int kMinRememberedSide = 150;

void Beep()
{
    MessageBeep(MB_ICONEXCLAMATION);
}

// A null owner becomes the field's top-level window, so that the modal popup belongs to the whole
// dialog and not to a child control.
HWND OwnerFor(HWND owner, HWND field)
{
    if (owner)
        return owner;
    return field ? GetAncestor(field, GA_ROOT) : nullptr;
}

} // namespace

InputHistoryPopup::InputHistoryPopup(InputHistory* history, HWND field)
    : fw::Dialog(IDD_INPUTHISTORY), history_(history), field_(field), list_(*this)
{
}

InputHistoryPopup::~InputHistoryPopup()
{
    if (showing == this)
        showing = nullptr;
}

InputHistoryPopup* InputHistoryPopup::Showing()
{
    return showing;
}

bool InputHistoryPopup::MultiColumn() const
{
    return history_ && history_->WidthHint() > 0;
}

int InputHistoryPopup::FontSlot() const
{
    return MultiColumn() ? kFontSlotHistoryMulti : kFontSlotHistorySingle;
}

// With several columns the width hint itself is the minimum, held between 120 and 300: a hint of
// 50 gives 120, 150 gives 150 and 400 gives 300.
int InputHistoryPopup::MinWidth() const
{
    if (!MultiColumn())
        return 150;
    return std::max(120, std::min(std::max(history_->WidthHint(), 50), 300));
}

bool InputHistoryPopup::OnInit()
{
    chosen_.clear();
    deleteMode_ = false;
    armed_ = false;
    // Keeps OnCommand from taking a selection change while the list is being filled and placed.
    initialising_ = true;
    if (!history_) {
        End(IDCANCEL);
        return true;
    }
    showing = this;

    const RECT client = Window().ClientRect();
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    if (InputAids().SortInputHistory())
        style |= LBS_SORT;
    style |= MultiColumn() ? (LBS_MULTICOLUMN | WS_HSCROLL) : WS_VSCROLL;
    HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"", style, 0, 0, client.right, client.bottom, hwnd_,
                                reinterpret_cast<HMENU>(IDC_HISTORY_LIST), GetModuleHandleW(nullptr), nullptr);
    if (!list || !list_.Subclass(list)) {
        End(IDCANCEL);
        return true;
    }

    fw::ListBox box(list);
    box.SetRedraw(false);
    for (int i = 1; i <= history_->Count() && i <= kMaxListed; ++i)
        box.Add(history_->Entry(i));
    box.SetRedraw(true);

    AppFontSet().ApplySlot(FontSlot(), kDefaultPoints, list);

    const DialogRectId rectId = MultiColumn() ? DialogRectId::InputHistoryPopup : DialogRectId::InputHistoryPopupOneColumn;
    ScreenRect remembered = InputAids().RememberedRect(rectId);
    RECT rect = {remembered.left, remembered.top, remembered.right, remembered.bottom};
    // A width of 100 or less counts as nothing remembered, as with a rectangle still all zeros;
    // the window's present rectangle, 5 pixels wider, is used then.
    if (remembered.right - remembered.left <= 100) {
        rect = Window().WindowRect();
        rect.right += 5;
    }
    FitOnScreen(rect, 20);
    Window().Move(rect, false);
    PlaceNearPointer(hwnd_, field_, 0, 80);

    // The list is fitted explicitly, because the move need not have changed the window's size and
    // so need not have sent WM_SIZE.
    const RECT now = Window().ClientRect();
    FitList(SIZE_RESTORED, now.right, now.bottom);
    initialising_ = false;
    SetFocus(list);
    return false;
}

void InputHistoryPopup::FitList(UINT sizeType, int width, int height)
{
    if (!list_.Exists())
        return;
    FillBelow(hwnd_, list_.Handle(), (int)sizeType, width, height, 0, MinWidth(), 50);
    UpdateColumns();
}

void InputHistoryPopup::UpdateColumns()
{
    if (!MultiColumn() || !list_.Exists())
        return;
    // The width hint counts ninths of the list font's average character.
    int measure = 7;
    if (HDC dc = GetDC(list_.Handle())) {
        HGDIOBJ old = SelectObject(dc, (HGDIOBJ)list_.Font());
        TEXTMETRICW metrics;
        if (GetTextMetricsW(dc, &metrics) && metrics.tmAveCharWidth > 0)
            measure = metrics.tmAveCharWidth;
        SelectObject(dc, old);
        ReleaseDC(list_.Handle(), dc);
    }
    // With a hint of 120 and an average character of 7 pixels, a column is 120 * 7 / 9 = 93 pixels
    // wide. Multiplying first keeps the integer division from rounding too early.
    ListSetColumnWidth(list_.Handle(), history_->WidthHint() * measure / 9, 1);
}

INT_PTR InputHistoryPopup::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        FitList((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    case WM_GETMINMAXINFO:
        MinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam), kMinRememberedSide, kMinRememberedSide, 0, 0);
        return TRUE;
    case WM_CTLCOLORLISTBOX:
        if (deleteMode_) {
            SetTextColor((HDC)wParam, kDeleteModeText);
            SetBkColor((HDC)wParam, GetSysColor(COLOR_WINDOW));
            // For this message a dialog procedure returns the brush itself, and the list paints
            // its background with it.
            return (INT_PTR)GetSysColorBrush(COLOR_WINDOW);
        }
        return FALSE;
    case kFontSetChanged:
        // The column width is measured from the font, so a change of this popup's own slot needs a
        // new layout; changes of other slots are ignored.
        if (wParam == (WPARAM)FontSlot()) {
            const RECT client = Window().ClientRect();
            FitList(SIZE_RESTORED, client.right, client.bottom);
            list_.Invalidate();
        }
        return TRUE;
    case WM_RBUTTONUP:
        End(IDCANCEL);
        return TRUE;
    case WM_LBUTTONDOWN:
        armed_ = true;
        return TRUE;
    }
    return fw::Dialog::OnMessage(message, wParam, lParam);
}

LRESULT InputHistoryPopup::ListWatch::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        popup_.armed_ = true;
        break;
    case WM_LBUTTONUP: {
        // The list works first: a selection change it reports during this call reaches OnCommand,
        // which clears armed_ and takes the entry. Only if armed_ is still set does the release
        // itself choose, so one click does not take two entries.
        LRESULT result = DefaultProc(message, wParam, lParam);
        // A click on the entry that is selected already changes nothing, so
        // no selection change takes it: the release does.
        if (popup_.armed_ && Exists()) {
            POINT p = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            int index = ListItemAtPoint(hwnd_, p, true);
            popup_.armed_ = false;
            if (index >= 0)
                popup_.Take(index);
        }
        return result;
    }
    case WM_RBUTTONUP:
        popup_.End(IDCANCEL);
        return 0;
    }
    return fw::Window::OnMessage(message, wParam, lParam);
}

// Goes by the entry's text, since a position in a sorted list box is not the position in the
// history.
void InputHistoryPopup::Take(int index)
{
    fw::ListBox box(list_.Handle());
    const std::string text = box.ItemText(index);
    if (text.empty()) {
        Beep();
        return;
    }
    if (!deleteMode_) {
        // Add may refuse an entry loaded from the file that is longer than MaxLength; it is still
        // chosen and keeps its place in the list.
        history_->Add(text);
        chosen_ = text;
        End(IDOK);
        return;
    }
    history_->Remove(text);
    box.Delete(index);
    // With nothing selected, Enter beeps instead of deleting a further entry, and a click on the
    // next entry counts as a new selection.
    box.Select(-1);
}

bool InputHistoryPopup::OnCommand(int id, int code, HWND control)
{
    if (id == IDC_HISTORY_LIST && control) {
        // Arrow keys change the selection as well, but without a mouse press armed_ is false and
        // they only move through the list.
        if (code == LBN_SELCHANGE && armed_ && !initialising_) {
            armed_ = false;
            const int index = fw::ListBox(list_.Handle()).Selection();
            if (index >= 0)
                Take(index);
        }
        return true;
    }
    switch (id) {
    case IDM_HI_DELETE_MODE:
        deleteMode_ = !deleteMode_;
        if (HMENU menu = GetMenu(hwnd_))
            CheckMenuItem(menu, IDM_HI_DELETE_MODE, MF_BYCOMMAND | (deleteMode_ ? MF_CHECKED : MF_UNCHECKED));
        list_.Invalidate();
        return true;
    case IDM_HI_FONT:
        AppFontSet().FontMenu(FontSlot(), list_.Handle(), hwnd_);
        return true;
    case IDM_HI_HELP:
        return OnHelp();
    case IDM_HI_CLOSE:
        End(IDCANCEL);
        return true;
    }
    return fw::Dialog::OnCommand(id, code, control);
}

void InputHistoryPopup::OnOK()
{
    const int index = list_.Exists() ? fw::ListBox(list_.Handle()).Selection() : -1;
    if (index < 0) {
        Beep();
        return;
    }
    Take(index);
}

bool InputHistoryPopup::OnHelp()
{
    OpenHelp("CInputHistry.html");
    return true;
}

void InputHistoryPopup::OnDestroy()
{
    // A popup ended for lack of a history was never placed, so its rectangle is not kept.
    if (history_ && WindowNormal(hwnd_)) {
        const DialogRectId rectId = MultiColumn() ? DialogRectId::InputHistoryPopup : DialogRectId::InputHistoryPopupOneColumn;
        InputAids().RememberedRect(rectId) = ToScreenRect(Window().WindowRect());
    }
    if (showing == this)
        showing = nullptr;
}

std::string PickFromHistory(InputHistory* history, HWND owner, HWND field)
{
    if (!history || history->Empty()) {
        Beep();
        return std::string();
    }
    InputHistoryPopup popup(history, field);
    if (popup.DoModal(OwnerFor(owner, field)) != IDOK)
        return std::string();
    return history->CutToMaxLength(popup.Chosen());
}

bool InsertFromHistory(InputHistory* history, HWND owner, HWND edit)
{
    if (!edit || !IsWindow(edit))
        return false;
    fw::Edit field(edit);
    // When nothing is chosen, the field keeps its text but stays fully selected.
    field.SelectAll();
    const std::string chosen = PickFromHistory(history, owner, edit);
    if (chosen.empty())
        return false;
    // One replacement of the whole text: the edit's undo brings the old back.
    field.SelectAll();
    field.ReplaceSel(chosen, true);
    return true;
}

bool SetFromHistory(InputHistory* history, HWND owner, HWND field)
{
    if (!field || !IsWindow(field))
        return false;
    const std::string chosen = PickFromHistory(history, owner, field);
    if (chosen.empty())
        return false;
    fw::WindowRef(field).SetText(chosen);
    return true;
}

bool HistoryFolderUsable(const std::string& chosen, const std::string& current)
{
    // With "C:\Icons" current, choosing "c:\icons" fails, because it names the same folder. An
    // existing file passes as well as a folder.
    if (EqualsNoCase(chosen, current) || !(FileExists(chosen) || IsFolder(chosen))) {
        Beep();
        return false;
    }
    return true;
}

bool PickFolderFromHistory(InputHistory* history, HWND owner, HWND field, const std::string& current,
                           std::string* folder)
{
    const std::string chosen = PickFromHistory(history, owner, field);
    // Cancelling returns here before the folder rule is tried, so it makes no sound.
    if (chosen.empty() || !HistoryFolderUsable(chosen, current))
        return false;
    if (folder)
        *folder = chosen;
    return true;
}
