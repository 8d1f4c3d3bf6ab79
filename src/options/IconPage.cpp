/*
 * Lets the user find an icon in files and give it to a panel button. The browser's lists feed the
 * grid, and a press in the grid arrives as a message and makes that icon the chosen one, shown in
 * the preview. The chosen icon is given by clicks on the panel click overlay, while a dragged icon
 * comes through IconDropped with its own file and index. The overlay belongs to the sheet, so the
 * page checks that it is the one using it. UpdateButtons has to follow changes of the chosen icon
 * or the file list.
 */
#include "framework/Win.h"

#include "options/IconPage.h"

#include "framework/Text.h"
#include "framework/Timing.h"
#include "input/InputHistories.h"
#include "input/InputHistoryPopup.h"
#include "options/IconPageRules.h"
#include "options/IconPagesHost.h"
#include "options/PanelClickOverlay.h"
#include "options/SettingsHost.h"
#include "options/SettingsSheet.h"
#include "res/IconPagesIds.h"

#include <windowsx.h>

namespace {

const char kTypeText[] = "*.*,*.ico,*.exe,*.dll,";
const char kNoteText[] =
    "赤い枠が表示されたボタンパネル内で\n\nマウスクリックでボタンにアイコンを設定できます。\n\n"
    "アイコンサンプルのドラッグによる設定はできません。\n\n[ Ｘ ] ボタンクリックでこの状態は解消できます。\n\n"
    "カレントのパネルが変更された場合にも\n\nこの状態は解消されます。\n\n[ この説明ボタン自体はクリックで消えます ]";

// The preview's place in the template (dialog units): a static that shows
// an icon takes the size of the icon it is given, none when it has none.
constexpr RECT kPreviewUnits{94, 244, 94 + 21, 244 + 20};

// A control's rectangle in the page's client coordinates; false when it
// cannot be measured.
bool ItemRect(HWND page, int id, RECT& r)
{
    HWND item = GetDlgItem(page, id);
    if (!item || !GetWindowRect(item, &r))
        return false;
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
    return true;
}

} // namespace

IconPage::IconPage(SettingsSheet& sheet, IconPagesHost& pages)
    : HostedPage(sheet, pages, IDD_PAGE_ICONS, IDC_ICONS_HELP, "CPageIcon.html")
{
}

// A static control does not own the icon it shows, so the handle is taken from it before preview_
// is destroyed with the page.
IconPage::~IconPage()
{
    if (Exists())
        SendDlgItemMessageW(hwnd_, IDC_ICONS_PREVIEW, STM_SETICON, 0, 0);
}

void IconPage::MakeListFonts()
{
    // The lists draw in the page's own font; the bold one is kept for the
    // lists that want it, as the page's font can change only with the page.
    HFONT pageFont = (HFONT)SendMessageW(hwnd_, WM_GETFONT, 0, 0);
    LOGFONTW description = {};
    // If the font cannot be read, both list fonts stay uncreated.
    if (!pageFont || !GetObjectW(pageFont, sizeof description, &description))
        return;
    listFont_.Create(description);
    description.lfWeight = FW_BOLD;
    boldFont_.Create(description);
}

// Spans from the left edge of the system button to the right edge of the close button, and from
// the top of the folder list to the bottom of the file list, one pixel wider on each side. If one
// of the four cannot be measured, a fixed rectangle is used.
RECT IconPage::MeasureGridRect() const
{
    RECT system, close, folders, files;
    if (!ItemRect(hwnd_, IDC_ICONS_SYSTEM, system) || !ItemRect(hwnd_, IDC_ICONPAGES_CLOSE, close) ||
        !ItemRect(hwnd_, IDC_ICONS_FOLDERS, folders) || !ItemRect(hwnd_, IDC_ICONS_FILES, files))
        return RECT{200, 50, 410, 260};
    return RECT{system.left - 1, folders.top - 1, close.right + 1, files.bottom + 1};
}

bool IconPage::OnInit()
{
    browser_.Attach(hwnd_, IDC_ICONS_DRIVES, IDC_ICONS_FOLDERS, IDC_ICONS_FILES, IDC_ICONS_TYPES);
    {
        // The first in the process asks the shell for its folder icons,
        // which starts the shell's icon machinery.
        fw::TimedSection timed("icon page: list fonts and folder icons");
        MakeListFonts();
        browser_.drives.SetListFont(listFont_);
        browser_.folders.SetListFont(listFont_);
    }
    {
        fw::TimedSection timed("icon page: drives, folders and files");
        browser_.Link(kTypeText);
    }

    gridRect_ = MeasureGridRect();
    if (grid_.Create(hwnd_, IDC_ICONS_GRID, gridRect_))
        grid_.SetOwner(this);

    // Sets the chosen index to -1, so the UpdateButtons call at the end starts with the overlay
    // button greyed.
    ClearChosen();
    folderAids_.Attach(hwnd_, IDC_ICONS_FOLDERS, &AppInputHistories().Get(HistoryList::IconSource),
                       InputAidButtons::Ids{IDC_ICONS_HISTORY, 0, 0}, InputAidButtons::HistoryUse::HandBack);

    HWND note = GetDlgItem(hwnd_, IDC_ICONS_NOTE);
    ShowWindow(note, SW_HIDE);
    SetItemText(IDC_ICONS_NOTE, kNoteText);
    MoveWindow(note, gridRect_.left, gridRect_.top, gridRect_.right - gridRect_.left,
               gridRect_.bottom - gridRect_.top, FALSE);
    // The note lies over the grid.
    SetWindowPos(note, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    UpdateButtons();
    return true;
}

// Puts the preview back at its template place and size. It has to follow an icon change, because
// setting the icon can resize the static.
void IconPage::PlacePreview()
{
    RECT r = kPreviewUnits;
    MapDialogRect(hwnd_, &r);
    SetWindowPos(GetDlgItem(hwnd_, IDC_ICONS_PREVIEW), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void IconPage::ClearChosen()
{
    // The static lets go of the icon before preview_ is reset, so it does not keep showing a
    // released handle.
    SendDlgItemMessageW(hwnd_, IDC_ICONS_PREVIEW, STM_SETICON, 0, 0);
    PlacePreview();
    preview_.Reset();
    chosenFile_.clear();
    chosenIndex_ = -1;
}

void IconPage::UpdateButtons()
{
    // Only a path with a drive counts: "C:\a.ico" passes, a bare file name or a path starting with
    // two backslashes does not.
    const bool fullPath = chosenFile_.size() > 2 && chosenFile_[1] == ':' && chosenFile_[2] == '\\';
    EnableItem(IDC_ICONS_OVERLAY, fullPath && chosenIndex_ >= 0);
    EnableItem(IDC_ICONS_ALL_ICO, browser_.files.CountIcoFiles() > 0);
}

// Makes an icon the chosen one. A negative index, a name of four characters or fewer, or an icon
// that cannot be loaded leaves the earlier choice and its preview in place.
void IconPage::ChooseIcon(const std::string& file, int index)
{
    if (index < 0 || file.size() <= 4)
        return;
    HICON icon = IconOfFile(file, index);
    if (!icon)
        return;
    // The new icon goes to the static first and only then replaces the old one in preview_, so the
    // control is not left with a released handle in between.
    SendDlgItemMessageW(hwnd_, IDC_ICONS_PREVIEW, STM_SETICON, (WPARAM)icon, 0);
    PlacePreview();
    preview_.Reset(icon);
    chosenFile_ = file;
    chosenIndex_ = index;
    UpdateButtons();
}

void IconPage::FolderUsed(const std::string& folder)
{
    // The last folder added is remembered, so repeated picks from the same place need not be put
    // into the history again.
    if (!FolderIsNewForHistory(folder, lastHistoryFolder_))
        return;
    lastHistoryFolder_ = folder;
    AppInputHistories().Get(HistoryList::IconSource).Add(folder);
}

void IconPage::HistoryFolderPicked(const std::string& folder)
{
    if (folder.empty() || !HistoryFolderUsable(folder, browser_.folders.CurrentPath()))
        return;
    browser_.folders.GoToFolder(folder, true);
    UpdateButtons();
}

// The sheet has one overlay for its pages, so being shown is not enough: it must also have been
// opened for this page's window.
bool IconPage::OverlayMine() const
{
    PanelClickOverlay& overlay = Sheet().Overlay();
    return overlay.Shown() && overlay.Page() == hwnd_;
}

void IconPage::OverlayClicked(POINT client)
{
    PanelClickOverlay& overlay = Sheet().Overlay();
    PanelWindow* panel = Host().CurrentPanel();
    // The click is dropped if the overlay lies over a panel that is no longer the current one,
    // since the icon goes to the current panel at these client coordinates.
    if (chosenIndex_ < 0 || !OverlayMine() || !panel || overlay.Panel() != panel)
        return;
    if (!Pages().GiveIconToCurrentPanel(client, chosenFile_, chosenIndex_))
        return;
    // The order matters: the overlay is raised first and the sheet after it, so the sheet ends up
    // above the overlay.
    overlay.BringToTop();
    if (HWND sheet = Sheet().Handle())
        SetWindowPos(sheet, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void IconPage::FileChosen()
{
    const std::string& path = browser_.files.ChosenPath();
    UpdateButtons();
    if (path.empty())
        return;
    grid_.ShowIcons(std::string(), nullptr, {std::string(), path});
    FolderUsed(browser_.files.Folder());
}

void IconPage::ShowAllIco()
{
    const std::vector<std::string> files = IcoFilesIn(browser_.files.Folder(), browser_.files.Names());
    // Fewer than two entries only beep; the grid and the history stay as they were.
    if (files.size() < 2) {
        MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    grid_.ShowIcons(std::string(), nullptr, files);
    FolderUsed(browser_.files.Folder());
}

// Gives a dragged icon to whatever lies at the drop point. With a window in the record the point
// is relative to its client area and is converted; without one it is taken as screen coordinates.
void IconPage::IconDropped(const std::string& file, int index, const DropRecord& drop)
{
    POINT screen{drop.x, drop.y};
    if (drop.window)
        ClientToScreen(static_cast<HWND>(drop.window), &screen);
    Pages().GiveIconAt(screen, file, index);
}

// Refuses drags while the overlay is shown for any page, not only for this one.
bool IconPage::DragsAllowed() const
{
    return !Sheet().Overlay().Shown();
}

bool IconPage::OnSetActive()
{
    Sheet().CloseOverlay();
    if (Exists())
        UpdateButtons();
    return true;
}

// Leaving the page ends the overlay mode and hides the note with it, so the grid is uncovered when
// the page comes back.
bool IconPage::OnKillActive()
{
    Sheet().CloseOverlay();
    if (Exists())
        ShowWindow(GetDlgItem(hwnd_, IDC_ICONS_NOTE), SW_HIDE);
    return true;
}

void IconPage::OnDestroy()
{
    SendDlgItemMessageW(hwnd_, IDC_ICONS_PREVIEW, STM_SETICON, 0, 0);
}

bool IconPage::OnCommand(int id, int code, HWND control)
{
    // The history button's commands are taken first; a folder picked there moves the folder list,
    // provided it is usable.
    if (folderAids_.OnCommand(id, code)) {
        HistoryFolderPicked(folderAids_.Picked());
        return true;
    }
    switch (id) {
    case IDC_ICONS_SYSTEM:
        if (code == BN_CLICKED)
            grid_.ShowIcons(std::string(), nullptr, SystemIconFiles());
        return true;
    case IDC_ICONS_ALL_ICO:
        if (code == BN_CLICKED)
            ShowAllIco();
        return true;
    case IDC_ICONS_OVERLAY:
        // The note covers the grid only if the overlay really opened. The index is tested again
        // here and not left to the button's greying.
        if (code == BN_CLICKED && chosenIndex_ >= 0 && Sheet().Overlay().Open(hwnd_))
            ShowWindow(GetDlgItem(hwnd_, IDC_ICONS_NOTE), SW_SHOW);
        return true;
    case IDC_ICONS_NOTE:
        if (code == BN_CLICKED)
            ShowWindow(GetDlgItem(hwnd_, IDC_ICONS_NOTE), SW_HIDE);
        return true;
    }
    return HostedPage::OnCommand(id, code, control);
}

INT_PTR IconPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // The browser sees each message before the page does, and one it handles ends here with its
    // result.
    if (browser_.PageMessage(message, wParam, lParam, result))
        return SetResult(result);
    switch (message) {
    case kMsgIconPressed: {
        // lParam is the grid cell and wParam the icon index it held when pressed; a cell that is
        // now empty or holds another index is ignored.
        const IconEntry* entry = grid_.Entry((int)lParam);
        // The grid may have been filled anew since the press was posted.
        if (entry && entry->index == (int)wParam)
            ChooseIcon(entry->file, entry->index);
        return TRUE;
    }
    case kMsgFileChosen:
        FileChosen();
        return TRUE;
    // A new drive, folder or type changes the file list, and with it whether there are .ico files
    // to show.
    case kMsgFolderChosen:
    case kMsgTypeChanged:
    case kMsgDriveChanged:
        UpdateButtons();
        return TRUE;
    case kMsgOverlayClicked:
        // These macros keep the sign of each half: -5 stays -5, where LOWORD would give 65531.
        OverlayClicked(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return TRUE;
    }
    return HostedPage::OnMessage(message, wParam, lParam);
}
