// Free button windows in this process, with a stand-in for the frame: the
// size a look gives, which changes of look resize the window, the outline of
// the current free button, the preview copy that reacts to nothing, the
// window class that goes with the last window, what the window's end does to
// its record, and the move back onto a changed screen.
#include "framework/Win.h"

#include "util/Globals.h"
#include "services/Placement.h"
#include "buttons/ButtonHost.h"
#include "buttons/ButtonList.h"
#include "freebutton/FreeButtonWindow.h"

#include "wine/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buttons/ButtonRecord.h"

namespace {

constexpr COLORREF kCurrentOutline = 0x0000FF;
constexpr COLORREF kOtherOutline = 0x00FF00;

class TestOwner : public FreeButtonOwner {
public:
    explicit TestOwner(HWND frame) : frame_(frame) {}
    HWND FrameWindow() const override { return frame_; }
    unsigned long CurrentOutlineColour() const override { return kCurrentOutline; }
    unsigned long FreeOutlineColour() const override { return outline; }
    void SetFreeOutlineColour(unsigned long colour) override { outline = colour; }
    void WindowMade(FreeButtonWindow& w) override { ++made; }
    void WindowGone(FreeButtonWindow& w) override { ++gone; }
    void ButtonMenuRequested(FreeButtonWindow&, POINT) override { ++menus; }

    unsigned long outline = kOtherOutline;
    int made = 0, gone = 0, menus = 0;

private:
    HWND frame_;
};

// The part of the program's button host the records need: a record that
// goes tells its window.
class Host : public ButtonHost {
public:
    void DetachFreeButton(FreeButtonWindow* window) override { window->ForgetRecord(); }
    void RepaintFreeButton(FreeButtonWindow* window) override { window->Repaint(); }
    void NotifyFreeButton(FreeButtonWindow* window, int code, int value) override { window->Notified(code, value); }
};

void Pump()
{
    MSG msg;
    for (int round = 0; round < 5; ++round) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(10);
    }
}

// Window sizes the free buttons are given, as WM_WINDOWPOSCHANGED tells them.
std::vector<SIZE> sizesSeen;
HWND watched = nullptr;
LRESULT CALLBACK WatchSizes(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && m->hwnd == watched && m->message == WM_WINDOWPOSCHANGED) {
        const WINDOWPOS* p = reinterpret_cast<const WINDOWPOS*>(m->lParam);
        if (!(p->flags & SWP_NOSIZE))
            sizesSeen.push_back(SIZE{p->cx, p->cy});
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

COLORREF ScreenPixel(int x, int y)
{
    HDC screen = GetDC(nullptr);
    COLORREF c = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return c;
}

class FreeButtonWindowInProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedArea_ = ScreenArea;
        savedStarting_ = StartingUp;
        // A frame made by an earlier test leaves the start flag set; free
        // buttons ignore activation while it is.
        StartingUp = false;
        SetScreenAreaRefresh(false);
        SetUsableScreenArea(ScreenRect{0, 0, 1000, 700});
        SetButtonHost(&host_);
        frame_ = rendertest::MakeWindow(5100, 5100, 150, 50, true);
        ASSERT_TRUE(frame_);
        owner_ = new TestOwner(frame_);
    }
    void TearDown() override
    {
        for (int i = list_.Size() - 1; i >= 1; --i)
            if (ButtonRecord* r = list_.ButtonAt(i))
                if (r->freeButtonWindow)
                    r->freeButtonWindow->Destroy();
        Pump();
        list_.Clear();
        DestroyWindow(frame_);
        delete owner_;
        SetButtonHost(nullptr);
        ScreenArea = savedArea_;
        StartingUp = savedStarting_;
        SetScreenAreaRefresh(true);
    }

    // A record of the list with the free values given, shown.
    FreeButtonWindow* Show(const std::string& title, const FreeButtonData& data)
    {
        ButtonRecord* r = ButtonRecord::CreateButton(false, false, kFileButton, title.c_str(),
                                                     ("C:\\nothing-" + title + ".exe").c_str(), nullptr, nullptr, 0,
                                                     kShowNormal);
        if (!r)
            return nullptr;
        r->SetFreeData(data);
        if (!list_.Add(r)) {
            delete r;
            return nullptr;
        }
        FreeButtonWindow* w = new FreeButtonWindow(*owner_);
        if (!w->Create(list_, *r)) {
            delete w;
            return nullptr;
        }
        r->freeButtonWindow = w;
        Pump();
        return w;
    }
    static FreeButtonData Data(int shape, int sizeKind, int stretch, int left = 100, int top = 100)
    {
        FreeButtonData d;
        d.style = {{shape, sizeKind, 3, 1, 0, stretch}};
        d.left = left;
        d.top = top;
        d.backColour = 0x00C08040;
        d.textColour = 0;
        return d;
    }

    Host host_;
    HWND frame_ = nullptr;
    TestOwner* owner_ = nullptr;
    ButtonList list_;
    UsableScreenArea savedArea_;
    bool savedStarting_ = false;
};

TEST_F(FreeButtonWindowInProcess, LookGivesTheSizeAndOnlyOutlineOrSizeChangesResize)
{
    FreeButtonWindow* w = Show("a", Data(2, 1, 2));
    ASSERT_TRUE(w);
    RECT r = w->WindowRect();
    EXPECT_EQ(225, r.right - r.left) << "150 stretched 1.5 times";
    EXPECT_EQ(40, r.bottom - r.top);

    struct Change {
        const char* name;
        int property;
        FreeButtonStyle style;
        bool resized;   // through the 1 x 1 step
        int width, height;
    };
    FreeButtonStyle base = w->Style();
    FreeButtonStyle colours = base, outline = base, bigger = base, step = base;
    colours.backColour = 0x112233;
    colours.textColour = 0x445566;
    outline.shape = 1;
    bigger.sizeKind = 7;
    step.fontStep = 5;
    const Change changes[] = {
        {"colours", kFreeAllProperties, colours, false, 225, 40},
        {"font step", kFreeFontStep, step, false, 225, 40},
        {"outline", kFreeShape, outline, true, 225, 40},
        {"size kind", kFreeSizeKind, bigger, true, 225, 150},
    };
    watched = w->Hwnd();
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, WatchSizes, nullptr, GetCurrentThreadId());
    for (const Change& c : changes) {
        sizesSeen.clear();
        w->SetStyle(c.style, c.property);
        Pump();
        r = w->WindowRect();
        EXPECT_EQ(c.width, r.right - r.left) << c.name;
        EXPECT_EQ(c.height, r.bottom - r.top) << c.name;
        const bool stepped = !sizesSeen.empty() && sizesSeen[0].cx == 1 && sizesSeen[0].cy == 1;
        EXPECT_EQ(c.resized, stepped) << c.name << ": " << sizesSeen.size() << " size changes";
    }
    UnhookWindowsHookEx(hook);
    FreeButtonData d = w->Record()->GetFreeData();
    EXPECT_EQ(1, d.style[0]);
    EXPECT_EQ(7, d.style[1]);
    EXPECT_EQ(5, d.style[2]);
    EXPECT_EQ(0x112233u, d.backColour) << "the record has the ten values";

    FreeButtonStyle wild = base;
    wild.shape = 9;
    wild.sizeKind = -3;
    wild.fontStep = 0;
    wild.stretch = 8;
    wild.backColour = 0x7FFFFFFF;
    w->SetStyle(wild);
    FreeButtonStyle kept = w->Style();
    EXPECT_EQ(4, kept.shape);
    EXPECT_EQ(0, kept.sizeKind);
    EXPECT_EQ(1, kept.fontStep);
    EXPECT_EQ(4, kept.stretch);
    EXPECT_EQ(0xFFFFFFu, kept.backColour);
}

// Activating a free button draws its outline in the current colour; once
// another one is activated the first shows the other colour again.
TEST_F(FreeButtonWindowInProcess, CurrentOutlineFollowsActivation)
{
    FreeButtonWindow* a = Show("a", Data(0, 2, 0, 100, 100));
    FreeButtonWindow* b = Show("b", Data(0, 2, 0, 400, 100));
    ASSERT_TRUE(a && b);
    auto edge = [](FreeButtonWindow* w) {
        RECT r = w->WindowRect();
        return ScreenPixel(r.left, (r.top + r.bottom) / 2);
    };
    SetActiveWindow(a->Hwnd());
    Pump();
    EXPECT_EQ(a, FreeButtonWindow::Current());
    EXPECT_EQ(rendertest::Hex(kCurrentOutline), rendertest::Hex(edge(a)));
    SetActiveWindow(b->Hwnd());
    Pump();
    EXPECT_EQ(b, FreeButtonWindow::Current());
    EXPECT_EQ(rendertest::Hex(kOtherOutline), rendertest::Hex(edge(a)));
    EXPECT_EQ(rendertest::Hex(kCurrentOutline), rendertest::Hex(edge(b)));
    // A new colour for all: every outline but the current one shows it.
    a->SetFreeOutlineColour(0x00FFFF);
    Pump();
    EXPECT_EQ(0x00FFFFu, owner_->outline);
    EXPECT_EQ(rendertest::Hex(0x00FFFF), rendertest::Hex(edge(a)));
    EXPECT_EQ(rendertest::Hex(kCurrentOutline), rendertest::Hex(edge(b)));
}

// The design dialog's preview copy: its source's size off the screen, never
// current, deaf to the mouse, and no record of its own.
TEST_F(FreeButtonWindowInProcess, SampleReactsToNothing)
{
    FreeButtonWindow* source = Show("a", Data(1, 6, 0));
    ASSERT_TRUE(source);
    FreeButtonWindow* sample = new FreeButtonWindow(*owner_);
    ASSERT_TRUE(sample->CreateSample(*source));
    RECT r = sample->WindowRect(), s = source->WindowRect();
    EXPECT_EQ(s.right - s.left, r.right - r.left);
    EXPECT_EQ(s.left - 10000, r.left);
    EXPECT_EQ(0, r.top);
    SetActiveWindow(sample->Hwnd());
    Pump();
    EXPECT_NE(sample, FreeButtonWindow::Current());
    SendMessageW(sample->Hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    SendMessageW(sample->Hwnd(), WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(0, owner_->menus);
    SendMessageW(source->Hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    SendMessageW(source->Hwnd(), WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(1, owner_->menus) << "the real one opens its menu";
    EXPECT_EQ(nullptr, sample->Record());
    sample->Destroy();   // the object goes with its window
    Pump();
    EXPECT_EQ(1, list_.ButtonCount());
}

// The window's end takes its record out of the list; a record that goes
// first leaves the window without one. The class goes with the last window.
TEST_F(FreeButtonWindowInProcess, EndOfWindowOrRecordAndTheClassCount)
{
    const int before = FreeButtonWindow::ClassUsers();
    FreeButtonWindow* a = Show("a", Data(2, 2, 0, 100, 100));
    FreeButtonWindow* b = Show("b", Data(2, 2, 0, 400, 100));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(before + 2, FreeButtonWindow::ClassUsers());
    ButtonRecord* ra = a->Record();
    EXPECT_EQ(a, ra->freeButtonWindow);

    PostMessageW(a->Hwnd(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_EQ(1, list_.ButtonCount()) << "the closed button's record left the list";
    EXPECT_EQ("b", list_.ButtonAt(1)->title);
    EXPECT_EQ(owner_->made - 1, owner_->gone);

    ButtonRecord* rb = list_.Detach(1);
    delete rb;   // the record first: the window forgets it
    EXPECT_EQ(nullptr, b->Record());
    b->Destroy();
    Pump();
    EXPECT_EQ(before, FreeButtonWindow::ClassUsers());
    if (before == 0) {
        EXPECT_TRUE(FreeButtonWindow::UnregisterUnusedClass());
        WNDCLASSEXW info{sizeof info};
        EXPECT_FALSE(GetClassInfoExW(GetModuleHandleW(nullptr), L"ZentrovaFreeButton", &info))
            << "the class is given back with the last window";
    }
}

// The display changed: a button now partly off the screen comes back onto
// it, on the grid of 10 pixels.
TEST_F(FreeButtonWindowInProcess, DisplayChangeKeepsItOnTheScreen)
{
    FreeButtonWindow* w = Show("a", Data(2, 2, 0, 503, 207));
    ASSERT_TRUE(w);
    RECT r = w->WindowRect();
    EXPECT_EQ(503, r.left) << "made where the record says";
    SetUsableScreenArea(ScreenRect{0, 0, 600, 500});
    SendMessageW(w->Hwnd(), WM_DISPLAYCHANGE, 32, MAKELPARAM(600, 500));
    Pump();
    r = w->WindowRect();
    EXPECT_LE(r.right, 600 + 5) << r.left;
    EXPECT_EQ(0, r.left % 10) << r.left;
    EXPECT_EQ(0, r.top % 10) << r.top;
    EXPECT_EQ(r.left, w->Record()->freeLeft) << "the record follows the window";
}

} // namespace
