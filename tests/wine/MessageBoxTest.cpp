/*
 * Opens message boxes, the about box, the path menu and a missing help document from a test frame,
 * and checks what the user would see and what the caller gets back. Those calls block until the
 * box or menu closes, so a test first arms a watcher for the window class, #32770 for dialogs and
 * #32768 for menus. The watcher's callback reads the open window into a struct and posts the
 * message that dismisses it, and the test checks the struct after the call returns. The fixture
 * pins the global usable screen area and owns the frame that the boxes' owner window hangs on.
 */
#include "FrameworkTestSupport.h"

#include "util/Globals.h"
#include "services/MessageBoxes.h"
#include "services/PathMenu.h"
#include "framework/Text.h"
#include "framework/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr wchar_t kFrameClass[] = L"ZvMessageBoxTestFrame";

// A stand-in frame that owns the box owner, as the launcher's frame does.
class MessageBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Copied before the next line overwrites the global, so TearDown can give later tests the
        // area they started with.
        savedArea_ = ScreenArea;
        SetUsableScreenArea({0, 0, 1280, 994});
        ASSERT_TRUE(fw::RegisterWindowClass(kFrameClass));
        // Far off the screen on purpose: a box placed relative to this frame would land outside
        // the screen, which the about box test checks for.
        ASSERT_TRUE(frame_.Create(kFrameClass, WS_POPUP | WS_VISIBLE, 0, fw::MakeRect(5100, 5100, 150, 25),
                                  nullptr, "Zentrova"));
        ASSERT_TRUE(MessageBoxOwner::Create(frame_.Handle()));
    }
    void TearDown() override
    {
        // Runs while frame_ still exists, because fixture members outlive TearDown. The test
        // without an owner has already called Destroy itself, so a second call has to be harmless.
        MessageBoxOwner::Destroy();
        SetMessageBoxHook(nullptr);
        ScreenArea = savedArea_;
    }
    fw::Window frame_;
    UsableScreenArea savedArea_;
};

// What the callback read while the box was open. The fields keep their defaults when no box came,
// so tests check found before they rely on the rest.
struct Seen {
    bool found = false;
    std::wstring caption, text;
    RECT rect = {};
    HWND owner = nullptr;
    bool hasNo = false, hasCancel = false;
    int openBoxes = 0;
};

// Reads the box, moves the pointer away (the box must put it back) and
// presses the button.
std::function<void(HWND)> ReadAndPress(Seen& seen, int button)
{
    // Holds seen by reference, so the struct must outlive the watcher. The tests declare it first,
    // which makes it the last of the two to be destroyed.
    return [&seen, button](HWND box) {
        if (!box)
            return;
        seen.found = true;
        seen.caption = testwin::TextOf(box);
        seen.text = testwin::MessageBoxText(box);
        GetWindowRect(box, &seen.rect);
        seen.owner = GetWindow(box, GW_OWNER);
        // GetDlgItem gives null for an id the box lacks, so these two flags tell a Yes/No box from
        // an OK/Cancel one.
        seen.hasNo = GetDlgItem(box, IDNO) != nullptr;
        seen.hasCancel = GetDlgItem(box, IDCANCEL) != nullptr;
        // Taken while the box is up; the count is back to 0 by the time the caller has its answer.
        seen.openBoxes = MessageBoxOwner::OpenBoxes();
        SetCursorPos(5, 5);
        // Posted, not sent: the callback returns first, and the box then handles the press from
        // its own message loop like a real click.
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), (LPARAM)GetDlgItem(box, button));
    };
}

POINT Pointer()
{
    POINT p = {};
    GetCursorPos(&p);
    return p;
}

} // namespace

TEST_F(MessageBoxes, QuestionsAnswerWhatWasPressed)
{
    // The first two rows ask Yes/No and the last two OK/Cancel. Only IDYES and IDOK count as true,
    // so a No and a Cancel look the same to the caller.
    struct Row {
        const char* name;
        std::function<bool()> ask;
        int button;
        bool expected;
        bool hasNo, hasCancel;
    } rows[] = {
        {"yes", [] { return MessageBoxOwner::AskYesNo("消しますか？", "確認"); }, IDYES, true, true, false},
        {"no", [] { return MessageBoxOwner::AskYesNo("消しますか？", "確認"); }, IDNO, false, true, false},
        {"ok", [] { return MessageBoxOwner::AskOkCancel("続けますか？", "確認"); }, IDOK, true, false, true},
        {"cancel", [] { return MessageBoxOwner::AskOkCancel("続けますか？", "確認"); }, IDCANCEL, false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetCursorPos(600, 500);
        Seen seen;
        // Armed before ask() runs, since ask() does not return until something presses a button.
        // It lives for one row, so the next row gets a fresh watcher.
        testwin::WhenWindowAppears press(L"#32770", ReadAndPress(seen, row.button));
        EXPECT_EQ(row.expected, row.ask());
        ASSERT_TRUE(seen.found);
        // The caption 確認 from the table, spelled as UTF-16 code units.
        EXPECT_EQ(L"\x78BA\x8A8D", seen.caption);
        EXPECT_EQ(row.hasNo, seen.hasNo);
        EXPECT_EQ(row.hasCancel, seen.hasCancel);
        EXPECT_EQ(MessageBoxOwner::Window(), seen.owner);
        EXPECT_EQ(1, seen.openBoxes);
        EXPECT_EQ(0, MessageBoxOwner::OpenBoxes());
    }
}

TEST_F(MessageBoxes, BoxIsCentredAtThePointerWithTheProductCaption)
{
    SetCursorPos(400, 300);
    Seen seen;
    testwin::WhenWindowAppears press(L"#32770", ReadAndPress(seen, IDOK));
    // Inform is given no caption, so the product name has to appear by itself.
    MessageBoxOwner::Inform("ボタンを登録しました。");
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(L"Zentrova", seen.caption);
    EXPECT_EQ(fw::Wide("ボタンを登録しました。"), seen.text);
    // Halving drops odd pixels, hence the tolerance of 2 around the pointer at (400, 300).
    int cx = (seen.rect.left + seen.rect.right) / 2, cy = (seen.rect.top + seen.rect.bottom) / 2;
    EXPECT_NEAR(400, cx, 2);
    EXPECT_NEAR(300, cy, 2);
    // The pointer goes back where it was before the box.
    POINT p = Pointer();
    EXPECT_EQ(400, p.x);
    EXPECT_EQ(300, p.y);
    // The owner is parked away again.
    RECT owner;
    GetWindowRect((HWND)MessageBoxOwner::Window(), &owner);
    // Parked, the owner spans -1000 to -800, left of the primary screen's edge at 0.
    EXPECT_EQ(-1000, owner.left);
    EXPECT_EQ(200, owner.right - owner.left);
}

TEST_F(MessageBoxes, BoxNearTheScreenCornerStaysInsideTheUsableArea)
{
    SetUsableScreenArea({0, 0, 1280, 994});
    // The pointer is 5 pixels from the right edge and 4 from the bottom, so a box centred on it
    // would hang over both and has to be pushed back.
    SetCursorPos(1275, 990);
    Seen seen;
    testwin::WhenWindowAppears press(L"#32770", ReadAndPress(seen, IDOK));
    MessageBoxOwner::Inform("隅");
    ASSERT_TRUE(seen.found);
    EXPECT_LE(seen.rect.right, 1280);
    EXPECT_LE(seen.rect.bottom, 994);
    // Pushed back, but still in the corner: a box flush with 1280 passes as long as it is narrower
    // than 380 pixels.
    EXPECT_GT(seen.rect.left, 900);
}

TEST_F(MessageBoxes, EmptyTextShowsNothing)
{
    bool appeared = false;
    testwin::WhenWindowAppears guard(
        L"#32770", [&](HWND box) {
            if (box) {
                appeared = true;
                PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
            }
        },
        300);
    // An empty question answers false, the same as No or Cancel, so a caller that acts on true
    // does nothing.
    EXPECT_FALSE(MessageBoxOwner::AskYesNo(""));
    EXPECT_FALSE(MessageBoxOwner::AskOkCancel("", "x"));
    MessageBoxOwner::Inform("");
    // Pumps for 400 against the 300 given to the watcher, so a box that comes late is still
    // noticed before the check.
    testwin::Pump(400);
    EXPECT_FALSE(appeared);
}

TEST_F(MessageBoxes, WithoutTheOwnerWindowAPlainBoxShows)
{
    MessageBoxOwner::Destroy();
    EXPECT_EQ(nullptr, MessageBoxOwner::Window());
    Seen seen;
    testwin::WhenWindowAppears press(L"#32770", ReadAndPress(seen, IDYES));
    EXPECT_TRUE(MessageBoxOwner::AskYesNo("終了しますか ？", ""));
    ASSERT_TRUE(seen.found);
    // seen.owner also starts out null, so this proves something only because found was asserted
    // first.
    EXPECT_EQ(nullptr, seen.owner);
    EXPECT_EQ(L"Zentrova", seen.caption);
}

TEST_F(MessageBoxes, AboutBoxShowsItsTextsAndCloses)
{
    struct {
        bool found = false;
        std::wstring caption, version, close;
        bool smallIcon = false;
        RECT rect = {};
    } seen;
    testwin::WhenWindowAppears press(L"#32770", [&](HWND box) {
        if (!box)
            return;
        seen.found = true;
        seen.caption = testwin::TextOf(box);
        seen.version = testwin::TextOf(GetDlgItem(box, 1001));
        seen.close = testwin::TextOf(GetDlgItem(box, IDOK));
        // WM_GETICON answers 0 when the window has no small icon set.
        seen.smallIcon = SendMessageW(box, WM_GETICON, ICON_SMALL, 0) != 0;
        GetWindowRect(box, &seen.rect);
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(box, IDOK));
    });
    EXPECT_TRUE(ShowAbout(frame_.Handle()));
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(fw::Wide("バージョン情報"), seen.caption);
    EXPECT_EQ(fw::Wide("ゼントロバ  Ver 3.0"), seen.version);
    EXPECT_EQ(fw::Wide("閉じる"), seen.close);
    EXPECT_TRUE(seen.smallIcon);
    // Its owner, the frame, is far off the screen; the box is not.
    EXPECT_GE(seen.rect.left, 0);
    EXPECT_GE(seen.rect.top, 0);
    EXPECT_LE(seen.rect.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LE(seen.rect.bottom, GetSystemMetrics(SM_CYSCREEN));
}

TEST_F(MessageBoxes, MissingHelpDocumentIsOnlyAFalseAnswer)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::string saved = ProgramFolderSlash;
    // A folder under the temp path that this test never creates, so the help document cannot be
    // found there. The trailing backslash is part of what the global holds.
    ProgramFolderSlash = fw::Narrow(temp) + "zv-no-help-here\\";
    bool appeared = false;
    testwin::WhenWindowAppears guard(
        L"#32770", [&](HWND box) {
            if (box) {
                appeared = true;
                PostMessageW(box, WM_COMMAND, IDOK, 0);
            }
        },
        300);
    EXPECT_FALSE(OpenHelp("CFindSw.html"));
    testwin::Pump(400);
    EXPECT_FALSE(appeared);
    // The checks above are EXPECTs, which do not leave the function on failure, so the global is
    // put back even when one fails.
    ProgramFolderSlash = saved;
}

namespace {

// Reads the path menu's items and picks one with the keyboard.
struct MenuSeen {
    bool found = false;
    std::vector<std::wstring> items;
};

// downs is how many times the down arrow is pressed before Return; 0 presses Escape instead and
// leaves the menu without a choice.
std::function<void(HWND)> ReadMenuAndPick(MenuSeen& seen, int downs)
{
    return [&seen, downs](HWND menuWindow) {
        if (!menuWindow)
            return;
        seen.found = true;
        // A #32768 window is only the menu's frame on the screen; MN_GETHMENU asks it for the menu
        // handle that the item calls need.
        HMENU menu = (HMENU)SendMessageW(menuWindow, MN_GETHMENU, 0, 0);
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            wchar_t text[256] = {};
            MENUITEMINFOW info = {};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE;
            // The type is read first because a separator has no text; it is recorded as "-".
            GetMenuItemInfoW(menu, i, TRUE, &info);
            if (info.fType & MFT_SEPARATOR) {
                seen.items.push_back(L"-");
                continue;
            }
            GetMenuStringW(menu, i, text, 256, MF_BYPOSITION);
            seen.items.push_back(text);
        }
        // Falls back to the menu window when this thread has no focus window. The keys are posted,
        // so they wait in order: with downs 2 the highlight reaches the second item, then Return
        // picks it.
        HWND target = GetFocus() ? GetFocus() : menuWindow;
        for (int i = 0; i < downs; ++i)
            PostMessageW(target, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(target, WM_KEYDOWN, downs ? VK_RETURN : VK_ESCAPE, 0);
    };
}

} // namespace

TEST_F(MessageBoxes, PathMenuShowsTheTreeAndAnswersTheChoice)
{
    ASSERT_TRUE(FolderMenuWindow::Create(frame_.Handle()));
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::string folder = fw::Narrow(temp) + "zv表示";
    CreateDirectoryW(fw::Wide(folder).c_str(), nullptr);
    // A menu takes a single & as the mark of an underlined letter, so this name checks that the
    // item text doubles it.
    std::string file = folder + "\\a&b.txt";
    // CREATE_ALWAYS overwrites a file left by an aborted run, and the folder call's result is
    // ignored for the same reason.
    HANDLE h = CreateFileW(fw::Wide(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    DWORD written;
    WriteFile(h, "12345", 5, &written, nullptr);
    CloseHandle(h);

    SetCursorPos(300, 200);
    MenuSeen seen;
    testwin::WhenWindowAppears pick(L"#32768", ReadMenuAndPick(seen, 2));
    unsigned chosen = ShowPathMenu(file, false);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(2u, chosen);
    // Tree items, a separator, and size, creation and write time of the file.
    // Counted in UTF-16: the trail byte of 表 is 0x5C, no separator.
    std::wstring wideFile = fw::Wide(file);
    // One tree item per path part. C:\Temp\zv表示\a&b.txt has three backslashes, so n is 4: items 0
    // to 3 are the tree, 4 the separator, 5 the size, 6 and 7 the times, 8 in all.
    size_t n = std::count(wideFile.begin(), wideFile.end(), L'\\') + 1;
    ASSERT_EQ(n + 4, seen.items.size());
    EXPECT_EQ(L"-", seen.items[n]);
    std::wstring indent;
    // One step of two characters for each level below the first. With n = 4 the file is indented
    // three steps, and substr(2) below takes one off for its folder.
    for (size_t i = 1; i < n; ++i)
        indent += L"  ";
    EXPECT_EQ(indent + L"a&&b.txt", seen.items[n - 1]);  // "&" shown as itself
    EXPECT_EQ(indent + fw::Wide("サイズ　　5 Byte"), seen.items[n + 1]);
    EXPECT_EQ(indent.substr(2) + fw::Wide("zv表示"), seen.items[n - 2]);

    MenuSeen none;
    testwin::WhenWindowAppears cancel(L"#32768", ReadMenuAndPick(none, 0));
    EXPECT_EQ(0u, ShowPathMenu(file, true));
    EXPECT_TRUE(none.found);

    // A relative or empty path answers 0, which the caller cannot tell from a cancelled menu.
    EXPECT_EQ(0u, ShowPathMenu("relative\\path.txt", true));
    EXPECT_EQ(0u, ShowPathMenu("", true));
    // The file goes first, since RemoveDirectoryW removes only an empty folder.
    DeleteFileW(fw::Wide(file).c_str());
    RemoveDirectoryW(fw::Wide(folder).c_str());
    FolderMenuWindow::Destroy();
}
