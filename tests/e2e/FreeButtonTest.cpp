// Free buttons on the desktop, seen from outside: the shaped windows the
// program shows for its free buttons, where they stand, what a double click,
// a drag and dropped files do with them, and what the settings file keeps of
// them for the next run.
#include "e2e/Driver.h"

#include <algorithm>

namespace e2e {
namespace {

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t from = 0, comma;
    while ((comma = line.find(',', from)) != std::string::npos) {
        fields.push_back(line.substr(from, comma - from));
        from = comma + 1;
    }
    return fields;
}

class FreeButtons : public LauncherTest {
protected:
    std::string Dir() { return folder_.PathCp932() + "\\"; }

    // Panel A (one column at the left of the screen) and the free buttons.
    void SetUp(const std::vector<std::string>& freeLines)
    {
        for (const char* name : {"rec1.exe", "rec2.exe"})
            ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", name));
        ASSERT_TRUE(folder_.Write("A.ixx", PanelFileText("A", {ButtonLine(2, "rec1", Dir() + "rec1.exe"),
                                                                ButtonLine(2, "rec2", Dir() + "rec2.exe")})));
        std::string outsw = "[OUTSW]\r\n";
        for (const std::string& line : freeLines)
            outsw += line + "\r\n";
        ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText({"A.ixx"}, outsw + "\r\n")));
    }

    bool StartToPanel()
    {
        frame = StartAndWaitFrame(&process);
        if (!frame)
            return false;
        panel = WaitForPanel(process->Id(), "A");
        return panel && cells.Measure(panel);
    }

    // The visible free button windows, in no particular order.
    std::vector<HWND> Shown(const Process& p)
    {
        std::vector<HWND> shown;
        for (HWND w : ProcessWindows(p.Id(), kFreeClass))
            if (IsWindowVisible(w))
                shown.push_back(w);
        return shown;
    }
    HWND WaitForFreeButtons(size_t count, const Process& p)
    {
        std::vector<HWND> shown;
        WaitFor([&] { return (shown = Shown(p)).size() == count; });
        return shown.size() == count ? shown[0] : nullptr;
    }

    std::vector<std::string> FreeLines() { return Section(SettingsLines(), "[OUTSW]"); }
    // The settings file holds two free buttons, each line of a free button's
    // thirty fields.
    bool TwoFreeButtons(std::vector<std::string>* first, std::vector<std::string>* second)
    {
        const std::vector<std::string> lines = FreeLines();
        if (lines.size() != 2)
            return false;
        *first = Fields(lines[0]);
        *second = Fields(lines[1]);
        return first->size() == 30 && second->size() == 30;
    }

    static POINT Centre(HWND w)
    {
        RECT r = WindowRectOf(w);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    // The pointer at p and resting there (the program may be moving it
    // back to a pressed point just then).
    static void MoveTo(POINT p)
    {
        for (int round = 0; round < 3; ++round) {
            Sleep(200);
            MovePointer(p.x, p.y);
            WaitFor([&] {
                POINT now{};
                return GetCursorPos(&now) && now.x == p.x && now.y == p.y;
            }, 1000);
        }
    }

    static void DoubleClick(POINT p)
    {
        ClickStill(p.x, p.y);
        Sleep(60);
        SendMouseButton(true);
        Sleep(30);
        SendMouseButton(false);
    }

    HWND frame = nullptr, panel = nullptr;
    Process* process = nullptr;
    PanelCells cells;
};

// A free button of the settings file stands where its relative place says,
// in its colours; a double click starts its program; after a restart it is
// at the same place and the file holds the same line.
TEST_F(FreeButtons, ShowsInItsColoursRunsAndKeepsItsPlace)
{
    // Text, large (180 x 60), rounded, at 3125/10000 and 3922/10000 of the
    // work area: (400, 400) on 1280 x 1024.
    const std::string line = FreeLine(2, "rec1", Dir() + "rec1.exe", "2,2,3,1,1,0", 3125, 3922);
    ASSERT_NO_FATAL_FAILURE(SetUp({line}));
    ASSERT_TRUE(StartToPanel());
    HWND free = WaitForFreeButtons(1, *process);
    ASSERT_TRUE(free) << "the free button did not show";
    const RECT placed = WindowRectOf(free);
    EXPECT_EQ(180, placed.right - placed.left) << Describe(placed);
    EXPECT_EQ(60, placed.bottom - placed.top) << Describe(placed);
    Shot shot;
    RECT face{};
    ASSERT_TRUE(WaitForColour(free, kFreeFace, &shot, &face)) << "no pixel of the face colour";
    EXPECT_GT(face.right - face.left, 150) << Describe(face);
    RECT text{};
    EXPECT_TRUE(shot.Bounds(kFreeText, &text)) << "the caption in its own colour";
    SaveNamedScreenshot("free-button");

    DoubleClick(Centre(free));
    std::vector<std::pair<std::string, std::string>> record;
    EXPECT_TRUE(WaitFor([&] { return ReadRecord(folder_.FileW("rec1.exe"), &record); })) << "rec1 did not start";

    ASSERT_TRUE(CloseAndWait(frame, *process));
    std::vector<std::string> lines = FreeLines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(Fields(line), Fields(lines[0]));

    Process* again = nullptr;
    HWND frame2 = StartAndWaitFrame(&again);
    ASSERT_TRUE(frame2);
    HWND free2 = WaitForFreeButtons(1, *again);
    ASSERT_TRUE(free2);
    EXPECT_EQ(Describe(placed), Describe(WindowRectOf(free2)));
    ASSERT_TRUE(CloseAndWait(frame2, *again));
}

// "フリーボタン作成" of a button's menu and "このパネルの　フリーボタン作成" of
// the main menu make free buttons where the pointer is; the main menu's
// item then refuses a second one for the panel, also after a restart, when
// the free button is back on the desktop.
TEST_F(FreeButtons, MadeFromTheButtonMenuAndTheMainMenu)
{
    ASSERT_NO_FATAL_FAILURE(SetUp({}));
    ASSERT_TRUE(StartToPanel());
    const POINT away{700, 500};
    POINT p = cells.Centre(2);
    ClickStill(p.x, p.y, true);
    ASSERT_TRUE(WaitForPopupMenu(process->Id()));
    MoveTo(away);
    PressKeys({'E'});
    HWND fromButton = WaitForFreeButtons(1, *process);
    ASSERT_TRUE(fromButton) << "no free button for rec1";
    const RECT made = WindowRectOf(fromButton);
    EXPECT_TRUE(PtInRect(&made, away)) << Describe(made);
    Shot shot;
    RECT face{};
    EXPECT_TRUE(WaitForColour(fromButton, kCellMark, &shot, &face)) << "the button's own face colour";

    // The main menu from the keyboard (Enter on the panel): the top-menu
    // button puts the pointer on itself before its menu opens, and the
    // panel's free button is made there, over it; the empty cell at the
    // bottom stays free to click.
    auto mainMenu = [&] {
        POINT empty = cells.Centre(4);
        ClickStill(empty.x, empty.y);
        PressKeys({VK_RETURN});
        return WaitForPopupMenu(process->Id());
    };
    ASSERT_TRUE(mainMenu());
    PressKeys({'S'});
    ASSERT_TRUE(WaitForFreeButtons(2, *process)) << "no free button for the panel";
    ASSERT_TRUE(mainMenu());
    PressKeys({'S'});
    Sleep(500);
    EXPECT_EQ(2u, Shown(*process).size()) << "the greyed item made another one";
    PressKeys({VK_ESCAPE});
    ASSERT_TRUE(WaitForNoPopupMenu(process->Id()));
    SaveNamedScreenshot("free-buttons-made");
    ASSERT_TRUE(CloseAndWait(frame, *process));

    std::vector<std::string> first, second;
    ASSERT_TRUE(TwoFreeButtons(&first, &second)) << FreeLines().size() << " free buttons";
    EXPECT_EQ(Dir() + "rec1.exe", first[2]);
    EXPECT_EQ(std::to_string((unsigned long)kCellMark), first[27]) << "free colours from the button's";
    EXPECT_EQ("1", second[0]);
    EXPECT_EQ("A.ixx", second[2]);

    ASSERT_TRUE(StartToPanel());
    ASSERT_TRUE(WaitForFreeButtons(2, *process)) << "both free buttons come back";
    ASSERT_TRUE(mainMenu());
    PressKeys({'S'});
    Sleep(500);
    EXPECT_EQ(2u, Shown(*process).size());
    PressKeys({VK_ESCAPE});
    ASSERT_TRUE(WaitForNoPopupMenu(process->Id()));
    ASSERT_TRUE(CloseAndWait(frame, *process));
}

// A file dropped on a free button becomes a second one beside it, in its
// look, 20 pixels right and down.
TEST_F(FreeButtons, DroppedFileBecomesASecondFreeButtonBesideIt)
{
    // Icon beside text, middle size (150 x 40), stretched 1.5 times: 225 x 40.
    ASSERT_NO_FATAL_FAILURE(SetUp({FreeLine(2, "rec1", Dir() + "rec1.exe", "3,1,2,0,2,2", 5000, 3922)}));
    ASSERT_TRUE(StartToPanel());
    HWND first = WaitForFreeButtons(1, *process);
    ASSERT_TRUE(first);
    const RECT r1 = WindowRectOf(first);
    EXPECT_EQ(225, r1.right - r1.left) << Describe(r1);
    ASSERT_TRUE(DropFiles(first, {folder_.FileW("rec2.exe")}, POINT{20, 20}));
    MessageBoxSeen box;
    ASSERT_TRUE(AnswerBox(process->Id(), IDYES, &box));
    EXPECT_EQ("ドロップファイルのボタンを登録しますか？", box.text);
    ASSERT_TRUE(WaitForFreeButtons(2, *process)) << "no second free button";
    HWND second = nullptr;
    for (HWND w : Shown(*process))
        if (w != first)
            second = w;
    ASSERT_TRUE(second);
    RECT expected = r1;
    OffsetRect(&expected, 20, 20);
    EXPECT_EQ(Describe(expected), Describe(WindowRectOf(second)));
    SaveNamedScreenshot("free-button-dropped");
    ASSERT_TRUE(CloseAndWait(frame, *process));

    std::vector<std::string> lines = FreeLines();
    ASSERT_EQ(2u, lines.size());
    std::vector<std::string> made = Fields(lines[1]);
    ASSERT_EQ(30u, made.size());
    EXPECT_EQ(Dir() + "rec2.exe", made[2]);
    EXPECT_EQ("3,1,2,0,2,2", made[19] + "," + made[20] + "," + made[21] + "," + made[22] + "," + made[23] + "," +
                                 made[24]);
}

// Dragged to an empty place, a free button moves there (on the grid of 10
// pixels); dragged onto a panel, the panel registers its button and the free
// button stays where it was.
TEST_F(FreeButtons, DraggedToMoveOrOntoAPanel)
{
    ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "rec3.exe"));
    ASSERT_NO_FATAL_FAILURE(SetUp({FreeLine(2, "rec3", Dir() + "rec3.exe", "2,2,3,1,1,0", 5000, 3922)}));
    ASSERT_TRUE(StartToPanel());
    HWND free = WaitForFreeButtons(1, *process);
    ASSERT_TRUE(free);
    const RECT start = WindowRectOf(free);
    const POINT grab{start.left + 23, start.top + 17};
    Drag(grab, POINT{grab.x + 104, grab.y + 203}, 12, 40, 150);
    RECT moved{};
    EXPECT_TRUE(WaitFor([&] {
        moved = WindowRectOf(free);
        return moved.left != start.left;
    })) << "the drag did not move it";
    EXPECT_EQ(0, moved.left % 10) << Describe(moved);
    EXPECT_EQ(0, moved.top % 10) << Describe(moved);
    EXPECT_LE(std::abs(moved.left - (start.left + 104)), 5) << Describe(moved);
    EXPECT_LE(std::abs(moved.top - (start.top + 203)), 5) << Describe(moved);

    const POINT from = Centre(free);
    // Small steps: a first step that leaves the button is no drag.
    Drag(from, cells.Centre(4), 60, 10, 150);
    std::vector<std::vector<std::string>> buttons;
    EXPECT_TRUE(WaitFor([&] {
        std::string bytes;
        buttons = folder_.Read("A.ixx", &bytes) ? PanelButtons(bytes) : buttons;
        return buttons.size() == 4;
    })) << "the panel did not register the free button";
    ASSERT_EQ(4u, buttons.size());
    EXPECT_EQ("rec3", buttons[3][1]);
    EXPECT_EQ(Dir() + "rec3.exe", buttons[3][2]);
    EXPECT_TRUE(WaitFor([&] { return Describe(WindowRectOf(free)) == Describe(moved); }))
        << "back at " << Describe(moved) << ", not at " << Describe(WindowRectOf(free));
    EXPECT_EQ(nullptr, FindMessageBox(process->Id()));
    ASSERT_TRUE(CloseAndWait(frame, *process));
}

// Replacing a free button by a copied button gives it the copied content;
// it keeps its window, its look, its place and its own colours. Deleting
// it removes it.
TEST_F(FreeButtons, ReplacedKeepsItsWindowLookAndPlaceDeletedGoes)
{
    ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "rec3.exe"));
    const std::string line = FreeLine(2, "rec3", Dir() + "rec3.exe", "1,1,4,2,2,2", 5000, 3922);
    ASSERT_NO_FATAL_FAILURE(SetUp({line}));
    ASSERT_TRUE(StartToPanel());
    HWND free = WaitForFreeButtons(1, *process);
    ASSERT_TRUE(free);
    const RECT before = WindowRectOf(free);
    POINT p = cells.Centre(2);
    ClickStill(p.x, p.y, true);
    ASSERT_TRUE(WaitForPopupMenu(process->Id()));
    PressKeys({'C'});
    ASSERT_TRUE(WaitForNoPopupMenu(process->Id()));
    p = Centre(free);
    ClickStill(p.x, p.y, true);
    ASSERT_TRUE(WaitForPopupMenu(process->Id())) << "no button menu on the free button";
    PressKeys({'L'});
    MessageBoxSeen box;
    ASSERT_TRUE(AnswerBox(process->Id(), IDYES, &box));
    EXPECT_EQ("\"rec3\"\n\n選択されているボタンをコピー済みのボタンに置換しますか？", box.text);
    Sleep(300);
    EXPECT_TRUE(IsWindow(free) && IsWindowVisible(free)) << "the same window shows the new content";
    EXPECT_EQ(Describe(before), Describe(WindowRectOf(free)));
    ASSERT_TRUE(CloseAndWait(frame, *process));

    std::vector<std::string> lines = FreeLines();
    ASSERT_EQ(1u, lines.size());
    std::vector<std::string> was = Fields(line), now = Fields(lines[0]);
    ASSERT_EQ(30u, now.size());
    EXPECT_EQ("rec1", now[1]);
    EXPECT_EQ(Dir() + "rec1.exe", now[2]);
    for (size_t f = 19; f <= 28; ++f)
        EXPECT_EQ(was[f], now[f]) << "free-button field " << f;

    // Deleted from its menu, after the question, it is gone for good.
    ASSERT_TRUE(StartToPanel());
    free = WaitForFreeButtons(1, *process);
    ASSERT_TRUE(free);
    p = Centre(free);
    ClickStill(p.x, p.y, true);
    ASSERT_TRUE(WaitForPopupMenu(process->Id()));
    PressKeys({'D'});
    ASSERT_TRUE(AnswerBox(process->Id(), IDYES, &box));
    EXPECT_EQ("\"rec1\"\n\n選択されているボタンを削除しますか？", box.text);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(free); })) << "the window stays";
    ASSERT_TRUE(CloseAndWait(frame, *process));
    EXPECT_TRUE(FreeLines().empty());
}

// The free-button design dialog, seen from outside: opened from a free
// button's menu, its lists and palette compose a look on its sample, and
// its apply commands hand that look (or one property of it) to the free
// button it works for or, after a question, to every free button.
class FreeButtonDesign : public FreeButtons {
protected:
    // Two free buttons side by side near the top of the screen, clear of
    // panel A: rec1 a large rounded text button at (400, 50), rec2 an extra
    // large rectangle with other frame, relief and font at (700, 50).
    void SetUpTwo()
    {
        ASSERT_NO_FATAL_FAILURE(SetUp({FirstLine(), SecondLine()}));
        ASSERT_TRUE(StartToPanel());
        ASSERT_TRUE(FindBoth(*process));
    }
    std::string FirstLine() { return FreeLine(2, "rec1", Dir() + "rec1.exe", "2,2,3,1,1,0", 3125, 488); }
    std::string SecondLine() { return FreeLine(2, "rec2", Dir() + "rec2.exe", "0,3,2,2,2,0", 5469, 488); }

    bool FindBoth(const Process& p)
    {
        if (!WaitForFreeButtons(2, p))
            return false;
        std::vector<HWND> shown = Shown(p);
        std::sort(shown.begin(), shown.end(),
                  [](HWND a, HWND b) { return WindowRectOf(a).left < WindowRectOf(b).left; });
        one = shown[0];
        other = shown[1];
        return true;
    }

    // The dialog from the free button's menu ("◆ フリーボタンのデザイン設定").
    HWND OpenDesign(HWND free)
    {
        const POINT p = Centre(free);
        ClickStill(p.x, p.y, true);
        if (!WaitForPopupMenu(process->Id()))
            return nullptr;
        PressKeys({'S'});
        return WaitForWindow(process->Id(), L"#32770", L"フリーボタンのデザイン設定", kWaitTimeoutMs);
    }

    // A click on a visible item of one of the dialog's lists.
    static bool ChooseItem(HWND dialog, int listId, int index)
    {
        HWND list = GetDlgItem(dialog, listId);
        if (!list)
            return false;
        const int height = (int)SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
        const int top = (int)SendMessageW(list, LB_GETTOPINDEX, 0, 0);
        POINT at{8, (index - top) * height + height / 2};
        ClientToScreen(list, &at);
        ClickStill(at.x, at.y);
        return WaitFor([&] { return (int)SendMessageW(list, LB_GETCURSEL, 0, 0) == index; }, 3000);
    }

    // A "●" button's menu: item 1 the free button the dialog works for,
    // item 2 every free button.
    bool ApplyMenu(HWND dialog, int buttonId, WORD item)
    {
        if (!ClickButton(dialog, buttonId) || !WaitForPopupMenu(process->Id()))
            return false;
        PressKeys({item});
        return WaitForNoPopupMenu(process->Id());
    }

    // The colour picker among the dialog's children: the pane as wide as
    // its 4096 cells (the other pane is the preview).
    static HWND Picker(HWND dialog)
    {
        for (HWND child = FindWindowExW(dialog, nullptr, L"ZentrovaChildPane", nullptr); child;
             child = FindWindowExW(dialog, child, L"ZentrovaChildPane", nullptr)) {
            RECT r{};
            GetClientRect(child, &r);
            if (r.right == 197 && r.bottom == 197)
                return child;
        }
        return nullptr;
    }

    // Closing hides the dialog's window (the next opening shows it again).
    static bool Closed(HWND dialog) { return !IsWindowVisible(dialog); }

    static SIZE SizeOf(HWND w)
    {
        const RECT r = WindowRectOf(w);
        return SIZE{r.right - r.left, r.bottom - r.top};
    }
    static bool SizeIs(HWND w, int cx, int cy)
    {
        const SIZE s = SizeOf(w);
        return s.cx == cx && s.cy == cy;
    }
    // The face colour fills the button's width on the screen.
    static bool ShowsFace(HWND w, COLORREF face)
    {
        Shot shot;
        RECT r{};
        return WaitForColour(w, face, &shot, &r) && r.right - r.left > shot.Width() - 20;
    }

    static std::string Styles(const std::vector<std::string>& fields)
    {
        std::string s;
        for (size_t f = 19; f <= 24 && f < fields.size(); ++f)
            s += (s.empty() ? "" : ",") + fields[f];
        return s;
    }

    HWND one = nullptr, other = nullptr;
};

TEST_F(FreeButtonDesign, OnePropertyGoesToEveryFreeButtonAfterTheQuestion)
{
    ASSERT_NO_FATAL_FAILURE(SetUpTwo());
    EXPECT_TRUE(SizeIs(one, 180, 60));
    EXPECT_TRUE(SizeIs(other, 220, 80));
    HWND dialog = OpenDesign(one);
    ASSERT_TRUE(dialog) << "no design dialog";
    // The lists show the look of the free button it was opened for.
    EXPECT_EQ(2, (int)SendDlgItemMessageW(dialog, 1003, LB_GETCURSEL, 0, 0));
    EXPECT_EQ(2, (int)SendDlgItemMessageW(dialog, 1000, LB_GETCURSEL, 0, 0));
    EXPECT_EQ(2, (int)SendDlgItemMessageW(dialog, 1005, LB_GETCURSEL, 0, 0)) << "font step 3 is ふつう";
    // Its controls paint after it shows.
    Sleep(500);
    SaveNamedScreenshot("free-design-dialog");

    // "文字　小" goes to the sample only.
    ASSERT_TRUE(ChooseItem(dialog, 1003, 0));
    Sleep(300);
    EXPECT_TRUE(SizeIs(one, 180, 60)) << "the free button changed before anything was applied";

    // The size list's "●", "すべての　フリーボタン　に適用", OK.
    ASSERT_TRUE(ApplyMenu(dialog, 1019, '2'));
    MessageBoxSeen box;
    ASSERT_TRUE(AnswerBox(process->Id(), IDOK, &box));
    EXPECT_EQ("選択したプロパティの設定状態だけを、\n\n★すべての★　フリーボタンに適用します。\n\nよろしいですか",
              box.text);
    EXPECT_EQ("すべてのフリーボタンに同じ設定を適用する", box.caption);
    EXPECT_TRUE(WaitFor([&] { return SizeIs(one, 120, 30) && SizeIs(other, 120, 30); }))
        << "sizes " << SizeOf(one).cx << "x" << SizeOf(one).cy << ", " << SizeOf(other).cx << "x"
        << SizeOf(other).cy;
    ASSERT_TRUE(ClickButton(dialog, IDOK));
    EXPECT_TRUE(WaitFor([&] { return Closed(dialog); })) << "閉じる did not close it";
    EXPECT_TRUE(ShowsFace(one, kFreeFace));
    EXPECT_TRUE(ShowsFace(other, kFreeFace));
    SaveNamedScreenshot("free-design-applied-to-all");

    ASSERT_TRUE(CloseAndWait(frame, *process));
    std::vector<std::string> first, second;
    ASSERT_TRUE(TwoFreeButtons(&first, &second)) << FreeLines().size() << " free buttons";
    EXPECT_EQ("2,0,3,1,1,0", Styles(first));
    EXPECT_EQ("0,0,2,2,2,0", Styles(second)) << "only the size kind changes";
    for (const auto* fields : {&first, &second}) {
        EXPECT_EQ(std::to_string((unsigned long)kFreeFace), (*fields)[27]);
        EXPECT_EQ(std::to_string((unsigned long)kFreeText), (*fields)[28]);
    }

    ASSERT_TRUE(StartToPanel());
    ASSERT_TRUE(FindBoth(*process));
    EXPECT_TRUE(SizeIs(one, 120, 30));
    EXPECT_TRUE(SizeIs(other, 120, 30));
    EXPECT_TRUE(ShowsFace(one, kFreeFace));
    EXPECT_TRUE(ShowsFace(other, kFreeFace));
    ASSERT_TRUE(CloseAndWait(frame, *process));
}

// A colour picked in the palette goes to the sample; the question for
// every free button, cancelled, changes none of them; the "●" menu's first
// item gives the colour to the free button the dialog works for alone. A
// pick for the outline reaches every other free button at once.
TEST_F(FreeButtonDesign, CancelledQuestionLeavesThemApplyingToOneChangesOnlyIt)
{
    ASSERT_NO_FATAL_FAILURE(SetUpTwo());
    HWND dialog = OpenDesign(one);
    ASSERT_TRUE(dialog);
    HWND picker = Picker(dialog);
    ASSERT_TRUE(picker) << "no palette of 197 x 197 pixels";
    // The bottom-right tile (red 0xFF), its top-right cell (green 0xFF,
    // blue 0): yellow.
    const COLORREF yellow = 0x0000FFFF;
    POINT cell{2 + 3 * 48 + 15 * 3 + 1, 2 + 3 * 48 + 1};
    ClientToScreen(picker, &cell);
    ClickStill(cell.x, cell.y);
    Sleep(300);
    {
        Shot shot;
        RECT r{};
        ASSERT_TRUE(shot.Take(one));
        EXPECT_FALSE(shot.Bounds(yellow, &r)) << "the free button took the colour before it was applied";
    }

    ASSERT_TRUE(ClickButton(dialog, 1014));
    MessageBoxSeen box;
    ASSERT_TRUE(AnswerBox(process->Id(), IDCANCEL, &box));
    EXPECT_EQ("このダイアログで現在設定しているデザインを、\n\n★すべての★　フリーボタンに適用します。\n\nよろしいですか",
              box.text);
    EXPECT_EQ("すべてのフリーボタンを同じデザインにする", box.caption);
    Sleep(500);
    EXPECT_TRUE(SizeIs(one, 180, 60));
    EXPECT_TRUE(SizeIs(other, 220, 80));
    EXPECT_TRUE(ShowsFace(one, kFreeFace));
    EXPECT_TRUE(ShowsFace(other, kFreeFace));

    // The background's "●", "現在の　フリーボタン　にだけ適用".
    ASSERT_TRUE(ApplyMenu(dialog, 1022, '1'));
    EXPECT_TRUE(ShowsFace(one, yellow)) << "the free button did not take the picked colour";
    EXPECT_TRUE(ShowsFace(other, kFreeFace));
    {
        Shot shot;
        RECT r{};
        ASSERT_TRUE(shot.Take(other));
        EXPECT_FALSE(shot.Bounds(yellow, &r)) << "the other free button took it too";
    }
    SaveNamedScreenshot("free-design-applied-to-one");

    // With "全ボタンの枠の色を設定" a pick is the outline of every free button
    // at once, but the current one keeps the current button's outline.
    ASSERT_TRUE(ClickButton(dialog, 1402));
    const COLORREF green = 0x0000FF00;
    POINT top{2 + 15 * 3 + 1, 2 + 1};
    ClientToScreen(picker, &top);
    ClickStill(top.x, top.y);
    Shot shot;
    RECT r{};
    EXPECT_TRUE(WaitForColour(other, green, &shot, &r)) << "the other free button's outline";
    ASSERT_TRUE(shot.Take(one));
    EXPECT_FALSE(shot.Bounds(green, &r)) << "the current free button wears the other outline";
    ASSERT_TRUE(ClickButton(dialog, IDOK));
    ASSERT_TRUE(CloseAndWait(frame, *process));

    std::vector<std::string> lines = FreeLines();
    ASSERT_EQ(2u, lines.size());
    std::vector<std::string> first = Fields(lines[0]);
    ASSERT_EQ(30u, first.size());
    EXPECT_EQ(std::to_string((unsigned long)yellow), first[27]);
    EXPECT_EQ("2,2,3,1,1,0", Styles(first));
    EXPECT_EQ(Fields(SecondLine()), Fields(lines[1])) << "the other free button is as it was";
}

// While the dialog is open it works for the free button the user
// activates, the lists keeping the look composed so far; deleting the last
// free button closes it.
TEST_F(FreeButtonDesign, FollowsTheActivatedFreeButtonAndClosesWithTheLast)
{
    ASSERT_NO_FATAL_FAILURE(SetUpTwo());
    HWND dialog = OpenDesign(one);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(ChooseItem(dialog, 1000, 1)) << "円形";
    // Above the top edge's middle third an ellipse leaves the desktop
    // (black) showing, a rounded rectangle does not.
    auto elliptic = [](HWND w) {
        Shot shot;
        return shot.Take(w) && shot.At(shot.Width() / 6, 2) == 0x000000;
    };
    EXPECT_FALSE(elliptic(one));

    const POINT p = Centre(other);
    ClickStill(p.x, p.y);
    Sleep(300);
    EXPECT_EQ(1, (int)SendDlgItemMessageW(dialog, 1000, LB_GETCURSEL, 0, 0)) << "the lists keep their look";
    ASSERT_TRUE(ClickButton(dialog, 1011));
    EXPECT_TRUE(WaitFor([&] { return SizeIs(other, 180, 60); })) << "選択ボタンに設定 gave it rec1's size";
    EXPECT_TRUE(WaitFor([&] { return elliptic(other); }, 3000)) << "nor the ellipse";
    EXPECT_FALSE(elliptic(one)) << "the free button the dialog was opened for changed";

    MessageBoxSeen box;
    for (HWND free : {one, other}) {
        EXPECT_FALSE(Closed(dialog)) << "closed while a free button is left";
        const POINT c = Centre(free);
        ClickStill(c.x, c.y, true);
        ASSERT_TRUE(WaitForPopupMenu(process->Id()));
        PressKeys({'D'});
        ASSERT_TRUE(AnswerBox(process->Id(), IDYES, &box));
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(free); }));
    }
    EXPECT_TRUE(WaitFor([&] { return Closed(dialog); })) << "open without free buttons";
    ASSERT_TRUE(CloseAndWait(frame, *process));
    EXPECT_TRUE(FreeLines().empty());
}

// Opened again, for another free button, the dialog is as a new one: the
// lists hold that free button's look and are scrolled to the top, a pick
// sets the background, "閉じる" has the focus, the sample shows, and the
// window stands clear of the free button.
TEST_F(FreeButtonDesign, OpensAgainAsNewForAnotherFreeButton)
{
    ASSERT_NO_FATAL_FAILURE(SetUpTwo());
    HWND dialog = OpenDesign(one);
    ASSERT_TRUE(dialog);
    RECT face{};
    Shot shot;
    EXPECT_TRUE(WaitForColour(dialog, kFreeFace, &shot, &face)) << "no sample at the first opening";
    // Left otherwise than a new window has it, the focus in a list, and
    // closed with Esc. rec2's size (item 3) shows with the list scrolled a
    // line as well.
    ASSERT_TRUE(ClickButton(dialog, 1402));
    ASSERT_TRUE(WaitFor([&] { return IsDlgButtonChecked(dialog, 1402) == BST_CHECKED; }, 3000));
    ASSERT_TRUE(ChooseItem(dialog, 1000, 1));
    SendDlgItemMessageW(dialog, 1003, LB_SETTOPINDEX, 1, 0);
    ASSERT_EQ(1, (int)SendDlgItemMessageW(dialog, 1003, LB_GETTOPINDEX, 0, 0));
    PressKeys({VK_ESCAPE});
    ASSERT_TRUE(WaitFor([&] { return Closed(dialog); })) << "Esc did not close it";

    HWND again = OpenDesign(other);
    ASSERT_TRUE(again) << "no design dialog the second time";
    EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(again) != FALSE; }));
    EXPECT_EQ(0, (int)SendDlgItemMessageW(again, 1000, LB_GETCURSEL, 0, 0)) << "rec2's shape";
    EXPECT_EQ(3, (int)SendDlgItemMessageW(again, 1003, LB_GETCURSEL, 0, 0)) << "rec2's size";
    EXPECT_EQ(1, (int)SendDlgItemMessageW(again, 1005, LB_GETCURSEL, 0, 0)) << "rec2's font step";
    EXPECT_EQ(0, (int)SendDlgItemMessageW(again, 1003, LB_GETTOPINDEX, 0, 0)) << "the list kept its scrolling";
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(again, 1400)) << "a pick does not set the background";
    EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(again, 1402));
    GUITHREADINFO info{sizeof info};
    EXPECT_TRUE(WaitFor([&] {
        return GetGUIThreadInfo(GetWindowThreadProcessId(again, nullptr), &info) &&
               info.hwndFocus == GetDlgItem(again, IDOK);
    }, 3000)) << "the focus is not on 閉じる";
    EXPECT_TRUE(WaitForColour(again, kFreeFace, &shot, &face)) << "no sample when opened again";
    RECT common{};
    const RECT mine = WindowRectOf(again), theirs = WindowRectOf(other);
    EXPECT_FALSE(IntersectRect(&common, &mine, &theirs)) << "the dialog covers its free button";
    Sleep(300);
    SaveNamedScreenshot("free-design-opened-again");
    ASSERT_TRUE(ClickButton(again, IDOK));
    ASSERT_TRUE(CloseAndWait(frame, *process));
    EXPECT_EQ(Fields(FirstLine()), Fields(FreeLines().at(0))) << "nothing was applied";
}

// Windows of the shell, made by the test: the desktop as "show desktop"
// brings it over everything (a "WorkerW" window holding the icon view) and
// an ordinary window the user turns to afterwards. Windows tells the
// program of each new foreground window; Wine does not, so the test sends
// the event the system would send.
class ShellStandIn {
public:
    ~ShellStandIn()
    {
        for (HWND w : {other, desktop})
            if (w)
                DestroyWindow(w);
        Pump();
    }
    bool Make()
    {
        for (const wchar_t* name : {L"WorkerW", L"SHELLDLL_DefView", L"ZvOtherWindow"}) {
            WNDCLASSW wc{};
            wc.lpfnWndProc = DefWindowProcW;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.hbrBackground = (HBRUSH)GetStockObject(GRAY_BRUSH);
            wc.lpszClassName = name;
            RegisterClassW(&wc);
        }
        desktop = CreateWindowExW(WS_EX_TOOLWINDOW, L"WorkerW", L"", WS_POPUP, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                                  GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        HWND view = desktop ? CreateWindowExW(0, L"SHELLDLL_DefView", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100,
                                              desktop, nullptr, GetModuleHandleW(nullptr), nullptr)
                            : nullptr;
        other = CreateWindowExW(0, L"ZvOtherWindow", L"other", WS_POPUP, 400, 200, 700, 500, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
        return desktop && view && other;
    }
    // The window comes to the front and becomes the foreground window.
    void Bring(HWND w, bool topmost)
    {
        // The shown desktop goes back under every window when the user
        // turns to one.
        if (w != desktop)
            SetWindowPos(desktop, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (w != desktop)
            SetWindowPos(desktop, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SetWindowPos(w, topmost ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        SetForegroundWindow(w);
        // The activation is over (it raises the window) before the system
        // tells of it.
        WaitFor([&] {
            Pump();
            return GetForegroundWindow() == w;
        }, 3000);
        Sleep(100);
        Pump();
        NotifyWinEvent(EVENT_SYSTEM_FOREGROUND, w, OBJID_WINDOW, CHILDID_SELF);
        Pump();
    }
    static void Pump()
    {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }

    HWND desktop = nullptr, other = nullptr;
};

bool Topmost(HWND w)
{
    return (GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// Show desktop (Win+D) brings the desktop over every window and may
// minimise the frame: the free buttons stay on the desktop, above it, until
// the user turns to another window; then they are ordinary windows below it
// again, and out of sight while the frame is minimised, as before.
TEST_F(FreeButtons, StayOnTheDesktopWhileItIsShown)
{
    ASSERT_NO_FATAL_FAILURE(SetUp({FreeLine(2, "rec1", Dir() + "rec1.exe", "2,2,3,1,1,0", 5000, 3922)}));
    ASSERT_TRUE(StartToPanel());
    HWND free = WaitForFreeButtons(1, *process);
    ASSERT_TRUE(free);
    const POINT centre = Centre(free);
    ShellStandIn shell;
    ASSERT_TRUE(shell.Make());
    auto waitPumping = [](const std::function<bool()>& done) {
        return WaitFor([&] {
            ShellStandIn::Pump();
            return done();
        });
    };

    shell.Bring(shell.desktop, true);
    EXPECT_TRUE(waitPumping([&] { return WindowFromPoint(centre) == free; })) << "covered by the desktop";
    EXPECT_TRUE(Topmost(free));
    SaveNamedScreenshot("free-button-show-desktop");
    // The free buttons go back just below that window. Wine keeps its own
    // stacking of the screen's windows and soon puts a window that was set
    // below another program's window back where it was, so only what
    // changes for good is looked at here: they are no longer above all.
    shell.Bring(shell.other, false);
    EXPECT_TRUE(waitPumping([&] { return !Topmost(free); })) << "still above every window";

    PostMessageW(frame, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(waitPumping([&] { return IsIconic(frame) && !IsWindowVisible(free); }))
        << "minimising the frame hides the free buttons with the panels";
    shell.Bring(shell.desktop, true);
    EXPECT_TRUE(waitPumping([&] { return IsWindowVisible(free) && WindowFromPoint(centre) == free; }))
        << "the shown desktop brings the free buttons back";
    EXPECT_FALSE(IsWindowVisible(panel)) << "but no panel";
    shell.Bring(shell.other, false);
    EXPECT_TRUE(waitPumping([&] { return !IsWindowVisible(free); })) << "out of sight again with the frame";
    PostMessageW(frame, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(waitPumping([&] { return !IsIconic(frame) && IsWindowVisible(free) && IsWindowVisible(panel); }));

    // Minimised while the desktop is shown: back with the frame, and then
    // not above every window.
    shell.Bring(shell.desktop, true);
    EXPECT_TRUE(waitPumping([&] { return Topmost(free); }));
    PostMessageW(frame, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(waitPumping([&] { return IsIconic(frame) && !IsWindowVisible(free); }));
    PostMessageW(frame, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(waitPumping([&] { return !IsIconic(frame) && IsWindowVisible(free); }));
    EXPECT_FALSE(Topmost(free));
    ASSERT_TRUE(CloseAndWait(frame, *process));
}

} // namespace
} // namespace e2e
