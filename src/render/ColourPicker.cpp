/*
 * Creates a child window over a dialog control and runs a colour picker in it. Creation sets up
 * the cube and fits the window to it, and each paint draws the cube in memory and copies it to the
 * window. While the button is held, a press or move reads the pixel on the display, stores it in
 * one variable shared by all pickers and posts that variable's address to the parent.
 */
#include "framework/Win.h"

#include "render/ColourPicker.h"

#include "framework/Gdi.h"

#include <algorithm>

namespace {

constexpr wchar_t kPaneClass[] = L"ZentrovaChildPane";
// The border around the cells shows the class background in this colour,
// which picking takes for "no colour".
constexpr COLORREF kNoColour = 0xFFFFFE;

// Starts above 0xFFFFFF, which means no colour, until the first pick.
unsigned long pickedColour = 0xFFFFFFFF;

bool RegisterPaneClass()
{
    // Made once and never deleted, because the window class keeps using the brush for its
    // background.
    static HBRUSH background = CreateSolidBrush(kNoColour);
    return fw::RegisterWindowClass(kPaneClass, 0, background);
}

} // namespace

ChildPane::ChildPane() = default;
ChildPane::~ChildPane() = default;

bool ChildPane::CreateOver(HWND parent, HWND placeholder, int id, DWORD exStyle, DWORD paneStyle)
{
    if (!parent || !placeholder)
        return false;
    RECT r;
    if (!GetWindowRect(placeholder, &r))
        return false;
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    extendedStyle = exStyle;
    style = paneStyle;
    return CreateAt(parent, r, id);
}

bool ChildPane::CreateAt(HWND parent, const RECT& rect, int id)
{
    // A pane that already has a window is refused as well, so one object never creates two.
    const long w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (!parent || w < 1 || w > 1600 || h < 1 || h > 1300 || Handle())
        return false;
    if (!RegisterPaneClass())
        return false;
    // Set before Create, because WM_CREATE arrives during that call and leads to Resize, which
    // does nothing without a parent.
    parent_ = parent;
    if (!Create(kPaneClass, style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, extendedStyle, rect, parent,
                std::string(), (UINT_PTR)id))
        return false;
    // Above the placeholder and any group box around it, which would
    // otherwise paint over it.
    SetPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

unsigned long ColourPicker::PickedColour()
{
    return pickedColour;
}

void ColourPicker::ConfigurePicker(int root, int border, int cellWidth, int cellHeight, bool paint, HDC dc)
{
    ConfigureCube(cube_, root, border, cellWidth, cellHeight);
    if (!paint) {
        Resize();
        return;
    }
    if (!dc)
        return;
    // Thousands of cells: filled in memory, in the order that lets each
    // cell's extra pixel be covered by its neighbour, and copied at once.
    const int width = CubeClientWidth(cube_), height = CubeClientHeight(cube_);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory, so the fill below can address row y at y
    // * width.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    fw::Bitmap picture(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!picture || !bits)
        return;
    DWORD* pixels = static_cast<DWORD*>(bits);
    // A COLORREF has red in its low byte, a 32-bit picture has blue there; red and blue change
    // places.
    auto dibColour = [](COLORREF c) { return (DWORD)(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c)); };
    std::fill(pixels, pixels + (size_t)width * (size_t)height, dibColour(kNoColour));
    const int n = cube_.levels;
    for (int t = 0; t < n; ++t)
        for (int g = 0; g < n; ++g)
            for (int b = 0; b < n; ++b) {
                const PixelRect c = CubeCellRect(cube_, t, g, b);
                const DWORD colour = dibColour(CubeCellColour(cube_, t, g, b));
                for (int y = std::max(c.top, 0); y < std::min(c.bottom, height); ++y)
                    std::fill(pixels + (size_t)y * (size_t)width + std::max(c.left, 0),
                              pixels + (size_t)y * (size_t)width + std::min(c.right, width), colour);
            }
    // Declared after picture, and select after memory, so destruction runs in the needed order:
    // the bitmap is deselected, the memory dc goes, then the bitmap is deleted.
    fw::MemDC memory(dc);
    if (!memory)
        return;
    fw::SelectGuard select(memory, picture);
    BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
}

void ColourPicker::Resize()
{
    if (!hwnd_ || !parent_)
        return;
    RECT window = WindowRect(), client = ClientRect();
    // Window size minus client size is the frame, which is added to what the cells need. For a
    // window of 104 with a client width of 100 and a cube of 197 the new width is 201.
    const int width = (window.right - window.left) + CubeClientWidth(cube_) - (client.right - client.left);
    const int height = (window.bottom - window.top) + CubeClientHeight(cube_) - (client.bottom - client.top);
    MapWindowPoints(nullptr, parent_, reinterpret_cast<POINT*>(&window), 2);
    Move(window.left, window.top, width, height, true);
}

void ColourPicker::Pick(int x, int y)
{
    if (!parent_ || !pressed_)
        return;
    HDC dc = GetDC(hwnd_);
    if (!dc)
        return;
    COLORREF colour = GetPixel(dc, x, y);
    // No cell can have this colour: its red of 254 is no multiple of the steps 85 and 17, and lies
    // above the 248 that 9 levels reach.
    if (colour == kNoColour) {
        const int b = cube_.border;
        // On the border the pixel two away is tried once, towards the top left if that stays past
        // the border, else the other way. With a border of 2, x = 1 reads 3 and x = 196 reads 194.
        colour = GetPixel(dc, x - 2 > b ? x - 2 : x + 2, y - 2 > b ? y - 2 : y + 2);
    }
    ReleaseDC(hwnd_, dc);
    if (colour == kNoColour)
        return;
    // A failed read (CLR_INVALID) is posted as it is; receivers ignore it.
    pickedColour = colour;
    // The variable has static storage, so the address stays valid even if the picker is gone when
    // the message is handled.
    PostMessageW(parent_, kMsgColourPicked, (WPARAM)&pickedColour, 0);
}

LRESULT ColourPicker::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
    switch (message) {
    case WM_CREATE:
        // Root 4 gives 16 levels; with cells of 3 x 3 and a border of 2 the client area becomes
        // 197 x 197.
        ConfigurePicker(4, 2, 3, 3, false);
        return 0;
    case WM_PAINT: {
        fw::PaintScope paint(hwnd_);
        ConfigurePicker(-1, -1, -1, -1, true, paint);
        return 0;
    }
    case WM_LBUTTONDOWN:
        // Must come before Pick, which ignores calls while the button is not marked as pressed.
        pressed_ = true;
        Pick(x, y);
        break;
    case WM_MOUSEMOVE:
        Pick(x, y);
        break;
    case WM_LBUTTONUP:
        pressed_ = false;
        break;
    }
    return ChildPane::OnMessage(message, wParam, lParam);
}
