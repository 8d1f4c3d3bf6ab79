// The text input aids as real windows over a dialog's edit field, driven
// with real mouse and keyboard input while the test waits in their modal
// loops: the key box, the history popup, the long-text box, the input-string
// dialog and the aid buttons between them.
//
// With ZV_E2E_SHOTS set, screenshots of the key box and the long-text box
// are left there (keybox-kana.bmp, keybox-kanji.bmp, longtext.bmp,
// history.bmp).
#include "FrameworkTestSupport.h"
#include "e2e/Driver.h"

#include "fonts/FontSet.h"
#include "framework/Dialog.h"
#include "framework/Edit.h"
#include "framework/ListBox.h"
#include "framework/Text.h"
#include "framework/Win.h"
#include "input/InputAidHost.h"
#include "input/InputHistory.h"
#include "input/InputHistoryPopup.h"
#include "input/KeyBox.h"
#include "input/LongTextDialog.h"
#include "input/TextPromptDialog.h"
#include "res/InputDialogIds.h"
#include "res/MenuIds.h"
#include "files/SettingsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr int kEditId = 100;

// Key number of the n-th mode key, for ClickKey. As the scripts below use them, 1 brings the
// letters, 2 the half-width kana, 3 the hiragana and 7 the kanji index, while 8 types a space, 9
// takes a character back and 10 clears the field.
int Mode(int n)
{
    return kModeKeyStep * n;
}

// The dialog that carries the field; it answers the input-string dialog's
// check message by refusing one name.
class HostDialog : public fw::Dialog {
public:
    HostDialog() : fw::Dialog(Template()) {}
    std::string refused;
    int checks = 0;
    int lastCode = 0;

protected:
    // The prompt's check code comes in wParam and the text in lParam as a char pointer. The result
    // is 1 for a name that may be used and 0 for the one equal to `refused`. The comparison is
    // exact, so a longer name that begins with the refused one passes.
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kCheckTextMessage) {
            ++checks;
            lastCode = (int)wParam;
            return SetResult(refused != reinterpret_cast<const char*>(lParam));
        }
        return fw::Dialog::OnMessage(message, wParam, lParam);
    }

private:
    // Static because the base constructor needs the template before the members of this class
    // exist. The template is shared by all hosts, and `made` keeps a second host from adding the
    // edit field to it again.
    static const DLGTEMPLATE* Template()
    {
        static testwin::DialogTemplate t(L"host", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 40);
        static bool made = false;
        if (!made) {
            // 0x0081 is the class atom that stands for an edit control in a dialog template.
            t.Add(0x0081, kEditId, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 10, 10, 150, 14);
            made = true;
        }
        return t.Get();
    }
};

// Keeps the windows' remembered rectangles for the test. They are handed out by reference, so what
// an aid stores on closing can be read here afterwards. All start at zero, and a `right` still at
// 0 shows that this kind of window stored nothing.
class Rects : public InputAidHost {
public:
    ScreenRect& RememberedRect(DialogRectId id) override { return rects[int(id)]; }
    bool SortInputHistory() const override { return sort; }
    ScreenRect rects[int(DialogRectId::Count)] = {};
    bool sort = false;
};

bool Shooting()
{
    return !e2e::Env(L"ZV_E2E_SHOTS").empty();
}

// The pause after the flush gives the window time to appear fully on the screen before it is
// captured.
void Shoot(const std::string& name)
{
    GdiFlush();
    Sleep(150);
    e2e::SaveNamedScreenshot(name);
}

// Characters as the keyboard would type them, whatever its layout.
void TypeText(const std::wstring& text)
{
    // Each UTF-16 unit travels in wScan with the virtual key left at 0, as KEYEVENTF_UNICODE
    // requires, once as a press and once as a release. The input goes to whichever window has the
    // keyboard focus, so the aid must already be in front.
    for (wchar_t c : text) {
        INPUT input[2] = {};
        input[0].type = input[1].type = INPUT_KEYBOARD;
        input[0].ki.wScan = input[1].ki.wScan = c;
        input[0].ki.dwFlags = KEYEVENTF_UNICODE;
        input[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        SendInput(2, input, sizeof(INPUT));
        Sleep(20);
    }
}

POINT ScreenPoint(HWND window, int x, int y)
{
    POINT p = {x, y};
    ClientToScreen(window, &p);
    return p;
}

// Takes null, so a script can pass Showing() directly while it still waits for the window to be
// made.
bool Visible(const fw::Dialog* dialog)
{
    return dialog && dialog->Exists() && IsWindowVisible(dialog->Handle());
}

// A key of the open key box clicked with the mouse.
void ClickKey(int key, bool right = false)
{
    KeyBox* box = KeyBox::Showing();
    if (!box)
        return;
    // Key rectangles are in the box's client coordinates, while the mouse works in screen
    // coordinates, so the middle of the key is converted first.
    const ScreenRect r = box->Grid().KeyRect(key);
    const POINT p = ScreenPoint(box->Handle(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    e2e::ClickStill(p.x, p.y, right);
}

// An entry of the open history popup clicked with the mouse.
void ClickEntry(const std::string& text, bool right = false)
{
    InputHistoryPopup* popup = InputHistoryPopup::Showing();
    if (!popup)
        return;
    // The entry is found by its whole text, not by its position, as sorting may change the order.
    // A text that is not in the list clicks nothing, and the script's next condition is then not
    // met.
    fw::ListBox list(popup->List());
    const int index = list.FindExact(text);
    RECT r{};
    if (index < 0 || !list.ItemRect(index, r))
        return;
    const POINT p = ScreenPoint(list, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    e2e::ClickStill(p.x, p.y, right);
}

// Clicks the middle of the window; GetWindowRect already gives screen coordinates. With the right
// button this is how the scripts close the key box and the history popup without picking anything.
void ClickInside(HWND window, bool right)
{
    RECT r{};
    GetWindowRect(window, &r);
    e2e::ClickStill((r.left + r.right) / 2, (r.top + r.bottom) / 2, right);
}

// Ends the modal loop of any aid still open, so that a script that gets stuck cannot leave the
// test waiting for ever. The prompt comes last because the other aids may be open over it.
void CloseEveryAid()
{
    if (KeyBox* box = KeyBox::Showing())
        box->End(IDCANCEL);
    if (InputHistoryPopup* popup = InputHistoryPopup::Showing())
        popup->End(IDCANCEL);
    if (LongTextDialog* box = LongTextDialog::Showing())
        box->End(IDCANCEL);
    if (TextPromptDialog* prompt = TextPromptDialog::Showing())
        prompt->End(IDCANCEL);
}

// Six entries, each ended by a comma. The popup shows this list in several columns; the program
// list further down, configured with 0 where this one has 150, is shown in one.
InputHistory PanelNames()
{
    InputHistory list;
    list.Configure("[HISPANMAKE]", 50, 150, true, 30, "Windows,メインパネル,テキスト,画像,ビデオ,メール,");
    list.Reset();
    return list;
}

// A test first writes its script into steps_, as pairs of a condition to wait for and an action to
// take once it holds. Then it calls Start, and only then the function that opens the aid. That
// function returns when the aid closes, so the last action of the script has to close it. Values
// noted inside the actions are checked after the call, when the windows are gone.
class InputAids : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The aids ask this host for their rectangles, so it is set before any of them can open.
        SetInputAidHost(&rects_);
        ASSERT_TRUE(host_.CreateModeless(nullptr));
        host_.Window().Move(100, 600, 400, 100);
        // Simulated input goes to the window in front, so the host is brought there and its field
        // given the focus.
        SetForegroundWindow(host_);
        edit_ = GetDlgItem(host_, kEditId);
        ASSERT_TRUE(edit_);
        SetFocus(edit_);
        steps_.OnGiveUp(CloseEveryAid);
        testwin::Pump(50);
    }
    // Aids are closed while their owner window still exists. The aid host is taken back at the end
    // because rects_ dies with the fixture.
    void TearDown() override
    {
        CloseEveryAid();
        host_.End(0);
        SetInputAidHost(nullptr);
        testwin::Pump(20);
    }

    std::string Text() const { return fw::WindowRef(edit_).Text(); }
    // The field's text with the caret at its end.
    void SetText(const std::string& text) const
    {
        fw::Edit edit(edit_);
        edit.SetText(text);
        // The selection counts UTF-16 units, not the bytes of the std::string: for "か" the caret
        // goes to 1, though the string is longer than one byte.
        const int length = GetWindowTextLengthW(edit_);
        edit.SetSel(length, length);
        edit.SetModified(false);
        // With the undo buffer emptied, a later Undo can only take back what the aid did, not this
        // preparation.
        SendMessageW(edit_, EM_EMPTYUNDOBUFFER, 0, 0);
    }
    // A single undo is sent, so the old text comes back only if the aid put its text in as one
    // change.
    void Undo() const { SendMessageW(edit_, EM_UNDO, 0, 0); }
    // Both are asked: a modal call that came back before the script reached its end must fail the
    // test too, even if no step ran out of time.
    void ExpectScriptDone() const
    {
        EXPECT_EQ("", steps_.Failed());
        EXPECT_TRUE(steps_.Done());
    }

    Rects rects_;
    HostDialog host_;
    HWND edit_ = nullptr;
    testwin::Steps steps_;
};

// The first condition of each script that opens the key box.
auto BoxShown = [] { return Visible(KeyBox::Showing()); };

} // namespace

// The same key number means different things on different pages. Key 11 types か on the hiragana
// page but opens page カ0 on the index. Key 1 of カ0 types 下, and key 83, one past its 82
// characters, leads back to the index, where key 13 opens カ2.
TEST_F(InputAids, KeyBoxTypesKanaAndKanjiAtOnceAndKeepsItsPage)
{
    SetText("");
    std::string afterKana, pageWhenShot;
    steps_.Then("box shown", BoxShown, [] { ClickKey(Mode(3)); })
        .Then("hiragana shown", [] { return KeyBox::Showing()->Grid().CurrentTable() == "あ"; },
              [] {
                  if (Shooting())
                      Shoot("keybox-kana");
                  ClickKey(11);
              })
        .Then("か typed", [this] { return Text() == "か"; }, [] { ClickKey(Mode(7)); })
        .Then("index shown", [] { return KeyBox::Showing()->Grid().OnIndex(); }, [] { ClickKey(11); })
        .Then("page カ0 shown", [] { return KeyBox::Showing()->Grid().CurrentTable() == "カ0"; },
              [] {
                  if (Shooting())
                      Shoot("keybox-kanji");
                  ClickKey(1);
              })
        .Then("下 typed", [this] { return Text() == "か下"; }, [] { ClickKey(83); })   // カ0 holds 82
        .Then("back on the index", [] { return KeyBox::Showing()->Grid().OnIndex(); }, [] { ClickKey(13); })
        .Then("page カ2 shown", [] { return KeyBox::Showing()->Grid().CurrentTable() == "カ2"; },
              [] { ClickInside(KeyBox::Showing()->Handle(), true); });
    steps_.Start();
    // True although the box is closed by a right click: the characters were put in the field as
    // their keys were clicked, and closing does not take them back.
    EXPECT_TRUE(KeyBox::Open(host_, edit_));
    ExpectScriptDone();
    EXPECT_EQ(nullptr, KeyBox::Showing());
    EXPECT_EQ("か下", Text());
    EXPECT_EQ("カ2", KeyBox::LastTable());
    // The box stored its rectangle with the host when it closed; a width above 150 shows that it
    // is no longer the empty one from the start.
    const ScreenRect kept = rects_.rects[int(DialogRectId::KeyBox)];
    EXPECT_GT(kept.right - kept.left, 150);

    // Opened again, the box shows the page it was closed on, where it was.
    testwin::Steps again;
    // Read inside the script because the page and the window can only be asked while the box is
    // open.
    std::string table;
    RECT where{};
    again.OnGiveUp(CloseEveryAid);
    again.Then("box shown again", BoxShown, [&] {
        table = KeyBox::Showing()->Grid().CurrentTable();
        where = KeyBox::Showing()->Window().WindowRect();
        ClickInside(KeyBox::Showing()->Handle(), true);
    });
    again.Start();
    EXPECT_TRUE(KeyBox::Open(host_, edit_));
    EXPECT_EQ("", again.Failed());
    EXPECT_EQ("カ2", table);
    EXPECT_EQ(kept.right - kept.left, where.right - where.left);
}

// The text goes from "ab" to "ab ", back to "ab", then to nothing, and a backspace in the empty
// field changes nothing. That last step has no visible effect to wait for, so a fixed pause stands
// in for a condition.
TEST_F(InputAids, KeyBoxEditKeysActThroughTheFieldsOwnEditing)
{
    SetText("ab");
    steps_.Then("box shown", BoxShown, [] { ClickKey(Mode(8)); })
        .Then("space added", [this] { return Text() == "ab "; }, [] { ClickKey(Mode(9)); })
        .Then("space taken back", [this] { return Text() == "ab"; }, [] { ClickKey(Mode(10)); })
        .Then("cleared", [this] { return Text().empty(); }, [] { ClickKey(Mode(9)); })
        .Then("BS at the start beeps", [] { Sleep(100); return true; },
              [] { ClickKey(Mode(2)); })
        .Then("half-width kana shown", [] { return KeyBox::Showing()->Grid().CurrentTable() == "ｱｧ"; },
              [] { ClickKey(16); })
        .Then("ｶﾞ typed", [this] { return !Text().empty(); },
              [] {
                  // Pressed on one key and released on another: nothing.
                  KeyBox* box = KeyBox::Showing();
                  // A key counts only when the button goes down and up on it. The drag starts 4
                  // pixels inside key 1 and ends 4 pixels inside key 2, and the text must still be
                  // ｶﾞ afterwards.
                  const ScreenRect a = box->Grid().KeyRect(1), b = box->Grid().KeyRect(2);
                  const POINT from = ScreenPoint(box->Handle(), a.left + 4, a.top + 4);
                  const POINT to = ScreenPoint(box->Handle(), b.left + 4, b.top + 4);
                  e2e::Drag(from, to, 3);
              })
        .Then("drag settled", [] { Sleep(100); return true; },
              [] { ClickInside(KeyBox::Showing()->Handle(), true); });
    steps_.Start();
    EXPECT_TRUE(KeyBox::Open(host_, edit_));
    ExpectScriptDone();
    EXPECT_EQ("ｶﾞ", Text());
    // One key typed both the kana and its separate voicing mark, so the field holds two
    // characters.
    EXPECT_EQ(2, GetWindowTextLengthW(edit_));   // two half-width characters
    // Both characters go in one undo, back to the field as the clear key left it.
    Undo();
    EXPECT_EQ("", Text());
    EXPECT_FALSE(KeyBox::Open(host_, nullptr));   // no field, no box
}

// The box is first asked to be far larger than the screen and then far smaller than its keys. In
// both cases it must settle on a size that one of its key layouts has.
TEST_F(InputAids, KeyBoxKeysGrowWithTheBoxWithinTheScreen)
{
    int bigPoints = 0, smallPoints = 0;
    RECT bigClient{}, bigWindow{};
    KeyLayout big;
    steps_.Then("box shown", BoxShown, [&] {
        KeyBox* box = KeyBox::Showing();
        box->Window().Move(0, 0, 3000, 3000, true);
        // The layout can be read straight after the move, since the box picks it while the move is
        // being carried out.
        big = box->Grid().Layout();
        bigPoints = big.points;
        bigClient = box->Window().ClientRect();
        bigWindow = box->Window().WindowRect();
        box->Window().Move(0, 0, 100, 100, true);
        smallPoints = box->Grid().Layout().points;
        ClickInside(box->Handle(), true);
    });
    steps_.Start();
    EXPECT_TRUE(KeyBox::Open(host_, edit_));
    ExpectScriptDone();
    RECT screen{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
    // The shorter side of the work area limits the square of keys. A side of 1024 allows 32 point
    // keys, 768 allows 24, and 600 leaves 20.
    const int side = std::min(screen.right - screen.left, screen.bottom - screen.top);
    EXPECT_EQ(side >= 912 ? 32 : side >= 684 ? 24 : 20, bigPoints) << "screen side " << side;
    // The client area must fit the chosen layout exactly, with no empty margin left over from the
    // 3000 pixels asked for.
    EXPECT_EQ(big.clientWidth, bigClient.right);
    EXPECT_EQ(big.clientHeight, bigClient.bottom);
    EXPECT_LE(bigWindow.bottom, screen.bottom);
    EXPECT_LE(bigWindow.right, screen.right);
    EXPECT_EQ(10, smallPoints);
}

TEST_F(InputAids, HistoryClickPutsTheEntryInTheFieldAndAtTheTop)
{
    InputHistory names = PanelNames();
    SetText("old");
    bool multiColumn = false;
    int narrow = 0, wide = 0;
    // All columns of a multi-column list box have the same width, so the width of the first item
    // stands for them all.
    auto columnWidth = [] {
        RECT r{};
        fw::ListBox(InputHistoryPopup::Showing()->List()).ItemRect(0, r);
        return (int)(r.right - r.left);
    };
    steps_.Then("popup shown", [] { return Visible(InputHistoryPopup::Showing()); },
                [&] {
                    multiColumn = (GetWindowLongW(InputHistoryPopup::Showing()->List(), GWL_STYLE) &
                                   LBS_MULTICOLUMN) != 0;
                    narrow = columnWidth();
                    if (Shooting())
                        Shoot("history");
                    // "大きい" from the popup's font menu.
                    AppFontSet().SetFont(kFontSlotHistoryMulti, 2, InputHistoryPopup::Showing()->List());
                })
        .Then("columns widened", [&] { return columnWidth() > narrow; },
              [&] {
                  wide = columnWidth();
                  ClickEntry("メール");
              });
    steps_.Start();
    EXPECT_TRUE(InsertFromHistory(&names, host_, edit_));
    // The font choice outlives the popup and this test, so the first choice is put back.
    AppFontSet().StoreChoice(kFontSlotHistoryMulti, 0);
    ExpectScriptDone();
    EXPECT_TRUE(multiColumn);
    EXPECT_GT(wide, narrow);
    EXPECT_EQ("メール", Text());
    // Entries count from 1. The picked one moves to the top instead of being added a second time,
    // so the count stays at 6.
    EXPECT_EQ("メール", names.Entry(1));
    EXPECT_EQ(6, names.Count());
    Undo();
    EXPECT_EQ("old", Text());
    EXPECT_GE(rects_.rects[int(DialogRectId::InputHistoryPopup)].right -
                  rects_.rects[int(DialogRectId::InputHistoryPopup)].left, 150);
    // Lists with one column and with several are remembered apart. Only the second kind was opened
    // here, so the other rectangle is still zero.
    EXPECT_EQ(0, rects_.rects[int(DialogRectId::InputHistoryPopupOneColumn)].right);
}

TEST_F(InputAids, HistoryRightClickLeavesTheFieldAndDeleteModeRemovesAtOnce)
{
    InputHistory programs;
    programs.Configure("[HISRUNFILESELECT]", 50, 0, true, 256, "C:\\a.exe,C:\\表\\b.exe,C:\\c.exe,");
    programs.Reset();
    SetText("kept");
    // Set before the popup opens, because a list box takes its sort style when it is made.
    rects_.sort = true;
    bool singleColumn = false, sorted = false;
    steps_.Then("popup shown", [] { return Visible(InputHistoryPopup::Showing()); },
                [&] {
                    const LONG style = GetWindowLongW(InputHistoryPopup::Showing()->List(), GWL_STYLE);
                    singleColumn = !(style & LBS_MULTICOLUMN);
                    sorted = (style & LBS_SORT) != 0;
                    ClickEntry("C:\\c.exe", true);
                });
    steps_.Start();
    // A right click on an entry closes the popup without picking it: the call gives false, and
    // both the field and the three entries stay as they were.
    EXPECT_FALSE(InsertFromHistory(&programs, host_, edit_));
    ExpectScriptDone();
    EXPECT_TRUE(singleColumn);
    EXPECT_TRUE(sorted);
    EXPECT_EQ("kept", Text());
    EXPECT_EQ(3, programs.Count());
    EXPECT_GE(rects_.rects[int(DialogRectId::InputHistoryPopupOneColumn)].right -
                  rects_.rects[int(DialogRectId::InputHistoryPopupOneColumn)].left, 150);

    testwin::Steps deleting;
    deleting.OnGiveUp(CloseEveryAid);
    deleting.Then("popup shown", [] { return Visible(InputHistoryPopup::Showing()); },
                  [] {
                      // SendMessage returns only after the popup has handled the command, so
                      // delete mode is on before the entry is clicked.
                      SendMessageW(InputHistoryPopup::Showing()->Handle(), WM_COMMAND, IDM_HI_DELETE_MODE, 0);
                      ClickEntry("C:\\表\\b.exe");
                  })
        .Then("entry gone", [&] { return programs.Count() == 2; },
              [] {
                  InputHistoryPopup* popup = InputHistoryPopup::Showing();
                  EXPECT_TRUE(popup->DeleteMode());
                  // The entry must be gone from the list on show as well as from the history
                  // behind it. The popup stays open after a deletion, so the script closes it with
                  // a right click.
                  EXPECT_EQ(2, fw::ListBox(popup->List()).Count());
                  ClickInside(popup->List(), true);
              });
    deleting.Start();
    // Deleting is not picking, so the call returns an empty text.
    EXPECT_EQ("", PickFromHistory(&programs, host_, edit_));
    EXPECT_EQ("", deleting.Failed());
    EXPECT_TRUE(deleting.Done());
    EXPECT_EQ("C:\\a.exe", programs.Entry(1));
    EXPECT_EQ("C:\\c.exe", programs.Entry(2));

    // An empty list opens nothing.
    InputHistory empty;
    empty.Configure("[HISPAGEICON]", 50, 0, true, 256, "");
    EXPECT_EQ("", PickFromHistory(&empty, host_, edit_));
    EXPECT_EQ(nullptr, InputHistoryPopup::Showing());
}

TEST_F(InputAids, LongTextBoxGivesTheEditedTextBackAsOneUndo)
{
    SetText("abc");
    int editHeight = 0;
    // Begins with the opposite of the expected value, so the check below cannot pass unless the
    // script has really looked at the button.
    bool historyEnabled = true;
    std::string shown;
    steps_.Then("box shown", [] { return Visible(LongTextDialog::Showing()); },
                [&] {
                    LongTextDialog* box = LongTextDialog::Showing();
                    HWND edit = GetDlgItem(box->Handle(), IDC_LONGTEXT_EDIT);
                    shown = fw::WindowRef(edit).Text();
                    historyEnabled = IsWindowEnabled(GetDlgItem(box->Handle(), IDC_LONGTEXT_HISTORY)) != FALSE;
                    editHeight = fw::WindowRef(edit).ClientRect().bottom;
                    if (Shooting())
                        Shoot("longtext");
                    // End and Backspace turn "abc" into "ab", and the typed d makes it "abd".
                    e2e::PressKeys({VK_END, VK_BACK});
                    TypeText(L"d");
                })
        .Then("typed", [] {
                  LongTextDialog* box = LongTextDialog::Showing();
                  return fw::WindowRef(GetDlgItem(box->Handle(), IDC_LONGTEXT_EDIT)).Text() == "abd";
              },
              [] { e2e::ClickButton(LongTextDialog::Showing()->Handle(), IDOK); });
    steps_.Start();
    // Without a history to offer, the box opens all the same but with its history button disabled.
    EXPECT_TRUE(OpenLongTextBox(host_, edit_, nullptr));
    ExpectScriptDone();
    EXPECT_EQ("abc", shown);
    EXPECT_FALSE(historyEnabled);
    EXPECT_GE(editHeight, 20);   // large letters
    EXPECT_EQ("abd", Text());
    Undo();
    EXPECT_EQ("abc", Text());
    EXPECT_NE(0, rects_.rects[int(DialogRectId::LongTextDialog)].right);
}

TEST_F(InputAids, LongTextBoxCancelledLeavesTheFieldSelected)
{
    // The blanks at both ends show that cancelling leaves the text exactly as it was, without
    // trimming it.
    SetText(" 表計算 ");
    steps_.Then("box shown", [] { return Visible(LongTextDialog::Showing()); },
                [] {
                    // This x changes only the box's own copy of the text and must be lost when it
                    // is cancelled.
                    TypeText(L"x");
                    e2e::ClickButton(LongTextDialog::Showing()->Handle(), IDC_LONGTEXT_CANCEL);
                });
    steps_.Start();
    EXPECT_FALSE(OpenLongTextBox(host_, edit_, nullptr));
    ExpectScriptDone();
    EXPECT_EQ(" 表計算 ", Text());
    // Cancelled, the box leaves the field's whole text selected, from 0 to its length in
    // characters. The -1 values show that GetSel filled in both ends.
    int start = -1, end = -1;
    fw::Edit(edit_).GetSel(start, end);
    EXPECT_EQ(0, start);
    EXPECT_EQ(GetWindowTextLengthW(edit_), end);
    // Without an owner window the box does not open, so no script is needed here.
    EXPECT_FALSE(OpenLongTextBox(nullptr, edit_, nullptr));
}

// A name can be turned down in two ways. The host refuses only 表デザイン, so it is the prompt itself
// that turns down "ab/" for its slash.
TEST_F(InputAids, InputStringChecksTheNameWhileItIsTyped)
{
    InputHistory designs;
    designs.Configure("[HISDEFSTYLE]", 50, 150, true, 30, "文字,");
    designs.Reset();
    host_.refused = "表デザイン";
    TextPrompt prompt;
    prompt.caption = "デザインの名前を指定";
    prompt.history = &designs;
    // Handed back to the host in wParam with each check, which is how it ends up in lastCode.
    prompt.checkCode = 100;
    // The prompt does not exist until AskForText runs, so its handle is looked up at each use
    // instead of being kept.
    auto dialog = [] { return TextPromptDialog::Showing()->Handle(); };
    auto okEnabled = [dialog] { return IsWindowEnabled(GetDlgItem(dialog(), IDOK)) != FALSE; };
    auto field = [dialog] { return fw::WindowRef(GetDlgItem(dialog(), IDC_PROMPT_EDIT)).Text(); };
    std::string caption;
    // Both start with the opposite of what is expected, so they only pass if the script has set
    // them.
    bool okAtFirst = true, historyEnabled = false;
    steps_.Then("prompt shown", [] { return Visible(TextPromptDialog::Showing()); },
                [&] {
                    caption = fw::WindowRef(dialog()).Text();
                    okAtFirst = okEnabled();
                    historyEnabled = IsWindowEnabled(GetDlgItem(dialog(), IDC_PROMPT_HISTORY)) != FALSE;
                    TypeText(L"ab/");
                })
        .Then("slash typed", [&] { return field() == "ab/"; },
              [&] {
                  EXPECT_FALSE(okEnabled());
                  e2e::PressKeys({VK_RETURN});   // refused: the prompt stays
              })
        .Then("enter refused", [] { Sleep(150); return true; },
              [&] {
                  // Enter must do nothing here, and there is no change to wait for, so the step
                  // before this one is a plain pause.
                  EXPECT_TRUE(Visible(TextPromptDialog::Showing()));
                  e2e::PressKeys({VK_BACK});
              })
        .Then("slash removed", [&] { return field() == "ab" && okEnabled(); },
              [&] {
                  // Everything is selected first, so the new name replaces "ab" instead of
                  // following it.
                  SendMessageW(GetDlgItem(dialog(), IDC_PROMPT_EDIT), EM_SETSEL, 0, -1);
                  TypeText(L"表デザイン");
              })
        .Then("refused name typed", [&] { return field() == "表デザイン"; },
              [&] {
                  EXPECT_FALSE(okEnabled());
                  // One more character makes it another name, and OK comes back. The blank after
                  // it tests the trimming of the result.
                  TypeText(L"2 ");
              })
        .Then("accepted name typed", [&] { return field() == "表デザイン2 " && okEnabled(); },
              [] { e2e::PressKeys({VK_RETURN}); });
    steps_.Start();
    // The blank typed at the end is gone from the result, and the history receives the trimmed
    // name too.
    EXPECT_EQ("表デザイン2", AskForText(host_, prompt));
    ExpectScriptDone();
    EXPECT_EQ("デザインの名前を指定", caption);
    EXPECT_FALSE(okAtFirst);
    EXPECT_TRUE(historyEnabled);
    EXPECT_EQ(100, host_.lastCode);
    // The host is asked as the text changes, not only when OK is pressed, so the script's typing
    // brings more than three checks.
    EXPECT_GT(host_.checks, 3);
    EXPECT_EQ("表デザイン2", designs.Entry(1));
}

// The three aid buttons of the input-string dialog, each clicked, each
// acting on the dialog's own field.
TEST_F(InputAids, AidButtonsOfTheInputStringActOnItsField)
{
    InputHistory names = PanelNames();
    TextPrompt prompt;
    // The prompt opens with this text selected, so the letter from the key box replaces it: "x"
    // becomes "B", not "xB".
    prompt.initialText = "x";
    prompt.history = &names;
    auto dialog = [] { return TextPromptDialog::Showing()->Handle(); };
    auto field = [dialog] { return fw::WindowRef(GetDlgItem(dialog(), IDC_PROMPT_EDIT)).Text(); };
    bool boxOnPromptField = false;
    steps_.Then("prompt shown", [] { return Visible(TextPromptDialog::Showing()); },
                [&] { e2e::ClickButton(dialog(), IDC_AID_KEYBOX); })
        .Then("key box over the prompt", BoxShown,
              [&] {
                  // The host dialog has an edit field as well, so the test makes sure that the key
                  // box works on the prompt's.
                  boxOnPromptField = KeyBox::Showing()->Target() == GetDlgItem(dialog(), IDC_PROMPT_EDIT);
                  ClickKey(Mode(1));
              })
        .Then("letters shown", [] { return KeyBox::Showing()->Grid().CurrentTable() == "Aa"; },
              [] { ClickKey(2); })
        .Then("B typed over the selected text", [&] { return field() == "B"; }, [] { ClickInside(KeyBox::Showing()->Handle(), true); })
        .Then("key box closed", [] { return !KeyBox::Showing(); },
              [&] { e2e::ClickButton(dialog(), IDC_PROMPT_HISTORY); })
        .Then("popup over the prompt", [] { return Visible(InputHistoryPopup::Showing()); },
              [] { ClickEntry("テキスト"); })
        .Then("entry taken", [&] { return field() == "テキスト" && !InputHistoryPopup::Showing(); },
              [&] { e2e::ClickButton(dialog(), IDC_AID_LONGTEXT); })
        .Then("long text over the prompt", [] { return Visible(LongTextDialog::Showing()); },
              [] {
                  // End moves the caret behind the text and drops any selection, so the 2 is added
                  // and テキスト becomes テキスト2.
                  e2e::PressKeys({VK_END});
                  TypeText(L"2");
                  e2e::ClickButton(LongTextDialog::Showing()->Handle(), IDOK);
              })
        .Then("long text taken", [&] { return field() == "テキスト2" && !LongTextDialog::Showing(); },
              [&] { e2e::ClickButton(dialog(), IDOK); });
    steps_.Start();
    // Each aid runs its own modal loop inside that of the prompt, and the one script goes on
    // through all of them.
    EXPECT_EQ("テキスト2", AskForText(host_, prompt));
    ExpectScriptDone();
    EXPECT_TRUE(boxOnPromptField);
    // Picking テキスト moved it to the top of the history, and accepting the prompt then put テキスト2
    // above it.
    EXPECT_EQ("テキスト2", names.Entry(1));
    EXPECT_EQ("テキスト", names.Entry(2));
}
