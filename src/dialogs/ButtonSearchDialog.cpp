/*
 * Runs the search window over a ButtonSearch cache: it takes a text, shows the lines found and
 * turns a chosen line into a ButtonRecord that can be run, dragged or given a menu. The list view
 * is told only a count and asks for each cell's text later, so the count is set again after a
 * search. Running, dragging and the menu go through ItemToButton, which fills selected_; after
 * false, selected_ must not be used. The cache and the last text outlive the window, while OnInit
 * sets up the controls anew.
 */
#include "framework/Win.h"

#include "dialogs/ButtonSearchDialog.h"

#include "buttons/MenuEntryTable.h"
#include "dialogs/DialogCommon.h"
#include "input/InputHistories.h"
#include "dialogs/PanelDialogHost.h"
#include "fonts/FontSet.h"
#include "framework/Edit.h"
#include "framework/Timing.h"
#include "framework/WaitCursor.h"
#include "launch/Resolve.h"
#include "panel/PanelWindow.h"
#include "res/MenuIds.h"
#include "res/PanelDialogIds.h"
#include "services/MessageBoxes.h"
#include "services/Placement.h"
#include "util/Mbcs.h"
#include "util/Path.h"

#include <commctrl.h>

#include <algorithm>

#include "buttons/ButtonRecord.h"

namespace {

const char* const kCaption = "登録されているボタンを検索";
constexpr int kSearchCharacters = 32;
constexpr int kListFontPoints = 9;

void Beep()
{
    MessageBeep(MB_ICONEXCLAMATION);
}

// Drive roots and folders are targets too; the file search finds neither.
bool PathPresent(const std::string& path)
{
    return FileExists(path) || IsFolder(path, false, false, true);
}

} // namespace

ButtonSearchDialog::ButtonSearchDialog(PanelDialogHost& host)
    : ModelessPanelDialog(IDD_FINDBUTTON, host, DialogRectId::ButtonSearchDialog)
{
}

// Defaulted here because the header only declares ButtonRecord, and unique_ptr needs the full type
// to delete it.
ButtonSearchDialog::~ButtonSearchDialog() = default;

bool ButtonSearchDialog::OnInit()
{
    fw::TimedSection timed("button search initialised");
    // While created_ is false, WM_SIZE does no layout, so sizing during the set-up does not move
    // the list; Layout is called directly below once the size is final.
    created_ = false;
    list_.TakeOver(Item(IDC_FS_RESULTS));
    textAids_.Attach(hwnd_, IDC_FS_TEXT, &AppInputHistories().Get(HistoryList::SearchText),
                     {IDC_FS_HISTORY, IDC_FS_KEYBOX, 0});
    textAids_.UpdateButtons();
    AppFontSet().ApplySlot(kFontSlotButtonSearch, kListFontPoints, list_.Handle());
    Window().SetText(kCaption);
    fw::Edit edit(Item(IDC_FS_TEXT));
    edit.LimitText(kSearchCharacters);
    edit.SetText(std::string());
    selected_.reset(new ButtonRecord(kFileButton));
    const RECT outer = Window().WindowRect(), inner = Window().ClientRect();
    // Narrowest outer width that still shows the key box: its right edge, a margin of 8 and the
    // frame's share. A right edge of 400, an outer width of 516 and a client width of 500 give
    // 424.
    minTrackWidth_ = ControlRect(hwnd_, IDC_FS_KEYBOX).right + 8 + (outer.right - outer.left) - inner.right;
    const double f = ScreenFactor(ScreenArea.width);
    SizeToScreen(hwnd_, f, f, host_.DialogRect(DialogRectId::ButtonSearchDialog));
    const RECT client = Window().ClientRect();
    Layout(client.right, client.bottom);
    list_.FitColumns();
    SetSmallProgramIcon(hwnd_);
    // A new list view holds no item: it stays empty until the first search.
    search_.MarkStale();
    created_ = true;
    return true;
}

void ButtonSearchDialog::Layout(int width, int height)
{
    // The list keeps its own top edge and fills the client area below it, but is at least 120 by
    // 100: a top of 60 in a client height of 90 still gives a height of 100.
    const RECT r = ControlRect(hwnd_, IDC_FS_RESULTS);
    MoveWindow(list_.Handle(), 0, r.top, std::max(width, 120), std::max(height - (int)r.top, 100), TRUE);
}

void ButtonSearchDialog::RefreshFont()
{
    if (Exists())
        AppFontSet().ApplySlot(kFontSlotButtonSearch, kListFontPoints, list_.Handle());
}

void ButtonSearchDialog::Search(const std::string& text)
{
    if (!Exists())
        return;
    // Changed panels reach their files first, so that the search sees them.
    for (PanelWindow* panel : host_.Panels()) {
        if (panel && panel->changed) {
            AppMenuEntryTable().Refresh(false);
            search_.MarkStale();
            break;
        }
    }
    {
        fw::WaitCursor wait;
        search_.Search(source_, text);
    }
    // Kept for ItemToButton, which repeats the search with lastText_ itself as the argument;
    // assigning the string to itself then changes nothing.
    lastText_ = text;
    list_.SetCount(search_.ItemCount());
    Window().SetText(std::string(kCaption) + "  ( " + std::to_string(search_.ButtonsListed()) + " 個のボタンがあります )");
}

void ButtonSearchDialog::SearchCommand()
{
    std::string text;
    if (!AcceptSearchText(ItemText(IDC_FS_TEXT), true, &text)) {
        Beep();
        return;
    }
    Search(text);
    AppInputHistories().Get(HistoryList::SearchText).Add(text);
}

bool ButtonSearchDialog::ItemToButton(int& item)
{
    if (item < 0 || item >= search_.ItemCount() || search_.CacheEmpty()) {
        Beep();
        return false;
    }
    std::string title, program, document;
    // Taken before the Outdated check, because a new search replaces the items and the index may
    // then mean another line.
    search_.Columns(item, &title, &program, &document);
    const bool header = search_.IsHeader(item);
    if (search_.Outdated(source_, item)) {
        // The panel file changed behind the list: the list is brought up
        // to date, and only the very same button (or panel) goes on.
        const std::string panel = search_.PanelName(item);
        const int before = item;
        Search(lastText_);
        // Stays -1 when nothing fits. A header is matched by its panel's name, a button by its
        // three whole fields; the first match wins in both cases.
        item = -1;
        if (header) {
            for (int i = 0; i < search_.ItemCount() && item < 0; ++i)
                if (search_.IsHeader(i) && search_.PanelName(i) == panel)
                    item = i;
        } else {
            item = search_.FindButton(title, program, document);
        }
        // If item 9 is lost and the list has shrunk to 6 items, item 5 is selected; an empty list
        // gives -1.
        if (item < 0) {
            // The user sees the list as it is now, where the item stood.
            list_.Select(std::min(before, search_.ItemCount() - 1));
            Beep();
            return false;
        }
        list_.Select(item);
    }
    if (header) {
        const std::string mark = kSearchHeaderMark;
        const std::string name = title.size() > mark.size() ? title.substr(mark.size()) : std::string();
        const std::string file = AppMenuEntryTable().FileOfName(name);
        // The extension ".ixx" alone takes four characters, so a result this short names no panel
        // file; an empty string is caught too.
        if (file.size() <= 4) {
            Beep();
            return false;
        }
        selected_.reset(new ButtonRecord(kPanelButton));
        return selected_->Set(true, false, kPanelButton, "", file.c_str(), nullptr, nullptr, 0, kShowNormal);
    }
    // Must come before the path test, which would look for the kUnknownProgram text itself on the
    // disk. Such a button is built from the columns and needs a document of at least three bytes.
    if (EqualsNoCase(program, kUnknownProgram) && document.size() > 2) {
        selected_.reset(new ButtonRecord(kFileButton));
        return selected_->Set(false, false, kFileButton, title.c_str(), program.c_str(), document.c_str(), nullptr, 0,
                              kShowNormal);
    }
    if (!PathPresent(program) || (!document.empty() && !PathPresent(document))) {
        Beep();
        return false;
    }
    // The former record is gone even if the line then fails to read, so callers may not keep a
    // reference to it across calls.
    selected_.reset(new ButtonRecord(kFileButton));
    if (!selected_->ReadLineText(std::string(search_.Line(item)), false)) {
        Beep();
        return false;
    }
    return true;
}

void ButtonSearchDialog::RunSelected()
{
    int item = list_.Selection();
    if (ItemToButton(item))
        selected_->Run(host_.FrameWindow(), true, false);
}

void ButtonSearchDialog::ShowPanelOfSelected()
{
    // Climbs to the header above the selection: with a header at 4 and its buttons at 5 to 7, a
    // selected 7 ends at 4. A selected header stays as it is.
    int item = list_.Selection();
    while (item >= 0 && !search_.IsHeader(item))
        --item;
    if (item < 0) {
        Beep();
        return;
    }
    if (ItemToButton(item))
        selected_->Run(host_.FrameWindow(), true, false);
}

bool ButtonSearchDialog::OnCommand(int id, int code, HWND control)
{
    if (textAids_.OnCommand(id, code))
        return true;
    // Menu and accelerator commands carry no control handle and pass; from a control only a click
    // does, so an edit's change notices end here.
    if (control && code != BN_CLICKED)
        return false;
    switch (id) {
    case IDM_MAIN_MENU:
        host_.ShowMainMenu(kCaption);
        return true;
    case IDM_FS_SEARCH:
        SearchCommand();
        return true;
    case IDM_FS_SHOW_ALL:
        SetItemText(IDC_FS_TEXT, std::string());
        Search(std::string());
        return true;
    case IDM_FS_RUN:
        RunSelected();
        return true;
    case IDM_FS_SHOW_PANEL:
        ShowPanelOfSelected();
        return true;
    case IDM_FS_FONT:
        AppFontSet().FontMenu(kFontSlotButtonSearch, list_.Handle(), hwnd_);
        return true;
    case IDM_FS_CLOSE:
        PostMessageW(hwnd_, WM_CLOSE, 0, 0);
        return true;
    }
    return fw::Dialog::OnCommand(id, code, control);
}

bool ButtonSearchDialog::OnNotify(int id, NMHDR& header, LRESULT& result)
{
    if (id != IDC_FS_RESULTS)
        return false;
    switch (header.code) {
    case LVN_GETDISPINFOW: {
        const NMLVDISPINFOW& info = reinterpret_cast<NMLVDISPINFOW&>(header);
        std::string title, program, document;
        search_.Columns(info.item.iItem, &title, &program, &document);
        const int column = info.item.iSubItem;
        ButtonListView::AnswerText(header, column == 0 ? title : column == 1 ? program : document);
        return true;
    }
    case NM_DBLCLK:
        RunSelected();
        return true;
    case LVN_BEGINDRAG: {
        const NMLISTVIEW& view = reinterpret_cast<NMLISTVIEW&>(header);
        list_.DragItem(view.iItem, view.ptAction);
        return true;
    }
    }
    return false;
}

bool ButtonSearchDialog::OnHelp()
{
    OpenHelp("CFindSw.html");
    return true;
}

void ButtonSearchDialog::OnDestroy()
{
    ModelessPanelDialog::OnDestroy();
    // A late WM_SIZE must not lay out a window that is going away. search_ is left alone, so the
    // next window can reuse its cache.
    created_ = false;
}

INT_PTR ButtonSearchDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        Close();
        return TRUE;
    case WM_SIZE:
        // A minimized window reports a client size of 0 by 0, which would shrink the list to its
        // minimum.
        if (created_ && wParam != SIZE_MINIMIZED)
            Layout(LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    case WM_GETMINMAXINFO:
        MinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam), minTrackWidth_, 150, 0, 0);
        return TRUE;
    case kMsgListDragEnded: {
        int item = (int)lParam;
        if (ItemToButton(item))
            host_.DropButton(*selected_);
        return TRUE;
    }
    case kMsgResultRightClick: {
        // A local variable, since ItemToButton may move the index to the item's new place; the
        // menu is given the moved one.
        int item = (int)lParam;
        if (ItemToButton(item))
            host_.ShowButtonMenu(hwnd_, item, *selected_);
        return TRUE;
    }
    case kMsgButtonCommandConfirmed:
        Beep();
        return TRUE;
    }
    return fw::Dialog::OnMessage(message, wParam, lParam);
}
