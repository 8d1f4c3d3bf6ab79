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
    POINT from = cellsA.Centre(4), to = cellsA.Centre(2);
    MovePointer(from.x, from.y);
    Sleep(150);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    SendInput(1, &input, sizeof input);
    Sleep(100);
    for (int step = 1; step <= 10; ++step) {
        MovePointer(from.x, from.y + (to.y - from.y) * step / 10);
        Sleep(40);
    }
    Sleep(150);
    input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &input, sizeof input);
    Sleep(300);
    EXPECT_EQ(nullptr, FindMessageBox(process->Id()));
    EXPECT_FALSE(folder_.Exists("rec3.exe.txt")) << "a drag is not a click";
    ASSERT_TRUE(CloseAndWait(frame, *process));
    EXPECT_EQ(With({"blue", "rec1", "rec2"}), Titles("A.ixx"));
}

} // namespace
} // namespace e2e
