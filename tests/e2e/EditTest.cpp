// Editing the buttons of real panels with the button menu a right click
// opens (its items chosen with the keyboard, as a user may), with the
// confirmations the program asks, and with mouse drags; the panel files
// tell what became of the buttons.
#include "e2e/Driver.h"

namespace e2e {
namespace {

const char kBlueFace[] = "16711680";   // a face colour that is not the marked one

class Edit : public LauncherTest {
protected:
    std::string Dir() { return folder_.PathCp932() + "\\"; }

    void SetUpPanels(bool withB)
    {
        for (const char* name : {"rec1.exe", "rec2.exe", "rec3.exe", "recb1.exe", "recb2.exe"})
            ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", name));
        std::string blue = ButtonLine(2, "blue", Dir() + "rec3.exe");
        blue.replace(blue.find(std::to_string((unsigned long)kCellMark)),
                     std::to_string((unsigned long)kCellMark).size(), kBlueFace);
        ASSERT_TRUE(folder_.Write("A.ixx", PanelFileText("A", {ButtonLine(2, "rec1", Dir() + "rec1.exe"),
                                                                ButtonLine(2, "rec2", Dir() + "rec2.exe"), blue})));
        std::vector<std::string> start{"A.ixx"};
        if (withB) {
            ASSERT_TRUE(folder_.Write("B.ixx", PanelFileText("B", {ButtonLine(2, "recb1", Dir() + "recb1.exe"),
                                                                    ButtonLine(2, "recb2", Dir() + "recb2.exe")},
                                                              4000)));
            start.insert(start.begin(), "B.ixx");
        }
        ASSERT_TRUE(folder_.Write("Zentrova.INI", SettingsText(start)));
    }

    bool Start(bool withB)
    {
        frame = StartAndWaitFrame(&process);
        if (!frame)
            return false;
        a = WaitForPanel(process->Id(), "A");
        if (!a || !cellsA.Measure(a))
            return false;
        if (withB) {
            b = WaitForPanel(process->Id(), "B");
            if (!b || !cellsB.Measure(b))
                return false;
        }
        return true;
    }

    // Right click on a cell, then keys in the menu that opens.
    bool MenuCommand(const PanelCells& cells, int index, const std::vector<WORD>& keys)
    {
        POINT p = cells.Centre(index);
        ClickStill(p.x, p.y, true);
        if (!WaitForPopupMenu(process->Id()))
            return false;
        PressKeys(keys);
        return WaitForNoPopupMenu(process->Id());
    }

    std::vector<std::string> Titles(const std::string& file)
    {
        std::string bytes;
        EXPECT_TRUE(folder_.Read(file, &bytes)) << file;
        std::vector<std::string> titles;
        for (const auto& b : PanelButtons(bytes))
            titles.push_back(b.size() > 1 ? b[1] : std::string());
        return titles;
    }

    std::vector<std::string> Fields(const std::string& file, const std::string& title)
    {
        std::string bytes;
        EXPECT_TRUE(folder_.Read(file, &bytes)) << file;
        for (const auto& b : PanelButtons(bytes))
            if (b.size() > 1 && b[1] == title)
                return b;
        return {};
    }

    // A slower drag than the driver's, with time after the release for the
    // drop's menu or box to come.
    static void Drag(POINT from, POINT to)
    {
        e2e::Drag(from, to, 10, 40, 150);
        Sleep(150);
    }

    HWND frame = nullptr, a = nullptr, b = nullptr;
    Process* process = nullptr;
    PanelCells cellsA, cellsB;
};

const std::vector<std::string> kTopMenu{"メ ニ ュ ー"};

std::vector<std::string> With(std::vector<std::string> titles)
{
    titles.insert(titles.begin(), kTopMenu[0]);
    return titles;
}

// Cut on panel A (confirmed), paste on panel B at the right-clicked
// button: the button moves, and both panel files say so, also after the
// next run has read and written them again.
TEST_F(Edit, CutOnOnePanelPasteOnAnother)
{
    SetUpPanels(true);
    ASSERT_TRUE(Start(true));
    ASSERT_TRUE(MenuCommand(cellsA, 3, {'T'}));
    MessageBoxSeen box;
    ASSERT_TRUE(AnswerBox(process->Id(), IDYES, &box));
    EXPECT_EQ("\"rec2\"\n\n選択されているボタンをカットしますか？", box.text);
    EXPECT_EQ("選択ボタンをカット", box.caption);

    // In the menu of a file button with a copied button: details, copy,
    // cut, delete, free button, Explorer, copied details, copied free
    // button, paste.
    std::vector<WORD> toPaste(9, VK_DOWN);
    toPaste.push_back(VK_RETURN);
    ASSERT_TRUE(MenuCommand(cellsB, 3, toPaste));
    EXPECT_TRUE(WaitFor([&] { return Titles("B.ixx") == With({"recb1", "rec2", "recb2"}); }))
        << "pasted at the pressed button, the file written at once";
    Sleep(300);
    EXPECT_EQ(nullptr, FindMessageBox(process->Id()));
    ASSERT_TRUE(CloseAndWait(frame, *process));
    EXPECT_EQ(With({"rec1", "blue"}), Titles("A.ixx"));
    EXPECT_EQ(With({"recb1", "rec2", "recb2"}), Titles("B.ixx"));
    EXPECT_EQ(Dir() + "rec2.exe", Fields("B.ixx", "rec2")[2]);

    Process* again = nullptr;
    HWND frame2 = StartAndWaitFrame(&again);
    ASSERT_TRUE(frame2);
    ASSERT_TRUE(WaitForPanel(again->Id(), "A"));
    ASSERT_TRUE(WaitForPanel(again->Id(), "B"));
    ASSERT_TRUE(CloseAndWait(frame2, *again));
    EXPECT_EQ(With({"rec1", "blue"}), Titles("A.ixx"));
    EXPECT_EQ(With({"recb1", "rec2", "recb2"}), Titles("B.ixx"));
}

// Delete asks first: No keeps the button, Yes removes it.
TEST_F(Edit, DeleteAsksFirst)
{
    SetUpPanels(false);
    ASSERT_TRUE(Start(false));
    ASSERT_TRUE(MenuCommand(cellsA, 2, {'D'}));
    MessageBoxSeen box;
    ASSERT_TRUE(AnswerBox(process->Id(), IDNO, &box));
    EXPECT_EQ("\"rec1\"\n\n選択されているボタンを削除しますか？", box.text);
    EXPECT_EQ("選択ボタンを削除", box.caption);
    ASSERT_TRUE(MenuCommand(cellsA, 2, {'D'}));
    ASSERT_TRUE(AnswerBox(process->Id(), IDYES, &box));
    Sleep(300);
    EXPECT_EQ(nullptr, FindMessageBox(process->Id()));
    ASSERT_TRUE(CloseAndWait(frame, *process));
    EXPECT_EQ(With({"rec2", "blue"}), Titles("A.ixx"));
}

// Copy, then the menu of the same panel has no paste: a button with the
// copied target is there already. A cut answered No keeps the button but
// fills the copied-button slot, which pastes on the other panel.
TEST_F(Edit, CutAnsweredNoStillCopies)
{
    SetUpPanels(true);
    ASSERT_TRUE(Start(true));
    ASSERT_TRUE(MenuCommand(cellsA, 2, {'T'}));
    ASSERT_TRUE(AnswerBox(process->Id(), IDNO));
    std::vector<WORD> toPaste(9, VK_DOWN);
    toPaste.push_back(VK_RETURN);
    ASSERT_TRUE(MenuCommand(cellsB, 2, toPaste));
    EXPECT_TRUE(WaitFor([&] { return Titles("B.ixx") == With({"rec1", "recb1", "recb2"}); }));
    ASSERT_TRUE(CloseAndWait(frame, *process));
    EXPECT_EQ(With({"rec1", "rec2", "blue"}), Titles("A.ixx"));
}

// The colours of one button copied onto another through the colour
// submenu; the file keeps them.
TEST_F(Edit, ButtonColoursCopiedToAnotherButton)
{
    SetUpPanels(false);
    ASSERT_TRUE(Start(false));
    ASSERT_TRUE(MenuCommand(cellsA, 4, {'H', 'C'}));
    ASSERT_TRUE(MenuCommand(cellsA, 2, {'H', 'P'}));
    Sleep(300);
    EXPECT_EQ(nullptr, FindMessageBox(process->Id()));
    ASSERT_TRUE(CloseAndWait(frame, *process));
    std::vector<std::string> rec1 = Fields("A.ixx", "rec1"), blue = Fields("A.ixx", "blue"),
                             rec2 = Fields("A.ixx", "rec2");
    ASSERT_GE(rec1.size(), 17u);
    ASSERT_GE(blue.size(), 17u);
    ASSERT_GE(rec2.size(), 17u);
    for (size_t f = 12; f <= 16; ++f) {
        EXPECT_EQ(blue[f], rec1[f]) << "colour field " << f;
    }
    EXPECT_EQ(kBlueFace, rec1[13]);
    EXPECT_EQ(std::to_string((unsigned long)kCellMark), rec2[13]) << "the other button keeps its colours";
}

// Dragging a button with the mouse puts it into the cell it is dropped on.
TEST_F(Edit, DragMovesAButtonWithinThePanel)
{
    SetUpPanels(false);
    ASSERT_TRUE(Start(false));
    Drag(cellsA.Centre(4), cellsA.Centre(2));
    EXPECT_EQ(nullptr, FindMessageBox(process->Id()));
    EXPECT_FALSE(folder_.Exists("rec3.exe.txt")) << "a drag is not a click";
    ASSERT_TRUE(CloseAndWait(frame, *process));
    EXPECT_EQ(With({"blue", "rec1", "rec2"}), Titles("A.ixx"));
}


// "Delete invalid file buttons" on the default panel as a first start made
// it: its drive-root and Windows-folder buttons stay (a folder is there even
// though no file of that name is), a button whose document is gone and one
// whose program is gone go, valid ones stay.
TEST_F(Edit, BulkDeleteOfInvalidButtonsKeepsDriveAndFolderButtons)
{
    ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "rec1.exe"));
    ASSERT_TRUE(CopyHelper(folder_, "recordargs.exe", "rec2.exe"));
    ASSERT_TRUE(folder_.Write("here.zvx", "x"));
    Process* first = nullptr;
    HWND firstFrame = StartAndWaitFrame(&first);
    ASSERT_TRUE(firstFrame);
    ASSERT_TRUE(CloseAndWait(firstFrame, *first));
    std::string bytes;
    ASSERT_TRUE(folder_.Read("00000000.ixx", &bytes));
    const std::vector<std::string> standard = Titles("00000000.ixx");
    ASSERT_GE(standard.size(), 4u) << "the top-menu, panel-list, drive and Windows folder buttons";
    const std::string root = standard[2], windows = standard[3];
    EXPECT_EQ(3u, root.size()) << root;

    // The test's buttons behind the standard ones.
    size_t items = bytes.find("[ITEM]\r\n");
    ASSERT_NE(std::string::npos, items);
    size_t end = bytes.find("\r\n\r\n", items);
    ASSERT_NE(std::string::npos, end);
    const std::string added = "\r\n" + ButtonLine(2, "rec1", Dir() + "rec1.exe") + "\r\n" +
                              ButtonLine(2, "docgone", Dir() + "rec1.exe", Dir() + "gone.zvx") + "\r\n" +
                              ButtonLine(2, "proggone", Dir() + "nothere.exe") + "\r\n" +
                              ButtonLine(2, "dochere", Dir() + "rec2.exe", Dir() + "here.zvx");
    bytes.insert(end, added);
    // One column, so that the driver finds the cells.
    const std::vector<std::string> ours = SplitCrLf(PanelFileText("x", {}, 0, 600));
    const std::vector<std::string> design = Section(ours, "[WINDOW]");
    ASSERT_EQ(1u, design.size());
    size_t window = bytes.find("[WINDOW]\r\n");
    ASSERT_NE(std::string::npos, window);
    window += 10;
    bytes.replace(window, bytes.find("\r\n", window) - window, design[0]);
    ASSERT_TRUE(folder_.Write("00000000.ixx", bytes));

    frame = StartAndWaitFrame(&process);
    ASSERT_TRUE(frame);
    HWND panel = WaitForPanel(process->Id(), "00000000");
    ASSERT_TRUE(panel);
    ASSERT_TRUE(cellsA.Measure(panel, kWaitTimeoutMs, (int)standard.size() + 1));
    POINT top = cellsA.Centre(1);
    ClickStill(top.x, top.y);
    ASSERT_TRUE(WaitForPopupMenu(process->Id()));
    // The main menu of a single panel: its bulk-delete submenu is the 11th
    // item; "1" deletes the invalid buttons only.
    std::vector<WORD> keys(11, VK_DOWN);
    keys.push_back(VK_RIGHT);
    keys.push_back('1');
    PressKeys(keys);
    MessageBoxSeen box;
    ASSERT_TRUE(AnswerBox(process->Id(), IDYES, &box));
    EXPECT_EQ("現在のこのボタンパネル内から\n\n無効なボタンだけを、まとめて削除します。\n\nよろしいですか？", box.text);
    EXPECT_EQ("多くのボタンをまとめて削除", box.caption);
    Sleep(300);
    EXPECT_EQ(nullptr, FindMessageBox(process->Id()));
    ASSERT_TRUE(CloseAndWait(frame, *process));
    std::vector<std::string> expected = standard;
    expected.push_back("rec1");
    expected.push_back("dochere");
    EXPECT_EQ(expected, Titles("00000000.ixx"));
}


// A button dragged onto another panel is copied there at the drop cell;
// dragged there once more, the duplicate is refused with its message.
TEST_F(Edit, DragOntoAnotherPanelCopiesOnce)
{
    SetUpPanels(true);
    ASSERT_TRUE(Start(true));
    Drag(cellsA.Centre(3), cellsB.Centre(3));
    EXPECT_TRUE(WaitFor([&] { return Titles("B.ixx") == With({"recb1", "rec2", "recb2"}); }))
        << "copied at the drop cell, the file written at once";
    EXPECT_EQ(nullptr, FindMessageBox(process->Id()));

    Drag(cellsA.Centre(3), cellsB.Centre(2));
    MessageBoxSeen box;
    ASSERT_TRUE(AnswerBox(process->Id(), IDOK, &box));
    EXPECT_EQ("既存のボタンと重複しています。", box.caption);
    ASSERT_TRUE(CloseAndWait(frame, *process));
    EXPECT_EQ(With({"recb1", "rec2", "recb2"}), Titles("B.ixx"));
    EXPECT_EQ(With({"rec1", "rec2", "blue"}), Titles("A.ixx")) << "a copy: the source keeps its button";
}

// Replace: a copied button replaces the right-clicked one after the
// question; the replaced button takes its whole content.
TEST_F(Edit, ReplaceByTheCopiedButton)
{
    SetUpPanels(true);
    ASSERT_TRUE(Start(true));
    ASSERT_TRUE(MenuCommand(cellsA, 4, {'C'}));
    // Details, copy, cut, delete, free button, Explorer, copied details,
    // copied free button, paste, replace.
    std::vector<WORD> toReplace(10, VK_DOWN);
    toReplace.push_back(VK_RETURN);
    ASSERT_TRUE(MenuCommand(cellsB, 2, toReplace));
    MessageBoxSeen box;
    ASSERT_TRUE(AnswerBox(process->Id(), IDYES, &box));
    EXPECT_EQ("\"recb1\"\n\n選択されているボタンをコピー済みのボタンに置換しますか？", box.text);
    EXPECT_EQ("選択ボタンをコピー済みのボタンに置換", box.caption);
    ASSERT_TRUE(CloseAndWait(frame, *process));
    EXPECT_EQ(With({"blue", "recb2"}), Titles("B.ixx"));
    std::vector<std::string> replaced = Fields("B.ixx", "blue");
    ASSERT_GE(replaced.size(), 14u);
    EXPECT_EQ(Dir() + "rec3.exe", replaced[2]);
    EXPECT_EQ(kBlueFace, replaced[13]);
}

} // namespace
} // namespace e2e
