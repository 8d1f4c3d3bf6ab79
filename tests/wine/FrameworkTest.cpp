/*
 * Runs the window framework against real windows, dialogs, menus, GDI objects and a message loop.
 * Recorder logs what reaches its virtual handlers, and the window tests use it to check creation,
 * ownership, subclassing and teardown. ExchangeDialog and Page do the same for moving data between
 * controls and members. Controls are often read back as UTF-16 through the plain Windows API, so
 * that the framework's own text conversion is not checked against itself. Objects that lend a
 * pointer, such as a template or a log, are declared before those that use it and so outlive them.
 */
#include "FrameworkTestSupport.h"

#include "framework/App.h"
#include "framework/Button.h"
#include "framework/Dialog.h"
#include "framework/Edit.h"
#include "framework/Gdi.h"
#include "framework/ListBox.h"
#include "framework/Menu.h"
#include "framework/PropertySheet.h"
#include "framework/SystemDll.h"
#include "framework/Text.h"
#include "framework/Window.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kTestClass[] = L"ZvFrameworkTestWindow";
// Lies in the range Windows leaves to applications, so no system message can be mistaken for it.
constexpr UINT kPing = WM_APP + 7;

// Records what reached it, in order.
class Recorder : public fw::Window {
public:
    std::vector<std::string> log;
    // Makes OnCreate answer false, which must make Create fail and leave no handle in the object.
    bool refuseCreate = false;
    // Points to a counter outside the object. It is null in the tests that do not count, hence the
    // check in OnFinalMessage.
    int* finalCount = nullptr;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kPing) {
            log.push_back("ping " + std::to_string(wParam));
            // A value the default procedure would not give: it answers 0 to an unknown message, so
            // 42 proves the object was reached.
            return 42;
        }
        // Hands everything else to the base class, which sorts it to the typed handlers below.
        // Without this call OnCreate, OnSize and the others would never run.
        return fw::Window::OnMessage(message, wParam, lParam);
    }
    bool OnCreate(const CREATESTRUCTW& create) override
    {
        log.push_back("create " + fw::Narrow(create.lpszName ? create.lpszName : L""));
        return !refuseCreate;
    }
    void OnSize(UINT type, int cx, int cy) override
    {
        log.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    bool OnCommand(int id, int code, HWND control) override
    {
        log.push_back("command " + std::to_string(id) + "," + std::to_string(code));
        return true;
    }
    void OnDestroy() override { log.push_back("destroy"); }
    void OnFinalMessage() override
    {
        if (finalCount)
            ++*finalCount;
    }
};

class Framework : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so registering must also succeed when the class
    // already exists in the process.
    void SetUp() override { ASSERT_TRUE(fw::RegisterWindowClass(kTestClass)); }
};

} // namespace

TEST_F(Framework, WindowDispatchesToTypedHandlersAndForgetsItsHandle)
{
    int finals = 0;
    Recorder w;
    w.finalCount = &finals;
    ASSERT_TRUE(w.Create(kTestClass, WS_POPUP, 0, fw::MakeRect(20, 20, 120, 80), nullptr, "表示ソフト"));
    HWND hwnd = w.Handle();
    EXPECT_EQ(&w, fw::Window::FromHandle(hwnd));
    EXPECT_EQ("表示ソフト", w.Text());
    // Reads the text without the object's own conversion. An error made equally in both directions
    // would pass the check above but not this one.
    EXPECT_EQ(L"\x8868\x793A\x30BD\x30D5\x30C8", testwin::TextOf(hwnd));

    EXPECT_EQ(42, w.Send(kPing, 3));
    // A bare popup has no border or caption, so its client area equals the window and the log
    // entry reads 150x90.
    SetWindowPos(hwnd, nullptr, 0, 0, 150, 90, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    w.Send(WM_COMMAND, MAKEWPARAM(1234, 5), 0);
    EXPECT_TRUE(w.Destroy());
    EXPECT_EQ(nullptr, w.Handle());
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(1, finals);

    // At least five: create, ping, size, command and destroy. Creation may log a size of its own,
    // so the middle entries are searched for and not counted.
    ASSERT_GE(w.log.size(), 5u);
    EXPECT_EQ("create 表示ソフト", w.log.front());
    EXPECT_EQ("destroy", w.log.back());
    auto has = [&](const std::string& entry) {
        return std::find(w.log.begin(), w.log.end(), entry) != w.log.end();
    };
    EXPECT_TRUE(has("ping 3"));
    EXPECT_TRUE(has("size 150x90"));
    EXPECT_TRUE(has("command 1234,5"));
}

TEST_F(Framework, RefusedCreateFailsCleanly)
{
    Recorder w;
    w.refuseCreate = true;
    // The refusal from OnCreate has to come back as a failed Create, with the object holding no
    // handle to a window that was never completed.
    EXPECT_FALSE(w.Create(kTestClass, WS_POPUP, 0, fw::MakeRect(0, 0, 50, 50), nullptr));
    EXPECT_EQ(nullptr, w.Handle());
}

TEST_F(Framework, DestructorDestroysWithoutCallingTheDerivedPart)
{
    // A message reaching the destroyed derived part would crash here: the
    // window is torn down only after the object is cut off from it.
    HWND hwnd;
    {
        auto w = std::make_unique<Recorder>();
        ASSERT_TRUE(w->Create(kTestClass, WS_POPUP, 0, fw::MakeRect(0, 0, 50, 50), nullptr));
        // Copied out because the object is gone after the block, while the handle value is still
        // needed to ask whether the window exists.
        hwnd = w->Handle();
    }
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(Framework, DetachedWindowOutlivesItsObject)
{
    HWND hwnd;
    {
        Recorder w;
        ASSERT_TRUE(w.Create(kTestClass, WS_POPUP, 0, fw::MakeRect(0, 0, 50, 50), nullptr));
        // Detach breaks the tie without destroying the window, so the end of the block removes
        // only the object.
        hwnd = w.Detach();
    }
    ASSERT_TRUE(IsWindow(hwnd));
    // Messages now reach the default procedure, not a dead object.
    EXPECT_EQ(0, SendMessageW(hwnd, kPing, 1, 0));
    DestroyWindow(hwnd);
}

TEST_F(Framework, AttachedWindowIsOwnedAndServed)
{
    // Made by the plain API with no object behind it. The framework's window procedure must
    // therefore cope with a window of its class that nobody has claimed yet.
    HWND made = CreateWindowExW(0, kTestClass, L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(made);
    {
        Recorder w;
        ASSERT_TRUE(w.Attach(made));
        Recorder second;
        EXPECT_FALSE(second.Attach(made));  // one object per window
        EXPECT_EQ(42, SendMessageW(made, kPing, 4, 0));
        EXPECT_EQ("ping 4", w.log.at(0));
    }
    // Attach takes ownership as well as messages: the window went with its object at the end of
    // the block.
    EXPECT_FALSE(IsWindow(made));
}

TEST_F(Framework, SubclassedControlSeesMessagesAndKeepsItsBehaviour)
{
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(edit);
    Recorder w;
    ASSERT_TRUE(w.Subclass(edit));
    // The edit control knows nothing of this message, so the answer must come from the subclassing
    // object.
    EXPECT_EQ(42, SendMessageW(edit, kPing, 9, 0));
    w.SetText("ー｜表");  // handled by the edit's own procedure
    EXPECT_EQ("ー｜表", w.Text());
    EXPECT_EQ("ping 9", w.log.at(0));
    w.Destroy();
    EXPECT_FALSE(IsWindow(edit));
}

namespace {

// Another subclasser of the same window: counts the pings that pass it.
LRESULT CALLBACK CountPings(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR count)
{
    if (message == kPing)
        ++*reinterpret_cast<int*>(count);
    // Passes the message on along the chain. Without it the object subclassed earlier would not
    // see the ping and the test could not get 42.
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

} // namespace

// Subclassing goes through the common controls' chain: a subclasser that
// came after keeps its place when the object lets the window go.
TEST_F(Framework, SubclassLeavesOtherSubclassersInTheChain)
{
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(edit);
    int passed = 0;
    {
        Recorder w;
        ASSERT_TRUE(w.Subclass(edit));
        // The newest subclasser is called first, so CountPings sees a ping before the object does.
        // The counter's address travels as the reference data.
        ASSERT_TRUE(SetWindowSubclass(edit, CountPings, 7, reinterpret_cast<DWORD_PTR>(&passed)));
        EXPECT_EQ(42, SendMessageW(edit, kPing, 1, 0));
        EXPECT_EQ(1, passed);
        EXPECT_EQ(edit, w.Detach());
        SendMessageW(edit, kPing, 2, 0);
        EXPECT_EQ(2, passed) << "the later subclasser was cut off";
        // The first ping was logged and the second was not, while the counter reached 2: one link
        // left the chain and the other stayed.
        EXPECT_EQ(1u, w.log.size()) << "the object still saw messages";
    }
    EXPECT_TRUE(IsWindow(edit)) << "a detached window is not the object's to destroy";
    // Needs the same procedure and id 7 it was installed with, as the pair identifies the entry.
    RemoveWindowSubclass(edit, CountPings, 7);
    DestroyWindow(edit);
}

namespace {

// The radio buttons run on from 103 to 105. CheckRadioButton works on a range of ids, so they must
// stay consecutive.
enum { kEdit = 101, kCheck = 102, kRadio1 = 103, kRadio2, kRadio3, kNumber = 106, kAfter = 107 };

// Builds the template in memory, with 0x0080 for a button and 0x0081 for an edit control. WS_GROUP
// on the first radio button opens its group and WS_GROUP on the number field closes it, so kAfter
// belongs to the next group. Template order is also the tab order.
testwin::DialogTemplate ExchangeTemplate()
{
    testwin::DialogTemplate t(L"\x8A2D\x5B9A", WS_POPUP | WS_CAPTION | WS_SYSMENU, 200, 120);
    t.Add(0x0081, kEdit, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 5, 5, 150, 12);
    t.Add(0x0080, kCheck, BS_AUTOCHECKBOX | WS_TABSTOP, 5, 20, 100, 10, L"check");
    t.Add(0x0080, kRadio1, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 5, 35, 50, 10, L"a");
    t.Add(0x0080, kRadio2, BS_AUTORADIOBUTTON, 60, 35, 50, 10, L"b");
    t.Add(0x0080, kRadio3, BS_AUTORADIOBUTTON, 115, 35, 50, 10, L"c");
    t.Add(0x0081, kNumber, WS_BORDER | WS_GROUP | WS_TABSTOP, 5, 50, 40, 12);
    t.Add(0x0080, kAfter, BS_AUTORADIOBUTTON, 60, 50, 50, 10, L"other group");
    t.Add(0x0080, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 90, 50, 14, L"OK");
    t.Add(0x0080, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 60, 90, 50, 14, L"Cancel");
    return t;
}

class ExchangeDialog : public fw::Dialog {
public:
    using fw::Dialog::Dialog;
    std::string text;
    bool checked = false;
    int choice = -1;
    int number = 0;
    int exchanges = 0;
    // Serves both directions: true moves the controls into the members, false fills the controls.
    // It stops at a refused text before touching the rest. The number comes last, so text, check
    // box and choice are already stored when a bad number is refused.
    bool Exchange(bool save) override
    {
        ++exchanges;
        if (!ExchangeText(save, kEdit, text, 20))
            return false;
        ExchangeCheck(save, kCheck, checked);
        ExchangeRadio(save, kRadio1, choice);
        return ExchangeInt(save, kNumber, number, 1, 100);
    }

protected:
    bool OnInit() override
    {
        // The result is not looked at, so a refusal while filling the controls would not keep the
        // dialog from opening.
        Exchange(false);
        return true;
    }
};

} // namespace

TEST_F(Framework, DialogExchangeRoundTripsJapaneseText)
{
    testwin::DialogTemplate t = ExchangeTemplate();
    ExchangeDialog d(t.Get());
    d.text = "表示ファイル\\メ ニ ュ ー";  // trail bytes 0x5C and 0x5B
    d.checked = true;
    // The choice counts from 0 within the group, so 2 means the third button, kRadio3.
    d.choice = 2;
    d.number = 7;
    ASSERT_TRUE(d.CreateModeless(nullptr));
    EXPECT_EQ(L"\x8A2D\x5B9A", testwin::TextOf(d));
    EXPECT_EQ(L"\x8868\x793A\x30D5\x30A1\x30A4\x30EB\\\x30E1 \x30CB \x30E5 \x30FC",
              testwin::TextOf(d.Item(kEdit)));
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(d, kCheck));
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(d, kRadio3));
    EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(d, kRadio1));
    EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(d, kAfter));  // the next group is left alone

    // "−ソ", trail bytes 0x7C and 0x5C; code page 932 reads 0x81 0x7C as U+FF0D.
    SetWindowTextW(d.Item(kEdit), L"\xFF0D\x30BD");
    CheckDlgButton(d, kCheck, BST_UNCHECKED);
    CheckRadioButton(d, kRadio1, kRadio3, kRadio1);
    SetWindowTextW(d.Item(kNumber), L" 55 ");
    CheckDlgButton(d, kAfter, BST_CHECKED);
    ASSERT_TRUE(d.UpdateData(true));
    EXPECT_EQ("−ソ", d.text);
    EXPECT_EQ("\x81\x7C\x83\x5C", d.text);
    EXPECT_FALSE(d.checked);
    // kAfter was checked too, but it lies outside the group. The choice is 0 for kRadio1 and must
    // not be disturbed by it.
    EXPECT_EQ(0, d.choice);
    // The field held " 55 ", so blanks around a number are accepted.
    EXPECT_EQ(55, d.number);

    // Refusals keep the member as it was and report false.
    SetWindowTextW(d.Item(kEdit), L"\x3042\x3042\x3042\x3042\x3042\x3042\x3042\x3042\x3042\x3042\x3042");
    EXPECT_FALSE(d.UpdateData(true));  // 22 bytes for a limit of 20
    EXPECT_EQ("−ソ", d.text);
    // A valid text again, so that the failures below can come from the number alone.
    SetWindowTextW(d.Item(kEdit), L"ok");
    // Empty, no number, just below the range of 1 to 100, just above it, and too large for 32
    // bits. The last must be refused and not wrapped into some smaller value.
    for (const wchar_t* bad : {L"", L"abc", L"0", L"101", L"99999999999"}) {
        SetWindowTextW(d.Item(kNumber), bad);
        EXPECT_FALSE(d.UpdateData(true)) << fw::Narrow(bad);
        EXPECT_EQ(55, d.number);
    }
    // Saved first, because End destroys the window and the object then forgets its handle.
    HWND hwnd = d;
    d.End(IDOK);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(nullptr, d.Handle());
}

TEST_F(Framework, ModalDialogEndsWithOkAfterExchange)
{
    testwin::DialogTemplate t = ExchangeTemplate();
    ExchangeDialog d(t.Get());
    // The default of 0 lies outside the range of 1 to 100, so without this the exchange on OK
    // would refuse and the dialog would stay open.
    d.number = 5;
    // Has to be set up before DoModal, which does not return until the dialog has ended.
    testwin::WhenWindowAppears press(L"#32770", [](HWND dialog) {
        ASSERT_TRUE(dialog);
        SetWindowTextW(GetDlgItem(dialog, kEdit), L"\x8868");
        // Posted and not sent, so the callback returns first and the dialog's own loop then
        // handles the button.
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(dialog, IDOK));
    });
    EXPECT_EQ(IDOK, d.DoModal(nullptr));
    EXPECT_TRUE(press.Fired());
    EXPECT_EQ("表", d.text);
}

TEST_F(Framework, ModalDialogCancelLeavesMembers)
{
    testwin::DialogTemplate t = ExchangeTemplate();
    ExchangeDialog d(t.Get());
    d.number = 5;
    d.text = "元";
    testwin::WhenWindowAppears press(L"#32770", [](HWND dialog) {
        ASSERT_TRUE(dialog);
        SetWindowTextW(GetDlgItem(dialog, kEdit), L"changed");
        SendMessageW(dialog, WM_CLOSE, 0, 0);  // the close box means Cancel
    });
    EXPECT_EQ(IDCANCEL, d.DoModal(nullptr));
    // The field was changed to other text before closing, so the old value shows that Cancel does
    // not run the saving exchange.
    EXPECT_EQ("元", d.text);
}

TEST_F(Framework, MissingTemplateAnswersMinusOne)
{
    // An id with no template behind it. Creation has to fail, which the modal call reports as -1,
    // a value distinct from any button.
    fw::Dialog d(31999);
    EXPECT_EQ(-1, d.DoModal(nullptr));
    EXPECT_FALSE(d.CreateModeless(nullptr));
}

TEST_F(Framework, ModelessDialogGetsItsKeysFromTheLoop)
{
    testwin::DialogTemplate t = ExchangeTemplate();
    ExchangeDialog d(t.Get());
    d.number = 5;
    ASSERT_TRUE(d.CreateModeless(nullptr));
    ShowWindow(d, SW_SHOW);
    SetForegroundWindow(d);
    SetFocus(d.Item(kEdit));
    // Fatal, because the Tab key below proves nothing unless the focus really starts in the edit
    // field.
    ASSERT_EQ(d.Item(kEdit).Handle(), GetFocus());
    // Tab is the dialog manager's: it moves the focus only when the loop
    // hands the key to IsDialogMessage.
    PostMessageW(d.Item(kEdit), WM_KEYDOWN, VK_TAB, 0);
    EXPECT_TRUE(fw::App::PumpMessages());
    // The check box is the next control with WS_TABSTOP in template order.
    EXPECT_EQ(d.Item(kCheck).Handle(), GetFocus());
    d.End(IDCANCEL);
    MSG msg = {};
    msg.hwnd = d.Item(kEdit);
    msg.message = WM_KEYDOWN;
    EXPECT_FALSE(fw::App::IsModelessMessage(msg));  // unregistered when destroyed
}

namespace {
class HelpDialog : public ExchangeDialog {
public:
    using ExchangeDialog::ExchangeDialog;
    int helps = 0;

protected:
    // Counts the calls and answers true for handled. Both routes to help end here, so the count
    // rises once for the button and once for F1.
    bool OnHelp() override
    {
        ++helps;
        return true;
    }
};
} // namespace

// The "ヘルプ" button of a dialog and F1 reach the same handler.
TEST_F(Framework, HelpButtonAndF1ReachTheHelpHandler)
{
    testwin::DialogTemplate t = ExchangeTemplate();
    HelpDialog d(t.Get());
    ASSERT_TRUE(d.CreateModeless(nullptr));
    SendMessageW(d, WM_COMMAND, MAKEWPARAM(IDHELP, BN_CLICKED), 0);
    EXPECT_EQ(1, d.helps);
    HELPINFO info = {};
    info.cbSize = sizeof info;
    SendMessageW(d, WM_HELP, 0, (LPARAM)&info);
    EXPECT_EQ(2, d.helps);
    EXPECT_TRUE(IsWindow(d)) << "help ends nothing";
    d.End(IDCANCEL);
}

TEST_F(Framework, MenuTextRoundTripsCp932)
{
    fw::Menu menu;
    ASSERT_TRUE(menu.CreatePopup());
    ASSERT_TRUE(menu.Append(10, "パネルメニユー  (&P)"));
    ASSERT_TRUE(menu.AppendSeparator());
    ASSERT_TRUE(menu.Append(11, "表示"));
    fw::Menu sub;
    ASSERT_TRUE(sub.CreatePopup());
    sub.Append(20, "無効なファイルボタンだけを削除  (&1)");
    // Detach gives the popup up to the parent menu, which destroys it together with itself. If sub
    // kept it too, the handle would be destroyed twice.
    ASSERT_TRUE(menu.AppendPopup(sub.Detach(), "このパネルの　ボタン群をまとめて削除"));
    ASSERT_TRUE(menu.Insert(0, MF_BYPOSITION, 9, "メインメニュー"));

    // The insertion at 0 moved the rest down: item 9 is at 0, item 10 at 1, the separator at 2,
    // item 11 at 3 and the popup at 4.
    EXPECT_EQ(5, menu.Count());
    EXPECT_EQ("メインメニュー", menu.ItemText(0, MF_BYPOSITION));
    EXPECT_EQ("パネルメニユー  (&P)", menu.ItemText(10));
    // Position 2 is the separator, which has no command id.
    EXPECT_EQ(0u, menu.ItemId(2));
    EXPECT_EQ("無効なファイルボタンだけを削除  (&1)", menu.SubMenu(4).ItemText(20));
    ASSERT_TRUE(menu.SetItemText(11, "ソフト"));
    EXPECT_EQ("ソフト", menu.ItemText(11));
    EXPECT_TRUE(menu.Check(11, true));
    EXPECT_TRUE(menu.State(11) & MF_CHECKED);
    EXPECT_TRUE(menu.Delete(10));
    EXPECT_EQ(4, menu.Count());
    // Asking for an item that has been deleted gives an empty text, not an error.
    EXPECT_EQ("", menu.ItemText(10));
}

namespace {

class IdleApp : public fw::App {
public:
    fw::Window* window = nullptr;
    int idleCalls = 0;
    std::vector<std::string> order;

    bool InitInstance() override
    {
        // Static, because the window must live on after this function returns. A local object
        // would destroy it on the way out.
        static Recorder main;
        if (!main.Create(kTestClass, WS_POPUP, 0, fw::MakeRect(0, 0, 20, 20), nullptr))
            return false;
        window = &main;
        SetMainWindow(main.Handle());
        // Returns false so the message goes on. It is added first and therefore asked last.
        AddMessageFilter([this](MSG& msg) {
            if (msg.message == kPing)
                order.push_back("old filter");
            return false;
        });
        int swallow = AddMessageFilter([this](MSG& msg) {
            if (msg.message == kPing && msg.wParam == 1) {
                order.push_back("new filter swallows");
                return true;
            }
            return false;
        });
        (void)swallow;
        main.Post(kPing, 1);
        // Ping 1 stops at the newer filter and ping 2 passes it, which shows both the order of the
        // filters and the effect of swallowing.
        main.Post(kPing, 2);
        return true;
    }
    bool OnIdle(int count) override
    {
        ++idleCalls;
        // Idle work comes in rounds, counted from 0 after each real message:
        // the end of the first round posts one more message, the start of
        // the next round ends the loop.
        if (count == 1 && !posted) {
            posted = true;
            window->Post(kPing, 3);
        } else if (count == 0 && posted) {
            window->Destroy();
        }
        // Asks for one more call after count 0 and none after count 1. The first round runs 0,
        // then 1, which posts ping 3. That message starts the count over, and the next call with 0
        // destroys the window: three calls at least.
        return count < 1;
    }
    bool posted = false;
    // Shifts the exit code so the test can tell that Run returned what this function answered. A
    // normal end gives 0 + 100.
    int ExitInstance(int code) override { return code + 100; }
};

} // namespace

TEST_F(Framework, AppLoopFiltersNewestFirstIdlesAndEndsWithTheMainWindow)
{
    IdleApp app;
    // A loop that never ends would hang the suite: stop it after 5 s.
    UINT_PTR guard = SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(-1); });
    // If the guard timer had to stop the loop, its code of -1 would come out as 99 and fail here.
    EXPECT_EQ(100, app.Run());
    KillTimer(nullptr, guard);
    EXPECT_EQ(fw::App::Current(), &app);
    EXPECT_GE(app.idleCalls, 3);
    // The two entries of the old filter are pings 2 and 3. Ping 1 never reached it.
    std::vector<std::string> expected = {"new filter swallows", "old filter", "old filter"};
    EXPECT_EQ(expected, app.order);
    EXPECT_EQ(nullptr, app.MainWindow());
}

TEST_F(Framework, IconCopiesAreDuplicates)
{
    // The system icon is shared and must not be destroyed, while the wrapper destroys what it
    // holds. CopyIcon gives it one of its own.
    fw::Icon a(CopyIcon(LoadIconW(nullptr, IDI_APPLICATION)));
    ASSERT_TRUE(a);
    fw::Icon b = a;
    ASSERT_TRUE(b);
    EXPECT_NE(a.Get(), b.Get());
    a.Reset();
    ICONINFO info = {};
    EXPECT_TRUE(GetIconInfo(b, &info));  // still whole after the other was destroyed
    // GetIconInfo creates two new bitmaps that belong to the caller, so both are deleted here.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    fw::Icon c(std::move(b));
    // Moving hands the icon over and leaves the source empty, so it is destroyed once.
    EXPECT_FALSE(b);
    EXPECT_TRUE(c);
}

TEST_F(Framework, SelectGuardPutsTheOldObjectBack)
{
    fw::ScopedGetDC screen(nullptr);
    fw::MemDC dc(screen);
    ASSERT_TRUE(dc.Get());
    HGDIOBJ before = GetCurrentObject(dc, OBJ_PEN);
    {
        fw::Pen pen(PS_SOLID, 1, RGB(255, 0, 0));
        // Declared after the pen and so destroyed before it. The old pen is back in the device
        // context by the time the new one is deleted, as GDI cannot delete a selected pen.
        fw::SelectGuard guard(dc, pen);
        EXPECT_EQ(pen.Get(), GetCurrentObject(dc, OBJ_PEN));
    }
    EXPECT_EQ(before, GetCurrentObject(dc, OBJ_PEN));
}

namespace {

class Page : public fw::PropertyPage {
public:
    Page(const DLGTEMPLATE* t, std::vector<std::string>& log, const char* name)
        : fw::PropertyPage(t), log_(log), name_(name)
    {
    }
    bool allowLeave = true;
    bool allowApply = true;
    std::string text;

    bool Exchange(bool save) override { return ExchangeText(save, kEdit, text); }

protected:
    bool OnInit() override
    {
        Exchange(false);
        return true;
    }
    bool OnSetActive() override
    {
        log_.push_back(name_ + " active");
        return true;
    }
    bool OnKillActive() override
    {
        log_.push_back(name_ + (allowLeave ? " leaves" : " stays"));
        // When leaving is refused the exchange is skipped, and when the exchange fails the page
        // also stays.
        return allowLeave && Exchange(true);
    }
    bool OnApply() override
    {
        log_.push_back(name_ + (allowApply ? " applies" : " refuses"));
        return allowApply;
    }

private:
    // A reference, so both pages write into one log. The test declares the log before the pages
    // because it has to outlive them.
    std::vector<std::string>& log_;
    std::string name_;
};

testwin::DialogTemplate PageTemplate()
{
    // WS_CHILD and DS_CONTROL let the page sit inside the sheet as one of its controls.
    testwin::DialogTemplate t(L"\x30DA\x30FC\x30B8", WS_CHILD | WS_CAPTION | DS_CONTROL, 180, 80);
    t.Add(0x0081, kEdit, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 5, 5, 150, 12);
    return t;
}

} // namespace

TEST_F(Framework, PropertySheetPagesAnswerThroughTheirVirtuals)
{
    std::vector<std::string> log;
    testwin::DialogTemplate t1 = PageTemplate(), t2 = PageTemplate();
    Page general(t1.Get(), log, "general"), design(t2.Get(), log, "design");
    general.text = "全般";
    fw::PropertySheet sheet("設定");
    sheet.AddPage(&general);
    sheet.AddPage(&design);
    ASSERT_TRUE(sheet.CreateModeless(nullptr));
    // Compares the first two characters, the length of the given title, and leaves open whether
    // more text follows.
    EXPECT_EQ(fw::Wide("設定"), testwin::TextOf(sheet.Handle()).substr(0, 2));
    EXPECT_EQ(0, sheet.ActiveIndex());
    EXPECT_EQ(L"\x5168\x822C", testwin::TextOf(general.Item(kEdit)));

    // A page that refuses to be left keeps the sheet on it.
    general.allowLeave = false;
    SendMessageW(sheet.Handle(), PSM_SETCURSEL, 1, 0);
    EXPECT_EQ(0, sheet.ActiveIndex());
    general.allowLeave = true;
    SetWindowTextW(general.Item(kEdit), L"\x8868");
    SendMessageW(sheet.Handle(), PSM_SETCURSEL, 1, 0);
    EXPECT_EQ(1, sheet.ActiveIndex());
    // The typed text reached the member on leaving the page, through the exchange in OnKillActive,
    // before anything was applied.
    EXPECT_EQ("表", general.text);

    // A refused apply keeps the sheet open; an accepted one ends it.
    design.allowApply = false;
    SendMessageW(sheet.Handle(), PSM_PRESSBUTTON, PSBTN_OK, 0);
    testwin::Pump(50);
    // A refused apply means the sheet is not finished, so this call must leave it standing.
    EXPECT_FALSE(sheet.DestroyIfDone());
    design.allowApply = true;
    SendMessageW(sheet.Handle(), PSM_PRESSBUTTON, PSBTN_OK, 0);
    testwin::Pump(50);
    // OK does not destroy a modeless sheet by itself. Its owner has to ask, and the answer is true
    // once the window has been taken down.
    EXPECT_TRUE(sheet.DestroyIfDone());
    EXPECT_FALSE(sheet.Exists());

    auto has = [&](const std::string& entry) {
        return std::find(log.begin(), log.end(), entry) != log.end();
    };
    EXPECT_TRUE(has("general stays"));
    EXPECT_TRUE(has("design active"));
    EXPECT_TRUE(has("design refuses"));
    EXPECT_TRUE(has("design applies"));
}

// The late-loaded functions come from the system folder's DLL; a DLL or a
// function that is not there answers null, so the caller can refuse cleanly.
TEST_F(Framework, SystemFunctionsLoadOnFirstUseAndMissingOnesAreNull)
{
    using Blend = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
    const Blend blend = fw::SystemFunction<Blend>(L"msimg32.dll", "AlphaBlend");
    ASSERT_NE(nullptr, blend);
    // GetModuleHandleW finds a DLL but does not load one, so a handle here means the DLL is
    // already in the process.
    HMODULE loaded = GetModuleHandleW(L"msimg32.dll");
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(loaded, "AlphaBlend")), reinterpret_cast<void*>(blend));
    EXPECT_EQ(nullptr, fw::SystemDllFunction(L"msimg32.dll", "NoSuchFunction"));
    // The function name is a real one, so the null answer can come only from the missing DLL.
    EXPECT_EQ(nullptr, fw::SystemDllFunction(L"zv-no-such.dll", "AlphaBlend"));
}
