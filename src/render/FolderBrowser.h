#pragma once
// The folder browser of the icon page: four controls of the page's dialog
// template, linked together. The drive list (an owner-drawn drop-down)
// chooses a drive; the folder list (an owner-drawn list box) shows the
// current folder's path as an indented tree with its sub-folders below; the
// file list shows the current folder's files that match the type list's
// pattern. They tell the page what happened by posting it the messages
// below (wParam 0; lParam 0, the page asks the list for the value).
//
// The controls send their notifications and owner-draw requests to the
// page: the page hands each message to FolderBrowser::PageMessage first.
#include "framework/ComboBox.h"
#include "framework/Gdi.h"
#include "framework/ListBox.h"
#include "render/FolderBrowserRules.h"

#include <string>
#include <vector>

constexpr UINT kMsgDriveChanged = 0x4C8;   // DriveList::DriveLetter
constexpr UINT kMsgFolderChosen = 0x4C9;   // FolderList::LongPath
constexpr UINT kMsgFileChosen = 0x4CA;     // FileList::ChosenPath (empty for none)
constexpr UINT kMsgFileOpened = 0x4CB;     // a double click; FileList::ChosenPath
constexpr UINT kMsgTypeChanged = 0x4CC;    // FileList::Pattern

// Owner-drawn items of the drive and folder lists are this high.
constexpr int kBrowserItemHeight = 18;

class FolderList;
class FileList;

class DriveList {
public:
    bool Attach(int id, HWND parent);
    void SetListFont(HFONT font);
    void Link(FolderList* folders) { folders_ = folders; }
    // The drives of the system as entries "[-c-]", their labels and icons.
    bool Fill();
    // Selects the entry of the path's drive and goes there (GoToDrive).
    bool SelectDrive(const std::string& path);
    // A path, or a drive letter alone (the folder last used there). When it
    // cannot be entered: a beep, and the Windows folder instead, tried once.
    bool GoToDrive(const std::string& path);
    char DriveLetter() const { return letter_; }
    HWND Handle() const { return box_; }

    bool Command(int code);
    bool DrawItem(const DRAWITEMSTRUCT& item);

private:
    friend class FolderList;
    // Never calls itself again: when the Windows folder cannot be entered
    // either, the answer is false.
    bool FallBackToWindowsFolder();

    fw::ComboBox box_;
    HWND parent_ = nullptr;
    FolderList* folders_ = nullptr;
    char letter_ = 0;
    bool fallingBack_ = false;
};

class FolderList {
public:
    struct Entry {
        std::string path;   // the whole path of the folder
        std::string name;   // what the entry shows after its marker
        int indent = 0;
        bool open = false;  // the current folder or one of its ancestors
    };

    bool Attach(int id, HWND parent);
    void SetListFont(HFONT font);
    void Link(DriveList* drives, FileList* files)
    {
        drives_ = drives;
        files_ = files;
    }
    // Shows the folder: its path as open entries, its sub-folders as closed
    // ones, the folder selected, its files in the file list. A drive letter
    // alone goes to the folder last used on that drive. A folder that
    // cannot be entered beeps (when asked) and falls back once to the
    // Windows folder.
    bool GoToFolder(const std::string& path, bool beep);

    const std::string& CurrentPath() const { return currentPath_; }
    const std::string& LongPath() const { return longPath_; }
    int LevelCount() const { return levelCount_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    HWND Handle() const { return list_; }

    bool Command(int code);
    bool MeasureItem(MEASUREITEMSTRUCT& item);
    bool DrawItem(const DRAWITEMSTRUCT& item);
    // The page's copy of kMsgFolderChosen: the file list follows the folder.
    void FolderChosen();

private:
    void Selected();
    void DoubleClicked();
    HICON RootIcon(const std::string& root);

    fw::ListBox list_;
    HWND parent_ = nullptr;
    DriveList* drives_ = nullptr;
    FileList* files_ = nullptr;
    std::string currentPath_;
    std::string longPath_;
    int levelCount_ = 0;
    std::vector<Entry> entries_;
    DriveFolderMemory memory_;
    HICON closedFolder_ = nullptr;   // kept by the shell-icon cache
    HICON openFolder_ = nullptr;
};

class FileList {
public:
    bool Attach(int id, HWND parent);
    // Only a pattern "*.ext" is taken: the list is filled anew and the page
    // told.
    void SetType(const std::string& pattern);
    // The ordinary files of the folder (the one listed last when null) that
    // match the pattern, sorted; no file is chosen afterwards. False
    // without a window, with a pattern that is no "*.ext", or when the
    // folder cannot be listed.
    bool FillFiles(const std::string* folder);
    // Entries whose name ends in ".ico".
    int CountIcoFiles() const;

    const std::string& Pattern() const { return pattern_; }
    const std::string& Folder() const { return folder_; }
    const std::vector<std::string>& Names() const { return names_; }
    const std::string& ChosenPath() const { return chosenPath_; }
    HWND Handle() const { return list_; }

    bool Command(int code);

private:
    void Choose(const std::string& name);

    fw::ListBox list_;
    HWND parent_ = nullptr;
    std::string pattern_ = "*.*";
    std::string folder_;
    std::vector<std::string> names_;
    std::string chosenName_;
    std::string chosenPath_;
};

class TypeList {
public:
    bool Attach(int id, HWND parent);
    // Takes the patterns of the text and shows them; the choice remembered
    // from before is selected again.
    void Link(FileList* files, const std::string& typeText);
    // "*.*" unless an entry beginning with "*." is chosen.
    std::string CurrentPattern();
    HWND Handle() const { return box_; }

    bool Command(int code);

private:
    fw::ComboBox box_;
    FileList* files_ = nullptr;
    std::vector<std::string> patterns_;
    int chosen_ = -1;
};

// The four lists of one page.
class FolderBrowser {
public:
    DriveList drives;
    FolderList folders;
    FileList files;
    TypeList types;

    bool Attach(HWND page, int driveId, int folderId, int fileId, int typeId);
    // Links the lists, fills the drive list and goes to the process's
    // current folder; false when the drives cannot be listed or no folder
    // could be entered.
    bool Link(const std::string& typeText);
    // The page's messages that belong to the lists (owner drawing, the
    // controls' notifications, the folder list's kMsgFolderChosen). true
    // when the message was theirs alone; result is the page's answer.
    bool PageMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    HWND page_ = nullptr;
};
