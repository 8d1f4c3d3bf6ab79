#pragma once
// The owner of the parts of one window (a panel window, a settings page's
// palette or preview). It keeps the parts in slots 1..n, gives them its
// colours, paints them, tells them about resizing and activation, and routes
// the mouse: a press goes to the part and cell under the pointer, a release
// in the same cell becomes a click message posted to the window, and a
// press that turns into a drag moves or resizes the window with an outline.
//
// How a window uses it:
//   PartHost host;                        // lives as long as the window
//   host.AddPart(hwnd, &titleBar, kPartTitleBar, kKeyTitleBar, strings);
//   WM_PAINT        -> host.Paint(paintDc, paintStruct.rcPaint)
//   WM_SIZE         -> host.Resized(hwnd, clientRect, sizeType)
//   WM_ACTIVATE     -> host.ActiveChanged(hwnd, active)
//   WM_LBUTTONDOWN  -> host.MouseDown(hwnd, x, y)
//   WM_MOUSEMOVE    -> host.DragMove(false, hwnd, x, y, 0) while DragArmed()
//   WM_LBUTTONUP    -> host.MouseUp(hwnd, x, y)
// and handles the messages it posts:
//   kMsgCellReleased (0x464)  wParam part key, lParam cell index
//   kMsgTitleCellClicked (0x465)  wParam title-bar cell 2..12
//   kMsgWindowDragged (0x466) wParam 100 resized / 101 moved, lParam a
//       const PixelRect* in screen coordinates, valid until the next drag
// A title-bar close cell posts kMsgClosePanel to the window's owner (the
// frame) with lParam the window. The messages are in util/Messages.h.
//
// Portable: windows and device contexts are opaque handles, and the system
// calls go through RenderServices.h.
#include "render/CellGrid.h"
#include "render/PixelRect.h"
#include "util/Messages.h"

#include <vector>

constexpr int kDragMove = 0;
constexpr int kDragResize = 1;
constexpr unsigned kDragResized = 100;   // wParam of kMsgWindowDragged
constexpr unsigned kDragMoved = 101;

constexpr int kHostStateMinimised = 1;   // the WM_SIZE codes
constexpr int kHostStateMaximised = 2;

class PartHost {
public:
    explicit PartHost(bool ownsParts = false);
    ~PartHost();
    PartHost(const PartHost&) = delete;
    PartHost& operator=(const PartHost&) = delete;

    // Configures the part and puts it into the next slot. Fails when a part
    // with the same key exists or the configuration fails (the part is then
    // not kept; the caller still owns it when the host does not own parts,
    // and it is deleted when the host does).
    bool AddPart(void* window, CellGrid* part, int partType, int key, const PartStrings& strings,
                 int hostValue = 0);
    CellGrid* FindByKey(int key, int* slot = nullptr) const;
    // Empties the list; destroys the parts when the host owns them.
    void Clear();

    // -1 keeps a value; colours are clamped to 0..0xFFFFFF, edgeWidth to 0..10.
    void SetColours(int edgeWidth, long frame, long face, long text, long topLeft, long bottomRight);
    void GetColours(unsigned long out[5]) const;  // frame, face, text, top-left, bottom-right

    void Resized(void* window, const PixelRect& clientRect, int state);
    void ActiveChanged(void* window, bool active);
    // Paints every part (unless minimised) within clip (the paint rectangle).
    void Paint(void* dc, const PixelRect& clip);

    void MouseDown(void* window, int x, int y);
    void MouseUp(void* window, int x, int y);
    // start: arm a window drag (kDragMove or kDragResize) from a press;
    // otherwise continue it on a mouse move. The drag runs the outline
    // loop once the pointer has moved far enough and posts kMsgWindowDragged.
    void DragMove(bool start, void* window, int x, int y, int kind);
    static bool DragArmed();
    void ClearPress();
    // Cell 12 of the title bar asks the frame to close this panel.
    void TitleCellClicked(void* window, int cell);

    int PartCount() const { return static_cast<int>(parts.size()) - 1; }
    CellGrid* PartAt(int slot) const;
    CellGrid* TitleBarPart() const { return titleBar; }
    int PressedKey() const { return pressedKey; }
    int PressedCell() const { return pressedCell; }

    // Fields read by the parts and the painter.
    void* window = nullptr;
    PixelRect bounds;
    int state = 0;
    int edgeWidth = 0;
    unsigned long frame = 0x000000, face = 0xC0C0C0, text = 0x000000, topLeft = 0xFFFFFF,
                  bottomRight = 0x808080;

private:
    std::vector<CellGrid*> parts;   // slot 0 unused; empty slots stay null
    bool ownsParts;
    CellGrid* titleBar = nullptr;
    CellGrid* pressedPart = nullptr;
    int pressedKey = 0;
    int pressedCell = 0;
    int offsetX = 0, offsetY = 0;
};
