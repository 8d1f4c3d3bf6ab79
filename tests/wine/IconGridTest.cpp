// The icon grid in a real window: what it accepts as its size, a thousand
// icon files filled in slices while other messages keep flowing, a press
// told to the parent, the drag contract (a drop outside the page reaches the
// owner with the icon's file and index, a drop on the page does not), and
// scrolling.
#include "framework/Win.h"

#include "WinFileSupport.h"
#include "render/IconGrid.h"
#include "util/Globals.h"
#include "wine/RenderTestSupport.h"
#include "wine/TempFolderSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

LPARAM Point(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// The page: records the presses the grid posts to it.
struct Pressed {
    int count = 0;
    WPARAM index = 0;
    LPARAM image = 0;
};
Pressed pressed;

LRESULT CALLBACK PageProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == kMsgIconPressed) {
        ++pressed.count;
        pressed.index = wp;
        pressed.image = lp;
        return 0;
    }
    return DefWindowProcW(w, m, wp, lp);
}

// A window elsewhere whose posted messages show that the queue kept moving.
int tickets = 0;
bool filledWhenTicketCame = true;
IconGrid* watched = nullptr;
LRESULT CALLBACK OtherProc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_APP + 7) {
        ++tickets;
        if (watched && watched->Filling())
            filledWhenTicketCame = false;
        return 0;
    }
    return DefWindowProcW(w, m, wp, lp);
}

class Owner : public IconGridOwner {
public:
    void IconDropped(const std::string& file, int index, const DropRecord& drop) override
    {
        ++drops;
        lastFile = file;
        lastIndex = index;
        lastDrop = drop;
    }
    bool DragsAllowed() const override { return allowed; }
    int drops = 0;
    std::string lastFile;
    int lastIndex = -1;
    DropRecord lastDrop;
    bool allowed = true;
};

void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

class IconGridWin : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUsableScreenArea({0, 0, 1280, 1024});
        rendertest::RegisterTestClass(L"ZvIconGridPage", PageProc);
        page = CreateWindowExW(0, L"ZvIconGridPage", L"", WS_POPUP | WS_VISIBLE, 100, 100, 500, 400, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(nullptr, page);
        pressed = Pressed();
    }
    void TearDown() override
    {
        DestroyWindow(page);
        Pump();
    }
    // A grid of the given outer size at (10, 10) of the page.
    bool Make(IconGrid& grid, int width, int height)
    {
        RECT r{10, 10, 10 + width, 10 + height};
        return grid.Create(page, 1368, r);
    }

    HWND page = nullptr;
};

} // namespace

TEST_F(IconGridWin, SizesItAcceptsAndColumnsFromItsClientArea)
{
    struct Row {
        int width, height;
        bool made;
    } rows[] = {{99, 200, false}, {200, 99, false}, {1001, 200, false}, {200, 801, false}, {100, 100, true}};
    for (const Row& r : rows) {
        IconGrid grid;
        EXPECT_EQ(r.made, Make(grid, r.width, r.height)) << r.width << " x " << r.height;
    }
    IconGrid orphan;
    EXPECT_FALSE(orphan.Create(nullptr, 1368, RECT{0, 0, 300, 300}));
    EXPECT_FALSE(orphan.Create(page, 0, RECT{0, 0, 300, 300})) << "no id";

    IconGrid grid;
    ASSERT_TRUE(Make(grid, 320, 250));
    RECT client{};
    GetClientRect(grid.Handle(), &client);
    // Counted beside the scroll bar, which is hidden while nothing scrolls.
    EXPECT_EQ((client.right - GetSystemMetrics(SM_CXVSCROLL) - 4) / 36, grid.Layout().columns);
    EXPECT_EQ((client.bottom - 4) / 36, grid.Layout().visibleRows);
    // Child, visible, clipping its siblings, with a border (the scroll bar
    // shows only while there is something to scroll).
    const unsigned style = (unsigned)GetWindowLongW(grid.Handle(), GWL_STYLE);
    EXPECT_EQ(0x54800000u, style & 0x54800000u) << std::hex << style;
    EXPECT_TRUE(GetWindowLongW(grid.Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
}

// A thousand files of one icon each: the first slice shows at once, the
// rest comes in between other messages, and exactly a thousand icons are
// there in the end, in file order.
TEST_F(IconGridWin, AThousandFilesFillInSlices)
{
    wintest::TempFolder folder("zv-grid ");
    const std::string icon = testfiles::IconFileBytes(11);
    std::vector<std::string> files{std::string()};
    for (int i = 0; i < 1000; ++i) {
        const std::string name = "i" + std::to_string(1000 + i) + ".ico";
        ASSERT_TRUE(folder.Put(name, icon));
        files.push_back(folder.Path(name));
    }
    files.push_back(std::string());                     // empty names add nothing
    files.push_back(folder.Path("missing.ico"));       // nor missing files

    IconGrid grid;
    ASSERT_TRUE(Make(grid, 320, 250));
    rendertest::RegisterTestClass(L"ZvIconGridOther", OtherProc);
    HWND other = CreateWindowExW(0, L"ZvIconGridOther", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, other);
    tickets = 0;
    filledWhenTicketCame = true;
    watched = &grid;

    grid.ShowIcons(std::string(), nullptr, files);
    ASSERT_TRUE(grid.Filling()) << "a thousand files take more than one slice";
    EXPECT_GT(grid.Count(), 0) << "the first slice shows at once";
    const DWORD start = GetTickCount();
    MSG msg;
    int posted = 0;
    while (grid.Filling() && GetTickCount() - start < 60000) {
        // One ticket waits in the queue at a time, behind the grid's slice.
        if (posted == tickets) {
            PostMessageW(other, WM_APP + 7, 0, 0);
            ++posted;
        }
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0)
            break;
        DispatchMessageW(&msg);
    }
    Pump();
    watched = nullptr;
    EXPECT_FALSE(grid.Filling());
    EXPECT_GT(tickets, 1);
    EXPECT_FALSE(filledWhenTicketCame) << "other messages came in while the grid filled";
    ASSERT_EQ(1000, grid.Count());
    EXPECT_EQ(files[1], grid.Entry(0)->file);
    EXPECT_EQ(files[1000], grid.Entry(999)->file);
    EXPECT_EQ(0, grid.Entry(999)->index);
    EXPECT_EQ(grid.Layout().ScrollMax(1000), grid.ScrollMax());
    DestroyWindow(other);

    // Scrolling follows the requests and stops at the ends.
    SendMessageW(grid.Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(36, grid.ScrollY());
    SendMessageW(grid.Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(grid.ScrollMax(), grid.ScrollY());
    SendMessageW(grid.Handle(), WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(grid.ScrollMax(), grid.ScrollY());
    const int lastRowTop = 4 + 36 * (grid.Layout().RowsFor(1000) - 1) - grid.ScrollY();
    EXPECT_EQ(999, grid.HitTest(4 + 36 * (999 % grid.Layout().columns) + 5, lastRowTop + 5));

    // A new list empties the grid and starts at the top.
    grid.ShowIcons(std::string(), nullptr, {std::string(), files[1]});
    grid.FinishFilling();
    EXPECT_EQ(1, grid.Count());
    EXPECT_EQ(0, grid.ScrollY());
}

TEST_F(IconGridWin, APressTellsThePageAndADragOutsideTheOwner)
{
    wintest::TempFolder folder("zv-grid-drag ");
    ASSERT_TRUE(folder.Put("a.ico", testfiles::IconFileBytes(9)));
    ASSERT_TRUE(folder.Put("b.ico", testfiles::IconFileBytes(10)));
    IconGrid grid;
    ASSERT_TRUE(Make(grid, 320, 250));
    Owner owner;
    grid.SetOwner(&owner);
    grid.ShowIcons(std::string(), nullptr, {std::string(), folder.Path("a.ico"), folder.Path("b.ico")});
    grid.FinishFilling();
    ASSERT_EQ(2, grid.Count());
    HWND g = grid.Handle();

    // The margin holds no icon: nothing is pressed.
    SendMessageW(g, WM_LBUTTONDOWN, MK_LBUTTON, Point(2, 2));
    SendMessageW(g, WM_LBUTTONUP, 0, Point(2, 2));
    Pump();
    EXPECT_EQ(0, pressed.count);
    // With Shift held the press names no mouse button: nothing is armed.
    SendMessageW(g, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, Point(50, 10));
    SendMessageW(g, WM_LBUTTONUP, 0, Point(50, 10));
    Pump();
    EXPECT_EQ(0, pressed.count);

    // The second icon pressed: the page hears its index and image number.
    SendMessageW(g, WM_LBUTTONDOWN, MK_LBUTTON, Point(50, 10));
    Pump();
    EXPECT_EQ(1, pressed.count);
    EXPECT_EQ(0u, pressed.index);
    EXPECT_EQ(1, pressed.image);
    EXPECT_EQ(1, grid.PressedImage());

    // Dragged and released far outside the page: the owner takes it.
    RECT pageRect;
    GetWindowRect(page, &pageRect);
    PostMessageW(g, WM_MOUSEMOVE, MK_LBUTTON, Point(60, 10));
    PostMessageW(g, WM_LBUTTONUP, 0, Point(700, 20));
    SendMessageW(g, WM_MOUSEMOVE, MK_LBUTTON, Point(53, 10));
    Pump();
    EXPECT_EQ(1, owner.drops);
    EXPECT_EQ(folder.Path("b.ico"), owner.lastFile);
    EXPECT_EQ(0, owner.lastIndex);

    // Released over the page itself: refused.
    SendMessageW(g, WM_LBUTTONDOWN, MK_LBUTTON, Point(10, 10));
    PostMessageW(g, WM_LBUTTONUP, 0, Point(100, 100));
    SendMessageW(g, WM_MOUSEMOVE, MK_LBUTTON, Point(14, 10));
    Pump();
    EXPECT_EQ(1, owner.drops);

    // While the owner forbids drags (the panel click overlay is open), a
    // press still chooses but no drag starts.
    owner.allowed = false;
    SendMessageW(g, WM_LBUTTONDOWN, MK_LBUTTON, Point(10, 10));
    PostMessageW(g, WM_LBUTTONUP, 0, Point(700, 20));
    SendMessageW(g, WM_MOUSEMOVE, MK_LBUTTON, Point(20, 10));
    Pump();
    EXPECT_EQ(1, owner.drops);
    EXPECT_EQ(3, pressed.count);
}
