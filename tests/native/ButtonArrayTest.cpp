// The button array: slots and capacity, sections of button lines, the
// automatic start, dominant colours, conflicts among new buttons and the
// free-button notifications.
#include "ButtonTestSupport.h"
#include "native/FixtureSupport.h"

#include "buttons/ButtonList.h"

#include <vector>

namespace {

class ButtonArray : public ButtonTest {};

// Makes a file button on the heap. The caller owns it until a list accepts it through Add, and
// must delete it if the list refuses.
ButtonRecord* File(const std::string& title, const std::string& target, const std::string& document = "")
{
    ButtonRecord* r = new ButtonRecord(kFileButton);
    r->Set(false, false, kFileButton, title.c_str(), target.c_str(), document.c_str(), "", 0, 5);
    return r;
}

ButtonRecord* Menu(const std::string& title)
{
    ButtonRecord* r = new ButtonRecord(kMenuButton);
    r->Set(false, false, kMenuButton, title.c_str(), "", nullptr, nullptr, 0, 5);
    return r;
}

// Starts at 1 because slot 0 holds no button. An emptied slot appears as "(empty)", so a gap shows
// up in a comparison instead of being passed over.
std::vector<std::string> Titles(const ButtonList& list)
{
    std::vector<std::string> titles;
    for (int i = 1; i < list.Size(); ++i)
        titles.push_back(list.ButtonAt(i) ? list.ButtonAt(i)->title : "(empty)");
    return titles;
}

// What the hooks saw.
struct Seen {
    std::vector<std::string> runs;
    std::vector<int> answers;   // answered by run in turn (then 42)
    std::vector<FreeButtonWindow*> repainted;
    std::vector<int> shown;
    std::vector<int> left;
    std::vector<FreeButtonWindow*> created;
    bool refuseWindowOf_b = false;
};
// The hooks are lambdas without captures and reach the running test's local Seen through this
// pointer. A test must set it before it calls the list, and it is valid only while that test runs.
Seen* seen;

// Gives a distinct address for each n from 0 to 15 to stand for a window. The tests only compare
// these pointers; there is no object behind them to use.
FreeButtonWindow* FakeWindow(int n)
{
    static char windows[16];
    return reinterpret_cast<FreeButtonWindow*>(&windows[n]);
}

} // namespace

TEST_F(ButtonArray, NewListHasOnlySlotZero)
{
    ButtonList list;
    // Size counts the unused slot 0, ButtonCount does not, so a list without buttons has size 1.
    // Loops over the buttons run from 1 to Size() - 1.
    EXPECT_EQ(1, list.Size());
    EXPECT_EQ(0, list.ButtonCount());
    EXPECT_EQ(nullptr, list.ButtonAt(0));
    EXPECT_EQ(nullptr, list.ButtonAt(1));
    // A slot that does not exist answers with the file kind, so KindAt alone does not tell whether
    // a button is there.
    EXPECT_EQ(kFileButton, list.KindAt(1));
    EXPECT_FALSE(list.HasTopMenuButton());
}

TEST_F(ButtonArray, HoldsAtMost179ButtonsAndARefusedRecordStaysWithTheCaller)
{
    ButtonList list;
    for (int i = 1; i <= kButtonLimit; ++i)
        ASSERT_TRUE(list.Add(File("b" + std::to_string(i), "C:\\" + std::to_string(i) + ".exe"))) << i;
    EXPECT_EQ(180, list.Size());
    EXPECT_EQ(179, list.ButtonCount());
    ButtonRecord* extra = File("extra", "C:\\extra.exe");
    // All three ways of adding are refused at the limit, and none of them may delete the record.
    EXPECT_FALSE(list.Add(extra));
    EXPECT_FALSE(list.InsertAt(1, extra));
    EXPECT_FALSE(list.AppendCopy(extra));
    EXPECT_EQ("extra", extra->title);   // still ours to delete
    delete extra;

    ButtonList other;
    // A record on the stack will do here only because the list refuses it and so never comes to
    // own it.
    ButtonRecord untitled(kFileButton);
    EXPECT_FALSE(other.Add(&untitled));
    EXPECT_FALSE(other.Add(nullptr));
    ButtonRecord* once = File("once", "C:\\once.exe");
    ASSERT_TRUE(other.Add(once));
    // A second Add of the same pointer is refused; otherwise the list would hold one record in two
    // slots.
    EXPECT_FALSE(other.Add(once));   // never owned twice
    EXPECT_EQ(2, other.Size());
}

TEST_F(ButtonArray, SlotOperations)
{
    ButtonList list;
    list.Add(Menu("メ ニ ュ ー"));
    list.Add(File("a", "C:\\a.exe"));
    list.Add(File("b", "C:\\b.exe"));
    list.Add(File("c", "C:\\c.exe"));
    EXPECT_TRUE(list.HasTopMenuButton());

    // The destination comes first: the button in slot 2, "a", goes to slot 4, and "b" and "c" each
    // move up one.
    list.Move(4, 2);
    EXPECT_EQ((std::vector<std::string>{"メ ニ ュ ー", "b", "c", "a"}), Titles(list));
    // None of these changes the order: slot 0 is no destination, slot 9 does not exist as a
    // source, and slot 3 is moved onto itself.
    list.Move(0, 2);
    list.Move(2, 9);
    list.Move(3, 3);
    EXPECT_EQ((std::vector<std::string>{"メ ニ ュ ー", "b", "c", "a"}), Titles(list));

    // The refused ranges touch slot 0, run backwards, or reach past the last slot, 4. Both ends
    // are included, so 2 to 3 removes "b" and "c".
    EXPECT_FALSE(list.DeleteRange(0, 1));
    EXPECT_FALSE(list.DeleteRange(3, 2));
    EXPECT_FALSE(list.DeleteRange(2, 5));
    EXPECT_TRUE(list.DeleteRange(2, 3));
    EXPECT_EQ((std::vector<std::string>{"メ ニ ュ ー", "a"}), Titles(list));

    ButtonRecord source(kFileButton);
    source.Set(false, false, kFileButton, "copy", "C:\\copy.exe", "", "", 0, 5);
    // AppendCopy copies the record, so source stays with the test. The copy takes slot 3 and an
    // empty slot 4 follows it, which makes the size 5 with only 3 buttons.
    ASSERT_TRUE(list.AppendCopy(&source));
    EXPECT_EQ(5, list.Size());
    EXPECT_EQ(3, list.ButtonCount());
    EXPECT_EQ(nullptr, list.ButtonAt(4));
    EXPECT_EQ(2, list.CountOfKind(kFileButton));
    EXPECT_EQ(3, list.CountOfKind(kAnyKind));
    // Counting stops at the empty slot, even with buttons behind it.
    list.Add(File("behind", "C:\\behind.exe"));
    EXPECT_EQ(3, list.ButtonCount());
    EXPECT_EQ(2, list.CountOfKind(kFileButton));
    // Closing the gap brings "behind" into the count: four buttons instead of three.
    list.RemoveEmptySlots();
    EXPECT_EQ(4, list.ButtonCount());

    // Detach hands the record back to the caller, who must delete it. Clear deals only with what
    // is still in the list.
    ButtonRecord* detached = list.Detach(2);
    ASSERT_NE(nullptr, detached);
    EXPECT_EQ("a", detached->title);
    delete detached;
    list.Clear();
    EXPECT_EQ(1, list.Size());
}

TEST_F(ButtonArray, FindTargetIgnoresLetterCase)
{
    // The panel file must exist before ResetTable, which fills the menu table from the program
    // folder. The panel button below is set up with that file as its target.
    PutPanelFile("P.ixx");
    ResetTable();
    ButtonList list;
    list.Add(Menu("メ ニ ュ ー"));
    list.Add(File("n", "C:\\Windows\\NOTEPAD.EXE"));
    ButtonRecord* panel = new ButtonRecord(kPanelButton);
    ASSERT_TRUE(panel->Set(false, false, kPanelButton, "P", "P.ixx", nullptr, nullptr, 0, 5));
    list.Add(panel);
    EXPECT_EQ(2, list.FindTarget("c:\\windows\\notepad.exe"));
    // A null target answers 3 here, the slot of the last button, while an unknown path answers 0.
    EXPECT_EQ(3, list.FindTarget(nullptr));
    EXPECT_EQ(0, list.FindTarget("C:\\other.exe"));
}

TEST_F(ButtonArray, SectionsOfButtonLines)
{
    struct Row {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> titles;
    } rows[] = {
        {"empty line first", {"", "[ITEM]", "", NotepadLine()}, {}},
        {"bracket ends the section", {"", "[item]", NotepadLine(), "[NEXT]", NotepadLine()}, {"メモ帳"}},
        {"short line skipped, loading goes on", {"", "[ITEM]", "2,short,", NotepadLine()}, {"メモ帳"}},
        {"no header", {"", NotepadLine()}, {}},
        {"header on the last line", {"", "[ITEM]"}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ButtonList list;
        // The result is true even when the header is missing, so it does not tell whether buttons
        // were found; the titles do. The header is matched without regard to case, as "[item]"
        // shows, and element 0 of the vector is the unused slot.
        EXPECT_TRUE(list.LoadSection("[ITEM]", row.lines, false));
        EXPECT_EQ(row.titles, Titles(list));
    }
}

TEST_F(ButtonArray, SectionsRoundTripByteForByte)
{
    PutPanelFile("ツール表.ixx");
    ResetTable();
    ButtonList list;
    list.Add(Menu("メ ニ ュ ー"));
    ButtonRecord* panel = new ButtonRecord(kPanelButton);
    ASSERT_TRUE(panel->Set(false, false, kPanelButton, "ツール表", "ツール表.ixx", nullptr, nullptr, 0, 5));
    list.Add(panel);
    list.Add(File("表計算", "C:\\表\\ソフト.exe", "C:\\表\\データ.csv"));
    ButtonRecord* minimised = File("m", "C:\\m.exe");
    minimised->showCommand = kShowMinimised;
    // One more than the file keeps. The first writing must already hold 999, since the list read
    // back has 999 and still writes the same lines.
    minimised->freeLeft = 1000;
    list.Add(minimised);

    LineList first;
    // SaveSection appends to what is there, and LoadSection has to find its header behind another
    // section.
    first.Add("[WINDOW]");
    first.Add("");
    list.SaveSection("[ITEM]", first);
    ButtonList back;
    ASSERT_TRUE(back.LoadSection("[ITEM]", first, true));
    EXPECT_EQ(Titles(list), Titles(back));
    LineList second;
    second.Add("[WINDOW]");
    second.Add("");
    back.SaveSection("[ITEM]", second);
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.end()),
              std::vector<std::string>(second.begin(), second.end()));
    // The section closes with an empty line, which is where a later read stops.
    EXPECT_EQ("", first.Line(first.Count()));
    EXPECT_EQ(999, back.ButtonAt(4)->freeLeft);
}

TEST_F(ButtonArray, DominantColoursCountWithinTheKindsRange)
{
    // In the first row the order is b, a, a, b, a, so a wins by three to two although b comes
    // first. In the second each set appears twice and b wins as the earlier.
    const ButtonColours a{{1, 2, 3, 4, 5}}, b{{6, 7, 8, 9, 10}};
    struct Row {
        const char* name;
        std::vector<int> sets;   // 0: a, 1: b
        ButtonColours expected;
    } rows[] = {
        {"three against two", {1, 0, 0, 1, 0}, a},
        {"two against two: the earlier", {1, 0, 0, 1}, b},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PutPanelFile("P.ixx");
        ResetTable();
        ButtonList list;
        list.Add(Menu("メ ニ ュ ー"));
        ButtonRecord* panel = new ButtonRecord(kPanelButton);
        panel->Set(false, false, kPanelButton, "P", "P.ixx", nullptr, nullptr, 0, 5);
        // A third set on the panel button must not show up in the answer for file buttons, and it
        // is the answer for panel buttons.
        panel->SetColours({{11, 12, 13, 14, 15}});
        list.Add(panel);
        for (std::size_t i = 0; i < row.sets.size(); ++i) {
            ButtonRecord* f = File("f" + std::to_string(i), "C:\\" + std::to_string(i) + ".exe");
            f->SetColours(row.sets[i] ? b : a);
            list.Add(f);
        }
        ButtonColours got{};
        ASSERT_TRUE(list.DominantColours(kFileButton, got));
        EXPECT_EQ(row.expected, got);
        ASSERT_TRUE(list.DominantColours(kPanelButton, got));
        EXPECT_EQ((ButtonColours{{11, 12, 13, 14, 15}}), got);
    }
    ButtonList menusOnly;
    menusOnly.Add(Menu("メ ニ ュ ー"));
    ButtonColours none{};
    EXPECT_FALSE(menusOnly.DominantColours(kFileButton, none));
    // With no button of the kind, the answer is the slot behind the existing buttons: 2 after the
    // single menu button, 1 in an empty list.
    EXPECT_EQ(2, menusOnly.FirstIndexOfKindFrom(kFileButton));
    EXPECT_EQ(1, ButtonList().FirstIndexOfKindFrom(kMenuButton));
}

TEST_F(ButtonArray, RunAllStartsFileButtonsUntilTheUserInterrupts)
{
    Seen s;
    seen = &s;
    // Records each start and answers from the queue while it lasts, then with 42, which RunAll
    // takes as a successful launch. RunAll must start buttons without telling the user of a
    // failure or offering to delete the button.
    TestHooks.run = [](void*, int, const std::string& title, const std::string&, const std::string&,
                            int, bool tell, bool askDelete) {
        EXPECT_FALSE(tell);
        EXPECT_FALSE(askDelete);
        seen->runs.push_back(title);
        if (seen->answers.empty())
            return 42;
        int a = seen->answers.front();
        seen->answers.erase(seen->answers.begin());
        return a;
    };
    ButtonList list;
    list.Add(Menu("メ ニ ュ ー"));
    list.Add(File("a", "C:\\a.exe"));
    list.Add(File("b", "C:\\b.exe"));
    list.Add(File("c", "C:\\c.exe"));

    list.RunAll(nullptr);
    // The menu button in slot 1 is passed over; only the file buttons are started, in slot order.
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), s.runs);
    EXPECT_EQ(0, StandInMessageCount());

    // A key pressed while "a" starts: "a" was the last.
    s.runs.clear();
    StandInInputPendingAfter(2);
    list.RunAll(nullptr);
    EXPECT_EQ((std::vector<std::string>{"a"}), s.runs);

    // A failed launch goes on; an empty target stops with the message.
    s.runs.clear();
    StandInInputPendingAfter(0);
    // "a" gets -102 and the run goes on; "b" gets 0, which stops it with the message, so "c" is
    // not started.
    s.answers = {-102, 0};
    list.RunAll(nullptr);
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), s.runs);
    ASSERT_EQ(1, StandInMessageCount());
    EXPECT_EQ("システムエラーが発生しました。\n\n自動起動は中止されました。", StandInLastMessage().text);
}

TEST_F(ButtonArray, RemoveConflictsKeepsOneOfEachAndDropsWhatThePanelRefuses)
{
    ButtonList panel;
    panel.Add(Menu("メ ニ ュ ー"));
    panel.Add(File("old", "C:\\old.exe"));

    ButtonList fresh;
    fresh.Add(File("new", "C:\\new.exe"));
    fresh.Add(File("NEW again", "c:\\NEW.exe"));
    fresh.Add(File("old twice", "C:\\OLD.EXE"));
    fresh.Add(File("メ ニ ュ ー", "C:\\menu.exe"));
    ButtonRecord* noTarget = new ButtonRecord(kFileButton);
    noTarget->title = "no target";
    fresh.Add(noTarget);
    fresh.Add(File("self", "Self.ixx"));
    fresh.Add(File("other", "C:\\other.exe", "C:\\doc.txt"));
    fresh.Add(File("other with other doc", "C:\\other.exe", "C:\\doc2.txt"));

    // Only three records remain. "NEW again" has the target of "new" in other letter case, "old
    // twice" that of a button on the panel, one has the title of the menu button, one has no
    // target, and "self" points to the panel's own file. The two "other" buttons stay because
    // their documents differ.
    EXPECT_TRUE(panel.RemoveConflicts(fresh, "Self.ixx", true));
    EXPECT_EQ((std::vector<std::string>{"new", "other", "other with other doc"}), Titles(fresh));
    // Only the button already on the panel was reported.
    ASSERT_EQ(1, StandInMessageCount());
    EXPECT_EQ(0u, StandInLastMessage().text.find("\"old twice\""));

    ButtonList onlyDuplicates;
    onlyDuplicates.Add(File("old", "C:\\old.exe"));
    // False means that nothing is left to add; the list is back to slot 0.
    EXPECT_FALSE(panel.RemoveConflicts(onlyDuplicates, "", false));
    EXPECT_EQ(1, onlyDuplicates.Size());
    // A button already on the panel is found as its own conflict, because the search does not
    // leave out the record it is given.
    EXPECT_EQ(2, panel.FindConflict(*panel.ButtonAt(2), "", false));
}

TEST_F(ButtonArray, FreeButtonsThroughTheirWindows)
{
    Seen s;
    seen = &s;
    // Answering null for "b" plays a window that could not be created. ShowAll then drops that
    // record, so "最小化" moves from slot 3 to slot 2.
    TestHooks.createFreeButton = [](ButtonList&, ButtonRecord& record) -> FreeButtonWindow* {
        if (record.title == "b")
            return nullptr;
        FreeButtonWindow* w = FakeWindow((int)seen->created.size());
        seen->created.push_back(w);
        return w;
    };
    TestHooks.repaintFreeButton = [](FreeButtonWindow* w) { seen->repainted.push_back(w); };
    TestHooks.showFreeButton = [](FreeButtonWindow*, int command) { seen->shown.push_back(command); };
    TestHooks.freeButtonsLeft = [](int count) { seen->left.push_back(count); };

    ButtonList free;
    free.Add(File("a", "C:\\a.exe"));
    free.Add(File("b", "C:\\b.exe"));
    free.Add(Menu("最小化"));
    free.ShowAll();
    EXPECT_EQ((std::vector<std::string>{"a", "最小化"}), Titles(free));
    ASSERT_EQ(2u, s.created.size());
    EXPECT_EQ(free.ButtonAt(2), free.FindByWindow(s.created[1]));
    EXPECT_EQ(nullptr, free.FindByWindow(nullptr));

    // Only windows whose button belongs to the given menu entry are repainted, here the one in
    // slot 2. The repaint-all notice below reaches both.
    free.Notify(kNotifyRepaintEntry, kEntryMinimise);
    EXPECT_EQ((std::vector<FreeButtonWindow*>{s.created[1]}), s.repainted);
    s.repainted.clear();
    free.Notify(kNotifyRepaintAll, 0);
    EXPECT_EQ(2u, s.repainted.size());
    free.Notify(kNotifyShow, 0);
    EXPECT_EQ((std::vector<int>{0, 0}), s.shown);
    s.repainted.clear();
    free.RepaintMenuFunction("最小化");
    EXPECT_EQ((std::vector<FreeButtonWindow*>{s.created[1]}), s.repainted);

    EXPECT_TRUE(free.SetColoursOfWindow(s.created[0], {{1, 2, 3, 4, 5}}));
    // The second of the five colours is the background. The call changes the record's panel colour
    // but leaves the separate colour used by the free button.
    EXPECT_EQ(2ul, free.ButtonAt(1)->backColour);
    EXPECT_NE(2ul, free.ButtonAt(1)->freeBackColour);   // a shown free button keeps its own
    // Window 9 was not handed out by the hook, so no record matches it.
    EXPECT_FALSE(free.SetColoursOfWindow(FakeWindow(9), {{1, 2, 3, 4, 5}}));

    ButtonRecord* first = free.ButtonAt(1);
    // The address is a made-up one, so it is taken out of the record before the record goes. The
    // last line does the same for the button that the list still holds when the test ends.
    first->freeButtonWindow = nullptr;
    EXPECT_TRUE(free.Remove(first));
    // The hook is told how many buttons are left after the removal, not how many there were.
    EXPECT_EQ((std::vector<int>{1}), s.left);
    ButtonRecord stranger;
    EXPECT_FALSE(free.Remove(&stranger));
    free.ButtonAt(1)->freeButtonWindow = nullptr;
}

TEST_F(ButtonArray, WithoutFreeButtonWindowsTheRecordsStay)
{
    ButtonList free;
    free.Add(File("a", "C:\\a.exe"));
    // This test installs no hook to create windows, and the record stays. That differs from a hook
    // that answers null, which makes ShowAll drop it.
    free.ShowAll();
    EXPECT_EQ(1, free.ButtonCount());
}

TEST_F(ButtonArray, AdoptedButtonsAreCentredOnThePoint)
{
    ButtonList free, source;
    ButtonRecord* wide = File("wide", "C:\\w.exe");
    wide->freeSizeKind = 1;
    wide->freeStretch = 2;   // 150 x 1.5 by 40
    source.Add(wide);
    source.Add(File("default", "C:\\d.exe"));   // 180 x 60
    ButtonPoint at{500, 500};
    // Both a source and a point are needed. The refused calls leave source as it was, since the
    // next call still adopts both buttons.
    EXPECT_FALSE(free.AdoptAsFreeButtons(&source, nullptr));
    EXPECT_FALSE(free.AdoptAsFreeButtons(nullptr, &at));
    ASSERT_TRUE(free.AdoptAsFreeButtons(&source, &at));
    // The records move instead of being copied, so source is left with slot 0 only, and a further
    // call has nothing to adopt and answers false.
    EXPECT_EQ(1, source.Size());
    ASSERT_EQ(2, free.ButtonCount());
    // 150 x 1.5 is 225, and half of that in whole numbers is 112, so the left edge is 388. The
    // height of 40 puts the top at 500 - 20 = 480; the default 180 x 60 gives 410 and 470.
    EXPECT_EQ(500 - 112, free.ButtonAt(1)->freeLeft);
    EXPECT_EQ(480, free.ButtonAt(1)->freeTop);
    EXPECT_EQ(410, free.ButtonAt(2)->freeLeft);
    EXPECT_EQ(470, free.ButtonAt(2)->freeTop);
    EXPECT_FALSE(free.AdoptAsFreeButtons(&source, &at));
}

// A panel file's buttons as the disk holds them (code page 932, CR LF):
// double-byte names whose trail bytes are "\" and "|", a short line, a line
// one field short, a panel that is gone, out-of-range values and an icon on
// a drive that is away. Written back, the section is the second fixture.
TEST_F(ButtonArray, PanelFileItemsReadAndWrittenAsOnDisk)
{
    const std::string dir = FixturePath("buttons", "");
    // The zv folder under root_ is what the code under test sees as C:\zv, so the copies are read
    // back below under that path.
    std::filesystem::copy_file(dir + "panel-items.ixx", root_ + "/zv/items.ixx");
    LineList expected;
    std::filesystem::copy_file(dir + "panel-items-written.txt", root_ + "/zv/written.txt");
    ASSERT_GT(ReadTextFile("C:\\zv\\written.txt", expected, 500), 0);
    LineList lines;
    ASSERT_GT(ReadTextFile("C:\\zv\\items.ixx", lines, 500), 0);
    // The panel of the panel button, named as the file's title spells it.
    PutPanelFile(lines.Line(3).substr(std::string("PanelTitle=").size()) + ".ixx");
    // The table must be filled again now that the panel file exists, or the panel button in the
    // section would not find its entry.
    ResetTable();

    ButtonList buttons;
    ASSERT_TRUE(buttons.LoadSection("[ITEM]", lines, false));
    EXPECT_EQ(5, buttons.ButtonCount());
    EXPECT_EQ(1, StandInMessageCount());   // the panel that is gone
    LineList written;
    buttons.SaveSection("[ITEM]", written);
    // The comparison is with the second fixture, not with the input, because skipped lines and
    // corrected values make the two differ.
    EXPECT_EQ(std::vector<std::string>(expected.begin(), expected.end()),
              std::vector<std::string>(written.begin(), written.end()));

    // Written again after reading its own output: the same bytes.
    ButtonList again;
    again.LoadSection("[ITEM]", written, false);
    LineList second;
    again.SaveSection("[ITEM]", second);
    EXPECT_EQ(std::vector<std::string>(written.begin(), written.end()),
              std::vector<std::string>(second.begin(), second.end()));
}
