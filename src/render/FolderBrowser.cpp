/*
 * Runs four linked controls of a dialog page that together pick a drive, a folder, a file type and
 * a file. A choice flows from the drive list through DriveList::GoToDrive to
 * FolderList::GoToFolder, which rebuilds the folder tree and posts kMsgFolderChosen to the page.
 * The page hands that message to FolderBrowser::PageMessage, and only then is the file list
 * filled, so the lists depend on the page's message loop. Each list must be attached before
 * FolderBrowser::Link connects them. The folder and file lists each keep a vector that parallels
 * the rows of their list box, and a row number serves as the index into it.
 */
#include "framework/Win.h"

#include "render/FolderBrowser.h"

#include "framework/Text.h"
#include "util/Globals.h"
#include "util/Mbcs.h"
#include "util/Path.h"

#include <shellapi.h>

#include <algorithm>

namespace {

// A name the code page cannot hold would come back as another name: such
// entries are left out rather than shown under a name that opens nothing.
bool Cp932Name(const wchar_t* wide, std::string& name)
{
    name = fw::Narrow(wide);
    return !name.empty() && fw::Wide(name) == wide;
}

// The folder can be listed (drive roots included).
bool CanEnter(const std::string& path)
{
    // Only absolute drive paths such as "C:\" or "C:\Work" pass; "C:", "C:Work" and network paths
    // are refused before the disk is touched.
    if (path.size() < 3 || path[1] != ':' || path[2] != '\\')
        return false;
    std::wstring wide = fw::Wide(JoinPath(path, "*"));
    if (wide.empty())
        return false;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(wide.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    FindClose(find);
    return true;
}

// Without a trailing backslash, except a drive root, which keeps it.
std::string PlainFolder(const std::string& path)
{
    if (path.size() == 2 && path[1] == ':')
        return path + "\\";
    std::string p = path;
    // The size test stops at three characters: "C:\Work\\" becomes "C:\Work", while "C:\" keeps
    // its backslash.
    while (p.size() > 3 && EndsWithChar(p, '\\'))
        p.pop_back();
    return p;
}

// The names in a folder, sorted as a sorted list box sorts them: letter case
// ignored, then bytewise.
void SortNames(std::vector<std::string>& names)
{
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // Names that differ only in letter case are ordered by their bytes, so "A" comes before
        // "a" and the order does not depend on how the disk lists them.
        const int c = CompareNoCase(a, b);
        return c != 0 ? c < 0 : a < b;
    });
}

// Folders (wantFolders) or ordinary files of a folder; false when it cannot
// be listed.
bool ListFolder(const std::string& folder, bool wantFolders, const std::string& pattern,
                std::vector<std::string>& names)
{
    names.clear();
    std::wstring wide = fw::Wide(JoinPath(folder, "*"));
    if (wide.empty())
        return false;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(wide.c_str(), &data);
    // An empty drive root has no "." or ".." entry, so the search finds nothing at all. That
    // counts as a successful listing with no names. GetLastError has to be read before another
    // call can change it.
    if (find == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    do {
        const bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isFolder != wantFolders)
            continue;
        // Hidden and system attributes exclude files only; hidden folders stay in the folder list.
        if (!isFolder && (data.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)))
            continue;
        std::string name;
        if (!Cp932Name(data.cFileName, name) || name == "." || name == "..")
            continue;
        // Folders are never matched against the pattern, so the one GoToFolder passes has no
        // effect on its result.
        if (!isFolder && !MatchesPattern(name, pattern))
            continue;
        names.push_back(name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    SortNames(names);
    return true;
}

// The name a folder list entry shows for a path: a drive root as its
// letter, any other folder as the file system spells it (asked of the
// folder's parent, which gives its true letter case). Empty when the
// folder cannot be found. The shell's display names cost a namespace walk
// per level, which made the page slow to show.
std::string DisplayName(const std::string& path)
{
    // A drive root has to be answered here, because FindFirstFileW cannot look up a root directory
    // as an entry.
    if (IsDriveRootText(path))
        return DriveRootDisplay(path);
    WIN32_FIND_DATAW data;
    std::wstring wide = fw::Wide(path);
    if (wide.empty())
        return std::string();
    HANDLE find = FindFirstFileW(wide.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return std::string();
    FindClose(find);
    std::string name;
    return Cp932Name(data.cFileName, name) ? name : std::string();
}

// Searches the cache by path, ignoring letter case, and by open state before asking the shell.
// Entries are never removed and keep the icons, so callers must not destroy the handle they get.
// The cache has no lock: call this from one thread only.
HICON SmallShellIcon(const std::string& path, bool open)
{
    // The shell's icons do not change while the program runs, and asking
    // for one costs milliseconds: each is asked once.
    struct Cached {
        std::string path;
        bool open;
        fw::Icon icon;
    };
    static std::vector<Cached> cache;
    for (const Cached& c : cache)
        if (c.open == open && EqualsNoCase(c.path, path))
            return c.icon;
    SHFILEINFOW info = {};
    std::wstring wide = fw::Wide(path);
    UINT flags = SHGFI_ICON | SHGFI_SMALLICON | (open ? SHGFI_OPENICON : 0);
    // A failure is cached too, as a null icon, so the shell is not asked again for that path.
    // DrawListItem then draws the text alone.
    if (wide.empty() || !SHGetFileInfoW(wide.c_str(), 0, &info, sizeof info, flags))
        info.hIcon = nullptr;
    cache.push_back(Cached{path, open, fw::Icon(info.hIcon)});
    return cache.back().icon;
}

// Falls back to the given path when no long form is found, so a path that is not empty never turns
// into an empty one.
std::string LongForm(const std::string& path)
{
    std::string l = LongPath(path);
    return l.empty() ? path : l;
}

// One owner-drawn item: selection colours, the icon, the text.
void DrawListItem(const DRAWITEMSTRUCT& item, HICON icon, int iconX, int textX, const std::string& text)
{
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    // The whole row is painted first, since the text is drawn with a transparent background and
    // would otherwise lie over the old contents.
    FillRect(dc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    SetBkMode(dc, TRANSPARENT);
    if (icon)
        DrawIconEx(dc, r.left + iconX, r.top + 1, icon, 16, 16, 0, nullptr, DI_NORMAL);
    RECT t = r;
    t.left += textX;
    std::wstring wide = fw::Wide(text);
    // DT_NOPREFIX keeps an ampersand in a folder name visible instead of turning it into an
    // underline.
    DrawTextW(dc, wide.c_str(), (int)wide.size(), &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    // The focus rectangle is drawn by XOR, so it must come after the background and must be drawn
    // once: a second call would erase it.
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT))
        DrawFocusRect(dc, &r);
}

} // namespace

// --- the drive list ----------------------------------------------------------------

bool DriveList::Attach(int id, HWND parent)
{
    parent_ = parent;
    box_ = fw::ComboBox(GetDlgItem(parent, id));
    return box_.Exists();
}

void DriveList::SetListFont(HFONT font)
{
    // Index -1 sets the height of the selection field and index 0 that of the drop-down items;
    // Windows keeps the two separately.
    box_.Send(CB_SETITEMHEIGHT, (WPARAM)-1, kBrowserItemHeight);
    box_.Send(CB_SETITEMHEIGHT, 0, kBrowserItemHeight);
    if (font)
        box_.SetFont(font);
}

bool DriveList::Fill()
{
    const DWORD drives = GetLogicalDrives();
    if (!drives)
        return false;
    box_.Clear();
    // Bit 0 stands for drive A: a mask of 0xC, bits 2 and 3, adds "[-c-]" and "[-d-]". SelectDrive
    // finds entries by this exact text, so both use DriveEntryText.
    for (int i = 0; i < 26; ++i)
        if (drives & (1u << i))
            box_.Add(DriveEntryText((char)('a' + i)));
    // Runs from the end because deleting an item moves the later ones down by one, and a forward
    // loop would skip the item after each deletion.
    for (int i = box_.Count() - 1; i >= 0; --i)
        if (box_.ItemText(i).empty())
            box_.Delete(i);
    return box_.Count() > 0;
}

// Selecting an entry from code sends no CBN_SELCHANGE, so the move to the drive is made explicitly
// through GoToDrive, whether or not an entry was found.
bool DriveList::SelectDrive(const std::string& path)
{
    const std::string p = LongForm(path);
    if (p.size() > 2) {
        const int at = box_.FindExact(DriveEntryText(p[0]));
        if (at >= 0)
            box_.Select(at);
    }
    return GoToDrive(p);
}

bool DriveList::FallBackToWindowsFolder()
{
    // The flag breaks a cycle: SelectDrive calls GoToDrive, which calls GoToFolder, and a failure
    // there comes back here. The nested call sees the flag and answers false instead of recursing
    // without end.
    if (fallingBack_ || WindowsFolder.empty())
        return false;
    fallingBack_ = true;
    const bool entered = SelectDrive(WindowsFolder);
    fallingBack_ = false;
    return entered;
}

bool DriveList::GoToDrive(const std::string& path)
{
    // A lone drive letter skips LongForm, because GoToFolder recognises a one-character path as a
    // request for the folder remembered on that drive.
    const std::string p = path.size() > 1 ? LongForm(path) : path;
    if (p.empty())
        return false;
    bool entered;
    // Without a linked folder list there is no folder to show, so it is enough that the drive's
    // root can be listed.
    if (folders_)
        entered = folders_->GoToFolder(p, false);
    else
        entered = CanEnter(std::string(1, p[0]) + ":\\");
    if (!entered) {
        MessageBeep(MB_ICONEXCLAMATION);
        return FallBackToWindowsFolder();
    }
    letter_ = p[0];
    // Posted after letter_ is set, since the page reads the letter when the message arrives. A
    // folder list on the same page has posted kMsgFolderChosen by then, so the page receives that
    // one first.
    PostMessageW(parent_, kMsgDriveChanged, 0, 0);
    return true;
}

bool DriveList::Command(int code)
{
    if (code != CBN_SELCHANGE)
        return false;
    const std::string text = box_.ItemText(box_.Selection());
    if (char letter = DriveLetterOfEntry(text))
        GoToDrive(std::string(1, letter));
    // The notification counts as handled even when the entry gave no letter or the drive could not
    // be entered.
    return true;
}

bool DriveList::DrawItem(const DRAWITEMSTRUCT& item)
{
    // Windows passes an item number of -1 for an empty box. At most 26 drives are listed, so the
    // valid numbers are 0 to 25.
    if ((int)item.itemID < 0 || item.itemID > 25)
        return true;
    const std::string entry = box_.ItemText((int)item.itemID);
    const std::string label = DriveLabel(entry);
    HICON icon = nullptr;
    if (char letter = DriveLetterOfEntry(entry))
        icon = SmallShellIcon(std::string(1, UpperAsciiChar(letter)) + ":\\", false);
    // The entry "[-c-]" is drawn as the icon of "C:\" and the label "    C:". The text begins at
    // 10, left of the icon's right edge at 18; the label's leading blanks move the visible letter
    // to the right.
    DrawListItem(item, icon, 2, 10, label);
    return true;
}

// --- the folder list ---------------------------------------------------------------

bool FolderList::Attach(int id, HWND parent)
{
    parent_ = parent;
    list_ = fw::ListBox(GetDlgItem(parent, id));
    return list_.Exists();
}

void FolderList::SetListFont(HFONT font)
{
    if (font)
        list_.SetFont(font);
    // The two icons of the Windows folder serve all rows below the drive root. WindowsFolder must
    // therefore be set before this call; otherwise those rows are drawn without an icon.
    if (!WindowsFolder.empty()) {
        closedFolder_ = SmallShellIcon(WindowsFolder, false);
        openFolder_ = SmallShellIcon(WindowsFolder, true);
    }
}

HICON FolderList::RootIcon(const std::string& root)
{
    return SmallShellIcon(DriveRootOf(root), false);
}

// Works in two stages: the path is resolved and its sub-folders are read first, and only then are
// the members and the list box replaced. A folder that cannot be listed thus leaves the shown tree
// as it was, unless the fallback then moves to the Windows folder.
bool FolderList::GoToFolder(const std::string& given, bool beep)
{
    if (!list_.Exists() || given.empty())
        return false;
    std::string path = given;
    if (path.size() == 1) {
        path = std::string(1, path[0]) + ":\\";
        // For the letter "d" the root is "d:\". Switch answers with the folder remembered on that
        // drive, or the root itself, and is given the current folder to remember for its own
        // drive.
        path = memory_.Switch(path, currentPath_);
    }
    path = PlainFolder(path);
    if (!CanEnter(path)) {
        if (beep)
            MessageBeep(MB_ICONEXCLAMATION);
        return drives_ ? drives_->FallBackToWindowsFolder() : false;
    }
    std::vector<std::string> subFolders;
    if (!ListFolder(path, true, "*.*", subFolders)) {
        if (beep)
            MessageBeep(MB_ICONEXCLAMATION);
        return drives_ ? drives_->FallBackToWindowsFolder() : false;
    }

    currentPath_ = path;
    longPath_ = LongForm(path);
    // From here on entries_ and the list box are filled in step, one row for each entry, because
    // Selected, DoubleClicked and DrawItem index entries_ by row number.
    entries_.clear();
    list_.SetRedraw(false);
    list_.Clear();
    int open = 0;
    for (const std::string& level : FolderLevels(path)) {
        const std::string name = DisplayName(level);
        // A level without a usable name is left out of both lists and does not raise the indent,
        // so the rows still match.
        if (name.empty())
            continue;
        entries_.push_back(Entry{level, name, open, true});
        list_.Add(FolderEntryText(open, true, name));
        ++open;
    }
    // For "C:\Work\Src" the rows "C:\", "Work" and "Src" get indents 0, 1 and 2. levelCount_
    // becomes 3, the sub-folders follow with indent 3, and row 2 is selected below as the current
    // folder.
    levelCount_ = open;
    for (const std::string& name : subFolders) {
        entries_.push_back(Entry{JoinPath(path, name), name, open, false});
        list_.Add(FolderEntryText(open, false, name));
    }
    list_.SetRedraw(true);
    list_.Invalidate();
    if (levelCount_ > 0)
        list_.Select(levelCount_ - 1);
    list_.Update();
    // Selecting a row from code sends no LBN_SELCHANGE, so this call does what a click would do
    // and posts kMsgFolderChosen, which brings the file list up to date.
    Selected();
    return true;
}

// Makes the selected row the current path without rebuilding the tree: a single click shows a
// folder's files, and a double click opens it. currentPath_ can therefore name a row other than
// levelCount_ - 1.
void FolderList::Selected()
{
    const int s = list_.Selection();
    if (s < 0 || s >= (int)entries_.size())
        return;
    currentPath_ = entries_[(size_t)s].path;
    longPath_ = LongForm(currentPath_);
    PostMessageW(parent_, kMsgFolderChosen, 0, 0);
}

void FolderList::FolderChosen()
{
    // Skips the listing when the file list already shows this folder. After several quick clicks
    // the first message lists the latest choice, and the others find nothing left to do.
    if (files_ && currentPath_ != files_->Folder())
        files_->FillFiles(&currentPath_);
}

void FolderList::DoubleClicked()
{
    const int s = list_.Selection();
    if (s < 0 || s >= (int)entries_.size())
        return;
    // The current folder itself goes nowhere; an ancestor or a sub-folder
    // becomes the current folder.
    if (s == levelCount_ - 1)
        return;
    // Copied out, because GoToFolder clears entries_ while it runs.
    const std::string target = entries_[(size_t)s].path;
    GoToFolder(target, true);
}

bool FolderList::Command(int code)
{
    if (code == LBN_SELCHANGE)
        Selected();
    else if (code == LBN_DBLCLK)
        DoubleClicked();
    else
        return false;
    return true;
}

bool FolderList::MeasureItem(MEASUREITEMSTRUCT& item)
{
    item.itemHeight = kBrowserItemHeight;
    return true;
}

bool FolderList::DrawItem(const DRAWITEMSTRUCT& item)
{
    const int i = (int)item.itemID;
    if (i < 0 || i >= (int)entries_.size()) {
        // An empty list still draws its focus.
        if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT))
            DrawFocusRect(item.hDC, &item.rcItem);
        return true;
    }
    const Entry& entry = entries_[(size_t)i];
    HICON icon;
    // Row 0 is the drive root and gets its drive's own icon. For the other rows the selection
    // decides between the open and closed icon, not Entry::open.
    if (i == 0)
        icon = RootIcon(entry.path);
    else
        icon = (item.itemState & ODS_SELECTED) ? openFolder_ : closedFolder_;
    // Each level moves the row 6 pixels to the right: at indent 2 the icon starts at 13 and the
    // text at 32, which leaves 3 pixels after the 16-pixel icon.
    DrawListItem(item, icon, 6 * entry.indent + 1, 6 * entry.indent + 20, entry.name);
    return true;
}

// --- the file list -----------------------------------------------------------------

bool FileList::Attach(int id, HWND parent)
{
    parent_ = parent;
    list_ = fw::ListBox(GetDlgItem(parent, id));
    return list_.Exists();
}

void FileList::SetType(const std::string& pattern)
{
    if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0)
        return;
    pattern_ = pattern;
    // Lists the last folder again with the new pattern. Before a folder has been listed this does
    // nothing, but the pattern is kept for the first listing; the page is told in both cases.
    FillFiles(nullptr);
    PostMessageW(parent_, kMsgTypeChanged, 0, 0);
}

// Reads the names into a local vector first and replaces folder_, names_ and the rows only on
// success, so a failed listing leaves the old contents consistent.
bool FileList::FillFiles(const std::string* folder)
{
    if (!list_.Exists() || pattern_.size() < 3 || pattern_.compare(0, 2, "*.") != 0)
        return false;
    const std::string from = folder ? *folder : folder_;
    if (from.empty())
        return false;
    std::vector<std::string> names;
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    const bool listed = ListFolder(from, false, pattern_, names);
    if (listed) {
        if (folder)
            folder_ = PlainFolder(*folder);
        // Command uses the row number as an index into names_. The names arrive already sorted as
        // a sorted list box would sort them, so the box and the vector are meant to agree in
        // either style.
        names_ = names;
        list_.SetRedraw(false);
        list_.Clear();
        for (const std::string& name : names_)
            list_.Add(name);
        list_.SetRedraw(true);
        list_.Invalidate();
        // The new rows have no selection, so the earlier choice is dropped and the page is told.
        Choose(std::string());
    }
    SetCursor(previous);
    return listed;
}

int FileList::CountIcoFiles() const
{
    return (int)std::count_if(names_.begin(), names_.end(), IsIcoName);
}

void FileList::Choose(const std::string& name)
{
    const std::string before = chosenPath_;
    chosenName_ = name;
    chosenPath_ = name.empty() ? std::string() : LongForm(JoinPath(folder_, name));
    // Clicking the chosen file again posts nothing, but clearing the choice always posts, even
    // when no file was chosen before.
    if (chosenPath_ != before || name.empty())
        PostMessageW(parent_, kMsgFileChosen, 0, 0);
}

bool FileList::Command(int code)
{
    if (code == LBN_SELCHANGE) {
        const int s = list_.Selection();
        Choose(s >= 0 && s < (int)names_.size() ? names_[(size_t)s] : std::string());
        return true;
    }
    // The first click of a double click has already sent LBN_SELCHANGE, so chosenPath_ is set by
    // the time the page asks for it.
    if (code == LBN_DBLCLK) {
        PostMessageW(parent_, kMsgFileOpened, 0, 0);
        return true;
    }
    return false;
}

// --- the type list -----------------------------------------------------------------

bool TypeList::Attach(int id, HWND parent)
{
    box_ = fw::ComboBox(GetDlgItem(parent, id));
    return box_.Exists();
}

void TypeList::Link(FileList* files, const std::string& typeText)
{
    files_ = files;
    patterns_ = TypePatterns(typeText);
    box_.Clear();
    for (const std::string& pattern : patterns_)
        box_.Add(pattern);
    // The choice is remembered as a position, not as text: with chosen_ at 2 and only two patterns
    // in the new list, the first one is selected instead.
    if (chosen_ >= 0 && chosen_ < box_.Count())
        box_.Select(chosen_);
    else if (box_.Count() > 0)
        box_.Select(0);
    if (files_)
        files_->SetType(CurrentPattern());
}

// Also stores the position in chosen_, which Link uses later. The "*.*" answer leaves chosen_
// unchanged.
std::string TypeList::CurrentPattern()
{
    const int s = box_.Selection();
    const std::string text = s >= 0 ? box_.ItemText(s) : std::string();
    if (text.size() > 2 && text.compare(0, 2, "*.") == 0) {
        chosen_ = s;
        return text;
    }
    return "*.*";
}

bool TypeList::Command(int code)
{
    if (code != CBN_SELCHANGE)
        return false;
    if (files_)
        files_->SetType(CurrentPattern());
    return true;
}

// --- the four together -------------------------------------------------------------

bool FolderBrowser::Attach(HWND page, int driveId, int folderId, int fileId, int typeId)
{
    page_ = page;
    // Each control is attached before the results are combined, so one missing control does not
    // keep the others from being attached.
    const bool drive = drives.Attach(driveId, page);
    const bool folder = folders.Attach(folderId, page);
    const bool file = files.Attach(fileId, page);
    const bool type = types.Attach(typeId, page);
    return drive && folder && file && type;
}

bool FolderBrowser::Link(const std::string& typeText)
{
    // The links come first because entering a folder and falling back from it go through them. The
    // types follow before any folder is entered, so the first file listing already uses the right
    // pattern.
    drives.Link(&folders);
    folders.Link(&drives, &files);
    types.Link(&files, typeText);
    if (!drives.Fill())
        return false;
    wchar_t current[MAX_PATH + 1] = {};
    const DWORD got = GetCurrentDirectoryW(MAX_PATH + 1, current);
    // On success the call returns the length without the terminator, at most 260 for this buffer.
    // A larger value is the size it would need, and 0 is a failure; both start from the Windows
    // folder.
    const std::string start = got > 0 && got <= MAX_PATH ? fw::Narrow(current) : WindowsFolder;
    return drives.SelectDrive(start);
}

bool FolderBrowser::PageMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_MEASUREITEM: {
        MEASUREITEMSTRUCT* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (!item || item->CtlType == ODT_MENU)
            return false;
        // The measure request carries only a control ID and no window handle, so the window is
        // looked up by ID and then compared.
        if (GetDlgItem(page_, (int)item->CtlID) != folders.Handle() &&
            GetDlgItem(page_, (int)item->CtlID) != drives.Handle())
            return false;
        item->itemHeight = kBrowserItemHeight;
        result = TRUE;
        return true;
    }
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (!item)
            return false;
        if (item->hwndItem == folders.Handle() && folders.DrawItem(*item)) {
            result = TRUE;
            return true;
        }
        if (item->hwndItem == drives.Handle() && drives.DrawItem(*item)) {
            result = TRUE;
            return true;
        }
        return false;
    }
    case WM_COMMAND: {
        HWND control = reinterpret_cast<HWND>(lParam);
        const int code = HIWORD(wParam);
        bool handled = false;
        // Menu and accelerator commands arrive with a null control. The test keeps them from
        // matching a list that is not attached, whose handle is null as well.
        if (control && control == drives.Handle())
            handled = drives.Command(code);
        else if (control && control == folders.Handle())
            handled = folders.Command(code);
        else if (control && control == files.Handle())
            handled = files.Command(code);
        else if (control && control == types.Handle())
            handled = types.Command(code);
        if (handled)
            result = 0;
        return handled;
    }
    case kMsgFolderChosen:
        // The page hears it too: only the file list's part is done here.
        folders.FolderChosen();
        return false;
    }
    return false;
}
