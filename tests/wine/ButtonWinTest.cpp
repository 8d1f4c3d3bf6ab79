// The button code's Windows services: the panel-file listing, real icons
// in records and menu entries, and the information box.
#include "framework/Win.h"

#include "util/Globals.h"
#include "services/MessageBoxes.h"
#include "buttons/ButtonIcon.h"
#include "buttons/ButtonPlatform.h"
#include "buttons/ButtonRecord.h"
#include "buttons/MenuEntryTable.h"
#include "framework/Text.h"
#include "res/resource.h"
#include "util/LineList.h"
#include "wine/TempFolderSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds the path from the Windows directory, so the icon tests have an executable that carries a
// real icon without shipping one.
std::string Notepad()
{
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    return fw::Narrow(windows) + "\\notepad.exe";
}

} // namespace

TEST(ButtonWin, ListFolderFilesTakesLongNamesEndingInTheExtensionSorted)
{
    const wintest::TempFolder scratch("zv-button-list");
    const std::string& folder = scratch.Folder();
    // Each name tests one rule. A.IXX needs a case-blind extension match. In Shift-JIS, 表 and ソ
    // both end in the byte of a backslash, which trips bytewise path code. Where short 8.3 names
    // exist, a Windows search for *.ixx also finds "longer name.ixxa", so the long name's ending
    // has to be checked as well.
    for (const char* name : {"b.ixx", "A.IXX", "表ソ.ixx", "longer name.ixxa", "x.txt"})
        ASSERT_TRUE(scratch.Put(name, "x\r\n"));
    // A folder whose name ends in the extension: the expected list leaves it out, as only files
    // count.
    CreateDirectoryW(fw::Wide(folder + "\\dir.ixx").c_str(), nullptr);

    std::vector<std::string> listed = ListFolderFiles(folder, ".ixx");
    EXPECT_EQ((std::vector<std::string>{"A.IXX", "b.ixx", "表ソ.ixx"}), listed);
    EXPECT_EQ(listed, ListFolderFiles(folder + "\\", ".ixx"));
    EXPECT_TRUE(ListFolderFiles(folder + "\\none", ".ixx").empty());
    EXPECT_TRUE(ListFolderFiles("", ".ixx").empty());
}

TEST(ButtonWin, FileButtonsCarryARealIconOfTheirOwn)
{
    const std::string notepad = Notepad();
    ButtonRecord record(kFileButton);
    ASSERT_TRUE(record.Set(false, false, kFileButton, "メモ帳", notepad.c_str(), "", "", 0, 5));
    ASSERT_NE(nullptr, record.Icon());
    EXPECT_EQ(notepad, record.iconFile);

    ButtonRecord copy;
    ASSERT_TRUE(copy.CopyFrom(&record));
    ASSERT_NE(nullptr, copy.Icon());
    // Copying a record takes over the same handle, unlike LoadStandardIcon below, which hands out
    // a new one on each call.
    EXPECT_EQ(record.Icon(), copy.Icon());   // one shared icon per source
    ICONINFO info = {};
    // Success proves that the handle is a live icon. GetIconInfo creates new bitmaps which the
    // caller must delete; a black-and-white icon has no colour bitmap, hence the null checks.
    ASSERT_TRUE(GetIconInfo(static_cast<HICON>(copy.Icon()), &info));
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);

    // A failed load returns false but must not leave the record without an icon.
    EXPECT_FALSE(record.LoadIcon("C:\\no\\such\\file.bin", 0));
    EXPECT_NE(nullptr, record.Icon());
}

TEST(ButtonWin, StandardIconsComeFromTheProgramsResources)
{
    IconHandle icon = LoadStandardIcon(IDR_MAINFRAME);
    ASSERT_NE(nullptr, icon);
    IconHandle again = LoadStandardIcon(IDR_MAINFRAME);
    EXPECT_NE(icon, again);   // each caller owns its own
    DestroyButtonIcon(icon);
    DestroyButtonIcon(again);
    EXPECT_EQ(nullptr, LoadStandardIcon(0));
}

TEST(ButtonWin, InformationBoxGoesThroughTheApplicationsBoxes)
{
    // Static, so that the lambda can reach them without a capture.
    static std::string text, caption;
    SetMessageBoxHook([](BoxKind kind, const std::string& t, const std::string& c) {
        EXPECT_EQ(BoxKind::Inform, kind);
        text = t;
        caption = c;
        return true;
    });
    ButtonRecord a(kFileButton), b(kFileButton);
    a.Set(false, false, kFileButton, "a", "C:\\a.exe", "", "", 0, 5);
    // Title and letter case differ from the first button, yet the two count as duplicates: the
    // target is compared without regard to case.
    b.Set(false, false, kFileButton, "b", "c:\\A.EXE", "", "", 0, 5);
    EXPECT_TRUE(a.IsDuplicateOf(b, true));
    EXPECT_EQ("既存のボタンと重複しています。", caption);
    EXPECT_EQ(a.DuplicateMessage(b), text);
    // The hook is global and would otherwise outlive this test.
    SetMessageBoxHook(nullptr);
}

TEST(ButtonWin, ListPanelsFillsASortedListBoxWithThePanelEntries)
{
    const wintest::TempFolder scratch("zv-button-panels");
    const std::string& folder = scratch.Folder();
    for (const char* name : {"work.ixx", "Alpha.ixx", "表.ixx"})
        ASSERT_TRUE(scratch.Put(name, "x\r\n"));
    // The listing takes its folder from these globals, so they are pointed at the scratch folder,
    // and the table is loaded after each switch.
    const std::string savedFolder = ProgramFolder, savedSlash = ProgramFolderSlash;
    ProgramFolder = folder;
    ProgramFolderSlash = folder + "\\";
    AppMenuEntryTable().Load("[PANEL]", LineList());

    HWND box = CreateWindowExW(0, L"LISTBOX", L"", WS_POPUP | LBS_SORT | LBS_HASSTRINGS, 0, 0, 100, 100,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, box);
    // This entry must be gone afterwards: ListPanels empties the box before filling it.
    SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"stale"));
    AppMenuEntryTable().ListPanels(box);
    std::vector<std::string> items;
    int count = (int)SendMessageW(box, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        SendMessageW(box, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        items.push_back(fw::Narrow(text));
    }
    DestroyWindow(box);
    // The entries are file names without their extension.
    EXPECT_EQ((std::vector<std::string>{"Alpha", "work", "表"}), items);

    ProgramFolder = savedFolder;
    ProgramFolderSlash = savedSlash;
    AppMenuEntryTable().Load("[PANEL]", LineList());
}
