// Bulk registration into a real button array: dropped files (also as a real
// WM_DROPFILES message), the capacity of 179 buttons, duplicates, the
// standard buttons and the folder collection.
#include "util/Globals.h"
#include "services/MessageBoxes.h"
#include "buttons/AssociationTable.h"
#include "launch/BulkRegistration.h"
#include "buttons/ButtonList.h"
#include "framework/Text.h"
#include "framework/Win.h"
#include "util/Mbcs.h"
#include "util/Path.h"

#include "wine/LaunchTestSupport.h"

#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace launchtest;

namespace {

// Differs from the colours the tests give to single buttons, so a new button shows whether its
// colours came from the group or from a neighbour.
const ButtonColours kGroupColours{{1, 2, 3, 4, 5}};

// A panel whose cells are numbered by x: a drop at (n, 0) is over button n.
class TestPanel : public PanelArraySink {
public:
    explicit TestPanel(ButtonList* list) : PanelArraySink(list, "テスト.ixx") {}
    // Only x counts, and 0 stands for a point over no cell, because buttons are numbered from 1.
    int DropIndex(const ButtonPoint& point) override { return point.x; }
    bool GroupColours(int, unsigned long colours[5]) override
    {
        std::copy(kGroupColours.begin(), kGroupColours.end(), colours);
        return true;
    }
    // Each entry is the first new cell and the number of cells added, so {3, 2} means cells 3 and
    // 4.
    void ButtonsChanged(int first, int count) override { changes.emplace_back(first, count); }
    std::vector<std::pair<int, int>> changes;
};

// Every test starts with the top-menu button in cell 1. Slot 0 of a ButtonList holds no button but
// counts in Size(), so a list of n buttons has size n + 1.
class Bulk : public DocumentFolderTest {
protected:
    Bulk() : DocumentFolderTest("zv bulk") {}
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DocumentFolderTest::SetUp());
        ButtonRecord* top = ButtonRecord::CreateButton(true, false, kMenuButton, kTopMenuTitle, kTopMenuTitle,
                                               nullptr, nullptr, 0, kShowNormal);
        ASSERT_TRUE(top);
        ASSERT_TRUE(list.Add(top));
    }

    // The file is really written, since registration looks the path up, unlike the buttons made by
    // Fill.
    std::string Doc(const std::string& name)
    {
        std::string path = folder + "\\" + name;
        EXPECT_TRUE(WriteText(path, "x"));
        return path;
    }
    std::vector<std::string> Docs(int n, const std::string& stem = "doc ")
    {
        // Path lists are counted from 1 like buttons, so the first entry is an empty filler. The
        // three-digit numbers keep the sorted order equal to the numeric one.
        std::vector<std::string> paths{std::string()};
        for (int i = 1; i <= n; ++i) {
            char name[32];
            snprintf(name, sizeof name, "%03d.zvdoc", i);
            paths.push_back(Doc(stem + name));
        }
        return paths;
    }
    // Ready-made buttons without resolution (their files need not exist).
    void Fill(int count)
    {
        for (int i = 0; i < count; ++i) {
            // Each target gets its own number, so none of these buttons is a duplicate of another.
            std::string target = "C:\\fill\\p" + std::to_string(i) + ".exe";
            ButtonRecord* b = ButtonRecord::CreateButton(false, false, kFileButton, "f", target.c_str(), nullptr,
                                                 nullptr, 0, kShowNormal);
            ASSERT_TRUE(b);
            ASSERT_TRUE(list.Add(b));
        }
    }
    std::vector<std::string> Documents() const
    {
        std::vector<std::string> out;
        // Starts at 1 to skip the unused slot. The top-menu button and those from Fill have no
        // document and show as empty strings; a missing button would show as "?".
        for (int i = 1; i < list.Size(); ++i)
            out.push_back(list.ButtonAt(i) ? list.ButtonAt(i)->document : "?");
        return out;
    }

    ButtonList list;
};

ButtonPoint At(int x)
{
    ButtonPoint p;
    p.x = x;
    return p;
}

} // namespace

TEST_F(Bulk, DroppedFilesBecomeButtonsAtTheDropPosition)
{
    Fill(3);
    ButtonColours neighbour{{10, 20, 30, 40, 50}};
    // With the top-menu button in cell 1, Fill took cells 2 to 4, so this is the second filled
    // button and the one the drop will land on.
    list.ButtonAt(3)->SetColours(neighbour);
    TestPanel panel(&list);
    std::string b = Doc("b 文書.zvdoc"), a = Doc("A 文書.zvdoc");

    EXPECT_TRUE(DropPaths(panel, At(3), {"", b, a}));
    // The files were given as b, a and come out as a, b in cells 3 and 4; the filled buttons from
    // 3 and 4 move on to 5 and 6.
    EXPECT_EQ((std::vector<std::string>{"", "", a, b, "", ""}), Documents()) << "sorted, at cell 3";
    EXPECT_EQ((std::vector<std::pair<int, int>>{{3, 2}}), panel.changes);
    EXPECT_EQ(4, panel.LastInserted());
    EXPECT_EQ(neighbour, list.ButtonAt(3)->GetColours()) << "colours of the button it lands on";
    EXPECT_EQ("A 文書.zvdoc", list.ButtonAt(3)->title);
    EXPECT_TRUE(EqualsNoCase(opener, list.ButtonAt(3)->target));

    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("ファイルからボタンを作成", boxes[0].caption);
    EXPECT_EQ("ドロップファイルのボタンを登録しますか？", boxes[0].text);
    EXPECT_EQ("ボタンを追加しました", boxes[1].caption);
    EXPECT_EQ("現在のボタンパネルに　2　個のボタンを追加しました", boxes[1].text);

    // No cell under the point: the end of the kind's group, design colours.
    boxes.clear();
    std::string c = Doc("c.zvdoc");
    EXPECT_TRUE(DropPaths(panel, At(0), {"", c}));
    // File buttons form the last group here, so the end of their group is the end of the list.
    EXPECT_EQ(c, list.ButtonAt(list.Size() - 1)->document);
    EXPECT_EQ(kGroupColours, list.ButtonAt(list.Size() - 1)->GetColours());
    EXPECT_EQ(1u, boxes.size()) << "one new button: no summary";

    // Never before the top-menu button.
    std::string d = Doc("d.zvdoc");
    // Cell 1 belongs to the top-menu button, so the new button goes to cell 2 instead.
    EXPECT_TRUE(DropPaths(panel, At(1), {"", d}));
    EXPECT_TRUE(list.HasTopMenuButton());
    EXPECT_EQ(d, list.ButtonAt(2)->document);

    // Answered No: nothing happens.
    answers = {false};
    EXPECT_FALSE(DropPaths(panel, At(2), {"", Doc("e.zvdoc")}));
    // Eight buttons and the unused slot: the top menu, three from Fill, then a, b, c and d. The
    // refused file is not among them.
    EXPECT_EQ(9, list.Size());
}

namespace {

// A window procedure is a plain function that receives no panel, so the target reaches it through
// this variable. Only one DropWindow can therefore be in use at a time.
PanelArraySink* g_dropTarget = nullptr;

LRESULT CALLBACK DropWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DROPFILES) {
        // The names are read first, because DragFinish frees the memory block and the handle is
        // worthless afterwards.
        DropFiles(*g_dropTarget, (void*)wParam);
        DragFinish((HDROP)wParam);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The memory block the shell hands a window on a drop.
HGLOBAL MakeDrop(const std::vector<std::wstring>& paths, POINT at)
{
    std::wstring names;
    for (const std::wstring& path : paths)
        names += path + L'\0';
    // Each name ends with a null and the list with one more; without it a reader would run on past
    // the last name.
    names += L'\0';
    // GHND gives zeroed memory, so the DROPFILES fields not set below are 0. The block is not
    // freed here: the window procedure does it with DragFinish once the message is handled.
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
    DROPFILES* drop = (DROPFILES*)GlobalLock(memory);
    // The offset from the start of the block to the first name, which follows directly after the
    // structure.
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = at;
    drop->fWide = TRUE;
    memcpy(drop + 1, names.data(), names.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    return memory;
}

// For names that cp932 can hold. Other names must use the wide form above, as the trip through a
// narrow string would lose them.
HGLOBAL MakeDrop(const std::vector<std::string>& paths, POINT at)
{
    std::vector<std::wstring> wide;
    for (const std::string& path : paths)
        wide.push_back(fw::Wide(path));
    return MakeDrop(wide, at);
}

// A window that hands its drops to the panel, for the test's lifetime.
class DropWindow {
public:
    explicit DropWindow(PanelArraySink& panel)
    {
        g_dropTarget = &panel;
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DropWindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ZvBulkDropTest";
        RegisterClassW(&wc);
        hwnd = CreateWindowExW(WS_EX_ACCEPTFILES, wc.lpszClassName, L"drop", WS_POPUP | WS_VISIBLE, 0, 0, 200,
                               200, nullptr, nullptr, wc.hInstance, nullptr);
    }
    ~DropWindow()
    {
        // The order matters: a window class cannot be unregistered while a window of it still
        // exists.
        DestroyWindow(hwnd);
        UnregisterClassW(L"ZvBulkDropTest", GetModuleHandleW(nullptr));
    }
    HWND hwnd = nullptr;
};

} // namespace

TEST_F(Bulk, RealDropMessageRegistersItsFiles)
{
    Fill(2);
    TestPanel panel(&list);
    // Declared after the panel, so it is destroyed before it and no drop can reach a panel that is
    // gone.
    DropWindow window(panel);
    ASSERT_TRUE(window.hwnd);
    std::string one = Doc("落とした ファイル.zvdoc"), two = Doc("two.zvdoc");
    // The window belongs to this thread, so SendMessageW runs its procedure directly and the
    // buttons are in the list when it returns.
    SendMessageW(window.hwnd, WM_DROPFILES, (WPARAM)MakeDrop({two, one}, POINT{2, 0}), 0);

    // Sorted as a list box sorts: "two" before the double-byte name.
    EXPECT_EQ((std::vector<std::string>{"", two, one, "", ""}), Documents());
}

// A dropped name that cp932 cannot hold comes as its short name; one that
// has none (gone by now) is refused by name once the user has taken the
// drop, never before, and never as a button with "?" in it.
TEST_F(Bulk, DroppedNamesWithoutCp932Form)
{
    TestPanel panel(&list);
    DropWindow window(panel);
    ASSERT_TRUE(window.hwnd);
    // A hex escape takes in every hex digit that follows it, so the character after each one here
    // has to be something else, such as a space, a dot or a backslash.
    const std::wstring there = fw::Wide(folder) + L"\\caf\x00e9 \xd55c\xad6d.zvdoc";
    HANDLE file = CreateFileW(there.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    CloseHandle(file);
    std::string shortForm;
    // Volumes can be set up without short names; the file then has no cp932 form at all and the
    // rest could not hold.
    if (!fw::NarrowPath(there, shortForm))
        GTEST_SKIP() << "no short names on this volume";
    // This file is never created, so there is no short name to find for it.
    const std::wstring gone = fw::Wide(folder) + L"\\gone \x00e9.zvdoc";

    answers = {false};
    SendMessageW(window.hwnd, WM_DROPFILES, (WPARAM)MakeDrop({gone}, POINT{0, 0}), 0);
    ASSERT_EQ(1u, boxes.size()) << "declined: no word about the name";

    boxes.clear();
    answers.clear();
    SendMessageW(window.hwnd, WM_DROPFILES, (WPARAM)MakeDrop({gone, there}, POINT{0, 0}), 0);
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("ドロップファイルのボタンを登録しますか？", boxes[0].text);
    EXPECT_EQ("ボタンの登録／実行はできません", boxes[1].caption);
    // The message may show "?" for the lost character, because it is only read by the user; a
    // button's path must not.
    EXPECT_EQ("\"" + folder + "\\gone ?.zvdoc\"\n\nこのファイル／あるいはパネルは、実行できません。", boxes[1].text);
    // The unused slot, the top-menu button and the one file that exists; the missing one does not
    // stop the other.
    ASSERT_EQ(3, list.Size());
    const ButtonRecord* b = list.ButtonAt(2);
    ASSERT_TRUE(b);
    EXPECT_EQ(std::string::npos, (b->title + b->target + b->document).find('?'));
    wchar_t full[MAX_PATH] = {};
    // The button holds the short name, so it is expanded to the long one before comparing, and
    // case is ignored as Windows does with file names.
    ASSERT_TRUE(GetLongPathNameW(fw::Wide(b->document).c_str(), full, MAX_PATH)) << b->document;
    EXPECT_EQ(0, _wcsicmp(there.c_str(), full));
    DeleteFileW(there.c_str());
}

TEST_F(Bulk, FullPanelTakesNoMore)
{
    // 178 and the top-menu button make 179, the most a panel takes; with the unused slot that is
    // the limit of 180. The user is still asked about the drop first, so the refusal is the second
    // box.
    Fill(178);
    TestPanel panel(&list);
    EXPECT_FALSE(DropPaths(panel, At(0), {"", Doc("x.zvdoc")}));
    EXPECT_EQ(kButtonSlotLimit, list.Size());
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("ボタンを追加できません", boxes[1].caption);
    EXPECT_EQ("現在のボタンパネルには　\n\n178　個のユーザーボタンがあります。\n\nこれ以上のボタンは追加できません。",
              boxes[1].text);
}

TEST_F(Bulk, FillingUpAsksAtFiftiesAndStopsAt179)
{
    // With the top-menu button the panel already has 150, so the question comes before the first
    // new button. Then 179 - 150 = 29 of the 40 files fit, and the other 11 are left out without a
    // box of their own.
    Fill(149);
    TestPanel panel(&list);
    std::vector<std::string> paths = Docs(40);
    EXPECT_TRUE(AddButtons(panel, nullptr, &paths, nullptr, false, true));
    EXPECT_EQ(kButtonSlotLimit, list.Size());
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(BoxKind::YesNo, boxes[0].kind);
    EXPECT_EQ("ボタンの数が  150  になりました。\r\nボタンの登録を続けますか？", boxes[0].text);
    EXPECT_EQ("現在のボタンパネルに　29　個のボタンを追加しました", boxes[1].text);
}

TEST_F(Bulk, DroppingMoreThan178AsksAndTakesTheFirst178)
{
    TestPanel panel(&list);
    std::vector<std::string> paths = Docs(200, "多 ");
    answers = {true, true, true, true, false};   // register, 178, 50, 100, 150: stop
    EXPECT_TRUE(DropPaths(panel, At(0), paths));
    // In order: the drop, the limit of 178, the questions at 50, 100 and 150, and the summary,
    // which appears although the user stopped.
    ASSERT_EQ(6u, boxes.size());
    EXPECT_EQ(0u, boxes[1].text.find("ファイルのボタンは、１度に最大１７８個まで作成できます。"));
    EXPECT_EQ("ボタンの数が  50  になりました。\r\nボタンの登録を続けますか？", boxes[2].text);
    EXPECT_EQ("ボタンの数が  150  になりました。\r\nボタンの登録を続けますか？", boxes[4].text);
    // The question at 150 counts the top-menu button too, so only 149 of the 150 are new.
    EXPECT_EQ("現在のボタンパネルに　149　個のボタンを追加しました", boxes[5].text);
    EXPECT_EQ(151, list.Size());

    // Again, all the way: only 29 of the first 178 are new.
    boxes.clear();
    answers.clear();
    EXPECT_TRUE(DropPaths(panel, At(0), paths));
    // The first 178 files include the 149 already there, which leaves 29, and 150 + 29 = 179
    // buttons.
    EXPECT_EQ(kButtonSlotLimit, list.Size());
    EXPECT_EQ("現在のボタンパネルに　29　個のボタンを追加しました", boxes.back().text);
}

TEST_F(Bulk, DuplicatesAreDroppedWithTheirMessages)
{
    TestPanel panel(&list);
    std::string doc = Doc("同じ.zvdoc");
    ASSERT_TRUE(AddOnePath(panel, nullptr, doc));
    EXPECT_TRUE(boxes.empty());

    // A drop reports nothing per duplicate, only that nothing was added.
    EXPECT_FALSE(DropPaths(panel, At(0), {"", doc}));
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("ボタンを追加できません", boxes[1].caption);
    EXPECT_EQ(0u, boxes[1].text.find("選択されたアイテムはすべて存在しています。"));
    // Checks that the text ends with this sentence: its last occurrence starts exactly its own
    // length before the end.
    EXPECT_EQ(boxes[1].text.size() - strlen("ボタンを追加できません。"), boxes[1].text.rfind("ボタンを追加できません。"));

    // One path with tell: the duplicate message itself.
    boxes.clear();
    // The same path in lower case is still a duplicate, so the comparison ignores case.
    EXPECT_FALSE(AddOnePath(panel, nullptr, LowerAscii(doc)));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("既存のボタンと重複しています。", boxes[0].caption);

    // A panel never takes a button that opens itself, nor a second top menu.
    boxes.clear();
    ButtonList records;
    records.Add(ButtonRecord::CreateButton(true, false, kMenuButton, kTopMenuTitle, kTopMenuTitle, nullptr,
                                       nullptr, 0, kShowNormal));
    EXPECT_FALSE(AddButtons(panel, nullptr, nullptr, &records, true, false));
    // Only the unused slot is left: the refused record is taken out of the given list as well, not
    // handed back.
    EXPECT_EQ(1, records.Size());
    EXPECT_EQ(3, list.Size());
}

TEST_F(Bulk, RecordsAreMovedIntoTheirKindsGroup)
{
    Fill(2);
    TestPanel panel(&list);
    ButtonList records;
    records.Add(ButtonRecord::CreateButton(false, false, kFileButton, "copy", "C:\\copy\\x.exe", nullptr, nullptr,
                                       0, kShowNormal));
    ButtonPoint at = At(2);
    // The records come as ready-made buttons, so the target need not exist on the disk.
    EXPECT_TRUE(AddButtons(panel, &at, nullptr, &records, true, false));
    EXPECT_EQ(1, records.Size()) << "the given list is emptied";
    EXPECT_EQ("copy", list.ButtonAt(2)->title);
    EXPECT_TRUE(AddMenuButton(panel, "ボタン検索"));
    // The position is given by the kind alone: the new menu button takes cell 2 and moves "copy"
    // on to cell 3.
    EXPECT_EQ("ボタン検索", list.ButtonAt(2)->title) << "menu buttons come before file buttons";
    EXPECT_FALSE(AddMenuButton(panel, "ボタン検索"));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("既存のボタンと重複しています。", boxes[0].caption);
}

// What becomes of each standard button depends on the icons the system has
// (Wine's Explorer.exe has none): every program found is a button in table
// order or left out, and the user, who asked for none of them, sees no box.
TEST_F(Bulk, StandardButtons)
{
    ButtonList fresh;
    int added = StandardButtons(fresh, 20);
    // The first two, the root of the Windows drive and the Windows folder, do not depend on any
    // program being found.
    ASSERT_GE(added, 2);
    EXPECT_EQ(added, fresh.ButtonCount());
    EXPECT_EQ(WindowsFolder.substr(0, 3), fresh.ButtonAt(1)->title);
    EXPECT_EQ(WindowsFolder.substr(0, 3), fresh.ButtonAt(1)->document);
    EXPECT_EQ(FileNamePart(WindowsFolder), fresh.ButtonAt(2)->title);
    struct Row {
        const char* title;
        const char* program;
    } rows[] = {{"エクスプローラー", "Explorer.exe"}, {"メモ帳", "Notepad.exe"}, {"ワードパッド", "Write.exe"}};
    // Walks the buttons from the third on and moves ahead only when a title matches its row.
    // Ending one past the last button proves that each was matched in table order: with Notepad
    // alone there are 3 buttons and next ends at 4.
    int next = 3;
    for (const Row& row : rows) {
        std::string path = FindInSystemFolders(row.program);
        if (path.empty())
            continue;
        if (next <= fresh.ButtonCount() && fresh.ButtonAt(next)->title == row.title) {
            EXPECT_EQ("", fresh.ButtonAt(next)->document);
            ++next;
        }
    }
    // The text after << is evaluated only when the check fails, so boxes[0] is not touched while
    // the list is empty.
    EXPECT_TRUE(boxes.empty()) << boxes[0].text;
    EXPECT_EQ(fresh.ButtonCount() + 1, next);

    ButtonList few;
    boxes.clear();
    EXPECT_EQ(2, StandardButtons(few, 0)) << "no programs when none are asked for";
}

TEST_F(Bulk, CollectFilesListsVisibleEntriesSorted)
{
    std::string b = Doc("B.txt"), a = Doc("a.TXT");
    Doc("lib.dll");
    ASSERT_TRUE(CopyRecorder(folder + "\\RUNDLL32.EXE"));
    std::string hidden = Doc("hidden.txt");
    SetFileAttributesW(fw::Wide(hidden).c_str(), FILE_ATTRIBUTE_HIDDEN);
    // In cp932 the second byte of 表 is 0x5C, the same as a backslash, so path code that goes byte
    // by byte would split this name.
    CreateDirectoryW(fw::Wide(folder + "\\Sub 表").c_str(), nullptr);

    std::vector<std::string> out;
    ASSERT_TRUE(CollectFiles(&out, 2000, {"", folder}, {"", "*"}));
    std::string f = folder + "\\";
    // Names come back in lower case and a subfolder counts as an entry. The hidden file is left
    // out without a word, while the two refused programs each get a box.
    EXPECT_EQ((std::vector<std::string>{"", f + "a.txt", f + "b.txt", f + "sub 表"}), out);
    ASSERT_EQ(2u, boxes.size()) << "the dll and the helper program";

    boxes.clear();
    // The pattern is an extension without its dot and matches a.TXT in spite of the case. The
    // result of the call before is replaced, not added to.
    ASSERT_TRUE(CollectFiles(&out, 2000, {"", folder}, {"", "txt"}));
    EXPECT_EQ((std::vector<std::string>{"", f + "a.txt", f + "b.txt"}), out);

    boxes.clear();
    ASSERT_TRUE(CollectFiles(&out, 1, {"", folder}, {"", "txt"}));
    // The unused first entry and the one file the limit allows. Reaching the limit still counts as
    // success, so the caller keeps what was found.
    EXPECT_EQ(2u, out.size());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("フォルダ\n\n" + folder + "  で\n\nファイル数が  1  を越えました。\n\nファイル抽出を中止します。",
              boxes[0].text);

    // A list with nothing but its unused first entry is empty, so without a folder or without a
    // pattern the call fails.
    EXPECT_FALSE(CollectFiles(&out, 10, {""}, {"", "*"}));
    EXPECT_FALSE(CollectFiles(&out, 10, {"", folder}, {""}));
}
