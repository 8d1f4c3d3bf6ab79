// The folder browser lists in a real dialog: the path of a folder (with a
// double-byte name whose trail byte is a backslash) as open entries and its
// sub-folders as closed ones, the file list filtered by the type list, a
// double click on an ancestor, and a folder that cannot be entered, which
// falls back to the Windows folder once and fails when that cannot be
// entered either (it used to call itself until the stack ran out).
#include "framework/Win.h"

#include "WinFileSupport.h"
#include "framework/Dialog.h"
#include "framework/Text.h"
#include "render/FolderBrowser.h"
#include "util/Globals.h"
#include "util/Mbcs.h"
#include "wine/FrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <string>
#include <vector>

namespace {

constexpr int kDrives = 1116, kFolders = 1117, kFiles = 1118, kTypes = 1020;

// The page that holds the four controls and hands their messages on.
class BrowserPage : public fw::Dialog {
public:
    explicit BrowserPage(const DLGTEMPLATE* t) : fw::Dialog(t) {}
    FolderBrowser browser;
    std::vector<UINT> heard;

protected:
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = 0;
        if (browser.PageMessage(message, wParam, lParam, result))
            return SetResult(result);
        if (message >= kMsgDriveChanged && message <= kMsgTypeChanged)
            heard.push_back(message);
        return fw::Dialog::OnMessage(message, wParam, lParam);
    }
};

void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

std::vector<std::string> Items(HWND list)
{
    std::vector<std::string> items;
    const int n = (int)SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
        wchar_t text[512] = {};
        SendMessageW(list, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
        items.push_back(fw::Narrow(text));
    }
    return items;
}

// A folder left by a run that did not finish is taken as it is.
bool MakeFolder(const std::string& path)
{
    return CreateDirectoryW(fw::Wide(path).c_str(), nullptr) != FALSE || GetLastError() == ERROR_ALREADY_EXISTS;
}

class FolderBrowserWin : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        wchar_t windows[MAX_PATH] = {};
        GetWindowsDirectoryW(windows, MAX_PATH);
        savedWindows_ = WindowsFolder;
        WindowsFolder = fw::Narrow(windows);
        root_ = fw::Narrow(temp) + "zv-browse " + std::to_string(GetCurrentProcessId());
        // 表 is 0x95 0x5C: its trail byte must never split the path.
        deep_ = root_ + "\\表a\\b";
        ASSERT_TRUE(MakeFolder(root_));
        ASSERT_TRUE(MakeFolder(root_ + "\\表a"));
        ASSERT_TRUE(MakeFolder(deep_));
        ASSERT_TRUE(MakeFolder(deep_ + "\\sub2"));
        ASSERT_TRUE(MakeFolder(deep_ + "\\Sub1"));
        for (const char* name : {"z.txt", "y.exe", "x.ico", "W.ICO"})
            ASSERT_TRUE(testfiles::WriteWhole(deep_ + "\\" + name, "x"));

        testwin::DialogTemplate t(L"browse", WS_POPUP | WS_CAPTION | WS_VISIBLE, 300, 220);
        t.Add(0x0085, kDrives, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | CBS_SORT | WS_VSCROLL, 5,
              5, 140, 120);
        t.Add(0x0083, kFolders, LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                                    WS_VSCROLL | WS_BORDER,
              5, 24, 140, 100);
        t.Add(0x0085, kTypes, CBS_DROPDOWNLIST | WS_VSCROLL, 5, 128, 80, 80);
        t.Add(0x0083, kFiles, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER, 5, 146, 140, 60);
        page_.reset(new BrowserPage(t.Get()));
        ASSERT_TRUE(page_->CreateModeless(nullptr));
        FolderBrowser& b = page_->browser;
        ASSERT_TRUE(b.Attach(page_->Handle(), kDrives, kFolders, kFiles, kTypes));
        ASSERT_TRUE(b.Link("*.*,*.ico,*.exe,*.dll,"));
        Pump();
    }
    void TearDown() override
    {
        page_.reset();
        Pump();
        for (const char* name : {"z.txt", "y.exe", "x.ico", "W.ICO"})
            DeleteFileW(fw::Wide(deep_ + "\\" + name).c_str());
        for (const std::string& folder : {deep_ + "\\sub2", deep_ + "\\Sub1", deep_, root_ + "\\表a", root_})
            RemoveDirectoryW(fw::Wide(folder).c_str());
        WindowsFolder = savedWindows_;
    }

    std::unique_ptr<BrowserPage> page_;
    std::string root_, deep_, savedWindows_;
};

} // namespace

TEST_F(FolderBrowserWin, AFolderAsATreeWithItsFilesByType)
{
    FolderBrowser& b = page_->browser;
    ASSERT_TRUE(b.folders.GoToFolder(deep_, true));
    Pump();
    EXPECT_EQ(deep_, b.folders.CurrentPath());

    const std::vector<std::string> levels = FolderLevels(deep_);
    const int open = (int)levels.size();
    EXPECT_EQ(open, b.folders.LevelCount());
    const std::vector<std::string> items = Items(b.folders.Handle());
    ASSERT_EQ((size_t)open + 2, items.size());
    EXPECT_EQ(FolderEntryText(0, true, DriveRootDisplay(levels[0])), items[0]);
    EXPECT_EQ(FolderEntryText(open - 2, true, "表a"), items[(size_t)open - 2]);
    EXPECT_EQ(FolderEntryText(open - 1, true, "b"), items[(size_t)open - 1]);
    // The sub-folders, sorted without regard to case, one level further in.
    EXPECT_EQ(FolderEntryText(open, false, "Sub1"), items[(size_t)open]);
    EXPECT_EQ(FolderEntryText(open, false, "sub2"), items[(size_t)open + 1]);
    EXPECT_EQ(open - 1, (int)SendMessageW(b.folders.Handle(), LB_GETCURSEL, 0, 0)) << "the current folder";
    EXPECT_EQ(kBrowserItemHeight, (int)SendMessageW(b.folders.Handle(), LB_GETITEMHEIGHT, 0, 0));

    EXPECT_EQ((std::vector<std::string>{"W.ICO", "x.ico", "y.exe", "z.txt"}), Items(b.files.Handle()));
    EXPECT_EQ(2, b.files.CountIcoFiles());

    // "*.ico" in the type list: only the icon files, and the page hears it.
    page_->heard.clear();
    SendMessageW(b.types.Handle(), CB_SETCURSEL, 1, 0);
    SendMessageW(page_->Handle(), WM_COMMAND, MAKEWPARAM(kTypes, CBN_SELCHANGE), (LPARAM)b.types.Handle());
    Pump();
    EXPECT_EQ((std::vector<std::string>{"W.ICO", "x.ico"}), Items(b.files.Handle()));
    EXPECT_EQ("*.ico", b.files.Pattern());
    EXPECT_NE(page_->heard.end(), std::find(page_->heard.begin(), page_->heard.end(), kMsgTypeChanged));

    // A file chosen: its whole path.
    SendMessageW(b.files.Handle(), LB_SETCURSEL, 1, 0);
    SendMessageW(page_->Handle(), WM_COMMAND, MAKEWPARAM(kFiles, LBN_SELCHANGE), (LPARAM)b.files.Handle());
    EXPECT_EQ(deep_ + "\\x.ico", b.files.ChosenPath());

    // A sub-folder chosen shows its files (none) without rebuilding the tree.
    SendMessageW(b.folders.Handle(), LB_SETCURSEL, (WPARAM)open, 0);
    SendMessageW(page_->Handle(), WM_COMMAND, MAKEWPARAM(kFolders, LBN_SELCHANGE), (LPARAM)b.folders.Handle());
    Pump();
    EXPECT_EQ(deep_ + "\\Sub1", b.folders.CurrentPath());
    EXPECT_TRUE(Items(b.files.Handle()).empty());
    EXPECT_EQ((size_t)open + 2, Items(b.folders.Handle()).size());

    // Double clicks: the current folder goes nowhere, its parent becomes it.
    SendMessageW(b.folders.Handle(), LB_SETCURSEL, (WPARAM)(open - 1), 0);
    SendMessageW(page_->Handle(), WM_COMMAND, MAKEWPARAM(kFolders, LBN_DBLCLK), (LPARAM)b.folders.Handle());
    EXPECT_EQ((size_t)open + 2, Items(b.folders.Handle()).size());
    SendMessageW(b.folders.Handle(), LB_SETCURSEL, (WPARAM)(open - 2), 0);
    SendMessageW(page_->Handle(), WM_COMMAND, MAKEWPARAM(kFolders, LBN_DBLCLK), (LPARAM)b.folders.Handle());
    Pump();
    EXPECT_EQ(root_ + "\\表a", b.folders.CurrentPath());
    EXPECT_EQ(open - 1, b.folders.LevelCount());
    const std::vector<std::string> up = Items(b.folders.Handle());
    ASSERT_EQ((size_t)open, up.size());
    EXPECT_EQ(FolderEntryText(open - 1, false, "b"), up.back());
}

TEST_F(FolderBrowserWin, AFolderThatCannotBeEnteredFallsBackOnce)
{
    FolderBrowser& b = page_->browser;
    ASSERT_TRUE(b.folders.GoToFolder(deep_, false));
    // Missing: the Windows folder instead.
    EXPECT_TRUE(b.folders.GoToFolder(root_ + "\\missing", false));
    EXPECT_TRUE(EqualsNoCase(WindowsFolder, b.folders.CurrentPath())) << b.folders.CurrentPath();
    Pump();

    // The Windows folder missing too: one try, then the answer is no.
    WindowsFolder = root_ + "\\no windows here";
    EXPECT_FALSE(b.folders.GoToFolder(root_ + "\\missing", true));
    EXPECT_FALSE(b.drives.GoToDrive(root_ + "\\missing"));
    EXPECT_FALSE(b.drives.SelectDrive(WindowsFolder));
    // Still usable afterwards.
    EXPECT_TRUE(b.folders.GoToFolder(deep_, false));
    EXPECT_EQ(deep_, b.folders.CurrentPath());
}
